/*
 * Lays paths in two ways. For maps with height levels, plan_level_paths gathers trunks, stairs,
 * links and routes in one PathSet, and paint then turns that set into sand, edges and the Path
 * biome. Until paint ends, path cells on grass still read as Grass, and the routing and gap
 * filling rely on that. For plain maps, trace_winding_paths walks two wandering lines and paints
 * their tiles directly. Each way seeds its own random generator, so its draws do not disturb those
 * of other steps.
 */
#include "client/world/mapgen/path_planner.h"

#include <algorithm>
#include <map>

#include "client/world/mapgen/map_generator.h"
#include "engine/core/log.h"
#include "engine/core/simplex_noise.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

// The order list can still name cells that have left the set, so the mask filters it first. Adding
// A and B, then removing A and adding it again, yields A, B. The result is a copy, which lets
// callers change the set while looping over it.
std::vector<Vector2i> PathSet::cells() const {
  std::vector<Vector2i> out;
  for (Vector2i c : _order)
    if (_mask(c)) out.push_back(c);
  // A cell that left and joined again keeps its first place only.
  std::vector<Vector2i> unique;
  CellMask seen(_mask.width(), _mask.height());
  for (Vector2i c : out)
    if (!seen(c)) {
      seen.set(c);
      unique.push_back(c);
    }
  return unique;
}

// A cell with one neighbour is named for the end it forms: a neighbour to the north makes it the
// south end. Corners and lone cells fall through to the centre tile.
std::string_view winding_tile(bool n, bool s, bool w, bool e) {
  const int count = n + s + w + e;
  if (count >= 3 || (n && s && count == 2) || (w && e && count == 2)) return "path_center";
  if (count == 1) {
    if (n) return "path_south";
    if (s) return "path_north";
    if (w) return "path_east";
    return "path_west";
  }
  return "path_center";
}

// A cell refused by take is left out but does not stop the walk, so a line goes on beyond water.
// The walk ends on leaving the map, or after width + height steps.
std::vector<Vector2i> trace_winding(int width, int height, Vector2i start, Vector2i dir,
                                    const std::function<bool(Vector2i)>& take, const std::function<int()>& draw) {
  std::vector<Vector2i> cells;
  const Vector2i side = dir.x != 0 ? Vector2i(0, 1) : Vector2i(1, 0);
  Vector2i at = start;
  int drift = 0;
  for (int step = 0; step < width + height; ++step) {
    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) break;
    if (take(at)) cells.push_back(at);
    at = at + dir;
    drift = std::clamp(drift + draw(), -MAX_DRIFT, MAX_DRIFT);
    // Integer division drops small drifts: 2 / 3 is 0 and the line runs straight, while a drift of
    // 3 would move it one cell sideways at each third step.
    if (step % 3 == 0) at = at + side * (drift / 3);
  }
  return cells;
}

void fill_path_gaps(PathSet& path, const std::function<bool(Vector2i)>& grass, int passes) {
  constexpr Vector2i DIRS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (int p = 0; p < passes; ++p) {
    // New cells wait until the pass is over, so the result does not depend on the order of the
    // scan; the next pass then builds on them.
    std::vector<Vector2i> add;
    for (Vector2i c : path.cells())
      for (Vector2i d : DIRS) {
        // The first path cell met 2..4 away closes the gap.
        int hit = 0;
        for (int k = 1; k <= 4 && !hit; ++k)
          if (path(c + d * k)) hit = k;
        // 0 means no path cell within four steps and 1 an adjoining one, so neither leaves a gap.
        // With path at x 5 and 9 the hit is 4, and cells 6, 7 and 8 are added if all three are
        // grass.
        if (hit < 2) continue;
        bool all = true;
        for (int k = 1; k < hit && all; ++k) all = grass(c + d * k);
        if (all)
          for (int k = 1; k < hit; ++k) add.push_back(c + d * k);
      }
    for (Vector2i c : add) path.add(c);
  }
}

namespace {

bool grass_at(const MapGenerator& g, Vector2i c) { return g.grid().biome.get(c) == Biome::Grass; }

// The state of one planning run. The cost grids are cached, so each shows the path as it was when
// its level was first asked for; trunks and side stairs must therefore be in place before the
// first route.
struct Planner {
  MapGenerator& g;
  const WaterLayout& layout;
  int W, H;
  int terrain;
  PathSet path;
  GridAstar astar;
  std::map<int, std::vector<uint8_t>> grids;  // by level, built on first use

  Planner(MapGenerator& gen)
      : g(gen), layout(gen.water_layout()), W(gen.map_width), H(gen.map_height),
        terrain(gen.source_of_sheet("terrain")), path(gen.map_width, gen.map_height) {}

