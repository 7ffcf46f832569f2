#pragma once
// A finger on the screen-test window, through SDL's queue as a touch screen
// delivers it: the finger event (positions as fractions of the window) and
// the mouse event SDL makes of it (marked as the touch mouse), for tests of
// the touch-compact paths. Takes effect at the next frame.
#include "engine/core/math.h"

namespace engine::test {

class ScreenTest;

// A tap: the finger down and up at the same point.
void tap_at(ScreenTest& screen, Vector2i window_px, int finger = 0);
// One edge of a finger there.
void finger_at(ScreenTest& screen, Vector2i window_px, bool down, int finger = 0);

}  // namespace engine::test
