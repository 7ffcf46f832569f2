#pragma once
// Shared by the settings window's tests: the inventory action bound to I and
// a mouse button and the attack action unbound, so that rebinding can be
// seen to replace every input.
#include "engine/input/input_map.h"

namespace client::test {

inline constexpr int KEY_I = 'i';
inline constexpr int KEY_F = 'f';

inline void bind_inventory() {
  auto& map = engine::input_map();
  for (const char* a : {"toggle_inventory", "attack"}) {
    map.erase_action(a);
    map.add_action(a);
  }
  map.action_add_event("toggle_inventory", engine::InputBinding::key(KEY_I));
  map.action_add_event("toggle_inventory", engine::InputBinding::mouse(engine::MOUSE_MIDDLE));
}

inline void unbind_inventory() {
  for (const char* a : {"toggle_inventory", "attack"}) engine::input_map().erase_action(a);
}

}  // namespace client::test
