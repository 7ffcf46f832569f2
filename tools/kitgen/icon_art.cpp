/*
 * Draws the game's small signs, crest, minimap frame and backdrop from geometry. A shape is a
 * yes-or-no test on a point; shapes are joined or cut, and a picture object samples them at pixel
 * centres and paints them with or without relief. Later calls paint over earlier ones, so the
 * order of calls is the layering. Each picture is made on a small grid, then enlarged by a whole
 * number and gathered into the returned list with its folder and name. The inks are held by
 * reference while drawing, and no clock or system random is used, so equal inks give equal
 * pictures.
 */
#include "tools/kitgen/icon_art.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kitgen {

namespace {

// Shapes are tests on a pixel's centre, so they compose without rounding.
using Shape = std::function<bool(float x, float y)>;

struct P {
  float x, y;
};

Shape disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// A thick line with round ends: t is the nearest point along a–b, held to 0..1, and `half` is half
// the thickness. The ends must differ, since the squared length is the divisor.
Shape seg(P a, P b, float half) {
  return [=](float x, float y) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    float t = ((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy);
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    const float ex = a.x + t * dx - x, ey = a.y + t * dy - y;
    return ex * ex + ey * ey <= half * half;
  };
}
// Counts the edges crossed to the right of the point; an odd count means inside. An edge is used
// only when its ends lie on different sides of y, so level edges are skipped and the division
// never meets zero. Points go in order around the outline, without repeating the first, and
// hollows are allowed.
Shape poly(std::vector<P> pts) {
  return [pts = std::move(pts)](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > y) != (pts[j].y > y) &&
          x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        in = !in;
    return in;
  };
}
// Both shapes are copied into the result, so it can be built from temporaries. Joining before
// painting matters: the parts get one common outline instead of a line where they meet.
Shape any(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}
Shape minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}
// A five-pointed star, point up.
Shape star(float cx, float cy, float outer, float inner) {
  // Points alternate between the two radii every 36 degrees. The start at -90 degrees is the top,
  // as y grows downwards.
  std::vector<P> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = float(M_PI) * (-0.5f + float(i) / 5.0f);
    const float r = i % 2 ? inner : outer;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return poly(pts);
}

class Pic {
 public:
  Pic(const Inks& k, int w, int h) : _k(k), _img(w, h), _w(w), _h(h) {}

  // Points off the picture are dropped, so shapes and their outlines may hang over the edge.
  void px(int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < _w && y < _h) _img.set_color(x, y, c);
  }
  // Fills the shape, lights its top and left edge, shades its bottom and
  // right edge, and rings it with `outline` (none when clear).
  void shape(const Shape& in, Color body, Color outline, float light = 0.3f, float shade = 0.35f) {
    // The shape is sampled once per pixel into a mask. Neighbours are then read from the mask, not
    // from the picture, so what was painted earlier has no effect on edges.
    std::vector<uint8_t> m(size_t(_w * _h));
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x) m[size_t(y * _w + x)] = in(float(x) + 0.5f, float(y) + 0.5f);
    // Outside the picture counts as empty: a shape touching the border still gets its lit or
    // shaded edge there, but its outline has no room.
    auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < _w && y < _h && m[size_t(y * _w + x)]; };
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x) {
        if (at(x, y)) {
          Color c = body;
          // Light is tested first, so a pixel with both kinds of edge is lit; a line one pixel
          // wide comes out wholly in the light colour.
          if (!at(x - 1, y) || !at(x, y - 1)) c = body.lerp(_k.text, light);
          else if (!at(x + 1, y) || !at(x, y + 1)) c = body.lerp(_k.deepest, shade);
          // The outline lies outside the shape, on empty pixels that share a side with it;
          // diagonal contact does not count. It therefore adds a pixel all round, and it also runs
          // inside holes.
          px(x, y, c);
        } else if (outline.a > 0 && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) {
          px(x, y, outline);
        }
      }
  }
  // Flat, with no light, shade or outline.
  void flat(const Shape& in, Color c) {
    // A detail shows only where it covers a pixel's centre. A disc of radius 0.8 at (5, 7) reaches
    // four centres, each 0.71 away, and so paints a 2 × 2 dot; a much smaller one there would
    // paint nothing.
    for (int y = 0; y < _h; ++y)
      for (int x = 0; x < _w; ++x)
        if (in(float(x) + 0.5f, float(y) + 0.5f)) px(x, y, c);
  }
  // Each pixel becomes an s × s block, so edges stay hard.
  engine::Image scaled(int s) const { return _img.resized_nearest(_w * s, _h * s); }

 private:
  const Inks& _k;
  engine::Image _img;
  int _w, _h;
};

