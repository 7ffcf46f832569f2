// The generated-map scene's set-up: layers, the fixed map, the hero's
// spawn, the walkability answers and the failure without art.
#include "client/world/mapgen/biome_setup.h"

#include <gtest/gtest.h>

#include "client/player/player.h"
#include "client/world/mapgen/register_mapgen_scenes.h"
#include "engine/core/format.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2;
using engine::Vector2i;

class Scene : public PaintedMap {
 protected:
  // The tree owns all the nodes; the raw pointers only borrow them and are valid as long as this
  // struct keeps the tree alive.
  struct Started {
    std::unique_ptr<engine::SceneTree> tree = std::make_unique<engine::SceneTree>();
    engine::Node2D* holder = nullptr;
    engine::Node2D* player = nullptr;
    BiomeSetup* setup = nullptr;
  };
  // Builds the holder completely before it joins the tree, so the set-up finds its sibling player,
  // if there is one, when it starts. The tests read the map straight after this returns, without
  // stepping a frame.
  Started start(bool with_player) {
    Started s;
    auto holder = std::make_unique<engine::Node2D>("Holder");
    if (with_player) s.player = holder->add_child<engine::Node2D>("Player");
    s.setup = holder->add_child<BiomeSetup>();
    // The raw pointer must be taken before the move below, which leaves the local owner empty.
    s.holder = holder.get();
    s.tree->root()->add_child(std::move(holder));
    return s;
  }
  // Flattens the layers into one text, in layer order, so that two maps can be compared with a
  // single equality. Each cell gives its layer, position, source, atlas cell and alternative tile;
  // a difference in any of them makes the texts differ.
  static std::string cells_of(const BiomeSetup& b) {
    std::string out;
    for (const auto& l : BIOME_LAYERS) {
      const engine::TileLayer* layer = b.layer(l.name);
      for (Vector2i c : layer->get_used_cells()) {
        const Vector2i a = layer->get_cell_atlas_coords(c);
        out += engine::format("%s %d,%d %d %d,%d %d;", {l.name, c.x, c.y, layer->get_cell_source_id(c), a.x, a.y,
                                                        layer->get_cell_alternative_tile(c)});
      }
    }
    return out;
  }
};

TEST_F(Scene, TwoStartsGiveOneMapAndThePlayerOnItsSpawnCorner) {
  engine::LogCapture log;
  auto a = start(true);
  auto b = start(true);
  ASSERT_TRUE(a.setup->generator() && b.setup->generator());
  EXPECT_EQ(cells_of(*a.setup), cells_of(*b.setup));
  EXPECT_EQ(a.setup->spawn_cell(), b.setup->spawn_cell());
  // The map has 100 × 100 = 10000 cells, so the ground covers more than nine tenths of it.
  EXPECT_GT(a.setup->layer("GroundLayer")->cell_count(), 9000u);
  const Vector2i cell = a.setup->spawn_cell();
  // The hero stands on the cell's top-left corner, not its centre: cell (50, 50) would give (800,
  // 800).
  EXPECT_EQ(a.player->get_global_position(), Vector2(float(cell.x * 16), float(cell.y * 16)));
  EXPECT_TRUE(log.contains("[BiomeSetup] Player posicionado em " + position_text(a.player->get_global_position()) +
                           " (tile " + cell_text(cell) + ")"))
      << log.joined();
  EXPECT_TRUE(log.contains("[MapGenerator] Mapa gerado: 100x100 (seed=42)"));
  // The answers are the generator's; left of or above the map: no.
  EXPECT_TRUE(a.setup->can_walk_world(a.player->get_global_position()));
  // An offset of 15.9 is still inside the same 16-pixel cell; 16 would already be the next one.
  EXPECT_TRUE(a.setup->can_walk_world(a.player->get_global_position() + Vector2(15.9f, 15.9f)));
  // The point at -0.01 needs rounding down to cell -1, as cutting towards zero would land it in
  // cell 0. At 1600 the column is 100, one past the last, 99.
  for (Vector2 p : {Vector2(-1, 100), Vector2(100, -1), Vector2(-0.01f, -0.01f), Vector2(1600, 5)}) EXPECT_FALSE(a.setup->can_walk_world(p));
  EXPECT_EQ(a.tree->get_first_node_in_group("world_walkability"), a.setup);
  // Layers in their order and draw orders; the foreground one stays empty.
  ASSERT_EQ(a.setup->get_child_count(), 7);
  // A layer's place in the table is also its child index, so a change of order in either one fails
  // here.
  for (size_t i = 0; i < BIOME_LAYERS.size(); ++i) {
    SCOPED_TRACE(BIOME_LAYERS[i].name);
    auto* l = dynamic_cast<engine::TileLayer*>(a.setup->get_children()[i]);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->get_name(), BIOME_LAYERS[i].name);
    EXPECT_EQ(l->get_z_index(), BIOME_LAYERS[i].draw_order);
  }
  EXPECT_TRUE(a.setup->layer("GroundLayer")->is_collision_enabled());
  EXPECT_EQ(a.setup->layer("ForegroundLayer")->cell_count(), 0u);
  EXPECT_GT(a.setup->layer("BridgeLayer")->cell_count(), 0u);
  EXPECT_GT(a.setup->layer("RoadLayer")->cell_count(), 0u);
}

