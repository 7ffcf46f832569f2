/*
 * Decorates the finished ground along one of two routes, chosen by height_levels once the water
 * pieces are painted. The plain route walks the grass cells and places registry recipes by a rule
 * table. The level route first paints canopy masses, then sends the other objects through one
 * shared DecorStamper. Steps see each other only through the grid (biome, occupants, reserved and
 * object cells) and the stamper's masks, so their order decides who gets a cell. Both routes draw
 * from the generator's random stream, so an added or moved draw changes what follows it.
 */
#include "client/world/mapgen/decor_painter.h"

#include <algorithm>

#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/resource_node.h"
#include "client/world/mapgen/shore_painter.h"
#include "engine/core/format.h"
#include "engine/core/simplex_noise.h"
#include "engine/io/dict.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

namespace {

// Cells outside the map are "outside"; untagged cells grass.
Biome biome_or_grass(const MapGenerator& g, Vector2i c) {
  const Biome b = g.grid().biome.get(c);
  return b == Biome::None ? Biome::Grass : b;
}
// The bounds test comes first, so a cell past the edge is neither grass nor water, whatever the
// grid returns for it.
bool grass(const MapGenerator& g, Vector2i c) { return g.grid().biome.contains(c) && biome_or_grass(g, c) == Biome::Grass; }
bool water(const MapGenerator& g, Vector2i c) { return g.grid().biome.contains(c) && biome_or_grass(g, c) == Biome::Water; }

// Five octaves, each at twice the frequency and half the weight of the one before. A lower base
// frequency gives broader patches: 0.04 for canopies against 0.07 for single trees.
engine::SimplexNoise field(int64_t seed, double frequency) {
  return engine::SimplexNoise({.seed = seed, .frequency = frequency, .octaves = 5, .lacunarity = 2.0, .gain = 0.5});
}

int draw_in(engine::Rng& rng, int lo, int hi) { return int(rng.randi_range(lo, hi)); }

}  // namespace

// The placement rule and the piece cells are tested before the first tile is set, so a recipe that
// fails those tests leaves layer and grid untouched.
bool paint_recipe(MapGenerator& g, engine::TileLayer& layer, Vector2i anchor, std::string_view id) {
  if (!g.registry()) return false;
  const auto recipe = g.registry()->recipe(id);
  if (!recipe) return false;
  const Vector2i origin = anchor + recipe->anchor;
  const std::string rule = engine::get_str(recipe->entry, "placement_rule");
  const Vector2i fp = recipe->footprint;
  // Tests footprint rows y0 to y1, both included, over the full width and stops at the first cell
  // that fails. An empty footprint passes.
  auto all = [&](int y0, int y1, auto&& ok) {
    for (int y = y0; y <= y1; ++y)
      for (int x = 0; x < fp.x; ++x)
        if (!ok(origin + Vector2i(x, y))) return false;
    return true;
  };
  // A rule that matches no branch below leaves the ground unchecked; the tests on the piece cells
  // still apply.
  bool fits = true;
  // rfind at position 0 is a prefix test, so longer rule names with the same beginning count too.
  // An interior also needs water on the four sides of each cell, which keeps it at least one cell
  // from the map edge.
  if (rule.rfind("water_span", 0) == 0 || rule.rfind("water_interior", 0) == 0) {
    const bool interior = rule.rfind("water_interior", 0) == 0;
    fits = all(0, fp.y - 1, [&](Vector2i c) {
      if (!water(g, c)) return false;
      if (!interior) return true;
      return water(g, c + Vector2i(1, 0)) && water(g, c + Vector2i(-1, 0)) && water(g, c + Vector2i(0, 1)) &&
             water(g, c + Vector2i(0, -1));
    });
  } else if (rule == "bridge_span") {
    fits = all(0, fp.y - 1, [&](Vector2i c) { return water(g, c) || grass(g, c); });
  } else if (rule == "grass") {
    fits = all(0, fp.y - 1, [&](Vector2i c) { return grass(g, c); });
  } else if (rule == "grass_base") {
    // Only the bottom row must stand on grass; for a height of 3 that is row 2, and the rows above
    // may hang over other ground.
    fits = all(fp.y - 1, fp.y - 1, [&](Vector2i c) { return grass(g, c); });
  }
  if (!fits) return false;
  for (const RecipePiece& p : recipe->pieces) {
    const Vector2i c = origin + p.target_offset;
    if (!g.grid().biome.contains(c) || !g.grid().occupant(c).empty()) return false;
  }
  for (const RecipePiece& p : recipe->pieces) {
    const int source = g.source_of_sheet(p.sheet);
    if (source < 0) return false;
    const Vector2i c = origin + p.target_offset;
    layer.set_cell(c, source, p.source_cell);
    // The occupant entry makes the test above, and the one in DecorStamper::stamp, refuse this
    // cell later.
    g.grid().occupy(c, recipe->id);
  }
  return true;
}

