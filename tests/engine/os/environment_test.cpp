/*
 * Checks how environment variables are read as text, integer, float or bool, and how tests replace
 * them without touching the process. An EnvironmentOverride redirects the free env_ functions
 * until its scope ends, and overrides stack. The last test writes real variables instead, because
 * it is about when the process environment is read.
 */
#include "engine/os/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

TEST(Environment, ValuesThatDoNotParseCountAsUnset) {
  // A warning given once per key would stay silent if an earlier test had used the key, and the
  // count of 1 below would fail.
  reset_warn_once_keys();
  LogCapture cap;
  struct Case {
    const char* value;
    std::optional<int64_t> i;
    std::optional<double> f;
    std::optional<bool> b;
  };
  const Case cases[] = {
      {"7000", 7000, 7000.0, std::nullopt},
      {" 42\n", 42, 42.0, std::nullopt},
      {"-5", -5, -5.0, std::nullopt},
      {"0.5", std::nullopt, 0.5, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"1", 1, 1.0, true},
      {"0", 0, 0.0, false},
      {"TRUE", std::nullopt, std::nullopt, true},
      {"no", std::nullopt, std::nullopt, false},
      {"On", std::nullopt, std::nullopt, true},
  };
  for (const auto& c : cases) {
    EnvironmentOverride env(true);
    env.set("MMORPG_PORT", c.value);
    // The text comes back untouched, newline and leading blank included, even where the number
    // readers accept it.
    EXPECT_EQ(env_str("MMORPG_PORT"), c.value);
    EXPECT_EQ(env_int("MMORPG_PORT"), c.i) << c.value;
    EXPECT_EQ(env_float("MMORPG_PORT"), c.f) << c.value;
    EXPECT_EQ(env_bool("MMORPG_PORT"), c.b) << c.value;
  }
  // Bad values are reported once per variable, never with the value itself.
  EXPECT_EQ(cap.count("MMORPG_PORT"), 1u);
  EXPECT_FALSE(cap.contains("12abc"));
}

TEST(Environment, OverrideSetsAndUnsetsOverASnapshot) {
  {
    EnvironmentOverride env(true);
    EXPECT_EQ(env_str("MMORPG_SERVER"), std::nullopt);
    env.set("MMORPG_SERVER", "127.0.0.1").set("NET_LAG_MS", "120");
    EXPECT_EQ(env_str("MMORPG_SERVER"), "127.0.0.1");
    EXPECT_EQ(env_int("NET_LAG_MS"), 120);
    {
      EnvironmentOverride inner;  // starts from the outer override
      inner.unset("NET_LAG_MS");
      EXPECT_EQ(env_str("MMORPG_SERVER"), "127.0.0.1");
      EXPECT_EQ(env_int("NET_LAG_MS"), std::nullopt);
    }
    // The unset was made in inner's own copy, so the outer value is still there.
    EXPECT_EQ(env_int("NET_LAG_MS"), 120);
  }
}

TEST(Environment, ProcessVariablesAreReadOnce) {
  ::setenv("QUINTARRA_UTIL_TEST_A", "a=b", 1);
  const Environment now = Environment::capture();
  EXPECT_EQ(now.str("QUINTARRA_UTIL_TEST_A"), "a=b");  // split at the first "="
  (void)environment();  // the snapshot exists from here on
  ::setenv("QUINTARRA_UTIL_TEST_LATE", "1", 1);
  // capture() above read the process anew; this goes through the snapshot, which is older than the
  // variable.
  EXPECT_EQ(env_str("QUINTARRA_UTIL_TEST_LATE"), std::nullopt);
  ::unsetenv("QUINTARRA_UTIL_TEST_A");
  ::unsetenv("QUINTARRA_UTIL_TEST_LATE");
}

}  // namespace engine