// ---- notice kinds: a 16-pixel sign in the kind's colour

Pic notice_info(const Inks& k, Color a) {
  Pic p(k, 16, 16);
  // Radius 6.8 covers pixels 1 to 14 across the middle, and the outline takes 0 and 15, so the
  // sign just fills its 16 pixels.
  p.shape(disc(8, 8, 6.8f), a, k.deepest);
  p.flat(any(box(7, 3.5f, 9, 5), any(box(6, 6.5f, 9, 7.5f), any(box(7, 7, 9, 11.5f), box(6, 11, 10, 12)))), k.text);
  return p;
}

Pic notice_warning(const Inks& k, Color a) {
  Pic p(k, 16, 16);
  p.shape(poly({{8, 1.2f}, {15, 14}, {1, 14}}), a, k.deepest);
  p.flat(any(poly({{7, 5}, {9, 5}, {8.6f, 10}, {7.4f, 10}}), box(7, 11, 9, 12.5f)), k.deepest);
  return p;
}

Pic notice_event(const Inks& k, Color a) {
  Pic p(k, 16, 16);
  p.shape(star(8, 8.6f, 7.2f, 3.1f), a, k.deepest, 0.45f);
  p.flat(disc(8, 8.4f, 1.2f), k.text.lerp(a, 0.3f));
  return p;
}

Pic notice_maintenance(const Inks& k, Color a) {
  Pic p(k, 16, 16);
  // cos(8 × angle) peaks eight times a turn, giving eight teeth out to 6.6 with gaps at 5.0.
  // Anything within 2.1 of the centre is the hole.
  const Shape gear = [](float x, float y) {
    const float dx = x - 8, dy = y - 8, r = std::sqrt(dx * dx + dy * dy);
    const float th = std::atan2(dy, dx);
    const float edge = std::cos(8 * th) > 0.1f ? 6.6f : 5.0f;
    return r <= edge && r > 2.1f;
  };
  p.shape(gear, a, k.deepest);
  return p;
}

// ---- the pet's stances: one sign each, in the stance's colour

Pic stance_follow(const Inks& k) {
  Pic p(k, 16, 16);
  p.shape(any(box(2, 6.5f, 9, 9.5f), poly({{8.5f, 2.5f}, {14.5f, 8}, {8.5f, 13.5f}})), k.success, k.deepest);
  return p;
}

Pic stance_defend(const Inks& k) {
  Pic p(k, 16, 16);
  // Straight sides down to y = 8, then 0.85 narrower on each side per unit. At y = 13.5 the half
  // width is 0.825, two pixels; at 14.5 it is below zero, so that row stays empty.
  const Shape shield = [](float x, float y) {
    const float half = y < 8 ? 5.5f : 5.5f - (y - 8) * 0.85f;
    return y >= 2 && y <= 14.5f && std::fabs(x - 8) <= half;
  };
  p.shape(shield, k.mp, k.deepest);
  p.flat(any(box(7.2f, 4, 8.8f, 12), box(4.5f, 6, 11.5f, 7.5f)), k.gold);
  return p;
}

Pic stance_attack(const Inks& k) {
  Pic p(k, 16, 16);
  // Painted from the blade to the grip, so the guard covers the blade's lower end.
  p.shape(poly({{13.8f, 1.6f}, {14.4f, 2.2f}, {7.2f, 10.2f}, {5.8f, 8.8f}}), k.text.lerp(k.stone, 0.35f), k.deepest);
  p.shape(seg({3.6f, 7.6f}, {8.4f, 12.4f}, 1.0f), k.gold, k.deepest);
  p.shape(seg({2.2f, 13.8f}, {5.2f, 10.8f}, 0.9f), k.hp_low, k.deepest);
  return p;
}

