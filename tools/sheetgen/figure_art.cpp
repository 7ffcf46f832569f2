/*
 * Draws the character and tool sprite sheets in code and writes them as PNG files. draw_figures
 * walks the races, classes, customization styles and tools; draw_piece or draw_tool makes one
 * sheet, and sheet_of runs a painter over it cell by cell. For each cell pose_of turns animation,
 * direction and frame into joint positions, and one painter draws a single layer from them. The
 * layers meet only through those shared numbers and the literal coordinates repeated between
 * painters, so moving a shoulder, hand or foot in one means moving it in the others. Within a cell
 * the order is paint, then outline, then mirror.
 */
#include "tools/sheetgen/figure_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <system_error>
#include <zlib.h>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_images.h"
#include "client/lpc/lpc_sheets.h"
#include "engine/io/image.h"

namespace sheetgen {

namespace fs = std::filesystem;

namespace {

// The painters use literal coordinates made for this size, with the middle at x = 32 and the soles
// at y = 59, so the constant can't change alone.
constexpr int CELL = 64;
constexpr double PI = 3.14159265358979323846;

// Four shades: lit side, body of the part, shadow side, a spot highlight.
struct Ramp {
  // Packed as 0xRRGGBBAA, the byte order write() puts out. A whole value of 0 means an empty pixel
  // to Canvas, so a drawn colour must not be 0.
  uint32_t light, mid, dark, hi;
};
// The source ramps of the palette files and of the built-in cloth table:
// pixels in these colours are the ones the builder recolours.
constexpr Ramp SKIN{0xd09a7aff, 0xc08a6aff, 0x8a5a44ff, 0xf0c8a8ff};
// SKIN moved one step lighter: its light, mid and dark are SKIN's hi, light and mid. The head
// therefore stands out from the neck while using just the colours of the skin ramp.
constexpr Ramp FACE{0xf0c8a8ff, 0xd09a7aff, 0xc08a6aff, 0xf0c8a8ff};
constexpr Ramp CLOTH{0xe5e6c7ff, 0xc4b59fff, 0x958080ff, 0xffffffff};
constexpr Ramp HAIR{0xf4b070ff, 0xe08a3cff, 0xb8682aff, 0x8a4a1cff};
// The dagger ramp (metal, then grip), so a dagger's material recolours it.
constexpr Ramp METAL{0xe5e6c7ff, 0xb19998ff, 0x726b7eff, 0xffffffff};
constexpr Ramp WOOD{0x723e2aff, 0x723e2aff, 0x411e05ff, 0x723e2aff};
// Colours no palette owns: they stay as drawn whatever the race or class.
constexpr Ramp BONE{0xe8e4d4ff, 0xc8c0a8ff, 0x968e7aff, 0xf8f6ecff};
constexpr Ramp ORB{0xc8ebffff, 0x78b4faff, 0x4678d2ff, 0xffffffff};
constexpr uint32_t EYE_WHITE = 0xf4f4f0ff, TUSK = 0xf2eed8ff, SOCKET = 0x1a1210ff;
// The orc's skin in the body palette file, for its eye sheets when the
// sheets are drawn where that file is not.
constexpr std::array<uint32_t, 4> GREEN_SKIN{0x9fd075ff, 0x81aa5fff, 0x7aa05aff, 0x536d3dff};

// Apart from choosing the drawing in draw_weapon, the kind sets how the weapon is held at rest:
// staff, spear and bow stand upright, the others hang down.
enum class Kind { Sword, Longsword, Dagger, Axe, Mace, Staff, Spear, Bow };
enum class Dress { Plate, Robe, Leather, Bare };

// A class that isn't listed, the empty name included, gets a Sword. Pieces drawn without a class,
// such as legs and hair, rely on that fallback to have a kind for pose_of.
Kind weapon_of(std::string_view klass) {
  static const std::map<std::string_view, Kind> table{
      {"warrior", Kind::Longsword}, {"paladin", Kind::Sword}, {"rogue", Kind::Dagger}, {"barbarian", Kind::Axe},
      {"cleric", Kind::Mace},       {"mage", Kind::Staff},    {"lancer", Kind::Spear}, {"archer", Kind::Bow}};
  const auto it = table.find(klass);
  return it == table.end() ? Kind::Sword : it->second;
}

// Depends on the class name alone, apart from weapon_of, so a new class needs an entry in both or
// takes Plate and a Sword.
Dress dress_of(std::string_view klass) {
  if (klass == "mage" || klass == "cleric") return Dress::Robe;
  if (klass == "archer" || klass == "rogue") return Dress::Leather;
  if (klass == "barbarian") return Dress::Bare;
  return Dress::Plate;  // warrior, paladin, lancer and any class of its own
}

// One 64-pixel cell being drawn; parts keep a one-pixel margin so the
// outline always fits inside the cell.
struct Canvas {
  // Row by row, pixel (x, y) at y * CELL + x, with 0 for empty.
  std::array<uint32_t, CELL * CELL> px{};
  // The bounds start inside out, so outline() on a blank canvas loops from row 63 to row 0 and
  // does nothing.
  int x0 = CELL, y0 = CELL, x1 = -1, y1 = -1;  // what has been drawn

  // Anything outside 1 to 62 is dropped silently, so painters may run over the edge without
  // checks. A later call replaces the earlier colour with no blending, which makes the drawing
  // order the stacking order.
  void set(int x, int y, uint32_t c) {
    if (x < 1 || y < 1 || x > CELL - 2 || y > CELL - 2) return;
    px[size_t(y * CELL + x)] = c;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  uint32_t get(int x, int y) const {
    return x < 0 || y < 0 || x >= CELL || y >= CELL ? 0u : px[size_t(y * CELL + x)];
  }
  // Every empty pixel beside a drawn one becomes outline: each part's
  // silhouette is closed by construction.
  void outline() {
    // Neighbours are read from a copy. Reading the live pixels would mix freshly laid outline into
    // the test while the loop is still running.
    const auto src = px;
    const auto filled = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= CELL || y >= CELL) return false;
      const uint32_t c = src[size_t(y * CELL + x)];
      // Outline pixels don't count as filled, so a rim already laid by stroke() gets no second
      // line around it.
      return c != 0 && c != OUTLINE;
    };
    // The range reaches one pixel past the drawn bounds, because that is where the outline falls.
    // Only the four direct neighbours count, so corners stay open on the diagonal.
    for (int y = std::max(0, y0 - 1); y <= std::min(CELL - 1, y1 + 1); ++y)
      for (int x = std::max(0, x0 - 1); x <= std::min(CELL - 1, x1 + 1); ++x)
        if (src[size_t(y * CELL + x)] == 0 &&
            (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1)))
          px[size_t(y * CELL + x)] = OUTLINE;
  }
  // Column x becomes 63 - x. The bounds are not flipped with the pixels, so outline() has to run
  // before this, as it does when sheet_of mirrors a finished cell.
  void mirror() {
    for (int y = 0; y < CELL; ++y) std::reverse(px.begin() + y * CELL, px.begin() + (y + 1) * CELL);
  }
};

// Shaded by where the pixel lies in the part: lit from the upper left.
uint32_t shade(const Ramp& r, double s) { return s < -0.45 ? r.light : s > 0.45 ? r.dark : r.mid; }

// nx and ny run from -1 to 1 across the oval, and 0.6 and 0.8 weight them toward the lower right.
// The left edge (-1, 0) gives -0.6 and is light, the centre gives 0 and is mid, the right edge
// gives 0.6 and is dark. y_min and y_max are inclusive rows that cut the shape, which hair uses to
// stop above the eyes.
void oval(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& r, int y_min = -99, int y_max = 999) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
    if (y < y_min || y > y_max) continue;
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny <= 1.0) c.set(x, y, shade(r, nx * 0.6 + ny * 0.8));
    }
  }
}

// Both corners are included, and a box whose end lies before its start draws nothing. Three or
// more columns get a light left and a dark right edge; two columns are mid and dark; a single
// column is mid.
void box(Canvas& c, int x0, int y0, int x1, int y1, const Ramp& r) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) c.set(x, y, x == x0 && x1 > x0 + 1 ? r.light : x == x1 && x1 > x0 ? r.dark : r.mid);
}

