// The map generator's data in the demo world: the tile registry's three
// files, colour-band placeholder sheets at every sheet path of both art
// families (the four trees sheets of the gathering layer excepted: their
// bytes stay, and the generator's objects name the trees drawn there), and
// the generator's sheets in approved_tiles.json, merged into the record the
// world writer wrote. The sheet paths are the registry's own table, so a
// path it gains is drawn here too. Drawn by class bands, no chance: where a texture
// varies, a stable mix of the cell and pixel decides.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/io/dict.h"
#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

constexpr int T = 16;

uint32_t mix(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

struct Rgb {
  float r, g, b;
};

uint32_t rgba(Rgb c, float a = 1) {
  auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(a);
}

Rgb shade_of(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// A colour varied by a few hundredths per pixel: the band means keep the class.
uint32_t grain(Rgb c, uint32_t seed, int x, int y) {
  const float d = float(int(mix(seed, uint32_t(x), uint32_t(y)) % 7u) - 3) * 0.01f;
  return rgba({c.r + d, c.g + d, c.b + d});
}

struct Palette {
  Rgb grass, dark, dirt, path_b, path_c, sand, cliff, water, foam, leaf, bark;
};

Palette palette(const std::string& season) {
  Palette p{{0.3f, 0.6f, 0.22f},  {0.15f, 0.38f, 0.12f}, {0.5f, 0.35f, 0.1f},  {0.55f, 0.4f, 0.12f},
            {0.45f, 0.32f, 0.08f}, {0.8f, 0.7f, 0.15f},  {0.5f, 0.5f, 0.5f},  {0.2f, 0.4f, 0.8f},
            {0.7f, 0.85f, 0.95f},  {0.25f, 0.55f, 0.25f}, {0.45f, 0.3f, 0.18f}};
  if (season == "summer") {
    p.grass = {0.42f, 0.62f, 0.2f};
    p.leaf = {0.35f, 0.6f, 0.2f};
  } else if (season == "autumn") {
    p.grass = {0.5f, 0.58f, 0.2f};
    p.dark = {0.28f, 0.34f, 0.1f};
    p.leaf = {0.8f, 0.45f, 0.15f};
  } else if (season == "winter") {
    p.grass = {0.82f, 0.9f, 0.86f};
    p.dark = {0.2f, 0.34f, 0.28f};
    p.water = {0.35f, 0.55f, 0.75f};
    p.leaf = {0.2f, 0.4f, 0.32f};
  }
  return p;
}

// Band pixel ranges of a 16-pixel cell (6, 5 and 5 pixels).
constexpr int BAND_LO[3] = {0, 6, 11}, BAND_SIZE[3] = {6, 5, 5};

// A cell whose nine bands take `band(bx, by)` (null: transparent).
template <class Band>
void banded_cell(Image& img, int cx, int cy, uint32_t seed, const Band& band) {
  for (int by = 0; by < 3; ++by)
    for (int bx = 0; bx < 3; ++bx) {
      const Rgb* c = band(bx, by);
      if (!c) continue;
      for (int y = BAND_LO[by]; y < BAND_LO[by] + BAND_SIZE[by]; ++y)
        for (int x = BAND_LO[bx]; x < BAND_LO[bx] + BAND_SIZE[bx]; ++x)
          img.set_pixel(cx * T + x, cy * T + y, grain(*c, seed, cx * T + x, cy * T + y));
    }
}

void fill_cell(Image& img, int cx, int cy, Rgb c, uint32_t seed) {
  banded_cell(img, cx, cy, seed, [&](int, int) { return &c; });
}

// A 3 × 3 block whose centre class is `inner` and whose outward bands are
// `outer` (an edge block: corners, sides, fill).
void edge_block(Image& img, int x0, int y0, Rgb inner, Rgb outer, uint32_t seed) {
  for (int cy = 0; cy < 3; ++cy)
    for (int cx = 0; cx < 3; ++cx)
      banded_cell(img, x0 + cx, y0 + cy, seed, [&](int bx, int by) {
        const bool out = (cx == 0 && bx == 0) || (cx == 2 && bx == 2) || (cy == 0 && by == 0) || (cy == 2 && by == 2);
        return out ? &outer : &inner;
      });
}

void ellipse(Image& img, float cx, float cy, float rx, float ry, uint32_t c) {
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) img.set_pixel(x, y, c);
    }
}

// A 5 × 5 block: its rim cells (outer bands toward the block's outside)
// `outer`, the rest `inner`; `centre_outer` paints the centre cell too.
void rim_block(Image& img, int x0, int y0, Rgb inner, Rgb outer, uint32_t seed) {
  for (int cy = 0; cy < 5; ++cy)
    for (int cx = 0; cx < 5; ++cx)
      banded_cell(img, x0 + cx, y0 + cy, seed, [&](int bx, int by) {
        const bool out = (cx == 0 && bx == 0) || (cx == 4 && bx == 2) || (cy == 0 && by == 0) || (cy == 4 && by == 2);
        return out ? &outer : &inner;
      });
}

void stair_cell(Image& img, int cx, int cy, const Palette& p, bool flip) {
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const int step = (flip ? T - 1 - x : x) / 4;
      const bool tread = (y + step * 4) % 8 < 5;
      img.set_pixel(cx * T + x, cy * T + y, rgba(tread ? Rgb{0.72f, 0.66f, 0.55f} : shade_of(p.cliff, 0.7f)));
    }
}

