// The tools' JSON: keys sorted at every level and indent, reals unrounded,
// points as "(x, y)".
#include <gtest/gtest.h>

#include "client/debug/dev_json.h"
#include "engine/core/dict_value.h"

namespace client::debug::test {
namespace {

// Builds values out of order and compares the complete text, so a change in key order, spacing or
// number format shows up. The writer is tested at several indents, and the point format
// separately.
TEST(DevJson, SortsKeysAtEveryIndent) {
  engine::Dict d = engine::Dict::object();
  d["zeta"] = 0.1;
  d["alpha"] = engine::Dict::object();
  d["alpha"]["m"] = 2;
  d["alpha"]["b"] = "x";
  // Array order carries meaning and is kept: 3 stays before 1 while keys are sorted around it.
  d["beta"] = engine::Dict::array({3, 1});
  struct Case {
    int indent;
    const char* text;
  };
  // Zero and negative indents both give one line without spaces; a positive one is the number of
  // spaces per level.
  const Case cases[] = {
      {0, R"({"alpha":{"b":"x","m":2},"beta":[3,1],"zeta":0.1})"},
      {1, "{\n \"alpha\": {\n  \"b\": \"x\",\n  \"m\": 2\n },\n \"beta\": [\n  3,\n  1\n ],\n \"zeta\": 0.1\n}"},
      {2, "{\n  \"alpha\": {\n    \"b\": \"x\",\n    \"m\": 2\n  },\n  \"beta\": [\n    3,\n    1\n  ],\n  \"zeta\": 0.1\n}"},
      {-4, R"({"alpha":{"b":"x","m":2},"beta":[3,1],"zeta":0.1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indent);
    EXPECT_EQ(dev_json(d, c.indent), c.text);
  }
}

TEST(DevJson, RealsAreWrittenUnroundedAndPointsAsText) {
  engine::Dict d = engine::Dict::object();
  d["ms"] = 16.666666666666668;
  // Written with as many digits as it takes to read the same double back.
  d["third"] = 1.0 / 3.0;
  EXPECT_EQ(dev_json(d, 0), R"({"ms":16.666666666666668,"third":0.3333333333333333})");
  struct Case {
    double x, y;
    const char* text;
  };
  // Whole numbers lose their decimal point, negative zero keeps its sign, and 0.1 + 0.2 shows its
  // real value instead of 0.3.
  const Case cases[] = {
      {3, -4, "(3, -4)"},
      {1.5, 0.25, "(1.5, 0.25)"},
      {0.1 + 0.2, 0, "(0.30000000000000004, 0)"},
      {-0.0, 1e21, "(-0, 1e+21)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(point_text(c.x, c.y), c.text);
  }
}

}  // namespace
}  // namespace client::debug::test
