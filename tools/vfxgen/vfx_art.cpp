/*
 * Draws the effect textures as pixels in memory and writes them out with the JSON table that
 * describes the sheets. Colour and shape helpers serve one function per texture, while frame draws
 * one step of a named look and sheet lays those steps out in a grid. draw_all gathers the images;
 * write_all saves them first and the table last. cols_of and zoom_of feed both the images and the
 * table, which keeps the two in agreement. Variation comes from hash, position and frame number,
 * with no clock or random source.
 */
#include "tools/vfxgen/vfx_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace vfxgen {
namespace {

using engine::Image;
constexpr double PI = 3.14159265358979323846;

uint32_t rgba(uint32_t rgb_a, double alpha) {
  const uint32_t a = uint32_t(std::clamp(alpha, 0.0, 1.0) * (rgb_a & 0xff) + 0.5);
  return (rgb_a & 0xffffff00u) | a;
}
// Factors above 1 brighten and stop at 255, so no channel carries into its neighbour. Alpha is
// left as it was, and fractions are cut off: 138 at 0.9 gives 124.
uint32_t shade(uint32_t c, double k) {
  auto ch = [&](int shift) { return uint32_t(std::clamp(((c >> shift) & 0xff) * k, 0.0, 255.0)) << shift; };
  return ch(24) | ch(16) | ch(8) | (c & 0xff);
}
// Alpha is blended along with the colour, which the meteor's flame uses to fade out as it changes
// hue.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double x = ((a >> shift) & 0xff) * (1 - t) + ((b >> shift) & 0xff) * t;
    return uint32_t(std::clamp(x, 0.0, 255.0)) << shift;
  };
  return ch(24) | ch(16) | ch(8) | ch(0);
}
// Deterministic noise, the same on every machine.
uint32_t hash(uint32_t x) {
  // Unsigned arithmetic wraps by definition, so the result does not depend on the platform.
  // Changing a constant here alters every rune and noise texture.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Folds two coordinates and a seed into one value from 0 to 1, both ends included, because the low
// 16 bits are divided by 65535. Callers divide their coordinates first, so all pixels of a cell
// share one value.
double h01(int a, int b, int seed) { return (hash(uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ uint32_t(seed) * 83492791u) & 0xffff) / 65535.0; }

// A colour with zero alpha is skipped, so a shape that has faded out leaves what was drawn before
// it instead of erasing it.
void put(Image& img, int x, int y, uint32_t c) {
  if ((c & 0xff) == 0) return;
  img.set_pixel(x, y, c);
}
void rect(Image& img, int x0, int y0, int w, int h, uint32_t c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) put(img, x, y, c);
}
// A filled ellipse inside frame (ox, oy).
void ellipse(Image& img, int ox, int oy, double cx, double cy, double rx, double ry, uint32_t c) {
  // The extra pixel on each side makes up for int() cutting fractions; the test inside decides
  // what is filled.
  for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
    for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
      // Pixels are measured at their centres, hence the 0.5. The floor on the radii prevents a
      // division by zero if a shape shrinks to nothing.
      const double dx = (x + 0.5 - cx) / std::max(rx, 0.01), dy = (y + 0.5 - cy) / std::max(ry, 0.01);
      if (dx * dx + dy * dy <= 1) put(img, ox + x, oy + y, c);
    }
}
// Scans a whole SHEET_PX square, so it suits sheet frames and not the larger textures. Dividing dy
// by squash flattens the circle: at 0.4 a radius of 10 reaches 4 pixels up and down. The band is w
// wide before that flattening, so it gets thinner at the top and bottom.
void ring(Image& img, int ox, int oy, double cx, double cy, double r, double w, double squash, uint32_t c) {
  for (int y = 0; y < SHEET_PX; ++y)
    for (int x = 0; x < SHEET_PX; ++x) {
      const double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / squash;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (std::abs(d - r) <= w / 2) put(img, ox + x, oy + y, c);
    }
}

