// Ground, water, shores, water pieces and river bridges on small maps.
#include "client/world/mapgen/shore_painter.h"

#include <gtest/gtest.h>

#include "client/world/mapgen/tile_animation.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// The flags mean opposite things in the two tables. For shore_tile they mark the sides of a water
// cell that touch land, and the corner pieces are named after the opposite corner: land to the
// north and west gives "south_east". For point_tile they mark the sides of a land cell that touch
// water, and the target is the step from that land cell to the diagonal water cell that receives
// the piece.
TEST(ShoreTables, ShorePiecesAndPointsByFirstMatch) {
  struct Shore {
    bool n, s, w, e;
    std::string_view want;
  } shores[] = {
      {1, 0, 1, 0, "water_bank_south_east"}, {1, 0, 0, 1, "water_bank_south_west"},
      {0, 1, 1, 0, "water_bank_north_east"}, {0, 1, 0, 1, "water_bank_north_west"},
      {1, 1, 1, 0, "water_bank_south_east"},  // north and west before south and west
      {1, 0, 0, 0, "water_edge_north"},      {0, 1, 0, 0, "water_edge_south"},
      {0, 0, 1, 0, "water_edge_west"},       {0, 0, 0, 1, "water_edge_east"},
      {1, 1, 0, 0, "water_edge_north"},      {0, 0, 0, 0, ""},
  };
  // Corners are tried before edges, so two adjacent land sides never end as an edge. Land on two
  // opposite sides matches no corner and takes the first edge that fits, as north does for north
  // and south.
  for (const auto& c : shores) {
    SCOPED_TRACE(::testing::Message() << c.n << c.s << c.w << c.e);
    EXPECT_EQ(shore_tile(c.n, c.s, c.w, c.e), c.want);
  }
  struct Point {
    bool n, s, w, e;
    std::string_view want;
    Vector2i target;
  } points[] = {
      {1, 0, 1, 1, "water_point_north_west", {-1, -1}},  // three sides, not south
      {1, 1, 0, 1, "water_point_south_east", {1, 1}},    // three sides, not west
      {1, 1, 1, 1, "water_point_north_east", {1, -1}},   // all four: the pair rules
      {1, 0, 0, 1, "water_point_north_east", {1, -1}},
      {1, 0, 1, 0, "water_point_north_west", {-1, -1}},
      {0, 1, 0, 1, "water_point_south_east", {1, 1}},
      {0, 1, 1, 0, "water_point_south_west", {-1, 1}},
      {0, 1, 1, 1, "water_point_south_east", {1, 1}},
  };
  for (const auto& c : points) {
    SCOPED_TRACE(::testing::Message() << c.n << c.s << c.w << c.e);
    const auto p = point_tile(c.n, c.s, c.w, c.e);
    // Stops here on an empty result, as the next lines read through it.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, c.want);
    EXPECT_EQ(p->target, c.target);
  }
  // A point needs two adjacent water sides. One side alone, two opposite sides or none give no
  // piece.
  for (auto none : {std::array{1, 0, 0, 0}, std::array{0, 0, 1, 1}, std::array{1, 1, 0, 0}, std::array{0, 0, 0, 0}})
    EXPECT_FALSE(point_tile(none[0], none[1], none[2], none[3]));
}

class Shores : public PaintedMap {};

TEST_F(Shores, WithoutApprovedTilesSemanticShoresAndPoints) {
  // Comes before analyse(), so the analysis finds no approved tiles and the painter has to fall
  // back on the semantic ids.
  drop_approved_tiles();
  ASSERT_TRUE(analyse());
  prime();
  draw({".......",  //
        ".~~~...",  //
        ".~~~~..",  //
        ".~~~~..",  //
        "......."});
  paint_ground_and_water(*gen);
  struct Case {
    Vector2i cell;
    std::string id;
  } cases[] = {
      {{1, 1}, "water_bank_south_east"}, {{2, 1}, "water_edge_north"},       {{4, 2}, "water_bank_south_west"},
      {{1, 2}, "water_edge_west"},       {{2, 3}, "water_edge_south"},       {{4, 3}, "water_bank_north_west"},
      {{3, 2}, "water_point_south_west"},  // from land (4, 1): water south and west
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(at(water, c.cell), semantic(c.id));
  }
  // Water on all four sides and no point aimed at it leaves the solid tile. Cell (3, 2) also has
  // water on all four sides, but the point from (4, 1) replaces its tile.
  EXPECT_EQ(at(water, {2, 2}), std::make_tuple(SOURCE_SOLID_WATER, 0, 0));
  EXPECT_EQ(at(ground, {2, 2}), semantic("grass_center"));  // ground under water too
  EXPECT_EQ(at(ground, {6, 4}), semantic("grass_center"));
  // The picture has 3 + 4 + 4 = 11 water cells. The point piece replaces a tile in one of them and
  // so adds no cell.
  EXPECT_EQ(water.cell_count(), 11u);
}

