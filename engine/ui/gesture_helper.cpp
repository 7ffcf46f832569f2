#include "engine/ui/gesture_helper.h"

#include "engine/core/clock.h"

namespace engine {

// An infinite or huge time (a long press switched off) never comes; NaN reads as none.
static uint64_t seconds_to_usec(double s) {
  if (!(s > 0)) return 0;
  constexpr double MAX_S = 1e12;  // far past any run, and well inside uint64_t microseconds
  return s >= MAX_S ? UINT64_MAX : static_cast<uint64_t>(s * 1e6 + 0.5);
}

bool GestureHelper::press(Vector2 position) {
  uint64_t now = clock().ticks_usec();
  bool is_double = _has_last_press && now - _last_press_usec < seconds_to_usec(_config.double_press);
  // After a double press the timing starts over.
  _has_last_press = !is_double;
  _last_press_usec = now;
  _down = true;
  _cancelled = false;
  _long_fired = false;
  _origin = position;
  _down_usec = now;
  return is_double;
}

bool GestureHelper::_moved_too_far(Vector2 p) const {
  return (p - _origin).length_squared() > _config.move_cancel * _config.move_cancel;
}

void GestureHelper::move(Vector2 position) {
  if (_down && !_cancelled && _moved_too_far(position)) _cancelled = true;
}

GestureHelper::Event GestureHelper::update() {
  if (!_down || _cancelled || _long_fired) return Event::None;
  if (clock().ticks_usec() - _down_usec >= seconds_to_usec(_config.long_press)) {
    _long_fired = true;
    return Event::LongPress;
  }
  return Event::None;
}

GestureHelper::Event GestureHelper::release(Vector2 position) {
  if (!_down) return Event::None;
  move(position);
  Event out = Event::None;
  if (!_cancelled && !_long_fired) {
    out = update() == Event::LongPress ? Event::LongPress : Event::Tap;
  }
  _down = false;
  return out;
}

void GestureHelper::cancel() {
  _down = false;
  _cancelled = false;
  _long_fired = false;
}

double GestureHelper::held_time() const {
  return _down ? (clock().ticks_usec() - _down_usec) / 1e6 : 0.0;
}

}  // namespace engine