Pic stance_passive(const Inks& k) {
  Pic p(k, 16, 16);
  // A crescent: the second disc bites away the upper right of the first.
  p.shape(minus(disc(7.5f, 8.5f, 6.2f), disc(10.6f, 6.2f, 5.2f)), k.parchment, k.deepest, 0.2f);
  return p;
}

// ---- mail and invitations: an envelope with the kind's badge

void envelope(Pic& p, const Inks& k) {
  // Paints on the caller's picture, so the badge has to be drawn after this call to lie on top.
  const Color paper = k.parchment.lerp(k.bronze, 0.25f);
  p.shape(box(1.2f, 3.2f, 14.8f, 12.8f), paper, k.deepest, 0.2f);
  p.flat(any(seg({2, 4}, {8, 8.6f}, 0.5f), seg({14, 4}, {8, 8.6f}, 0.5f)), paper.lerp(k.deepest, 0.45f));
}

Pic mail(const Inks& k, const std::string& kind) {
  Pic p(k, 16, 16);
  // Returns before the envelope is drawn. A kind that matches no case further down keeps a plain
  // envelope.
  if (kind == "letter_news") {
    // A printed sheet rather than a letter.
    const Color paper = k.parchment.lerp(k.bronze, 0.15f);
    p.shape(box(3.2f, 1.2f, 12.8f, 14.8f), paper, k.deepest, 0.2f);
    p.flat(box(5, 3, 11, 4.8f), k.hp_low.lerp(k.deepest, 0.2f));
    // Each bar is 0.8 high and covers one row of centres, so it is one pixel thick. The last stops
    // at 9 instead of 11, like the end of a paragraph.
    for (float y : {7.0f, 9.0f, 11.0f, 13.0f}) p.flat(box(5, y, y == 13.0f ? 9 : 11, y + 0.8f), k.stone_dark);
    return p;
  }
  envelope(p, k);
  if (kind == "letter_system") {
    p.shape(disc(8, 8.6f, 2.4f), k.gold, k.deepest);
  } else if (kind == "letter_item") {
    p.shape(box(8.2f, 8.2f, 14.8f, 14.8f), k.bronze, k.deepest);
    p.flat(any(box(11, 8.2f, 12, 14.8f), box(8.2f, 11, 14.8f, 12)), k.gold);
  } else if (kind == "invite_friend") {
    // The curve (u² + v² - 1)³ = u²v³, filled inside. One unit is 3.4 pixels, and v is turned over
    // because the curve's lobes point up while y grows downwards.
    const Shape heart = [](float x, float y) {
      const float u = (x - 11.5f) / 3.4f, v = -(y - 11.6f) / 3.4f;
      const float s = u * u + v * v - 1;
      return s * s * s - u * u * v * v * v <= 0;
    };
    p.shape(heart, k.hp_low, k.deepest);
  } else if (kind == "invite_guild") {
    p.shape(box(9, 7.5f, 10, 15.5f), k.bronze, k.deepest);
    p.shape(poly({{10, 7.5f}, {15.5f, 7.5f}, {15.5f, 12.5f}, {12.75f, 11}, {10, 12.5f}}), k.mp, k.deepest);
  } else if (kind == "invite_party") {
    p.shape(any(disc(9.6f, 9.1f, 1.5f), box(8.2f, 12.2f, 11, 15.5f)), k.success.lerp(k.deepest, 0.3f), k.deepest);
    p.shape(any(disc(13.4f, 9.1f, 1.5f), box(12, 12.2f, 14.8f, 15.5f)), k.success, k.deepest);
  } else if (kind == "invite_trade") {
    p.shape(disc(10.6f, 12.4f, 2.6f), k.gold_dark, k.deepest);
    p.shape(disc(12.6f, 10.4f, 2.6f), k.gold, k.deepest);
  }
  return p;
}