  // Dereferences both elevation layers unchecked; plan_level_paths has already returned if either
  // is null.
  engine::TileLayer& ledge_layer(int k) const { return k == 0 ? *g.layers().elevation_top : *g.layers().elevation_wall; }

  // Reopens a cell the ledge had blocked. It leaves the path set so that grid_for does not open it
  // to routes as a path cell.
  void stairs(Vector2i c, engine::TileLayer& layer, Vector2i atlas, int alternative = 0) {
    layer.set_cell(c, terrain, atlas, alternative);
    g.grid().biome.set(c, Biome::Stairs);
    g.grid().walkable.set(c, Walk::Yes);
    path.remove(c);
  }

  void trunks() {
    for (int t : layout.trunks()) {
      // A trunk at the map's edge asks for columns outside it; the mask refuses those, so cells()
      // does not return them.
      for (int y = 0; y < H; ++y)
        for (int x = t - 1; x <= t + 1; ++x) path.add({x, y});
      for (int k = 0; k < 2; ++k) {
        const auto& bounds = layout.level_bounds()[size_t(k)];
        if (t < 0 || t >= int(bounds.size())) continue;
        const int r = bounds[size_t(t)];
        // For t = 20 and r = 30 the stairs take (19, 30) to (21, 30), and the three cells above
        // them, in row 29, leave the path.
        for (int i = 0; i < 3; ++i) stairs({t - 1 + i, r}, ledge_layer(k), STAIRS_ORIGIN + Vector2i(i, 0));
        for (int x = t - 1; x <= t + 1; ++x) path.remove({x, r - 1});
      }
    }
  }

  void side_stairs() {
    const int p = layout.path_x();
    engine::TileAtlasSource* src = g.tile_set() ? g.tile_set()->get_source(terrain) : nullptr;
    if (!src) return;
    // The westward flight is the eastward one mirrored: one flipped
    // alternative per cell, made once.
    std::array<int, 3> flipped{};
    for (int i = 0; i < 3; ++i) {
      const Vector2i atlas = SIDE_STAIRS_UP_RIGHT + Vector2i(0, i);
      int found = -1;
      if (src->has_tile(atlas))
        for (int id : src->alternative_ids(atlas)) {
          const engine::TileData* d = src->tile_data(atlas, id);
          if (id != 0 && d && d->transform == engine::TILE_FLIP_H) found = id;
        }
      if (found < 0 && src->has_tile(atlas)) found = src->create_alternative_tile(atlas, -1, engine::TILE_FLIP_H);
      // Still negative if the sheet has no such tile; 0 then selects the unmirrored one.
      flipped[size_t(i)] = std::max(0, found);
    }
    for (int k = 0; k < 2; ++k) {
      const auto& bounds = layout.level_bounds()[size_t(k)];
      if (p < 0 || p >= int(bounds.size())) continue;
      // A bound of 30 puts the flight on rows 32 to 34. With p = 40, path cells join it at columns
      // 42 to 45 on one side and 35 to 38 on the other.
      const int top = bounds[size_t(p)] + 2;
      for (int i = 0; i < 3; ++i) {
        const Vector2i atlas = SIDE_STAIRS_UP_RIGHT + Vector2i(0, i);
        stairs({p + SIDE_STAIRS_OFFSET, top + i}, ledge_layer(k), atlas);
        stairs({p - SIDE_STAIRS_OFFSET, top + i}, ledge_layer(k), atlas, flipped[size_t(i)]);
        for (int d = 2; d <= 5; ++d) {
          path.add({p + d, top + i});
          path.add({p - d, top + i});
        }
      }
    }
  }

  void trunk_bridges() {
    engine::TileLayer* bridge = g.layers().bridge;
    const auto& boxes = g.lookup().bridge_bboxes();
    const int trees = g.source_of_sheet("trees");
    auto it = boxes.find("horizontal");
    if (!bridge || it == boxes.end() || trees < 0) return;
    const Rect2i rect = it->second;
    int lakes_bottom = 0;
    for (const Rect2i& l : layout.lake_rects()) lakes_bottom = std::max(lakes_bottom, l.position.y + l.size.y);
    std::vector<int> t = layout.trunks();
    // The loop links each trunk to the next one eastward, which needs them in column order.
    std::sort(t.begin(), t.end());
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      const int a = t[i], b = t[i + 1];
      // Halfway between the lakes' lower edge and the first level bound at trunk a: 10 and 30 give
      // row 20.
      const int link = (lakes_bottom + layout.level_bounds()[0][size_t(a)]) / 2;
      int x = a;
      while (x <= b) {
        if (g.grid().biome.get({x, link}) != Biome::Water) {
          for (int dy = -1; dy <= 1; ++dy) path.add({x, link + dy});
          ++x;
          continue;
        }
        int end = x;
        while (end + 1 <= b && g.grid().biome.get({end + 1, link}) == Biome::Water) ++end;
        for (int cx = x; cx <= end; ++cx) {
          // Water from x 10 to 13 under a bridge 3 columns wide takes columns 0, 1, 1, 2. A single
          // water cell gets the left end, since that test comes first.
          const int col = cx == x ? 0 : cx == end ? rect.size.x - 1 : rect.size.x / 2;
          for (int r = 0; r < 3; ++r) {
            const Vector2i c(cx, link - 1 + r);
            bridge->set_cell(c, trees, rect.position + Vector2i(col, r));
            // The biome is left alone, so over water it is this flag that opens the crossing.
            g.grid().walkable.set(c, Walk::Yes);
            g.grid().occupy(c, "bridge");
          }
        }
        x = end + 1;
      }
    }
  }

