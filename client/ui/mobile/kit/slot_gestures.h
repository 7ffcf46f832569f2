#pragma once
// The rules of MSlot without its widget: tap and long press over
// GestureHelper (travel of 8 still counts, 0.45 s hold), a locked slot
// ignoring everything, and the slot's geometry (icon side, hit pad, ring
// inset, when the count and the ring show).
#include <cstdint>

#include "engine/core/math.h"
#include "engine/ui/gesture_helper.h"

namespace client {

class MSlotGestures {
 public:
  static constexpr double LONG_PRESS_S = 0.45;
  static constexpr float MOVE_CANCEL = 8.0f;

  enum class Event { NONE, PRESSED, LONG_PRESSED };

  MSlotGestures();
  bool locked = false;

  void press(engine::Vector2 at);
  void move(engine::Vector2 at);
  Event release(engine::Vector2 at);
  // The held slot's per-frame poll: LONG_PRESSED once the hold runs out.
  Event update();
  // The accept action (keys, controller).
  Event accept() const { return locked ? Event::NONE : Event::PRESSED; }
  void cancel() { _gesture.cancel(); }
  // Whether a frame poll is needed (a press is held and alive).
  bool holding() const;

  // ---- geometry (S is the slot's side)
  static int side(bool small);
  static int icon_side(int s);
  // The hit pad on each side: what the slot lacks of TOUCH_MIN, halved,
  // at most half the grid's gap when in a grid (gap >= 0).
  static float hit_pad(int s, int grid_gap);
  static bool count_shown(bool has_icon, int64_t quantity) { return has_icon && quantity > 1; }
  static bool ring_shown(bool has_icon, bool tier_none) { return has_icon && !tier_none; }
  static float ring_inset(bool selected) { return selected ? 2.0f : 1.0f; }

 private:
  engine::GestureHelper _gesture;
};

}  // namespace client
