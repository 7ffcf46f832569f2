#pragma once
// The touch controls' rules without widgets: both layouts (the phone one on
// a 1300 × 600 reference frame, the large one on 1280 × 720), the joystick
// (fixed at its rest point or floating under the finger), taps, long
// presses, the skill debounce and pages, and what the ability bar fits
// between. Times are the client's monotonic milliseconds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace client {

struct TouchButton {
  std::string id;  // attack, skill0..skill3, page, next, clear, interact
  engine::Vector2 center;
  float r = 0;
  std::string label;
  int touch = -1;
  int64_t down_ms = 0;  // 0 once a long press fired
  float cooldown = 0;   // 0..1
};

struct JoystickLayout {
  float r = 0, knob = 0;
  engine::Vector2 rest;
};

class TouchControlsModel {
 public:
  static constexpr int SKILL_PAGES = 2;
  static constexpr engine::Vector2 BASE_SIZE{1280, 720};
  static constexpr engine::Vector2 PHONE_REF{1300, 600};
  static constexpr float JOY_BASE_R = 64.0f, JOY_KNOB_R = 28.0f;
  static constexpr float DEADZONE = 0.12f;
  static constexpr float DRAG_START = 12.0f;
  static constexpr int64_t TAP_MAX_MS = 300;
  static constexpr float TAP_MAX_MOVE = 14.0f;
  static constexpr int64_t LONG_PRESS_MS = 450;
  static constexpr int64_t SKILL_DEBOUNCE_MS = 80;
  static constexpr float HIT_PAD = 8.0f;
  static constexpr float PHONE_H = 450.0f;
  static constexpr float PHONE_MAX_H = 600.0f;
  static constexpr std::array<const char*, 4> MOVE_ACTIONS{"move_left", "move_right", "move_up", "move_down"};
  static constexpr const char* LBL_INTERACT = "Falar\nPegar";
  static constexpr const char* LBL_CLEAR = "Soltar\nalvo";
  static constexpr const char* LBL_ATTACK = "ATQ";
  static constexpr const char* LBL_NEXT = "ALVO";

  static bool phone_layout(engine::Vector2 vp, bool touch_device) { return vp.y <= PHONE_MAX_H || touch_device; }

  // Lays out for the visible size: the button list is made anew.
  void layout(engine::Vector2 vp, bool touch_device);
  bool phone() const { return _phone; }
  const std::vector<TouchButton>& buttons() const { return _buttons; }
  std::vector<TouchButton>& buttons() { return _buttons; }
  TouchButton* button(const std::string& id);
  const JoystickLayout& joystick() const { return _joy; }
  float hotbar_left() const { return 16 + 2 * _joy.r + 12; }
  // The leftmost edge of the buttons reaching below vp.y − 92, else vp.x.
  float buttons_left() const;

  double ui_scale = 1.0;
  bool mirror_layout = false;
  int skill_page = 0;

  // ---- touches. What a touch did, for the view to act on.
  enum class Press { None, Button, Joystick };
  struct Down {
    Press what = Press::None;
    TouchButton* button = nullptr;
  };
  // `joy_hidden`: the joystick takes no touch.
  Down touch_down(int touch, engine::Vector2 p, int64_t now_ms, bool joy_hidden);
  // The joystick's vector changed.
  bool touch_drag(int touch, engine::Vector2 p);
  struct Up {
    TouchButton* button = nullptr;  // released by this touch
    bool joystick = false;          // the joystick touch ended
    bool tap = false;               // a world tap at the point
  };
  Up touch_up(int touch, engine::Vector2 p, int64_t now_ms);
  // The touch holding a button, or null.
  TouchButton* held_by(int touch);
  // True when the skill press is accepted (not within the debounce).
  bool accept_skill(int64_t now_ms);
  // The slot a skill button asks for on the current page.
  int slot_of(const TouchButton& b) const;
  // Held buttons whose long press fires now (marked fired).
  std::vector<TouchButton*> long_presses(int64_t now_ms);
  void release_joystick();

  // Joystick state.
  bool joy_active() const { return _joy_active; }
  bool joy_held() const { return _joy_touch >= 0; }
  bool joy_fixed() const { return _joy_fixed; }
  engine::Vector2 joy_origin() const { return _joy_origin; }
  engine::Vector2 move_vector() const { return _vector; }
  // The four move strengths (left, right, up, down) of the vector's direction.
  std::array<float, 4> strengths() const;

 private:
  void _phone_layout(engine::Vector2 vp);
  void _large_layout(engine::Vector2 vp);
  std::vector<TouchButton> _buttons;
  JoystickLayout _joy;
  engine::Vector2 _vp;
  bool _phone = false;
  int _joy_touch = -1;
  bool _joy_active = false, _joy_fixed = false;
  engine::Vector2 _joy_origin, _vector;
  int _tap_touch = -1;
  engine::Vector2 _tap_start;
  int64_t _tap_ms = 0;
  bool _tap_moved = false;
  int64_t _last_skill_ms = -1000000;
};

}  // namespace client