constexpr uint32_t WOOD = 0x8a5a30ff, STEEL = 0xc8d0d8ff, STEEL_DARK = 0x6a7480ff;
struct Kind {
  const char* name;
  uint32_t color;
};
// The order here is the frame order of the arrow, lance and knife strips. Those functions use a
// literal 10 for the frame count, so adding or removing an entry means changing them too.
constexpr Kind ARROWS[] = {{"wood", 0xb08050ff},   {"fire", 0xff7a2aff},  {"ice", 0x7fd4ffff},   {"poison", 0x7ed957ff},
                           {"lightning", 0xffe14aff}, {"holy", 0xfff0a0ff}, {"shadow", 0x8a4ac0ff}, {"arcane", 0xc080ffff},
                           {"wind", 0xb0f2b0ff},   {"blood", 0xc02a2aff}};

Image arrows() {
  Image img(16 * 10, 8);
  for (int f = 0; f < 10; ++f) {
    const int o = f * 16;
    const uint32_t c = ARROWS[f].color;
    rect(img, o + 2, 3, 10, 2, WOOD);
    // The head narrows towards the tip: the four columns are 6, 5, 4 and 3 pixels high, starting
    // at rows 1, 1, 2 and 2. The next line adds the two-pixel point in column 15, the last of the
    // frame.
    for (int i = 0; i < 4; ++i) rect(img, o + 11 + i, 1 + i / 2 + (i > 1 ? 0 : 0), 1, 6 - 2 * (i / 2) - (i % 2), c);
    rect(img, o + 15, 3, 1, 2, shade(c, 1.2));
    rect(img, o + 0, 1, 3, 2, c);
    rect(img, o + 0, 5, 3, 2, c);
  }
  return img;
}

Image lances() {
  Image img(24 * 10, 8);
  for (int f = 0; f < 10; ++f) {
    const int o = f * 24;
    const uint32_t c = ARROWS[f].color;
    rect(img, o + 1, 3, 16, 2, shade(WOOD, 0.9));
    // The blade covers columns 15 to 23 and so ends inside its 24-pixel frame. The coloured band
    // is painted last, over the blade's rear.
    ellipse(img, o, 0, 19.5, 4, 4.5, 2.5, STEEL);
    rect(img, o + 17, 3, 6, 2, shade(STEEL, 1.1));
    rect(img, o + 15, 2, 2, 4, c);
  }
  return img;
}

Image knives() {
  Image img(12 * 10, 8);
  for (int f = 0; f < 10; ++f) {
    const int o = f * 12;
    const uint32_t c = ARROWS[f].color;
    rect(img, o + 1, 3, 4, 2, c);
    rect(img, o + 5, 2, 1, 4, STEEL_DARK);
    rect(img, o + 6, 3, 5, 2, STEEL);
    // A single pixel in column 11, the last of the frame, gives the blade its point.
    rect(img, o + 11, 3, 1, 1, STEEL);
  }
  return img;
}

Image javelin() {
  Image img(24, 6);
  rect(img, 0, 2, 18, 2, WOOD);
  rect(img, 17, 1, 4, 4, STEEL_DARK);
  rect(img, 20, 2, 4, 2, STEEL);
  rect(img, 2, 2, 3, 2, 0xd0b070ff);
  return img;
}

// pointed picks between the two drawings in projectile: a dart with a head, or a glowing ball.
struct ProjLook {
  const char* name;
  uint32_t color;
  bool pointed;
};
constexpr ProjLook PROJ[] = {{"ice", 0x7fd4ffff, true},        {"fire", 0xff7a2aff, true},      {"poison", 0x7ed957ff, true},
                             {"wind", 0xb0f2b0ff, true},       {"arcane", 0xc080ffff, true},    {"lightning", 0xffe14aff, true},
                             {"normal", 0xd8c8a0ff, true},     {"javelin", 0xc8d0d8ff, true},   {"fire_orb", 0xff7a2aff, false},
                             {"ice_orb", 0x7fd4ffff, false},   {"arcane_orb", 0xc080ffff, false}, {"shadow_orb", 0x8a4ac0ff, false},
                             {"holy_orb", 0xfff0a0ff, false},  {"spirit_lance", 0xa0f0ffff, true}, {"knife", 0xc8d0d8ff, true}};

