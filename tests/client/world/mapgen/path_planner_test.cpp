// Grid A*, winding paths, gap filling and the level paths.
#include "client/world/mapgen/path_planner.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// '#' blocked, 'r' reserved (cost 8), anything else cost 1.
std::vector<uint8_t> costs(const std::vector<std::string>& rows) {
  // Rows are laid end to end, so cell (x, y) sits at y * width + x as long as the rows are equally
  // long. A 0 means impassable, not free.
  std::vector<uint8_t> out;
  for (const auto& r : rows)
    for (char ch : r) out.push_back(ch == '#' ? 0 : ch == 'r' ? RESERVED_COST : 1);
  return out;
}

TEST(GridAstar, WallsReservedBandsAndNoRoute) {
  GridAstar a;
  std::vector<Vector2i> route;
  // Length counts cells, not steps: 4 right, 2 down and 4 left are 10 steps, hence 11 cells. In
  // the third row the way round costs 9 + 2 + 8 = 19 against 10 through the band, so the band wins
  // with 4 cells.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Vector2i from, to;
    int length;  // cells, start and goal included; 0: no route
    Vector2i must_pass;
  } cases[] = {
      {"a wall with one gap", {".....", "####.", ".....", "....."}, {0, 0}, {0, 2}, 11, {4, 1}},
      // Through the band: 1 + 8 + 1; round the wall: 7 steps.
      {"a reserved band against a detour of 7", {"....", "rr#.", "...."}, {0, 0}, {1, 2}, 8, {3, 1}},
      {"a reserved band against a longer detour", {"..........", "rr#######.", ".........."}, {0, 0}, {1, 2}, 4, {0, 0}},
      {"no route", {"..#..", "..#..", "..#.."}, {0, 0}, {4, 2}, 0, {0, 0}},
      {"a blocked goal", {"....#"}, {0, 0}, {4, 0}, 0, {0, 0}},
      {"a start outside", {"....."}, {-1, 0}, {4, 0}, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = int(c.rows[0].size()), h = int(c.rows.size());
    const bool found = a.find(w, h, costs(c.rows), c.from, c.to, route);
    EXPECT_EQ(found, c.length > 0);
    // The same vector serves every case, so a search that fails must also empty it: "no route"
    // starts with the 4 cells of the case before.
    EXPECT_EQ(int(route.size()), c.length);
    // No cell may be expanded twice, which bounds the search by the size of the map.
    EXPECT_LE(a.expanded(), w * h);
    if (!found) continue;
    EXPECT_EQ(route.front(), c.from);
    EXPECT_EQ(route.back(), c.to);
    EXPECT_NE(std::find(route.begin(), route.end(), c.must_pass), route.end());
    // A Manhattan distance of 1 between neighbours rules out diagonal steps and jumps.
    for (size_t i = 1; i < route.size(); ++i) EXPECT_EQ(std::abs(route[i].x - route[i - 1].x) + std::abs(route[i].y - route[i - 1].y), 1);
  }
  // The same route on every call.
  std::vector<Vector2i> again;
  // An open square has very many equally short routes, so this pins how ties are broken, and that
  // the reused GridAstar carries nothing over from one call to the next. 19 + 19 steps make 39
  // cells.
  const auto open = costs(std::vector<std::string>(20, std::string(20, '.')));
  a.find(20, 20, open, {0, 0}, {19, 19}, route);
  a.find(20, 20, open, {0, 0}, {19, 19}, again);
  EXPECT_EQ(route, again);
  EXPECT_EQ(route.size(), 39u);
}

