#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// Tells a tap from a long press and a double press, for controls that take
// touches. Not a node: a control feeds it its pointer events and polls it
// each frame. Time comes from engine::clock(), so tests drive it with a
// FakeClock.
//
//   press → (update while held) → release
// A press that wanders more than `move_cancel` from where it went down is
// cancelled for good (coming back does not revive it). A hold of
// `long_press` fires the long press once; the release after it is nothing.
class GestureHelper {
 public:
  enum class Event : uint8_t { None, Tap, LongPress };

  struct Config {
    double long_press = 0.45;    // seconds held (inclusive)
    float move_cancel = 8.0f;    // pixels from the press point (inclusive: 8 still counts)
    double double_press = 0.4;   // seconds between two presses (exclusive)
  };

  GestureHelper() = default;
  explicit GestureHelper(Config config) : _config(config) {}

  const Config& config() const { return _config; }
  void set_long_press_time(double seconds) { _config.long_press = seconds; }
  void set_move_cancel(float pixels) { _config.move_cancel = pixels; }
  void set_double_press_time(double seconds) { _config.double_press = seconds; }

  // Returns true when this press is the second within the double-press
  // window; the window then starts over, so a third quick press is single.
  bool press(Vector2 position);
  void move(Vector2 position);
  // Tap, LongPress (held past the threshold but never polled), or None.
  Event release(Vector2 position);
  // While held: LongPress once the hold reaches the threshold.
  Event update();
  // Forget the current press (pointer captured elsewhere, control hidden).
  void cancel();

  bool is_pressed() const { return _down; }
  bool is_cancelled() const { return _cancelled; }
  bool long_press_fired() const { return _long_fired; }
  // Seconds since the current press went down (0 when not pressed).
  double held_time() const;

 private:
  bool _moved_too_far(Vector2 p) const;

  Config _config;
  bool _down = false;
  bool _cancelled = false;
  bool _long_fired = false;
  Vector2 _origin;
  uint64_t _down_usec = 0;
  bool _has_last_press = false;
  uint64_t _last_press_usec = 0;
};

}  // namespace engine
