/*
 * Runs a real app under a fake clock and judges the pictures it draws. Input methods queue SDL
 * events, which take effect once a frame runs; drag() runs its own frames, while the others leave
 * that to frames() or shot(). open() or open_with() must have succeeded before a method that
 * reaches the app is called, since those dereference _app. The free functions work on Image values
 * alone: the region helpers clip their rectangle to the picture first, and unlike() is the one
 * measure of difference behind them, the difference pictures and the reference check.
 */
#include "support/screen_test.h"

#include <SDL2/SDL.h>
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/render/gl_driver_allocs.h"
#include "engine/render/renderer.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/offscreen_shot.h"

namespace engine::test {
namespace {

// Pixels are packed 0xRRGGBBAA, so i = 0 shifts by 24 for red, 1 by 16 for green and 2 by 8 for
// blue; 0x336699ff gives 0x66 for i = 1.
int channel(uint32_t p, int i) { return int((p >> (24 - 8 * i)) & 0xff); }

// Largest difference on any colour channel (alpha ignored: shots are opaque).
int unlike(uint32_t a, uint32_t b) {
  int d = 0;
  // The worst channel decides, not the sum: 0x102030ff against 0x142830ff differs by 4, 8 and 0,
  // so the result is 8.
  for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(channel(a, i) - channel(b, i)));
  return d;
}

// Clips both corners rather than the size, so the pixel loops need no bounds checks. In a picture
// 100 wide, x = -10 with width 30 becomes x = 0 with width 20; a rectangle wholly outside ends
// with width or height 0 and its loops do nothing.
Rect2i clamp_to(const Image& img, Rect2i r) {
  const int x0 = std::clamp(r.position.x, 0, img.width()), y0 = std::clamp(r.position.y, 0, img.height());
  const int x1 = std::clamp(r.position.x + r.size.x, 0, img.width());
  const int y1 = std::clamp(r.position.y + r.size.y, 0, img.height());
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The right and bottom edges are exclusive, so a rectangle of size zero holds no pixel;
// difference_box() relies on that.
bool inside(Rect2i r, int x, int y) {
  return x >= r.position.x && y >= r.position.y && x < r.position.x + r.size.x && y < r.position.y + r.size.y;
}

// Bounding box grown one pixel at a time. It starts inverted, so the first add() sets all four
// sides, and x1 < 0 means nothing was added. The corners are inclusive, hence the + 1 in rect(): a
// single pixel at (5,7) gives 1x1 at (5,7).
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  void add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  Rect2i rect() const { return x1 < 0 ? Rect2i() : Rect2i(x0, y0, x1 - x0 + 1, y1 - y0 + 1); }
};

std::string describe(Rect2i r) {
  std::ostringstream s;
  s << r.size.x << "x" << r.size.y << " at (" << r.position.x << "," << r.position.y << ")";
  return s.str();
}

void push(SDL_Event& e) { SDL_PushEvent(&e); }

}  // namespace

ScreenTest::ScreenTest() : _clock_guard(std::make_unique<ClockOverride>(_clock)) {}

// The app goes first, while the fake clock is still installed and the leak check still paused, so
// its teardown runs under the same conditions as its frames.
ScreenTest::~ScreenTest() {
  _app.reset();
  if (_leak_check_paused) GL_DRIVER_ALLOCS_END;
  _clock_guard.reset();
}

bool ScreenTest::open(Vector2i size, std::string* why, Vector2i largest) {
  AppConfig config;
  config.width = size.x;
  config.height = size.y;
  config.title = "screen test";
  return open_with(config, why, largest);
}

