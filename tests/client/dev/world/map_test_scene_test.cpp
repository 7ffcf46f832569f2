// The map test scene over the demo sheets on a small map: its key table,
// river width held within 3..10, regeneration keeping one resource parent
// and one ambience while replacing the generator, the label naming the
// seed, the two count lines, and panning with held keys.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "client/dev/world/map_test_scene.h"
#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/season_ambience.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/tile_layer.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

using map_test::KeyAction;

TEST(MapTestKeys, TableAndPanning) {
  struct Case {
    int key;
    KeyAction action;
  };
  // The pan key 'w' maps to None here because held keys go through track_held instead; 'x' belongs
  // to neither.
  const Case cases[] = {{'r', KeyAction::NewSeed},    {'h', KeyAction::ToggleHeights}, {'[', KeyAction::Narrower},
                        {']', KeyAction::Wider},      {'=', KeyAction::ZoomIn},        {0x40000057, KeyAction::ZoomIn},
                        {'-', KeyAction::ZoomOut},    {0x40000056, KeyAction::ZoomOut}, {'w', KeyAction::None},
                        {'x', KeyAction::None}};
  for (const Case& c : cases) EXPECT_EQ(map_test::key_action(c.key), c.action) << c.key;
  map_test::Held held;
  EXPECT_TRUE(map_test::track_held(held, 'd', true));
  EXPECT_TRUE(map_test::track_held(held, 0x40000052, true));  // up arrow
  // False means the key does not pan, and the held state stays as it was: the step below still
  // shows only right and up.
  EXPECT_FALSE(map_test::track_held(held, 'r', true));
  // 400 px per second on each axis, with y negative for up: 0.5 s gives 200. The diagonal is not
  // shortened, so both axes get the full 200.
  EXPECT_EQ(map_test::pan_step(held, 0.5), (engine::Vector2{200, -200}));
  map_test::track_held(held, 'd', false);
  EXPECT_EQ(map_test::pan_step(held, 0.25), (engine::Vector2{0, -100}));
  EXPECT_EQ(map_test::label_text(77), "Seed: 77 | WASD/Setas: mover | R: regenerar | +/-: zoom");
}

// Mounts a generated demo world for each test. TearDown runs before the members are destroyed, so
// the vfs is closed while the temporary folder still exists.
struct SmallMap : testing::Test {
  void SetUp() override {
    ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
    engine::test::WorldWriter w(tmp.path());
    ASSERT_TRUE(engine::test::write_demo_mapgen(w));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
  }
  void TearDown() override { engine::vfs::deinit(); }
  // The size is set before the scene joins the tree, because joining is what generates the first
  // map. The tree owns the scene, and the returned pointer is only borrowed.
  MapTestScene* add(engine::SceneTree& tree) {
    auto s = std::make_unique<MapTestScene>();
    s->map_width = 60;
    s->map_height = 40;
    return tree.get_root()->add_child(std::move(s));
  }
  // Calls the scene's handler directly, with no frame in between, so whatever a key causes must be
  // finished when this returns.
  static void key(MapTestScene& s, int k, bool pressed = true) {
    engine::InputEvent e = engine::InputEvent::key(k, pressed);
    s._input(e);
  }
  engine::test::ScopedTempDir tmp;
};

