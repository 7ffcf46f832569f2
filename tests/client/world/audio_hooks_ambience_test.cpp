// The ambience the hooks drive: villages and bosses near the hero, and the
// weather node's layer.
#include "client/world/audio_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio_hooks_fixture.h"
#include "client/world/environment/environment_sources.h"

namespace client {
namespace {

using engine::Vector2;
using test::HookWorld;

// Answers with constants and offers no change signal, so a change of context in the test comes
// from the villages and bosses and not from the ground.
class FakeWorld final : public audio::SoundWorld {
 public:
  int biome_at(Vector2) const override { return 0; }
  int terrain_at(Vector2) const override { return 0; }
  int current_biome() const override { return 0; }
  engine::Signal<int>* biome_changed() override { return nullptr; }
  bool alive() const override { return true; }
};

// A village 1000 px away counts and one at 1200 px does not. The second sound may come at any poll
// after 7 s and up to 18 s, so the test checks both ends of that span and not an exact moment.
TEST(AudioHooks, VillagesAndBossesNearTheHero) {
  HookWorld w;
  w.manager->bind_world(std::make_shared<FakeWorld>());
  w.villages = {{1000, 0}};
  w.hooks->poll();
  EXPECT_EQ(w.manager->soundscape().context(), "village");
  auto village_sounds = [&] {
    int n = 0;
    // rfind() with position 0 tests for a prefix. The || is worked out before +=, so a sound adds
    // at most one.
    for (const auto& s : w.started()) n += s.rfind("sfx/world/bell", 0) == 0 || s.rfind("sfx/world/anvil", 0) == 0;
    return n;
  };
  EXPECT_EQ(village_sounds(), 1) << "at once on the first poll there";
  for (int i = 0; i < 14; ++i) {  // 7 s: too soon for another
    w.clock.advance_msec(500);
    w.hooks->poll();
  }
  EXPECT_EQ(village_sounds(), 1);
  for (int i = 0; i < 22; ++i) {  // up to 18 s in all
    w.clock.advance_msec(500);
    w.hooks->poll();
  }
  EXPECT_EQ(village_sounds(), 2);
  w.villages = {{1200, 0}};
  w.hooks->poll();
  EXPECT_EQ(w.manager->soundscape().context(), "");

  struct Case {
    const char* name;
    AudioHooks::Monster boss;
    bool on;
  };
  // The cases share one world and the first turns the boss on, so the second also shows that a
  // poll turns it off again once the boss is dead.
  for (const Case& c : {Case{"alive at 600 px", {{600, 0}, "boss", "idle"}, true},
                        Case{"dead", {{600, 0}, "boss", "dead"}, false},
                        Case{"alive at 700 px", {{700, 0}, "boss", "chase"}, false},
                        Case{"an elite at 100 px", {{100, 0}, "elite", "idle"}, false}}) {
    SCOPED_TRACE(c.name);
    w.monsters = {c.boss};
    w.hooks->poll();
    EXPECT_EQ(w.manager->soundscape().boss(), c.on);
  }
}

// Is both a scene node and a weather source, and leaves its signal public so that the test can
// emit a change itself.
class FakeWeather final : public engine::Node, public WeatherSource {
 public:
  FakeWeather() : Node("Weather") {}
  engine::Signal<std::string>& biome_changed_signal() override { return changed; }
  std::string weather_biome() const override { return biome; }
  engine::Signal<std::string> changed;
  std::string biome = "swamp";
};

TEST(AudioHooks, TheWeatherNodeDrivesTheWeatherLayer) {
  HookWorld w;
  auto* node = w.tree.get_root()->add_child<FakeWeather>();
  // Starts from the sources the hooks build for a real scene and replaces the weather alone. The
  // outer lambda runs at once, so its captures by reference do not outlive the statement; the
  // inner one is kept and holds node by value.
  w.hooks->set_world([&] {
    AudioHooks::World hw = AudioHooks::scene_world(*w.hooks);
    hw.weather = [node] { return node; };
    return hw;
  }());
  w.hooks->poll();
  EXPECT_EQ(w.manager->soundscape().weather(), "rain");
  // Nothing was emitted before the rain, so that came from weather_biome(). From here the layer
  // changes with no poll in between, which shows that the hooks follow the signal.
  node->changed.emit("spring");
  EXPECT_EQ(w.manager->soundscape().weather(), "");
  node->changed.emit("winter");
  EXPECT_EQ(w.manager->soundscape().weather(), "wind");
  // The class's weapon, every poll.
  w.hooks->poll();
  EXPECT_EQ(w.manager->weapon, "sword");
}

}  // namespace
}  // namespace client
