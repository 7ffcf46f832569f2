#include "engine/core/timer.h"

#include "engine/core/scene_tree.h"

namespace engine {

Timer::Timer(std::string name, double wait_time, bool one_shot, bool autostart)
    : Node(std::move(name)), _wait_time(wait_time > 0 ? wait_time : 1.0), _one_shot(one_shot), _autostart(autostart) {}

void Timer::set_wait_time(double s) {
  if (s > 0) _wait_time = s;
}

void Timer::start(double seconds) {
  if (seconds > 0) _wait_time = seconds;
  _time_left = _wait_time;
  _running = true;
}

void Timer::stop() {
  _running = false;
  _time_left = 0;
}

void Timer::_internal_enter() { get_tree()->_register_timer(this); }

void Timer::_internal_ready() {
  if (_autostart) start();
}

void Timer::_advance(double delta) {
  _time_left -= delta;
  if (_time_left > 0) return;
  if (_one_shot) {
    _running = false;
    _time_left = 0;
  } else {
    _time_left += _wait_time;
    // Fire at most once a frame; a long stall does not queue a burst.
    if (_time_left <= 0) _time_left = _wait_time;
  }
  timeout.emit();
}

}  // namespace engine