// ---- crafts: the craft's tool or work

Pic craft(const Inks& k, const std::string& id) {
  // The id has to match one of the names below; any other returns the picture with nothing painted
  // on it.
  Pic p(k, 16, 16);
  const Color wood = k.bronze.lerp(k.deepest, 0.2f), iron = k.stone.lerp(k.text, 0.35f);
  if (id == "mineracao") {
    p.shape(seg({4, 13}, {11, 6}, 0.9f), wood, k.deepest);
    // Part of a ring around (11.5, 10.5), between radius 6.6 and 8.2. The limits on y and x keep
    // only the upper arc, which forms the curved head.
    const Shape head = [](float x, float y) {
      const float dx = x - 11.5f, dy = y - 10.5f, r = std::sqrt(dx * dx + dy * dy);
      return r >= 6.6f && r <= 8.2f && y < 7.5f && x > 5.5f;
    };
    p.shape(head, iron, k.deepest);
  } else if (id == "lenhador") {
    p.shape(seg({4, 14}, {10, 3}, 0.9f), wood, k.deepest);
    p.shape(poly({{8.5f, 3.5f}, {13.5f, 2}, {14.5f, 8.5f}, {10, 7}}), iron, k.deepest);
  } else if (id == "pesca") {
    p.shape(any(disc(7, 8, 4.2f), poly({{10, 8}, {15, 4}, {15, 12}})), k.mp.lerp(k.text, 0.2f), k.deepest);
    p.flat(disc(5, 7, 0.8f), k.deepest);
  } else if (id == "colheita") {
    // An outline with alpha 0 switches the ring off, so the thin stem stays thin.
    p.shape(seg({8, 15}, {8, 6}, 0.5f), k.hp.lerp(k.xp, 0.4f), k.deepest.with_alpha(0));
    // Three pairs of grains, 3 units apart, one on either side of the stem; the single grain at
    // the top comes last.
    for (float y : {4.0f, 7.0f, 10.0f}) {
      p.shape(disc(6.2f, y + 0.6f, 1.5f), k.xp, k.deepest);
      p.shape(disc(9.8f, y + 0.6f, 1.5f), k.xp, k.deepest);
    }
    p.shape(disc(8, 2.6f, 1.4f), k.xp, k.deepest);
  } else if (id == "ferraria") {
    p.shape(poly({{1.5f, 5}, {14.5f, 5}, {14.5f, 7}, {11, 8.5f}, {10.5f, 11}, {12.5f, 13.5f}, {3.5f, 13.5f},
                  {5.5f, 11}, {5, 8.5f}, {3, 7.5f}}),
            k.stone_dark.lerp(k.stone, 0.6f), k.deepest);
  } else if (id == "marcenaria") {
    p.shape(box(2, 9, 14, 12.5f), wood.lerp(k.xp, 0.2f), k.deepest);
    p.shape(poly({{3, 3}, {13, 5}, {13, 7.5f}, {3, 7.5f}}), iron, k.deepest);
    for (float x : {4.5f, 6.5f, 8.5f, 10.5f}) p.flat(box(x, 7.5f, x + 0.9f, 8.4f), iron.lerp(k.deepest, 0.4f));
  } else if (id == "alfaiataria") {
    p.shape(box(2.5f, 6, 9.5f, 13), k.hp_low.lerp(k.mp, 0.5f), k.deepest);
    p.flat(any(box(2.5f, 6, 9.5f, 6.8f), box(2.5f, 12.2f, 9.5f, 13)), wood);
    p.shape(seg({10.5f, 13.5f}, {14.5f, 2.5f}, 0.55f), iron, k.deepest);
  } else if (id == "joalharia") {
    p.shape(poly({{4, 3}, {12, 3}, {15, 6.5f}, {8, 14.5f}, {1, 6.5f}}), k.mp.lerp(k.text, 0.3f), k.deepest, 0.5f);
    p.flat(any(seg({1.5f, 6.5f}, {14.5f, 6.5f}, 0.4f), seg({8, 6.5f}, {8, 13}, 0.4f)), k.mp.lerp(k.deepest, 0.2f));
  } else if (id == "alquimia") {
    p.shape(any(disc(8, 10.5f, 4.4f), box(6.5f, 2.5f, 9.5f, 7)), k.text.lerp(k.mp, 0.4f), k.deepest);
    // The liquid is a smaller disc inside the glass with everything above 9.5 cut off, which
    // leaves a level surface and a rim of glass.
    p.flat(minus(disc(8, 10.5f, 3.4f), box(0, 0, 16, 9.5f)), k.hp.lerp(k.xp, 0.3f));
    p.flat(box(6, 1.5f, 10, 2.6f), wood);
  } else if (id == "culinaria") {
    // The box removes the upper part of the disc down to 7.5, leaving the bowl; the food is then
    // laid along its rim.
    p.shape(minus(disc(8, 6.5f, 6.5f), box(0, 0, 16, 7.5f)), k.stone_dark.lerp(k.stone, 0.5f), k.deepest);
    p.flat(box(3, 7, 13, 8), k.hp_low.lerp(k.xp, 0.5f));
    for (float x : {5.5f, 8.0f, 10.5f}) p.flat(seg({x, 1.5f}, {x + 0.6f, 4.5f}, 0.45f), k.text.with_alpha(0.55f));
  } else if (id == "encantamento") {
    const Color arcane = k.mp.lerp(k.hp_low, 0.45f);
    p.shape(star(8, 8.5f, 6.8f, 2.6f), arcane, k.deepest, 0.5f);
    p.flat(disc(8, 8.3f, 1.1f), k.text);
  }
  return p;
}