// A round-ended stroke of width w; `rim` first lays a one-pixel outline
// around it, so a limb crossing its own part still reads apart.
void stroke(Canvas& c, double x0, double y0, double x1, double y1, double w, uint32_t colour, bool rim = false) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Two discs per pixel of length leave no gaps. The minimum of 1 keeps i / steps defined when
  // both ends coincide, and then the stroke is a plain disc.
  const int steps = std::max(1, int(std::ceil(len * 2)));
  // Pass 0 lays the whole rim one pixel wider, pass 1 the colour on top. Doing both disc by disc
  // would let each new rim cut into the colour before it.
  for (int pass = rim ? 0 : 1; pass < 2; ++pass) {
    const double rad = w / 2 + (pass == 0 ? 1.0 : 0.0);
    const uint32_t col = pass == 0 ? OUTLINE : colour;
    for (int i = 0; i <= steps; ++i) {
      const double t = double(i) / steps, cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
      for (int y = int(std::floor(cy - rad)); y <= int(std::ceil(cy + rad)); ++y)
        for (int x = int(std::floor(cx - rad)); x <= int(std::ceil(cx + rad)); ++x) {
          // A pixel belongs to the stroke when its centre does, so for thin widths it matters
          // whether the ends sit on whole or half coordinates.
          const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
          if (dx * dx + dy * dy <= rad * rad) c.set(x, y, col);
        }
    }
  }
}

// Where every layer puts its parts in one frame.
struct Pose {
  bool side = false;  // seen from the side, facing right (left is drawn mirrored)
  bool back = false;  // seen from behind (drawn as the front, mirrored)
  int bob = 0;        // the upper body's drop this frame
  int lift[2]{};      // front: how far each foot is raised
  int stride = 0;     // side: how far the near foot is ahead (the far one as far behind)
  double hx = 0, hy = 0;  // the weapon hand
  double ox = 0, oy = 0;  // the other hand
  int angle = 0;          // the weapon, degrees clockwise from straight up
  int draw = -1;          // shoot: how far the string is pulled back; -1 not drawn
};

// Sets a resting pose, then lets the animation's branch overwrite parts of it; an animation with
// no branch, and walk frame 0, keep the rest. The kind changes nothing but the angle. Hands must
// stay independent of it, because bodies are drawn without a class and still have to meet each
// class's weapon.
Pose pose_of(std::string_view anim, int dir, int frame, Kind kind) {
  Pose p;
  // The fall is posed from the front whatever direction is asked for.
  if (anim == "hurt") dir = 2;
  p.side = dir == 1 || dir == 3;
  p.back = dir == 0;
  const bool pole = kind == Kind::Staff || kind == Kind::Spear || kind == Kind::Bow;
  p.hx = p.side ? 34 : 23;
  p.hy = 43;
  p.ox = p.side ? 30 : 40;
  p.oy = 43;
  // At rest, 125 points a short weapon forward and down in side view, and 195 points it down and
  // slightly left in front view.
  p.angle = pole ? 0 : p.side ? 125 : 195;
  // Looks up hand x, hand y and weapon angle for the frame. A frame past the table holds its last
  // entry, so frame 7 of six entries reads index 5. The other hand is left at rest.
  const auto pick = [&](std::initializer_list<std::array<int, 3>> side, std::initializer_list<std::array<int, 3>> front) {
    const auto& t = p.side ? side : front;
    const auto& e = *(t.begin() + std::min<size_t>(size_t(frame), t.size() - 1));
    p.hx = e[0];
    p.hy = e[1];
    p.angle = e[2];
  };
  if (anim == "walk" && frame > 0) {
    // Frames 1 to 8 make one full cycle in steps of 45 degrees: s is 0 at frame 1, 1 at frame 3, 0
    // at frame 5 and -1 at frame 7. The body dips one pixel at frames 3 and 7, where the stride is
    // widest.
    const double s = std::sin((frame - 1) * PI / 4);
    p.bob = std::fabs(s) > 0.9 ? 1 : 0;
    if (p.side) {
      // The arms swing against the legs. At frame 3 the near foot is 4 ahead, while the weapon
      // hand goes back from 34 to 31 and the other hand forward from 30 to 33.
      p.stride = int(std::lround(4 * s));
      p.hx -= std::lround(3 * s);
      p.ox += std::lround(3 * s);
    } else {
      // Clamping at 0 means one foot at most is off the ground: s = 1 lifts the first by 2, s = -1
      // the second.
      p.lift[0] = std::max(0, int(std::lround(2 * s)));
      p.lift[1] = std::max(0, int(std::lround(-2 * s)));
      p.hy -= std::lround(s);
      p.oy += std::lround(s);
    }
    p.hy += p.bob;
    p.oy += p.bob;
  } else if (anim == "idle") {
    p.bob = frame == 1 ? 1 : 0;
    p.hy += p.bob;
    p.oy += p.bob;
  } else if (anim == "slash") {
    // The first two frames wind up to -60 degrees, then the angle climbs to 135 as the blade comes
    // down in front.
    pick({{29, 33, -30}, {28, 29, -60}, {30, 27, -20}, {36, 31, 50}, {39, 37, 100}, {37, 41, 135}},
         {{23, 33, -30}, {23, 28, -50}, {25, 26, -10}, {30, 33, 120}, {32, 40, 160}, {31, 42, 190}});
  } else if (anim == "thrust") {
    // The hand draws back until frame 2 and reaches furthest at frame 5. Side view shows that in
    // x; front view shows it in y, since a thrust toward the viewer reads as moving down the cell.
    static constexpr int SIDE_X[] = {31, 29, 28, 33, 38, 40, 38, 34}, FRONT_Y[] = {40, 39, 38, 42, 46, 47, 46, 42};
    const int f = std::clamp(frame, 0, 7);
    p.hx = p.side ? SIDE_X[f] : 26;
    p.hy = p.side ? 38 : FRONT_Y[f];
    p.ox = p.side ? p.hx - 6 : 36;
    p.oy = p.side ? 39 : p.hy - 2;
    p.angle = p.side ? 90 : 180;
  } else if (anim == "shoot") {
    p.hx = p.side ? 40 : 27;
    p.hy = 36;
    p.angle = 0;
    // The pull grows by one a frame from 1 at frame 2 to 6 at frame 7, holds at frame 8 and is
    // back to 0 from frame 9.
    const int pulled = frame < 2 ? 0 : frame <= 8 ? std::min(6, frame - 1) : 0;
    p.draw = pulled;
    // In side view this is the middle of the string as draw_bowstring computes it: at frame 7 both
    // give 40 - 3 - 6 = 31. Change the two together or the hand leaves the string.
    p.ox = p.side ? p.hx - 3 - pulled : 31;
    p.oy = p.side ? 36 : 37 + pulled / 2;
  } else if (anim == "spellcast") {
    // The hands rise from row 42 to 29 and sink again. In side view they also move forward a
    // little: at the top 34 + 13 / 4 gives 37.
    static constexpr int LIFT[] = {42, 38, 33, 29, 29, 33, 40};
    const int y = LIFT[std::clamp(frame, 0, 6)];
    p.hx = p.side ? 34 + (42 - y) / 4 : 22;
    p.hy = y;
    p.ox = p.side ? p.hx - 2 : 41;
    p.oy = y;
    // Staff, spear and bow keep the upright angle of the resting pose.
    if (!pole) p.angle = p.side ? 60 : 210;
  } else if (anim == "hurt") {
    // The upper body sinks onto feet that stay where they are. At 10 the hips are at row 45 + 10 =
    // 55, the last row of the trouser legs; a larger drop would leave those boxes empty.
    static constexpr int DROP[] = {0, 1, 3, 5, 8, 10};
    p.bob = DROP[std::clamp(frame, 0, 5)];
    p.hx = frame >= 2 ? 21 : 23;
    p.ox = frame >= 2 ? 42 : 40;
    p.hy = p.oy = 38 + p.bob;
    p.angle = pole ? 20 : 215;
  }
  return p;
}

// --- the figure's parts ---

constexpr double SHOULDER_Y = 33;