void generator_blocks(Image& img, const Palette& p, bool winter) {
  rim_block(img, 7, 11, p.grass, p.cliff, 21);
  for (int x = 15; x <= 17; ++x) stair_cell(img, x, 12, p, false);
  for (int y = 12; y <= 14; ++y) stair_cell(img, 14, y, p, false);
  rim_block(img, 13, 17, shade_of(p.water, 0.6f), p.water, 22);
  if (!winter) return;
  const Rgb ice{0.72f, 0.86f, 0.95f}, snow{0.95f, 0.97f, 1.0f};
  fill_cell(img, 5, 17, ice, 23);
  rim_block(img, 7, 17, ice, snow, 24);
}

// ---- the terrain sheet: 18 × 22 cells.
// Row 0: grass (0..7), dark grass (8..11), dirt (12, 13), sand (14, 15).
// Row 1: cliff (0..3), water (4..7), grass (8..15).
// Rows 2..4: the water edge block (0..2), the water points (3, 4 on rows
// 2, 3) and three path blocks (5..7, 8..10, 11..13).
// Row 6: decor (rock, flower, mushroom, a bush two cells wide).
// Row 17: grass (4, 6) around the bank fill (5, 17), the water inside a
// grass bank, and water (8..10) holding
// the solid-water reference pixel (152, 274).
// The generator's blocks: the ledge block (7..11, 11..15), the stairs
// (15..17, 12), the side stairs (14, 12..14) and the deep-water block
// (13..17, 17..21); in winter the ice (5, 17) and the snow-bank block
// (7..11, 17..21) in place of row 17's water.
Image terrain_sheet(const Palette& p, bool winter) {
  Image img(18 * T, 22 * T, 0);
  for (int x = 0; x < 16; ++x) {
    const Rgb top = x < 8 ? p.grass : x < 12 ? p.dark : x < 14 ? p.dirt : p.sand;
    fill_cell(img, x, 0, top, 11);
    fill_cell(img, x, 1, x < 4 ? p.cliff : x < 8 ? p.water : p.grass, 12);
  }
  edge_block(img, 0, 2, p.water, p.grass, 13);
  const int corner[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  for (int i = 0; i < 4; ++i)
    banded_cell(img, 3 + i % 2, 2 + i / 2, 14, [&](int bx, int by) {
      return bx == corner[i][0] && by == corner[i][1] ? &p.grass : &p.water;
    });
  edge_block(img, 5, 2, p.dirt, p.grass, 15);
  edge_block(img, 8, 2, p.path_b, p.grass, 16);
  edge_block(img, 11, 2, p.path_c, p.grass, 17);
  const float d = float(6 * T);  // the decor row
  ellipse(img, 8, d + 10, 6, 4.5f, rgba({0.55f, 0.53f, 0.5f}));  // rock
  ellipse(img, 7, d + 7, 3, 3, rgba({0.5f, 0.48f, 0.45f}));
  for (int k = 0; k < 3; ++k) {  // flowers
    ellipse(img, float(T + 4 + 4 * k), d + float(6 + 3 * (k % 2)), 2, 2, rgba({0.95f, 0.45f + 0.2f * float(k), 0.7f}));
    img.fill_rect(T + 4 + 4 * k, 6 * T + 8 + 3 * (k % 2), 1, 5, rgba(p.leaf));
  }
  img.fill_rect(2 * T + 7, 6 * T + 7, 2, 6, rgba({0.9f, 0.88f, 0.8f}));  // mushroom
  ellipse(img, float(2 * T + 8), d + 6, 5, 3, rgba({0.8f, 0.2f, 0.15f}));
  ellipse(img, float(4 * T), d + 9, 14, 6.5f, rgba(p.leaf));  // bush
  for (int x = 4; x <= 6; ++x) fill_cell(img, x, 17, x == 5 ? p.water : p.grass, 18);
  for (int x = 8; x <= 10; ++x) fill_cell(img, x, 17, p.water, 19);
  generator_blocks(img, p, winter);
  return img;
}

// ---- the waterfall and water sheet: 32 × 24 cells of water with a
// waterfall (0, 0, 2, 4), lilies (22, 1, 2, 4), stepping stones (25, 1, 1, 4)
// and a ripple (3, 18, 1, 4), each four frames downward; the shore's bank
// cell (1, 2); the grass-bank block at (7, 7), 5 × 5, its frames 6 columns apart.
Image water_sheet(const Palette& p) {
  Image img(32 * T, 24 * T, 0);
  img.fill_rect(0, 0, 32 * T, 24 * T, rgba(p.water));  // flat: the sheet stays small
  for (int f = 0; f < 4; ++f) {
    for (int col = 0; col < 2 * T; col += 5)  // falling streaks, lower each frame
      img.fill_rect(col + (col / 5) % 2, f * T + (f * 4 + col) % T, 2, 6, rgba(p.foam));
    ellipse(img, float(22 * T + 10 + f), float(T + f * T + 8), 6, 4, rgba(p.leaf));
    ellipse(img, float(23 * T + 6 - f), float(T + f * T + 6), 5, 3, rgba(p.leaf));
    ellipse(img, float(25 * T + 8), float(T + f * T + 8 + (f % 2)), 5, 4, rgba({0.55f, 0.53f, 0.5f}));
    ellipse(img, float(3 * T + 8), float(18 * T + f * T + 8), 2.0f + float(f), 1.0f + float(f) * 0.6f, rgba(p.foam));
    ellipse(img, float(3 * T + 8), float(18 * T + f * T + 8), 1.0f + float(f), 0.4f + float(f) * 0.5f, rgba(p.water));
  }
  banded_cell(img, 1, 2, 22, [&](int bx, int) { return bx == 0 ? &p.grass : &p.water; });
  for (int f = 0; f < 4; ++f)
    for (int oy = 0; oy < 5; ++oy)
      for (int ox = 0; ox < 5; ++ox) {
        if ((ox == 0 || ox == 4) && oy != 2) continue;  // the block's cells: its roles and centre
        if ((oy == 0 || oy == 4) && (ox == 0 || ox == 4)) continue;
        banded_cell(img, 7 + ox + 6 * f, 7 + oy, uint32_t(23 + f), [&](int bx, int by) {
          const bool out = (bx == 0 && ox < 2) || (bx == 2 && ox > 2) || (by == 0 && oy < 2) || (by == 2 && oy > 2);
          return out ? &p.water : &p.grass;
        });
      }
  return img;
}

// ---- the forest sheet: two canopy trees of 4 × 8 cells.
Image forest_sheet(const Palette& p) {
  Image img(8 * T, 8 * T, 0);
  for (int k = 0; k < 2; ++k) {
    const float cx = float(k * 4 * T + 2 * T);
    img.fill_rect(int(cx) - 5, 6 * T, 10, 2 * T, rgba(p.bark));
    ellipse(img, cx, float(3 * T), float(2 * T) - 1, float(3 * T), rgba({p.leaf.r * 0.6f, p.leaf.g * 0.6f, p.leaf.b * 0.6f}));
    ellipse(img, cx, float(3 * T) - 2, float(2 * T) - 4, float(3 * T) - 4, rgba(p.leaf));
  }
  return img;
}

// ---- cliffs: grey rock with a grass top row and dark seams.
Image cliff_sheet(const Palette& p, int w, int h, uint32_t seed) {
  Image img(w * T, h * T, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) fill_cell(img, x, y, y == 0 ? p.grass : p.cliff, seed);
  for (int y = 1; y < h; ++y) img.fill_rect(0, y * T + T - 2, w * T, 1, rgba({0.35f, 0.35f, 0.35f}));
  return img;
}

Image color_trees_sheet() {
  Image img(8 * T, 4 * T, 0);
  const Rgb leaves[4] = {{0.85f, 0.35f, 0.3f}, {0.9f, 0.7f, 0.25f}, {0.5f, 0.35f, 0.7f}, {0.3f, 0.65f, 0.6f}};
  for (int k = 0; k < 4; ++k) {
    img.fill_rect(k * 2 * T + T - 3, 3 * T, 6, T, rgba({0.45f, 0.3f, 0.18f}));
    ellipse(img, float(k * 2 * T + T), float(T + 12), float(T) - 2, float(T) + 4, rgba(leaves[k]));
  }
  return img;
}

// ---- the second family's trees sheets, trees where the first family has them.
void plain_tree(Image& img, int x, int y, int w, int h, const Palette& p) {
  const float cx = float(x) + float(w) / 2;
  img.fill_rect(int(cx) - 3, y + h - h / 3, 6, h / 3, rgba(p.bark));
  ellipse(img, cx, float(y) + float(h) * 0.36f, float(w) / 2 - 1, float(h) * 0.34f, rgba(p.leaf));
}

Image v2_trees_sheet(const std::string& season, const Palette& p) {
  if (season == "spring") {
    Image img(256, 144, 0);
    plain_tree(img, 16, 88, 32, 52, p);
    img.fill_rect(224, 28, 4, 36, rgba(p.bark));  // a dead tree
    img.fill_rect(212, 36, 14, 3, rgba(p.bark));
    return img;
  }
  if (season == "winter") {
    Image img(160, 80, 0);
    plain_tree(img, 128, 20, 32, 60, p);
    return img;
  }
  Image img(season == "autumn" ? 80 : 48, 144, 0);
  plain_tree(img, 16, 88, 32, 52, p);
  if (season == "autumn") img.fill_rect(60, 92, 6, 38, rgba({0.5f, 0.62f, 0.3f}));  // a cactus
  return img;
}

// ---- the registry's data.
Dict pair(int x, int y) { return Dict::array({x, y}); }

struct Stamp {
  const char* id;
  const char* category;
  const char* sheet;
  int x, y, w, h;  // cells on the sheet
};

// Trees on each season's trees sheet (where the gathering layer draws them).
std::vector<Stamp> tree_stamps(const std::string& season) {
  if (season == "spring") return {{"oak_tree", "tree", "trees", 1, 5, 2, 4}, {"dead_tree", "dead_tree", "trees", 13, 1, 3, 4}};
  if (season == "winter") return {{"pine_tree", "tree", "trees", 8, 1, 2, 4}};
  if (season == "autumn") return {{"maple_tree", "tree", "trees", 1, 5, 2, 4}, {"cactus", "plant", "trees", 3, 5, 2, 4}};
  return {{"palm_oak_tree", "tree", "trees", 1, 5, 2, 4}};
}

Dict recipe(const Stamp& s, bool walkable_top) {
  Dict r = Dict::object();
  r["id"] = s.id;
  r["validated"] = true;
  r["category"] = s.category;
  r["origin"] = pair(s.x, s.y);
  r["size"] = pair(s.w, s.h);
  r["anchor"] = pair(0, -(s.h - 1));
  r["footprint"] = pair(s.w, 1);
  r["placement_rule"] = "grass";
  Dict pieces = Dict::array();
  for (int dy = 0; dy < s.h; ++dy)
    for (int dx = 0; dx < s.w; ++dx) {
      Dict piece = Dict::object();
      piece["sheet"] = s.sheet;
      piece["source_cell"] = pair(s.x + dx, s.y + dy);
      piece["target_offset"] = pair(dx, dy);
      piece["walkable"] = walkable_top && dy == 0;
      pieces.push_back(std::move(piece));
    }
  r["pieces"] = std::move(pieces);
  return r;
}

struct SemanticCell {
  const char* id;
  const char* category;
  int x, y;
};

constexpr SemanticCell SEMANTIC[] = {
    {"grass_center", "ground", 0, 0},
    {"water_edge_north", "water", 1, 2},       {"water_edge_south", "water", 1, 4},
    {"water_edge_west", "water", 0, 3},        {"water_edge_east", "water", 2, 3},
    {"water_bank_north_west", "water", 0, 2},  {"water_bank_north_east", "water", 2, 2},
    {"water_bank_south_west", "water", 0, 4},  {"water_bank_south_east", "water", 2, 4},
    {"water_point_north_west", "water", 3, 2}, {"water_point_north_east", "water", 4, 2},
    {"water_point_south_west", "water", 3, 3}, {"water_point_south_east", "water", 4, 3},
    {"path_center", "path", 6, 3},             {"path_north", "path", 6, 2},
    {"path_south", "path", 6, 4},              {"path_west", "path", 5, 3},
    {"path_east", "path", 7, 3},               {"path_center_b", "path", 9, 3},
    {"path_north_b", "path", 9, 2},            {"path_south_b", "path", 9, 4},
    {"path_west_b", "path", 8, 3},             {"path_east_b", "path", 10, 3},
    {"path_center_c", "path", 12, 3},          {"path_north_c", "path", 12, 2},
    {"path_south_c", "path", 12, 4},           {"path_west_c", "path", 11, 3},
    {"path_east_c", "path", 13, 3},
};

constexpr const char* SEASONS[] = {"spring", "summer", "autumn", "winter"};
constexpr const char* FAMILIES[] = {"pixel16woods", "pixel16woods_v2"};

// Every cell the entries of one family and season use, by sheet.
void approve(Dict& sheets, const std::string& sheet, int x, int y) {
  Dict& cells = sheets[sheet]["cells"];
  if (!cells.is_array()) cells = Dict::array();
  for (const auto& c : cells)
    if (c["coords"] == pair(x, y)) return;
  Dict cell = Dict::object();
  cell["coords"] = pair(x, y);
  cell["status"] = "validated";
  cells.push_back(std::move(cell));
}

struct RegistryFiles {
  Dict manifest = Dict::object(), elevation = Dict::object(), catalog = Dict::object();
};

RegistryFiles registry_files() {
  RegistryFiles f;
  for (const char* family : FAMILIES)
    for (const char* season : SEASONS) {
      const std::string s = season;
      Dict tiles = Dict::array(), recipes = Dict::array(), elevation = Dict::array();
      Dict sheets = Dict::object();
      for (const auto& c : SEMANTIC) {
        Dict t = Dict::object();
        t["id"] = c.id;
        t["validated"] = true;
        t["sheet"] = "terrain";
        t["coords"] = pair(c.x, c.y);
        t["category"] = c.category;
        tiles.push_back(std::move(t));
        approve(sheets, "terrain", c.x, c.y);
      }
      auto add = [&](Dict& into, const Stamp& st, bool walkable_top) {
        into.push_back(recipe(st, walkable_top));
        for (int dy = 0; dy < st.h; ++dy)
          for (int dx = 0; dx < st.w; ++dx) approve(sheets, st.sheet, st.x + dx, st.y + dy);
      };
      for (const auto& st : tree_stamps(s)) add(recipes, st, false);
      if (s == "spring") {
        add(recipes, {"forest_patch", "forest", "forest", 0, 0, 4, 8}, false);
        add(elevation, {"elevated_plateau_small", "elevation", "cliff", 0, 0, 3, 3}, true);
        add(elevation, {"slope_ramp", "elevation", "cliff_modular", 0, 0, 1, 2}, true);
      }
      Dict m = Dict::object();
      m["tiles"] = std::move(tiles);
      m["recipes"] = std::move(recipes);
      f.manifest["families"][family][season] = std::move(m);
      f.elevation["families"][family][season]["recipes"] = std::move(elevation);
      f.catalog["families"][family][season]["sheets"] = std::move(sheets);
    }
  return f;
}

// ---- the generator's sheets of approved_tiles.json.
Dict object(const char* type, int x, int y, int w, int h, const char* variant = nullptr) {
  Dict o = Dict::object();
  o["type"] = type;
  if (variant) o["variant"] = variant;
  o["bbox"] = Dict::array({x, y, w, h});
  return o;
}

Dict approved_sheets() {
  Dict sheets = Dict::object();
  Dict cells = Dict::object();
  auto cell = [&](int x, int y, const char* material, const char* role) {
    Dict c = Dict::object();
    c["material"] = material;
    c["role"] = role;
    cells[std::to_string(x) + "," + std::to_string(y)] = std::move(c);
  };
  for (int x = 0; x < 8; ++x) cell(x, 0, "grass", "fill");
  for (int x = 8; x < 12; ++x) cell(x, 0, "dark_grass", "fill");
  constexpr const char* BLOCK[3][3] = {{"outer_nw", "edge_n", "outer_ne"},
                                       {"edge_w", "fill", "edge_e"},
                                       {"outer_sw", "edge_s", "outer_se"}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      cell(x, 2 + y, "water", BLOCK[y][x]);
      cell(5 + x, 2 + y, "path", BLOCK[y][x]);
    }
  cell(3, 2, "water", "inner_nw");
  cell(4, 2, "water", "inner_ne");
  cell(3, 3, "water", "inner_sw");
  cell(4, 3, "water", "inner_se");
  sheets["tileset"]["cells"] = std::move(cells);
  sheets["tileset"]["objects"] =
      Dict::array({object("rock", 0, 6, 1, 1), object("flower", 1, 6, 1, 1), object("mushroom", 2, 6, 1, 1),
                   object("bush", 3, 6, 2, 1)});
  sheets["waterfall_watertiles"]["objects"] =
      Dict::array({object("waterfall", 0, 0, 2, 4), object("lily", 22, 1, 2, 4, "animated"),
                   object("stepping_stones", 25, 1, 1, 4, "animated"), object("ripple", 3, 18, 1, 4, "animated")});
  sheets["trees_stuff"]["objects"] =
      Dict::array({object("tree", 1, 5, 2, 4), object("dead_tree", 13, 1, 3, 4),
                   object("bridge", 4, 0, 3, 3, "horizontal"), object("bridge", 7, 0, 3, 3, "vertical")});
  sheets["newTree_tiles"]["objects"] = Dict::array({object("tree", 0, 0, 4, 8), object("tree", 4, 0, 4, 8)});
  sheets["fall_trees_stuff"]["objects"] = Dict::array({object("tree", 1, 5, 2, 4), object("plant", 3, 5, 2, 4)});
  sheets["tiled_trees"]["objects"] = Dict::array({object("tree", 8, 1, 2, 4)});
  return sheets;
}

// ---- the village scenes' sheets: outdoor props, dark ground, paving,
// fences and the buildings of the lots, each drawn as flat shapes.
const char* const VILLAGE_DIR = "Pixel 16 Village V2/";

// A role block of one material: a 3 × 3 block of the outer and edge roles
// around a fill, then the four inner corners; the bands facing a missing
// neighbour are transparent, so the layer below shows through there.
void role_block(Image& img, Dict& cells, int x0, int y0, Rgb c, const char* material, uint32_t seed) {
  constexpr const char* ROLE[3][3] = {{"outer_nw", "edge_n", "outer_ne"},
                                      {"edge_w", "fill", "edge_e"},
                                      {"outer_sw", "edge_s", "outer_se"}};
  auto cell = [&](int x, int y, const char* role) {
    Dict r = Dict::object();
    r["material"] = material;
    r["role"] = role;
    cells[std::to_string(x) + "," + std::to_string(y)] = std::move(r);
  };
  for (int cy = 0; cy < 3; ++cy)
    for (int cx = 0; cx < 3; ++cx) {
      banded_cell(img, x0 + cx, y0 + cy, seed, [&](int bx, int by) -> const Rgb* {
        const bool out = (cx == 0 && bx == 0) || (cx == 2 && bx == 2) || (cy == 0 && by == 0) || (cy == 2 && by == 2);
        return out ? nullptr : &c;
      });
      cell(x0 + cx, y0 + cy, ROLE[cy][cx]);
    }
  constexpr const char* INNER[4] = {"inner_nw", "inner_ne", "inner_sw", "inner_se"};
  for (int i = 0; i < 4; ++i) {
    const int x = x0 + 3 + i % 2, y = y0 + i / 2;
    banded_cell(img, x, y, seed, [&](int bx, int by) -> const Rgb* {
      return bx == (i % 2 ? 2 : 0) && by == (i / 2 ? 2 : 0) ? nullptr : &c;
    });
    cell(x, y, INNER[i]);
  }
}

Dict px_object(const char* type, int x, int y, int w, int h) {
  Dict o = Dict::object();
  o["type"] = type;
  o["px"] = Dict::array({x, y, w, h});
  return o;
}

Dict building(int bx, int by, int bw, int bh) {
  Dict o = object("building", bx, by, bw, bh);
  o["px"] = Dict::array({bx * T, by * T, bw * T, bh * T});
  return o;
}

// A house in its bbox: walls, a roof of `roof`, a door at the bottom centre.
void house(Image& img, int bx, int by, int bw, int bh, uint32_t roof) {
  const int x = bx * T, y = by * T, w = bw * T, h = bh * T;
  img.fill_rect(x + 4, y + h * 2 / 5, w - 8, h - h * 2 / 5, rgba({0.78f, 0.68f, 0.52f}));
  img.fill_rect(x, y + 4, w, h * 2 / 5, roof);
  img.fill_rect(x + w / 2 - 8, y + h - 28, 16, 28, rgba({0.35f, 0.22f, 0.12f}));
  for (int k = 0; k < 2; ++k) img.fill_rect(x + 12 + k * (w - 36), y + h * 3 / 5, 12, 12, rgba({0.55f, 0.75f, 0.9f}));
}

struct VillageSheets {
  Dict record = Dict::object();
  bool ok = true;
};

void village_sheets(const WorldWriter& w, VillageSheets& out) {
  Dict& sheets = out.record;
  const std::string root = "assets/tilesets/";
  // Paving, cobble (grass over paving, open towards the road), fences and props.
  {
    Image img(24 * T, 10 * T, 0);
    Dict cells = Dict::object();
    role_block(img, cells, 0, 1, {0.32f, 0.6f, 0.26f}, "cobble", 41);
    for (int y = 1; y <= 5; ++y)
      for (int x = 7; x <= 11; ++x) {
        fill_cell(img, x, y, {0.3f + 0.01f * float(x), 0.58f, 0.25f}, 42);
        Dict r = Dict::object();
        r["material"] = "cobble";
        r["role"] = "fill";
        cells[std::to_string(x) + "," + std::to_string(y)] = std::move(r);
      }
    fill_cell(img, 12, 1, {0.66f, 0.62f, 0.55f}, 43);  // paving
    fill_cell(img, 13, 1, {0.6f, 0.56f, 0.5f}, 44);
    // Fences: posts and two rails, the rails running along the role's side.
    constexpr const char* FENCE[8] = {"outer_nw", "edge_n", "outer_ne", "edge_w", "edge_e", "outer_sw", "edge_s", "outer_se"};
    const uint32_t wood = rgba({0.5f, 0.32f, 0.16f});
    for (int i = 0; i < 8; ++i) {
      const int x = (i % 5) * T, y = (6 + i / 5) * T;
      const std::string role = FENCE[i];
      const bool vertical = role == "edge_w" || role == "edge_e";
      if (vertical) img.fill_rect(x + 6, y, 4, T, wood);
      else {
        img.fill_rect(x, y + 4, T, 3, wood);
        img.fill_rect(x, y + 10, T, 3, wood);
      }
      img.fill_rect(x + 5, y + 2, 6, 13, rgba({0.4f, 0.25f, 0.12f}));
      Dict r = Dict::object();
      r["material"] = "fence";
      r["role"] = role;
      cells[std::to_string(i % 5) + "," + std::to_string(6 + i / 5)] = std::move(r);
    }
    // The well (2 × 3), lamp posts (1 × 3) at columns 13 and 15, a bench,
    // crates, barrels, pots and potted plants.
    ellipse(img, 14 * T + 16, 2 * T + 20, 14, 9, rgba({0.55f, 0.55f, 0.58f}));
    ellipse(img, 14 * T + 16, 2 * T + 18, 9, 5, rgba({0.15f, 0.3f, 0.6f}));
    img.fill_rect(14 * T + 3, 0 * T + 8, 3, 36, wood);
    img.fill_rect(14 * T + 26, 0 * T + 8, 3, 36, wood);
    img.fill_rect(14 * T, 0 * T + 4, 32, 6, rgba({0.6f, 0.2f, 0.15f}));
    for (int lx : {13, 15}) {
      img.fill_rect(lx * T + 7, 4 * T + 8, 3, 40, rgba({0.2f, 0.2f, 0.22f}));
      ellipse(img, float(lx * T + 8), float(4 * T + 8), 5, 6, rgba({1.0f, 0.85f, 0.35f}));
    }
    img.fill_rect(16 * T + 2, 4, 28, 6, wood);
    img.fill_rect(16 * T + 4, 10, 3, 6, wood);
    img.fill_rect(16 * T + 25, 10, 3, 6, wood);
    for (int k = 0; k < 2; ++k) {
      img.fill_rect((18 + k) * T + 1, 2, 14, 14, rgba({0.62f, 0.45f, 0.25f}));  // crates
      img.fill_rect((18 + k) * T + 1, 8, 14, 2, wood);
      ellipse(img, float((18 + k) * T + 8), float(T + 8), 6, 7.5f, rgba({0.5f, 0.3f, 0.15f}));  // barrels
      img.fill_rect((20 + k) * T + 4, 6, 8, 10, rgba({0.75f, 0.4f, 0.25f}));  // pots
      img.fill_rect((20 + k) * T + 4, T + 18, 8, 12, rgba({0.75f, 0.4f, 0.25f}));  // potted plants
      ellipse(img, float((20 + k) * T + 8), float(T + 12), 7, 7, rgba({0.2f, 0.55f + 0.1f * float(k), 0.25f}));
    }
    out.ok &= w.write_png(root + VILLAGE_DIR + "tiles and exterior items/tiles and exterior items.png", img);
    Dict& s = sheets["tiles_and_exterior_items"];
    s["cells"] = std::move(cells);
    s["objects"] = Dict::array({object("well", 14, 0, 2, 3), object("lamp_post", 13, 4, 1, 3),
                                object("lamp_post", 15, 4, 1, 3), object("bench", 16, 0, 2, 1), object("crate", 18, 0, 1, 1),
                                object("crate", 19, 0, 1, 1), object("barrel", 18, 1, 1, 1), object("barrel", 19, 1, 1, 1),
                                object("pot", 20, 0, 1, 1), object("pot", 21, 0, 1, 1), object("potted_plant", 20, 1, 1, 2),
                                object("potted_plant", 21, 1, 1, 2)});
  }
  // The graveyard: dark path, three dark grounds, graves, pumpkins, a lamp,
  // four cauldron frames and the witch house.
  {
    Image img(28 * T, 10 * T, 0);
    Dict cells = Dict::object();
    for (int x = 0; x < 4; ++x) {
      fill_cell(img, x, 0, {0.3f, 0.24f, 0.2f}, 51);
      Dict r = Dict::object();
      r["material"] = "dark_path";
      r["role"] = "fill";
      cells[std::to_string(x) + ",0"] = std::move(r);
    }
    role_block(img, cells, 0, 1, {0.2f, 0.17f, 0.24f}, "dark_ground", 52);
    role_block(img, cells, 5, 1, {0.12f, 0.1f, 0.16f}, "dark_ground_deep", 53);
    role_block(img, cells, 10, 1, {0.34f, 0.3f, 0.38f}, "dark_ground_light", 54);
    const uint32_t stone = rgba({0.6f, 0.6f, 0.64f});
    for (int k = 0; k < 2; ++k) {
      img.fill_rect(k * T + 3, 5 * T + 8, 10, 22, stone);  // graves
      ellipse(img, float(k * T + 8), float(5 * T + 9), 5, 4, stone);
      ellipse(img, float((2 + k) * T + 8), float(5 * T + 10), 7, 5.5f, rgba({0.95f, 0.5f, 0.1f}));  // pumpkins
    }
    img.fill_rect(4 * T + 7, 5 * T + 8, 3, 40, rgba({0.15f, 0.15f, 0.18f}));
    ellipse(img, float(4 * T + 8), float(5 * T + 8), 5, 6, rgba({0.6f, 0.95f, 0.5f}));
    for (int f = 0; f < 4; ++f) {
      const int x = (6 + 2 * f) * T, y = 5 * T;
      ellipse(img, float(x + 16), float(y + 20), 13, 10, rgba({0.12f, 0.12f, 0.14f}));
      ellipse(img, float(x + 16), float(y + 12), 10, 3, rgba({0.4f, 0.85f, 0.3f}));
      ellipse(img, float(x + 9 + 4 * f), float(y + 8 - f), 2.5f, 2.5f, rgba({0.6f, 1.0f, 0.5f}));
    }
    house(img, 22, 1, 5, 8, rgba({0.35f, 0.2f, 0.45f}));
    out.ok &= w.write_png(root + VILLAGE_DIR + "halloween.png", img);
    Dict& s = sheets["halloween"];
    s["source"] = std::string(VILLAGE_DIR) + "halloween.png";
    s["cells"] = std::move(cells);
    Dict objects = Dict::array({object("grave", 0, 5, 1, 2), object("grave", 1, 5, 1, 2), object("pumpkin", 2, 5, 1, 1),
                                object("pumpkin", 3, 5, 1, 1), object("lamp_post", 4, 5, 1, 3)});
    for (int f = 0; f < 4; ++f) objects.push_back(object("cauldron", 6 + 2 * f, 5, 2, 2));
    objects.push_back(building(22, 1, 5, 8));
    s["objects"] = std::move(objects);
  }
  // Three market stalls under striped awnings.
  {
    Image img(9 * T, 3 * T, 0);
    const Rgb awning[3] = {{0.8f, 0.2f, 0.2f}, {0.2f, 0.45f, 0.8f}, {0.85f, 0.7f, 0.2f}};
    for (int k = 0; k < 3; ++k) {
      const int x = k * 3 * T;
      img.fill_rect(x + 4, 22, 40, 20, rgba({0.55f, 0.38f, 0.2f}));
      for (int st = 0; st < 6; ++st) img.fill_rect(x + st * 8, 4, 8, 16, st % 2 ? rgba({0.95f, 0.92f, 0.85f}) : rgba(awning[k]));
      img.fill_rect(x + 4, 20, 3, 26, rgba({0.4f, 0.25f, 0.12f}));
      img.fill_rect(x + 41, 20, 3, 26, rgba({0.4f, 0.25f, 0.12f}));
    }
    out.ok &= w.write_png(root + VILLAGE_DIR + "market/market assets.png", img);
    sheets["market_assets"]["objects"] =
        Dict::array({object("market_stall", 0, 0, 3, 3), object("market_stall", 3, 0, 3, 3), object("market_stall", 6, 0, 3, 3)});
  }
  // The respawn statue: a grey figure on a plinth, 26 × 44 px.
  {
    Image img(32, 48, 0);
    img.fill_rect(1, 34, 24, 10, rgba({0.5f, 0.5f, 0.52f}));
    img.fill_rect(8, 12, 10, 22, rgba({0.72f, 0.72f, 0.75f}));
    ellipse(img, 13, 7, 5, 5, rgba({0.72f, 0.72f, 0.75f}));
    img.fill_rect(18, 4, 2, 26, rgba({0.8f, 0.78f, 0.6f}));
    out.ok &= w.write_png(root + "custom/statue_respawn.png", img);
  }
  // The lots' buildings, each where the scenes' tables ask for it.
  {
    Image forge(12 * T, 9 * T, 0);
    house(forge, 3, 2, 9, 7, rgba({0.35f, 0.35f, 0.4f}));
    forge.fill_rect(9 * T, 2 * T, 16, 40, rgba({0.3f, 0.25f, 0.25f}));  // the chimney
    out.ok &= w.write_png(root + VILLAGE_DIR + "buildings/blacksmith_forge.png", forge);
    sheets["blacksmith_forge"]["source"] = std::string(VILLAGE_DIR) + "buildings/blacksmith_forge.png";
    sheets["blacksmith_forge"]["objects"] = Dict::array({building(3, 2, 9, 7)});
    Image tavern(13 * T, 8 * T, 0);
    house(tavern, 1, 1, 12, 7, rgba({0.63f, 0.19f, 0.16f}));
    out.ok &= w.write_png(root + VILLAGE_DIR + "buildings/tavern.png", tavern);
    sheets["tavern"]["source"] = std::string(VILLAGE_DIR) + "buildings/tavern.png";
    sheets["tavern"]["objects"] = Dict::array({building(1, 1, 12, 7)});
    Image houses(35 * T, 28 * T, 0);
    struct H {
      int x, y, w, h;
      Rgb roof;
    } const hs[] = {{0, 0, 7, 6, {0.2f, 0.35f, 0.6f}},   {7, 0, 7, 6, {0.25f, 0.5f, 0.3f}},
                    {0, 12, 5, 7, {0.6f, 0.45f, 0.2f}},  {27, 12, 8, 8, {0.5f, 0.25f, 0.45f}},
                    {18, 20, 7, 8, {0.7f, 0.35f, 0.2f}}};
    Dict objects = Dict::array();
    for (const H& h : hs) {
      house(houses, h.x, h.y, h.w, h.h, rgba(h.roof));
      objects.push_back(building(h.x, h.y, h.w, h.h));
    }
    out.ok &= w.write_png(root + VILLAGE_DIR + "buildings/houses.png", houses);
    sheets["houses"]["source"] = std::string(VILLAGE_DIR) + "buildings/houses.png";
    sheets["houses"]["objects"] = std::move(objects);
  }
}

// The village props read from the first family's trees sheet: regions of
// the trees drawn there, given in pixels, which the generator's decoration
// (reading cells) does not take.
Dict village_trees_objects() {
  return Dict::array({px_object("flower", 24, 92, 16, 16), px_object("bush", 16, 96, 32, 24),
                      px_object("stump", 24, 124, 16, 16)});
}

std::string text_of(const Dict& d) { return to_sorted_indented(d, 1) + "\n"; }

}  // namespace

