/*
 * Turns pointer input on a slot into press and long-press events by passing it to a GestureHelper,
 * and computes the slot's sizes. The owner feeds press, move and release, and polls update() while
 * holding() is true, since a long press is also reported before release.
 */
#include "client/ui/mobile/kit/slot_gestures.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"

namespace client {

MSlotGestures::MSlotGestures() : _gesture({LONG_PRESS_S, MOVE_CANCEL, 0.4}) {}

void MSlotGestures::press(engine::Vector2 at) {
  if (!locked) _gesture.press(at);
}

void MSlotGestures::move(engine::Vector2 at) {
  if (!locked) _gesture.move(at);
}

MSlotGestures::Event MSlotGestures::release(engine::Vector2 at) {
  if (locked) {
    // The slot may have been locked mid-press; cancelling here keeps that press from surviving
    // into a later unlock.
    _gesture.cancel();
    return Event::NONE;
  }
  switch (_gesture.release(at)) {
    case engine::GestureHelper::Event::Tap: return Event::PRESSED;
    case engine::GestureHelper::Event::LongPress: return Event::LONG_PRESSED;
    case engine::GestureHelper::Event::None: break;
  }
  return Event::NONE;
}

MSlotGestures::Event MSlotGestures::update() {
  if (locked) return Event::NONE;
  return _gesture.update() == engine::GestureHelper::Event::LongPress ? Event::LONG_PRESSED : Event::NONE;
}

bool MSlotGestures::holding() const {
  return _gesture.is_pressed() && !_gesture.is_cancelled() && !_gesture.long_press_fired();
}

int MSlotGestures::side(bool small) { return small ? UITokens::SLOT_SM : UITokens::SLOT_MD; }

// Keeps the 24 to 40 proportion, rounded: a side of 30 gives 18.
int MSlotGestures::icon_side(int s) { return int(std::lround(s * 24.0 / 40.0)); }

float MSlotGestures::hit_pad(int s, int grid_gap) {
  float pad = std::max(0, UITokens::TOUCH_MIN - s) / 2.0f;
  // Half the gap per side lets neighbouring pads meet without overlapping: a gap of 4 caps the pad
  // at 2. A negative gap means no grid and no cap.
  if (grid_gap >= 0) pad = std::min(pad, grid_gap / 2.0f);
  return pad;
}

}  // namespace client