TEST_F(SmallMap, RegeneratesOnKeysKeepingOneResourceParentAndOneAmbience) {
  engine::SceneTree tree;
  // The capture has to surround add(), since the count lines are printed during the first
  // generation.
  testing::internal::CaptureStdout();
  MapTestScene* s = add(tree);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(s->generations(), 1);
  // The two lines, with the counts of the layers as they stand.
  auto used = [s](const char* n) { return std::to_string(s->layer(n)->get_used_cells().size()); };
  EXPECT_NE(printed.find("[MapTestScene] Waterfall tiles: " + used("WaterfallLayer") + "\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("[MapTestScene] Tiles — Ground: " + used("GroundLayer") + ", Water: " + used("WaterLayer") +
                         ", Bridge: " + used("BridgeLayer") + ", Road: " + used("RoadLayer") + ", Decor: " +
                         used("DecorLayer") + "\n"),
            std::string::npos)
      << printed;
  EXPECT_GT(s->layer("GroundLayer")->get_used_cells().size(), 0u);
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.5f);
  // The centre of the map in pixels, with 16 px tiles: 60 * 16 / 2 = 480 and 40 * 16 / 2 = 320.
  EXPECT_EQ(s->camera()->get_position(), (engine::Vector2{480, 320}));
  EXPECT_EQ(s->label()->get_text(), map_test::label_text(42));
  std::vector<std::string> names;
  for (int i = 0; i < s->get_child_count(); ++i) names.push_back(std::string(s->get_child(i)->get_name()));

  struct Step {
    const char* what;
    int key;
    int river;
    bool heights;
  };
  // Setting the field alone generates nothing. Starting at 4 lets the first '[' reach the lower
  // limit of 3 and the second one press against it.
  s->river_width = 4;
  // Each step starts from the state the one before left, so the heights switched off in the third
  // step are still off in the fourth.
  const Step steps[] = {{"narrower", '[', 3, true}, {"at 3 stays 3", '[', 3, true}, {"heights off", 'h', 3, false},
                        {"wider", ']', 4, false}};
  int generations = 1;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // By id: a freed generator's address may come back for the next one.
    const uint64_t before = s->generator()->instance_id();
    testing::internal::CaptureStdout();
    key(*s, st.key);
    testing::internal::GetCapturedStdout();
    // The count rises even when the width is already at its limit, so the key generates again
    // whether or not the value changed.
    EXPECT_EQ(s->generations(), ++generations) << "regenerated";
    EXPECT_EQ(s->river_width, st.river);
    EXPECT_EQ(s->height_levels, st.heights);
    EXPECT_EQ(s->generator()->river_width, st.river);
    EXPECT_NE(s->generator()->instance_id(), before) << "a new generator";
    // No frame has run since the key, so the old generator must already have left the children
    // rather than wait for a later cleanup.
    int resources = 0, ambiences = 0, generators = 0;
    for (int i = 0; i < s->get_child_count(); ++i) {
      engine::Node* c = s->get_child(i);
      resources += c->get_name() == "Resources";
      ambiences += dynamic_cast<mapgen::SeasonAmbience*>(c) != nullptr;
      generators += dynamic_cast<mapgen::MapGenerator*>(c) != nullptr;
    }
    EXPECT_EQ(resources, 1);
    EXPECT_EQ(ambiences, 1);
    EXPECT_EQ(generators, 1);
    // The ambience must follow the replacement, or it would go on pointing at the generator that
    // was removed.
    EXPECT_EQ(s->ambience()->generator, s->generator());
  }
  s->river_width = 10;
  testing::internal::CaptureStdout();
  key(*s, ']');
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->river_width, 10) << "] at 10 stays 10";

  // R: another seed, named by the label.
  testing::internal::CaptureStdout();
  key(*s, 'r');
  testing::internal::GetCapturedStdout();
  EXPECT_GE(s->seed, 0);
  EXPECT_LE(s->seed, 99999);
  EXPECT_EQ(s->label()->get_text(), map_test::label_text(s->seed));
  EXPECT_EQ(s->generator()->seed, s->seed);

  // Zoom and panning by held keys on each event, by the last frame's time.
  key(*s, '=');
  // Each press multiplies or divides by 1.2: 1.5 becomes 1.8, and '-' brings it back to 1.5.
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.5f * 1.2f);
  key(*s, '-');
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.5f);
  // Sets the frame time that the panning below uses: 400 px per second for 0.05 s is 20 px for
  // each key event.
  tree.step(0.05);
  const engine::Vector2 at = s->camera()->get_position();
  key(*s, 'd');
  key(*s, 'd');  // a repeat
  // Two events give 40 px. The distance is in world units and is not scaled by the zoom of 1.5.
  EXPECT_NEAR(s->camera()->get_position().x, at.x + 2 * 400 * 0.05f, 1e-3);
  key(*s, 'd', false);
  const engine::Vector2 stopped = s->camera()->get_position();
  // Another key's event also runs the pan step, so this shows that releasing 'd' really cleared it
  // from the held keys.
  key(*s, 'x');
  EXPECT_EQ(s->camera()->get_position(), stopped);
}

}  // namespace
}  // namespace client::dev::test

