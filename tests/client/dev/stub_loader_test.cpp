// The stand-in loader feeds the day-night and weather layers as the world
// loader does: its biome and changes, never inside, its player lit at
// night; once it is freed the layers stop asking it.
#include <gtest/gtest.h>

#include "client/dev/stub_loader.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::dev::test {
namespace {

// The constructor writes the data files before the file system is opened on their folder. The tree
// is declared after the clock and random overrides, so its nodes are destroyed while both are
// still in force.
struct Stage {
  Stage() {
    EXPECT_TRUE(dir.put("data/vfx/daynight.json", R"({
      "sky": [[0, "#202040"], [10, "#ffffff"], [14, "#ffffff"], [24, "#202040"]],
      "lights": {"player": {"radius": 64}, "camp": {"radius": 48}}})"));
    EXPECT_TRUE(dir.put("data/vfx/weather.json", R"({
      "settings": {"blend_time": 1.0},
      "biomes": {"swamp": {"layers": [{"n": 50}]}, "spring": {"layers": [{"n": 5}]}}})"));
    EXPECT_TRUE(engine::vfs::init(dir.path()));
    camera = tree.get_root()->add_child<engine::Camera2D>("Cam");
    camera->make_current();
  }
  ~Stage() { engine::vfs::deinit(); }
  // Moves the clock before each step, so nodes see the new time. The small slack keeps rounding in
  // the summed t from adding a step: 1.0 s gives exactly 20.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      clock.advance_sec(0.05);
      tree.step(0.05);
    }
  }
  engine::test::ScopedTempDir dir;
  engine::FakeClock clock{0, 0};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng{3};
  engine::SceneTree tree;
  engine::Camera2D* camera = nullptr;
};

TEST(StubLoader, FeedsTheDayNightLayerItsBiomeMarkersAndPlayer) {
  Stage s;
  auto* stub = s.tree.get_root()->add_child(std::make_unique<StubLoader>(1));
  auto* hero = s.tree.get_root()->add_child<engine::Node2D>("Hero");
  stub->player = hero;
  stub->add_marker("camp", "c0", {10, 20}, 1);
  stub->add_marker("camp", "c1", {-30, 40}, 1);
  EXPECT_EQ(stub->get_capital_px(), engine::Vector2{}) << "no capital";
  EXPECT_TRUE(stub->get_interior_data("anything").empty()) << "no interiors";

  auto* dn = s.tree.get_root()->add_child<DayNight>();
  dn->camera = s.camera;
  dn->override_hour = 22;
  dn->attach(*stub);
  EXPECT_EQ(dn->conditions().biome, 1);
  EXPECT_FALSE(dn->conditions().inside);
  // The layer is already attached, so a change on the stub must show up in the next conditions()
  // call without attaching again.
  stub->streaming_suspended = true;
  EXPECT_TRUE(dn->conditions().inside) << "read live, not copied";
  stub->streaming_suspended = false;
  stub->set_biome(4);
  EXPECT_EQ(dn->conditions().biome, 4);
  // Forces the setting on, whatever the base conditions report. The capture copies the old
  // function first; calling dn->conditions inside the lambda would make it call itself.
  dn->conditions = [base = dn->conditions] {
    auto c = base();
    c.setting_on = true;
    return c;
  };
  s.run(1.0);
  ASSERT_NE(dn->hero_light(), nullptr) << "the stub's player carries the night light";
  EXPECT_EQ(dn->hero_light()->get_parent(), hero);

  // Freed: the layer stops asking and keeps running.
  stub->queue_free();
  // queue_free is deferred, so frames must run before the stub is really gone. The stub pointer
  // must not be used from here on.
  s.run(0.2);
  EXPECT_FALSE(dn->conditions().inside);
  s.run(0.2);
}

TEST(StubLoader, TheWeatherFollowsItsBiome) {
  Stage s;
  auto* stub = s.tree.get_root()->add_child(std::make_unique<StubLoader>(0));
  auto* weather = s.tree.get_root()->add_child<WeatherSystem>();
  // No frames run in this test: attaching and set_biome must each change the weather's biome at
  // once. Biome 0 gives spring and 5 gives swamp.
  weather->attach(*stub);
  EXPECT_EQ(weather->current_biome(), "spring");
  stub->set_biome(5);
  EXPECT_EQ(weather->current_biome(), "swamp");
}

}  // namespace
}  // namespace client::dev::test