// Parts go from far to near, since later pixels cover earlier ones. In side view that is the two
// legs, the far arm, the trunk, the neck and at last the near arm with the weapon hand.
void draw_body(Canvas& c, const Pose& p, bool female, bool bone) {
  const int b = p.bob;
  const Ramp& r = bone ? BONE : SKIN;
  const double limb = bone ? 2.0 : 3.0;
  if (p.side) {
    const double hip = 45 + b;
    // The far leg comes first, in the dark shade and with the stride negated, so the near leg
    // crosses over it. The rims keep the two apart where they overlap.
    for (int near = 0; near < 2; ++near) {
      const int fx = 32 + (near ? p.stride : -p.stride);
      stroke(c, 32, hip, fx, 56, bone ? 2.0 : 4.0, near ? r.mid : r.dark, true);
      box(c, fx - 2, 57, fx + 2, 59, r);
    }
    stroke(c, 32, SHOULDER_Y + b, p.ox, p.oy, limb, r.dark, true);
    if (bone) {
      stroke(c, 32, 31 + b, 32, 45 + b, 2, r.mid);
      for (int y : {33, 35, 37, 39}) stroke(c, 29, y + b, 35, y + b, 1.2, r.light);
      box(c, 29, 43 + b, 35, 45 + b, r);
    } else {
      box(c, female ? 29 : 28, 31 + b, 36, 46 + b, r);
    }
    box(c, 31, 28 + b, 33, 31 + b, r);
    stroke(c, 32, SHOULDER_Y + b, p.hx, p.hy, limb, r.mid, true);
    box(c, int(p.hx) - 1, int(p.hy), int(p.hx), int(p.hy) + 1, r);
    return;
  }
  // The upper ends of the legs follow the bob and the lower ends follow the lift, so a dip or a
  // raised foot shortens the leg instead of moving the whole figure.
  for (int i = 0; i < 2; ++i) {
    const int x0 = i == 0 ? 27 : 33;
    if (bone) {
      stroke(c, x0 + 1.5, 45 + b, x0 + 1.5, 56 - p.lift[i], 2, r.mid);
    } else {
      box(c, x0, 45 + b, x0 + 3, 56 - p.lift[i], r);
    }
    // Each foot is one pixel wider than its leg on the outer side: columns 26 to 30 and 33 to 37,
    // the same columns draw_feet covers with boots.
    box(c, x0 - (i == 0 ? 1 : 0), 57 - p.lift[i], x0 + 3 + (i == 1 ? 1 : 0), 59 - p.lift[i], r);
  }
  if (bone) {
    stroke(c, 32, 31 + b, 32, 45 + b, 2, r.mid);
    for (int y : {33, 35, 37, 39}) stroke(c, 27, y + b, 37, y + b, 1.2, r.light);
    box(c, 28, 43 + b, 35, 45 + b, r);
  } else if (female) {
    box(c, 27, 31 + b, 36, 37 + b, r);
    box(c, 28, 38 + b, 35, 41 + b, r);
    box(c, 27, 42 + b, 36, 46 + b, r);
  } else {
    box(c, 26, 31 + b, 37, 46 + b, r);
  }
  box(c, 30, 28 + b, 33, 31 + b, r);
  // draw_torso repeats these shoulder positions for its sleeves; they have to agree or bare arm
  // shows beside the cloth.
  const double sx = female ? 25 : 24;
  stroke(c, sx, SHOULDER_Y + b, p.hx, p.hy, limb, r.mid, true);
  stroke(c, 63 - sx, SHOULDER_Y + b, p.ox, p.oy, limb, r.mid, true);
  // The ramp passed here is shifted. A box two columns wide uses its mid and dark, which are
  // r.light and r.mid, so the hand comes out a step lighter than the arm.
  for (const auto& [x, y] : {std::pair{p.hx, p.hy}, std::pair{p.ox, p.oy}})
    box(c, int(x) - 1, int(y), int(x), int(y) + 1, {r.light, r.light, r.mid, r.light});
}

// From behind this is a plain oval. The skeleton's sockets and teeth gaps belong to this layer,
// since no eye sheet is drawn for that race.
void draw_head(Canvas& c, const Pose& p, bool bone) {
  const int b = p.bob;
  const Ramp& r = bone ? BONE : FACE;
  if (p.side) {
    oval(c, 32.5, 22 + b, 6, 7.5, r);
    c.set(39, 23 + b, r.mid);
    c.set(39, 24 + b, r.dark);
    if (bone) {
      for (int y : {22, 23}) c.set(35, y + b, SOCKET), c.set(36, y + b, SOCKET);
      for (int x : {35, 37}) c.set(x, 27 + b, SOCKET);
    }
    return;
  }
  oval(c, 32, 22 + b, 6.5, 7.5, r);
  if (bone && !p.back) {
    for (int y : {22, 23})
      for (int x : {28, 29, 34, 35}) c.set(x, y + b, SOCKET);
    c.set(31, 25 + b, SOCKET);
    c.set(32, 25 + b, SOCKET);
    for (int x : {29, 31, 33}) c.set(x, 27 + b, SOCKET);
  }
}

// Leaves the cell empty from behind. From the front the columns pair up around the middle (28 with
// 35, 29 with 34), which keeps the sheet symmetric.
void draw_eyes(Canvas& c, const Pose& p, uint32_t iris, bool tusks) {
  if (p.back) return;
  const int b = p.bob;
  if (p.side) {
    c.set(36, 23 + b, EYE_WHITE);
    c.set(37, 23 + b, iris);
    if (tusks) c.set(37, 25 + b, TUSK), c.set(37, 26 + b, TUSK);
    return;
  }
  c.set(28, 23 + b, EYE_WHITE);
  c.set(29, 23 + b, iris);
  c.set(34, 23 + b, iris);
  c.set(35, 23 + b, EYE_WHITE);
  if (tusks)
    for (int x : {28, 35}) c.set(x, 25 + b, TUSK), c.set(x, 26 + b, TUSK);
}

// Ears: how far they reach out and how far up (negative: down).
struct EarShape {
  double reach, rise, width;
};
// Takes race names as well as style names, because draw_piece passes the race when no style is
// set. An unknown name, \"human\" included, gets the human ear.
EarShape ear_shape(std::string_view style) {
  if (style == "elf" || style == "long") return {6, 7, 2.4};
  if (style == "elven") return {4, 4, 2.2};
  if (style == "medium") return {5, 5, 2.4};
  if (style == "big") return {2.5, 0, 4.2};
  if (style == "down") return {3, -4, 2.6};
  return {1.5, 0, 3.0};  // the human ear
}

void draw_ears(Canvas& c, const Pose& p, std::string_view style) {
  const int b = p.bob;
  const EarShape e = ear_shape(style);
  if (p.side) {
    // In side view the ear sweeps toward the back of the head, shortened to four fifths of its
    // reach.
    stroke(c, 31, 22 + b, 31 - e.reach * 0.8, 22 + b - e.rise, e.width, FACE.mid);
    return;
  }
  // y grows downward, so a positive rise is subtracted. The elf's left ear runs from (25, 22) to
  // (25 - 6, 22 - 7) = (19, 15).
  stroke(c, 25, 22 + b, 25 - e.reach, 22 + b - e.rise, e.width, FACE.mid);
  stroke(c, 39, 22 + b, 39 + e.reach, 22 + b - e.rise, e.width, FACE.mid);
}

// An orc's ears, pointed and swept up, facing the viewer. The orc borrows
// the human head and ears and its eye sheets are its own, so they carry
// them, in the orc's own skin. The left ear is mirrored onto the right:
// the sheet stays symmetric and the mouth drawn from it stays centred; seen
// from the side the borrowed ear shows, and from behind the eye sheet must
// stay empty (the mouth is drawn wherever the eye sheet holds pixels).
void draw_orc_ears(Canvas& out, const Pose& p, const Ramp& skin) {
  if (p.side || p.back) return;
  // The ears get a canvas of their own so that outline() closes them without also ringing the eyes
  // and tusks already on the caller's canvas.
  Canvas c;
  const int b = p.bob;
  stroke(c, 25.5, 22.5 + b, 22, 20 + b, 3.2, skin.mid);
  stroke(c, 22, 20 + b, 19.5, 17 + b, 1.6, skin.light);
  c.set(23, 21 + b, skin.dark);
  c.set(24, 22 + b, skin.dark);
  c.outline();
  for (int y = 0; y < CELL; ++y)
    for (int x = 1; x < CELL / 2; ++x) {
      // Just the left half is read; each pixel found is written at x and again at 63 - x.
      uint32_t px = c.get(x, y);
      if (!px) continue;
      // An ellipse one pixel smaller each way than the front view's head oval, so the outline
      // along the head's own edge survives.
      const double nx = (x + 0.5 - 32) / 5.5, ny = (y + 0.5 - 22 - b) / 6.5;
      if (px == OUTLINE && nx * nx + ny * ny <= 1.0) px = skin.dark;  // over the cheek: shading, not outline
      out.set(x, y, px);
      out.set(CELL - 1 - x, y, px);
    }
}

// The front view is marks on the face in the dark shade, the side view a bump past the profile
// that is one column longer for the big styles.
void draw_nose(Canvas& c, const Pose& p, std::string_view style) {
  if (p.back) return;
  const int b = p.bob;
  const bool big = style == "big" || style == "large" || style == "elderly";
  if (p.side) {
    box(c, 39, 22 + b, big ? 41 : 40, 24 + b, FACE);
    return;
  }
  c.set(31, 24 + b, FACE.dark);
  c.set(32, 24 + b, FACE.dark);
  if (big) c.set(31, 25 + b, FACE.dark), c.set(32, 25 + b, FACE.dark);
}

