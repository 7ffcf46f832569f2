/*
 * Checks how ConfigFile turns sections of typed values into text and back, and how its parser
 * treats damaged input. The cases fill a ConfigFile through set or parse, then inspect it through
 * get, find, keys and sections. round_trip serves the text cases: it writes with to_text, parses
 * into a fresh object and expects status Ok. Cases that feed damaged lines or save to an
 * impossible path hold a LogCapture while the call runs. The save and load case works inside a
 * temporary folder that stands in for the user folder.
 */
#include "engine/io/config_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

using engine::ConfigFile;
using engine::ConfigValue;

namespace {

// The check is an EXPECT because gtest's ASSERT macros need a function returning void. On failure
// the written text and the captured log are printed, and the caller still receives whatever was
// parsed.
ConfigFile round_trip(const ConfigFile& cfg) {
  ConfigFile back;
  engine::LogCapture quiet;
  auto r = back.parse(cfg.to_text());
  EXPECT_EQ(r.status, ConfigFile::LoadStatus::Ok) << cfg.to_text() << quiet.joined();
  return back;
}

}  // namespace

TEST(ConfigFile, EveryTypeComesBackWithItsTypeAndValue) {
  // The table mixes values whose text could pass for another type: 1.0 against 1, "true" against
  // true, "12" against 12. The string with a NUL is built with an explicit length, as a plain
  // literal would end at that byte; its 10 bytes include the literal's own terminator.
  const ConfigValue values[] = {
      ConfigValue(true),
      ConfigValue(false),
      ConfigValue(0),
      ConfigValue(-17),
      ConfigValue(std::numeric_limits<int64_t>::max()),
      ConfigValue(std::numeric_limits<int64_t>::min()),
      ConfigValue(1.0),  // must stay a float, not become 1
      ConfigValue(-0.5),
      ConfigValue(0.1),
      ConfigValue(1e300),
      ConfigValue(-2.5e-310),  // subnormal
      ConfigValue(std::numeric_limits<double>::max()),
      ConfigValue(123456789012345678.0),
      ConfigValue(std::numeric_limits<double>::infinity()),
      ConfigValue(-std::numeric_limits<double>::infinity()),
      ConfigValue(""),
      ConfigValue("plain"),
      ConfigValue("aspas \"dentro\" e \\barra\\"),
      ConfigValue("linha 1\nlinha 2\r\n\tfim"),
      ConfigValue("Missões ★ ação 😀"),
      ConfigValue("a=b ; não é comentário # nem isto [x]"),
      ConfigValue(std::string("nul\0byte\x01", 10)),
      ConfigValue("true"),  // a string that looks like a bool
      ConfigValue("12"),
      ConfigValue(ConfigValue::List{}),
      ConfigValue(ConfigValue::List{1, 2, 3}),
      ConfigValue(ConfigValue::List{1, 2.0, "a, b]", true, ConfigValue::List{"nested", -1}}),
  };
  ConfigFile cfg;
  // The index becomes the key name, k0, k1 and so on, which is how the second loop pairs each
  // parsed value with its source.
  for (size_t i = 0; i < std::size(values); ++i) cfg.set("tipos", "k" + std::to_string(i), values[i]);
  ConfigFile back = round_trip(cfg);
  ASSERT_EQ(back.keys("tipos").size(), std::size(values));
  for (size_t i = 0; i < std::size(values); ++i) {
    const ConfigValue* v = back.find("tipos", "k" + std::to_string(i));
    ASSERT_NE(v, nullptr) << i;
    // The type is checked apart from the value, so the test does not rest on == telling an int 1
    // from a float 1.0.
    EXPECT_EQ(v->type(), values[i].type()) << i;
    EXPECT_EQ(*v, values[i]) << i << ": " << cfg.to_text();
  }
}

TEST(ConfigFile, NanStaysAFloatNan) {
  ConfigFile cfg;
  // NaN has a case of its own because it is unequal to itself, so the == comparison of the table
  // above could not check it.
  cfg.set("a", "x", std::nan(""));
  ConfigFile back = round_trip(cfg);
  ASSERT_TRUE(back.find("a", "x")->is_float());
  // The default is 0.0, so a getter that fell back would fail here.
  EXPECT_TRUE(std::isnan(back.get("a", "x", 0.0)));
}