bool ScreenTest::open_with(const AppConfig& asked, std::string* why, Vector2i largest) {
  // Both must be set before init() starts SDL and GL. The last argument 0 keeps a value already in
  // the environment, so a run can choose another driver or thread count from outside.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  // The offscreen driver keeps the GL surface at the size the window was
  // made with, so the window starts at the largest size a test will use and
  // is then set to the asked one, which is also how a resize arrives.
  const bool as_the_app_opens = largest.x <= 0 && largest.y <= 0;
  AppConfig config = asked;
  config.headless = false;
  if (!as_the_app_opens) {
    // Asked for 1280x720 with the default largest, the window is created at 1920x1080 and resize()
    // below brings it to 1280x720.
    config.width = std::max(asked.width, largest.x);
    config.height = std::max(asked.height, largest.y);
    config.fit_to_display = false;  // the offscreen display is smaller than the shots
  }
  // Begun at most once per object, even when an open fails and is tried again; the destructor
  // makes the single matching end.
  if (!_leak_check_paused) GL_DRIVER_ALLOCS_BEGIN;
  _leak_check_paused = true;
  _app = std::make_unique<App>(config);
  // An app without a renderer counts as a failure too, since shot() reads its pixels from it. The
  // SDL error is copied into the message before the app is destroyed, as SDL keeps only the latest
  // one.
  if (!_app->init() || !_app->renderer()) {
    if (why) *why = std::string("no window or GL here: ") + SDL_GetError();
    _app.reset();
    return false;
  }
  _app->set_max_fps(0);
  if (!as_the_app_opens) resize({asked.width, asked.height});
  // One frame with no time passing lets the app take in the resize before the test begins.
  frames(1, 0.0);
  return true;
}

SceneTree& ScreenTest::tree() { return _app->tree(); }

void ScreenTest::type(std::string_view text) {
  for (char32_t c : utf8_decode(text)) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(_app->window());
    const std::string one = utf8_encode(std::u32string(1, c));
    // A code point is at most four bytes in UTF-8, so it fits SDL's fixed text buffer with its
    // terminator.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", one.c_str());
    push(e);
  }
}

void ScreenTest::key(int sdl_keycode, bool shift) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(_app->window());
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdl_keycode;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sdl_keycode);
    // Shift travels only in the event's own modifier field; no separate press of the shift key is
    // queued.
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    push(e);
  }
}

void ScreenTest::hover(Vector2i p) {
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.windowID = SDL_GetWindowID(_app->window());
  m.motion.x = p.x;
  m.motion.y = p.y;
  push(m);
}

void ScreenTest::click_at(Vector2i p) {
  button_at(p, true);
  button_at(p, false);
}

