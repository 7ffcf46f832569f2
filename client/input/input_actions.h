#pragma once
// The game's input actions. Two tables: the game's own (moves on WASD and
// the arrow keys, attack on Space, shoot, the bag), registered at start-up
// before the saved rebinds are read; and the defaults for targeting,
// interaction, moving to a point, the eight skill slots and the gamepad,
// registered once per run beside whatever already exists. Keys are bound
// by their place on the keyboard (scancodes), whatever the layout.
#include <array>
#include <string_view>

#include "engine/input/input_map.h"

namespace client {

class InputActions {
 public:
  static constexpr const char* TARGET_NEXT = "target_next";
  static constexpr const char* TARGET_PREV = "target_prev";
  static constexpr const char* TARGET_NEAREST = "target_nearest";
  static constexpr const char* TARGET_CLEAR = "target_clear";
  static constexpr const char* INTERACT = "interact";
  static constexpr const char* MOVE_TO = "move_to";
  static constexpr std::array<const char*, 8> SKILL_ACTIONS{"skill_1", "skill_2", "skill_3", "skill_4",
                                                            "skill_5", "skill_6", "skill_7", "skill_8"};
  static constexpr const char* MOVE_LEFT = "move_left";
  static constexpr const char* MOVE_RIGHT = "move_right";
  static constexpr const char* MOVE_UP = "move_up";
  static constexpr const char* MOVE_DOWN = "move_down";
  static constexpr const char* ATTACK = "attack";
  static constexpr const char* SHOOT = "shoot";
  static constexpr const char* TOGGLE_INVENTORY = "toggle_inventory";

  // Scancodes (the key's place), gamepad buttons and axes as the platform
  // layer numbers them.
  struct Scan {
    static constexpr int A = 4, D = 7, F = 9, I = 12, R = 21, S = 22, T = 23, W = 26;
    static constexpr int N1 = 30;  // 1..9 follow
    static constexpr int ESCAPE = 41, TAB = 43, SPACE = 44;
    static constexpr int RIGHT = 79, LEFT = 80, DOWN = 81, UP = 82;
  };
  struct Pad {
    static constexpr int A = 0, B = 1, X = 2, Y = 3, START = 6, LEFT_SHOULDER = 9, RIGHT_SHOULDER = 10;
    static constexpr int DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;
    static constexpr int LEFT_X = 0, LEFT_Y = 1;
  };
  static constexpr int MOUSE_RIGHT = 3;
  static constexpr float BUTTON_DEADZONE = 0.5f;
  static constexpr float AXIS_DEADZONE = 0.2f;

  // The game's own table; an action that exists is left as it is.
  static void register_game_table(engine::InputMap& map = engine::input_map());
  // The defaults, once per run; later calls do nothing.
  static void register_defaults(engine::InputMap& map = engine::input_map());
  static bool registered() { return _registered; }
  // Tests: the next register_defaults runs again.
  static void reset_for_tests() { _registered = false; }

  // One default each; an existing binding of the same kind wins.
  static void add_key(engine::InputMap& map, std::string_view action, int scancode, bool shift = false);
  static void add_mouse(engine::InputMap& map, std::string_view action, int button);
  static void add_axis(engine::InputMap& map, std::string_view action, int axis, float value);
  static void add_button(engine::InputMap& map, std::string_view action, int button);

 private:
  static inline bool _registered = false;
};

}  // namespace client