TEST_F(Shores, ApprovedTilesGiveBankPiecesByRole) {
  ASSERT_TRUE(analyse());
  prime();
  draw({".....",  //
        ".~...",  //
        ".....",  //
        "..~~~",  //
        "..~~~",  //
        "..~~~"});
  paint_ground_and_water(*gen);
  const int water_src = gen->source_of_sheet("water"), terrain_src = gen->source_of_sheet("terrain");
  // Turns an offset inside the grass-bank block into the tuple that at() returns for a cell on the
  // water sheet.
  auto bank = [&](Vector2i offset) {
    const Vector2i a = GRASS_BANK_ORIGIN + offset;
    return std::make_tuple(water_src, a.x, a.y);
  };
  EXPECT_EQ(at(water, {1, 1}), bank({3, 3}));  // a lone cell: outer_nw
  EXPECT_EQ(at(water, {2, 3}), bank({3, 3}));
  EXPECT_EQ(at(water, {3, 3}), bank({2, 4}));  // edge_n
  // All eight neighbours are water here, so the role is fill, and that tile comes from the terrain
  // sheet, unlike the bank pieces around it.
  EXPECT_EQ(at(water, {3, 4}), std::make_tuple(terrain_src, GRASS_BANK_FILL.x, GRASS_BANK_FILL.y));
  EXPECT_EQ(at(water, {4, 4}), bank({0, 2}));  // the map's edge is no water: edge_e
  // Every ground cell is one of the approved grass fills.
  const auto* fills = gen->lookup().options("grass", "fill");
  ASSERT_TRUE(fills);
  // Cell (1, 1) is the lone pond and (4, 5) a corner of the large one, so the check also covers
  // ground that lies under water.
  for (Vector2i c : {Vector2i(0, 0), Vector2i(1, 1), Vector2i(4, 5)}) {
    const TileOption o{ground.get_cell_source_id(c), ground.get_cell_atlas_coords(c)};
    EXPECT_NE(std::find(fills->begin(), fills->end(), o), fills->end());
  }
}

class Bridges : public PaintedMap {
 protected:
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
    prime();
  }
  // A 16 × 9 map with an east-west river on rows 3..5 over columns 2..13.
  void river(const std::string& extra_row2 = "") {
    std::vector<std::string> rows(9, std::string(16, '.'));
    for (int y = 3; y <= 5; ++y)
      for (int x = 2; x <= 13; ++x) rows[size_t(y)][size_t(x)] = '~';
    if (!extra_row2.empty()) rows[2] = extra_row2;
    draw(rows);
  }
};