// These names contain the characters that the format itself uses: '=' between key and value,
// brackets around a section, ';' before a comment. Written without protection they would be read
// back as something else.
TEST(ConfigFile, OddSectionAndKeyNamesRoundTrip) {
  ConfigFile cfg;
  cfg.set("", "top", 1);
  cfg.set("com espaço", "chave=com=igual", "v");
  cfg.set("a]b", "[falsa]", 2);
  cfg.set("video", "; not a comment", 3);
  ConfigFile back = round_trip(cfg);
  EXPECT_EQ(back.sections(), cfg.sections());
  EXPECT_EQ(back.get("", "top", 0), 1);
  EXPECT_EQ(back.get("com espaço", "chave=com=igual", ""), "v");
  EXPECT_EQ(back.get("a]b", "[falsa]", 0), 2);
  EXPECT_EQ(back.get("video", "; not a comment", 0), 3);
}

// The type of the default selects the type asked for, and each default differs from what a
// conversion would give. Truncating 2.5 would return 2 rather than 9, and reading true as an int
// would return 1 rather than 3.
TEST(ConfigFile, TypedGettersFallBackOnMissingOrWrongType) {
  ConfigFile cfg;
  cfg.set("s", "b", true);
  cfg.set("s", "i", 7);
  cfg.set("s", "f", 2.5);
  cfg.set("s", "t", "txt");
  EXPECT_EQ(cfg.get("s", "i", 0), 7);
  EXPECT_DOUBLE_EQ(cfg.get("s", "i", 0.0), 7.0);  // ints widen to floats
  EXPECT_EQ(cfg.get("s", "f", 9), 9);              // floats do not truncate to ints
  EXPECT_EQ(cfg.get("s", "t", false), false);
  EXPECT_EQ(cfg.get("s", "b", 3), 3);
  EXPECT_EQ(cfg.get("s", "i", "d"), "d");
  EXPECT_EQ(cfg.get("nope", "x", -1), -1);
  EXPECT_TRUE(cfg.get_list("s", "i").empty());
}

TEST(ConfigFile, SetReplacesEraseRemovesAndOrderIsKept) {
  ConfigFile cfg;
  cfg.set("b", "z", 1);
  cfg.set("a", "y", 2);
  cfg.set("b", "x", 3);
  // Replacing a value may change its type but not its place: z stays ahead of x in the key list.
  cfg.set("b", "z", "now a string");
  // Sections come in order of first use, not alphabetically. The extra parentheses keep the macro
  // from splitting the braced list at its comma.
  EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(cfg.keys("b"), (std::vector<std::string>{"z", "x"}));
  EXPECT_TRUE(cfg.find("b", "z")->is_string());
  EXPECT_TRUE(cfg.erase("a", "y"));
  EXPECT_FALSE(cfg.has_section("a"));  // emptied sections go
  EXPECT_FALSE(cfg.erase("a", "y"));
  EXPECT_TRUE(cfg.erase_section("b"));
  EXPECT_TRUE(cfg.sections().empty());
}

TEST(ConfigFile, EraseSectionTakesOnlyThatSectionAndParseStartsOver) {
  struct Case {
    const char* what;
    const char* erase;
    bool erased;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"a middle section", "b", true, {"a", "c"}},
      {"the first", "a", true, {"b", "c"}},
      {"an absent one", "zz", false, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigFile cfg;
    // Each section stores its own name, so a value that ended up under the wrong section would
    // show.
    for (const char* sec : {"a", "b", "c"}) cfg.set(sec, "k", std::string(sec));
    EXPECT_EQ(cfg.erase_section(c.erase), c.erased);
    EXPECT_EQ(cfg.sections(), c.left);
    for (const std::string& sec : c.left) EXPECT_EQ(cfg.get(sec, "k", ""), sec) << "untouched";
  }
  // A parse replaces what was there: nothing of the earlier content stays.
  ConfigFile cfg;
  cfg.set("old", "gone", 1);
  // "keep" occurs both before the parse and in the parsed text, with different keys. If parse
  // merged instead of replacing, x would survive beside y.
  cfg.set("keep", "x", 1);
  EXPECT_EQ(cfg.parse("[keep]\ny=2\n").status, ConfigFile::LoadStatus::Ok);
  EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"keep"}));
  EXPECT_EQ(cfg.keys("keep"), (std::vector<std::string>{"y"}));
}