TEST_F(Scene, WithoutAPlayerStillGeneratedAndPrinted) {
  engine::LogCapture log;
  auto s = start(false);
  EXPECT_GT(s.setup->layer("WaterLayer")->cell_count(), 0u);
  EXPECT_TRUE(log.contains("[BiomeSetup] Player não encontrado — spawn em " + position_text(s.setup->spawn_position())))
      << log.joined();
}

TEST_F(Scene, WithoutTheTerrainSheetEverythingEmptyAndNothingWalkable) {
  // The sheet has to go before the start, because the map is generated during it.
  drop_sheet("assets/tilesets/pixel16woods/spring/tileset.png");
  engine::LogCapture log;
  auto s = start(true);
  EXPECT_TRUE(log.contains("[MapGenerator] Catalog não analisado. Chame catalog.analyze() primeiro."));
  for (const auto& l : BIOME_LAYERS) EXPECT_EQ(s.setup->layer(l.name)->cell_count(), 0u) << l.name;
  // With no map to search, the spawn falls back to the middle cell, 100 / 2 = 50, and 50 × 16
  // gives the 800 checked next.
  EXPECT_EQ(s.setup->spawn_cell(), Vector2i(50, 50));
  EXPECT_EQ(s.player->get_global_position(), Vector2(800, 800));
  // The points are the spawn corner, the middle of the spawn cell and the first and last cells of
  // the map, so even the hero's own cell is refused.
  for (Vector2 p : {Vector2(800, 800), Vector2(808, 808), Vector2(0, 0), Vector2(1599, 1599)}) EXPECT_FALSE(s.setup->can_walk_world(p));
}

TEST(MapgenScenes, RegisteredWithTheHeroBesideTheSetUp) {
  engine::SceneRegistry reg;
  register_mapgen_scenes(reg);
  ASSERT_TRUE(reg.has("scripts/world/biome_setup"));
  EXPECT_EQ(reg.paths().size(), 1u);
  auto root = reg.create("scripts/world/biome_setup");
  ASSERT_TRUE(root);
  EXPECT_TRUE(dynamic_cast<Player*>(root->get_node_or_null("Player")));
  EXPECT_TRUE(dynamic_cast<BiomeSetup*>(root->get_node_or_null("BiomeSetup")));
  // Whole coordinates print without decimals; the last check of the camera test shows that a
  // fraction prints with two.
  EXPECT_EQ(position_text({800, 800}), "(800, 800)");
}

// The hero's camera shows no ground past the map's edges, east and south
// as well as west and north; inside the map it is centred on the hero.
TEST(MapgenScenes, TheHeroCameraStaysOnTheMap) {
  engine::SceneRegistry reg;
  register_mapgen_scenes(reg);
  auto root = reg.create(BIOME_SETUP_SCENE);
  auto* hero = dynamic_cast<Player*>(root->get_node_or_null("Player"));
  ASSERT_TRUE(hero);
  struct Case {
    Vector2 at, centre;
  } cases[] = {{{1590, 800}, {960, 800}}, {{1600, 1600}, {960, 1240}}, {{5, 10}, {640, 360}}, {{800, 700}, {800, 700}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    hero->set_position(c.at);
    // Each case jumps the hero across the map, so smoothing is reset to keep the exact comparison
    // from seeing a camera still on its way from the previous case.
    hero->camera()->reset_smoothing();
    hero->camera()->update_view({1280, 720}, 0);
    EXPECT_EQ(hero->camera()->get_screen_center_position(), c.centre);
  }
  EXPECT_EQ(position_text({-2.5f, 3}), "(-2.50, 3)");
}

}  // namespace
}  // namespace client::mapgen
