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
// A finger that is down moves there (from where it last was).
void drag_to(ScreenTest& screen, Vector2i window_px, int finger = 0);
// The finger down there, held for `seconds` of frames, then up there.
void long_press(ScreenTest& screen, Vector2i window_px, double seconds, int finger = 0);

}  // namespace engine::test
