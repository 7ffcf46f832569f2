/*
 * Connects the hooks to the fixture's plain fields through lambdas that read them when asked, so a
 * test can change the hero, actors, villages or monsters between calls without wiring anything
 * again.
 */
#include "audio_hooks_fixture.h"

#include <memory>
#include <utility>

#include "client/audio/audio_tables.h"
#include "engine/core/node.h"

namespace client::test {

using engine::Vector2;

// all_names() runs before the fixture's own members exist, so it must not use them. The lambdas
// capture this, which ties them to the object's address.
HookWorld::HookWorld() : AudioWorld(all_names()) {
  auto h = std::make_unique<AudioHooks>(manager);
  // Taken before the move below empties h.
  hooks = h.get();
  AudioHooks::World w;
  w.player_pos = [this]() -> std::optional<Vector2> { return hero; };
  w.actor = [this](const std::string& n) -> std::optional<AudioHooks::Actor> {
    auto it = actors.find(n);
    if (it == actors.end()) return std::nullopt;
    return it->second;
  };
  w.villages = [this] { return villages; };
  w.monsters = [this] { return monsters; };
  w.day_night = [] { return nullptr; };
  w.weather = [] { return nullptr; };
  w.hero_class = [this] { return hero_class; };
  w.my_names = [] { return std::vector<std::string>{"Ana", ""}; };
  hooks->set_world(std::move(w));
  manager->add_child(std::move(h));
  tree.change_scene_to_node(std::make_unique<engine::Node>("Scene"));
  tree.step(0);
}

std::vector<std::string> HookWorld::all_names() {
  std::vector<std::string> v;
  for (auto n : audio::all_sound_names()) v.emplace_back(n);
  return v;
}

}  // namespace client::test
