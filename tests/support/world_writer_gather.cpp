// The gathering atlases of the demo world: placeholder pixel art in the
// cell layouts the gathering layer reads (trees' stumps and sprouts by
// species, ore veins by tier or species in three shapes, herbs by tier,
// fishing spots by species in four frames, the charge pips) and the
// standing trees of the outdoor sheets it falls back on, drawn by code so
// nothing binary is made by hand.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

constexpr int CELL = 32, FISH = 48, PIP = 16;

struct Rgb {
  float r, g, b;
};

uint32_t rgba(Rgb c, float a = 1) {
  auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(a);
}
Rgb shade(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb mixed(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Filled ellipse centred at (cx, cy) in pixel centres.
void ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) img.set_pixel(x, y, c);
    }
}
void disc(Image& img, float cx, float cy, float r, uint32_t c) { ellipse(img, cx, cy, r, r, c); }
// An outlined ellipse: the outline colour under a smaller fill.
void blob(Image& img, float cx, float cy, float rx, float ry, Rgb fill) {
  ellipse(img, cx, cy, rx, ry, rgba(shade(fill, 0.55f)));
  ellipse(img, cx, cy, rx - 1, ry - 1, rgba(fill));
}
void line(Image& img, float x0, float y0, float x1, float y1, uint32_t c, int thick = 1) {
  const int steps = int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    img.fill_rect(int(std::floor(x0 + (x1 - x0) * t)), int(std::floor(y0 + (y1 - y0) * t)), thick, thick, c);
  }
}
void ring(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
  const int n = int(std::ceil(6.2831853f * std::max(rx, ry))) * 2;
  for (int k = 0; k < n; ++k) {
    const float a = float(k) * 6.2831853f / float(n);
    img.set_pixel(int(std::floor(cx + std::cos(a) * rx)), int(std::floor(cy + std::sin(a) * ry)), c);
  }
}

// ---- trees: columns oak, maple, palm oak, pine, mangrove, dry cactus, dead
// wood; rows fresh stump, old stump, sprout, sprout about to grow back.
struct TreeLook {
  Rgb bark, leaf;
  bool cactus = false;
};
constexpr TreeLook TREES[] = {
    {{0.55f, 0.38f, 0.22f}, {0.36f, 0.66f, 0.3f}},        {{0.5f, 0.3f, 0.2f}, {0.85f, 0.42f, 0.18f}},
    {{0.72f, 0.6f, 0.4f}, {0.45f, 0.75f, 0.32f}},         {{0.4f, 0.28f, 0.18f}, {0.2f, 0.45f, 0.3f}},
    {{0.45f, 0.4f, 0.32f}, {0.32f, 0.55f, 0.4f}},         {{0.5f, 0.62f, 0.3f}, {0.56f, 0.72f, 0.34f}, true},
    {{0.48f, 0.45f, 0.42f}, {0.55f, 0.5f, 0.4f}},
};

void stump(Image& img, int ox, int oy, const TreeLook& t, bool old) {
  const Rgb bark = old ? mixed(t.bark, {0.45f, 0.45f, 0.42f}, 0.45f) : t.bark;
  const Rgb cut = old ? mixed(bark, {0.6f, 0.55f, 0.45f}, 0.4f) : mixed(t.bark, {0.95f, 0.85f, 0.6f}, 0.6f);
  const float cx = float(ox) + 16, base = float(oy) + 28;
  // Roots, the trunk, its cut face with a ring.
  ellipse(img, cx, base, 10, 3, rgba(shade(bark, 0.6f)));
  img.fill_rect(int(cx) - 7, int(base) - 9, 14, 9, rgba(shade(bark, 0.55f)));
  img.fill_rect(int(cx) - 6, int(base) - 9, 12, 9, rgba(bark));
  for (int i = 0; i < 3; ++i) img.fill_rect(int(cx) - 4 + 4 * i, int(base) - 7, 1, 6, rgba(shade(bark, 0.75f)));
  blob(img, cx, base - 9, 7, 3, cut);
  ring(img, cx, base - 9, 3.5f, 1.4f, rgba(shade(cut, 0.8f)));
  if (old) {
    ellipse(img, cx - 4, base - 10, 3, 1.5f, rgba({0.35f, 0.55f, 0.28f}));  // moss
    ellipse(img, cx + 5, base - 3, 2, 1.5f, rgba({0.35f, 0.55f, 0.28f}));
  } else {
    img.fill_rect(int(cx) + 9, int(base) - 1, 2, 1, rgba(cut));  // chips
    img.fill_rect(int(cx) - 11, int(base), 2, 1, rgba(cut));
  }
}