// ---- the crest: a gold medallion holding a crown

Pic crest(const Inks& k) {
  Pic p(k, 64, 64);
  p.shape(disc(32, 32, 29), k.gold, k.deepest, 0.35f, 0.4f);
  // The smaller disc covers the middle of the gold one. A band of about four pixels stays, and the
  // dark gold outline takes the innermost of them.
  p.shape(disc(32, 32, 25), k.panel.lerp(k.mp, 0.15f), k.gold_dark, 0.1f, 0.3f);
  // Sixteen dots 22.5 degrees apart, at radius 27, the middle of the band between 25 and 29.
  for (int i = 0; i < 16; ++i) {
    const float a = float(M_PI) * float(i) / 8.0f;
    p.flat(disc(32 + 27 * std::cos(a), 32 + 27 * std::sin(a), 0.9f), k.gold_bright);
  }
  const Shape crown = any(box(19, 37, 45, 43),
                          poly({{19, 38}, {17, 22}, {25, 30}, {32, 18}, {39, 30}, {47, 22}, {45, 38}}));
  p.shape(crown, k.gold, k.deepest, 0.4f, 0.4f);
  p.flat(box(19, 39, 45, 40.5f), k.gold_dark);
  for (float x : {24.0f, 32.0f, 40.0f}) p.shape(disc(x, 34, 1.7f), x == 32 ? k.hp_low : k.mp, k.deepest);
  // Set half a unit above the crown's tips and painted last, so the balls cap the points.
  for (P tip : {P{17, 21.5f}, P{32, 17.5f}, P{47, 21.5f}}) p.shape(disc(tip.x, tip.y, 1.8f), k.gold_bright, k.deepest);
  return p;
}

// ---- the minimap's frame: a gold band with studs, clear inside so the map
// shows through; drawn at its natural 172 so the HUD need not scale it

Pic minimap_ring(const Inks& k) {
  // Half of 172, so the ring is centred. The studs below sit at radius 80 and reach 84.5, which
  // leaves room for their outline inside 86.
  constexpr float C = 86;
  Pic p(k, 172, 172);
  // Cutting the inner disc out, rather than painting over it, is what keeps the middle unpainted.
  p.shape(minus(disc(C, C, 84), disc(C, C, 76)), k.gold, k.deepest, 0.35f, 0.45f);
  p.flat(minus(disc(C, C, 79.5f), disc(C, C, 78.5f)), k.gold_dark);
  for (int i = 0; i < 8; ++i) {
    const float a = float(M_PI) * float(i) / 4.0f;
    const float x = C + 80 * std::cos(a), y = C + 80 * std::sin(a);
    // Even studs fall at right, bottom, left and top and are bronze; the odd ones on the diagonals
    // are bright gold.
    p.shape(disc(x, y, 4.5f), i % 2 ? k.gold_bright : k.bronze, k.deepest, 0.5f, 0.4f);
  }
  return p;
}