void ScreenTest::button_at(Vector2i p, bool down, int sdl_button) {
  // The motion is queued ahead of the button, so the app sees the pointer arrive before the press
  // or release.
  hover(p);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(_app->window());
  e.button.button = static_cast<Uint8>(sdl_button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  push(e);
}

void ScreenTest::drag(Vector2i from, Vector2i to, int steps) {
  button_at(from, true);
  frames(1);
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing keeps the path even and makes the last step land exactly on
    // `to`: from 0 to 100 in 6 steps goes 16, 33, 50, 66, 83, 100.
    hover({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    frames(1);
  }
  button_at(to, false);
  frames(1);
}

void ScreenTest::click(const Control& c) {
  const Rect2i r = rect_of(c);
  click_at({r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
}

void ScreenTest::resize(Vector2i size) { SDL_SetWindowSize(_app->window(), size.x, size.y); }

void ScreenTest::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the frame runs, so code reading the time within the frame already
    // sees the new value. A dt of 0 draws without letting time pass.
    _clock.advance_sec(dt);
    _app->run_frame(dt);
  }
}

// Scales the control's rectangle to window pixels, taking the floor of the near edges and the
// ceiling of the far ones so partly covered pixels count. At scale 1.5, x = 10.5 with width 20
// spans 15.75 to 45.75 and becomes x = 15, width 31.
Rect2i ScreenTest::rect_of(const Control& c) const {
  const float s = _app->viewport().get_final_scale();
  const Rect2 r = c.get_global_rect();
  const int x0 = int(std::floor(r.position.x * s)), y0 = int(std::floor(r.position.y * s));
  const int x1 = int(std::ceil((r.position.x + r.size.x) * s)), y1 = int(std::ceil((r.position.y + r.size.y) * s));
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2i ScreenTest::window_size() const {
  int w = 0, h = 0;
  _app->window_size(w, h);
  return {w, h};
}

Image ScreenTest::shot(const std::string& name) {
  Image out;
  // The hook is borrowed for one frame. The earlier one runs first, so whatever it draws is in the
  // picture, and it must be put back before returning because the lambda refers to locals of this
  // call.
  auto previous = _app->on_draw;
  _app->on_draw = [&](int w, int h) {
    if (previous) previous(w, h);
    _app->renderer()->read_pixels(out);
  };
  frames(1, 0.0);
  _app->on_draw = previous;
  if (!name.empty() && !out.empty()) {
    const std::string path = OffscreenShot::output_dir() + "/" + name + ".png";
    std::error_code ec;
    // `name` may contain folders. A failure here is not reported; the picture is still returned.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    out.save_png(path);
  }
  return out;
}

// ---------------------------------------------------------------- pixels

uint32_t dominant_colour(const Image& img, Rect2i r) {
  r = clamp_to(img, r);
  std::map<uint32_t, int> seen;
  // Alpha is forced to 0xff so that pixels of one colour are counted together whatever their
  // alpha.
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) ++seen[img.get_pixel(x, y) | 0xffu];
  uint32_t best = 0;
  int n = -1;
  // The map is ordered and the comparison strict, so a tie goes to the numerically smallest colour
  // and the result is repeatable. With no pixels the result stays 0.
  for (const auto& [c, k] : seen)
    if (k > n) {
      best = c;
      n = k;
    }
  return best;
}

int count_unlike(const Image& img, Rect2i r, uint32_t background, int tolerance) {
  r = clamp_to(img, r);
  int n = 0;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) n += unlike(img.get_pixel(x, y), background) > tolerance;
  return n;
}

bool shows_text(const Image& img, Rect2i r, int min_pixels) {
  return count_unlike(img, r, dominant_colour(img, r)) >= min_pixels;
}

int count_colour(const Image& img, Rect2i r, uint32_t colour, int tolerance) {
  r = clamp_to(img, r);
  int n = 0;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) n += unlike(img.get_pixel(x, y), colour) <= tolerance;
  return n;
}

int differ_outside(const Image& a, const Image& b, Rect2i in, Rect2i* where, int tolerance) {
  // One more than the pixel count of `a`, so different sizes can never read as a match, not even
  // for an empty `a`. `where` is left untouched in this case.
  if (a.width() != b.width() || a.height() != b.height()) return a.width() * a.height() + 1;
  Box box;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!inside(in, x, y) && unlike(a.get_pixel(x, y), b.get_pixel(x, y)) > tolerance) {
        ++n;
        box.add(x, y);
      }
  if (where) *where = box.rect();
  return n;
}

Rect2i difference_box(const Image& a, const Image& b, int tolerance) {
  Rect2i where;
  // The empty rectangle excludes nothing, so the whole picture is compared.
  differ_outside(a, b, {}, &where, tolerance);
  return where;
}

Rect2i grow(Rect2i r, int by) {
  return {r.position.x - by, r.position.y - by, r.size.x + 2 * by, r.size.y + 2 * by};
}

bool contains(Rect2i outer, Rect2i inner) {
  // An empty inner rectangle fits anywhere, so the empty box of two equal shots passes a
  // containment check.
  if (inner.size.x <= 0 || inner.size.y <= 0) return true;
  return inner.position.x >= outer.position.x && inner.position.y >= outer.position.y &&
         inner.position.x + inner.size.x <= outer.position.x + outer.size.x &&
         inner.position.y + inner.size.y <= outer.position.y + outer.size.y;
}