  bool square_free(Vector2i centre, int half) const {
    for (int dy = -half; dy <= half; ++dy)
      for (int dx = -half; dx <= half; ++dx) {
        const Vector2i c = centre + Vector2i(dx, dy);
        if (!grass_at(g, c) || path(c) || g.grid().reserved.get(c)) return false;
      }
    return true;
  }

  void points_of_interest() {
    engine::Rng rng(uint64_t(g.seed + POI_SEED_OFFSET));
    for (int oy = 0; oy < H; oy += CHUNK)
      for (int ox = 0; ox < W; ox += CHUNK)
        for (int a = 0; a < POI_ATTEMPTS; ++a) {
          const int cx = ox + int(rng.randi_range(4, 19));
          const int cy = oy + int(rng.randi_range(4, 19));
          if (!square_free({cx, cy}, 4)) continue;
          const auto kind = POI_KINDS[size_t(rng.randi_range(0, int64_t(POI_KINDS.size()) - 1))];
          g.poi_spots.push_back({{cx, cy}, std::string(kind)});
          // Seven cells square are reserved, though nine had to be free. A spot at (20, 20) holds
          // columns 17 to 23, so the next centre in its row can be no nearer than x 28.
          for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) g.grid().reserved.set({cx + dx, cy + dy}, 1);
          break;
        }
    // Routes wait until every spot is reserved, so the cost grids know all the squares. Each route
    // starts on the bottom row of its spot's square.
    for (const PoiSpot& s : g.poi_spots)
      if (rng.randf() < POI_CONNECT_BELOW) connect(s.center + Vector2i(0, 3));
  }

  const std::vector<uint8_t>& grid_for(int level) {
    auto it = grids.find(level);
    if (it != grids.end()) return it->second;
    std::vector<uint8_t> cost(size_t(W) * size_t(H), 0);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Vector2i c(x, y);
        bool open = path(c);
        if (!open) {
          // connect widens a route to three cells, so all nine cells around an open one must be
          // grass of this level. Cells already on the path are open regardless. A cost of 0 means
          // closed.
          open = true;
          for (int dy = -1; dy <= 1 && open; ++dy)
            for (int dx = -1; dx <= 1 && open; ++dx) {
              const Vector2i n(x + dx, y + dy);
              open = grass_at(g, n) && g._level_at(n) == level;
            }
        }
        if (open) cost[size_t(y) * size_t(W) + size_t(x)] = g.grid().reserved.get(c) ? RESERVED_COST : 1;
      }
    // The reference stays valid when other levels are added, because a std::map does not move its
    // elements.
    return grids[level] = std::move(cost);
  }

  void connect(Vector2i start) {
    if (!g.grid().biome.contains(start)) return;
    const int level = g._level_at(start);
    Vector2i goal;
    int64_t best = -1;
    for (Vector2i c : path.cells()) {
      if (!grass_at(g, c) || g._level_at(c) != level) continue;
      const int64_t d = int64_t(c.x - start.x) * (c.x - start.x) + int64_t(c.y - start.y) * (c.y - start.y);
      // Distance is squared and straight: 3 across and 4 down count 25. On a tie the earlier path
      // cell stays. If no route reaches this goal, no other is tried.
      if (best < 0 || d < best) {
        best = d;
        goal = c;
      }
    }
    if (best < 0) return;
    std::vector<Vector2i> route;
    if (!astar.find(W, H, grid_for(level), start, goal, route)) return;
    for (Vector2i c : route)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) path.add(c + Vector2i(dx, dy));
  }

  void paint() {
    for (Vector2i c : path.cells())
      if (!grass_at(g, c)) path.remove(c);
    // Comes after the cells on water and cliffs are dropped, so that the breaks they leave are
    // seen; only stretches wholly of grass are closed.
    fill_path_gaps(path, [&](Vector2i c) { return grass_at(g, c); }, 2);
    const std::vector<Vector2i> cells = path.cells();
    // The grass ring takes the edge; cliffs and stairs beside the path only
    // the sand under them.
    CellMask ring(W, H), around(W, H), sand(W, H);
    for (Vector2i c : cells)
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const Vector2i n = c + Vector2i(dx, dy);
          if (path(n)) continue;
          // Reaches two cells out, one further than the ring, so the ring's outer neighbours are
          // known too. A lone path cell at (10, 10) gives around 8 to 12 and ring 9 to 11 each
          // way, both without the cell itself.
          around.set(n);
          const Biome b = g.grid().biome.get(n);
          if (std::abs(dx) > 1 || std::abs(dy) > 1) continue;
          if (b == Biome::Grass) ring.set(n);
          if (b == Biome::Grass || b == Biome::Cliff || b == Biome::Stairs) sand.set(n);
        }
    engine::TileLayer& ground = *g.layers().ground;
    for (Vector2i c : cells) ground.set_cell(c, terrain, SAND_FILL);
    for (Vector2i c : sand.cells()) ground.set_cell(c, terrain, SAND_FILL);
    paint_ledge(g, *g.layers().road, terrain, {&ring, &around, nullptr}, GRASS_EDGE_ORIGIN, false);
    // Left until last because the tests above expect Grass under the path. The grass patches
    // painted next need it done, as it keeps them off these cells.
    for (Vector2i c : cells) g.grid().biome.set(c, Biome::Path);
  }

  void grass_patches() {
    const engine::SimplexNoise noise(
        {.seed = g.seed + PATCH_NOISE_OFFSET, .frequency = PATCH_NOISE_FREQUENCY, .octaves = 5, .lacunarity = 2.0, .gain = 0.5});
    CellMask patch(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if (noise.fbm(double(x), double(y)) < PATCH_MIN) continue;
        bool all = true;
        for (int dy = -1; dy <= 1 && all; ++dy)
          for (int dx = -1; dx <= 1 && all; ++dx) all = grass_at(g, {x + dx, y + dy});
        if (all) patch.set({x, y});
      }
    thin_mask(patch, 2);
    paint_ledge(g, *g.layers().road, terrain, {&patch, nullptr, nullptr}, GRASS_PATCH_ORIGIN, false);
  }
};

}  // namespace

