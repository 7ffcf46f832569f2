/*
 * Builds a demo world in a temporary folder and keeps mounting as a separate step, so that a test
 * can change the files first; the destructor closes the vfs before the folder member goes.
 */
#include "tile_inspection_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/world_writer.h"

namespace client::dev::test {

DemoData::DemoData() {
  EXPECT_TRUE(tmp.put("data/game_info.json", "{}"));
  engine::test::WorldWriter w(tmp.path());
  EXPECT_TRUE(engine::test::write_demo_mapgen(w));
}

void DemoData::mount() { EXPECT_TRUE(engine::vfs::init(tmp.path())); }

DemoData::~DemoData() { engine::vfs::deinit(); }

void DemoData::edit_recipes(const std::function<void(nlohmann::json&)>& edit) {
  const std::string path = tmp.file("data/world/tile_elevation_recipes.json");
  auto text = engine::files::read_all(path);
  // ASSERT_TRUE leaves only this function, so the calling test carries on after the failure.
  ASSERT_TRUE(text);
  nlohmann::json j = nlohmann::json::parse(*text);
  edit(j["families"]["pixel16woods_v2"]["spring"]["recipes"]);
  ASSERT_TRUE(engine::files::write_atomic(path, j.dump()).ok);
}

}  // namespace client::dev::test
