#pragma once
// The hooks under a manager that has every sound, over a scene the test
// describes: the hero, actors by name, villages and monsters.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/world/audio_hooks.h"
#include "engine/core/math.h"
#include "support/audio_world.h"

namespace client::test {

struct HookWorld : audio_test::AudioWorld {
  HookWorld();
  static std::vector<std::string> all_names();
  std::optional<engine::Vector2> hero = engine::Vector2{0, 0};
  std::map<std::string, AudioHooks::Actor> actors;
  std::vector<engine::Vector2> villages;
  std::vector<AudioHooks::Monster> monsters;
  std::string hero_class = "warrior";
  AudioHooks* hooks = nullptr;
};

}  // namespace client::test
