#pragma once
// A data folder of its own for each test: sheets and records are written
// into it and the file system is started over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {

class LpcFixture : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  // The test's own run: loaded sheets and records are state of the tree, so
  // no test sees another's files.
  engine::SceneTree run;

  void SetUp() override {
    engine::reset_warn_once_keys();
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    LPCRegistry::reload();
  }
  void TearDown() override {
    engine::vfs::deinit();
    LPCRegistry::reload();
  }

  // Empty sheet files named after animations in assets/lpc/{folder}/.
  void sheets(const std::string& folder, std::initializer_list<const char*> anims) {
    for (const char* a : anims) ASSERT_TRUE(tmp.put("assets/lpc/" + folder + "/" + a + ".png", "png"));
  }
  // The source tree's class records and palettes, copied into the test's
  // folder, for the tests that draw the shipped sheets over them.
  void copy_shipped_records() {
    const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
    const std::filesystem::path src = env ? env : ".";
    std::error_code ec;
    for (const char* sub : {"resources/lpc", "assets/lpc/palettes"}) {
      std::filesystem::create_directories(tmp.file(sub), ec);
      std::filesystem::copy(src / sub, tmp.file(sub), std::filesystem::copy_options::recursive, ec);
      ASSERT_FALSE(ec) << sub << ": " << ec.message();
    }
  }
  // Placeholder sheets drawn for `classes` over the copied records, loaded.
  void draw_sheets(const std::vector<std::string>& classes) {
    std::string error;
    ASSERT_TRUE(sheetgen::draw_all(tmp.file("assets/lpc"), classes, LPCCustomization::HAIR_STYLES(),
                                   LPCCustomization::BEARD_STYLES(), &error))
        << error;
    LPCRegistry::reload();
  }
  static std::vector<std::string> anims_of(const SheetSet& set) {
    std::vector<std::string> out;
    for (const auto& [anim, path] : set.sheets) out.push_back(anim);
    return out;
  }
};

}  // namespace client::test