int recipe_decoration(MapGenerator& g, int* draws) {
  engine::TileLayer* layer = g.layers().decor;
  if (!layer || !g.registry()) return 0;
  std::map<std::string_view, std::vector<std::string>> categories;
  // The keys are views of the table's string literals, so they outlive the map.
  for (const PlainRule& r : PLAIN_RULES)
    if (r.by_category) categories[r.recipe] = g.registry()->recipes_for(r.recipe);
  // Exact comparison of doubles works here because the table holds the very same constants. -1
  // becomes g.tree_chance, while 0.35 passes through unchanged.
  auto chance_of = [&](double c) {
    return c == TREE_CHANCE ? g.tree_chance : c == ROCK_CHANCE ? g.rock_chance : c == FLOWER_CHANCE ? g.flower_chance : c;
  };
  // Outside the map counts as water here.
  auto grass_cell = [&](Vector2i c) { return grass(g, c); };
  int placed = 0;
  for (int y = 0; y < g.grid().height(); ++y)
    for (int x = 0; x < g.grid().width(); ++x) {
      const Vector2i c(x, y);
      if (biome_or_grass(g, c) != Biome::Grass) continue;
      for (const PlainRule& r : PLAIN_RULES) {
        if (!g._pick(c, r.salt, r.period)) continue;
        bool ok = true;
        // The forest_patch rule checks columns -1 to 6 at row offset 6: for cell (10, 4) that is
        // (9, 10) to (16, 10). A rule running from 1 to 0 makes no step and passes.
        for (int dx = r.grass_from; dx <= r.grass_to && ok; ++dx) ok = grass_cell(c + Vector2i(dx, r.grass_row));
        if (!ok) continue;
        if (draws) ++*draws;
        // A failed chance goes on to the next rule for the same cell. The draw comes after the
        // grass strip, so a strip that fails takes no randf.
        if (g.rng().randf() >= chance_of(r.chance)) continue;
        std::string id(r.recipe);
        if (r.by_category) {
          const auto& list = categories[r.recipe];
          // Without this test the draw below would run from 0 to -1 and index an empty list.
          if (list.empty()) break;
          id = list[size_t(draw_in(g.rng(), 0, int(list.size()) - 1))];
        }
        // The cell is finished even when the recipe did not fit; later rules get no try.
        placed += paint_recipe(g, *layer, c, id);
        break;
      }
    }
  return placed;
}

// The masks remember what was stamped, so one stamper must serve a whole run. Tile layers get
// their masks on first use in stamp.
DecorStamper::DecorStamper(MapGenerator& g) : _g(g), _nodes(g.grid().width(), g.grid().height()) {}