TEST(WindingPaths, TileTableAndTracing) {
  // The flags say on which sides the path goes on. A cell with a single neighbour is an end and is
  // named after the opposite side: with path only to the north it is the south end. The rows with
  // no neighbour or with several give the centre tile.
  struct Case {
    bool n, s, w, e;
    std::string_view want;
  } cases[] = {
      {1, 1, 1, 1, "path_center"}, {1, 1, 1, 0, "path_center"}, {1, 1, 0, 0, "path_center"},
      {0, 0, 1, 1, "path_center"}, {1, 0, 0, 0, "path_south"},  {0, 1, 0, 0, "path_north"},
      {0, 0, 1, 0, "path_east"},   {0, 0, 0, 1, "path_west"},   {1, 0, 0, 1, "path_center"},
      {0, 0, 0, 0, "path_center"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.n << c.s << c.w << c.e);
    EXPECT_EQ(winding_tile(c.n, c.s, c.w, c.e), c.want);
  }
  auto every = [](Vector2i) { return true; };
  // Drift held within −2..2: straight along row 5.
  int i = 0;
  // The running sum goes 1, 2, 1, 0, −1, −2, −1, 0, too small for a sideways shift, and it ends
  // each round at 0, so repeating the table does not build up drift.
  const int wobble[] = {1, 1, -1, -1, -1, -1, 1, 1};
  auto cells = trace_winding(30, 20, {2, 5}, {1, 0}, every, [&] { return wobble[i++ % 8]; });
  // Columns 2 to 29, start included, are 28 cells.
  ASSERT_EQ(cells.size(), 28u);  // leaves the map at column 30
  for (Vector2i c : cells) EXPECT_EQ(c.y, 5);
  // Always +1: the drift reaches 3 by the third step, shifting south on
  // steps 3, 6, … and clamped at 5.
  cells = trace_winding(40, 40, {0, 0}, {1, 0}, every, [] { return 1; });
  ASSERT_GE(cells.size(), 6u);
  EXPECT_EQ(cells[3], Vector2i(3, 0));
  EXPECT_EQ(cells[4], Vector2i(4, 1));  // shifted after step 3 (drift 4)
  // A shifted cell touches its predecessor only diagonally.
  EXPECT_EQ(std::abs(cells[4].y - cells[3].y) + std::abs(cells[4].x - cells[3].x), 2);
  // Cells refused by `take` are stepped over.
  cells = trace_winding(10, 3, {0, 1}, {1, 0}, [](Vector2i c) { return c.x != 4; }, [] { return 0; });
  // Ten columns less the refused column 4: the trace goes on behind a refused cell instead of
  // ending there.
  EXPECT_EQ(cells.size(), 9u);
}

TEST(PathGaps, OneToThreeGrassCellsFilledNotWaterNorFour) {
  // One row each: path 'p', grass '.', water '~'; then the same upright.
  struct Case {
    // A gap is filled whole or not at all: in "p.~p" the grass cell stays grass because the water
    // next to it belongs to the same gap. Three cells is the longest gap that closes.
    std::string row;
    std::string want;
  } cases[] = {
      {"p.p", "ppp"}, {"p..p", "pppp"}, {"p...p", "ppppp"}, {"p....p", "p....p"}, {"p.~p", "p.~p"}, {"pp", "pp"},
  };
  for (const auto& c : cases)
    for (bool upright : {false, true}) {
      SCOPED_TRACE(c.row + (upright ? " upright" : ""));
      const int n = int(c.row.size());
      // Maps a position in the row to a column or a row of the map, so one table tests both
      // directions.
      auto cell = [&](int i) { return upright ? Vector2i(0, i) : Vector2i(i, 0); };
      PathSet path(upright ? 1 : n, upright ? n : 1);
      for (int i = 0; i < n; ++i)
        if (c.row[size_t(i)] == 'p') path.add(cell(i));
      fill_path_gaps(path, [&](Vector2i v) {
        const int i = upright ? v.y : v.x;
        // The bounds test comes first because a negative i turned into size_t would index far
        // outside the string.
        return i >= 0 && i < n && c.row[size_t(i)] != '~';
      }, 2);
      std::string got;
      for (int i = 0; i < n; ++i) got += path(cell(i)) ? 'p' : c.row[size_t(i)];
      EXPECT_EQ(got, c.want);
    }
}

class Paths : public PaintedMap {
 protected:
  // The base step writes the demo sheets and mounts their folder, which analyse() then reads, so
  // it has to run first.
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
  }
};

