#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {

TEST(Log, CaptureRecordsLevelsAndWarnOnceOnlyOnce) {
  reset_warn_once_keys();
  LogCapture cap;
  log_line("[A] um");
  log_warning("[A] dois");
  log_warning_once("k", "[A] tres");
  log_warning_once("k", "[A] tres");
  log_error("[A] quatro");
  ASSERT_EQ(cap.entries().size(), 4u);
  EXPECT_EQ(cap.entries()[0].level, LogLevel::Info);
  EXPECT_EQ(cap.entries()[1].level, LogLevel::Warning);
  EXPECT_EQ(cap.entries()[3].level, LogLevel::Error);
  EXPECT_EQ(cap.count("[A] tres"), 1u);
}

// A zero byte inside a path or a server text is shown, and the rest of the
// line after it still reaches the terminal.
TEST(Log, AZeroByteNeverCutsALine) {
  using namespace std::string_literals;
  struct Case {
    const char* why;
    std::string text;
    std::string shown;
  } cases[] = {
      {"inside", "[K] arquivo ausente: assets/War\0rior.png"s, "[K] arquivo ausente: assets/War\\0rior.png"},
      {"at the end", "[K] fim\0"s, "[K] fim\\0"},
      {"two in a row", "[K] a\0\0b"s, "[K] a\\0\\0b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::internal::CaptureStderr();
    log_warning(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING: " + c.shown + "\n");
  }
}

// A benchmark's JSON report on standard output stays parseable: no level
// of log line is written there.
TEST(Log, EveryLevelGoesToStandardErrorNoneToStandardOutput) {
  struct Case {
    const char* why;
    void (*log)(std::string_view);
    const char* shown;
  } cases[] = {
      {"info", &log_line, "[W] indice: ok em 0.1 ms\n"},
      {"warning", &log_warning, "WARNING: [W] indice: ok em 0.1 ms\n"},
      {"error", &log_error, "ERROR: [W] indice: ok em 0.1 ms\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    c.log("[W] indice: ok em 0.1 ms");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(err, c.shown);
  }
}

}  // namespace engine