TEST(ConfigFile, DamagedLinesAreSkippedAndTheRestLoads) {
  struct Bad {
    const char* line;
    const char* why;
  };
  // Each line must be dropped whole, with no repair: 99999999999999999999 exceeds int64 and is
  // neither clamped nor turned into a float.
  const Bad bad[] = {
      {"semigual", "no '='"},
      {"=5", "no key"},
      {"k=", "no value"},
      {"k=abc", "bare word"},
      {"k=\"open", "unclosed string"},
      {"k=\"bad \\q escape\"", "unknown escape"},
      {"k=\"\\u12\"", "short \\u"},
      {"k=[1, 2", "unclosed list"},
      {"k=[1 2]", "missing comma"},
      {"k=1 2", "trailing text"},
      {"k=99999999999999999999", "int overflow"},
      {"k=1.2.3", "bad float"},
      {"k=tru", "bad bool"},
      {"k=[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]", "too deep"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.why);
    std::string text = "[s]\nbefore=1\n";
    text += b.line;
    text += "\nafter=\"ok\"\n";
    ConfigFile cfg;
    engine::LogCapture log;
    auto r = cfg.parse(text, "t.cfg");
    EXPECT_EQ(r.status, ConfigFile::LoadStatus::Damaged);
    EXPECT_EQ(r.skipped_lines, 1);
    EXPECT_EQ(log.count("t.cfg:3"), 1u) << log.joined();
    EXPECT_EQ(cfg.get("s", "before", 0), 1);
    EXPECT_EQ(cfg.get("s", "after", ""), "ok");
    // Just "before" and "after" remain, so a damaged line leaves no key behind, not even one with
    // a partial value.
    EXPECT_EQ(cfg.keys("s").size(), 2u);
  }
}

TEST(ConfigFile, KeysUnderABrokenHeaderDoNotLandInThePreviousSection) {
  ConfigFile cfg;
  engine::LogCapture log;
  auto r = cfg.parse("[good]\na=1\n[broken\nb=2\n[next]\nc=3\n; comment\n# comment\n\n", "x.cfg");
  EXPECT_EQ(r.status, ConfigFile::LoadStatus::Damaged);
  // The two are the broken header and b=2 beneath it, which has no section to go to. Comments and
  // blank lines are not counted.
  EXPECT_EQ(r.skipped_lines, 2);
  EXPECT_FALSE(cfg.has("good", "b"));
  EXPECT_EQ(cfg.get("good", "a", 0), 1);
  EXPECT_EQ(cfg.get("next", "c", 0), 3);
}

TEST(ConfigFile, ToleratesCrlfBomAndBlanks) {
  ConfigFile cfg;
  auto r = cfg.parse("\xEF\xBB\xBF[v]\r\n  full = true \r\n\tscale=+1.5e0\r\n");
  EXPECT_EQ(r.status, ConfigFile::LoadStatus::Ok);
  EXPECT_TRUE(cfg.get("v", "full", false));
  EXPECT_DOUBLE_EQ(cfg.get("v", "scale", 0.0), 1.5);
}

TEST(ConfigFile, SaveAndLoadThroughTheUserFolder) {
  engine::test::ScopedTempDir tmp;
  // Declared after tmp, so it is destroyed first and the override ends before the temporary folder
  // object does.
  engine::user_dir::ScopedOverride over(tmp.path());
  const std::string path = engine::user_dir::path("settings.cfg");
  ConfigFile cfg;
  cfg.set("audio", "master", 0.8);
  cfg.set("keys", "bind", ConfigValue::List{"w", "up"});
  ASSERT_TRUE(cfg.save(path).ok);
  ConfigFile back;
  EXPECT_EQ(back.load(path).status, ConfigFile::LoadStatus::Ok);
  EXPECT_EQ(back.to_text(), cfg.to_text());

  ConfigFile missing;
  // Old content is put in first to show that loading an absent file also empties the object,
  // besides reporting Missing.
  missing.set("old", "x", 1);
  EXPECT_EQ(missing.load(tmp.file("nope.cfg")).status, ConfigFile::LoadStatus::Missing);
  EXPECT_TRUE(missing.sections().empty());
}

TEST(ConfigFile, SaveFailureReportsTheReason) {
  ConfigFile cfg;
  cfg.set("a", "b", 1);
  engine::LogCapture log;
  // Folders cannot be created under /proc, even by root, so the save fails whichever user runs the
  // test.
  auto r = cfg.save("/proc/quintarra-no/settings.cfg");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}