void sprout(Image& img, int ox, int oy, const TreeLook& t, bool grown) {
  const float cx = float(ox) + 16, base = float(oy) + 28;
  ellipse(img, cx, base, 6, 2, rgba({0.4f, 0.3f, 0.2f}));  // soil
  if (t.cactus) {
    const int h = grown ? 16 : 9;
    img.fill_rect(int(cx) - 2, int(base) - h, 5, h, rgba(shade(t.leaf, 0.6f)));
    img.fill_rect(int(cx) - 1, int(base) - h, 3, h, rgba(t.leaf));
    if (grown) {
      img.fill_rect(int(cx) - 6, int(base) - 11, 4, 2, rgba(t.leaf));
      img.fill_rect(int(cx) - 6, int(base) - 15, 2, 5, rgba(t.leaf));
    }
    return;
  }
  const int h = grown ? 18 : 10;
  line(img, cx, base, cx, base - float(h), rgba(shade(t.bark, 0.9f)), 2);
  const float leaf = grown ? 5 : 3.5f;
  blob(img, cx - leaf, base - float(h) + 2, leaf, leaf * 0.6f, t.leaf);
  blob(img, cx + leaf + 1, base - float(h) + 1, leaf, leaf * 0.6f, t.leaf);
  if (grown) {
    blob(img, cx, base - float(h) - 3, 5, 4, mixed(t.leaf, {1, 1, 1}, 0.1f));
    blob(img, cx - 4, base - 9, 3.5f, 2.5f, t.leaf);
  }
}

Image tree_atlas() {
  Image img(7 * CELL, 4 * CELL);
  for (int c = 0; c < 7; ++c) {
    stump(img, c * CELL, 0, TREES[c], false);
    stump(img, c * CELL, CELL, TREES[c], true);
    sprout(img, c * CELL, 2 * CELL, TREES[c], false);
    sprout(img, c * CELL, 3 * CELL, TREES[c], true);
  }
  return img;
}

// ---- ore: columns tiers 1..11, then bog iron, sandstone gold, obsidian;
// rows full and spent vein of shapes 0, 1, 2.
constexpr Rgb ORE[] = {
    {1.0f, 0.62f, 0.4f}, {0.62f, 0.7f, 0.9f}, {0.9f, 0.92f, 0.98f}, {1.0f, 0.84f, 0.35f}, {0.45f, 0.9f, 0.75f},
    {0.55f, 0.6f, 1.0f}, {0.5f, 0.95f, 0.95f}, {0.6f, 0.45f, 0.8f}, {1.0f, 0.45f, 0.35f}, {0.7f, 1.0f, 1.0f},
    {1.0f, 0.8f, 1.0f},  {0.6f, 0.5f, 0.35f},  {1.0f, 0.85f, 0.4f},  {0.3f, 0.22f, 0.4f},
};

