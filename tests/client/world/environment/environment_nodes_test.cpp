/*
 * Checks the weather node in a stepped scene tree, then the helper that places weather and
 * day/night nodes beside a world loader. The first test drives WeatherSystem through its callbacks
 * and reads back its emitters and rift pull. The second shows that the helper needs a parented
 * loader, can be called again without adding duplicates, and ties the weather to the loader's
 * biome signal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "client/world/environment/environment_nodes.h"
#include "client/world/ground/world_loader.h"
#include "environment_stage_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using Stage = test::EnvironmentStage;

TEST(WeatherNode, LayersFadeInUnderTheSettingAndTheRiftPullsTheWind) {
  struct Case {
    const char* name;
    bool on;
    int active;
  };
  for (const Case c : {Case{"on", true, 2}, Case{"quality 0 or the setting off", false, 0}}) {
    SCOPED_TRACE(c.name);
    Stage s;
    auto* w = s.tree.get_root()->add_child<WeatherSystem>();
    w->camera = s.camera;
    w->setting_on = [&] { return c.on; };
    w->rifts = [] { return std::vector<Vector2>{{350, 0}}; };
    std::vector<std::string> changes;
    w->biome_changed.connect([&](const std::string& b) { changes.push_back(b); });
    // Both calls lead to "swamp", so only the first may emit.
    w->set_biome(weather::loader_id(5));
    w->set_biome("Swamp");
    EXPECT_EQ(changes, std::vector<std::string>{"swamp"});
    EXPECT_EQ(w->get_z_index(), 40);
    // Longer than the stage's `blend_time` of 1.0, so the layers are fully faded in.
    s.run(1.5);
    // The emitters exist even with the setting off; they are just not emitting or not visible.
    ASSERT_EQ(w->emitters().size(), 2u);
    int active = 0;
    for (const auto& e : w->emitters()) active += e->is_emitting() && e->is_visible();
    EXPECT_EQ(active, c.active);
    if (c.on) {
      EXPECT_EQ(w->emitters()[0]->get_amount(), 80);  // 50 × 1.6, under the budget
      // The second layer's area is "bottom", which puts it half a 720 px view below the camera at
      // the origin.
      EXPECT_EQ(w->emitters()[1]->get_global_position(), Vector2(0, 360));
    }
    EXPECT_NEAR(w->rift_proximity, 0.5f, 1e-5);
    w->rifts = [] { return std::vector<Vector2>{{800, 0}}; };
    // Exactly one step, so the pull falls once by 0.02. This holds with the setting off too.
    s.run(0.05);
    EXPECT_NEAR(w->rift_proximity, 0.48f, 1e-5);
    w->set_biome("desert");  // no such biome here
    EXPECT_EQ(changes.back(), "");
  }
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(EnvironmentNodes, MadeOnceBesideTheLoaderAndFollowingItsBiome) {
  Stage s;
  auto* world = s.tree.get_root()->add_child<engine::Node2D>("World");
  auto made = std::make_unique<WorldLoader>();
  made->current_biome = 5;
  // `add_child` takes ownership of the loader, so this raw pointer is what the test uses
  // afterwards.
  WorldLoader* loader = made.get();
  EXPECT_FALSE(add_environment_nodes(*loader, s.camera)) << "no parent yet";
  world->add_child(std::move(made));
  ASSERT_TRUE(add_environment_nodes(*loader, s.camera));
  ASSERT_TRUE(add_environment_nodes(*loader, s.camera));
  auto* weather = dynamic_cast<WeatherSystem*>(world->find_child("Weather", false));
  auto* dn = dynamic_cast<DayNight*>(world->find_child("DayNight", false));
  ASSERT_NE(weather, nullptr);
  ASSERT_NE(dn, nullptr);
  int count = 0;
  for (int i = 0; i < world->get_child_count(); ++i) count += world->get_child(i)->get_name() == "Weather";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(weather->current_biome(), "swamp");
  // No step is run in between: the weather must follow the loader's signal at once.
  loader->biome_changed.emit(0);
  EXPECT_EQ(weather->current_biome(), "spring");
  EXPECT_EQ(dynamic_cast<DayNightView*>(world->find_child("DayNight", false)), static_cast<DayNightView*>(dn));
}

}  // namespace
}  // namespace client