TEST_F(Bridges, AcrossAnEastWestRiverFromTheVerticalRectangle) {
  river();
  const Rect2i vertical = gen->lookup().bridge_bboxes().at("vertical");
  ASSERT_EQ(vertical, Rect2i(7, 0, 3, 3));
  // The return value is the number of bridges laid. The second argument lists the segments, the
  // third the lakes that must not be bridged.
  EXPECT_EQ(lay_bridges_over(*gen, {{2, 3, 12, 3}}, {}), 1);
  const int trees = gen->source_of_sheet("trees");
  // Columns 6..8 (offset (12 − 3) / 2), rows 3..5: first, middle, last rows.
  struct Case {
    Vector2i cell, atlas;
  } cases[] = {{{6, 3}, {7, 0}}, {{7, 4}, {8, 1}}, {{8, 5}, {9, 2}}, {{6, 5}, {7, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(cell_text(c.cell));
    EXPECT_EQ(at(bridge, c.cell), std::make_tuple(trees, c.atlas.x, c.atlas.y));
    EXPECT_EQ(gen->grid().occupant(c.cell), "bridge");
    EXPECT_EQ(gen->get_biome_at(c.cell), "water");
    // Adding (8, 8) aims at the middle of the 16-pixel cell. The biome stays water under the
    // bridge, so walking here is allowed because of the bridge and not the ground.
    EXPECT_TRUE(gen->can_walk_world(gen->map_to_world(c.cell) + engine::Vector2(8, 8)));
  }
  EXPECT_EQ(bridge.cell_count(), 9u);
  // The headlands are rows 2 and 6, one beyond each bank, over the bridge's columns 6..8. They are
  // reserved so that the ends stay free, while (5, 2) beside them is left alone.
  for (Vector2i h : {Vector2i(6, 2), Vector2i(8, 2), Vector2i(7, 6)}) EXPECT_EQ(gen->grid().occupant(h), "bridge_headland");
  EXPECT_EQ(gen->grid().occupant({5, 2}), "");
  // Column 5 is river next to the bridge and still cannot be walked.
  EXPECT_FALSE(gen->can_walk_world(gen->map_to_world({5, 4})));
}

TEST_F(Bridges, NotLaidWhenShortBlockedOrTheWrongWay) {
  // The first case is the one that succeeds, and the others mostly change one thing about it.
  // Twelve cells is the shortest segment that gets a bridge. The pond at column 7 and the cliff at
  // column 8 both fall within the bridge's columns 6..8, so they sit on its northern headland.
  struct Case {
    const char* name;
    Rect2i seg;
    std::string row2;
    bool levels;
    bool lake;
    int want;
  } cases[] = {
      {"length 12", {2, 3, 12, 3}, "", false, false, 1},
      {"length 11", {2, 3, 11, 3}, "", false, false, 0},
      {"a lake", {2, 3, 12, 3}, "", false, true, 0},
      {"headland on a pond", {2, 3, 12, 3}, ".......~........", false, false, 0},
      {"headland on a cliff", {2, 3, 12, 3}, "........#.......", false, false, 0},
      {"level layout, east-west", {2, 3, 12, 3}, "", true, false, 1},
      {"headland outside the map", {2, 0, 12, 3}, "", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    river(c.row2);
    if (c.seg.position.y == 0)
      for (int x = 2; x <= 13; ++x)
        for (int y = 0; y <= 2; ++y) gen->grid().biome.set({x, y}, Biome::Water);
    gen->height_levels = c.levels;
    std::vector<Rect2i> lakes;
    if (c.lake) lakes.push_back(c.seg);
    EXPECT_EQ(lay_bridges_over(*gen, {c.seg}, lakes), c.want);
    // A bridge is 3 × 3 cells, so the layer holds 9 or 0. The zeros also rely on river() starting
    // each case from an empty bridge layer.
    EXPECT_EQ(bridge.cell_count(), size_t(c.want * 9));
  }
  // North-south: across columns, from the horizontal rectangle, plain only.
  for (bool levels : {false, true}) {
    SCOPED_TRACE(levels);
    std::vector<std::string> rows(16, std::string(9, '.'));
    for (int y = 2; y <= 13; ++y)
      for (int x = 3; x <= 5; ++x) rows[size_t(y)][size_t(x)] = '~';
    draw(rows);
    gen->height_levels = levels;
    EXPECT_EQ(lay_bridges_over(*gen, {{3, 2, 3, 12}}, {}), levels ? 0 : 1);
    if (!levels) {
      const Rect2i h = gen->lookup().bridge_bboxes().at("horizontal");
      // The river has 12 rows from row 2, so a bridge 3 rows high starts at 2 + (12 − 3) / 2 = 6.
      // The headlands now lie in columns 2 and 6.
      EXPECT_EQ(at(bridge, {3, 6}), std::make_tuple(gen->source_of_sheet("trees"), h.position.x, h.position.y));
      EXPECT_EQ(at(bridge, {4, 7}), std::make_tuple(gen->source_of_sheet("trees"), h.position.x + 1, h.position.y + 1));
      EXPECT_EQ(gen->grid().occupant({2, 7}), "bridge_headland");
    }
  }
  // The loop ends with this set to true, so it is put back before the next check.
  gen->height_levels = false;
  // A cell already taken stops it.
  river();
  // The middle cell of the bridge that would otherwise be laid. One occupied cell refuses the
  // whole bridge, not just that tile.
  gen->grid().occupy({7, 4}, "ledge");
  EXPECT_EQ(lay_bridges_over(*gen, {{2, 3, 12, 3}}, {}), 0);
}

TEST_F(Bridges, WaterPiecesKeepAwayFromWaterfallsAndTakeNoCells) {
  std::vector<std::string> rows(40, std::string(40, '~'));
  draw(rows);
  gen->waterfall_rects = {{10, 20, 6, 1}};
  // A fixed seed keeps the random placement the same from run to run, which the minimum count
  // below needs.
  gen->rng().seed(42);
  const int placed = paint_water_decor(*gen);
  EXPECT_GT(placed, 5);
  ASSERT_LE(gen->lookup().water_decor_options().size(), 2u);
  // The column ranges checked below hold only for pieces up to two cells wide, so a wider one has
  // to fail here first.
  for (const auto& o : gen->lookup().water_decor_options()) ASSERT_LE(o.size.x, 2);
  // Pieces at most two wide starting outside the row grown by one: none
  // reaches columns 10..16 of rows 19..21, nor the map's rim.
  for (Vector2i c : decor.get_used_cells()) {
    SCOPED_TRACE(cell_text(c));
    EXPECT_EQ(gen->grid().occupant(c), "");
    // Grown by one, the waterfall row covers columns 9..16. A two-wide piece may start at column 8
    // and reach 9, so the range checked begins at 10.
    EXPECT_FALSE(c.x >= 10 && c.x <= 16 && c.y >= 19 && c.y <= 21);
    EXPECT_TRUE(c.x >= 1 && c.x <= 38 && c.y >= 1 && c.y <= 38);
  }
}

}  // namespace
}  // namespace client::mapgen
