/*
 * Fills an input map with actions and their default bindings, leaving in place whatever is already
 * bound. The game table skips an action that exists, while most of the defaults check per kind of
 * binding, so a gamepad axis can join a move action that already has keys. Whoever creates an
 * action first also sets its deadzone; a later binding does not change it.
 */
#include "client/input/input_actions.h"

#include <algorithm>

namespace client {

using engine::InputBinding;
using engine::InputMap;
using Kind = engine::InputBinding::Kind;

namespace {

bool has_kind(const InputMap& map, std::string_view action, Kind kind) {
  const auto& events = map.action_get_events(action);
  return std::any_of(events.begin(), events.end(), [kind](const InputBinding& b) { return b.kind == kind; });
}

}  // namespace

void InputActions::add_key(InputMap& map, std::string_view action, int scancode, bool shift) {
  // A key of any scancode blocks the default, so an action that already has one key gets no second
  // from here.
  if (map.has_action(action) && has_kind(map, action, Kind::Key)) return;
  if (!map.has_action(action)) map.add_action(action, BUTTON_DEADZONE);
  engine::KeyMods mods;
  mods.shift = shift;
  map.action_add_event(action, InputBinding::physical_key(scancode, mods));
}

void InputActions::add_mouse(InputMap& map, std::string_view action, int button) {
  // The action's mere existence is enough to stop here, even if it has no bindings.
  if (map.has_action(action)) return;
  map.add_action(action, BUTTON_DEADZONE);
  map.action_add_event(action, InputBinding::mouse(button));
}

void InputActions::add_axis(InputMap& map, std::string_view action, int axis, float value) {
  if (!map.has_action(action)) map.add_action(action, AXIS_DEADZONE);
  if (has_kind(map, action, Kind::JoyAxis)) return;
  // Only the sign of value counts: -1.0 binds direction -1, and 0 or more binds 1.
  map.action_add_event(action, InputBinding::joy_axis(axis, value < 0 ? -1 : 1));
}

void InputActions::add_button(InputMap& map, std::string_view action, int button) {
  if (!map.has_action(action)) map.add_action(action, BUTTON_DEADZONE);
  if (has_kind(map, action, Kind::JoyButton)) return;
  map.action_add_event(action, InputBinding::joy_button(button));
}

void InputActions::register_game_table(InputMap& map) {
  struct Row {
    const char* action;
    std::array<int, 2> keys;  // 0: none
  };
  static constexpr Row ROWS[] = {
      {MOVE_UP, {Scan::W, Scan::UP}},     {MOVE_DOWN, {Scan::S, Scan::DOWN}}, {MOVE_LEFT, {Scan::A, Scan::LEFT}},
      {MOVE_RIGHT, {Scan::D, Scan::RIGHT}}, {ATTACK, {Scan::SPACE, 0}},       {SHOOT, {Scan::R, 0}},
      {TOGGLE_INVENTORY, {Scan::I, 0}},
  };
  for (const Row& r : ROWS) {
    if (map.has_action(r.action)) continue;
    map.add_action(r.action, BUTTON_DEADZONE);
    // A row such as {Scan::SPACE, 0} yields one binding, since 0 marks an empty place.
    for (int k : r.keys)
      if (k) map.action_add_event(r.action, InputBinding::physical_key(k));
  }
}

void InputActions::register_defaults(InputMap& map) {
  if (_registered) return;
  // The flag is shared by the whole process and not kept per map: a second map passed later gets
  // nothing.
  _registered = true;
  add_key(map, TARGET_NEXT, Scan::TAB);
  add_button(map, TARGET_NEXT, Pad::DPAD_RIGHT);
  add_key(map, TARGET_PREV, Scan::TAB, true);
  add_button(map, TARGET_PREV, Pad::DPAD_LEFT);
  add_key(map, TARGET_NEAREST, Scan::T);
  add_button(map, TARGET_NEAREST, Pad::DPAD_UP);
  add_key(map, TARGET_CLEAR, Scan::ESCAPE);
  add_button(map, TARGET_CLEAR, Pad::DPAD_DOWN);
  add_key(map, INTERACT, Scan::F);
  add_button(map, INTERACT, Pad::START);
  add_mouse(map, MOVE_TO, MOUSE_RIGHT);
  static constexpr std::array<int, 6> SKILL_PADS{Pad::A, Pad::B, Pad::X, Pad::Y, Pad::LEFT_SHOULDER,
                                                 Pad::RIGHT_SHOULDER};
  // The scancodes run on from N1, so index 0 gives 30 and index 7 gives 37. With six pad buttons
  // for eight skills, the last two have keys only.
  for (size_t i = 0; i < SKILL_ACTIONS.size(); ++i) {
    add_key(map, SKILL_ACTIONS[i], Scan::N1 + static_cast<int>(i));
    if (i < SKILL_PADS.size()) add_button(map, SKILL_ACTIONS[i], SKILL_PADS[i]);
  }
  add_axis(map, MOVE_LEFT, Pad::LEFT_X, -1.0f);
  add_axis(map, MOVE_RIGHT, Pad::LEFT_X, 1.0f);
  add_axis(map, MOVE_UP, Pad::LEFT_Y, -1.0f);
  add_axis(map, MOVE_DOWN, Pad::LEFT_Y, 1.0f);
}

}  // namespace client
