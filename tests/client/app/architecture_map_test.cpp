// docs/ARCHITECTURE.md is the map a newcomer follows: every path it names
// must exist, and it stays a short map of short lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace client::test {
namespace {

std::string source_root() {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  return root ? root : ".";
}

// Code spans that name a file or folder of the tree; placeholders such as
// `client/windows/<family>` and scene paths are not files.
std::vector<std::string> named_paths(const std::string& text) {
  static const std::regex span("`([^`\\s]+)`");
  static const std::regex path("^(client|engine|tests|tools|docs|fuzz|bench|data|assets)(/[A-Za-z0-9_.\\-]+)+/?$");
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) {
    std::string p = (*it)[1];
    if (std::regex_match(p, path)) out.push_back(p);
  }
  return out;
}

TEST(ArchitectureMap, EveryNamedPathExistsAndTheMapStaysShort) {
  const std::string file = source_root() + "/docs/ARCHITECTURE.md";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();

  const auto paths = named_paths(text);
  EXPECT_GT(paths.size(), 20u) << "the map names the folders and their key files";
  for (const auto& p : paths) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(std::filesystem::exists(source_root() + "/" + p));
  }
  const auto lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_LE(lines, 150);
  // A line is read on one screen: at most 300 characters (code points).
  std::istringstream rows(text);
  int number = 0;
  for (std::string row; std::getline(rows, row);) {
    ++number;
    const auto points = std::count_if(row.begin(), row.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(points, 300) << "line " << number;
  }
}

TEST(ArchitectureMap, PathRecognition) {
  struct Case {
    const char* text;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"see `client/net/net_dispatch.cpp`", {"client/net/net_dispatch.cpp"}},
      {"folders `client/app` and `tests/client/net/`", {"client/app", "tests/client/net/"}},
      {"placeholders `client/windows/<family>` and `<name>.{h,cpp}`", {}},
      {"a scene `scenes/hud/login_screen`, a call `get_int(msg, \"level\", 1)`", {}},
      {"plain client/hud/hud_manager.h outside a code span", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(named_paths(c.text), c.want);
  }
}

}  // namespace
}  // namespace client::test
