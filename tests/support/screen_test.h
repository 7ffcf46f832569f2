#pragma once
// Drives a real engine::App (real window, real renderer, Mesa software GL,
// no display) the way a player does: SDL events go into SDL's own queue and
// reach the tree through the app's event path; frames step on a fake clock;
// a shot reads back what the frame drew. Pixel helpers then say what the
// picture shows, and a shot can be held against a reviewed reference image.
//
// References live beside the tests that use them (for example
// tests/client/entry/references/login_1280x720.png). To write or rewrite
// them, run with QUINTARRA_UPDATE_REFERENCES set to a pattern of test names
// ('WorldScene*', globs on the gtest full name Suite.Test, several joined by
// ':'; 1 means every test): each shot those tests compare is written as its
// reference and the test says so. Look at each new reference before
// committing it; a changed reference is reviewed like code. A mismatch leaves
// the shot as <name>.actual.png and the differing pixels in red over the
// dimmed reference as <name>.diff.png, both in the screenshots folder.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/io/image.h"

namespace engine {
class App;
class Control;
class SceneTree;
struct AppConfig;
}  // namespace engine

namespace engine::test {

class ScreenTest {
 public:
  ScreenTest();
  ~ScreenTest();
  ScreenTest(const ScreenTest&) = delete;
  ScreenTest& operator=(const ScreenTest&) = delete;

  // Opens the app's window at `size` pixels. The GL surface is made large
  // enough for later resizes up to `largest`. False, with the reason, when
  // no GL context can be made here (the caller skips).
  bool open(Vector2i size, std::string* why, Vector2i largest = {1920, 1080});
  // As open(), with the app's own configuration (title, cap). With
  // `largest` {0, 0} the window opens as the app itself opens it (fitted
  // to the display when the configuration says so) and is not resized.
  bool open_with(const AppConfig& config, std::string* why, Vector2i largest = {1920, 1080});

  App& app() { return *_app; }
  SceneTree& tree();
  FakeClock& clock() { return _clock; }

  // ---- input, through SDL's queue; each takes effect at the next frame
  void type(std::string_view text);  // one text-input event per code point
  void key(int sdl_keycode, bool shift = false);  // press and release
  void tab() { key('\t'); }
  void shift_tab() { key('\t', true); }
  void enter() { key('\r'); }
  void escape() { key(27); }
  // Moves the pointer there, presses and releases the left button.
  void click_at(Vector2i window_px);
  void click(const Control& c);  // at the centre of its rectangle
  void hover(Vector2i window_px);
  // One edge of a mouse button there (1 left, 3 right), the pointer moved
  // there first: a long press is a press, frames, then the release.
  void button_at(Vector2i window_px, bool down, int sdl_button = 1);
  void right_click_at(Vector2i window_px) {
    button_at(window_px, true, 3);
    button_at(window_px, false, 3);
  }
  // Presses at `from`, moves to `to` in `steps` frames and releases there.
  void drag(Vector2i from, Vector2i to, int steps = 6);
  // Sets the window's size as the window system would; the app hears of it
  // through its resize event.
  void resize(Vector2i size);

  // Runs `n` frames of `dt` seconds, the fake clock advancing with them.
  void frames(int n = 1, double dt = 1.0 / 60);
  // A control's rectangle in window pixels (rounded outwards).
  Rect2i rect_of(const Control& c) const;
  Vector2i window_size() const;

  // Draws one frame and returns what it shows; with a name, also writes
  // <screenshots>/<name>.png (see OffscreenShot::output_dir()).
  Image shot(const std::string& name = "");

 private:
  FakeClock _clock{100'000'000};
  std::unique_ptr<ClockOverride> _clock_guard;
  std::unique_ptr<App> _app;
  bool _leak_check_paused = false;
};

// ---- what a picture shows. Colours are 0xRRGGBBAA; `tolerance` is the
// largest difference allowed on any one channel (0..255).

// The most common colour inside `r` (the field's or panel's background).
uint32_t dominant_colour(const Image& img, Rect2i r);
// Pixels inside `r` that differ from `background` by more than `tolerance`.
int count_unlike(const Image& img, Rect2i r, uint32_t background, int tolerance = 48);
// "Region R shows text": at least `min_pixels` pixels differ clearly from
// the region's own dominant colour.
bool shows_text(const Image& img, Rect2i r, int min_pixels = 20);
// "Colour C appears in R": how many pixels inside `r` are within tolerance of C.
int count_colour(const Image& img, Rect2i r, uint32_t colour, int tolerance = 24);
// Pixels that differ between `a` and `b` (same size) outside `inside`, and
// the bounding box of them ({} when none). "Two shots differ only inside R"
// is `differ_outside(a, b, R) == 0`.
int differ_outside(const Image& a, const Image& b, Rect2i inside, Rect2i* where = nullptr, int tolerance = 16);
// The bounding box of every pixel that differs between `a` and `b`.
Rect2i difference_box(const Image& a, const Image& b, int tolerance = 16);
Rect2i grow(Rect2i r, int by);
bool contains(Rect2i outer, Rect2i inner);

// Compares `img` with the reference PNG at `path` (relative to the source
// tree). Passes when no more than `max_bad` pixels (-1: one in 2000) differ
// by more than `tolerance` on a channel. With QUINTARRA_UPDATE_REFERENCES
// set it writes the reference instead, passes and says so in `message`. A
// missing reference fails (with how to write it), as does a mismatch (with
// sizes, how many pixels and where; the shot is left as <name>.actual.png
// and, for equal sizes, the difference as <name>.diff.png in the
// screenshots folder).
bool matches_reference(const Image& img, const std::string& path, std::string* message, int tolerance = 24,
                       int max_bad = -1);

// Whether QUINTARRA_UPDATE_REFERENCES set to `setting` rewrites the shots
// of the test named `test` (Suite.Test): unset, empty and "0" never, "1"
// always, else when a ':'-separated glob matches.
bool update_wanted(const char* setting, std::string_view test);
// `reference` dimmed to a third, with every pixel of `shot` that differs by
// more than `tolerance` in opaque red; both the same size.
Image difference_image(const Image& shot, const Image& reference, int tolerance = 24);

}  // namespace engine::test
