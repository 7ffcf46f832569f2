#include "engine/app/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

Vector2i fit_window_to_display(Vector2i asked, Vector2i usable, bool phone) {
  if (usable.x <= 0 || usable.y <= 0 || asked.x <= 0 || asked.y <= 0) return asked;
  if (phone) return usable;
  // A little of the desktop stays visible around the window, and the title
  // bar the window system adds above it fits too.
  constexpr float FILL = 0.9f;
  const float room_x = usable.x * FILL, room_y = usable.y * FILL;
  if (asked.x <= room_x && asked.y <= room_y) return asked;
  const float s = std::min(room_x / asked.x, room_y / asked.y);
  return {std::max(1, int(std::floor(asked.x * s))), std::max(1, int(std::floor(asked.y * s)))};
}

void FramePacer::set_vsync(bool asked) {
  _vsync = asked;
  _warm = 0;
  _filled = 0;
  _judged = false;
  _holds = true;
}

void FramePacer::frame_took(uint64_t usec) {
  if (!_vsync) return;
  // The first frames load and build; they say nothing of the swap.
  constexpr int WARM_UP = 3;
  if (_warm < WARM_UP) {
    ++_warm;
    return;
  }
  _window[_filled++] = usec;
  if (_filled < SAMPLE_FRAMES) return;
  _filled = 0;
  // A held swap makes nearly every frame last a refresh interval at least;
  // a quarter of them far shorter means the swap came back without waiting.
  uint64_t sorted[SAMPLE_FRAMES];
  std::copy(std::begin(_window), std::end(_window), sorted);
  std::nth_element(sorted, sorted + SAMPLE_FRAMES / 4, sorted + SAMPLE_FRAMES);
  _holds = double(sorted[SAMPLE_FRAMES / 4]) >= 0.5 * 1e6 / _refresh_hz;
  _judged = true;
}

uint64_t FramePacer::frame_slot_usec() const {
  if (_max_fps > 0) return 1'000'000ull / uint64_t(_max_fps);
  if (_vsync) return 1'000'000ull / uint64_t(_refresh_hz);
  return 0;
}

}  // namespace engine