// Two frames of 24 by 16 sit side by side, and f makes the small differences between them.
Image projectile(const ProjLook& p) {
  Image img(48, 16);
  for (int f = 0; f < 2; ++f) {
    const int o = f * 24;
    const uint32_t hot = mix(p.color, 0xffffffff, 0.6);
    if (p.pointed) {
      for (int x = 2; x < 16; ++x) put(img, o + x, 7 + ((x + f) % 4 == 0 ? 1 : 0), rgba(p.color, 0.35 + x / 24.0));
      // The head is centred on row 8 and tapers over seven columns with heights 7, 5, 5, 3, 3, 1,
      // 1; the integer division makes the steps. The last two columns take the hot colour.
      for (int x = 0; x < 7; ++x) rect(img, o + 14 + x, 8 - (6 - x) / 2, 1, 1 + (6 - x) / 2 * 2, x > 4 ? hot : p.color);
      rect(img, o + 4, 7, 10, 2, shade(p.color, 0.7));
    } else {
      // Halo, body and core are painted from large to small so each stays visible. Between the
      // frames the halo moves one pixel and the core grows from 2.5 to 3 pixels in radius, which
      // makes the ball pulse.
      ellipse(img, o, 0, 11 + f, 8, 7, 6, rgba(p.color, 0.45));
      ellipse(img, o, 0, 13, 8, 5, 5, p.color);
      ellipse(img, o, 0, 14, 7.5, 2.5 + f * 0.5, 2.5, hot);
      // Four sparks alternate above and below the centre line and swap sides in the second frame.
      for (int i = 0; i < 4; ++i) put(img, o + 3 + i * 2, 8 + ((i + f) % 2 ? 2 : -2), rgba(p.color, 0.7));
    }
  }
  return img;
}

// Rune bands: a row of glyphs of lit cells, unwrapped around the decal's rings.
Image runes(int seed) {
  Image img(64, 16);
  for (int g = 0; g < 8; ++g)
    for (int y = 2; y < 14; ++y)
      for (int x = 1; x < 7; ++x) {
        // Pixels on the glyph's border need a lower value to light up, so the outline fills more
        // than the inside. A cell value of 0.6 lights its border pixels and leaves its inner ones
        // dark.
        const bool edge = x == 1 || x == 6 || y == 2 || y == 13;
        // x / 2 and y / 3 group pixels into small cells, which gives strokes instead of single
        // dots. g * 8 keeps the glyphs' cells apart, and the seed makes each rune texture
        // different.
        const bool on = h01(g * 8 + x / 2, y / 3, seed) > (edge ? 0.55 : 0.7);
        if (on) put(img, g * 8 + x, y, 0xffffffff);
      }
  return img;
}

Image noise_fbm() {
  Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double v = 0, amp = 0.5;
      // Sums four layers with cells of 16, 8, 4 and 2 pixels, each at half the strength of the one
      // before. The weights add up to 0.9375, so the brightest possible grey is 239. o * 97 moves
      // each layer to other hash inputs so that they do not repeat one another.
      for (int o = 0, cell = 16; o < 4; ++o, cell /= 2, amp /= 2) v += amp * h01(x / cell + o * 97, y / cell, 7);
      const uint32_t g = uint32_t(std::clamp(v, 0.0, 1.0) * 255);
      img.set_pixel(x, y, (g << 24) | (g << 16) | (g << 8) | 0xff);
    }
  return img;
}

Image noise_streak() {
  Image img(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Cells are wider than they are high, 16 by 1 and 4 by 2, and that is what draws the noise
      // out into horizontal streaks. The weights add up to 1, so the full grey range can be
      // reached.
      const double v = 0.6 * h01(x / 16, y, 11) + 0.4 * h01(x / 4, y / 2, 13);
      const uint32_t g = uint32_t(std::clamp(v, 0.0, 1.0) * 255);
      img.set_pixel(x, y, (g << 24) | (g << 16) | (g << 8) | 0xff);
    }
  return img;
}

