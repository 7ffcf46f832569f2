/*
 * Paints grass under the whole map and water over it, and also scatters water decor and lays
 * bridges over river segments. The biome grid decides what is water. Banks come from the approved
 * water tiles or, without an approved fill, from three passes: solid water, edges, then points.
 * Bridges also write to the grid, marking their cells occupied and walkable, so code that reads
 * either sees a bridge only once it is laid. Decor draws from the generator's random stream, so
 * the order of its draws shapes the result.
 */
#include "client/world/mapgen/shore_painter.h"

#include "client/world/mapgen/cell_roles.h"
#include "client/world/mapgen/map_generator.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

// The flags are true where a side is land. Corners are tested before edges, so land north, west
// and east is treated as north and west. A bank is named after the corner opposite the land, an
// edge after the land side itself.
std::string_view shore_tile(bool n, bool s, bool w, bool e) {
  if (n && w) return "water_bank_south_east";
  if (n && e) return "water_bank_south_west";
  if (s && w) return "water_bank_north_east";
  if (s && e) return "water_bank_north_west";
  if (n) return "water_edge_north";
  if (s) return "water_edge_south";
  if (w) return "water_edge_west";
  if (e) return "water_edge_east";
  return {};
}

// Here the flags are true where a side is water, seen from a land cell, and the target is the
// offset to the diagonal cell that takes the tile. Land at (5, 5) with water north and east paints
// (6, 4). The first two tests settle three-sided cases that the plain pairs would give to
// north_east; water on just two opposite sides gives nothing.
std::optional<PointTile> point_tile(bool n, bool s, bool w, bool e) {
  if (n && w && e && !s) return PointTile{"water_point_north_west", {-1, -1}};
  if (s && e && n && !w) return PointTile{"water_point_south_east", {1, 1}};
  if (n && e) return PointTile{"water_point_north_east", {1, -1}};
  if (n && w) return PointTile{"water_point_north_west", {-1, -1}};
  if (s && e) return PointTile{"water_point_south_east", {1, 1}};
  if (s && w) return PointTile{"water_point_south_west", {-1, 1}};
  return std::nullopt;
}

namespace {

bool is_water(const MapGenerator& g, Vector2i c) { return g.grid().biome.get(c) == Biome::Water; }

}  // namespace

// Goes row by row from the top; paint_water_decor draws random numbers in this order, so changing
// it would move the decor for a given seed.
std::vector<Vector2i> grid_water_cells(const MapGenerator& g) {
  std::vector<Vector2i> out;
  const CellGrid& grid = g.grid();
  for (int y = 0; y < grid.height(); ++y)
    for (int x = 0; x < grid.width(); ++x)
      if (grid.biome.get({x, y}) == Biome::Water) out.emplace_back(x, y);
  return out;
}

void paint_ground_and_water(MapGenerator& g) {
  engine::TileLayer& ground = *g.layers().ground;
  engine::TileLayer& water = *g.layers().water;
  const TileLookup& lookup = g.lookup();
  for (int y = 0; y < g.grid().height(); ++y)
    for (int x = 0; x < g.grid().width(); ++x)
      if (!lookup.set_approved_tile(ground, {x, y}, "grass", "fill", g.seed))
        lookup.set_semantic_tile(ground, {x, y}, "grass_center");

  auto wet = [&](Vector2i c) { return is_water(g, c); };
  const std::vector<Vector2i> cells = grid_water_cells(g);
  if (lookup.approved_has("water", "fill")) {
    for (Vector2i c : cells) {
      const std::string_view role = role_for_cell(wet, c);
      if (!lookup.set_approved_tile(water, c, "water_bank", role, g.seed) &&
          !lookup.set_approved_tile(water, c, "water", role, g.seed))
        water.set_cell(c, SOURCE_SOLID_WATER, {0, 0});
    }
    return;
  }
  for (Vector2i c : cells) water.set_cell(c, SOURCE_SOLID_WATER, {0, 0});
  // Outside the map counts as land, as it does for the roles above.
  for (Vector2i c : cells) {
    const std::string_view id = shore_tile(!wet({c.x, c.y - 1}), !wet({c.x, c.y + 1}), !wet({c.x - 1, c.y}),
                                           !wet({c.x + 1, c.y}));
    if (!id.empty()) lookup.set_semantic_tile(water, c, id);
  }
  for (int y = 0; y < g.grid().height(); ++y)
    for (int x = 0; x < g.grid().width(); ++x) {
      const Vector2i c(x, y);
      if (wet(c)) continue;
      const auto p = point_tile(wet({x, y - 1}), wet({x, y + 1}), wet({x - 1, y}), wet({x + 1, y}));
      // Points go last and overwrite the solid or edge tile on the target; the diagonal may be
      // land or off the map, hence the check.
      if (p && wet(c + p->target)) lookup.set_semantic_tile(water, c + p->target, p->id);
    }
}

