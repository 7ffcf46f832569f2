// Recipes, the plain rules, stamped objects, resource nodes and canopy.
#include "client/world/mapgen/decor_painter.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "client/world/mapgen/resource_node.h"
#include "engine/io/dict.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2i;

TEST(CanopyBlock, StretchedByRowsAndColumns) {
  const Vector2i size(12, 10);
  struct Case {
    Vector2i cell, want;
  } cases[] = {{{0, 0}, {0, 0}}, {{1, 1}, {1, 1}}, {{2, 2}, {2, 2}}, {{3, 3}, {3, 3}}, {{4, 4}, {2, 2}},
               {{9, 5}, {3, 3}}, {{10, 6}, {4, 4}}, {{11, 9}, {5, 7}}, {{5, 7}, {3, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(cell_text(c.cell));
    EXPECT_EQ(canopy_cell(c.cell, size), c.want);
  }
  EXPECT_EQ(canopy_cell({5, 7}, CANOPY_BLOCK), Vector2i(5, 7));  // the block itself: as it is
}

TEST(DecorCatalogue, EmptyRectanglesAreDroppedWithOneWarning) {
  auto set = std::make_shared<engine::TileSet>();
  set->add_source(std::make_shared<engine::TileAtlasSource>(
                      engine::Texture::create_from_image(engine::Image(64, 64, 0x208020ff))),
                  12);
  // The engine's parser, compiled once: nlohmann's own would be instantiated here.
  const auto approved = engine::parse_json(R"({"sheets":{"trees_stuff":{"objects":[
    {"type":"rock","bbox":[0,0,0,1]},{"type":"rock","bbox":[0,0,1,-2]},{"type":"rock","bbox":[1,1,1,1]}]}}})")
                            .value();
  LookupSources sources;
  sources.trees = 12;
  TileLookup lookup;
  engine::LogCapture log;
  lookup.build_approved(&approved, *set, sources);
  EXPECT_EQ(log.count("bbox inválido"), 1u);
  ASSERT_EQ(lookup.decor_objects().at("rock").size(), 1u);
  EXPECT_EQ(lookup.decor_objects().at("rock")[0].rect, engine::Rect2i(1, 1, 1, 1));
}

class Decor : public PaintedMap {
 protected:
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
    prime(40, 40);
  }
};