// The rock leads at the top; its flame trails below.
Image meteor() {
  Image img(16, 24);
  for (int y = 8; y < 24; ++y) {
    // k runs from 0 at row 8 to 15/16 at row 23. The flame's half width shrinks with it from 5 to
    // about 0.3 pixels while its colour goes from opaque yellow to nearly clear red.
    const double k = (y - 8) / 16.0;
    const double w = 5 * (1 - k);
    const uint32_t c = mix(0xffd34aff, 0xf2531f00, k);
    // y % 3 shifts neighbouring rows by half a pixel left, none or right, which roughens the
    // flame's edge.
    for (int x = 0; x < 16; ++x)
      if (std::abs(x + 0.5 - 8 + ((y % 3) - 1) * 0.5) <= w) put(img, x, y, c);
  }
  // The rock comes after the flame so that it covers the flame's top rows; the bright line at row
  // 9 then goes over the rock.
  ellipse(img, 0, 0, 8, 6, 5, 5, 0x5a3a2aff);
  ellipse(img, 0, 0, 7, 5, 3, 3, 0x7a5a44ff);
  rect(img, 5, 9, 6, 1, 0xffd34aff);
  return img;
}

Image sanctuary() {
  constexpr int W = 128, H = 80, N = 30;
  Image img(W * N, H);
  for (int f = 0; f < N; ++f) {
    // The thirty frames make up one full turn of 12 degrees a step, so playback can go from the
    // last frame back to the first without a jump.
    const double turn = f * 2 * PI / N;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Dividing by half the width and half the height turns the frame into a unit circle, so
        // the rings below come out as ellipses that fit 128 by 80.
        const double dx = (x + 0.5 - W / 2.0) / (W / 2.0), dy = (y + 0.5 - H / 2.0) / (H / 2.0);
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 1) continue;
        const double a = std::atan2(dy, dx);
        uint32_t c = 0;
        // The order of the tests sets what lies on top: the two rings, then the twelve spokes,
        // then the faint fill. Adding 4 * PI keeps the fmod argument positive, since atan2 can
        // return down to -PI. Beyond a radius of 0.97 nothing matches, c stays zero and put skips
        // it.
        if (std::abs(r - 0.92) < 0.05) c = 0xfff8d0ff;
        else if (std::abs(r - 0.6) < 0.035) c = 0xffe89ad0;
        else if (r < 0.9 && std::fmod(a + turn + 4 * PI, PI / 6) < 0.09 && r > 0.3) c = 0xffe89a90;
        else if (r < 0.88) c = 0xffe89a30;
        put(img, f * W + x, y, c);
      }
  }
  return img;
}

