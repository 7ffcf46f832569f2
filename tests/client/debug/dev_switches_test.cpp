// A developer scene's switches: dashes or none, the first "=" splits, a
// bare switch is "1", the last occurrence wins, typed reads fall back.
#include <gtest/gtest.h>

#include "client/debug/dev_switches.h"
#include "engine/core/log.h"

namespace client::debug::test {
namespace {

// Checks how raw arguments become named switches, how typed reads treat values that do not fit,
// and which part of the process command line is used. Text, real and whole-number reads share the
// same stored value, so one switch can suit one read and fail another.
TEST(DevSwitches, ReadsEachArgumentByTheCommandLineRule) {
  struct Case {
    std::vector<std::string> args;
    const char* name;
    bool present;
    const char* value;
  };
  // Any number of leading dashes is dropped, and an argument with nothing left is ignored.
  // "--name=" is present with an empty value, which is different from being absent.
  const Case cases[] = {
      {{"--secs=2.5"}, "secs", true, "2.5"},
      {{"secs=2.5"}, "secs", true, "2.5"},
      {{"---x"}, "x", true, "1"},
      {{"--flag"}, "flag", true, "1"},
      {{"--state=a", "--state=b"}, "state", true, "b"},
      {{"--state=a", "state=b", "-state=c"}, "state", true, "c"},
      {{"a=b=c"}, "a", true, "b=c"},
      {{"--name="}, "name", true, ""},
      {{"--", "-", "---"}, "", false, ""},
      {{"--other=1"}, "secs", false, "fallback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.args.front() << " -> " << c.name);
    const DevSwitches s(c.args);
    EXPECT_EQ(s.has(c.name), c.present);
    EXPECT_EQ(s.get_str(c.name, "fallback"), c.present ? c.value : "fallback");
  }
}

TEST(DevSwitches, TypedReadsTakeTheLastValueAndFallBackOnBadOnes) {
  struct Case {
    const char* arg;
    double real;
    int whole;
    bool warns;
  };
  // 2.5 suits the real read but not the whole one, 99999999999 is too large for an int, and 1e999
  // is too large for a double.
  const Case cases[] = {
      {"--v=2.5", 2.5, -1, true},   // not whole
      {"--v=7", 7.0, 7, false},
      {"--v=-3", -3.0, -3, false},
      {"--v=abc", -1.0, -1, true},
      {"--v=", -1.0, -1, true},
      {"--v=1e999", -1.0, -1, true},
      {"--v=99999999999", 99999999999.0, -1, true},
      {"--w=5", -1.0, -1, false},  // absent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // The leading --v=0 shows that a bad last value gives the fallback -1 and does not go back to
    // the earlier 0.
    const DevSwitches s({"--v=0", c.arg});
    engine::LogCapture logs;
    if (std::string(c.arg).rfind("--v", 0) == 0) {
      EXPECT_DOUBLE_EQ(s.get_real("v", -1.0), c.real);
      EXPECT_EQ(s.get_int("v", -1), c.whole);
      EXPECT_EQ(logs.contains("--v"), c.warns) << logs.joined();
    } else {
      EXPECT_EQ(s.get_int("v", -1), 0) << "the earlier occurrence stands";
      EXPECT_DOUBLE_EQ(s.get_real("missing", -1.0), -1.0);
    }
  }
}

TEST(DevSwitches, ReadsTheProcessUserArgumentsOnly) {
  // The --secs=9 before the bare "--" is not a user argument, so 2 is read and just two switches
  // remain.
  engine::CommandLineOverride line({"--secs=9", "--", "--secs=2", "shot"});
  const DevSwitches s = DevSwitches::from_command_line();
  EXPECT_DOUBLE_EQ(s.get_real("secs", 0), 2.0);
  EXPECT_TRUE(s.has("shot"));
  EXPECT_EQ(s.all().size(), 2u);
}

}  // namespace
}  // namespace client::debug::test
