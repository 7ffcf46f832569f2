/*
 * Turns one finger's travel into a stick vector and into presses of the move actions. touch_down
 * claims the finger and records its origin, touch_move activates the stick once the drag reaches
 * DRAG_START and updates _vec, and release clears everything. Both changes to _vec go through
 * _apply, which brings the pressed actions into line with it. While a finger is held, others are
 * refused.
 */
#include "client/ui/mobile/hud/combate/stick_model.h"

#include <algorithm>

namespace client {

void StickModel::fit(engine::Rect2 safe, bool mirror) {
  _mirror = mirror;
  const float w = safe.size.x * ZONE_FRAC;
  _zone = {{mirror ? safe.position.x + safe.size.x - w : safe.position.x, safe.position.y}, {w, safe.size.y}};
}

bool StickModel::in_zone(engine::Vector2 p) const {
  return p.x >= _zone.position.x && p.y >= _zone.position.y && p.x <= _zone.position.x + _zone.size.x &&
         p.y <= _zone.position.y + _zone.size.y;
}

engine::Vector2 StickModel::rest_center() const {
  const float in = RADIUS + REST_INSET;
  const float bottom = _zone.position.y + _zone.size.y - in;
  return {_mirror ? _zone.position.x + _zone.size.x - in : _zone.position.x + in, bottom};
}

engine::Vector2 StickModel::knob_center() const {
  if (_touch < 0 || !_active) return base_center();
  engine::Vector2 d = _finger - _origin;
  const float l = d.length();
  if (l > RADIUS) d = d * (RADIUS / l);
  return _origin + d;
}

bool StickModel::touch_down(int index, engine::Vector2 p, bool visible) {
  if (_touch >= 0 || !visible || !in_zone(p)) return false;
  _touch = index;
  _active = false;
  _origin = _finger = p;
  return true;
}

void StickModel::touch_move(int index, engine::Vector2 p) {
  if (index != _touch || _touch < 0) return;
  _finger = p;
  engine::Vector2 d = _finger - _origin;
  if (!_active) {
    if (d.length() < DRAG_START) return;
    _active = true;
  }
  const float l = d.length();
  if (l > RADIUS) {
    // The base follows the thumb, one radius behind it.
    d = d * (RADIUS / l);
    // The origin moves so that the finger sits exactly on the rim: a finger 1.5 radii to the right
    // pulls the base half a radius right and leaves a vector of length 1.
    _origin = _finger - d;
  }
  const engine::Vector2 v = d / RADIUS;
  // Inside the dead zone the vector is zero but the stick stays active. Larger vectors are not
  // rescaled, so the output steps straight from 0 to at least DEADZONE.
  _vec = v.length() >= DEADZONE ? v : engine::Vector2();
  _apply();
}

bool StickModel::touch_up(int index) {
  if (index != _touch || _touch < 0) return false;
  release();
  return true;
}

void StickModel::release() {
  _touch = -1;
  _active = false;
  _vec = {};
  _apply();
}

std::array<float, 4> StickModel::strengths(engine::Vector2 v) {
  return {std::max(-v.x, 0.0f), std::max(v.x, 0.0f), std::max(-v.y, 0.0f), std::max(v.y, 0.0f)};
}

void StickModel::_apply() {
  const auto s = strengths(_vec);
  for (size_t i = 0; i < ACTIONS.size(); ++i) {
    if (s[i] > 0) {
      _input.press(ACTIONS[i], s[i]);
      _pressed[i] = true;
    } else if (_pressed[i]) {
      _input.release(ACTIONS[i]);
      _pressed[i] = false;
    }
  }
}

}  // namespace client
