// A run that finds no data or no fonts says so once, naming what is missing
// and where it looked.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/util/data_check.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

TEST(DataCheck, WarnsOnceNamingTheMissingFoldersAndTheBase) {
  struct Case {
    const char* what;
    bool data, fonts;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"everything there", true, true, {}},
      {"no data", false, true, {"data/"}},
      {"no fonts", true, false, {"assets/fonts/"}},
      {"a build folder outside the tree", false, false, {"data/", "assets/fonts/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::test::ScopedTempDir tmp;
    // The parent folder assets/ is made in all four cases, so the two cases without fonts lack
    // only the folder beneath it.
    std::filesystem::create_directories(tmp.path() + "/assets");
    if (c.data) ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
    if (c.fonts) ASSERT_TRUE(tmp.put("assets/fonts/Face.ttf", "x"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    engine::LogCapture logs;
    EXPECT_EQ(check_installed_data(), c.named.empty());
    // Two missing folders still make one entry: the last case names data/ and assets/fonts/ and
    // expects a count of 1. With nothing missing the check returns true and logs nothing.
    EXPECT_EQ(logs.entries().size(), c.named.empty() ? 0u : 1u) << logs.joined();
    for (const std::string& name : c.named) EXPECT_TRUE(logs.contains(name)) << logs.joined();
    if (!c.named.empty()) {
      EXPECT_TRUE(logs.contains(tmp.path())) << "where it looked";
      EXPECT_TRUE(logs.contains("QUINTARRA_DATA_DIR")) << "how to point it at the data";
    }
    // The file system is rooted in this pass's temporary folder, so it is released here, before
    // tmp goes out of scope and the next pass calls init with another path.
    engine::vfs::deinit();
  }
}

}  // namespace
}  // namespace client::test