bool update_wanted(const char* setting, std::string_view test) {
  if (!setting || !*setting) return false;
  const std::string all(setting);
  if (all == "0") return false;
  if (all == "1") return true;
  const std::string name(test);
  size_t from = 0;
  // `end` is the next colon or the end of the string, and stepping past it ends the loop. For
  // "A*:B.c" the globs are [0,2) and [3,6), then from = 7 exceeds the length 6. Empty pieces, as
  // in "A*:", are skipped.
  while (from <= all.size()) {
    const size_t end = std::min(all.find(':', from), all.size());
    const std::string glob = all.substr(from, end - from);
    if (!glob.empty() && fnmatch(glob.c_str(), name.c_str(), 0) == 0) return true;
    from = end + 1;
  }
  return false;
}

// Loops over the reference's size and reads `shot` at the same coordinates, so the caller must
// have checked that the sizes agree.
Image difference_image(const Image& shot, const Image& reference, int tolerance) {
  Image out(reference.width(), reference.height(), 0);
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x) {
      const uint32_t r = reference.get_pixel(x, y);
      if (unlike(shot.get_pixel(x, y), r) > tolerance) {
        out.set_pixel(x, y, 0xff0000ff);
        continue;
      }
      // Dividing by three caps each channel at 85, so no dimmed pixel can be mistaken for the full
      // red of a difference.
      const uint32_t red = (r >> 24) / 3, green = ((r >> 16) & 0xff) / 3, blue = ((r >> 8) & 0xff) / 3;
      out.set_pixel(x, y, red << 24 | green << 16 | blue << 8 | 0xff);
    }
  return out;
}

bool matches_reference(const Image& img, const std::string& path, std::string* message, int tolerance, int max_bad) {
  namespace fs = std::filesystem;
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  const fs::path full = (src && *src) ? fs::path(src) / path : fs::path(path);
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test the name is empty.
  const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
  std::error_code ec;
  if (update_wanted(std::getenv("QUINTARRA_UPDATE_REFERENCES"), test)) {
    fs::create_directories(full.parent_path(), ec);
    const bool ok = img.save_png(full.string());
    if (message) *message = (ok ? "reference written: " : "could not write reference: ") + full.string();
    return ok;
  }
  std::string bytes;
  if (FILE* f = std::fopen(full.c_str(), "rb")) {
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  // An absent, unreadable or empty file gives no bytes and ends in the same "no reference" failure
  // below.
  auto ref = bytes.empty() ? std::nullopt : Image::decode(bytes, full.string());
  const std::string actual = OffscreenShot::output_dir() + "/" + full.stem().string() + ".actual.png";
  // A mismatch leaves its shot and difference even as the first shot of a fresh build.
  std::error_code made;
  fs::create_directories(OffscreenShot::output_dir(), made);
  if (!ref) {
    if (message)
      *message = "no reference at " + full.string() +
                 " (run with QUINTARRA_UPDATE_REFERENCES set to this test's name, look at it, commit it)";
    return false;
  }
  if (ref->width() != img.width() || ref->height() != img.height()) {
    img.save_png(actual);
    if (message) {
      std::ostringstream s;
      s << "size " << img.width() << "x" << img.height() << " but the reference " << full.string() << " is "
        << ref->width() << "x" << ref->height();
      *message = s.str();
    }
    return false;
  }
  // Integer division: 1280x720 allows 921600 / 2000 = 460 pixels, while a picture under 2000
  // pixels allows none.
  if (max_bad < 0) max_bad = img.width() * img.height() / 2000;
  Box box;
  int bad = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (unlike(img.get_pixel(x, y), ref->get_pixel(x, y)) > tolerance) {
        ++bad;
        box.add(x, y);
      }
  if (bad <= max_bad) return true;
  img.save_png(actual);
  const std::string diff = OffscreenShot::output_dir() + "/" + full.stem().string() + ".diff.png";
  difference_image(img, *ref, tolerance).save_png(diff);
  if (message) {
    std::ostringstream s;
    s << bad << " pixels differ from " << full.string() << " (allowed " << max_bad << "), within "
      << describe(box.rect()) << "; the shot is " << actual << ", the difference " << diff;
    *message = s.str();
  }
  return false;
}

}  // namespace engine::test
