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

}  // namespace engine
