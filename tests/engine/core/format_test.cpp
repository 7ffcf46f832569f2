/*
 * Checks the printf-style formatter against tables of format, arguments and expected text. Each
 * row goes through run, which calls the span form of format. The tables are split by what the log
 * should show: well-formed formats must stay silent, while bad ones must return readable text and
 * warn once. A last test uses the braced-list form and the form without arguments.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
struct Case {
  const char* fmt;
  std::vector<FormatArg> args;
  std::string expected;
};

// The span only views the case's own vector, so the case has to outlive the call.
std::string run(const Case& c) { return format(c.fmt, std::span<const FormatArg>(c.args)); }
}  // namespace

TEST(Format, EverySpecTheSystemUses) {
  // Widths and precisions count characters, not bytes. "Missões" is 7 characters in 8 bytes, so a
  // width of 22 adds 15 spaces, and "%.3s" keeps three accented letters whole. A star takes its
  // width from the arguments first: {4, 7} prints 7 in four columns.
  const std::vector<Case> cases = {
      {"%s", {"abc"}, "abc"},
      {"%s tem %d de %d", {"Ana", 3, 5}, "Ana tem 3 de 5"},
      {"%d", {42}, "42"},
      {"%i", {-7}, "-7"},
      {"%d", {int64_t{9000000000}}, "9000000000"},
      {"%+d", {5}, "+5"},
      {"%+d", {-5}, "-5"},
      {"%+d", {0}, "+0"},
      {"%02d", {7}, "07"},
      {"%02d", {123}, "123"},
      {"%02d", {-3}, "-3"},
      {"%03d", {7}, "007"},
      {"%05.2f", {3.14159}, "03.14"},
      {"%05.2f", {-1.5}, "-1.50"},
      {"%05.2f", {123.456}, "123.46"},
      {"%.0f", {2.5}, "2"},  // printf: ties to even on the exact binary value
      {"%.0f", {3.5}, "4"},
      {"%.0f", {0.4}, "0"},
      {"%.1f", {0.25}, "0.2"},
      {"%.1f", {3}, "3.0"},  // an integer for a real conversion
      {"%.2f", {1.005}, "1.00"},  // 1.005 is 1.00499999... in binary
      {"%.2f", {2.0 / 3.0}, "0.67"},
      {"%-22s|", {"Missões"}, "Missões               |"},
      {"%22s|", {"Missões"}, "               Missões|"},
      {"%-5s|", {"longer"}, "longer|"},
      {"%.3s", {"ãéíóú"}, "ãéí"},
      {"%d:%02d", {5, 7}, "5:07"},
      {"%%", {}, "%"},
      {"100%%", {}, "100%"},
      {"%d%%", {50}, "50%"},
      {"%5.1f%%", {12.34}, " 12.3%"},
      {"%x %X %o", {255, 255, 8}, "ff FF 10"},
      {"%c", {0xE3}, "ã"},
      {"%*d|%-*d|", {4, 7, 3, 8}, "   7|8  |"},
      {"%ld %lld %lu", {1, 2, 3}, "1 2 3"},
      {"sem especificador", {}, "sem especificador"},
      {"", {}, ""},
  };
  LogCapture cap;
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.fmt;
  EXPECT_TRUE(cap.entries().empty()) << cap.joined();
}

TEST(Format, MixedValuesConvertSensibly) {
  const std::vector<Case> cases = {
      {"%s", {12}, "12"},
      {"%s", {2.0}, "2"},
      {"%s", {0.1}, "0.1"},
      {"%s", {-1.5}, "-1.5"},
      {"%s|%s", {true, false}, "true|false"},
      {"%d", {2.9}, "2"},   // truncated toward zero
      {"%d", {-2.9}, "-2"},
      {"%d", {1e300}, "9223372036854775807"},  // clamped, never UB
      {"%d", {std::nan("")}, "nan"},
      {"%d", {true}, "1"},
      {"%.1f", {INFINITY}, "inf"},
      {"\xff%s", {"\xfe"}, "\xff\xfe"},  // invalid UTF-8 passes through
      {"%3s|", {"\xff"}, "  \xff|"},    // an invalid byte pads as one character
  };
  // Only the text is checked here; no capture is set up, so a log line would not fail this test.
  for (const auto& c : cases) EXPECT_EQ(run(c), c.expected) << c.fmt;
}

TEST(Format, BadFormatsAndMismatchesNeverCrashAndWarnOnce) {
  // A conversion that cannot be served stays in the output as written, while the text and
  // conversions before it are still rendered: "%d e %d" with only 1 gives "1 e %d".
  const std::vector<Case> cases = {
      {"%q!", {1}, "%q!"},                   // unknown conversion kept
      {"fim %", {1}, "fim %"},               // format ends inside a conversion
      {"fim %5", {1}, "fim %5"},
      {"%d e %d", {1}, "1 e %d"},            // too few arguments
      {"%s", {}, "%s"},
      {"%d", {"abc"}, "%d"},                 // a string that is no number
      {"%d", {"12"}, "12"},                  // a numeric string is converted
      {"%.1f", {"2.25"}, "2.2"},
      {"%c", {"ábc"}, "á"},
      {"%d", {1, 2}, "1"},                   // extra arguments ignored
      {"%99999d", {1}, "%99999d"},           // absurd widths refused
      {"%*d", {1000000, 1}, "%*d"},
      {"%*d", {}, "%*d"},
      {"%*d", {-1e300, 1}, "%*d"},
  };
  for (const auto& c : cases) {
    // Warnings are remembered by key across calls, so without this reset a warning already given
    // would be held back and the count of 1 could fail.
    reset_warn_once_keys();
    LogCapture cap;
    EXPECT_EQ(run(c), c.expected) << c.fmt;
    EXPECT_EQ(cap.entries().size(), 1u) << c.fmt << "\n" << cap.joined();
    // The same bad format again must leave the count at 1.
    run(c);
    EXPECT_EQ(cap.entries().size(), 1u) << "warned twice for " << c.fmt;
  }
}

TEST(Format, AcceptsEveryArgumentType) {
  const std::string s = "texto";
  const std::string_view sv = "vista";
  // The largest 64-bit unsigned value does not fit a signed one, so the "%d" below is expected to
  // clamp to 9223372036854775807.
  const unsigned long long big = 18446744073709551615ULL;
  EXPECT_EQ(format("%s %s %s %d %d %d %.1f", {s, sv, "lit", short{3}, 4u, big, 1.5f}),
            "texto vista lit 3 4 9223372036854775807 1.5");
  EXPECT_EQ(format("so texto"), "so texto");
}

}  // namespace engine
