// Day and night and the weather in the real window against the stand-in
// game server: the hero in the capital at noon and at night (lamp posts,
// braziers and the campfire lit, with their flames, log pile and halos, and
// the hero's own light), in the demo cave among its torches, then the
// capital under the winter's snow, the swamp's rain and a rift's pull.
// Pictures held against reviewed references; each shot follows a fixed
// number of frames after the generators are seeded, so it repeats.
#include <iostream>

#include "client/hud/world/vignette.h"
#include "client/util/settings_store.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_manager.h"
#include "engine/render/light_2d.h"
#include "engine/render/sprite_2d.h"
#include "support/screen_test.h"
#include "world_walk_run.h"

namespace client::test {
namespace {

using engine::Vector2;

class EnvironmentRun : public WorldWalkRun {
 protected:
  static constexpr Vector2 CAPITAL{32912, 32912};

  template <class T>
  T* world_node(const char* name) const {
    return dynamic_cast<T*>(scene() ? scene()->find_child(name, true) : nullptr);
  }
  WorldLoader* loader() const { return world_node<WorldLoader>("WorldLoader"); }
  DayNight* day_night() const { return world_node<DayNight>(DayNight::NAME); }
  WeatherSystem* weather() const { return world_node<WeatherSystem>(WeatherSystem::NAME); }
  void view_built() {
    ASSERT_TRUE(until([&] { return loader()->view_progress({1280, 720}) >= 1.0 && loader()->step_runner().jobs().empty(); }));
  }
  void compare(const std::string& name, int max_bad = -1) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/" + name + ".png", &message, 24,
                                                max_bad))
        << message;
    if (!message.empty()) std::cout << message << "\n";
  }
  // Lights shown under the day/night node and on the hero.
  int lights_shown() const {
    int n = 0;
    for (engine::Node* l : screen->tree().get_root()->find_children("PointLight", true))
      if (auto* light = dynamic_cast<engine::Light2D*>(l); light && light->is_visible_in_tree() && light->get_energy() > 0)
        ++n;
    return n;
  }
};

TEST_F(EnvironmentRun, NoonNightTheCaveThenSnowRainAndARift) {
  std::string why;
  if (!start_against_game(CAPITAL, &why)) GTEST_SKIP() << why;
  enter_world();
  if (HasFatalFailure()) return;
  view_built();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(until([&] { return day_night() && weather(); }, 10)) << "made beside the loader in a run";
  DayNight* dn = day_night();
  WeatherSystem* w = weather();
  EXPECT_EQ(dn->get_parent(), loader()->get_parent());

  // Day and night need the setting and a quality above the lowest (which
  // software GL would pick); the weather stays out of these shots.
  SettingsStore::set_value("video", "quality", std::string("medium"));
  SettingsStore::set_value("ui", "daynight", true);
  SettingsStore::set_value("ui", "weather", false);
  dn->override_hour = 12;
  dn->reseed(7);
  settle(200);
  EXPECT_FALSE(dn->is_night());
  EXPECT_EQ(lights_shown(), 0) << "lamps dark at noon";
  EXPECT_GT(dn->active_light_count(), 4) << "the capital's lights are made, dark";
  int flames = 0;
  for (engine::Node* f : dn->find_children("Flame", true))
    flames += dynamic_cast<engine::Sprite2D*>(f) && dynamic_cast<engine::Sprite2D*>(f)->is_visible_in_tree();
  EXPECT_GE(flames, 2) << "the square's braziers burn by day too";
  compare("daynight_noon");

  std::vector<bool> nights;
  dn->night_changed.connect([&](const bool& n) { nights.push_back(n); });
  dn->override_hour = 22;
  dn->reseed(7);
  settle(200);
  EXPECT_EQ(nights, std::vector<bool>{true});
  EXPECT_GT(dn->night_amount(), 0.9f);
  ASSERT_NE(dn->hero_light(), nullptr);
  EXPECT_TRUE(dn->hero_light()->is_visible());
  EXPECT_GT(lights_shown(), 5) << "lamp posts, braziers, the campfire and the hero";
  compare("daynight_night");

  // Into the demo cave (the server moves the hero there): its torches, the
  // cave's tint, full light whatever the hour.
  engine::Dict cave = engine::test::StandinGame::msg("interior_state");
  cave["interior"] = "gruta_norte_1";
  cave["x"] = 2 * 32 + 16;
  cave["y"] = 8 * 32 + 16 - 8;
  cave["dungeon"] = true;
  cave["npcs"] = engine::Dict::array();
  cave["chests"] = engine::Dict::array();
  game.send(cave);
  auto* inside = loader()->get_node_or_null<InteriorManager>("Interiors");
  ASSERT_NE(inside, nullptr);
  ASSERT_TRUE(until([&] { return inside->is_inside() && loader()->streaming_suspended; }, 10));
  auto* vignette = scene()->get_node_or_null<Vignette>("Vignette");
  ASSERT_NE(vignette, nullptr);
  EXPECT_TRUE(vignette->situation().inside) << "the vignette hears the hero is inside";
  dn->override_hour = 12;
  dn->reseed(7);
  settle(200);
  int torches = 0;
  for (const auto& d : dn->definitions().all()) torches += d.key.rfind("cave:", 0) == 0;
  EXPECT_GE(torches, 6) << "two a cell: the door, the links, the spawns and the loot";
  EXPECT_NEAR(dn->modulator()->get_color().r, 0x6a / 255.0f, 0.01f);
  EXPECT_GT(lights_shown(), 5);
  compare("daynight_cave");
  engine::Dict out = engine::test::StandinGame::msg("interior_exit");
  game.send(out);
  ASSERT_TRUE(until([&] { return !inside->is_inside() && !loader()->streaming_suspended; }, 10));
  view_built();
  if (HasFatalFailure()) return;

  // By day, the weather on: the biomes as the test sets them.
  SettingsStore::set_value("ui", "daynight", false);
  SettingsStore::set_value("ui", "weather", true);
  struct Shot {
    const char* biome;
    const char* name;
  };
  for (const Shot& s : {Shot{"winter", "weather_winter"}, Shot{"swamp", "weather_rain"}}) {
    SCOPED_TRACE(s.biome);
    w->reseed(11);
    w->set_biome(s.biome);
    ASSERT_EQ(w->current_biome(), s.biome);
    settle(240);  // the last biome fades out over 2.5 s
    int shown = 0;
    for (const auto& e : w->emitters()) shown += e->is_visible() && e->is_emitting();
    EXPECT_GT(shown, 0);
    EXPECT_NEAR(w->model()->weight(s.biome), 1.0, 1e-6);
    compare(s.name);
  }

  // A rift opens 350 px east of the hero: the pull is a half, the overlay
  // bends the view.
  const Vector2 at = hero()->get_global_position() + Vector2{350, 0};
  engine::Dict rift = engine::test::StandinGame::msg("rift_opened");
  rift["id"] = "ev:demo";
  rift["x"] = at.x;
  rift["y"] = at.y;
  rift["telegraphMs"] = 0;
  rift["enterMs"] = 600000;
  rift["level"] = 10;
  game.send(rift);
  ASSERT_TRUE(until([&] { return net->get_meta(NetworkClient::RIFTS_META).size() == 1; }, 10));
  w->reseed(11);
  settle(60);
  EXPECT_NEAR(w->rift_proximity, 0.5f, 0.02f);
  ASSERT_NE(w->overlay_layer(), nullptr);
  EXPECT_TRUE(w->overlay_layer()->is_visible());
  compare("weather_rift");
}

}  // namespace
}  // namespace client::test