// Picks a variant, tests its whole rectangle, and only then draws or spawns it and marks the
// cells. A refused stamp leaves the map as it was but may have used a random draw.
bool DecorStamper::stamp(engine::TileLayer& layer, std::string_view kind, Vector2i base, int preferred, bool in_forest,
                         bool for_poi) {
  const TileLookup& look = _g.lookup();
  const std::vector<DecorObject>* options = nullptr;
  if (auto it = look.decor_objects().find(std::string(kind)); it != look.decor_objects().end()) options = &it->second;
  const std::string season = _g._season_at(base);
  if (auto s = look.season_decor().find(season); s != look.season_decor().end())
    if (auto k = s->second.find(std::string(kind)); k != s->second.end() && !k->second.empty()) {
      // A non-empty season list replaces the general one. preferred is dropped because it is an
      // index into the general list.
      options = &k->second;
      preferred = -1;
    }
  if (!options || options->empty()) return false;
  const int n = int(options->size());
  const DecorObject& o = (*options)[size_t(preferred >= 0 ? preferred % n : draw_in(_g.rng(), 0, n - 1))];
  const Vector2i size = o.rect.size;
  // base is the middle of the bottom row. A 3 × 2 object at (10, 10) gets top_left (9, 9) and
  // reaches to (11, 10).
  const Vector2i top_left = base - Vector2i(size.x / 2, size.y - 1);
  // An object reaching outside its sheet has no tiles there: never placed.
  const engine::TileAtlasSource* sheet = _g.tile_set() ? _g.tile_set()->get_source(o.source) : nullptr;
  if (!sheet || size.x <= 0 || size.y <= 0) return false;
  for (int dy = 0; dy < size.y; ++dy)
    for (int dx = 0; dx < size.x; ++dx)
      if (!sheet->has_tile(o.rect.position + Vector2i(dx, dy))) return false;
  // Without a resource parent even a tree or rock is drawn as tiles. Nodes share one mask whatever
  // the layer, while tiles have a mask per layer.
  const bool node = _g.resource_parent && is_resource_kind(kind);
  CellMask& taken = node ? _nodes : _layers.try_emplace(&layer, _g.grid().width(), _g.grid().height()).first->second;
  CellGrid& grid = _g.grid();
  for (int dy = 0; dy < size.y; ++dy)
    for (int dx = 0; dx < size.x; ++dx) {
      const Vector2i c = top_left + Vector2i(dx, dy);
      if (!grid.biome.contains(c)) return false;
      // Forest nodes may overlap each other. Tiles may not, since both objects would write the
      // same layer cell.
      if (taken(c) && !(node && in_forest)) return false;
      const Biome b = grid.biome.get(c);
      if (!grid.occupant(c).empty() || b == Biome::Path || b == Biome::Stairs) return false;
      // object_cells also holds canopies and objects from other masks, so it keeps kinds and
      // layers apart; in_forest lifts that, as for_poi lifts the reservation below.
      if (grid.object_cells.get(c) && !in_forest) return false;
      if (grid.reserved.get(c) && !for_poi) return false;
      // Only the bottom row needs grass. A base cell already turned to Forest therefore refuses
      // any further object standing on it.
      if (dy == size.y - 1 && biome_or_grass(_g, c) != Biome::Grass) return false;
    }
  if (node) {
    const engine::TileAtlasSource* src = sheet;
    auto* rn = _g.resource_parent->add_child<ResourceNode>(
        engine::format("%s_%d_%d", {std::string(kind), base.x, base.y}));
    rn->setup(engine::format("%s_%d_%d", {std::string(kind), base.x, base.y}), std::string(kind),
              src ? src->get_texture() : nullptr, o.rect, 16);
    // Places the node at the middle of the base cell's lower edge, with cells 16 units wide: base
    // (3, 5) gives (56, 96).
    rn->set_position({float(base.x * 16 + 8), float((base.y + 1) * 16)});
  } else {
    for (int dy = 0; dy < size.y; ++dy)
      for (int dx = 0; dx < size.x; ++dx) layer.set_cell(top_left + Vector2i(dx, dy), o.source, o.rect.position + Vector2i(dx, dy));
  }
  for (int dy = 0; dy < size.y; ++dy)
    for (int dx = 0; dx < size.x; ++dx) {
      // Both marks are needed: forest stamps ignore object_cells, so taken alone still stops
      // overlapping tiles there.
      taken.set(top_left + Vector2i(dx, dy));
      grid.object_cells.set(top_left + Vector2i(dx, dy), 1);
    }
  return true;
}

// Keeps the block's first two and its last columns or rows and repeats the pair 2, 3 between them.
// A width of 10 gives columns 0 1 2 3 2 3 2 3 4 5; a height of 10 gives rows 0 1 2 3 2 3 4 5 6 7.
// An even size keeps the pairs whole.
Vector2i canopy_cell(Vector2i c, Vector2i size) {
  auto stretch = [](int i, int n, int first, int last_from, int block) {
    if (i < first) return i;
    if (i >= n - (block - last_from)) return last_from + (i - (n - (block - last_from)));
    return first + (i % 2);
  };
  return {stretch(c.x, size.x, 2, 4, CANOPY_BLOCK.x), stretch(c.y, size.y, 2, 4, CANOPY_BLOCK.y)};
}