// The sleeve of one arm, ending short of the hand so the hand shows.
void sleeve(Canvas& c, double sx, double sy, double hx, double hy, double w, uint32_t col, double cut = 2.0) {
  // t is the fraction of the arm to cover. From (24, 33) to (23, 43) the length is about 10, so a
  // cut of 2 gives t of about 0.8 and the sleeve ends near row 41. An arm no longer than the cut
  // gives 0, a round spot at the shoulder, and avoids dividing by zero.
  const double len = std::hypot(hx - sx, hy - sy);
  const double t = len > cut ? (len - cut) / len : 0.0;
  stroke(c, sx, sy, sx + (hx - sx) * t, sy + (hy - sy) * t, w, col, true);
}

// Headwear is part of the class clothes, so it lies in the torso layer,
// under the head and the hair: what shows is what stands out of them, the
// hat's crown and brim, the hood's rim and peak, in every facing and with
// every hair cut. Cloth colours, so the class's cloth recolours it.
void draw_headwear(Canvas& c, const Pose& p, std::string_view klass) {
  // Classes other than mage and rogue draw nothing here.
  const int b = p.bob;
  if (klass == "mage") {
    const double cx = p.side ? 31.5 : 32;
    for (int x = int(cx) - 11; x <= int(cx) + 10; ++x) c.set(x, 16 + b, x < cx - 7 ? CLOTH.light : CLOTH.mid);
    for (int x = int(cx) - 10; x <= int(cx) + 9; ++x) c.set(x, 17 + b, CLOTH.dark);
    // The crown narrows to a tip bent back (to one side seen from the front).
    const double tip = p.side ? cx - 5 : cx + 3;
    for (int y = 8; y <= 15; ++y) {
      // t goes from 0 at the tip to 1 at the brim, and the half width from 0.7 to 7. The square
      // root brings the middle line back quickly, so the bend sits near the tip: in front view it
      // is 35 at row 8 and already about 33.9 at row 9.
      const double t = (y - 8) / 7.0, mid = tip + (cx - tip) * std::sqrt(t), half = 0.7 + 6.3 * t;
      for (int x = int(std::floor(mid - half)); x <= int(std::ceil(mid + half)); ++x) {
        const double nx = (x + 0.5 - mid) / half;
        if (std::fabs(nx) <= 1.0) c.set(x, y + b, y == 12 ? CLOTH.hi : shade(CLOTH, nx * 0.8 + (0.5 - t) * 0.4));
      }
    }
  } else if (klass == "rogue") {
    if (p.side) {
      // Wider than the head's oval on both sides, which is what leaves a rim of hood visible
      // around it.
      oval(c, 30.5, 21 + b, 9.5, 10, CLOTH);
      oval(c, 26.5, 27 + b, 4.5, 5.5, CLOTH);  // the back of the hood hangs to the neck
      stroke(c, 26, 13 + b, 23.5, 10 + b, 2.4, CLOTH.mid, true);
    } else {
      oval(c, 32, 21 + b, 10, 10, CLOTH);
      // The peak widens downward by one column a side: 31 to 32, then 30 to 33, then 29 to 34.
      for (int y = 9; y <= 11; ++y)
        for (int x = 31 - (y - 9); x <= 32 + (y - 9); ++x) c.set(x, y + b, x < 32 ? CLOTH.light : CLOTH.mid);
    }
  }
}

// The hood's cowl, over the shoulders and in front of the chest.
void draw_cowl(Canvas& c, const Pose& p) {
  const int b = p.bob;
  if (p.side)
    oval(c, 31, 31.5 + b, 6.5, 2.8, CLOTH);
  else
    oval(c, 32, 31.5 + b, 9.5, 3, CLOTH);
}

// Built from back to front like draw_body: headwear first, then the trunk, then what lies over it.
// The class picks the cut through dress_of and again by name for details such as the paladin's
// cross.
void draw_torso(Canvas& c, const Pose& p, std::string_view klass, bool female) {
  const int b = p.bob;
  const Dress dress = dress_of(klass);
  const bool hood = klass == "rogue";
  const double sw = dress == Dress::Robe ? 4.5 : 3.6;
  if (p.side) {
    draw_headwear(c, p, klass);
    // The far sleeve goes down before the trunk so the trunk covers its shoulder end; the near one
    // is drawn last for the opposite reason.
    if (dress != Dress::Bare) sleeve(c, 32, SHOULDER_Y + b, p.ox, p.oy, sw, CLOTH.dark);
    if (dress == Dress::Bare) {
      box(c, 28, 43 + b, 36, 47 + b, CLOTH);
      stroke(c, 30, 31 + b, 35, 43 + b, 2.5, CLOTH.light);
    } else {
      box(c, female ? 28 : 27, 31 + b, 37, 46 + b, CLOTH);
      if (dress == Dress::Robe)
        for (int y = 46 + b; y <= 56; ++y) {
          // The skirt flares more behind than in front. At row 56 with no bob the spread is 10 / 3
          // = 3, so it runs from 27 - 3 = 24 to 37 + 3 / 2 = 38.
          const int spread = (y - 46 - b) / 3;
          for (int x = 27 - spread; x <= 37 + spread / 2; ++x)
            c.set(x, y, x <= 28 - spread ? CLOTH.light : x >= 36 + spread / 2 ? CLOTH.dark : CLOTH.mid);
        }
      if (dress == Dress::Plate) {
        oval(c, 32, SHOULDER_Y + b, 4, 3.2, CLOTH);
        for (int y : {38, 42}) stroke(c, 28, y + b, 36, y + b, 0.9, CLOTH.dark);
      }
      if (dress == Dress::Leather) stroke(c, 28, 43 + b, 37, 43 + b, 1.5, CLOTH.dark);
      if (dress == Dress::Robe) stroke(c, 28, 44 + b, 37, 44 + b, 1.2, CLOTH.hi);
    }
    // Over the chest but under the near sleeve, so the arm passes in front of the cowl.
    if (hood) draw_cowl(c, p);
    // Bare arms get a band over the quarter of the arm nearest the hand instead of a sleeve.
    if (dress != Dress::Bare) sleeve(c, 32, SHOULDER_Y + b, p.hx, p.hy, sw, CLOTH.mid);
    else stroke(c, p.hx - (p.hx - 32) * 0.25, p.hy - (p.hy - SHOULDER_Y - b) * 0.25, p.hx, p.hy, 3.6, CLOTH.dark, true);
    return;
  }
  draw_headwear(c, p, klass);
  // 63 - l is the mirror column of l, so the trunk stays centred: 25 pairs with 38, and 26 with
  // 37.
  const int l = female ? 26 : 25, r = 63 - l;
  if (dress == Dress::Bare) {
    box(c, 26, 43 + b, 37, 47 + b, CLOTH);
    stroke(c, 27, 31 + b, 36, 43 + b, 2.5, CLOTH.light);
    // One shoulder pad, on the weapon arm's side. Mirroring the back view keeps it on the same
    // shoulder of the figure.
    oval(c, 26, 32 + b, 3, 2.5, CLOTH);
  } else {
    box(c, l, 31 + b, r, 46 + b, CLOTH);
    if (dress == Dress::Robe) {
      for (int y = 46 + b; y <= 56; ++y) {
        // Even on both sides: at row 56 with no bob the spread is 10 / 4 = 2, the width the hem
        // trim below is drawn to.
        const int spread = (y - 46 - b) / 4;
        for (int x = l - spread; x <= r + spread; ++x)
          c.set(x, y, x == l - spread ? CLOTH.light : x == r + spread ? CLOTH.dark : CLOTH.mid);
      }
      if (klass == "cleric") {
        for (int y = 32 + b; y <= 52; ++y) c.set(29, y, CLOTH.hi), c.set(34, y, CLOTH.hi);
      } else {
        stroke(c, l + 1, 44 + b, r - 1, 44 + b, 1.2, CLOTH.hi);
        for (int x = l - 2; x <= r + 2; ++x) c.set(x, 56, CLOTH.hi);
      }
    }
    if (dress == Dress::Plate) {
      for (int y : {38, 42}) stroke(c, l + 1, y + b, r - 1, y + b, 0.9, CLOTH.dark);
      for (int y = 32; y <= 35; ++y) c.set(l + 2, y + b, CLOTH.hi);
      // The cross is two columns by nine rows with a bar on row 35. Nothing here tests p.back, so
      // the back view carries it too.
      if (klass == "paladin") {
        for (int y = 32; y <= 40; ++y) c.set(31, y + b, CLOTH.hi), c.set(32, y + b, CLOTH.hi);
        for (int x = 28; x <= 35; ++x) c.set(x, 35 + b, CLOTH.hi);
      }
    }
    if (dress == Dress::Leather) {
      stroke(c, l + 2, 32 + b, r - 2, 43 + b, 1.4, CLOTH.dark);
      stroke(c, l + 1, 44 + b, r - 1, 44 + b, 1.5, CLOTH.dark);
      c.set(31, 44 + b, CLOTH.hi);
      c.set(32, 44 + b, CLOTH.hi);
    }
  }
  const double sx = female ? 25 : 24;
  if (dress == Dress::Bare) {
    for (const auto& [x, y] : {std::pair{p.hx, p.hy}, std::pair{p.ox, p.oy}}) {
      // The band covers the last 30 percent of the arm, measured from the same shoulder point the
      // body uses.
      const double ax = sx + (x - sx) * 0.7, ay = SHOULDER_Y + b + (y - SHOULDER_Y - b) * 0.7;
      stroke(c, ax, ay, x, y - 1, 3.6, CLOTH.dark, true);
    }
  } else {
    // An archer's sleeves stop 6 pixels before the hand instead of 2, which bares the forearm.
    sleeve(c, sx, SHOULDER_Y + b, p.hx, p.hy, sw, CLOTH.mid, dress == Dress::Leather && klass == "archer" ? 6 : 2);
    sleeve(c, 63 - sx, SHOULDER_Y + b, p.ox, p.oy, sw, CLOTH.mid, dress == Dress::Leather && klass == "archer" ? 6 : 2);
  }
  if (dress == Dress::Plate) {
    // After the sleeves, so the pauldrons cover the points where they start.
    oval(c, sx + 0.5, SHOULDER_Y + b, 3.5, 3, CLOTH);
    oval(c, 63.5 - sx, SHOULDER_Y + b, 3.5, 3, CLOTH);
  }
  if (hood) draw_cowl(c, p);
}

