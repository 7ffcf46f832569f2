/*
 * Runs the map generator on a small sheet of flat colours and checks its layers, grids, log lines
 * and collision, along with the cell hashes and the merging of unwalkable cells into rectangles.
 * The fixture writes the sheet, a test analyses it into the catalogue, and make() then hangs a new
 * generator under the root and points gen at it. The catalogue and both tile layers are shared by
 * the generators of one test, so a later generate() works on layers an earlier one has already
 * filled. Analysis has to come before generate(), which otherwise logs a single error and leaves
 * the layers as they were.
 */
#include "client/world/mapgen/map_generator.h"

#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/physics/collision_object_2d.h"
#include "client/world/mapgen/mapgen_hash.h"
#include "tests/client/world/mapgen/mapgen_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2i;

class Generator : public MapgenFiles {
 protected:
  void SetUp() override {
    MapgenFiles::SetUp();
    engine::Image sheet(64, 32, GRASS);
    // The sheet is 4 by 2 tiles of 16 pixels; only tile (1, 0) is water, the other seven are
    // grass.
    sheet.fill_rect(16, 0, 16, 16, WATER);
    put_png("assets/tilesets/pixel16woods/spring/tileset.png", sheet);
  }
  bool analyse() { return catalog.analyze("assets/tilesets/pixel16woods/spring/tileset.png"); }
  // A generator under a parent, with a resource parent beside its collision.
  MapGenerator& make(int w, int h, bool levels) {
    // Each call adds another generator and leaves the earlier ones under root; gen follows the
    // newest, which is the one grid_bytes() reads.
    gen = root.add_child<MapGenerator>();
    gen->catalog = &catalog;
    gen->map_width = w;
    gen->map_height = h;
    gen->height_levels = levels;
    return *gen;
  }
  // Biome cells first, then walkable cells, as raw bytes. The element count is passed as the byte
  // count, so this covers the whole grid only while both cell types are one byte wide.
  std::string grid_bytes() const {
    const auto& b = gen->grid().biome.cells();
    const auto& w = gen->grid().walkable.cells();
    std::string s(reinterpret_cast<const char*>(b.data()), b.size());
    s.append(reinterpret_cast<const char*>(w.data()), w.size());
    return s;
  }
  // Declared before catalog, which keeps its address: members are destroyed in reverse order, so
  // the cache goes last.
  engine::TextureCache cache;
  TilesetCatalog catalog{&cache};
  engine::Node2D root;
  engine::TileLayer ground, water;
  MapGenerator* gen = nullptr;
};

TEST_F(Generator, WithoutAnAnalysedCatalogueOnlyTheErrorLine) {
  auto set = std::make_shared<engine::TileSet>();
  set->add_source(std::make_shared<engine::TileAtlasSource>(engine::Texture::create_from_image(engine::Image(16, 16, GRASS))));
  set->get_source(0)->create_tile({0, 0});
  ground.set_tile_set(set);
  ground.set_cell({1, 1}, 0, {0, 0});
  // False stands for a null catalogue, true for one that exists but has had no analyze() call;
  // both must end in the same error.
  for (bool with_catalog : {false, true}) {
    SCOPED_TRACE(with_catalog);
    auto& g = make(10, 10, false);
    if (!with_catalog) g.catalog = nullptr;
    engine::LogCapture log;
    g.generate(&ground, &water);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, "[MapGenerator] Catalog não analisado. Chame catalog.analyze() primeiro.");
    EXPECT_EQ(ground.get_tile_set(), set);
    EXPECT_EQ(ground.get_cell_source_id({1, 1}), 0);
    // Nothing has been painted here, so "grass" is the default answer for a cell without a biome.
    // Walking has the opposite default, as the next check shows for pixel (20, 20), which lies in
    // this same cell.
    EXPECT_EQ(g.get_biome_at({1, 1}), "grass");
    EXPECT_FALSE(g.can_walk_world({20, 20}));  // nothing walkable after a failed generation
  }
}

