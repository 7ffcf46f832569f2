/*
 * Draws level edges, waterfalls and deep water from cell masks, and turns cliff edges into blocked
 * cells. Each builder fills a region mask and hands it to paint_ledge, which picks an edge tile
 * from the eight neighbours of each cell. The level and terrace builders also record waterfall
 * rectangles; paint_deep_water reads them, so it must run after the falls are placed. The test
 * elevation stands apart and draws registry recipes.
 */
#include "client/world/mapgen/ledge_painter.h"

#include <algorithm>
#include <deque>
#include <set>

#include "client/world/mapgen/cell_roles.h"
#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/mapgen_texts.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

// Counts only bits stored as exactly 1, whereas cells() lists any non-zero one.
size_t CellMask::count() const { return size_t(std::count(_bits.begin(), _bits.end(), uint8_t(1))); }

std::vector<Vector2i> CellMask::cells() const {
  std::vector<Vector2i> out;
  for (int y = 0; y < _h; ++y)
    for (int x = 0; x < _w; ++x)
      if (_bits[index({x, y})]) out.emplace_back(x, y);
  return out;
}

// A set bit means that neighbour is present. The order matters: two open sides first, then one,
// then a missing diagonal, so later tests can rely on all four sides being there. At an outer
// corner a diagonal chooses between two pieces. Only N missing gives (2, 0); only N_NW missing
// gives (1, 1).
Vector2i ledge_offset(uint8_t p) {
  const bool n = p & N_N, s = p & N_S, w = p & N_W, e = p & N_E;
  if (!n && !w) return (p & N_SW) ? Vector2i(1, 0) : Vector2i(0, 1);
  if (!n && !e) return (p & N_SE) ? Vector2i(3, 0) : Vector2i(4, 1);
  if (!s && !w) return (p & N_SE) ? Vector2i(0, 3) : Vector2i(1, 4);
  if (!s && !e) return (p & N_SW) ? Vector2i(4, 3) : Vector2i(3, 4);
  if (!n) return {2, 0};
  if (!s) return {2, 4};
  if (!w) return {0, 2};
  if (!e) return {4, 2};
  if (!(p & N_NW)) return {1, 1};
  if (!(p & N_NE)) return {3, 1};
  if (!(p & N_SW)) return {1, 3};
  if (!(p & N_SE)) return {3, 3};
  return BLOCK_CENTRE;
}

namespace {

struct Dir {
  Vector2i d;
  uint8_t bit;
};
constexpr Dir DIRS[] = {{{0, -1}, N_N},  {{0, 1}, N_S},   {{-1, 0}, N_W}, {{1, 0}, N_E},
                        {{-1, -1}, N_NW}, {{1, -1}, N_NE}, {{-1, 1}, N_SW}, {{1, 1}, N_SE}};

}  // namespace

// region is required, while inside and other_water may be null. The masks are only read, so
// painting one cell cannot change the shape of the next.
int paint_ledge(MapGenerator& g, engine::TileLayer& layer, int source, const LedgeSets& sets, Vector2i origin,
                bool blocking) {
  const int w = sets.region->width(), h = sets.region->height();
  CellGrid& grid = g.grid();
  int painted = 0;
  for (Vector2i c : sets.region->cells()) {
    uint8_t present = 0;
    for (const Dir& d : DIRS) {
      const Vector2i n = c + d.d;
      bool on;
      // Past the top row and the side columns a region runs on; past the
      // bottom row it ends.
      if (n.y >= h) on = false;
      else if (n.y < 0 || n.x < 0 || n.x >= w) on = true;
      else
        on = (*sets.region)(n) || (sets.inside && (*sets.inside)(n)) ||
             (d.d.y == -1 && sets.other_water && (*sets.other_water)(n));
      // other_water counts only for the three neighbours above: a bank joins water over it but
      // keeps an edge towards water beside or below it.
      if (on) present |= d.bit;
    }
    const Vector2i off = ledge_offset(present);
    // A blocking ledge skips its interior, so raised ground keeps its biome and stays as walkable
    // as it was; otherwise the centre is painted too.
    if (blocking && off == BLOCK_CENTRE) continue;
    layer.set_cell(c, source, origin + off);
    ++painted;
    if (blocking) {
      grid.biome.set(c, Biome::Cliff);
      grid.walkable.set(c, Walk::No);
      grid.occupy(c, "ledge");
    }
  }
  return painted;
}