// Follows the hips, stride and lift of draw_body, and ends the legs at row 55, where the boots of
// draw_feet begin.
void draw_legs(Canvas& c, const Pose& p) {
  const int b = p.bob;
  if (p.side) {
    box(c, 28, 44 + b, 36, 47 + b, CLOTH);
    for (int near = 0; near < 2; ++near) {
      const int fx = 32 + (near ? p.stride : -p.stride);
      stroke(c, 32, 45 + b, fx, 55, 4.0, near ? CLOTH.mid : CLOTH.dark, true);
    }
    return;
  }
  box(c, 26, 44 + b, 37, 47 + b, CLOTH);
  for (int i = 0; i < 2; ++i) {
    const int x0 = i == 0 ? 27 : 33;
    box(c, x0, 45 + b, x0 + 3, 55 - p.lift[i], CLOTH);
  }
}

void draw_feet(Canvas& c, const Pose& p) {
  // Shifted one step darker than the trousers, yet still in the cloth colours, so recolouring the
  // cloth takes the boots along.
  const Ramp boot{CLOTH.mid, CLOTH.dark, CLOTH.dark, CLOTH.light};
  if (p.side) {
    for (int near = 0; near < 2; ++near) {
      const int fx = 32 + (near ? p.stride : -p.stride);
      box(c, fx - 2, 55, fx + 2, 59, boot);
      // Two extra pixels ahead of the box form the toe and show which way the figure faces.
      c.set(fx + 3, 58, boot.mid);
      c.set(fx + 3, 59, boot.dark);
    }
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const int x0 = i == 0 ? 26 : 33;
    box(c, x0, 55 - p.lift[i], x0 + 4, 59 - p.lift[i], boot);
  }
}

// The point `along` pixels from the hand down the weapon and `across`
// to its side.
struct Frame2 {
  // (ux, uy) is the unit direction from the hand to the weapon's tip. Positive `across` is a
  // quarter turn clockwise from it: right of an upright weapon, below one that points right.
  double x, y, ux, uy;
  double ax(double along, double across) const { return x + ux * along - uy * across; }
  double ay(double along, double across) const { return y + uy * along + ux * across; }
};

// Covers the stretch from a0 to a1 along the weapon's axis; negative values lie behind the hand,
// at the butt end.
void line(Canvas& c, const Frame2& f, double a0, double a1, double w, uint32_t col, bool rim = true) {
  stroke(c, f.ax(a0, 0), f.ay(a0, 0), f.ax(a1, 0), f.ay(a1, 0), w, col, rim);
}

void draw_weapon(Canvas& c, const Pose& p, Kind kind) {
  // Zero degrees gives (0, -1), straight up on a canvas whose y grows downward, and 90 gives (1,
  // 0), to the right.
  const double a = p.angle * PI / 180;
  const Frame2 f{p.hx, p.hy, std::sin(a), -std::cos(a)};
  switch (kind) {
    case Kind::Sword:
    case Kind::Longsword:
    case Kind::Dagger: {
      // Blade length beyond the hand. The longsword's runs from 2 to 19 along the axis; the grip
      // is the same for all three.
      const double len = kind == Kind::Longsword ? 17 : kind == Kind::Sword ? 13 : 7;
      line(c, f, -3, 1, 2, WOOD.mid);
      line(c, f, 2, 2 + len, 2.2, METAL.mid);
      stroke(c, f.ax(2, 0), f.ay(2, 0), f.ax(1 + len, 0), f.ay(1 + len, 0), 0.8, METAL.light);
      // The guard comes after the blade so that it lies across its foot.
      stroke(c, f.ax(1.5, -3), f.ay(1.5, -3), f.ax(1.5, 3), f.ay(1.5, 3), 1.6, METAL.dark, true);
      c.set(int(f.ax(-3.5, 0)), int(f.ay(-3.5, 0)), WOOD.dark);
      break;
    }
    case Kind::Axe:
      line(c, f, -3, 14, 2, WOOD.mid);
      // Both strokes keep `across` positive, which puts the head on one side of the handle with
      // the light cutting edge outermost.
      stroke(c, f.ax(10, 1), f.ay(10, 1), f.ax(12, 4), f.ay(12, 4), 4.2, METAL.mid, true);
      stroke(c, f.ax(9, 5), f.ay(9, 5), f.ax(14, 5), f.ay(14, 5), 1.2, METAL.light);
      break;
    case Kind::Mace:
      line(c, f, -2, 9, 2, WOOD.mid);
      // An almost zero-length stroke, used as a way to draw a disc 5.5 wide with a rim.
      stroke(c, f.ax(11, 0), f.ay(11, 0), f.ax(11.2, 0), f.ay(11.2, 0), 5.5, METAL.mid, true);
      c.set(int(f.ax(10, -1)), int(f.ay(10, -1)), METAL.light);
      for (double s : {-3.5, 3.5}) c.set(int(f.ax(11, s)), int(f.ay(11, s)), METAL.dark);
      break;
    case Kind::Staff:
      line(c, f, -8, 17, 2, WOOD.mid);
      stroke(c, f.ax(19.5, 0), f.ay(19.5, 0), f.ax(19.6, 0), f.ay(19.6, 0), 4.6, ORB.mid, true);
      c.set(int(f.ax(20, -1)), int(f.ay(20, -1)), ORB.light);
      break;
    case Kind::Spear:
      // The shaft runs 11 behind the hand, so with the point at 21 the spear is 32 long and held
      // about a third of the way up.
      line(c, f, -11, 16, 1.8, WOOD.mid);
      line(c, f, 15, 19, 2.8, METAL.mid);
      line(c, f, 19, 21, 1.4, METAL.light);
      break;
    case Kind::Bow: {
      // The limbs curve back from the grip toward the archer.
      const double back = p.side ? -1 : 1;
      // Twenty short strokes follow a parabola: at the grip the offset is 0, at the tips, 11 away
      // along the bow, it is 3 toward the archer.
      for (int i = -10; i < 10; ++i) {
        const double t0 = i / 10.0, t1 = (i + 1) / 10.0;
        stroke(c, f.ax(-11 * t0, back * 3 * t0 * t0), f.ay(-11 * t0, back * 3 * t0 * t0), f.ax(-11 * t1, back * 3 * t1 * t1),
               f.ay(-11 * t1, back * 3 * t1 * t1), 1.8, std::abs(i) < 2 ? WOOD.dark : WOOD.mid, true);
      }
      break;
    }
  }
}