void vein(Image& img, int ox, int oy, int shape, Rgb ore, bool spent, uint32_t seed) {
  const Rgb rock = spent ? Rgb{0.42f, 0.4f, 0.38f} : Rgb{0.55f, 0.53f, 0.5f};
  const float cx = float(ox) + 16, base = float(oy) + 29;
  if (shape == 0) {  // a round boulder
    blob(img, cx, base - 8, spent ? 9 : 12, spent ? 6 : 9, rock);
  } else if (shape == 1) {  // a tall crag
    blob(img, cx - 2, base - 11, spent ? 7 : 9, spent ? 8 : 12, rock);
    blob(img, cx + 6, base - 5, 5, 5, shade(rock, 0.9f));
  } else {  // two low stones
    blob(img, cx - 5, base - 6, spent ? 7 : 9, spent ? 5 : 7, rock);
    blob(img, cx + 7, base - 5, spent ? 5 : 6, spent ? 4 : 6, shade(rock, 0.92f));
  }
  // A highlight on the rock's top.
  img.fill_rect(int(cx) - 5, int(base) - (shape == 1 ? 20 : shape == 0 ? 15 : 11), 4, 1, rgba(shade(rock, 1.3f)));
  if (spent) {  // cracks and rubble
    line(img, cx - 3, base - 12, cx + 1, base - 5, rgba(shade(rock, 0.5f)));
    img.fill_rect(int(cx) + 9, int(base) - 1, 2, 2, rgba(shade(rock, 0.8f)));
    img.fill_rect(int(cx) - 12, int(base) - 1, 2, 1, rgba(shade(rock, 0.8f)));
    return;
  }
  // Ore in the rock: a few crystals placed by a stable mix.
  for (int k = 0; k < 5; ++k) {
    const uint32_t h = seed * 2654435761u + uint32_t(k) * 40503u;
    const float x = cx - 6 + float(h % 12), y = base - 14 + float((h >> 8) % 9);
    disc(img, x, y, 1.6f, rgba(shade(ore, 0.7f)));
    img.fill_rect(int(x), int(y) - 1, 1, 2, rgba(ore));
    img.set_pixel(int(x), int(y) - 1, rgba(mixed(ore, {1, 1, 1}, 0.6f)));
  }
}

Image ore_atlas() {
  Image img(14 * CELL, 6 * CELL);
  for (int c = 0; c < 14; ++c)
    for (int s = 0; s < 3; ++s) {
      vein(img, c * CELL, 2 * s * CELL, s, ORE[c], false, uint32_t(c * 3 + s));
      vein(img, c * CELL, (2 * s + 1) * CELL, s, ORE[c], true, uint32_t(c * 3 + s));
    }
  return img;
}

// ---- herbs: columns tiers 1..11; rows ready, sprout or back soon,
// depleted, and for wild game a ready and an empty burrow.
void herb(Image& img, int ox, int oy, Rgb flower, int row) {
  const Rgb leaf{0.3f, 0.6f, 0.3f};
  const float cx = float(ox) + 16, base = float(oy) + 28;
  if (row == 0) {
    blob(img, cx - 4, base - 5, 6, 5, leaf);
    blob(img, cx + 4, base - 5, 6, 5, shade(leaf, 0.9f));
    blob(img, cx, base - 9, 6, 5, mixed(leaf, {1, 1, 1}, 0.1f));
    const float fx[] = {-6, 1, 6, -2, 4}, fy[] = {-9, -13, -7, -5, -11};
    for (int k = 0; k < 5; ++k) {
      disc(img, cx + fx[k], base + fy[k], 1.8f, rgba(flower));
      img.set_pixel(int(cx + fx[k]), int(base + fy[k]), rgba({1, 0.95f, 0.6f}));
    }
  } else if (row == 1) {
    ellipse(img, cx, base, 5, 1.5f, rgba({0.4f, 0.3f, 0.2f}));
    line(img, cx, base, cx, base - 6, rgba(leaf));
    blob(img, cx - 3, base - 6, 3, 2, leaf);
    blob(img, cx + 3, base - 7, 3, 2, leaf);
  } else if (row == 2) {
    ellipse(img, cx, base, 7, 2, rgba({0.4f, 0.3f, 0.2f}));
    for (int k = -2; k <= 2; ++k) line(img, cx + float(k) * 2.5f, base - 1, cx + float(k) * 3, base - 4, rgba({0.55f, 0.45f, 0.3f}));
  } else {
    // A burrow in a mound; a ready one shows two ears.
    blob(img, cx, base - 4, 10, 5, {0.5f, 0.4f, 0.28f});
    ellipse(img, cx, base - 3, 4, 2.5f, rgba({0.12f, 0.08f, 0.05f}));
    if (row == 3) {
      const uint32_t fur = rgba({0.75f, 0.65f, 0.52f});
      img.fill_rect(int(cx) - 3, int(base) - 13, 2, 8, fur);
      img.fill_rect(int(cx) + 2, int(base) - 12, 2, 7, fur);
      img.fill_rect(int(cx) - 3, int(base) - 11, 1, 4, rgba(flower));
    }
  }
}