namespace client::dev::test {
namespace {

TEST_F(SmallMap, TheWholeMapOnScreenDrivenByKeys) {
  engine::test::ScreenTest screen;
  std::string why;
  // Without a window there is nothing to draw on, so the test is skipped with the reason instead
  // of failing.
  if (!screen.open({1280, 720}, &why)) GTEST_SKIP() << why;
  auto made = std::make_unique<MapTestScene>();
  // Taken before ownership moves to the tree, which keeps the scene alive for the rest of the
  // test.
  MapTestScene* s = made.get();
  testing::internal::CaptureStdout();
  screen.tree().change_scene_to_node(std::move(made));
  screen.frames(2);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(s->generations(), 1);
  // The default map size applies here, as the fixture's add() is not used: 540 by 300 tiles of 16
  // px have their centre at (4320, 2400).
  EXPECT_EQ(s->camera()->get_position(), (engine::Vector2{4320, 2400}));
  const engine::Image wide = screen.shot("map_test_scene_1280x720");
  // Starts at y 60 to leave out the info label. At least a twentieth of the area, 42240 pixels,
  // must differ from the commonest colour.
  EXPECT_GT(engine::test::count_unlike(wide, {0, 60, 1280, 660}, engine::test::dominant_colour(wide, {0, 60, 1280, 660}), 24),
            1280 * 660 / 20)
      << "a map, not one colour";
  EXPECT_TRUE(engine::test::shows_text(wide, {8, 8, 420, 20})) << "the info label";
  // ] through the app's event path: a wider river, generated again.
  testing::internal::CaptureStdout();
  screen.key(']');
  screen.frames(2);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->river_width, 7);
  EXPECT_EQ(s->generations(), 2);
  screen.key('=');
  screen.frames(1);
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.5f * 1.2f);
  // H and R through the app: heights off, then a new seed, each generated
  // again with the camera back at the centre.
  testing::internal::CaptureStdout();
  screen.key('h');
  screen.frames(2);
  EXPECT_FALSE(s->height_levels);
  EXPECT_EQ(s->generations(), 3);
  screen.key('r');
  screen.frames(2);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(s->generations(), 4);
  EXPECT_EQ(s->generator()->seed, s->seed);
  // The '=' above had raised the zoom to 1.8, so 1.5 here shows that generating again resets the
  // zoom too.
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.5f);
  // D held: each key event while it is down pans by 400 px times the last
  // frame's time (the repeats stand in for the system's).
  for (int i = 0; i < 6; ++i) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(screen.app().window());
    e.key.state = SDL_PRESSED;
    // The first event is a fresh press and the other five are marked as repeats, as happens when a
    // key is held down.
    e.key.repeat = i > 0;
    e.key.keysym.sym = SDLK_d;
    e.key.keysym.scancode = SDL_SCANCODE_D;
    SDL_PushEvent(&e);
    screen.frames(1);
  }
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.windowID = SDL_GetWindowID(screen.app().window());
  up.key.state = SDL_RELEASED;
  up.key.keysym.sym = SDLK_d;
  up.key.keysym.scancode = SDL_SCANCODE_D;
  SDL_PushEvent(&up);
  screen.frames(1);
  const float moved = s->camera()->get_position().x - 4320;
  // At 60 frames per second six events pan 6 * 400 / 60 = 40 px. The bounds of 20 and 80 px leave
  // room for uneven frame times and an extra step or two.
  EXPECT_GT(moved, 6 * 400.0f / 60 * 0.5f) << moved;
  EXPECT_LT(moved, 8 * 400.0f / 60 * 1.5f) << moved;
  EXPECT_FLOAT_EQ(s->camera()->get_position().y, 2400);
  screen.resize({1024, 600});
  screen.frames(2);
  screen.shot("map_test_scene_1024x600");
}

}  // namespace
}  // namespace client::dev::test
