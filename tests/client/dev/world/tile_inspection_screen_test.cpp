// The tile inspection scenes on screen, each over the placeholder sheets:
// the walker crossing plateau and ramp and stopped by the wall, the gallery
// and the legend drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "client/debug/dev_tools.h"
#include "client/dev/register_dev_scenes.h"
#include "client/dev/world/tile_inspection_scenes.h"
#include "client/input/input_actions.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/tile_layer.h"
#include "support/screen_test.h"
#include "tile_inspection_data.h"

namespace client::dev::test {
namespace {

class TileInspectionScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    data.mount();
    register_dev_scenes(registry, tools);
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
  }
  template <class T>
  T* open(const char* path, engine::Vector2i size) {
    // One window at a time: each holds the clock and must go before the next.
    TearDown();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open(size, &why)) return nullptr;
    auto scene = registry.create(path);
    T* typed = dynamic_cast<T*>(scene.get());
    screen->tree().change_scene_to_node(std::move(scene));
    screen->frames(2);
    return typed;
  }
  // A key held for `n` frames, through the app's event path.
  void hold(SDL_Keycode key, SDL_Scancode code, int n) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = SDL_GetWindowID(screen->app().window());
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = code;
      SDL_PushEvent(&e);
      screen->frames(down ? n : 1);
    }
  }
  DemoData data;
  engine::SceneRegistry registry;
  debug::DevTools tools;
  std::unique_ptr<engine::test::ScreenTest> screen;
};

TEST_F(TileInspectionScreen, TheWalkerCrossesPlateauAndRampAndStopsAtTheWall) {
  auto* scene = open<TileElevationTest>(ELEVATION_SCENE, {1280, 720});
  if (!screen) GTEST_SKIP();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->faults().empty());
  EXPECT_EQ(scene->layer()->cell_count(), size_t(30 * 20)) << "recipes painted over the field";
  screen->shot("tile_elevation_test");
  engine::CharacterBody2D* walker = scene->walker();
  // Up the field to the plateau's rows, then right across plateau and ramp.
  InputActions::register_game_table();
  walker->set_position({100, 64});
  hold(SDLK_d, SDL_SCANCODE_D, 90);
  EXPECT_NEAR(walker->get_position().x, 100 + WALKER_SPEED * 1.5f, 4.0f) << "nothing on plateau or ramp blocks";
  EXPECT_GT(walker->get_position().x, float(RAMP_AT.x * 16 + 16));
  // Left along the wall's rows: stopped at its right edge.
  walker->set_position({400, 140});
  hold(SDLK_LEFT, SDL_SCANCODE_LEFT, 120);
  EXPECT_NEAR(walker->get_position().x, ELEVATION_WALL.position.x + ELEVATION_WALL.size.x + WALKER_RADIUS, 1.0f)
      << "stopped at the wall";
}

TEST_F(TileInspectionScreen, GalleryAndLegendDraw) {
  auto* gallery = open<TileRecipeGallery>(RECIPE_GALLERY_SCENE, {1280, 720});
  if (!screen) GTEST_SKIP();
  ASSERT_NE(gallery, nullptr);
  EXPECT_GT(gallery->label_count(), 0);
  EXPECT_EQ(size_t(gallery->label_count()), gallery->layer()->cell_count());
  const engine::Image g = screen->shot("tile_recipe_gallery");
  EXPECT_TRUE(engine::test::shows_text(g, {32, 30, 90, 18})) << "the first label over cell (2, 3)";
  EXPECT_GT(engine::test::count_unlike(g, {32, 48, 16, 16}, engine::test::dominant_colour(g, {0, 0, 20, 20}), 10), 100)
      << "the first tile at cell (2, 3)";

  auto* legend = open<WaterTileLegend>(WATER_LEGEND_SCENE, {1280, 720});
  ASSERT_NE(legend, nullptr);
  const engine::Image l = screen->shot("water_tile_legend");
  EXPECT_GT(engine::test::count_colour(l, {18, 90, 48, 48}, LEGEND_WATER, 8), 48 * 48 - 10) << "the generated base";
  EXPECT_TRUE(engine::test::shows_text(l, {18, 12, 400, 26})) << "the title";
  const engine::Vector2 o = legend_origin(12);
  EXPECT_TRUE(engine::test::shows_text(l, {int(o.x), int(o.y), 200, 20})) << "entry 12's caption";
}

}  // namespace
}  // namespace client::dev::test