// One frame of a placeholder sheet at progress t (0..1).
void frame(Image& img, int ox, int oy, const SheetName& s, double t, int i) {
  // A look that matches none of the names below is drawn as falling leaves, the final else.
  const uint32_t c = s.color, hot = mix(s.color, 0xffffffff, 0.55);
  const double c0 = SHEET_PX / 2.0;
  const std::string look = s.look;
  // Full strength up to t = 0.6, then a straight drop to 0 at t = 1; at t = 0.8 it is one half.
  // The last frame of a look that uses it is therefore empty. The orb ignores it because its
  // frames loop.
  const double fade = 1 - std::max(0.0, t - 0.6) / 0.4;
  if (look == "burst") {
    // The ring grows from radius 3 to 14 while its band thins from 4 pixels to 2, and the eight
    // sparks move outwards with it.
    ring(img, ox, oy, c0, c0, 3 + 11 * t, 2 + 2 * (1 - t), 1.0, rgba(c, fade));
    for (int k = 0; k < 8; ++k) {
      const double a = k * PI / 4 + 0.3, d = 4 + 13 * t;
      rect(img, ox + int(c0 + std::cos(a) * d), oy + int(c0 + std::sin(a) * d), 2, 2, rgba(hot, fade));
    }
    // The centre flash belongs to the opening frames: with 8 frames t is 0, 0.14 and 0.29 for the
    // first three, and the fourth is already past the limit.
    if (t < 0.3) ellipse(img, ox, oy, c0, c0, 4 * (1 - t), 4 * (1 - t), hot);
  } else if (look == "star") {
    // The arms grow from 2 pixels to 14 at about t = 0.42 and are back at 2 from t = 0.83; the min
    // stops the sine from going negative.
    const double s2 = 2 + 12 * std::sin(PI * std::min(t * 1.2, 1.0));
    rect(img, ox + int(c0 - s2), oy + int(c0) - 1, int(2 * s2), 2, rgba(c, fade));
    rect(img, ox + int(c0) - 1, oy + int(c0 - s2), 2, int(2 * s2), rgba(c, fade));
    rect(img, ox + int(c0 - s2 / 2), oy + int(c0 - s2 / 2), 1, 1, rgba(hot, fade));
    rect(img, ox + int(c0) - 2, oy + int(c0) - 2, 4, 4, rgba(hot, fade));
  } else if (look == "orb") {
    // The orb moves by frame number and not by t: its radius alternates between 7 and 8, and the
    // highlight steps through three positions.
    const double r = 7 + (i % 2);
    ellipse(img, ox, oy, c0, c0, r + 3, r + 3, rgba(c, 0.35));
    ellipse(img, ox, oy, c0, c0, r, r, c);
    ellipse(img, ox, oy, c0 + 1 + (i % 3) - 1, c0 - 1, r / 2.5, r / 2.5, hot);
  } else if (look == "ground") {
    // The disc starts at a fifth of its size and is full at t = 0.4. The factor 0.62 flattens it
    // to look like a circle lying on the ground, and the rays below use the same factor to stay in
    // its plane.
    ellipse(img, ox, oy, c0, c0 + 4, 14 * std::min(1.0, t * 2 + 0.2), 14 * 0.62 * std::min(1.0, t * 2 + 0.2),
            rgba(c, 0.5 * fade));
    for (int k = 0; k < 6; ++k) {
      const double a = k * PI / 3 + 0.4;
      for (int d = 0; d < int(12 * std::min(1.0, t * 2 + 0.2)); ++d)
        put(img, ox + int(c0 + std::cos(a) * d), oy + int(c0 + 4 + std::sin(a) * d * 0.62), rgba(hot, fade));
    }
  } else if (look == "pillar") {
    // The height goes from 4 to 30 pixels, reached at t = 2/3. Starting each rectangle at SHEET_PX
    // - h keeps its foot on the frame's bottom edge while it rises.
    const int h = int(4 + 26 * std::min(1.0, t * 1.5));
    rect(img, ox + 11, oy + SHEET_PX - h, 10, h, rgba(c, 0.6 * fade));
    rect(img, ox + 14, oy + SHEET_PX - h, 4, h, rgba(hot, fade));
  } else if (look == "cloud") {
    for (int k = 0; k < 5; ++k) {
      // Five puffs are spaced evenly around an ellipse, and t * 2 turns them by two radians over
      // the sheet.
      const double a = k * 2 * PI / 5 + t * 2;
      ellipse(img, ox, oy, c0 + std::cos(a) * 7, c0 + std::sin(a) * 4, 6, 5, rgba(c, 0.55 * fade));
    }
    ellipse(img, ox, oy, c0, c0, 6, 5, rgba(hot, 0.6 * fade));
  } else if (look == "splash") {
    for (int k = 0; k < 7; ++k) {
      // Each drop rises and falls along half a sine wave. The middle one climbs 16 pixels and the
      // outermost 6.4, which gives the splash a rounded crown.
      const double x = c0 + (k - 3) * 3.5, up = 16 * std::sin(PI * t) * (1 - std::abs(k - 3) / 5.0);
      rect(img, ox + int(x), oy + int(26 - up), 2, 3, rgba(k % 2 ? hot : c, fade));
    }
    ring(img, ox, oy, c0, 27, 4 + 8 * t, 1.5, 0.4, rgba(c, fade));
  } else {  // leaf
    for (int k = 0; k < 6; ++k) {
      // The multipliers on k scatter the leaves unevenly while giving the same places on every
      // run. With t they spread sideways and sink 14 pixels.
      const double x = c0 + std::cos(k * 1.7) * (4 + 10 * t), y = c0 - 6 + std::sin(k * 2.3) * 6 + 14 * t;
      rect(img, ox + int(x), oy + int(y), 3, 2, rgba(k % 2 ? hot : c, fade));
    }
  }
}