// ---- staff badges: a small shield in the rank's colour

Pic staff_badge(const Inks& k, Color ink) {
  Pic p(k, 12, 12);
  // The corners are cut to meet in one point at the bottom, and the two bars painted after it form
  // a cross inside.
  const Shape shield = poly({{1.5f, 1.5f}, {10.5f, 1.5f}, {10.5f, 6}, {6, 10.8f}, {1.5f, 6}});
  p.shape(shield, ink, k.deepest, 0.45f, 0.4f);
  p.flat(box(5.3f, 3, 6.7f, 7.5f), k.text);
  p.flat(box(3.5f, 4.3f, 8.5f, 5.7f), k.text);
  return p;
}

// ---- the loading and creation backdrop: a night over hills and a keep

uint32_t mix(uint32_t x) {
  // Scatters neighbouring inputs across all 32 bits. Each step can be undone, so different inputs
  // never give the same output.
  x ^= x >> 16, x *= 0x7feb352dU, x ^= x >> 15, x *= 0x846ca68bU, x ^= x >> 16;
  return x;
}

Pic backdrop(const Inks& k) {
  constexpr int W = 320, H = 180;
  Pic p(k, W, H);
  const Color sky_top = k.deepest.lerp(k.mp, 0.12f), sky_low = k.elevated.lerp(k.mp, 0.3f);
  for (int y = 0; y < H; ++y) {
    // Dividing by H - 1 makes the first row exactly the top colour and the last row exactly the
    // low one.
    const Color row = sky_top.lerp(sky_low, float(y) / float(H - 1));
    for (int x = 0; x < W; ++x) p.px(x, y, row);
  }
  for (uint32_t i = 0; i < 140; ++i) {
    // Counting from 1 matters, as mix(0) is 0. Different parts of the hash give the place and the
    // brightness, so the stars fall the same way on every run.
    const uint32_t h = mix(i + 1);
    // The % 110 keeps stars in the upper part of the sky; the hills painted later cover those that
    // fall behind them.
    const int x = int(h % W), y = int((h >> 12) % 110);
    p.px(x, y, k.text.lerp(sky_top, 0.2f + float((h >> 24) % 5) * 0.15f));
  }
  p.shape(disc(250, 38, 13), k.parchment.lerp(k.text, 0.4f), k.deepest.with_alpha(0), 0.1f, 0.15f);
  p.flat(disc(246, 34, 2.5f), k.parchment.lerp(k.stone, 0.3f));
  // Fills everything from a wavy line down to the bottom. The line strays from `base` by at most
  // a1 + a2: with 112, 12 and 6 it stays between 94 and 130. Ridges must be painted from far to
  // near, since each one covers what lies below its line.
  const auto ridge = [](float base, float a1, float f1, float a2, float f2) {
    return [=](float x, float y) { return y >= base + a1 * std::sin(x * f1) + a2 * std::sin(x * f2 + 1.7f); };
  };
  p.flat(ridge(112, 12, 0.021f, 6, 0.057f), k.stone_dark.lerp(sky_low, 0.45f));
  p.flat(ridge(132, 8, 0.017f, 4, 0.043f), k.stone_dark.lerp(k.deepest, 0.35f));
  // The keep on the near hill, windows lit.
  const Color wall = k.deepest.lerp(k.stone_dark, 0.35f);
  // The walls go down to 140, below the near hill's line at this place, so no sky shows under
  // them.
  const Shape keep = any(any(box(190, 96, 246, 140), box(180, 80, 194, 140)),
                         any(box(242, 84, 256, 140), poly({{206, 96}, {216, 64}, {226, 96}})));
  p.flat(keep, wall);
  // Battlements two pixels wide with gaps of two: x = 180, 184, 188 and 192 across the tower's 14
  // pixels.
  for (int x = 180; x < 194; x += 4) p.flat(box(float(x), 76, float(x) + 2, 80), wall);
  for (int x = 242; x < 256; x += 4) p.flat(box(float(x), 80, float(x) + 2, 84), wall);
  // A box includes its edges, so 1.5 × 2.5 from a whole position covers two by three centres. The
  // windows follow the walls, which would otherwise hide them.
  for (P w : {P{186, 92}, P{186, 110}, P{200, 108}, P{214, 104}, P{230, 108}, P{248, 98}, P{248, 116}})
    p.flat(box(w.x, w.y, w.x + 1.5f, w.y + 2.5f), k.gold_bright);
  // The last two ridges stand in front of the keep and are darker than the hills behind.
  p.flat(ridge(150, 5, 0.013f, 3, 0.071f), k.deepest.lerp(k.base, 0.4f));
  p.flat(ridge(166, 4, 0.029f, 2, 0.09f), k.deepest);
  return p;
}

}  // namespace