TEST_F(Generator, FirstFillAndItsQuestions) {
  ASSERT_TRUE(analyse());
  auto& g = make(80, 80, false);
  engine::LogCapture log;
  g.generate(&ground, &water);
  EXPECT_TRUE(log.contains("[MapGenerator] Mapa gerado: 80x80 (seed=42)"));
  int water_cells = int(g.water_cells().size());
  // 80 × 80 is 6400 cells, and with the five other counts at 0 or water, whatever is not water
  // must be grass.
  EXPECT_TRUE(log.contains("[MapGenerator] Grass: " + std::to_string(6400 - water_cells) +
                           ", DarkGrass: 0, Water: " + std::to_string(water_cells) + ", Cliff: 0, Dirt: 0, Sand: 0"))
      << log.joined();
  EXPECT_EQ(ground.get_tile_set(), g.tile_set());
  EXPECT_EQ(water.get_tile_set(), g.tile_set());
  ASSERT_GT(water_cells, 0);
  // Row-major, and each one water, unwalkable.
  EXPECT_TRUE(std::is_sorted(g.water_cells().begin(), g.water_cells().end(),
                             [](Vector2i a, Vector2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }));
  const Vector2i wet = g.water_cells()[0];
  EXPECT_EQ(g.get_biome_at(wet), "water");
  // map_to_world() gives a cell's top-left corner, so adding 8 each way aims at the middle of the
  // 16-pixel cell.
  EXPECT_FALSE(g.can_walk_world(g.map_to_world(wet) + engine::Vector2(8, 8)));
  EXPECT_EQ(g.get_biome_at({0, 0}), "grass");
  EXPECT_TRUE(g.can_walk_world({0, 0}));
  EXPECT_TRUE(g.can_walk_world({15.9f, 15.9f}));
  // −0.1 must round down to cell −1, since truncating it would land on the walkable cell 0. 80 *
  // 16 = 1280 is the first pixel past the last column or row. 1e30 and NAN do not fit an int, so
  // they have to be refused before any conversion to a cell.
  struct Outside {
    engine::Vector2 p;
  } outside[] = {{{-0.1f, 5}}, {{5, -0.1f}}, {{80 * 16, 5}}, {{5, 80 * 16}}, {{1e30f, 5}}, {{NAN, 5}}};
  for (const auto& o : outside) {
    SCOPED_TRACE(::testing::Message() << o.p.x << "," << o.p.y);
    EXPECT_FALSE(g.can_walk_world(o.p));
  }
  // Outside the map the biome reads as grass although walking there is refused, so this answer
  // cannot serve as a bounds check.
  for (Vector2i c : {Vector2i(-1, 0), Vector2i(80, 3), Vector2i(3, 80), Vector2i(-100, -100)}) EXPECT_EQ(g.get_biome_at(c), "grass");
  EXPECT_EQ(g.map_to_world({3, 5}), engine::Vector2(48, 80));
  EXPECT_EQ(g._season_at({3, 5}), "spring");

  const Vector2i spawn = g.find_spawn_position();
  EXPECT_EQ(g.get_biome_at(spawn), "grass");
  EXPECT_EQ(g.find_spawn_position(), spawn);  // reseeded each time
  // Without any stored grass the draws never match: the centre.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) g.grid().biome.set({x, y}, Biome::Water);
  // 80 / 2 on each axis. The fallback is returned although this cell now holds water, so a caller
  // cannot take the result to be grass.
  EXPECT_EQ(g.find_spawn_position(), Vector2i(40, 40));
}

TEST_F(Generator, StepsRunInOrderWhenTheirLayersAreGiven) {
  ASSERT_TRUE(analyse());
  engine::TileLayer decor, bridge, wall, top, fall, road;
  struct Case {
    bool levels;
    bool all_layers;
    std::string want;
  } cases[] = {
      {false, false, "ground seasons "},
      {false, true, "ground bridges levels decor elevation paths seasons "},
      {true, true, "ground bridges levels decor seasons "},
  };
  // The levels step runs even with height levels off, as long as its layers are given; what the
  // flag removes is the elevation and paths steps.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    auto& g = make(30, 30, c.levels);
    std::string ran;
    g.steps.ground_and_water = [&](MapGenerator&) { ran += "ground "; };
    g.steps.bridges = [&](MapGenerator&) { ran += "bridges "; };
    g.steps.levels = [&](MapGenerator&) { ran += "levels "; };
    // The returned count is what the log line reports, here as "Decor: 7 itens"; the paths step
    // does the same with 12.
    g.steps.decoration = [&](MapGenerator&) { ran += "decor "; return 7; };
    g.steps.test_elevation = [&](MapGenerator&) { ran += "elevation "; };
    g.steps.paths = [&](MapGenerator&) { ran += "paths "; return 12; };
    g.steps.seasons = [&](MapGenerator&) { ran += "seasons "; };
    engine::LogCapture log;
    if (c.all_layers) g.generate(&ground, &water, &decor, &bridge, &wall, &top, &fall, &road);
    else g.generate(&ground, &water);
    EXPECT_EQ(ran, c.want);
    EXPECT_EQ(log.contains("[MapGenerator] Decor: 7 itens"), c.all_layers);
    EXPECT_EQ(log.contains("[MapGenerator] Paths: 12 tiles"), c.all_layers && !c.levels);
  }
}

