// The generated-map scene in the real window on software GL, started
// through the scene registry: the hero (placeholder sheets) walks it with
// the arrow keys sent through the app's event path, stops at water and
// crosses a bridge. Then a level map, the season borders and the winter
// ambience from small drivers, each shot looked at by a person.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "client/input/input_actions.h"
#include "client/player/player.h"
#include "client/world/mapgen/biome_setup.h"
#include "client/world/mapgen/register_mapgen_scenes.h"
#include "client/world/mapgen/season_ambience.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/viewport.h"
#include "support/screen_heroes.h"
#include "support/screen_test.h"
#include "support/screen_world.h"
#include "tests/support/world_writer.h"

namespace client::mapgen {
namespace {

using engine::Vector2;
using engine::Vector2i;

class GeneratedMapScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    const engine::test::WorldWriter w(tmp.path());
    ASSERT_TRUE(engine::test::write_demo_gathering(w));
    ASSERT_TRUE(engine::test::write_demo_mapgen(w));
    ASSERT_TRUE(test::mount_placeholder_heroes(tmp));
    InputActions::register_game_table();  // the arrow keys
    InputActions::reset_for_tests();
    InputActions::register_defaults();
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
    engine::clear_deferred();
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  bool open(Vector2i size, std::string* why) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, why, {1280, 720})) return false;
    screen->app().viewport().set_base_size({1280, 720});
    return true;
  }
  // Holds an arrow key for `n` frames.
  void hold(SDL_Keycode key, int n) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = SDL_GetWindowID(screen->app().window());
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      SDL_PushEvent(&e);
      screen->frames(down ? n : 2);
    }
  }
  engine::test::ScopedTempDir tmp{"quintarra-mapgen-screen"};
  std::unique_ptr<engine::test::ScreenTest> screen;
};

TEST_F(GeneratedMapScreen, TheHeroWalksTheMapStopsAtWaterAndCrossesABridge) {
  std::string why;
  if (!open({1280, 720}, &why)) GTEST_SKIP() << why;
  engine::SceneRegistry reg;
  register_mapgen_scenes(reg);
  auto scene = reg.create(BIOME_SETUP_SCENE);
  ASSERT_TRUE(scene);
  auto* setup = dynamic_cast<BiomeSetup*>(scene->get_node_or_null("BiomeSetup"));
  auto* hero = dynamic_cast<Player*>(scene->get_node_or_null("Player"));
  ASSERT_TRUE(setup && hero);
  screen->tree().change_scene_to_node(std::move(scene));
  screen->frames(3);
  hero->camera()->make_current();
  screen->frames(30);
  const Vector2i spawn = setup->spawn_cell();
  EXPECT_EQ(hero->get_global_position(), Vector2(float(spawn.x * 16), float(spawn.y * 16)));
  engine::Image img = screen->shot("generated_map_1280x720");
  // Grass, water and something else (decor, the hero) in the view.
  const engine::Rect2i all(0, 0, 1280, 720);
  EXPECT_GT(engine::test::count_unlike(img, all, engine::test::dominant_colour(img, all)), 20000);

  MapGenerator& gen = *setup->generator();
  // Stops at water: walk east from a cell whose east run reaches a river.
  Vector2i from{-1, -1};
  int water_x = -1;
  for (int y = 10; y < 90 && from.x < 0; y += 7)
    for (int x = 2; x < 60 && from.x < 0; ++x) {
      int k = 0;
      while (k < 8 && gen.can_walk_world(gen.map_to_world({x + k, y}) + Vector2(8, 8)) &&
             gen.can_walk_world(gen.map_to_world({x + k, y + 1}) + Vector2(8, 8)))
        ++k;
      if (k >= 5 && k < 8 && gen.get_biome_at({x + k, y}) == "water") {
        from = {x, y};
        water_x = x + k;
      }
    }
  ASSERT_GE(from.x, 0);
  hero->set_global_position(gen.map_to_world(from) + Vector2(8, 8));
  screen->frames(2);
  hold(SDLK_RIGHT, 180);
  const Vector2 stopped = hero->get_global_position();
  EXPECT_GT(stopped.x, float(from.x * 16 + 40)) << "it walked";
  EXPECT_LT(stopped.x, float(water_x * 16)) << "and stopped short of the water";
  EXPECT_TRUE(gen.can_walk_world(stopped));

  // Crosses a bridge: from its north headland southward to the far bank.
  engine::TileLayer* bridges = setup->layer("BridgeLayer");
  ASSERT_GT(bridges->cell_count(), 0u);
  const auto cells = bridges->get_used_cells();
  const int bx = cells[cells.size() / 2].x;
  // One bridge: the run of its column from the topmost cell down.
  int y0 = 1 << 20;
  for (Vector2i c : cells)
    if (c.x == bx) y0 = std::min(y0, c.y);
  int y1 = y0;
  while (bridges->get_cell_source_id({bx, y1 + 1}) >= 0) ++y1;
  ASSERT_EQ(gen.grid().occupant({bx, y0 - 1}), "bridge_headland");
  hero->set_global_position(gen.map_to_world({bx, y0 - 1}) + Vector2(8, 4));
  screen->frames(2);
  hold(SDLK_DOWN, 60 + (y1 - y0 + 3) * 16);  // a cell in at most 16 frames
  const Vector2 crossed = hero->get_global_position();
  EXPECT_GT(crossed.y, float((y1 + 1) * 16)) << "over the bridge to the far bank, rows " << y0 << ".." << y1;
  hero->set_global_position(gen.map_to_world({bx, (y0 + y1) / 2}) + Vector2(8, 8));
  hero->camera()->reset_smoothing();
  screen->frames(30);
  screen->shot("generated_map_bridge_1280x720");

  // The same map in a smaller window.
  hero->set_global_position(gen.map_to_world(spawn));
  screen->resize({1024, 600});
  screen->frames(30);
  img = screen->shot("generated_map_1024x600");
  EXPECT_EQ(img.width(), 1024);
}