// A cell stays only if it has a neighbour both along its row and along its column, so a lone strip
// one cell wide goes and a 2 × 2 block stays. Drops wait until the scan ends, so each pass judges
// every cell on the same mask.
void thin_mask(CellMask& mask, int passes) {
  for (int p = 0; p < passes; ++p) {
    std::vector<Vector2i> drop;
    for (Vector2i c : mask.cells()) {
      const bool ew = mask({c.x - 1, c.y}) || mask({c.x + 1, c.y});
      const bool ns = mask({c.x, c.y - 1}) || mask({c.x, c.y + 1});
      if (!ew || !ns) drop.push_back(c);
    }
    for (Vector2i c : drop) mask.set(c, false);
  }
}

namespace {

bool water_at(const MapGenerator& g, Vector2i c) { return g.grid().biome.get(c) == Biome::Water; }

// One waterfall row on `row` over columns x0..x1; the ends take their end
// pieces when `west_end` / `east_end`, and are left out when `skip_bare_ends`
// and they have none.
void waterfall_row(MapGenerator& g, int source, int row, int x0, int x1, bool west_end, bool east_end,
                   bool skip_bare_ends) {
  engine::TileLayer& fall = *g.layers().waterfall;
  for (int x = x0; x <= x1; ++x) {
    int col = 2;
    // Columns 4 to 7 with both ends get pieces 1, 2, 2, 3. In a fall one column wide the west
    // piece wins.
    if (x == x0 && west_end) col = 1;
    else if (x == x1 && east_end) col = 3;
    else if (skip_bare_ends && ((x == x0 && !west_end) || (x == x1 && !east_end))) continue;
    fall.set_cell({x, row}, source, {col, WATERFALL_GRASS_ROW});
  }
  // The rectangle spans x0 to x1 even where bare ends were left out.
  g.waterfall_rects.push_back({x0, row, x1 - x0 + 1, 1});
}

}  // namespace

// Cuts cells with nothing below and an open side; the map's edge is not an open side. Cutting
// during the scan would open the next cell's side and could eat the whole bottom row.
void cut_bottom_corners(CellMask& region, const CellMask& inside) {
  const int W = region.width();
  auto in_either = [&](Vector2i c) { return region(c) || inside(c); };
  std::vector<Vector2i> cut;
  for (Vector2i c : region.cells()) {
    const bool side_open = (c.x - 1 >= 0 && !in_either({c.x - 1, c.y})) || (c.x + 1 < W && !in_either({c.x + 1, c.y}));
    if (!in_either({c.x, c.y + 1}) && side_open) cut.push_back(c);
  }
  for (Vector2i c : cut) region.set(c, false);
}