std::vector<KitPiece> draw_icons(const Inks& k) {
  std::vector<KitPiece> out;
  // The folder must end in a slash, because a piece's path is made by joining folder, name and
  // extension. The scale is the only place where the final size is set.
  auto add = [&](const char* folder, std::string name, const Pic& p, int scale) {
    out.push_back({folder, std::move(name), 0, false, p.scaled(scale)});
  };
  // Notice kinds in the notice's own kind colours; the card shows them at 48.
  add("assets/ui/notice/", "maintenance", notice_maintenance(k, Color(0.95f, 0.62f, 0.2f)), 3);
  add("assets/ui/notice/", "event", notice_event(k, Color(0.94f, 0.82f, 0.48f)), 3);
  add("assets/ui/notice/", "warning", notice_warning(k, Color(0.9f, 0.36f, 0.3f)), 3);
  add("assets/ui/notice/", "info", notice_info(k, Color(0.55f, 0.75f, 0.95f)), 3);

  // The same string picks the drawing and names the file, so a new kind needs an entry here and a
  // case in mail().
  for (const char* m : {"letter_system", "letter_item", "letter_news", "invite_friend", "invite_guild", "invite_party",
                        "invite_trade"})
    add("assets/ui/mail/", m, mail(k, m), 2);

  add(KIT_FOLDER, "stance_follow", stance_follow(k), 2);
  add(KIT_FOLDER, "stance_defend", stance_defend(k), 2);
  add(KIT_FOLDER, "stance_attack", stance_attack(k), 2);
  add(KIT_FOLDER, "stance_passive", stance_passive(k), 2);

  // These ids also select the branch in craft(), so both places have to change together.
  for (const char* c : {"mineracao", "lenhador", "pesca", "colheita", "ferraria", "marcenaria", "alfaiataria",
                        "joalharia", "alquimia", "culinaria", "encantamento"})
    add("assets/ui/crafts/", c, craft(k, c), 2);

  // 64 × 8 = 512, the size in the file's name.
  add("assets/ui/brand/", "crest_medalhao_coroa_512", crest(k), 8);
  // The entry screens' crest, drawn at 72 and smoothed.
  add("assets/ui/brand/", "crest", crest(k), 2);
  // 320 × 180 enlarged four times is 1280 × 720.
  add("assets/ui/", "quintarra_login_background", backdrop(k), 4);
  add("assets/ui/ornate/", "ring_minimap", minimap_ring(k), 1);
  // The plates draw the badge at 12; twice that keeps it sharp when scaled.
  add("assets/ui/staff/", "staff_cm", staff_badge(k, Color::hex(0x38e0c0ff)), 2);
  add("assets/ui/staff/", "staff_gm", staff_badge(k, Color::hex(0xffc43aff)), 2);
  add("assets/ui/staff/", "staff_adm", staff_badge(k, Color::hex(0xff3a5cff)), 2);
  return out;
}

}  // namespace kitgen
