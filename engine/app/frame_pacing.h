#pragma once
// The frame loop's two platform judgements, kept free of SDL so they can be
// tested: how large the first window may be, and how long a frame must last.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// The first window's size: the asked one, or, where the usable display area
// (desktop minus panels and docks) is smaller, the largest size of the same
// shape that leaves a margin around it. An unknown area (0 × 0) keeps the ask.
// A phone (or a desktop run standing in for one) takes the whole area, as
// its apps do.
Vector2i fit_window_to_display(Vector2i asked, Vector2i usable, bool phone = false);

// Decides the shortest frame. A cap above 0 always wins. Without one, a
// window that asked for vsync lasts at least a refresh interval: where the
// swap waits for the display the frame has lasted that long already and
// nothing more is waited; where the driver does not honour it (software GL,
// virtual machines, remote desktops return at once) the loop waits it out
// itself. A window that did not ask for vsync runs free, as the player chose.
// Whether the swaps wait is judged over and over (reported, not relied on:
// slow frames look like a held swap), each sample by its quarter-way frame.
class FramePacer {
 public:
  // Frames watched before judging whether vsync holds.
  static constexpr int SAMPLE_FRAMES = 30;
  static constexpr int DEFAULT_REFRESH_HZ = 60;

  void set_max_fps(int fps) { _max_fps = fps < 0 ? 0 : fps; }
  int max_fps() const { return _max_fps; }
  // Asking again starts a new judgement (the driver may answer differently).
  void set_vsync(bool asked);
  bool vsync_asked() const { return _vsync; }
  void set_refresh_hz(int hz) { _refresh_hz = hz > 0 ? hz : DEFAULT_REFRESH_HZ; }
  int refresh_hz() const { return _refresh_hz; }
  // Start-to-start length of a frame just finished, sleeps excluded.
  void frame_took(uint64_t usec);
  // False once the swaps showed that vsync does not wait.
  bool vsync_holds() const { return !_judged || _holds; }
  // Microseconds a frame lasts at least; 0 = no wait.
  uint64_t frame_slot_usec() const;

 private:
  int _max_fps = 0;
  bool _vsync = false;
  int _refresh_hz = DEFAULT_REFRESH_HZ;
  int _warm = 0, _filled = 0;
  uint64_t _window[SAMPLE_FRAMES] = {};
  bool _judged = false;
  bool _holds = true;
};

}  // namespace engine