void paint_height_levels(MapGenerator& g) {
  const MapLayers& l = g.layers();
  const int terrain = g.source_of_sheet("terrain"), water = g.source_of_sheet("water");
  if (terrain < 0 || water < 0 || !l.elevation_top || !l.elevation_wall || !l.waterfall) return;
  const WaterLayout& layout = g.water_layout();
  if (layout.level_bounds()[0].empty() || layout.level_bounds()[1].empty()) return;
  l.elevation_top->set_z_index(-1);
  l.elevation_wall->set_z_index(-1);
  const int W = g.map_width, H = g.map_height;
  for (int k = 0; k < 2; ++k) {
    // The first pass outlines level 2 and up, the second level 1 and up, each on its own layer.
    const int min_level = 2 - k;
    CellMask region(W, H), inside(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Vector2i c(x, y);
        if (g._level_at(c) < min_level) continue;
        (water_at(g, c) ? inside : region).set(c);
      }
    // Water of the level went into inside: it is not painted, but it counts as present, so no
    // ledge follows the river's banks.
    cut_bottom_corners(region, inside);
    paint_ledge(g, k == 0 ? *l.elevation_top : *l.elevation_wall, terrain, {&region, &inside, nullptr}, LEDGE_ORIGIN,
                true);
    const std::vector<int>& bounds = layout.level_bounds()[size_t(k)];
    for (const Rect2i& seg : layout.river_segments()) {
      // Only segments taller than wide carry a fall, and their first column must be a valid index
      // into bounds.
      if (seg.size.y <= seg.size.x || seg.position.x < 0 || seg.position.x >= int(bounds.size())) continue;
      const int row = bounds[size_t(seg.position.x)];
      if (row < seg.position.y || row >= seg.position.y + seg.size.y) continue;
      const int x0 = seg.position.x, x1 = seg.position.x + seg.size.x - 1;
      // region is read after the corners were cut, so an end piece appears only where the raised
      // ground still reaches the fall.
      waterfall_row(g, water, row, x0, x1, region({x0 - 1, row}), region({x1 + 1, row}), false);
    }
  }
}

void paint_deep_water(MapGenerator& g) {
  const int terrain = g.source_of_sheet("terrain");
  if (terrain < 0 || !g.layers().road) return;
  const int W = g.map_width, H = g.map_height;
  auto near_fall = [&](Vector2i c) {
    for (const Rect2i& r : g.waterfall_rects)
      if (c.x >= r.position.x - 1 && c.x <= r.position.x + r.size.x && c.y >= r.position.y - 1 &&
          c.y <= r.position.y + r.size.y)
        return true;
    return false;
  };
  CellMask deep(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      bool all = true;
      // A cell is deep only if the 7 × 7 square around it is water and on the map, so shores and
      // map edges keep a shallow rim.
      for (int dy = -3; dy <= 3 && all; ++dy)
        for (int dx = -3; dx <= 3 && all; ++dx) all = g.grid().biome.contains({x + dx, y + dy}) && water_at(g, {x + dx, y + dy});
      if (all && !near_fall({x, y})) deep.set({x, y});
    }
  thin_mask(deep, 1);
  // With blocking off, only tiles are drawn; biome and walkability stay as they are.
  paint_ledge(g, *g.layers().road, terrain, {&deep, nullptr, nullptr}, DEEP_WATER_ORIGIN, false);
}

