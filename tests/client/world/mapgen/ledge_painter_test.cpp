// Ledge blocks, height levels, waterfalls, deep water, terraces and the
// test elevation.
#include "client/world/mapgen/ledge_painter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/world/mapgen/cell_roles.h"
#include "engine/io/dict.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// Rows of three around the cell: 'x' a present neighbour.
uint8_t bits_of(const char* n, const char* m, const char* s) {
  uint8_t b = 0;
  if (n[0] == 'x') b |= N_NW;
  if (n[1] == 'x') b |= N_N;
  if (n[2] == 'x') b |= N_NE;
  if (m[0] == 'x') b |= N_W;
  if (m[2] == 'x') b |= N_E;
  if (s[0] == 'x') b |= N_SW;
  if (s[1] == 'x') b |= N_S;
  if (s[2] == 'x') b |= N_SE;
  return b;
}

TEST(LedgeBlock, ThirteenRulesByNeighbourhood) {
  struct Case {
    const char *n, *m, *s;
    Vector2i want;
  } cases[] = {
      {"...", ".o.", "...", {0, 1}},  // isolated
      {"...", ".ox", "xx.", {1, 0}},  // 1, south-west present
      {"...", "xo.", ".x.", {4, 1}},  // 2
      {"...", "xo.", ".xx", {3, 0}},  // 2, south-east present
      {".x.", ".ox", "...", {1, 4}},  // 3
      {".x.", ".ox", "..x", {0, 3}},  // 3, south-east present
      {".x.", "xo.", "...", {3, 4}},  // 4
      {".x.", "xo.", "x..", {4, 3}},  // 4, south-west present
      {"...", "xox", "xxx", {2, 0}},  // 5
      {"xxx", "xox", "...", {2, 4}},  // 6
      {"xx.", ".ox", "xx.", {0, 2}},  // 7
      {".xx", "xo.", ".xx", {4, 2}},  // 8
      {".xx", "xox", "xxx", {1, 1}},  // 9
      {"x.x", "xox", "xxx", {2, 0}},  // no N before any diagonal
      {"xx.", "xox", "xxx", {3, 1}},  // 10
      {"xxx", "xox", ".x.", {1, 3}},  // 11 before 12
      {"xxx", "xox", "xx.", {3, 3}},  // 12
      {"xxx", "xox", "xxx", {2, 2}},  // 13
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << "|" << c.m << "|" << c.s);
    EXPECT_EQ(ledge_offset(bits_of(c.n, c.m, c.s)), c.want);
  }
}

class Ledges : public PaintedMap {
 protected:
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
    prime();
  }
  CellMask mask(const std::vector<std::string>& rows, char ch) const {
    CellMask m(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < m.height(); ++y)
      for (int x = 0; x < m.width(); ++x)
        if (rows[size_t(y)][size_t(x)] == ch) m.set({x, y});
    return m;
  }
  std::tuple<int, int, int> block(Vector2i off) const {
    return {gen->source_of_sheet("terrain"), LEDGE_ORIGIN.x + off.x, LEDGE_ORIGIN.y + off.y};
  }
};

TEST_F(Ledges, RimsStopAtTheTopAndSidesNotAtTheBottom) {
  const std::vector<std::string> rows = {"rrrrrr", "rrrrrr", "rrrrrr", "......", "....r."};
  draw(rows);
  const CellMask region = mask(rows, 'r');
  const int terrain = gen->source_of_sheet("terrain");
  paint_ledge(*gen, wall, terrain, {&region, nullptr, nullptr}, LEDGE_ORIGIN, true);
  for (Vector2i c : {Vector2i(0, 0), Vector2i(3, 0), Vector2i(5, 1), Vector2i(0, 1)}) {
    SCOPED_TRACE(cell_text(c));
    EXPECT_EQ(wall.get_cell_source_id(c), -1);  // centre: skipped
    EXPECT_TRUE(gen->can_walk_world(gen->map_to_world(c)));
  }
  EXPECT_EQ(at(wall, {0, 2}), block({2, 4}));  // the map's side runs on
  EXPECT_EQ(at(wall, {3, 2}), block({2, 4}));
  EXPECT_EQ(at(wall, {5, 2}), block({2, 4}));
  // A lone cell on the bottom row: a rim all round.
  EXPECT_EQ(at(wall, {4, 4}), block({0, 1}));
  for (Vector2i c : {Vector2i(4, 4), Vector2i(2, 2)}) {
    SCOPED_TRACE(cell_text(c));
    EXPECT_EQ(gen->get_biome_at(c), "cliff");
    EXPECT_FALSE(gen->can_walk_world(gen->map_to_world(c)));
    EXPECT_EQ(gen->grid().occupant(c), "ledge");
  }
  EXPECT_EQ(wall.cell_count(), 7u);

  // Not blocking: the centre too, and nothing marked.
  draw(rows);
  paint_ledge(*gen, road, terrain, {&region, nullptr, nullptr}, GRASS_PATCH_ORIGIN, false);
  EXPECT_EQ(road.cell_count(), 19u);
  EXPECT_EQ(at(road, {2, 0}), std::make_tuple(terrain, GRASS_PATCH_ORIGIN.x + 2, GRASS_PATCH_ORIGIN.y + 2));
  EXPECT_EQ(gen->get_biome_at({2, 2}), "grass");
  EXPECT_EQ(gen->grid().occupant({2, 2}), "");
}