// Drawn over the outline: thin enough to be a line, not a part.
void draw_bowstring(Canvas& c, const Pose& p) {
  // Worked out for a bow held upright. The ends are the limb tips of draw_weapon, 11 above and
  // below the hand and 3 toward the archer, so the two sets of numbers go together.
  const double back = p.side ? -1 : 1;
  const double top_x = p.hx + back * 3, top_y = p.hy - 11, bot_y = p.hy + 11;
  // With the string undrawn, -1 counts as 0; the middle then has the same x as the ends and the
  // string is straight.
  const double mid_x = p.hx + back * (3 + std::max(0, p.draw)), mid_y = p.hy;
  for (int i = 0; i <= 24; ++i) {
    const double t = i / 24.0;
    c.set(int(std::lround(top_x + (mid_x - top_x) * t)), int(std::lround(top_y + (mid_y - top_y) * t)), LINE);
    c.set(int(std::lround(top_x + (mid_x - top_x) * t)), int(std::lround(bot_y + (mid_y - bot_y) * t)), LINE);
  }
}

void draw_arrow(Canvas& c, const Pose& p, int frame) {
  // Frames 2 to 8 are those where pose_of pulls the string back. From behind no arrow is drawn.
  if (frame < 2 || frame > 8 || p.back) return;
  if (!p.side) {
    // Pointing at the viewer, the arrow is nothing but a head two pixels square.
    box(c, 30, 35, 31, 36, METAL);
    return;
  }
  // The tail sits at the string hand, so it moves back with the pull while the head stays 11 ahead
  // of the bow hand.
  stroke(c, p.ox, p.oy, p.hx + 8, p.oy, 1.0, WOOD.mid, true);
  stroke(c, p.hx + 8, p.oy, p.hx + 11, p.oy, 2.0, METAL.mid, true);
  c.set(int(p.ox), int(p.oy) - 1, 0xc83028ff);
}

// Front and back share one drawing, which sheet_of mirrors for the back.
void draw_quiver(Canvas& c, const Pose& p) {
  const int b = p.bob;
  if (p.side) {
    stroke(c, 28, 30 + b, 25, 44 + b, 3.5, WOOD.mid, true);
    for (int x : {27, 29}) c.set(x, 27 + b, 0xc83028ff), c.set(x, 28 + b, METAL.hi);
    return;
  }
  stroke(c, 37, 28 + b, 28, 45 + b, 3.5, WOOD.mid, true);
  for (int x : {36, 38}) c.set(x, 25 + b, 0xc83028ff), c.set(x, 26 + b, METAL.hi);
}

// Hair shapes, told apart by the words the style ids are made of.
enum class Cut { Plain, Thin, Hawk, Spiky, Big, Tail, Pair };
// The first match wins, so the order matters: \"bunches\" contains \"bun\" and would come out as a
// Tail if Pair were tested after it.
Cut cut_of(std::string_view s) {
  const auto has = [&](std::string_view w) { return s.find(w) != std::string_view::npos; };
  if (has("hawk")) return Cut::Hawk;
  if (has("spiked") || has("porcupine") || has("liberty") || has("beehive")) return Cut::Spiky;
  if (has("buzzcut") || has("balding") || has("high_and_tight") || has("fade") || has("cornrows")) return Cut::Thin;
  if (has("afro") || has("jewfro") || has("curls_large") || has("bedhead")) return Cut::Big;
  if (has("pigtails") || has("bunches")) return Cut::Pair;
  if (has("ponytail") || has("braid") || has("bun") || has("tied") || has("single")) return Cut::Tail;
  return Cut::Plain;
}

void draw_hair(Canvas& c, const Pose& p, std::string_view style) {
  const int b = p.bob;
  const Cut cut = cut_of(style);
  // Tied hair counts as short on the head, because its length is drawn separately as the tail or
  // the pair of bunches.
  const int length = cut == Cut::Tail || cut == Cut::Pair ? client::LPCCustomization::SHORT
                                                          : client::LPCCustomization::hair_length(style);
  // The lowest row the hair reaches before the bob. 23 stands for hair that doesn't hang, and the
  // front view tests for exactly that value.
  const int hang = length == client::LPCCustomization::LONG ? 37 : length == client::LPCCustomization::MEDIUM ? 29 : 23;
  const bool thin = cut == Cut::Thin || cut == Cut::Hawk;
  // Each radius is larger than the head's, 6.5 from the front and 6 from the side, so no scalp
  // shows beside the hair.
  const double cx = p.side ? 31.5 : 32, rx = cut == Cut::Big ? 9.5 : thin ? 6.8 : 7.5;
  const double cy = (cut == Cut::Big ? 19 : 20) + b, ry = cut == Cut::Big ? 8 : 6.5;
  if (p.back) {
    // From behind the hair covers most of the head, to row 27 or, for thin cuts, 24; the other
    // views stop at 17 or 18 to keep the face free.
    oval(c, cx, 21 + b, rx, 8.5, HAIR, -99, (thin ? 24 : 27) + b);
    if (!thin && hang > 27) box(c, 25, 24 + b, 38, hang + b, HAIR);
  } else if (p.side) {
    oval(c, cx, cy, rx, ry, HAIR, -99, (thin ? 17 : 18) + b);
    // The back of the head, filled to row 25 at least even for short hair.
    if (!thin) box(c, 25, 18 + b, 31, std::max(25, hang) + b, HAIR);
  } else {
    oval(c, cx, cy, rx, ry, HAIR, -99, (thin ? 17 : 18) + b);
    // Just medium and long hair frames the face, with a lock down each side; the space between
    // stays open for the features.
    if (!thin && hang > 23) {
      box(c, 24, 18 + b, 26, hang + b, HAIR);
      box(c, 37, 18 + b, 39, hang + b, HAIR);
    }
  }
  if (cut == Cut::Hawk) {
    if (p.side)
      stroke(c, 27, 17 + b, 36, 13 + b, 3, HAIR.light, true);
    else
      box(c, 30, 11 + b, 33, 17 + b, HAIR);
  }
  if (cut == Cut::Spiky)
    for (int i = 0; i < 4; ++i) {
      const double x = (p.side ? 26.5 : 26) + i * 3.5;
      stroke(c, x, 16 + b, x - 1 + (p.side ? -1 : 0), 10 + b, 2.2, i % 2 ? HAIR.mid : HAIR.light);
    }
  // From the front a tail is hidden behind the head, so no case draws it.
  if (cut == Cut::Tail) {
    if (p.back)
      box(c, 30, 27 + b, 33, 40 + b, HAIR);
    else if (p.side)
      stroke(c, 26, 20 + b, 23, 36 + b, 3, HAIR.mid, true);
  }
  if (cut == Cut::Pair)
    for (double x : {23.0, 41.0}) stroke(c, x, 20 + b, x + (x < 32 ? -1 : 1), 33 + b, 3.2, HAIR.mid, true);
}

void draw_beard(Canvas& c, const Pose& p, std::string_view style) {
  if (p.back) return;
  const int b = p.bob;
  const bool mustache = style.starts_with("mustache");
  if (mustache) {
    // One row under the nose: columns 29 to 34 from the front, narrowed to 30 to 33 for the French
    // style. The handlebar adds its ends one row lower.
    const int x0 = p.side ? 35 : style == "mustache_french" ? 30 : 29;
    const int x1 = p.side ? 38 : style == "mustache_french" ? 33 : 34;
    box(c, x0, 24 + b, x1, 24 + b, HAIR);
    if (style == "mustache_handlebar") {
      c.set(x0 - 1, 25 + b, HAIR.dark);
      if (!p.side) c.set(x1 + 1, 25 + b, HAIR.dark);
    }
    return;
  }
  const bool winter = style.find("winter") != std::string_view::npos;
  // The style sets the rows, and the oval below is fitted to them: beard_medium has top 26 and
  // bottom 32, so its centre is 29 and its half height 3 + 1 = 4.
  const int bottom = winter ? 34 : style == "beard_medium" ? 32 : style == "beard_trimmed" ? 29 : 30;
  const int top = style == "beard_trimmed" ? 27 : 26;
  if (p.side) {
    box(c, 33, top + b, 38, bottom + b, HAIR);
    return;
  }
  const double rx = winter ? 7 : style == "beard_trimmed" ? 4.5 : 5.5;
  oval(c, 32, top + (bottom - top) / 2.0 + b, rx, (bottom - top) / 2.0 + 1, HAIR);
}

// --- tools ---