namespace {

// Cells within `r` (a square) of a cliff or water cell.
CellMask near_banks(const MapGenerator& g, int r) {
  const int W = g.grid().width(), H = g.grid().height();
  CellMask out(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Biome b = g.grid().biome.get({x, y});
      if (b != Biome::Cliff && b != Biome::Water) continue;
      // Marks 7 × 7 cells for r = 3. The bank cell is marked as well, so callers still test for
      // grass themselves.
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) out.set({x + dx, y + dy});
    }
  return out;
}

// Runs before any stamp; its cells become unwalkable Forest and object cells, which the later
// steps then avoid.
int canopy_masses(MapGenerator& g) {
  engine::TileLayer* fg = g.foreground_layer;
  const auto& blocks = g.lookup().canopy_rects();
  const int forest = g.source_of_sheet("forest");
  if (!fg || blocks.empty() || forest < 0) return 0;
  const engine::SimplexNoise noise = field(g.seed + CANOPY_NOISE_OFFSET, 0.04);
  CellGrid& grid = g.grid();
  const int W = g.map_width, H = g.map_height;
  int masses = 0;
  for (int y = 2; y < H - 12 && masses < MAX_CANOPY_MASSES; y += 4)
    for (int x = 2; x < W - 18 && masses < MAX_CANOPY_MASSES; x += 4) {
      if (noise.fbm(double(x), double(y)) < 0.3) continue;
      // Gives even sizes from 8 × 8 to 16 × 12, as canopy_cell needs whole pairs. The loop limits
      // leave room for the largest: x is at most W - 19, so the margin column x + 16 is at most W
      // - 3.
      Vector2i size(8 + 2 * draw_in(g.rng(), 0, 4), 8 + 2 * draw_in(g.rng(), 0, 2));
      if (g._season_at({x + size.x / 2, y + size.y / 2}) != "spring") continue;
      bool ok = true;
      // The test covers a margin of one cell around the drawn size. Cells of an earlier mass are
      // Forest by now and fail it.
      for (int dy = -1; dy <= size.y && ok; ++dy)
        for (int dx = -1; dx <= size.x && ok; ++dx) {
          const Vector2i c(x + dx, y + dy);
          ok = grass(g, c) && !grid.reserved.get(c) && !grid.object_cells.get(c);
        }
      if (!ok) continue;
      const Rect2i block = blocks[size_t(draw_in(g.rng(), 0, int(blocks.size()) - 1))];
      // Only the block's own shape stretches; any other is drawn as it is.
      const bool stretch = block.size == CANOPY_BLOCK;
      if (!stretch) size = block.size;
      for (int dy = 0; dy < size.y; ++dy)
        for (int dx = 0; dx < size.x; ++dx) {
          const Vector2i c(x + dx, y + dy);
          const Vector2i from = stretch ? canopy_cell({dx, dy}, size) : Vector2i(dx, dy);
          fg->set_cell(c, forest, block.position + from);
          grid.biome.set(c, Biome::Forest);
          grid.walkable.set(c, Walk::No);
          grid.object_cells.set(c, 1);
        }
      ++masses;
    }
  return masses;
}

}  // namespace