TEST(MapgenHash, CellChoiceAndSaltedPick) {
  // The first sum is −311231434, whose absolute value leaves 3 when divided by 7. The second is
  // about 1.17e17 and needs 64-bit arithmetic. A count of 0 gives 0 instead of a division by zero.
  struct Case {
    int x, y;
    int64_t seed;
    int n, want;
  } cases[] = {
      {-5, 3, 42, 7, 3},  // |−5·73856093 + 3·19349663 + 42| mod 7
      {2147483647, -2147483648, -9, 1000, 538},  // no 32-bit overflow
      {0, 0, -12, 5, 2},
      {4, 4, 42, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " seed " << c.seed);
    EXPECT_EQ(cell_choice(c.x, c.y, c.seed, c.n), c.want);
  }
  // About one cell in the period, a pattern of its own per salt and seed.
  int picked = 0, same_as_other_salt = 0, same_as_other_seed = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool p = salted_pick(x, y, 17, 42, 10);
      picked += p;
      same_as_other_salt += p && salted_pick(x, y, 18, 42, 10);
      same_as_other_seed += p && salted_pick(x, y, 17, 43, 10);
      // Salt and seed are folded into one hash input: 17 + 31 * 42 = 1319, against 1320 for salt
      // 18 and 1350 for seed 43.
      EXPECT_EQ(p, engine::hash3(x, y, 17 + 31 * 42) % 10 == 0);
    }
  // 10000 cells at one in ten should give about 1000, and the bounds allow a fifth either way. Two
  // unrelated patterns share about a tenth of those, near 100, while identical ones would share
  // all of them.
  EXPECT_GT(picked, 800);
  EXPECT_LT(picked, 1200);
  EXPECT_LT(same_as_other_salt, 200);
  EXPECT_LT(same_as_other_seed, 200);
}

TEST(TerrainCollision, OneRectanglePerUnwalkableRun) {
  CellTable<Walk> t;
  t.reset(12, 3, Walk::Yes);
  // Five cells from column 3 become one rectangle: x = 3 * 16 = 48, width 5 * 16 = 80.
  for (int x = 3; x <= 7; ++x) t.set({x, 1}, Walk::No);
  // The last column of a table 12 wide: a run that reaches the edge must still be closed, giving x
  // = 11 * 16 = 176.
  t.set({11, 2}, Walk::No);
  t.set({0, 2}, Walk::No);
  t.set({1, 2}, Walk::None);  // no entry: walkable
  t.set({2, 2}, Walk::No);
  const auto rects = unwalkable_runs(t, 16);
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0], engine::Rect2(48, 16, 80, 16));
  EXPECT_EQ(rects[0].position + rects[0].size / 2, engine::Vector2(88, 1 * 16 + 8));
  EXPECT_EQ(rects[1], engine::Rect2(0, 32, 16, 16));
  EXPECT_EQ(rects[2], engine::Rect2(32, 32, 16, 16));
  EXPECT_EQ(rects[3], engine::Rect2(176, 32, 16, 16));
}

TEST_F(Generator, TerrainCollisionIsReplacedAtOnce) {
  ASSERT_TRUE(analyse());
  auto* parent = root.add_child<engine::Node2D>("Parent");
  auto* resources = parent->add_child<engine::Node2D>("Resources");
  // Stands in for the body of an earlier generation, which is recognised by its name under the
  // resource parent's own parent.
  auto* old = parent->add_child<engine::StaticBody2D>(TERRAIN_COLLISION_NAME);
  old->add_rect({0, 0, 1, 1});
  resources->add_child<engine::Node2D>("OldNode");
  auto& g = make(40, 40, false);
  g.resource_parent = resources;
  g.generate(&ground, &water);
  const auto named = parent->find_children(TERRAIN_COLLISION_NAME, false);
  ASSERT_EQ(named.size(), 1u);
  auto* body = dynamic_cast<engine::StaticBody2D*>(named[0]);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->get_shape_count(), int(unwalkable_runs(g.grid().walkable, 16).size()));
  EXPECT_GT(body->get_shape_count(), 0);
  // Unlike the collision body, an old resource node is only queued: it is still a child when
  // generate() returns.
  EXPECT_TRUE(resources->get_children()[0]->is_queued_for_deletion());
}

// The biome and walkable grids after the first fill, pinned: the same in
// every build (sanitizers, release) and on every compiler. A change here
// changes every map of these seeds and must say why in its commit.
TEST_F(Generator, LayoutsArePinnedPerSeed) {
  ASSERT_TRUE(analyse());
  struct Case {
    int w, h;
    bool levels;
    uint64_t hash;
  } cases[] = {{80, 80, false, 9829765700668653589ULL}, {200, 120, true, 2197276943008880311ULL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    auto& g = make(c.w, c.h, c.levels);
    g.generate(&ground, &water);
    const std::string first = grid_bytes();
    g.generate(&ground, &water);
    EXPECT_EQ(grid_bytes(), first);  // a second generation repaints the same
    // The hash runs over raw enum values, so renumbering Biome or Walk changes it even when the
    // map itself stays the same.
    EXPECT_EQ(engine::fnv1a_64(first), c.hash);
  }
}

}  // namespace
}  // namespace client::mapgen
