#include "engine/io/dict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// An id that arrives as a real is compared by its text: a whole real reads
// as the integer, any other as its shortest round-trip form, so "0.1" sent
// as text and 0.1 sent as a number are one id.
TEST(DictIdText, RealsReadAsTheirShortestText) {
  struct Case {
    const char* raw;
    const char* id;
  };
  const Case cases[] = {
      {"0.1", "0.1"},
      {"-0.1", "-0.1"},
      {"2.5", "2.5"},
      {"-12.25", "-12.25"},
      {"0.3333333333333333", "0.3333333333333333"},
      {"123456.789", "123456.789"},
      {"0.000123", "0.000123"},
      {"1e-7", "1e-07"},
      {"5e-324", "5e-324"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      // Whole reals within int64 read as the integer.
      {"2.0", "2"},
      {"-3.0", "-3"},
      {"1e16", "10000000000000000"},
      {"-0.0", "0"},
      // Whole but beyond int64: the real's own text.
      {"1e21", "1e+21"},
      {"-1e21", "-1e+21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const std::optional<Dict> d = parse_json(std::string("{\"v\":") + c.raw + "}");
    ASSERT_TRUE(d.has_value());
    ASSERT_TRUE(find(*d, "v")->is_number_float());
    EXPECT_EQ(get_id_str(*d, "v", "d"), c.id);
    EXPECT_TRUE(same_id(*find(*d, "v"), Dict(c.id)));
  }
}

TEST(DictIdText, RealsWithoutAValueAreNoId) {
  const double cases[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (const double v : cases) {
    SCOPED_TRACE(v);
    const Dict d = {{"v", v}};
    EXPECT_EQ(get_id_str(d, "v", "d"), "d");
    EXPECT_FALSE(same_id(d["v"], d["v"]));
  }
}

}  // namespace engine