TEST_F(Ledges, InsideAndNorthernWaterCountAsPresent) {
  // The region's middle column is the inside set; water north of row 0's
  // cells only counts northward.
  const std::vector<std::string> rows = {".....", ".www.", ".rir.", ".rir.", "....."};
  draw(rows);
  const CellMask region = mask(rows, 'r'), inside = mask(rows, 'i'), other = mask(rows, 'w');
  const int terrain = gen->source_of_sheet("terrain");
  paint_ledge(*gen, wall, terrain, {&region, &inside, &other}, LEDGE_ORIGIN, true);
  // (1, 2): N is water (counts), W absent, S present: rule 7 "no W".
  EXPECT_EQ(at(wall, {1, 2}), block({0, 2}));
  EXPECT_EQ(at(wall, {3, 2}), block({4, 2}));
  // (1, 3): no S, no W; SE absent: (1, 4).
  EXPECT_EQ(at(wall, {1, 3}), block({1, 4}));
  paint_ledge(*gen, top, terrain, {&region, &inside, nullptr}, LEDGE_ORIGIN, true);
  EXPECT_EQ(at(top, {1, 2}), block({0, 1}));  // without the water: no N, no W
}

TEST(LedgeRegion, BottomCornersAreCut) {
  // 'r' region, 'i' inside (water of the level); the map's side columns
  // count as closed.
  const std::vector<std::string> rows = {"rrrrrrr", "rrrrrrr", ".rrirr.", "......."};
  CellMask region(7, 4), inside(7, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      if (rows[size_t(y)][size_t(x)] == 'r') region.set({x, y});
      if (rows[size_t(y)][size_t(x)] == 'i') inside.set({x, y});
    }
  cut_bottom_corners(region, inside);
  struct Case {
    Vector2i cell;
    bool kept;
  } cases[] = {
      {{1, 2}, false},  // open south and west
      {{5, 2}, false},  // open south and east
      {{2, 2}, true},   // open south only: the inside set closes its east
      {{4, 2}, true},
      {{0, 1}, true},  // open south, but past the map's west edge is no opening
      {{6, 1}, true},
      {{1, 1}, true},   // south still in the region (judged before the cut)
      {{3, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cell_text(c.cell));
    EXPECT_EQ(region(c.cell), c.kept);
  }
}

TEST_F(Ledges, ThinningDropsCellsWithoutBothNeighbours) {
  CellMask m(6, 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) m.set({x, y});
  m.set({5, 0});  // alone
  m.set({3, 1});  // a tail: W only
  thin_mask(m, 1);
  EXPECT_EQ(m.count(), 9u);
  EXPECT_FALSE(m({5, 0}));
  EXPECT_FALSE(m({3, 1}));
}

TEST_F(Ledges, LevelMapsOneWaterfallPerRiverAndLedge) {
  make(200, 120, true);
  gen->season_transition = false;  // base art on the waterfalls
  engine::LogCapture quiet;
  generate_all();
  const WaterLayout& layout = gen->water_layout();
  std::vector<Rect2i> want;
  for (int k = 0; k < 2; ++k)
    for (const Rect2i& s : layout.river_segments()) {
      if (s.size.y <= s.size.x) continue;
      const int row = layout.level_bounds()[size_t(k)][size_t(s.position.x)];
      if (row >= s.position.y && row < s.position.y + s.size.y) want.push_back({s.position.x, row, s.size.x, 1});
    }
  EXPECT_EQ(gen->waterfall_rects, want);
  EXPECT_EQ(want.size(), 6u);  // three rivers over two ledges
  const int water_src = gen->source_of_sheet("water");
  for (const Rect2i& r : want) {
    SCOPED_TRACE(cell_text(r.position));
    EXPECT_EQ(at(fall, r.position + Vector2i(1, 0)), std::make_tuple(water_src, 2, WATERFALL_GRASS_ROW));
  }
  EXPECT_EQ(wall.get_z_index(), -1);
  EXPECT_EQ(top.get_z_index(), -1);
  EXPECT_GT(top.cell_count(), 100u);
  EXPECT_GT(wall.cell_count(), 100u);
  // Bottom corners cut: no ledge cell whose south and one side are open.
  for (Vector2i c : top.get_used_cells()) {
    if (gen->grid().occupant(c) != "ledge") continue;
    EXPECT_GE(gen->_level_at(c), 2) << cell_text(c);
  }
  // Deep water keeps more than three cells from any bank.
  int deep = 0;
  for (Vector2i c : road.get_used_cells()) {
    const Vector2i a = road.get_cell_atlas_coords(c);
    if (a.x < DEEP_WATER_ORIGIN.x || a.y < DEEP_WATER_ORIGIN.y) continue;
    ++deep;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) ASSERT_EQ(gen->get_biome_at(c + Vector2i(dx, dy)), "water") << cell_text(c);
    for (const Rect2i& r : want)
      EXPECT_FALSE(c.x >= r.position.x - 1 && c.x <= r.position.x + r.size.x && std::abs(c.y - r.position.y) <= 1);
  }
  EXPECT_GT(deep, 0);
}