void draw_tool_cell(Canvas& c, const Pose& p, std::string_view tool) {
  const double a = p.angle * PI / 180;
  const Frame2 f{p.hx, p.hy, std::sin(a), -std::cos(a)};
  if (tool == "rod") {
    // The rod ignores the pose's angle and keeps one of its own. draw_fishing_line repeats the
    // expression to find the tip, so both must change together.
    const double ra = (p.side ? 45 : 200) * PI / 180;
    const Frame2 r{p.hx, p.hy, std::sin(ra), -std::cos(ra)};
    line(c, r, -3, 20, 1.4, WOOD.mid);
    return;
  }
  line(c, f, -3, 13, 2, WOOD.mid);
  if (tool == "pickaxe") {
    stroke(c, f.ax(12, -5), f.ay(12, -5), f.ax(13, 5), f.ay(13, 5), 2, METAL.mid, true);
  } else if (tool == "axe") {
    stroke(c, f.ax(10, 1), f.ay(10, 1), f.ax(11.5, 3.5), f.ay(11.5, 3.5), 3.6, METAL.mid, true);
  } else {  // hoe
    stroke(c, f.ax(13, 0), f.ay(13, 0), f.ax(11, 4), f.ay(11, 4), 2.2, METAL.mid, true);
  }
}

void draw_fishing_line(Canvas& c, const Pose& p) {
  const double ra = (p.side ? 45 : 200) * PI / 180;
  // The point 21 from the hand, one past the rod's end at 20. In side view with the hand at (40,
  // 38) that is (55, 23).
  const int tx = int(std::lround(p.hx + std::sin(ra) * 21)), ty = int(std::lround(p.hy - std::cos(ra) * 21));
  // At most 12 rows, ending at row 61 if the tip is low. It is drawn after the outline, so it
  // stays one pixel wide.
  for (int y = ty + 1; y <= std::min(61, ty + 12); ++y) c.set(tx, y, LINE);
}

const client::AnimDef* anim_def(std::string_view anim) {
  // Bound by reference so the returned pointer refers to the table entry; the address of a loop
  // copy would be dead on return.
  for (const client::AnimDef& d : client::ANIM_DEFS)
    if (d.name == anim) return &d;
  return nullptr;
}

// Fills a sheet cell by cell; `paint` draws one cell's parts and says
// whether the outline is to be laid (features on a face take none).
template <class Paint>
Sheet sheet_of(std::string_view anim, int columns, Paint paint) {
  const client::AnimDef* def = anim_def(anim);
  Sheet s;
  // An unknown animation yields a default Sheet, with no cell painted.
  if (!def) return s;
  const int rows = def->rows;
  s.width = columns * CELL;
  s.height = rows * CELL;
  s.pixels.assign(size_t(s.width) * size_t(s.height), 0u);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columns; ++col) {
      Canvas c;
      // Rows are directions: 0 back, 1 left, 2 front, 3 right. A sheet with a single row shows the
      // front.
      const int dir = rows == 1 ? 2 : row;
      paint(c, dir, col);
      // Painters draw the back as a front view and left as right. Flipping those two rows puts the
      // weapon in the correct hand from behind and turns the left-facing figure around.
      if (dir == 0 || dir == 1) c.mirror();
      for (int y = 0; y < CELL; ++y)
        std::copy_n(c.px.begin() + y * CELL, CELL,
                    s.pixels.begin() + ptrdiff_t((row * CELL + y) * s.width + col * CELL));
    }
  return s;
}

// A missing or malformed file gives an empty map instead of an error, and iris_of then falls back
// to the default iris.
std::map<std::string, Ramp> eye_ramps(const fs::path& palettes) {
  std::map<std::string, Ramp> out;
  std::ifstream in(palettes / "eyes.json");
  if (!in) return out;
  // The last argument turns exceptions off: bad text comes back as a discarded value, which fails
  // the is_object test.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& [name, ramp] : j.items()) {
    if (!ramp.is_array() || ramp.size() < 2 || !ramp[0].is_string() || !ramp[1].is_string()) continue;
    // \"#102030\" becomes 0x102030ff, fully opaque. Text that isn't six characters long after the
    // # gives a dark grey.
    const auto colour = [](std::string t) {
      while (!t.empty() && t[0] == '#') t.erase(0, 1);
      return t.size() == 6 ? (uint32_t(std::stoul(t, nullptr, 16)) << 8) | 0xffu : 0x202020ffu;
    };
    const uint32_t a = colour(ramp[0].get<std::string>()), b = colour(ramp[1].get<std::string>());
    // The first colour fills light, mid and hi, the second dark; iris_of reads light.
    out[name] = {a, a, b, a};
  }
  return out;
}

// The palette file's skin ramps by variant, in the source ramp's order.
std::map<std::string, std::vector<uint32_t>> skin_ramps(const fs::path& palettes) {
  std::map<std::string, std::vector<uint32_t>> out;
  std::ifstream in(palettes / "body.json");
  if (!in) return out;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& [name, ramp] : j.items()) {
    if (!ramp.is_array()) continue;
    std::vector<uint32_t> colours;
    for (const auto& c : ramp) {
      std::string t = c.is_string() ? c.get<std::string>() : "";
      if (!t.empty() && t[0] == '#') t.erase(0, 1);
      // The digits are checked before std::stoul, which throws on text it can't convert. The first
      // bad entry ends the ramp and keeps the colours before it.
      if (t.size() != 6 || t.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) break;
      colours.push_back((uint32_t(std::stoul(t, nullptr, 16)) << 8) | 0xffu);
    }
    // draw_piece reads the first three colours, so a shorter ramp is left out as if the variant
    // were absent.
    if (colours.size() >= 3) out[name] = std::move(colours);
  }
  return out;
}

// PNG written here rather than through the image library: mostly empty
// sheets by the thousand, where its filter search costs most of the run.
void put32(std::string& out, uint32_t v) {
  // Most significant byte first, as PNG requires for its integers.
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}
void chunk(std::string& out, const char* type, const std::string& body) {
  put32(out, uint32_t(body.size()));
  // Taken after the length is written, because a chunk's checksum covers its type and body but not
  // its length.
  const size_t start = out.size();
  out.append(type, 4);
  out += body;
  put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start))));
}

bool write(const Sheet& s, const fs::path& file, std::string* error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // PNG puts a filter byte before each row, so a sheet 576 pixels wide takes 576 * 4 + 1 = 2305
  // bytes a row.
  std::string raw(size_t(s.height) * (size_t(s.width) * 4 + 1), '\0');
  char* at = raw.data();
  for (int y = 0; y < s.height; ++y) {
    *at++ = 0;  // no filter
    for (const uint32_t p : std::span(s.pixels).subspan(size_t(y) * size_t(s.width), size_t(s.width))) {
      *at++ = char(p >> 24), *at++ = char(p >> 16), *at++ = char(p >> 8), *at++ = char(p);
    }
  }
  // compressBound is the worst case, so the buffer is large enough for any input. compress2 then
  // stores the real size in packed_size and the string is cut to it.
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::string packed(packed_size, '\0');
  const bool packed_ok = compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                                   reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6) == Z_OK;
  packed.resize(packed_size);
  std::string png = "\x89PNG\r\n\x1a\n", header;
  put32(header, uint32_t(s.width));
  put32(header, uint32_t(s.height));
  // The explicit length is needed because the bytes include zeros, which would end a plain C
  // string early.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // Folder, compression and file errors meet in this one test. The flush makes a write that fails
  // late, on a full disk for example, show up here. On failure `error` receives the path of the
  // file.
  if (!ec && packed_ok && s.width > 0 && out.write(png.data(), std::streamsize(png.size())) && out.flush()) return true;
  if (error) *error = file.string();
  return false;
}

}  // namespace

Sheet draw_piece(Piece piece, const Look& look, std::string_view anim) {
  const client::AnimDef* def = anim_def(anim);
  if (!def) return {};
  const Kind kind = weapon_of(look.klass);
  const bool bone = look.race == "skeleton";
  // A case that ends in break gets the outline after the switch. One that returns has laid its own
  // or, like eyes and noses, must have none; a new piece has to choose between the two.
  return sheet_of(anim, def->columns, [&](Canvas& c, int dir, int col) {
    const Pose p = pose_of(anim, dir, col, kind);
    switch (piece) {
      case Piece::Body: draw_body(c, p, look.female, bone); break;
      case Piece::Head: draw_head(c, p, bone); break;
      case Piece::Eyes:
        draw_eyes(c, p, look.iris, look.race == "orc");
        if (look.race == "orc")
          draw_orc_ears(c, p, look.skin.size() >= 3 ? Ramp{look.skin[0], look.skin[1], look.skin[2], look.skin[0]} : FACE);
        return;
      case Piece::Ears: {
        draw_ears(c, p, look.style.empty() ? look.race : look.style);
        c.outline();
        // Where an ear lies over the face its edge is the face's shading,
        // not an outline drawn across the cheek.
        const double cx = p.side ? 32.5 : 32, rx = p.side ? 5 : 5.5, cy = 22 + p.bob, ry = 6.5;
        for (int y = 0; y < CELL; ++y)
          for (int x = 0; x < CELL; ++x) {
            const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            uint32_t& px = c.px[size_t(y * CELL + x)];
            if (px == OUTLINE && nx * nx + ny * ny <= 1.0) px = FACE.dark;
          }
        return;
      }
      case Piece::Torso: draw_torso(c, p, look.klass, look.female); break;
      case Piece::Legs: draw_legs(c, p); break;
      case Piece::Feet: draw_feet(c, p); break;
      case Piece::Weapon:
      case Piece::WeaponBehind:
        // Back-facing cells go to WeaponBehind and the others to Weapon, so each frame has the
        // weapon in exactly one of the two sheets and the other cell stays empty.
        if (p.back != (piece == Piece::WeaponBehind)) return;
        draw_weapon(c, p, kind);
        c.outline();
        // After the outline, which would otherwise thicken the string to three pixels.
        if (kind == Kind::Bow) draw_bowstring(c, p);
        return;
      case Piece::Quiver: draw_quiver(c, p); break;
      case Piece::Arrow: draw_arrow(c, p, col); break;
      case Piece::Hair: draw_hair(c, p, look.style); break;
      case Piece::Nose: draw_nose(c, p, look.style); return;
      case Piece::Beard: draw_beard(c, p, look.style); break;
    }
    c.outline();
  });
}