Image herb_atlas() {
  Image img(11 * CELL, 5 * CELL);
  for (int c = 0; c < 11; ++c)
    for (int row = 0; row < 5; ++row) herb(img, c * CELL, row * CELL, mixed(ORE[c], {0.95f, 0.5f, 0.85f}, 0.5f), row);
  return img;
}

// ---- fishing spots: rows active and calm water per species, four frames.
constexpr Rgb FISH_COLORS[] = {{0.55f, 0.75f, 0.9f}, {0.95f, 0.75f, 0.4f}, {0.5f, 0.62f, 0.35f},
                               {0.4f, 0.35f, 0.6f},  {0.8f, 0.92f, 1.0f},  {0.35f, 0.85f, 0.7f}};

void spot(Image& img, int ox, int oy, Rgb fish, bool active, int frame) {
  const float cx = float(ox) + 24, cy = float(oy) + 30;
  const uint32_t foam = rgba({0.85f, 0.95f, 1.0f}, active ? 0.9f : 0.55f);
  const float grow = float(frame) * (active ? 3.0f : 1.5f);
  ring(img, cx, cy, 6 + grow, 3 + grow * 0.5f, foam);
  ring(img, cx, cy, 14 + grow, 7 + grow * 0.5f, rgba({0.7f, 0.88f, 1.0f}, active ? 0.6f : 0.3f));
  if (!active) return;
  // A fish leaping: its arc rises and falls over the frames.
  const float lift[] = {2, 8, 10, 5};
  const float fx = cx - 8 + float(frame) * 5, fy = cy - lift[frame];
  ellipse(img, fx, fy, 6, 3, rgba(shade(fish, 0.6f)));
  ellipse(img, fx, fy, 5, 2, rgba(fish));
  line(img, fx - 9, fy - 3, fx - 5, fy, rgba(shade(fish, 0.6f)), 2);
  line(img, fx - 9, fy + 3, fx - 5, fy, rgba(shade(fish, 0.6f)), 2);
  img.set_pixel(int(fx) + 3, int(fy) - 1, rgba({0.05f, 0.05f, 0.05f}));
  for (int k = 0; k < 3; ++k) img.set_pixel(int(cx) + 6 + k * 3, int(cy) - 2 - ((frame + k) % 3) * 2, foam);
}

Image fish_atlas() {
  Image img(4 * FISH, 12 * FISH);
  for (int f = 0; f < 6; ++f)
    for (int frame = 0; frame < 4; ++frame) {
      spot(img, frame * FISH, 2 * f * FISH, FISH_COLORS[f], true, frame);
      spot(img, frame * FISH, (2 * f + 1) * FISH, FISH_COLORS[f], false, frame);
    }
  return img;
}

// ---- charge pips: index 1 a full charge, index 2 a spent one (index 0 is
// an empty frame).
Image ui_atlas() {
  Image img(3 * PIP, PIP);
  ring(img, 8, 8, 5, 5, rgba({0.6f, 0.6f, 0.6f}, 0.6f));
  disc(img, PIP + 8, 8, 5, rgba({0.45f, 0.3f, 0.05f}));
  disc(img, PIP + 8, 8, 4, rgba({1.0f, 0.8f, 0.25f}));
  img.fill_rect(PIP + 6, 5, 2, 2, rgba({1.0f, 0.97f, 0.8f}));
  disc(img, 2 * PIP + 8, 8, 5, rgba({0.15f, 0.15f, 0.15f}, 0.8f));
  disc(img, 2 * PIP + 8, 8, 4, rgba({0.35f, 0.33f, 0.3f}, 0.8f));
  return img;
}