TEST_F(Ledges, BottomCornersAreCut) {
  // A raised block over a whole level map's north, checked on its own rows:
  // a corner cell with open south and open side is not a ledge.
  make(200, 120, true);
  engine::LogCapture quiet;
  generate_all();
  const auto& bounds = gen->water_layout().level_bounds()[0];
  int checked = 0;
  for (int x = 1; x + 1 < 200; ++x) {
    const int r = bounds[size_t(x)];
    if (r < 0 || bounds[size_t(x + 1)] >= r) continue;  // a step up eastward at x
    const Vector2i c(x, r);
    if (gen->get_biome_at(c) == "water" || gen->get_biome_at(c + Vector2i(1, 0)) == "water" ||
        gen->get_biome_at(c + Vector2i(0, 1)) == "water")
      continue;
    ++checked;
    EXPECT_NE(gen->grid().occupant(c), "ledge") << cell_text(c);
  }
  EXPECT_GT(checked, 0);
}

TEST_F(Ledges, TerracesBesideTheFirstLongNorthSouthStretch) {
  struct Case {
    int w, h;
    size_t falls;
  } cases[] = {{80, 80, 2}, {60, 11, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
    make(c.w, c.h, false);
    engine::LogCapture quiet;
    generate_all();
    EXPECT_EQ(gen->waterfall_rects.size(), c.falls);
    EXPECT_EQ(fall.cell_count() > 0, c.falls > 0);
    if (!c.falls) continue;
    const Rect2i* seg = nullptr;
    for (const auto& s : gen->water_layout().river_segments())
      if (!seg && s.size.y > s.size.x && s.size.y >= 12) seg = &s;
    ASSERT_TRUE(seg);
    EXPECT_EQ(gen->waterfall_rects[0], Rect2i(seg->position.x, seg->position.y + seg->size.y * 2 / 3, seg->size.x, 1));
    EXPECT_EQ(gen->waterfall_rects[1], Rect2i(seg->position.x, seg->position.y + seg->size.y / 3, seg->size.x, 1));
    int ledges = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) ledges += gen->grid().occupant({x, y}) == "ledge";
    EXPECT_GT(ledges, 10);
  }
}

class TestElevation : public PaintedMap {};

TEST_F(TestElevation, PlacedOrOneErrorLine) {
  struct Case {
    const char* name;
    std::string want;
    engine::LogLevel level;
  } cases[] = {
      {"placed", "[MapGenerator] Elevação: platô + rampa colocados", engine::LogLevel::Info},
      {"no recipe", "[MapGenerator] Receita de elevação indisponível: elevated_plateau_small", engine::LogLevel::Error},
      {"no sheet", "[MapGenerator] Fonte de elevação ausente: cliff_modular", engine::LogLevel::Error},
      {"duplicate", "[MapGenerator] Offset duplicado: slope_ramp", engine::LogLevel::Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::string name = c.name;
    if (name == "no sheet") drop_sheet("assets/tilesets/pixel16woods/spring/cliff_modular.png");
    if (name == "duplicate") {
      std::ifstream in(tmp.file("data/world/tile_elevation_recipes.json"));
      std::stringstream ss;
      ss << in.rdbuf();
      auto d = engine::parse_object(ss.str());
      ASSERT_TRUE(d);
      for (auto& r : (*d)["families"]["pixel16woods"]["spring"]["recipes"])
        if (engine::get_str(r, "id") == "slope_ramp") r["pieces"][1]["target_offset"] = r["pieces"][0]["target_offset"];
      put_text("data/world/tile_elevation_recipes.json", engine::to_sorted_indented(*d, 1));
    }
    catalog = TilesetCatalog(&cache);
    ASSERT_TRUE(analyse());
    make(80, 80, false);
    if (name == "no recipe") gen->asset_season = "autumn";
    engine::LogCapture log;
    gen->generate(&ground, &water, nullptr, nullptr, &wall, &top);
    bool found = false;
    for (const auto& e : log.entries()) found = found || (e.text == c.want && e.level == c.level);
    EXPECT_TRUE(found) << log.joined();
    EXPECT_EQ(log.contains("Elevação: platô"), name == "placed");
    if (name == "placed") {
      // Walkable top rows on the top layer, the rest on the wall.
      EXPECT_GE(top.get_cell_source_id(TEST_PLATEAU_CELL), 10);
      EXPECT_GE(wall.get_cell_source_id(TEST_PLATEAU_CELL + Vector2i(0, 1)), 10);
      EXPECT_GE(top.get_cell_source_id(TEST_RAMP_CELL), 10);
      EXPECT_EQ(gen->grid().occupant(TEST_PLATEAU_CELL), "");
    }
    if (name == "duplicate") EXPECT_EQ(top.get_cell_source_id(TEST_RAMP_CELL), -1);
    wall.clear();
    top.clear();
  }
}

}  // namespace
}  // namespace client::mapgen
