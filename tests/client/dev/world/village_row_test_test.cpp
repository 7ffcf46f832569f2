// The village row: the buildings the file has stand in a row at their x,
// the missing ones are warned of and left out; the camera starts where
// asked, zooms on = and -, and pans by the arrow actions at 300 ÷ zoom px/s.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "client/dev/world/village_row_test.h"
#include "client/world/places/building_node.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

// Gives each test a project of its own, whose approved-tiles file knows a single building, the
// tavern, so one place in the row can be filled and the others cannot. The rules test checks the
// key and camera sums without a scene. The two fixture tests put a VillageRowTest in a tree: one
// calls its handlers and steps time by hand, the other sends real SDL events through the app. Both
// rely on vfs being set up before the scene is made, as the scene reads its data from there.
struct RowData : testing::Test {
  void SetUp() override {
    ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
    ASSERT_TRUE(tmp.put("data/world/approved_tiles.json", R"({"sheets": {"tavern": {
      "source": "test/tavern.png", "cells": {},
      "objects": [{"type": "building", "bbox": [1, 1, 12, 7], "px": [0, 0, 192, 112]}]}}})"));
    engine::test::WorldWriter w(tmp.path());
    engine::Image tavern(192, 112, 0x8a5a3aff);
    tavern.fill_rect(0, 0, 192, 40, 0xa03028ffu);  // a roof
    ASSERT_TRUE(w.write_png("assets/tilesets/test/tavern.png", tavern));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    // BuildingNode keeps caches that outlive a test; without this it could go on using data read
    // from another test's folder.
    BuildingNode::reset_caches();
  }
  void TearDown() override {
    BuildingNode::reset_caches();
    engine::vfs::deinit();
  }
  engine::test::ScopedTempDir tmp;
};

TEST(VillageRowRules, ZoomKeysAndCameraSteps) {
  // 1 zooms in, -1 zooms out, and a key that does neither gives 0.
  for (auto [k, z] : {std::pair<int, int>{'=', 1}, {0x40000057, 1}, {'-', -1}, {0x40000056, -1}, {'r', 0}})
    EXPECT_EQ(village::zoom_key(k), z) << k;
  // Speed is divided by zoom: 300 / 1.2 is 250 px/s, and half a second makes 125. The next line is
  // 500 / 2 × 0.1 = 25, negative because up is towards smaller y.
  EXPECT_NEAR(village::camera_step({1, 0}, 300, 1.2f, 0.5).x, 125, 1e-3);
  EXPECT_NEAR(village::camera_step({0, -1}, 500, 2.0f, 0.1).y, -25, 1e-3);
}

TEST_F(RowData, PlacesTheBuildingsItFindsAndWarnsOfTheRest) {
  engine::SceneTree tree;
  engine::LogCapture logs;
  auto* scene = tree.get_root()->add_child(std::make_unique<VillageRowTest>());
  ASSERT_EQ(scene->props()->get_child_count(), 1);
  EXPECT_EQ(dynamic_cast<engine::Node2D*>(scene->props()->get_child(0))->get_position(), (engine::Vector2{200, 0}));
  int warnings = 0;
  // The comparison adds 1 for each entry that holds the text.
  for (const auto& e : logs.entries()) warnings += e.text.find("não encontrado") != std::string::npos;
  // Six warned of and one placed: the row asks for seven buildings.
  EXPECT_EQ(warnings, 6) << logs.joined();
  EXPECT_EQ(scene->camera()->get_position(), VillageRowTest::CAMERA_AT);
  EXPECT_FLOAT_EQ(scene->camera()->get_zoom().x, 1.2f);
  engine::InputEvent plus = engine::InputEvent::key('=', true);
  scene->_unhandled_input(plus);
  // One step multiplies the zoom by 1.2, giving 1.44; the minus key divides by the same amount and
  // comes back to 1.2.
  EXPECT_FLOAT_EQ(scene->camera()->get_zoom().x, 1.44f);
  engine::InputEvent minus = engine::InputEvent::key('-', true);
  scene->_unhandled_input(minus);
  EXPECT_FLOAT_EQ(scene->camera()->get_zoom().x, 1.2f);
  // The ui_ actions must exist before one can be pressed.
  engine::input_map().add_ui_defaults();
  engine::input_map().action_press("ui_right");
  tree.step(0.5);
  // The input map is shared by the whole process, so an action left pressed would still be held in
  // later tests.
  engine::input_map().action_release("ui_right");
  // One step of 0.5 s at zoom 1.2 moves 125 px from x 400, to about 525.
  EXPECT_NEAR(scene->camera()->get_position().x, 400 + 300 / 1.2f * 0.5f, 1e-2);
}

TEST_F(RowData, OnScreen) {
  engine::test::ScreenTest screen;
  std::string why;
  // A machine that cannot open a window skips this test instead of failing it.
  if (!screen.open({1280, 720}, &why)) GTEST_SKIP() << why;
  screen.tree().change_scene_to_node(std::make_unique<VillageRowTest>());
  screen.frames(2);
  const engine::Image img = screen.shot("village_row_test");
  // The roof covers 192 × 40 = 7680 sheet pixels, so 1000 leaves ample room for blending and
  // colour drift.
  EXPECT_GT(engine::test::count_colour(img, {0, 0, 1280, 720}, 0xa03028ff, 12), 1000) << "the tavern's roof";
  EXPECT_GT(engine::test::count_colour(img, {0, 0, 1280, 720}, 0x5c9e40ff, 12), 100000) << "the green ground";
  // Keys through the app: = zooms, a held arrow pans at 300 / zoom px/s.
  auto* row = dynamic_cast<VillageRowTest*>(screen.tree().current_scene());
  ASSERT_TRUE(row);
  screen.key('=');
  screen.frames(1);
  EXPECT_NEAR(row->camera()->get_zoom().x, 1.44f, 1e-4);
  screen.key('-');
  screen.frames(1);
  EXPECT_NEAR(row->camera()->get_zoom().x, 1.2f, 1e-4);
  // Built by hand so that the key stays down for exactly the 30 frames between the two events.
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(screen.app().window());
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_LEFT;
  e.key.keysym.scancode = SDL_SCANCODE_LEFT;
  SDL_PushEvent(&e);
  screen.frames(30);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  screen.frames(2);
  // The expected move is about 125 px; asking for 60 tolerates uneven frame times.
  EXPECT_LT(row->camera()->get_position().x, VillageRowTest::CAMERA_AT.x - 60) << "about 250 px/s for half a second";
  EXPECT_FLOAT_EQ(row->camera()->get_position().y, VillageRowTest::CAMERA_AT.y);
}

}  // namespace
}  // namespace client::dev::test