TEST_F(Paths, WindingPathsCrossWithTheSecondEnding) {
  // Needed before draw(), which writes into gen's grid, and before semantic(), which reads the
  // lookup this run fills.
  prime(40, 40);
  draw(std::vector<std::string>(40, std::string(40, '.')));
  const int n = trace_winding_paths(*gen);
  // The same two traces, made again.
  engine::Rng rng(uint64_t(gen->seed + WINDING_SEED_OFFSET));
  auto draw_one = [&] { return int(rng.randi_range(-1, 1)); };
  auto every = [](Vector2i) { return true; };
  const auto east = trace_winding(40, 40, {2, 13}, {1, 0}, every, draw_one);
  const auto south = trace_winding(40, 40, {13, 2}, {0, 1}, every, draw_one);
  std::set<std::pair<int, int>> all, crossing;
  for (Vector2i c : east) all.insert({c.x, c.y});
  // An insert that fails means the cell is already on the east path, so it is a crossing. It is
  // counted once in the total.
  for (Vector2i c : south)
    if (!all.insert({c.x, c.y}).second) crossing.insert({c.x, c.y});
  EXPECT_EQ(n, int(all.size()));
  // Without a crossing the loop below would check nothing and still pass.
  ASSERT_FALSE(crossing.empty());
  std::set<std::tuple<int, int, int>> b_tiles;
  // Which of the five applies depends on the neighbours of the crossing cell, so any of them is
  // accepted.
  for (const char* id : {"path_center_b", "path_north_b", "path_south_b", "path_west_b", "path_east_b"}) b_tiles.insert(semantic(id));
  for (auto [x, y] : crossing) {
    SCOPED_TRACE(cell_text({x, y}));
    EXPECT_TRUE(b_tiles.count(at(road, {x, y})));
    EXPECT_EQ(gen->grid().occupant({x, y}), "path");
  }
  // Water and taken cells are skipped.
  draw(std::vector<std::string>(40, std::string(40, '~')));
  // draw() has cleared the occupancy as well, so the 0 comes from the water and not from the paths
  // laid before.
  EXPECT_EQ(trace_winding_paths(*gen), 0);
}

TEST_F(Paths, LevelTrunksStairsAndPointsOfInterest) {
  make(200, 120, true);
  gen->seed = 7;  // one trunk
  // With the transition off the whole map is one season, so a single terrain source id can be
  // expected in every column.
  gen->season_transition = false;
  engine::LogCapture quiet;
  gen->generate(&ground, &water, &decor, nullptr, &wall, &top, &fall, &road);
  const WaterLayout& layout = gen->water_layout();
  ASSERT_GE(layout.path_x(), 0);
  ASSERT_EQ(layout.trunks().size(), 1u);
  const int terrain = gen->source_of_sheet("terrain");
  for (int t : layout.trunks())
    for (int k = 0; k < 2; ++k) {
      // The bounds are indexed by ledge, then by column, and hold the ledge's row. The stairs are
      // three cells wide with the trunk column t in the middle.
      const int r = layout.level_bounds()[size_t(k)][size_t(t)];
      // The first ledge has its stairs on the top layer, the second on the wall layer.
      engine::TileLayer& layer = k == 0 ? top : wall;
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "trunk " << t << " ledge " << k << " cell " << i);
        EXPECT_EQ(at(layer, {t - 1 + i, r}), std::make_tuple(terrain, STAIRS_ORIGIN.x + i, STAIRS_ORIGIN.y));
        EXPECT_EQ(gen->get_biome_at({t - 1 + i, r}), "stairs");
        EXPECT_EQ(road.get_cell_source_id({t - 1 + i, r}), -1);  // sand below, no grass edge on it
        EXPECT_EQ(at(ground, {t - 1 + i, r}), std::make_tuple(terrain, SAND_FILL.x, SAND_FILL.y));
        EXPECT_TRUE(gen->can_walk_world(gen->map_to_world({t - 1 + i, r})));
      }
      EXPECT_EQ(gen->get_biome_at({t, r + 3}), "path");
    }
  const int p = layout.path_x();
  for (int k = 0; k < 2; ++k) {
    // The side stairs begin two rows below the ledge and run three rows down, one flight on each
    // side of the path column.
    const int top_row = layout.level_bounds()[size_t(k)][size_t(p)] + 2;
    engine::TileLayer& layer = k == 0 ? top : wall;
    for (int i = 0; i < 3; ++i) {
      const Vector2i east(p + SIDE_STAIRS_OFFSET, top_row + i), west(p - SIDE_STAIRS_OFFSET, top_row + i);
      EXPECT_EQ(at(layer, east), std::make_tuple(terrain, SIDE_STAIRS_UP_RIGHT.x, SIDE_STAIRS_UP_RIGHT.y + i));
      EXPECT_EQ(layer.get_cell_alternative_tile(east), 0);
      // The sheet holds only the flight for the east side; the west one is the same tile mirrored.
      // Id 0 is the unmirrored tile, so the mirrored one must have an id above 0 before its
      // transform is looked up.
      const int alt = layer.get_cell_alternative_tile(west);
      ASSERT_GT(alt, 0);
      EXPECT_EQ(gen->tile_set()->get_source(terrain)->tile_data(SIDE_STAIRS_UP_RIGHT + Vector2i(0, i), alt)->transform,
                engine::TILE_FLIP_H);
      EXPECT_EQ(gen->get_biome_at(west), "stairs");
    }
  }
  // Without a bridge layer no bridge cell anywhere.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_NE(gen->grid().occupant({x, y}), "bridge");
  // Points of interest: clear of each other and of water and ledges.
  ASSERT_FALSE(gen->poi_spots.empty());
  for (size_t i = 0; i < gen->poi_spots.size(); ++i) {
    const Vector2i c = gen->poi_spots[i].center;
    SCOPED_TRACE(cell_text(c));
    EXPECT_NE(std::find(POI_KINDS.begin(), POI_KINDS.end(), gen->poi_spots[i].kind), POI_KINDS.end());
    // A square of 9 by 9 cells around the centre must hold nothing but grass and path.
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const std::string b = gen->get_biome_at(c + Vector2i(dx, dy));
        EXPECT_TRUE(b == "grass" || b == "path") << b;
      }
    for (size_t j = 0; j < i; ++j) {
      const Vector2i o = gen->poi_spots[j].center;
      // The larger of the two axis distances counts: centres (10, 10) and (18, 12) are 8 apart and
      // just pass, their squares sharing column 14.
      EXPECT_GE(std::max(std::abs(o.x - c.x), std::abs(o.y - c.y)), 8);
    }
    EXPECT_EQ(gen->grid().reserved.get(c + Vector2i(3, 3)), 1);
  }
  // Some are joined: their start three rows south is path, on their level.
  int joined = 0;
  for (const auto& s : gen->poi_spots) joined += gen->get_biome_at(s.center + Vector2i(0, 3)) == "path";
  EXPECT_GT(joined, 0);
  // Sand under every path cell, an edge on the road layer beside it.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x)
      if (gen->get_biome_at({x, y}) == "path") ASSERT_EQ(at(ground, {x, y}), std::make_tuple(terrain, SAND_FILL.x, SAND_FILL.y));
}