void place_terraces(MapGenerator& g) {
  const MapLayers& l = g.layers();
  const int terrain = g.source_of_sheet("terrain"), water = g.source_of_sheet("water");
  if (terrain < 0 || water < 0 || !l.elevation_top || !l.elevation_wall || !l.waterfall) return;
  const Rect2i* found = nullptr;
  // The first segment that is long enough and taller than wide carries both terraces.
  for (const Rect2i& s : g.water_layout().river_segments())
    if (s.size.y > s.size.x && s.size.y >= MIN_TERRACE_SEGMENT) {
      found = &s;
      break;
    }
  if (!found) return;
  const Rect2i seg = *found;
  const int W = g.map_width, H = g.map_height;
  const int sx0 = seg.position.x, sx1 = seg.position.x + seg.size.x - 1;
  for (int level = 0; level < 2; ++level) {
    // For a segment from row 10 with a height of 30, level 0 lies on row 30 and level 1 on row 20.
    // The reach to each side shrinks from 14 to 11 cells.
    const int R = level == 0 ? seg.position.y + seg.size.y * 2 / 3 : seg.position.y + seg.size.y / 3;
    const int reach = 14 - 3 * level;
    int west = std::max(0, sx0 - reach), east = std::min(W - 1, sx1 + reach);
    // The first water met outward on rows R and R − 1 pulls the ends in.
    for (int dr = 0; dr < 2; ++dr) {
      // The gap keeps land between the ledge's end and the water. Water at x = 5 on row R moves
      // the west end to 8; on row R - 1 it moves it to 7.
      const int row = R - dr, gap = dr == 0 ? 2 : 1;
      for (int x = sx0 - 1; x >= west; --x)
        if (water_at(g, {x, row})) {
          west = std::max(west, x + gap + 1);
          break;
        }
      for (int x = sx1 + 1; x <= east; ++x)
        if (water_at(g, {x, row})) {
          east = std::min(east, x - gap - 1);
          break;
        }
    }
    CellMask region(W, H), inside(W, H), other(W, H);
    auto flood = [&](Vector2i start, int lo, int hi) {
      // A bank with water on its start cell or on the two cells above gets no terrace on that
      // side.
      for (int dy = 0; dy <= 2; ++dy)
        if (water_at(g, {start.x, start.y - dy})) return;
      if (start.x < lo || start.x > hi) return;
      std::deque<Vector2i> queue{start};
      region.set(start);
      while (!queue.empty()) {
        const Vector2i c = queue.front();
        queue.pop_front();
        for (Vector2i d : {Vector2i(1, 0), Vector2i(-1, 0), Vector2i(0, 1), Vector2i(0, -1)}) {
          const Vector2i n = c + d;
          // region and other double as visited marks, set before a cell is queued, so none is
          // queued twice. The fill stays on its side of the river and never goes below row R.
          if (n.y < 0 || n.y > R || n.x < lo || n.x > hi || n.y >= H || region(n) || other(n)) continue;
          if (water_at(g, n)) {
            other.set(n);
            continue;
          }
          region.set(n);
          queue.push_back(n);
        }
      }
    };
    flood({sx0 - 1, R}, west, sx0 - 1);
    flood({sx1 + 1, R}, sx1 + 1, east);
    // The river's columns count as present down to row R, so the banks get no edge along it.
    for (int y = 0; y <= R && y < H; ++y)
      for (int x = sx0; x <= sx1; ++x) inside.set({x, y});
    // The two end cells go before painting, so that their neighbours take the edge pieces.
    region.set({west, R}, false);
    region.set({east, R}, false);
    paint_ledge(g, level == 0 ? *l.elevation_wall : *l.elevation_top, terrain, {&region, &inside, &other},
                LEDGE_ORIGIN, true);
    waterfall_row(g, water, R, sx0, sx1, region({sx0 - 1, R}), region({sx1 + 1, R}), true);
  }
}

void place_test_elevation(MapGenerator& g) {
  const MapLayers& l = g.layers();
  if (!l.elevation_top || !l.elevation_wall || !g.registry()) return;
  for (const auto& [id, at] : {std::pair{"elevated_plateau_small", TEST_PLATEAU_CELL}, std::pair{"slope_ramp", TEST_RAMP_CELL}}) {
    const auto recipe = g.registry()->recipe(id);
    if (!recipe) {
      engine::log_error(engine::format(texts::ELEVATION_RECIPE_MISSING, {id}));
      return;
    }
    // Each recipe is checked completely before its first tile is set. If the ramp fails, the
    // plateau is already drawn and stays.
    std::set<std::pair<int, int>> offsets;
    for (const RecipePiece& p : recipe->pieces)
      if (!offsets.insert({p.target_offset.x, p.target_offset.y}).second) {
        // Two pieces on one cell: the art is wrong, so none of it is drawn.
        engine::log_error(engine::format(texts::ELEVATION_DUPLICATE_OFFSET, {id}));
        return;
      }
    for (const RecipePiece& p : recipe->pieces)
      if (g.source_of_sheet(p.sheet) < 0) {
        engine::log_error(engine::format(texts::ELEVATION_SOURCE_MISSING, {p.sheet}));
        return;
      }
    for (const RecipePiece& p : recipe->pieces)
      (p.walkable ? l.elevation_top : l.elevation_wall)
          ->set_cell(at + p.target_offset, g.source_of_sheet(p.sheet), p.source_cell);
  }
  engine::log_line(texts::ELEVATION_PLACED);
}

}  // namespace client::mapgen
