/*
 * Queues the finger events of a touch and, for finger 0, the mouse events that go with them.
 * finger_at() and drag_to() build the events, and the tap and long press are made from
 * finger_at(). Both keep the last position per finger in one map shared by the whole process, so
 * each press should be matched by a release of the same finger.
 */
#include "support/screen_touch.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>

#include "support/screen_test.h"

namespace engine::test {

namespace {
// Where each finger last was, for the motion's relative part.
std::map<int, Vector2i>& fingers() {
  static std::map<int, Vector2i> at;
  return at;
}
}  // namespace

void finger_at(ScreenTest& screen, Vector2i window_px, bool down, int finger) {
  const Vector2i size = screen.window_size();
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  // SDL gives finger positions as fractions of the window: x = 320 in a window 1280 wide is 0.25.
  // A window without size gives 0 instead of dividing by zero.
  e.tfinger.x = size.x > 0 ? float(window_px.x) / float(size.x) : 0.0f;
  e.tfinger.y = size.y > 0 ? float(window_px.y) / float(size.y) : 0.0f;
  e.tfinger.pressure = down ? 1.0f : 0.0f;
  SDL_PushEvent(&e);
  if (down)
    fingers()[finger] = window_px;
  else
    fingers().erase(finger);
  if (finger != 0) return;  // SDL makes mouse events of the first finger only
  if (down) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.which = SDL_TOUCH_MOUSEID;
    m.motion.x = window_px.x;
    m.motion.y = window_px.y;
    SDL_PushEvent(&m);
  }
  SDL_Event b{};
  b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  b.button.which = SDL_TOUCH_MOUSEID;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  b.button.clicks = 1;
  b.button.x = window_px.x;
  b.button.y = window_px.y;
  SDL_PushEvent(&b);
}

void drag_to(ScreenTest& screen, Vector2i window_px, int finger) {
  const Vector2i size = screen.window_size();
  auto it = fingers().find(finger);
  // Read before the map is overwritten. A finger with no recorded press starts from the target
  // itself, so its relative motion is zero.
  const Vector2i from = it != fingers().end() ? it->second : window_px;
  fingers()[finger] = window_px;
  SDL_Event e{};
  e.type = SDL_FINGERMOTION;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = size.x > 0 ? float(window_px.x) / float(size.x) : 0.0f;
  e.tfinger.y = size.y > 0 ? float(window_px.y) / float(size.y) : 0.0f;
  // Moving from x = 100 to 164 in a window 1280 wide gives dx = 0.05 here and xrel = 64 in the
  // mouse event.
  e.tfinger.dx = size.x > 0 ? float(window_px.x - from.x) / float(size.x) : 0.0f;
  e.tfinger.dy = size.y > 0 ? float(window_px.y - from.y) / float(size.y) : 0.0f;
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
  if (finger != 0) return;
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.which = SDL_TOUCH_MOUSEID;
  m.motion.state = SDL_BUTTON_LMASK;
  m.motion.x = window_px.x;
  m.motion.y = window_px.y;
  m.motion.xrel = window_px.x - from.x;
  m.motion.yrel = window_px.y - from.y;
  SDL_PushEvent(&m);
}

void long_press(ScreenTest& screen, Vector2i window_px, double seconds, int finger) {
  finger_at(screen, window_px, true, finger);
  // Rounded up to whole frames, and at least one: 0.5 seconds holds for 30 frames, 0.01 for one.
  screen.frames(std::max(1, int(std::ceil(seconds * 60))), 1.0 / 60);
  finger_at(screen, window_px, false, finger);
}

void tap_at(ScreenTest& screen, Vector2i window_px, int finger) {
  // No frame runs between the two edges, so both wait in the queue together.
  finger_at(screen, window_px, true, finger);
  finger_at(screen, window_px, false, finger);
}

}  // namespace engine::test