TEST_F(Paths, TrunksLinkedByBridgesBelowTheLakes) {
  make(300, 120, true);  // three trunks at seed 42
  gen->season_transition = false;
  engine::LogCapture quiet;
  generate_all();
  const WaterLayout& layout = gen->water_layout();
  ASSERT_EQ(layout.trunks().size(), 3u);
  int lakes_bottom = 0;
  // Position plus size is the first row below a lake, so this ends as the row under the lowest
  // one.
  for (const Rect2i& l : layout.lake_rects()) lakes_bottom = std::max(lakes_bottom, l.position.y + l.size.y);
  const Rect2i rect = gen->lookup().bridge_bboxes().at("horizontal");
  int bridged = 0;
  for (size_t i = 0; i + 1 < layout.trunks().size(); ++i) {
    const int a = layout.trunks()[i], b = layout.trunks()[i + 1];
    // The link runs halfway between the lakes and the first ledge, measured at the left trunk: a
    // bottom of 30 and a ledge at 50 would give row 40.
    const int link = (lakes_bottom + layout.level_bounds()[0][size_t(a)]) / 2;
    for (int x = a; x <= b; ++x) {
      SCOPED_TRACE(cell_text({x, link}));
      // A bridged cell keeps its water biome; only its occupant and walkability change, so the
      // biome alone does not tell whether it can be crossed.
      if (gen->get_biome_at({x, link}) != "water") {
        EXPECT_EQ(gen->get_biome_at({x, link}), "path");
        continue;
      }
      ++bridged;
      for (int r = -1; r <= 1; ++r) {
        EXPECT_EQ(gen->grid().occupant({x, link + r}), "bridge");
        EXPECT_TRUE(gen->can_walk_world(gen->map_to_world({x, link + r})));
        // The bridge is three rows deep around the link row, and r = −1, 0, 1 take the first,
        // second and third row of the sprite's rectangle.
        EXPECT_EQ(bridge.get_cell_atlas_coords({x, link + r}).y, rect.position.y + 1 + r);
      }
    }
  }
  // Guards against a pass in which no link met any water.
  EXPECT_GT(bridged, 0);
}

TEST_F(Paths, NoMainTrunkGivesTheWarning) {
  make(40, 120, true);
  engine::LogCapture log;
  generate_all();
  // A negative column means no main trunk was found; generation then warns and lays no path at all
  // instead of failing.
  ASSERT_LT(gen->water_layout().path_x(), 0);
  EXPECT_TRUE(log.contains("[MapGenerator] trilha: sem coluna livre de rio"));
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_NE(gen->get_biome_at({x, y}), "path");
}

}  // namespace
}  // namespace client::mapgen