// At most eight frames go in a row. sheet and sheets_json both use this, so the table's cols
// matches the picture.
int cols_of(int frames) { return std::min(frames, 8); }

// The world's gathering and station sheets are played at about half size:
// their frames are drawn at twice the art pixel.
int zoom_of(const SheetName& s) {
  // rfind with position 0 tests for a prefix. The result also sets fw in the table, so a name that
  // matches gets 64-pixel frames in both places.
  const std::string n = s.name;
  return n.rfind("gather_", 0) == 0 || n.rfind("station_fx_", 0) == 0 || n == "craft_levelup" ? 2 : 1;
}

Image sheet(const SheetName& s) {
  // Adding cols - 1 rounds the row count up, so a partly filled last row still gets its space.
  const int cols = cols_of(s.frames), rows = (s.frames + cols - 1) / cols, k = zoom_of(s), px = SHEET_PX * k;
  Image img(cols * px, rows * px);
  for (int i = 0; i < s.frames; ++i) {
    Image one(SHEET_PX, SHEET_PX);  // drawn alone, so nothing spills into a neighbour
    // The last frame lands exactly on t = 1: with 8 frames the steps are i / 7. A sheet of one
    // frame uses 0.5, which avoids dividing by zero.
    frame(one, 0, 0, s, s.frames > 1 ? i / double(s.frames - 1) : 0.5, i);
    // Enlarges by repeating pixels: with k = 2 each drawn pixel becomes a 2 by 2 block and edges
    // stay hard.
    for (int y = 0; y < px; ++y)
      for (int x = 0; x < px; ++x) img.set_pixel((i % cols) * px + x, (i / cols) * px + y, one.get_pixel(x / k, y / k));
  }
  return img;
}

}  // namespace

// Each name becomes both a file name and a key in the table, so names must be unique. The list is
// built once, on the first call, and the returned reference stays valid until the program ends.
const std::vector<SheetName>& sheet_names() {
  static const std::vector<SheetName> names = {
      {"cp_m4_3_Cycle", 8, "cloud", 0xb8b8c8ff},       {"craft_levelup", 8, "ground", 0xffd86aff},
      {"levelup_pillar", 8, "pillar", 0xffd86aff},     {"levelup_burst", 8, "burst", 0xffe89aff},
      {"dw_magic_orb", 4, "orb", 0xb080ffff},          {"ss_burst", 6, "burst", 0xf0f0ffff},
      {"cp_crack", 8, "ground", 0x8a6a4aff},           {"cp_lava_pool", 8, "ground", 0xff6a2aff},
      {"cp_smoke_ring", 8, "cloud", 0x8a8a8aff},       {"cp_explosion_circle", 8, "burst", 0xff8a3aff},
      {"cp_geyser", 8, "splash", 0x8ad8ffff},          {"zone_lightning", 8, "ground", 0xffe14aff},
      {"zone_meteor", 8, "ground", 0xff5a3aff},        {"zone_mud", 8, "ground", 0x7a5a3aff},
      {"zone_holy", 8, "ground", 0xfff0a0ff},          {"fx_fire_nova", 8, "burst", 0xff7a2aff},
      {"fx_poison_cloud", 8, "cloud", 0x7ed957ff},     {"fx_ice_nova", 8, "burst", 0x7fd4ffff},
      {"fx_blizzard", 8, "cloud", 0xdaf0ffff},         {"fx_quake", 8, "ground", 0x9a7a5aff},
      {"fx_caltrops", 6, "ground", 0xa0a8b0ff},        {"fx_bear_trap", 6, "ground", 0x8a9098ff},
      {"cp_fireball", 4, "orb", 0xff7a2aff},           {"ss_icespear", 4, "orb", 0x7fd4ffff},
      {"dw_darkness_bolt", 4, "orb", 0x8a4ac0ff},      {"dw_arcane_bolt", 4, "orb", 0xc080ffff},
      {"dw_light_bolt", 4, "orb", 0xfff0a0ff},         {"gather_perfect_star", 6, "star", 0xffe87aff},
      {"gather_ore_hit", 6, "burst", 0xc8d8e8ff},      {"gather_ore_break", 8, "burst", 0x8fa3b8ff},
      {"gather_wood_hit", 6, "leaf", 0x6fcf6fff},      {"gather_wood_fall", 8, "leaf", 0x8a6a3aff},
      {"gather_herb_burst", 6, "leaf", 0xf0a8dcff},    {"gather_fish_splash", 6, "splash", 0xbfe8ffff},
      {"gather_fish_catch", 8, "splash", 0x8ad8ffff},  {"station_fx_ferraria", 8, "burst", 0xff9a3cff},
      {"station_fx_alquimia", 8, "cloud", 0x7be07bff}, {"station_fx_culinaria", 8, "cloud", 0xffd27aff},
      {"station_fx_marcenaria", 8, "leaf", 0xd9a066ff}, {"station_fx_joalharia", 8, "star", 0x6fd0ffff},
      {"station_fx_alfaiataria", 8, "star", 0xff7aa8ff}, {"station_fx_encantamento", 8, "star", 0xb57bffff},
      {"station_fx_mineracao", 8, "burst", 0xc9d3ddff}, {"station_fx_lenhador", 8, "leaf", 0x8fd65aff},
      {"station_fx_colheita", 8, "leaf", 0xf0a8dcff},  {"station_fx_pesca", 8, "splash", 0x6fd0ffff},
  };
  return names;
}