int paint_water_decor(MapGenerator& g) {
  const int source = g.source_of_sheet("water");
  const auto& options = g.lookup().water_decor_options();
  engine::TileLayer* decor = g.layers().decor;
  if (source < 0 || options.empty() || !decor) return 0;
  // The margin is one cell on each side: a rect at x 10 with width 3 rules out x 9 to 13.
  auto near_fall = [&](Vector2i c) {
    for (const Rect2i& r : g.waterfall_rects)
      if (c.x >= r.position.x - 1 && c.x <= r.position.x + r.size.x && c.y >= r.position.y - 1 &&
          c.y <= r.position.y + r.size.y)
        return true;
    return false;
  };
  int placed = 0;
  for (Vector2i c : grid_water_cells(g)) {
    if (!g._pick(c, WATER_DECOR_SALT, WATER_DECOR_PERIOD)) continue;
    if (g.rng().randf() > WATER_DECOR_SKIP_ABOVE) continue;
    if (!is_water(g, c) || near_fall(c)) continue;
    const Rect2i& o = options[size_t(g.rng().randi_range(0, int64_t(options.size()) - 1))];
    // An option needs water one cell beyond it on all sides: a width of 2 takes a 4 by 3 block,
    // which keeps decor off the banks.
    bool fits = true;
    for (int dy = -1; dy <= 1 && fits; ++dy)
      for (int x = c.x - 1; x <= c.x + o.size.x && fits; ++x) fits = is_water(g, {x, c.y + dy});
    for (int i = 0; i < o.size.x && fits; ++i) fits = decor->get_cell_source_id({c.x + i, c.y}) < 0;
    if (!fits) continue;
    for (int i = 0; i < o.size.x; ++i) decor->set_cell({c.x + i, c.y}, source, o.position + Vector2i(i, 0));
    ++placed;
  }
  return placed;
}

namespace {

// One bridge over `seg`; `across_rows` is true for an east-west river (the
// bridge runs north-south).
bool lay_bridge(MapGenerator& g, const Rect2i& seg, const Rect2i& rect, int source, bool east_west) {
  CellGrid& grid = g.grid();
  const int length = east_west ? seg.size.x : seg.size.y;
  const int thickness = east_west ? rect.size.x : rect.size.y;
  const int span = east_west ? seg.size.y : seg.size.x;
  const int rect_span = east_west ? rect.size.y : rect.size.x;
  if (thickness <= 0 || thickness > length || span <= 0 || rect_span <= 0) return false;
  // Centres the bridge: a length of 10 and a thickness of 3 leave three cells before it and four
  // after.
  const int along0 = (east_west ? seg.position.x : seg.position.y) + (length - thickness) / 2;
  const int across0 = east_west ? seg.position.y : seg.position.x;
  // (along, across) → cell.
  auto cell = [&](int along, int across) { return east_west ? Vector2i(along, across) : Vector2i(across, along); };
  std::vector<Vector2i> headlands;
  for (int j = 0; j < thickness; ++j) {
    headlands.push_back(cell(along0 + j, across0 - 1));
    headlands.push_back(cell(along0 + j, across0 + span));
  }
  // All checks come before the first write, so a refused bridge leaves the grid and the layer
  // untouched.
  for (Vector2i h : headlands)
    if (!grid.biome.contains(h) || grid.biome.get(h) != Biome::Grass) return false;
  for (int i = 0; i < span; ++i)
    for (int j = 0; j < thickness; ++j)
      if (!grid.occupant(cell(along0 + j, across0 + i)).empty()) return false;
  for (int i = 0; i < span; ++i) {
    // The art's end rows go to the two ends of the span and its middle row repeats between: a span
    // of 5 with 3 art rows takes 0, 1, 1, 1, 2, and a span of 1 takes just row 0.
    const int k = i == 0 ? 0 : i == span - 1 ? rect_span - 1 : rect_span / 2;
    for (int j = 0; j < thickness; ++j) {
      const Vector2i c = cell(along0 + j, across0 + i);
      const Vector2i atlas = rect.position + (east_west ? Vector2i(j, k) : Vector2i(k, j));
      g.layers().bridge->set_cell(c, source, atlas);
      grid.occupy(c, "bridge");
      grid.walkable.set(c, Walk::Yes);
    }
  }
  for (Vector2i h : headlands) grid.occupy(h, "bridge_headland");
  return true;
}

}  // namespace

void lay_river_bridges(MapGenerator& g) {
  lay_bridges_over(g, g.water_layout().river_segments(), g.water_layout().lake_rects());
}

int lay_bridges_over(MapGenerator& g, const std::vector<Rect2i>& segments, const std::vector<Rect2i>& lakes) {
  if (!g.layers().bridge) return 0;
  const int source = g.source_of_sheet("trees");
  if (source < 0) return 0;
  const auto& bridges = g.lookup().bridge_bboxes();
  int laid = 0;
  for (const Rect2i& seg : segments) {
    if (std::find(lakes.begin(), lakes.end(), seg) != lakes.end()) continue;
    // A square segment matches neither branch, and north-south rivers are bridged only when
    // height_levels is off.
    if (seg.size.x > seg.size.y && seg.size.x >= MIN_BRIDGE_SEGMENT) {
      if (auto it = bridges.find("vertical"); it != bridges.end()) laid += lay_bridge(g, seg, it->second, source, true);
    } else if (seg.size.y > seg.size.x && seg.size.y >= MIN_BRIDGE_SEGMENT && !g.height_levels) {
      if (auto it = bridges.find("horizontal"); it != bridges.end())
        laid += lay_bridge(g, seg, it->second, source, false);
    }
  }
  return laid;
}

}  // namespace client::mapgen
