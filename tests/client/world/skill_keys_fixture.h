#pragma once
// The skill actions as the game binds them: "skill_1" to "skill_8" on the
// keys 1 to 8 by their place on the keyboard, for as long as it lives.
#include "client/hud/bars/ability_bar.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"

namespace client::test {

struct SkillKeys {
  static constexpr int SCAN_1 = 30;  // 2..8 follow
  SkillKeys() {
    engine::InputMap& map = engine::input_map();
    for (int i = 0; i < AbilityBarModel::COLS; ++i) {
      const char* action = AbilityBar::KEY_ACTIONS[i];
      if (!map.has_action(action)) map.add_action(action);
      map.action_erase_events(action);
      map.action_add_event(action, engine::InputBinding::physical_key(SCAN_1 + i));
    }
  }
  ~SkillKeys() {
    for (const char* action : AbilityBar::KEY_ACTIONS) engine::input_map().erase_action(action);
  }
  // The press of number key `n` (1..8) as the platform reports it.
  static engine::InputEvent key(int n, engine::KeyMods mods = {}) {
    engine::InputEvent e = engine::InputEvent::key('0' + n, true);
    e.physical = SCAN_1 + n - 1;
    e.mods = mods;
    return e;
  }
};

}  // namespace client::test