// ---- standing trees, which the layer takes from the outdoor tile sheets:
// only the regions it reads are drawn.
void tree_art(Image& img, int x, int y, int w, int h, Rgb bark, Rgb leaf, int kind) {
  const float cx = float(x) + float(w) / 2, base = float(y + h);
  if (kind == 1) {  // a cactus
    img.fill_rect(int(cx) - 3, y + 4, 7, h - 4, rgba(shade(leaf, 0.6f)));
    img.fill_rect(int(cx) - 2, y + 4, 5, h - 4, rgba(leaf));
    img.fill_rect(int(cx) - 11, y + 16, 9, 4, rgba(leaf));
    img.fill_rect(int(cx) - 11, y + 8, 4, 10, rgba(leaf));
    img.fill_rect(int(cx) + 3, y + 20, 8, 4, rgba(leaf));
    img.fill_rect(int(cx) + 8, y + 12, 4, 10, rgba(leaf));
    return;
  }
  if (kind == 2) {  // dead wood: bare branches
    line(img, cx, base, cx, float(y) + 10, rgba(bark), 3);
    line(img, cx, float(y) + 22, cx - 12, float(y) + 8, rgba(bark), 2);
    line(img, cx, float(y) + 18, cx + 13, float(y) + 6, rgba(bark), 2);
    line(img, cx - 7, float(y) + 14, cx - 10, float(y) + 2, rgba(bark), 1);
    return;
  }
  img.fill_rect(int(cx) - 3, int(base) - h / 3, 6, h / 3, rgba(shade(bark, 0.7f)));
  img.fill_rect(int(cx) - 2, int(base) - h / 3, 4, h / 3, rgba(bark));
  if (kind == 3) {  // a pine: stacked tiers
    for (int t = 0; t < 4; ++t) {
      const float top = float(y) + 2 + float(t) * float(h) / 6, half = 5 + 3.0f * float(t);
      for (int r = 0; r < int(float(h) / 4); ++r)
        img.fill_rect(int(cx - half * float(r) / (float(h) / 4)), int(top) + r, int(2 * half * float(r) / (float(h) / 4)) + 1, 1,
                      rgba(r == 0 ? shade(leaf, 1.2f) : leaf));
    }
    return;
  }
  const float top = float(y) + 2;
  blob(img, cx, top + float(h) * 0.34f, float(w) / 2 - 1, float(h) * 0.32f, leaf);
  ellipse(img, cx - 5, top + float(h) * 0.24f, 6, 5, rgba(mixed(leaf, {1, 1, 1}, 0.15f)));
  ellipse(img, cx + 6, top + float(h) * 0.44f, 6, 5, rgba(shade(leaf, 0.85f)));
}

}  // namespace

bool write_demo_gathering(const WorldWriter& w) {
  const std::string dir = "assets/world/gather/";
  bool ok = true;
  ok &= w.write_png(dir + "tree_atlas.png", tree_atlas());
  ok &= w.write_png(dir + "ore_atlas.png", ore_atlas());
  ok &= w.write_png(dir + "herb_atlas.png", herb_atlas());
  ok &= w.write_png(dir + "fish_atlas.png", fish_atlas());
  ok &= w.write_png(dir + "ui_atlas.png", ui_atlas());
  const std::string sheets = "assets/tilesets/pixel16woods/";
  Image spring(256, 144);
  tree_art(spring, 16, 88, 32, 52, TREES[0].bark, TREES[0].leaf, 0);
  tree_art(spring, 208, 28, 36, 40, TREES[6].bark, TREES[6].leaf, 2);
  ok &= w.write_png(sheets + "spring/trees_stuff.png", spring);
  Image autumn(80, 144);
  tree_art(autumn, 16, 88, 32, 52, TREES[1].bark, TREES[1].leaf, 0);
  tree_art(autumn, 48, 90, 32, 40, TREES[5].bark, TREES[5].leaf, 1);
  ok &= w.write_png(sheets + "autumn/fall_trees_stuff.png", autumn);
  Image summer(48, 144);
  tree_art(summer, 16, 88, 32, 52, TREES[2].bark, TREES[2].leaf, 0);
  ok &= w.write_png(sheets + "summer/summer_trees_stuff.png", summer);
  Image winter(160, 80);
  tree_art(winter, 128, 20, 32, 60, TREES[3].bark, TREES[3].leaf, 3);
  ok &= w.write_png(sheets + "winter/tiled_trees.png", winter);
  return ok;
}

}  // namespace engine::test