TEST_F(Decor, ARecipeLeavingTheMapOrTouchingATakenCellIsNotPlaced) {
  // oak_tree: two columns, four rows, anchored on its bottom-left cell.
  struct Case {
    const char* name;
    Vector2i anchor;
    std::string taken_by;
    bool water_on_top;
    bool placed;
  } cases[] = {
      {"free", {5, 8}, "", false, true},
      {"leaving the map at the top", {5, 2}, "", false, false},
      {"leaving the map at the side", {11, 8}, "", false, false},
      {"a recipe", {5, 8}, "dead_tree", false, false},
      {"a path", {5, 8}, "path", false, false},
      {"a bridge", {5, 8}, "bridge", false, false},
      {"a headland", {5, 8}, "bridge_headland", false, false},
      {"a ledge", {5, 8}, "ledge", false, false},
      {"water under the footprint", {5, 8}, "", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    draw(std::vector<std::string>(12, std::string(12, '.')));
    if (!c.taken_by.empty()) gen->grid().occupy({6, 6}, c.taken_by);
    if (c.water_on_top) gen->grid().biome.set({6, 5}, Biome::Water);
    EXPECT_EQ(paint_recipe(*gen, decor, c.anchor, "oak_tree"), c.placed);
    EXPECT_EQ(decor.cell_count(), c.placed ? 8u : 0u);
    if (c.placed) {
      EXPECT_EQ(gen->grid().occupant({5, 5}), "oak_tree");
      EXPECT_EQ(gen->grid().occupant({6, 8}), "oak_tree");
      EXPECT_EQ(decor.get_cell_atlas_coords({5, 5}), Vector2i(1, 5));
    }
  }
  EXPECT_FALSE(paint_recipe(*gen, decor, {5, 8}, "no_such_recipe"));
}

TEST_F(Decor, PlainRulesDrawOnlyAfterTheirTests) {
  struct Case {
    const char* name;
    char ground;
    double tree_chance;
    bool draws, trees;
  } cases[] = {
      {"all water: no test passes", '~', 1.0, false, false},
      {"grass, trees certain", '.', 1.0, true, true},
      {"grass, trees never", '.', 0.0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    draw(std::vector<std::string>(40, std::string(40, c.ground)));
    gen->tree_chance = c.tree_chance;
    gen->rng().seed(42);
    int draws = 0;
    recipe_decoration(*gen, &draws);
    EXPECT_EQ(draws > 0, c.draws);
    int trees = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) trees += gen->grid().occupant({x, y}) == "oak_tree";
    EXPECT_EQ(trees > 0, c.trees);
  }
  // The draw count: one per cell and rule that passed its pick and grass
  // tests, up to the rule that placed (or had nothing to place).
  draw(std::vector<std::string>(40, std::string(40, '.')));
  gen->tree_chance = 0.0;
  gen->rng().seed(42);
  int draws = 0;
  recipe_decoration(*gen, &draws);
  int want = 0;
  engine::Rng replay(42);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      for (const PlainRule& r : PLAIN_RULES) {
        if (!gen->_pick({x, y}, r.salt, r.period)) continue;
        bool ok = true;
        for (int dx = r.grass_from; dx <= r.grass_to && ok; ++dx) {
          const Vector2i n(x + dx, y + r.grass_row);
          ok = n.x >= 0 && n.y >= 0 && n.x < 40 && n.y < 40 && gen->grid().occupant(n).empty() == true;
        }
        if (!ok) continue;
        ++want;
        break;  // every later rule either has nothing to place or never wins here
      }
  EXPECT_GE(draws, want);
}

TEST_F(Decor, StampedObjectsAndResourceNodes) {
  draw(std::vector<std::string>(50, std::string(50, '.')));
  auto* resources = root.add_child<engine::Node2D>("Resources");
  gen->resource_parent = resources;
  DecorStamper st(*gen);
  ASSERT_TRUE(st.stamp(decor, "rock", {12, 40}, -1, false, false));
  ASSERT_EQ(resources->get_child_count(), 1);
  auto* rock = dynamic_cast<ResourceNode*>(resources->get_children()[0]);
  ASSERT_TRUE(rock);
  EXPECT_EQ(rock->node_id, "rock_12_40");
  EXPECT_EQ(rock->get_position(), engine::Vector2(200, 656));
  EXPECT_EQ(decor.cell_count(), 0u);  // a node, not tiles
  // Flowers are tiles; the same cell again is refused.
  ASSERT_TRUE(st.stamp(decor, "flower", {20, 20}, -1, false, false));
  EXPECT_EQ(decor.get_cell_source_id({20, 20}), gen->source_of_sheet("terrain"));
  EXPECT_FALSE(st.stamp(decor, "flower", {20, 20}, -1, false, false));
  // A 2 × 4 tree: its bottom row on the base row, centred.
  ASSERT_TRUE(st.stamp(decor, "tree", {30, 30}, -1, false, false));
  auto* tree = dynamic_cast<ResourceNode*>(resources->get_children()[1]);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->node_id, "tree_30_30");
  EXPECT_TRUE(gen->grid().object_cells.get({29, 27}));
  EXPECT_TRUE(gen->grid().object_cells.get({30, 30}));
  // Overlap: refused outside a forest, allowed for forest nodes.
  EXPECT_FALSE(st.stamp(decor, "tree", {31, 30}, -1, false, false));
  EXPECT_TRUE(st.stamp(decor, "tree", {31, 30}, -1, true, false));
  // Path, stairs and reserved cells (unless for a point of interest).
  gen->grid().biome.set({5, 5}, Biome::Path);
  gen->grid().biome.set({8, 5}, Biome::Stairs);
  gen->grid().reserved.set({11, 5}, 1);
  EXPECT_FALSE(st.stamp(decor, "flower", {5, 5}, -1, false, false));
  EXPECT_FALSE(st.stamp(decor, "flower", {8, 5}, -1, false, false));
  EXPECT_FALSE(st.stamp(decor, "flower", {11, 5}, -1, false, false));
  EXPECT_TRUE(st.stamp(decor, "flower", {11, 5}, -1, false, true));
  // A bottom row off the grass, a cell off the map, an unknown kind.
  gen->grid().biome.set({40, 10}, Biome::Water);
  EXPECT_FALSE(st.stamp(decor, "flower", {40, 10}, -1, false, false));
  EXPECT_FALSE(st.stamp(decor, "tree", {10, 1}, -1, false, false));
  EXPECT_FALSE(st.stamp(decor, "lantern", {15, 15}, -1, false, false));
  // Without a resource parent a tree is tiles and never overlaps another.
  gen->resource_parent = nullptr;
  DecorStamper tiles(*gen);
  ASSERT_TRUE(tiles.stamp(decor, "tree", {40, 30}, -1, false, false));
  EXPECT_FALSE(tiles.stamp(decor, "tree", {41, 30}, -1, true, false));
  // Column 40 of 50 is winter: the winter sheet's tree.
  EXPECT_EQ(decor.get_cell_source_id({40, 30}), catalog.get_sheet_source_id(SEASON_SHEETS[1].trees));
}