// The elemental companion: 6 x 2 frames of 32 x 40 px in four grey levels
// (shadow, body, light, core) that the palette shader recolours; row 1
// idles, row 2 lifts its arms while it heals.
Image elemental_sheet() {
  constexpr int W = 32, H = 40;
  constexpr uint32_t SH = 0x404040ff, BO = 0x808080ff, LI = 0xc0c0c0ff, CO = 0xffffffff;
  Image img(W * 6, H * 2);
  for (int row = 0; row < 2; ++row)
    for (int f = 0; f < 6; ++f) {
      const int ox = f * W, oy = row * H;
      // Six steps cover one full cycle, so frame 5 leads back into frame 0. Sway and breath are a
      // sine and a cosine, so one is at its peak when the other passes through zero.
      const double t = f / 6.0 * 2 * 3.14159265;
      const double sway = std::sin(t) * 1.2, breath = std::cos(t) * 0.8;
      // Tail curling below, body, head.
      ellipse(img, ox, oy, 16 + sway * 1.5, 33, 4 + breath * 0.3, 4, SH);
      // The shadow ellipse is one pixel larger than the body painted over it and sits one pixel
      // lower, which leaves a dark rim at the sides and below.
      ellipse(img, ox, oy, 16 + sway, 24, 9 + breath * 0.4, 10, SH);
      ellipse(img, ox, oy, 16 + sway, 23, 8 + breath * 0.4, 9, BO);
      ellipse(img, ox, oy, 16 + sway * 0.5, 12, 7, 7, SH);
      ellipse(img, ox, oy, 16 + sway * 0.5, 12, 6, 6, BO);
      ellipse(img, ox, oy, 14 + sway * 0.5, 10, 3, 3, LI);
      ellipse(img, ox, oy, 14 + sway, 21, 3, 5, LI);
      // The core's radius is 2 while idling and 3 while healing.
      ellipse(img, ox, oy, 16 + sway, 24, 2 + (row ? 1.0 : 0.0), 2 + (row ? 1.0 : 0.0), CO);
      // Eyes.
      put(img, ox + int(14 + sway * 0.5), oy + 12, SH);
      put(img, ox + int(18 + sway * 0.5), oy + 12, SH);
      // Arms: down at rest, raised while healing.
      const int ay = row ? 14 - int(breath) : 24 + int(breath);
      rect(img, ox + 5, oy + ay, 3, 5, BO);
      rect(img, ox + 24, oy + ay, 3, 5, BO);
      put(img, ox + 6, oy + ay, LI);
      put(img, ox + 25, oy + ay, LI);
      // The healing row adds a bright spark two pixels above the top of each arm.
      if (row) {
        put(img, ox + 6, oy + ay - 2, CO);
        put(img, ox + 25, oy + ay - 2, CO);
      }
    }
  return img;
}