Sheet draw_tool(std::string_view tool, bool front) {
  const bool rod = tool == "rod", hoe = tool == "hoe";
  // The three names must stay in ANIM_DEFS, since the entry found is used directly for its column
  // count.
  const std::string_view anim = rod ? "tool_rod" : hoe ? "thrust" : "tool_axe";
  const client::AnimDef* def = anim_def(anim);
  return sheet_of(anim, def->columns, [&](Canvas& c, int dir, int col) {
    // The body shows the slash or thrust column the tool frame maps to.
    const int body_col = rod ? client::LPCCharacter::TOOL_ROD_FRAMES[size_t(col)] : std::min(col, 5);
    // The tool takes its hand from the pose of the body it is laid over: thrust for hoe and rod,
    // slash for the others, whose columns past 5 hold the last slash frame.
    Pose p = pose_of(hoe || rod ? "thrust" : "slash", dir, body_col, Kind::Axe);
    if (hoe) p.angle = p.side ? 130 : 190;
    // The front sheet holds the side and front rows and the other sheet the back row, the same
    // split as the two weapon pieces.
    if (p.back == front) return;
    draw_tool_cell(c, p, tool);
    c.outline();
    if (rod) draw_fishing_line(c, p);
  });
}

namespace {
Look look_of(std::string race, bool female = false, std::string klass = "", std::string style = "") {
  Look l;
  l.race = std::move(race);
  l.female = female;
  l.klass = std::move(klass);
  l.style = std::move(style);
  return l;
}
}  // namespace

// Stops at the first file that can't be written and returns false; sheets written before that stay
// on disk.
bool draw_figures(const std::string& lpc_root, const std::vector<std::string>& classes,
                  const std::vector<std::string>& hair_styles, const std::vector<std::string>& beard_styles,
                  std::string* error, const std::string& palettes) {
  const fs::path root = lpc_root;
  const fs::path palette_dir = palettes.empty() ? root / "palettes" : fs::path(palettes);
  const std::map<std::string, Ramp> eyes = eye_ramps(palette_dir);
  const std::map<std::string, std::vector<uint32_t>> skins = skin_ramps(palette_dir);
  // A variant the palette doesn't list keeps the default iris of Look.
  const auto iris_of = [&](const std::string& variant) {
    const auto it = eyes.find(variant);
    return it == eyes.end() ? Look{}.iris : it->second.light;
  };
  const auto all = [&](Piece piece, const Look& look, const std::string& folder) {
    for (std::string_view anim : client::SHEET_ANIMS) {
      // The arrow exists in the shoot animation alone, so no empty sheets are written for the
      // rest.
      if (piece == Piece::Arrow && anim != "shoot") continue;
      if (!write(draw_piece(piece, look, anim), root / folder / (std::string(anim) + ".png"), error)) return false;
    }
    return true;
  };
  // The races' own eye colours and skins (the builder does not recolour
  // race eyes).
  const struct {
    const char *race, *eye, *skin;
  } race_eyes[] = {{"human", "brown", "light"}, {"elf", "green", "light"}, {"orc", "brown", "green"},
                   {"dark_elf", "red", "ashen"}};
  for (const auto& [race, eye, skin] : race_eyes) {
    // Human and elf get body, head and ear sheets of their own; orc and dark elf get eye sheets
    // and nothing else here.
    const bool own = std::string(race) == "human" || std::string(race) == "elf";
    for (const bool female : {false, true}) {
      const std::string base = std::string("races/") + race + "/" + (female ? "female/" : "");
      Look look = look_of(race, female);
      look.iris = iris_of(eye);
      if (const auto it = skins.find(skin); it != skins.end())
        look.skin = it->second;
      else if (std::string(skin) == "green")
        look.skin = {GREEN_SKIN.begin(), GREEN_SKIN.end()};  // drawn without the palette files
      if (!all(Piece::Eyes, look, base + "eyes")) return false;
      if (!own) continue;
      if (!all(Piece::Body, look, base + "body") || !all(Piece::Head, look, base + "head") ||
          !all(Piece::Ears, look, base + "ears"))
        return false;
    }
  }
  if (!all(Piece::Body, look_of("skeleton"), "races/skeleton/body") || !all(Piece::Head, look_of("skeleton"), "races/skeleton/head"))
    return false;
  for (const std::string& k : classes) {
    // The torso is drawn once for each sex because its width and shoulders differ. The weapon is
    // shared, as pose_of places the hands alike for both.
    for (const bool female : {false, true})
      if (!all(Piece::Torso, look_of("human", female, k), "classes/" + k + (female ? "/female" : "") + "/torso"))
        return false;
    if (!all(Piece::Weapon, look_of("human", false, k), "classes/" + k + "/weapon") ||
        !all(Piece::WeaponBehind, look_of("human", false, k), "classes/" + k + "/weapon_behind"))
      return false;
    // Decided by the weapon, not the class name, so a class gains a quiver and arrow by being
    // mapped to Bow.
    if (weapon_of(k) == Kind::Bow &&
        (!all(Piece::Quiver, look_of("human", false, k), "classes/" + k + "/quiver") ||
         !all(Piece::Arrow, look_of("human", false, k), "classes/" + k + "/arrow")))
      return false;
  }
  for (const bool female : {false, true}) {
    const std::string base = std::string("classes/shared/") + (female ? "female/" : "");
    if (!all(Piece::Legs, look_of("human", female), base + "legs") || !all(Piece::Feet, look_of("human", female), base + "feet"))
      return false;
  }
  // Style names become folder names, so a name path_value_ok refuses is skipped, as is \"none\".
  // Skipping is not an error.
  for (const std::string& style : hair_styles)
    if (style != "none" && client::path_value_ok(style) &&
        !all(Piece::Hair, look_of("human", false, "", style), "customization/hair/" + style))
      return false;
  if (!all(Piece::Hair, look_of("human", false, "", client::LPCCustomization::default_hair_style("male")), "shared/hair"))
    return false;
  for (const std::string& style : beard_styles)
    if (style != "none" && client::path_value_ok(style) &&
        !all(Piece::Beard, look_of("human", false, "", style), "customization/beards/" + style))
      return false;
  for (const std::string& colour : client::LPCCustomization::EYE_COLORS())
    if (colour != "none") {
      Look look = look_of("human");
      look.iris = iris_of(colour);
      if (!all(Piece::Eyes, look, "customization/eyes/" + colour)) return false;
    }
  for (const std::string& style : client::LPCCustomization::EAR_STYLES())
    if (style != "none" && !all(Piece::Ears, look_of("human", false, "", style), "customization/ears/" + style)) return false;
  for (const std::string& style : client::LPCCustomization::NOSE_STYLES())
    if (style != "none" && !all(Piece::Nose, look_of("human", false, "", style), "customization/nose/" + style))
      return false;
  // Each tool has a sheet for in front of the body and one for behind it. The hoe's are named
  // after the thrust animation they follow, inside a folder for each part.
  for (const char* tool : {"pickaxe", "axe", "rod", "hoe"})
    for (const bool front : {false, true}) {
      const char* part = front ? "fg" : "bg";
      const fs::path file = std::string(tool) == "hoe" ? root / "weapon/tool/hoe" / part / "thrust.png"
                                                       : root / "weapon/tool" / tool / (std::string(part) + ".png");
      if (!write(draw_tool(tool, front), file, error)) return false;
    }
  return true;
}

}  // namespace sheetgen
