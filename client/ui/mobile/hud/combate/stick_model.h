#pragma once
// The floating joystick's rules without widgets: its zone, when a finger
// engages it, the stick vector with its dead zone, the base dragged along
// behind the thumb, and the four move actions it presses with analogue
// strength (releasing only what it pressed itself). Positions are in
// HUD-layer units, y growing downwards.
#include <array>

#include "client/input/touch_controls_model.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

// The game's input actions as the joystick drives them.
class StickInput {
 public:
  virtual ~StickInput() = default;
  virtual void press(const char* action, float strength) = 0;
  virtual void release(const char* action) = 0;
};

class StickModel {
 public:
  static constexpr float REST_ALPHA = 0.6f;
  static constexpr float DEADZONE = TouchControlsModel::DEADZONE;
  static constexpr float DRAG_START = TouchControlsModel::DRAG_START;
  static constexpr float ZONE_FRAC = 0.4f;
  static constexpr float REST_INSET = 12;
  static constexpr float RADIUS = UITokens::HUD_JOY / 2.0f;
  static constexpr float KNOB = UITokens::HUD_JOY_KNOB;
  // left, right, up, down
  static constexpr std::array<const char*, 4> ACTIONS = TouchControlsModel::MOVE_ACTIONS;

  explicit StickModel(StickInput& input) : _input(input) {}

  // The zone is the left ZONE_FRAC of the safe area at full height (the
  // right one when mirrored).
  void fit(engine::Rect2 safe, bool mirror);
  const engine::Rect2& zone() const { return _zone; }
  bool mirror() const { return _mirror; }
  bool in_zone(engine::Vector2 p) const;
  engine::Vector2 rest_center() const;

  bool touch_down(int index, engine::Vector2 p, bool visible = true);
  void touch_move(int index, engine::Vector2 p);
  bool touch_up(int index);
  void release();

  int touch() const { return _touch; }
  bool active() const { return _active; }
  engine::Vector2 vec() const { return _vec; }
  engine::Vector2 origin() const { return _origin; }
  // Where the base and knob are drawn, and at what opacity.
  engine::Vector2 base_center() const { return _touch >= 0 ? _origin : rest_center(); }
  engine::Vector2 knob_center() const;
  float alpha() const { return _touch >= 0 ? 1.0f : REST_ALPHA; }
  // Strengths of ACTIONS for a stick vector.
  static std::array<float, 4> strengths(engine::Vector2 v);
  bool pressed(int action) const { return _pressed[size_t(action)]; }

 private:
  void _apply();

  StickInput& _input;
  engine::Rect2 _zone;
  bool _mirror = false;
  int _touch = -1;
  bool _active = false;
  engine::Vector2 _vec, _origin, _finger;
  std::array<bool, 4> _pressed{};
};

}  // namespace client
