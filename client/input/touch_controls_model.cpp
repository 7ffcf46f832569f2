/*
 * Holds the state of the buttons, the joystick and the tap, and decides what each touch means.
 * layout must run first, since hit tests, the screen halves and the joystick's scale all come from
 * it. A touch that lands on a button belongs to it alone; any other may be tracked as a tap and as
 * the joystick at once. Touches are tied to their owner by id, with -1 for none, and touch_up
 * clears that tie.
 */
#include "client/input/touch_controls_model.h"

#include <algorithm>
#include <cmath>

namespace client {

using engine::Vector2;

// The pointer reaches into the list and holds only until the next layout.
TouchButton* TouchControlsModel::button(const std::string& id) {
  for (auto& b : _buttons)
    if (b.id == id) return &b;
  return nullptr;
}

void TouchControlsModel::layout(Vector2 vp, bool touch_device) {
  _vp = vp;
  // Touches, press times and cooldowns go with the old buttons, while a joystick or tap touch in
  // progress lives outside the list and carries on.
  _buttons.clear();
  _phone = phone_layout(vp, touch_device);
  if (_phone)
    _phone_layout(vp);
  else
    _large_layout(vp);
}

void TouchControlsModel::_phone_layout(Vector2 vp) {
  // Centres scale by each axis, but radii by the width alone, so circles stay round. At 1950 × 600
  // and scale 1 the attack button sits at (1827, 502) with radius 87.
  const float sx = vp.x / PHONE_REF.x, sy = vp.y / PHONE_REF.y;
  const float rs = sx * static_cast<float>(ui_scale);
  auto at = [&](float x, float y) {
    Vector2 p{x * sx, y * sy};
    // Mirrors across the vertical middle: on a 1300-wide view, x = 1218 becomes 82.
    if (mirror_layout) p.x = vp.x - p.x;
    return p;
  };
  struct Row {
    const char* id;
    float x, y, r;
  };
  static constexpr Row ROWS[] = {{"attack", 1218, 502, 58}, {"skill0", 1085, 504, 32}, {"skill1", 1103, 437, 32},
                                 {"skill2", 1152, 387, 32}, {"skill3", 1220, 369, 32}, {"page", 1020, 440, 22},
                                 {"next", 1249, 295, 27},   {"interact", 992, 520, 32}};
  for (const Row& row : ROWS) {
    TouchButton b;
    b.id = row.id;
    b.center = at(row.x, row.y);
    b.r = row.r * rs;
    // Skill labels count from 1 across pages: "skill1" on the second page shows 1 + 1 + 4 = 6.
    const std::string id = row.id;
    if (id == "attack") b.label = LBL_ATTACK;
    else if (id == "next") b.label = LBL_NEXT;
    else if (id == "interact") b.label = LBL_INTERACT;
    else if (id == "page") b.label = std::to_string(skill_page + 1) + "/" + std::to_string(SKILL_PAGES);
    else b.label = std::to_string(id.back() - '0' + 1 + 4 * skill_page);
    _buttons.push_back(std::move(b));
  }
  _joy.r = 75 * rs;
  _joy.knob = 29 * rs;
  _joy.rest = at(119, 487);
}

void TouchControlsModel::_large_layout(Vector2 vp) {
  const float k = std::min(vp.x / BASE_SIZE.x, vp.y / BASE_SIZE.y) * static_cast<float>(ui_scale);
  // Flips the horizontal offsets, so the smaller buttons lie towards the middle of the screen from
  // the attack button on either side.
  const float side = mirror_layout ? -1.0f : 1.0f;
  const float rr = std::max(24.0f, 26 * k);
  const Vector2 a = mirror_layout ? Vector2{72 * k, vp.y - 72 * k} : Vector2{vp.x - 72 * k, vp.y - 72 * k};
  _buttons.push_back({"attack", a, 48 * k, LBL_ATTACK});
  _buttons.push_back({"next", a + Vector2{-side * 100 * k, 22 * k}, rr, LBL_NEXT});
  _buttons.push_back({"clear", a + Vector2{-side * 100 * k, -50 * k - rr}, rr, LBL_CLEAR});
  _buttons.push_back({"interact", a + Vector2{0, -78 * k - rr}, std::max(24.0f, 28 * k), LBL_INTERACT});
  // Here the joystick keeps a fixed size; ui_scale changes only the buttons.
  _joy.r = JOY_BASE_R;
  _joy.knob = JOY_KNOB_R;
  _joy.rest = mirror_layout ? Vector2{vp.x - 16 - _joy.r, vp.y - 30 - _joy.r} : Vector2{16 + _joy.r, vp.y - 30 - _joy.r};
}

float TouchControlsModel::buttons_left() const {
  float left = _vp.x;
  bool any = false;
  for (const auto& b : _buttons) {
    // Buttons that end above the bottom strip do not limit the bar. At 1280 × 720 and scale 1 only
    // attack and next reach below 628, and next gives the edge: 1208 - 100 - 26 = 1082.
    if (b.center.y + b.r <= _vp.y - 92) continue;
    left = any ? std::min(left, b.center.x - b.r) : b.center.x - b.r;
    any = true;
  }
  return left;
}

TouchControlsModel::Down TouchControlsModel::touch_down(int touch, Vector2 p, int64_t now_ms, bool joy_hidden) {
  // Where padded circles overlap, the first button in the list takes the touch.
  for (auto& b : _buttons) {
    if (p.distance_to(b.center) > b.r + HIT_PAD) continue;
    b.touch = touch;
    b.down_ms = std::max<int64_t>(now_ms, 1);  // 0 means the long press fired
    return {Press::Button, &b};
  }
  if (_tap_touch < 0) {
    _tap_touch = touch;
    _tap_start = p;
    _tap_ms = now_ms;
    _tap_moved = false;
  }
  const bool my_half = mirror_layout ? p.x >= _vp.x / 2 : p.x < _vp.x / 2;
  if (_joy_touch < 0 && !joy_hidden && my_half) {
    _joy_touch = touch;
    // Inside the base circle the stick stays at its rest point; elsewhere on its half it floats,
    // centred where the finger landed.
    _joy_fixed = p.distance_to(_joy.rest) <= _joy.r;
    _joy_origin = _joy_fixed ? _joy.rest : p;
    _joy_active = false;
    return {Press::Joystick, nullptr};
  }
  return {};
}

bool TouchControlsModel::touch_drag(int touch, Vector2 p) {
  if (touch == _tap_touch && p.distance_to(_tap_start) > TAP_MAX_MOVE) _tap_moved = true;
  if (touch != _joy_touch) return false;
  if (!_joy_active) {
    // Short of 12 units the stick stays idle. The tap allows 14, so a move of 13 can steer and
    // still end as a tap.
    if (p.distance_to(_joy_origin) < DRAG_START) return false;
    _joy_active = true;
  }
  const Vector2 d = p - _joy_origin;
  Vector2 v = d * (1.0f / _joy.r);
  if (v.length() > 1.0f) {
    // A floating stick is dragged along so that the finger stays on its rim: with radius 64 and
    // the finger 96 to the right, the origin moves 32.
    if (!_joy_fixed) _joy_origin = p - d.normalized() * _joy.r;
    v = v.normalized();
  }
  _vector = v.length() >= DEADZONE ? v : Vector2{};
  return true;
}

TouchControlsModel::Up TouchControlsModel::touch_up(int touch, Vector2 p, int64_t now_ms) {
  Up up;
  if (TouchButton* b = held_by(touch)) {
    b->touch = -1;
    up.button = b;
    return up;
  }
  if (touch == _joy_touch) {
    release_joystick();
    up.joystick = true;
  }
  if (touch == _tap_touch) {
    // _tap_moved catches a finger that strayed and came back; the distance at release catches a
    // move that no drag reported.
    up.tap = now_ms - _tap_ms <= TAP_MAX_MS && !_tap_moved && p.distance_to(_tap_start) <= TAP_MAX_MOVE;
    _tap_touch = -1;
  }
  return up;
}

TouchButton* TouchControlsModel::held_by(int touch) {
  // Idle buttons carry -1, so without the touch >= 0 test an id of -1 would match one of them.
  for (auto& b : _buttons)
    if (b.touch == touch && touch >= 0) return &b;
  return nullptr;
}

bool TouchControlsModel::accept_skill(int64_t now_ms) {
  // One debounce serves all skill buttons and only accepted presses renew it: of presses at 0, 50
  // and 90 ms, the one at 50 is refused and the one at 90 passes.
  if (now_ms - _last_skill_ms < SKILL_DEBOUNCE_MS) return false;
  _last_skill_ms = now_ms;
  return true;
}

// Reads the id's last digit: "skill2" on the second page is slot 6. Ids must end in a single
// digit.
int TouchControlsModel::slot_of(const TouchButton& b) const { return (b.id.back() - '0') + 4 * skill_page; }

std::vector<TouchButton*> TouchControlsModel::long_presses(int64_t now_ms) {
  std::vector<TouchButton*> out;
  for (auto& b : _buttons) {
    if (b.touch < 0 || b.down_ms == 0 || now_ms - b.down_ms < LONG_PRESS_MS) continue;
    if (b.id != "next" && b.id != "attack") continue;
    // Marks the press as used, so it fires once and the view can tell on release that the long
    // press already acted.
    b.down_ms = 0;
    out.push_back(&b);
  }
  return out;
}

void TouchControlsModel::release_joystick() {
  _joy_touch = -1;
  _joy_active = false;
  _vector = {};
}

std::array<float, 4> TouchControlsModel::strengths() const {
  // Length is dropped, so any push past the deadzone has full strength: (0.3, -0.4) becomes (0.6,
  // -0.8), which is right 0.6 and up 0.8.
  const Vector2 q = _vector.length() > 0 ? _vector.normalized() : Vector2{};
  return {std::max(-q.x, 0.0f), std::max(q.x, 0.0f), std::max(-q.y, 0.0f), std::max(q.y, 0.0f)};
}

}  // namespace client