std::vector<Piece> draw_all() {
  std::vector<Piece> out;
  out.push_back({"assets/vfx/tex/arrows.png", arrows()});
  out.push_back({"assets/vfx/tex/lances.png", lances()});
  out.push_back({"assets/vfx/tex/knives.png", knives()});
  out.push_back({"assets/vfx/tex/javelin.png", javelin()});
  for (const ProjLook& p : PROJ) out.push_back({std::string("assets/vfx/tex/projectiles/") + p.name + ".png", projectile(p)});
  out.push_back({"assets/vfx/tex/rune_a.png", runes(1)});
  out.push_back({"assets/vfx/tex/rune_b.png", runes(2)});
  out.push_back({"assets/vfx/tex/rune_c.png", runes(3)});
  out.push_back({"assets/vfx/tex/noise_fbm.png", noise_fbm()});
  out.push_back({"assets/vfx/tex/noise_streak.png", noise_streak()});
  out.push_back({"assets/vfx/meteor.png", meteor()});
  out.push_back({"assets/vfx/sanc.png", sanctuary()});
  out.push_back({"assets/vfx/tex/elemental.png", elemental_sheet()});
  // The path is built from the same folder and name that sheets_json writes, so each table entry
  // points at a file made here.
  for (const SheetName& s : sheet_names()) out.push_back({std::string(SHEET_FOLDER) + s.name + ".png", sheet(s)});
  return out;
}

std::string sheets_json() {
  std::vector<SheetName> sorted = sheet_names();
  // Turning one side into a std::string compares the text; comparing the two char pointers would
  // order them by address. The sort works on a copy, so sheet_names keeps its own order.
  std::sort(sorted.begin(), sorted.end(), [](const SheetName& a, const SheetName& b) { return std::string(a.name) < b.name; });
  std::ostringstream o;
  o << "{\n";
  for (size_t i = 0; i < sorted.size(); ++i) {
    const SheetName& s = sorted[i];
    o << "  \"" << s.name << "\": {\"path\": \"" << SHEET_FOLDER << s.name << ".png\", \"cols\": " << cols_of(s.frames)
      << ", \"frames\": " << s.frames << ", \"fps\": 14, \"fw\": " << SHEET_PX * zoom_of(s);
    // Orbs get an opening part and a part to repeat: with 4 frames, start is 0 to 1 and loop is 2
    // to 3. An orb needs at least 3 frames, or the loop would end before it begins.
    if (std::string(s.look) == "orb") o << ", \"ranges\": {\"start\": [0, 1], \"loop\": [2, " << s.frames - 1 << "]}";
    // JSON allows no comma after the last entry.
    o << "}" << (i + 1 < sorted.size() ? "," : "") << "\n";
  }
  o << "}\n";
  return o.str();
}

// Stops at the first image that cannot be saved, leaving the earlier ones on disk and the table
// unwritten.
bool write_all(const std::string& root) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const Piece& p : draw_all()) {
    const fs::path path = fs::path(root) / p.path;
    // The error code is not looked at here; if the folder could not be made, saving the image into
    // it fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    if (!p.image.save_png(path.string())) {
      engine::log_warning("[vfxgen] could not write " + path.string());
      return false;
    }
  }
  const fs::path table = fs::path(root) / SHEETS_PATH;
  fs::create_directories(table.parent_path(), ec);
  // Binary mode keeps each newline as a single byte on every platform, which matters because
  // vfxgen --check compares files byte for byte.
  std::ofstream out(table, std::ios::binary);
  out << sheets_json();
  if (!out) engine::log_warning("[vfxgen] could not write " + table.string());
  return bool(out);
}

}  // namespace vfxgen