TEST_F(Decor, LevelDecorKeepsOffPathsAndCanopyGrowsInSpring) {
  engine::TileLayer fore;
  auto* holder = root.add_child<engine::Node2D>("Holder");
  auto* resources = holder->add_child<engine::Node2D>("Resources");
  make(200, 120, true);
  gen->seed = 7;
  gen->foreground_layer = &fore;
  gen->resource_parent = resources;
  engine::LogCapture log;
  generate_all();
  EXPECT_TRUE(log.contains("[MapGenerator] Decor: ")) << log.joined();
  for (engine::Vector2i c : decor.get_used_cells()) {
    const std::string b = gen->get_biome_at(c);
    ASSERT_TRUE(b != "path" && b != "stairs") << cell_text(c) << " " << b;
  }
  // Resource nodes: unique ids, each at the bottom centre of its base cell.
  std::set<std::string> ids;
  for (engine::Node* n : resources->get_children()) {
    auto* r = dynamic_cast<ResourceNode*>(n);
    ASSERT_TRUE(r);
    EXPECT_TRUE(ids.insert(r->node_id).second) << r->node_id;
    EXPECT_TRUE(is_resource_kind(r->kind));
    EXPECT_EQ(std::fmod(r->get_position().x - 8, 16.0f), 0.0f);
  }
  EXPECT_GT(ids.size(), 20u);
  // Canopy masses: at most ten, each centred in spring.
  CellMask seen(200, 120);
  int masses = 0;
  for (engine::Vector2i c : fore.get_used_cells()) {
    if (seen(c)) continue;
    ++masses;
    std::deque<engine::Vector2i> q{c};
    seen.set(c);
    engine::Vector2i lo = c, hi = c;
    while (!q.empty()) {
      const auto at = q.front();
      q.pop_front();
      lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
      hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
      for (engine::Vector2i d : {engine::Vector2i(1, 0), engine::Vector2i(-1, 0), engine::Vector2i(0, 1), engine::Vector2i(0, -1)})
        if (!seen(at + d) && fore.get_cell_source_id(at + d) >= 0) {
          seen.set(at + d);
          q.push_back(at + d);
        }
    }
    EXPECT_EQ(gen->get_biome_at(c), "forest");
    EXPECT_FALSE(gen->can_walk_world(gen->map_to_world(c)));
    EXPECT_EQ(gen->_season_at({(lo.x + hi.x + 1) / 2, (lo.y + hi.y + 1) / 2}), "spring");
  }
  EXPECT_GT(masses, 0);
  EXPECT_LE(masses, 10);
}

}  // namespace
}  // namespace client::mapgen
