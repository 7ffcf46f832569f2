/*
 * Checks the regex search and its cache of compiled patterns, for good, bad and non-UTF-8 input.
 * The fixture makes a new tree and log capture for each test, so cache sizes and log counts start
 * from nothing.
 */
#include "engine/core/regex.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine::test {
namespace {

class RegexTest : public ::testing::Test {
 protected:
  SceneTree tree;  // the cache is the tree's state
  LogCapture logs;
};

TEST_F(RegexTest, CaseInsensitiveUnanchoredSearch) {
  struct Row {
    const char* re;
    const char* text;
    bool hit;
  };
  // "$^" can match only empty text, while ".*" must match it. "ção" has letters of more than one
  // byte.
  const Row rows[] = {
      {"bolt", "FIREBOLT", true},        {"^fire", "firebolt", true},  {"^bolt", "firebolt", false},
      {"bolt$", "firebolt_2", false},    {"$^", "anything", false},    {".*", "", true},
      {"ção", "Ação rápida", true},      {"cool", "cooldown", true},   {"(a|b)+c", "xxabac", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.re) + " in " + r.text);
    EXPECT_EQ(regex::search(r.re, r.text), r.hit);
  }
}

TEST_F(RegexTest, OnePatternPerTextAndBadPatternsLogOnce) {
  EXPECT_TRUE(regex::search("ab", "xab"));
  EXPECT_TRUE(regex::search("ab", "abx"));
  EXPECT_EQ(regex::cache_size(), 1u);
  // The failed pattern takes a cache entry too, which is why it is logged once and the size
  // becomes 2.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(regex::search("([unclosed", "([unclosed"));
  EXPECT_FALSE(regex::valid("([unclosed"));
  EXPECT_EQ(logs.count("does not compile"), 1u);
  EXPECT_EQ(regex::cache_size(), 2u);
  regex::clear_cache();
  EXPECT_EQ(regex::cache_size(), 0u);
  // Clearing also forgets the failure, so the next use compiles and logs again.
  EXPECT_FALSE(regex::search("([unclosed", "x"));
  EXPECT_EQ(logs.count("does not compile"), 2u);
}

TEST_F(RegexTest, InvalidUtf8TextNeverMatchesWrongly) {
  // The byte 0xff never occurs in UTF-8. It must not pass for the "c", nor hide the "ab" before
  // it.
  EXPECT_FALSE(regex::search("^abc$", std::string("ab\xff", 3)));
  EXPECT_TRUE(regex::search("ab", std::string("ab\xff", 3)));
}

}  // namespace
}  // namespace engine::test