// Large shapes go first and small pieces fill what is left. The result adds canopy masses and
// single objects alike.
int clustered_decoration(MapGenerator& g) {
  engine::TileLayer* decor = g.layers().decor;
  if (!decor) return 0;
  DecorStamper st(g);
  int placed = canopy_masses(g);
  const int W = g.map_width, H = g.map_height;
  // Points of interest.
  for (const PoiSpot& s : g.poi_spots)
    for (const PoiScene& scene : POI_SCENES)
      if (scene.kind == s.kind)
        for (int i = 0; i < scene.count; ++i)
          placed += st.stamp(*decor, scene.pieces[size_t(i)].kind, s.center + scene.pieces[size_t(i)].offset, -1, true, true);
  // Dense forests.
  const auto trees_it = g.lookup().decor_objects().find("tree");
  if (g.foreground_layer && trees_it != g.lookup().decor_objects().end() && !trees_it->second.empty()) {
    const auto& trees = trees_it->second;
    const engine::SimplexNoise noise = field(g.seed + FOREST_NOISE_OFFSET, 0.05);
    int blocks = 0;
    for (int y = 4; y < H - 8 && blocks < MAX_FOREST_BLOCKS; y += 3)
      for (int x = 2; x < W - 12 && blocks < MAX_FOREST_BLOCKS; x += 3) {
        if (noise.fbm(double(x), double(y)) < 0.35 || !g._pick({x, y}, 51, 5)) continue;
        // The option and its width hold for the whole block, so the columns are spaced to fit.
        // Where a season list applies, stamp picks its own variant instead.
        const int option = draw_in(g.rng(), 0, int(trees.size()) - 1);
        const int w = trees[size_t(option)].rect.size.x;
        int count = 0;
        for (int row = 0; row < 4; ++row)
          for (int col = 0; col < 5; ++col) {
            // Rows are two cells apart and odd rows shift by one. With w = 2 at (10, 20), row 1
            // and column 2 stand at (15, 22).
            const Vector2i base(x + col * w + row % 2, y + 2 * row);
            if (!st.stamp(*decor, "tree", base, option, true, false)) continue;
            ++count;
            g.grid().biome.set(base, Biome::Forest);
            g.grid().walkable.set(base, Walk::No);
          }
        // Only a block with at least 8 of its 20 trees counts towards the block limit and the
        // result.
        if (count >= MIN_FOREST_TREES) {
          ++blocks;
          placed += count;
        }
      }
  }
  // Trees, then their undergrowth.
  const CellMask near3 = near_banks(g, 3), near2 = near_banks(g, 2);
  const engine::SimplexNoise tree_noise = field(g.seed + TREE_NOISE_OFFSET, 0.07);
  std::vector<Vector2i> placed_trees;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Vector2i c(x, y);
      if (!grass(g, c)) continue;
      // Noise n becomes (n + 1) / 2, and a bank within three cells adds 0.35. The limit of 0.68
      // thus asks for n of at least 0.36 in the open but only -0.34 near a bank.
      const double density = (tree_noise.fbm(double(x), double(y)) + 1) / 2 + (near3(c) ? 0.35 : 0.0);
      if (density < 0.68 || !g._pick(c, 21, 5)) continue;
      if (st.stamp(*decor, "tree", c, -1, false, false)) {
        ++placed;
        // Undergrowth waits until all the trees stand; stamped at once, it could take cells that
        // later trees need.
        placed_trees.push_back(c);
      }
    }
  constexpr std::string_view UNDER[] = {"bush", "plant", "mushroom"}, WOOD[] = {"log", "stump"};
  for (Vector2i t : placed_trees) {
    const int n = draw_in(g.rng(), 1, 3);
    for (int i = 0; i < n; ++i) {
      // dy is never negative, so undergrowth lies level with the tree's base or below it.
      const int dx = draw_in(g.rng(), -3, 3), dy = draw_in(g.rng(), 0, 3);
      const Vector2i c = t + Vector2i(dx, dy);
      if (grass(g, c)) placed += st.stamp(*decor, UNDER[size_t(draw_in(g.rng(), 0, 2))], c, -1, false, false);
    }
    if (g.rng().randf() < 0.15) {
      const std::string_view kind = WOOD[size_t(draw_in(g.rng(), 0, 1))];
      placed += st.stamp(*decor, kind, t + Vector2i(draw_in(g.rng(), -3, 3), 2), -1, false, false);
    }
  }
  // Flower beds.
  for (int y = 2; y < H - 2; y += 3)
    for (int x = 2; x < W - 2; x += 3) {
      // Bed centres keep two cells from the edges, so the spread of two columns and one row stays
      // on the map.
      if (!g._pick({x, y}, 31, 9) || !grass(g, {x, y})) continue;
      const int n = draw_in(g.rng(), 3, 6);
      for (int i = 0; i < n; ++i) {
        const Vector2i c(x + draw_in(g.rng(), -2, 2), y + draw_in(g.rng(), -1, 1));
        if (grass(g, c)) placed += st.stamp(*decor, "flower", c, -1, false, false);
      }
    }
  // Rocks near banks and ledges.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Vector2i c(x, y);
      if (grass(g, c) && g._pick(c, 41, 70) && near2(c)) placed += st.stamp(*decor, "rock", c, -1, false, false);
    }
  return placed;
}

// The result leaves out the water pieces.
int paint_decoration(MapGenerator& g) {
  paint_water_decor(g);
  return g.height_levels ? clustered_decoration(g) : recipe_decoration(g);
}

}  // namespace client::mapgen