// A driver of its own: a level map with every layer, a foreground layer and
// a resource parent, the camera on the main trunk's upper stairs.
TEST_F(GeneratedMapScreen, ALevelMapSeasonBordersAndWinterAmbience) {
  std::string why;
  if (!open({1280, 720}, &why)) GTEST_SKIP() << why;
  auto root = std::make_unique<engine::Node2D>("LevelDriver");
  engine::TileLayer* layers[9];
  const char* names[9] = {"Ground", "Water", "Road", "Wall", "Top", "Fall", "Bridge", "Decor", "Fore"};
  const int z[9] = {-2, -1, -1, -1, -1, 2, 1, 0, 2};
  for (int i = 0; i < 9; ++i) {
    layers[i] = root->add_child<engine::TileLayer>(names[i]);
    layers[i]->set_z_index(z[i]);
  }
  auto* resources = root->add_child<engine::Node2D>("Resources");
  auto* camera = root->add_child<engine::Camera2D>("Camera");
  TilesetCatalog catalog;
  TileSemanticRegistry reg;
  ASSERT_TRUE(catalog.analyze(reg.sheet_path("terrain")));
  catalog.shore_texture_path = reg.sheet_path("water");
  catalog.catalog_sheets(reg.all_sheet_paths());
  MapGenerator gen;
  gen.catalog = &catalog;
  gen.seed = 7;
  gen.map_width = 200;
  gen.map_height = 120;
  gen.height_levels = true;
  gen.foreground_layer = layers[8];
  gen.resource_parent = resources;
  gen.generate(layers[0], layers[1], layers[7], layers[6], layers[3], layers[4], layers[5], layers[2]);
  screen->tree().change_scene_to_node(std::move(root));
  screen->frames(2);
  const int p = gen.water_layout().path_x();
  ASSERT_GE(p, 0);
  camera->set_zoom({2, 2});
  camera->set_position({float(p * 16), float(gen.water_layout().level_bounds()[0][size_t(p)] * 16)});
  camera->make_current();
  screen->frames(3);
  screen->shot("generated_map_level_1280x720");
  // A waterfall in view.
  ASSERT_FALSE(gen.waterfall_rects.empty());
  const engine::Rect2i fall = gen.waterfall_rects.front();
  camera->set_position({float(fall.position.x * 16), float(fall.position.y * 16)});
  screen->frames(3);
  screen->shot("generated_map_level_waterfall_1280x720");

  // The season borders and frozen water: the whole plain map, zoomed out.
  screen->tree().get_root()->free_children();
  auto plain = std::make_unique<engine::Node2D>("SeasonDriver");
  engine::TileLayer* pl[6];
  for (int i = 0; i < 6; ++i) pl[i] = plain->add_child<engine::TileLayer>(names[i]);
  pl[0]->set_z_index(-2);
  auto* cam2 = plain->add_child<engine::Camera2D>("Camera");
  MapGenerator plain_gen;
  plain_gen.catalog = &catalog;
  plain_gen.map_width = 100;
  plain_gen.map_height = 100;
  plain_gen.generate(pl[0], pl[1], pl[5], pl[4], nullptr, nullptr, pl[3], pl[2]);
  auto* amb = plain->add_child<SeasonAmbience>();
  screen->tree().change_scene_to_node(std::move(plain));
  cam2->set_zoom({0.45f, 0.45f});
  cam2->set_position({800, 800});
  cam2->make_current();
  screen->frames(3);
  screen->shot("generated_map_seasons_1280x720");

  // Winter under the camera: the tint and snow.
  amb->generator = &plain_gen;
  amb->camera = cam2;
  cam2->set_zoom({2, 2});
  cam2->set_position({90 * 16, 50 * 16});
  screen->resize({1024, 600});
  screen->frames(240);
  EXPECT_TRUE(amb->snow()->is_emitting());
  EXPECT_GT(amb->snow()->get_alive_count(), 10);
  screen->shot("season_ambience_winter_1024x600");
}

}  // namespace
}  // namespace client::mapgen