bool write_demo_mapgen(const WorldWriter& w) {
  bool ok = true;
  for (const auto& s : client::mapgen::FAMILY_PATHS) {
    const std::string family = s.family, sheet = s.sheet, season = s.season;
    // The first family's trees sheets are the gathering layer's, drawn already.
    if (family == "pixel16woods" && sheet == "trees") continue;
    const Palette p = palette(season);
    Image img;
    if (sheet == "terrain") img = terrain_sheet(p, season == "winter");
    else if (sheet == "water") img = water_sheet(p);
    else if (sheet == "trees") img = v2_trees_sheet(season, p);
    else if (sheet == "forest") img = forest_sheet(p);
    else if (sheet == "cliff") img = cliff_sheet(p, 8, 6, 31);
    else if (sheet == "cliff_modular") img = cliff_sheet(p, 6, 6, 32);
    else img = color_trees_sheet();
    ok &= w.write_png(std::string(client::mapgen::TILESET_ROOT) + s.path, img);
  }
  const RegistryFiles files = registry_files();
  ok &= w.write("data/world/tile_semantics.json", text_of(files.manifest));
  ok &= w.write("data/world/tile_elevation_recipes.json", text_of(files.elevation));
  ok &= w.write("data/world/tile_catalog.json", text_of(files.catalog));

  // One record: the sheets already written there (the town's) and the generator's.
  const std::filesystem::path approved = std::filesystem::path(w.root()) / "data/world/approved_tiles.json";
  std::ifstream in(approved, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  Dict record = parse_object(ss.str()).value_or(Dict::object());
  if (!record["sheets"].is_object()) record["sheets"] = Dict::object();
  const Dict ours = approved_sheets();
  for (const auto& [name, sheet] : ours.items()) record["sheets"][name] = sheet;
  VillageSheets village;
  village_sheets(w, village);
  ok &= village.ok;
  for (const auto& [name, sheet] : village.record.items()) record["sheets"][name] = sheet;
  for (const auto& o : village_trees_objects()) record["sheets"]["trees_stuff"]["objects"].push_back(o);
  ok &= w.write("data/world/approved_tiles.json", text_of(record));
  return ok;
}

}  // namespace engine::test