void plan_level_paths(MapGenerator& g) {
  const MapLayers& l = g.layers();
  if (!l.road || !l.elevation_top || !l.elevation_wall || g.source_of_sheet("terrain") < 0) return;
  if (g.water_layout().path_x() < 0) {
    engine::log_warning(NO_TRUNK_WARNING);
    return;
  }
  // The order matters: the points of interest keep clear of the trunks and links laid before them
  // and are then joined to them, and the patches need the biomes that paint writes.
  Planner p(g);
  p.trunks();
  p.side_stairs();
  p.trunk_bridges();
  p.points_of_interest();
  p.paint();
  p.grass_patches();
}

int trace_winding_paths(MapGenerator& g) {
  engine::TileLayer* road = g.layers().road;
  if (!road) return 0;
  const int W = g.map_width, H = g.map_height;
  engine::Rng rng(uint64_t(g.seed + WINDING_SEED_OFFSET));
  // Occupancy is written once both ways are traced, so the first does not bar the second and they
  // can cross.
  auto take = [&](Vector2i c) {
    return g.grid().biome.get(c) != Biome::Water && g.grid().occupant(c).empty();
  };
  auto draw = [&] { return int(rng.randi_range(-1, 1)); };
  CellMask on(W, H);
  std::vector<std::pair<Vector2i, const char*>> cells;  // the last ending wins
  std::map<std::pair<int, int>, size_t> at;
  // On an 80 by 80 map the ways start at (2, 26) heading east and at (26, 2) heading south. They
  // share one random generator, so the second way's shape depends on how many draws the first
  // took.
  struct Way {
    Vector2i start, dir;
    const char* ending;
  } ways[] = {{{2, H / 3}, {1, 0}, ""}, {{W / 3, 2}, {0, 1}, "_b"}};
  for (const Way& w : ways)
    for (Vector2i c : trace_winding(W, H, w.start, w.dir, take, draw)) {
      on.set(c);
      auto [it, fresh] = at.try_emplace({c.x, c.y}, cells.size());
      if (fresh) cells.emplace_back(c, w.ending);
      else cells[it->second].second = w.ending;
    }
  for (const auto& [c, ending] : cells) {
    // Neighbours are read after both ways are complete, so a crossing sees all its arms. A cell of
    // the second way whose one neighbour lies west becomes path_east_b.
    const std::string id = std::string(winding_tile(on({c.x, c.y - 1}), on({c.x, c.y + 1}), on({c.x - 1, c.y}),
                                                    on({c.x + 1, c.y}))) + ending;
    g.lookup().set_semantic_tile(*road, c, id);
    g.grid().occupy(c, "path");
  }
  return int(cells.size());
}

}  // namespace client::mapgen
