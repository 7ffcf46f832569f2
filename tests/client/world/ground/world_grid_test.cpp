/*
 * Checks the rules the ground streaming rests on: positions to chunks and cells, cell colours and
 * blocking, mask images to byte arrays, blocked cells to rectangles, JSON to markers, and the
 * planner's choice of chunks to build or drop. The same sizes run through the numbers: a chunk is
 * 2048 px wide, which is 8 mask cells of 256 px or 64 tiles of 32 px, and the world is 32 chunks,
 * or 256 cells, on a side. The planner keeps state between calls, so its tests play the builder:
 * they move queued keys into the built set, clear the queue and plan again.
 */
#include "client/world/ground/world_grid.h"

#include <gtest/gtest.h>

#include "client/world/ground/world_markers.h"
#include "client/world/ground/world_stream.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client::world {
namespace {

// The world's range is half open: 65535 / 2048 rounds down to 31, the last chunk, while 65536
// gives 32, outside. Rounding goes down and not toward zero, so -0.5 gives -1; truncation would
// give 0 and count a spot left of the world as inside it.
TEST(WorldGrid, KeysAndCellsAtAndBeyondTheEdges) {
  struct Case {
    engine::Vector2 p;
    ChunkKey key;
    bool in_world;
  } cases[] = {
      {{0, 0}, {0, 0}, true},           {{2047.9f, 2048}, {0, 1}, true}, {{65535, 65535}, {31, 31}, true},
      {{65536, 0}, {32, 0}, false},      {{-0.5f, 10}, {-1, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(chunk_of(c.p), c.key);
    EXPECT_EQ(key_in_world(chunk_of(c.p)), c.in_world);
  }
  // Each coordinate is clamped on its own before the row-major sum: x -5 becomes 0 and y 300
  // becomes 255.
  EXPECT_EQ(WorldMasks::index(-5, 300), 255 * 256) << "the index clamps";
  // 1028 * 32 + 16 = 32912, the middle of the tile and not its corner.
  EXPECT_EQ(tile_center(1028, 1028), (engine::Vector2{32912, 32912}));
}

// The rows pin the order of the rules. A road opens water and walls and changes their colour, but
// a gate keeps its own colour under a road. Values above a table still give a result: unknown
// terrain and unknown road grades draw as plain land and do not block.
TEST(WorldGrid, CellColourAndBlockingOverTerrainRoadAndBiome) {
  // Height shades land linearly from 0.85 at 0 to 1.15 at 255; the middle value 128 gives about
  // 1.0006. Water, wall and road rows expect unshaded colours.
  const float land = 0.85f + 0.3f * 128 / 255.0f;
  struct Case {
    const char* name;
    int terrain, road, biome, height;
    bool blocks;
    engine::Color color;
  } cases[] = {
      {"land, spring, mid height", 0, 0, 0, 128, false, {0.47f * land, 0.75f * land, 0.35f * land}},
      {"land at height 0 and 255", 0, 0, 1, 0, false, {0.8f * 0.85f, 0.55f * 0.85f, 0.24f * 0.85f}},
      {"biome above the table", 0, 0, 9, 255, false, {0.63f * 1.15f, 0.69f * 1.15f, 0.39f * 1.15f}},
      {"ocean", 1, 0, 0, 128, true, {0.16f, 0.35f, 0.68f}},
      {"lake", 2, 0, 0, 128, true, {0.24f, 0.47f, 0.78f}},
      {"river", 3, 0, 0, 128, true, {0.27f, 0.55f, 0.9f}},
      {"bridge over a river", 3, 1, 0, 128, false, {1, 1, 1}},
      {"bridge over a big river", 4, 2, 0, 128, false, {1, 1, 1}},
      {"wall", 5, 0, 0, 128, true, {0.42f, 0.42f, 0.45f}},
      {"pass through a wall", 5, 3, 0, 128, false, {1, 0.9f, 0}},
      {"gate", 6, 0, 0, 128, false, {1, 0.9f, 0}},
      {"road on a gate", 6, 1, 0, 128, false, {1, 0.9f, 0}},
      {"road on land", 0, 2, 0, 128, false, {0.59f, 0.41f, 0.22f}},
      {"road grade above the table", 0, 7, 2, 255, false, {0.84f * 1.15f, 0.9f * 1.15f, 0.94f * 1.15f}},
      {"terrain above the table", 9, 0, 0, 128, false, {0.47f * land, 0.75f * land, 0.35f * land}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cell_blocks(c.terrain, c.road), c.blocks);
    const engine::Color got = cell_color(c.terrain, c.road, c.biome, c.height);
    EXPECT_NEAR(got.r, c.color.r, 1e-5);
    EXPECT_NEAR(got.g, c.color.g, 1e-5);
    EXPECT_NEAR(got.b, c.color.b, 1e-5);
    EXPECT_EQ(got.a, 1.0f);
  }
  EXPECT_EQ(biome_name(7), "deserto");
  EXPECT_EQ(terrain_name(8), "portão");
}

class WorldMasksTest : public test::WorldDataFixture {
 protected:
  // Writes three of the four masks and leaves height out, so a plain load takes the height
  // fallback. The single odd pixels sit at known indices: (3, 0) is byte 3 and (1, 1) is byte 1 *
  // 256 + 1 = 257. A width other than 256 spoils the terrain alone.
  void write_masks(int terrain_w = 256) {
    engine::Image terrain(terrain_w, 256, 0x000000ff);
    terrain.set_pixel(3, 0, 0x010101ff);
    put_png("m/terrain.png", terrain);
    engine::Image biome(256, 256, 0x000000ff);
    biome.set_pixel(1, 1, 0x030609ff);  // a colour pixel: mean (3 + 6 + 9) / 3 = 6
    put_png("m/biome.png", biome);
    put_png("m/road.png", engine::Image(256, 256, 0x000000ff));
  }
};

TEST_F(WorldMasksTest, ReadsGreyBytesAndFallsBackForHeight) {
  write_masks();
  auto m = load_masks("m/", "WorldLoader");
  ASSERT_TRUE(m.ready());
  EXPECT_EQ(m.terrain[3], 1);
  EXPECT_EQ(m.biome[257], 6);
  EXPECT_EQ(m.height, std::vector<uint8_t>(MASK_BYTES, 128));
  // Pixel 266 / 256 is cell 1 on both axes, the one biome pixel set to 6. Outside the world the
  // answer is -1, which no mask byte can be.
  EXPECT_EQ(m.biome_at({256 + 10, 256 + 10}), 6);
  EXPECT_EQ(m.biome_at({-1, 5}), -1);
  EXPECT_EQ(m.biome_at({65536, 5}), -1);
  // One column short: the image is refused whole, so its 0x40 grey shows up nowhere and the height
  // stays at 128. Unlike the other masks, a bad height does not stop the load; it only logs, under
  // the component name passed in.
  put_png("m/height.png", engine::Image(255, 256, 0x404040ff));
  engine::LogCapture log;
  EXPECT_EQ(load_masks("m/", "WorldLoaderTiles").height, std::vector<uint8_t>(MASK_BYTES, 128));
  EXPECT_TRUE(log.contains("[WorldLoaderTiles] m/height.png tem tamanho 255x256"));
}

TEST_F(WorldMasksTest, ABadTerrainBiomeOrRoadMaskLeavesNoMasks) {
  struct Case {
    const char* name;
    const char* broken;
    const char* component;
    const char* line;
  } cases[] = {
      {"terrain too narrow", "terrain", "WorldLoader", "[WorldLoader] m/terrain.png tem tamanho 255x256, esperado 256"},
      {"biome missing", "biome", "WorldLoader", "[WorldLoader] falhou ao ler m/biome.png"},
      {"road missing", "road", "WorldLoaderTiles", "[WorldLoaderTiles] falhou ao ler m/road.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewrites the good masks first, so that each case has one broken file and not those of the
    // cases before it.
    write_masks();
    if (std::string(c.broken) == "terrain") write_masks(255);
    else put("m/" + std::string(c.broken) + ".png", "");
    engine::LogCapture log;
    EXPECT_FALSE(load_masks("m/", c.component).ready());
    EXPECT_TRUE(log.contains(c.line)) << log.joined();
  }
}

// Blocked neighbours in a row merge into one rectangle, in pixels relative to the chunk's own
// corner: cells 0 to 2 give width 3 * 256 = 768, and cell 5 starts at 1280. A run must also be
// closed at the end of its row, or the lake in column 7 would be lost.
TEST(WorldGrid, FlatChunkGivesOneRectanglePerRunInEachRow) {
  WorldMasks m;
  m.terrain.assign(MASK_BYTES, 0);
  m.biome.assign(MASK_BYTES, 0);
  m.road.assign(MASK_BYTES, 0);
  m.height.assign(MASK_BYTES, 128);
  const ChunkKey k{1, 2};
  // Takes cell coordinates inside the chunk: for chunk (1, 2), cell (0, 0) is mask row 16, column
  // 8. A mix-up of the chunk's x and y would therefore miss the cells.
  auto set = [&](int cx, int cy, int t, int r = 0) {
    const int i = (k.y * 8 + cy) * 256 + k.x * 8 + cx;
    m.terrain[size_t(i)] = uint8_t(t);
    m.road[size_t(i)] = uint8_t(r);
  };
  for (int cx = 0; cx < 3; ++cx) set(cx, 0, 1);  // run 0..3 in row 0
  set(5, 0, 5);
  set(6, 0, 5, 1);  // a pass breaks the run
  set(7, 0, 2);     // a run reaching the last column
  set(4, 3, 6);     // the gate never blocks
  const auto rects = flat_chunk_rects(m, k);
  const std::vector<engine::Rect2> want = {{0, 0, 768, 256}, {1280, 0, 256, 256}, {1792, 0, 256, 256}};
  EXPECT_EQ(rects, want);
}

// The list order is fixed: capital, villages, camps, minibosses, bosses, caves. For a camp,
// level_center wins over lv (7, not taken from [2,9]); without it the first number of lv counts,
// so [5,8] gives 5; with neither the level is 0. A record with no name or id takes its kind as its
// title.
TEST(WorldMarkers, RecordTableInOrderWithDefaults) {
  const auto sk = *engine::parse_json(R"({
    "capital":[10,20],
    "villages":{"norte":[1,1],"sul":[2,2]},
    "camps":[{"pos":[3,3],"faction_id":"lobos","level_center":7,"lv":[2,9],"biome":"outono"},
             {"pos":[4,4],"lv":[5,8]},{"pos":[4,5]}],
    "minibosses":[{"pos":[6,6],"name":"Ogro","lv":12},{"pos":[6,7]}],
    "bosses":[{"pos":[8,8]}]})");
  const auto wd = *engine::parse_json(R"({"caves":[{"entrance":[9,9],"id":"gruta","level":4},{"entrance":[9,10]}]})");
  const auto m = read_markers(sk, wd);
  const std::vector<WorldMarkerRecord> want = {
      {"vila", "Capital", 1, tile_center(10, 20), ""},   {"vila", "Vila norte", 0, tile_center(1, 1), ""},
      {"vila", "Vila sul", 0, tile_center(2, 2), ""},    {"camp", "lobos", 7, tile_center(3, 3), "outono"},
      {"camp", "camp", 5, tile_center(4, 4), ""},        {"camp", "camp", 0, tile_center(4, 5), ""},
      {"miniboss", "Ogro", 12, tile_center(6, 6), ""},   {"miniboss", "miniboss", 0, tile_center(6, 7), ""},
      {"boss", "boss", 0, tile_center(8, 8), ""},        {"caverna", "gruta", 4, tile_center(9, 9), ""},
      {"caverna", "caverna", 0, tile_center(9, 10), ""},
  };
  EXPECT_EQ(m.list, want);
  EXPECT_EQ(m.capital_px, tile_center(10, 20));
}

// Without a capital, its position falls back to the centre of tile (1028, 1028), and no marker is
// listed for it.
TEST(WorldMarkers, CapitalDefaultsAndEmptySkeleton) {
  const auto no_capital = read_markers(*engine::parse_json(R"({"bosses":[{"pos":[1,1],"name":"X"}]})"),
                                       engine::Dict::object());
  EXPECT_EQ(no_capital.capital_px, (engine::Vector2{32912, 32912}));
  ASSERT_EQ(no_capital.list.size(), 1u);
  EXPECT_EQ(no_capital.list[0].kind, "boss");
  const auto empty = read_markers(engine::Dict::object(), *engine::parse_json(R"({"caves":[{"entrance":[1,1]}]})"));
  EXPECT_TRUE(empty.list.empty()) << "no skeleton, no world data read";
  EXPECT_EQ(empty.capital_px, (engine::Vector2{32912, 32912}));
}

TEST(WorldMarkers, FactionHueFromDjb2) {
  // djb2("a") = 5381 * 33 + 97 = 177670; 177670 mod 360 = 190.
  const engine::Color want = engine::Color::from_hsv(190.0f / 360.0f, 0.65f, 0.95f);
  // Saturation and value are fixed, so two factions differ in hue alone.
  const engine::Color got = faction_color("a");
  EXPECT_NEAR(got.r, want.r, 1e-6);
  EXPECT_NEAR(got.g, want.g, 1e-6);
  EXPECT_NEAR(got.b, want.b, 1e-6);
}

// The default radius is 2: 5 × 5 = 25 chunks in mid-world, cut to 3 × 3 = 9 in a corner because
// keys outside the world are left out.
TEST(WorldStream, PlansAsATable) {
  struct Case {
    const char* name;
    engine::Vector2 focus;
    size_t queued;
    ChunkKey first;
  } cases[] = {
      {"near the corner keeps 9", {100, 100}, 9, {0, 0}},
      {"mid-world keeps 25", {16 * 2048 + 5, 16 * 2048 + 5}, 25, {16, 16}},
      {"far edge", {65500, 100}, 9, {31, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamPlanner p;
    std::set<ChunkKey> built;
    ASSERT_TRUE(p.plan(chunk_of(c.focus), built).planned);
    EXPECT_EQ(p.queue().size(), c.queued);
    EXPECT_EQ(p.queue().front(), c.first);
    // Starts below 0, since the focus chunk itself comes first at squared distance 0.
    int last = -1;
    for (auto k : p.queue()) {
      const int d = (k.x - c.first.x) * (k.x - c.first.x) + (k.y - c.first.y) * (k.y - c.first.y);
      EXPECT_GE(d, last) << "nearest first";
      last = d;
      EXPECT_TRUE(key_in_world(k));
    }
    EXPECT_FALSE(p.plan(chunk_of(c.focus), built).planned) << "same chunk, no plan";
    // The force lets the next plan run for an unchanged chunk; it has to rebuild the queue, not
    // append to it.
    p.force();
    EXPECT_TRUE(p.plan(chunk_of(c.focus), built).planned);
    EXPECT_EQ(p.queue().size(), c.queued) << "no key queued twice";
  }
}

TEST(WorldStream, DropsOnlyBeyondTheMarginAndNeverBuildsALeftKey) {
  StreamPlanner p;
  std::set<ChunkKey> built;
  p.plan({10, 10}, built);
  for (auto k : p.queue()) built.insert(k);
  p.queue().clear();
  // The keep range is now columns 9 to 13. Column 8, three away, is no longer wanted but stays
  // built; only column 13 is queued, and it is left unbuilt on purpose.
  auto r = p.plan({11, 10}, built);
  EXPECT_TRUE(r.dropped.empty()) << "column 8 is within r + 1";
  EXPECT_EQ(p.queue().size(), 5u);
  // Column 8 is now four away and goes, five rows of it; column 9 is three away and stays. Columns
  // 13 and 14 make the ten queued keys.
  r = p.plan({12, 10}, built);
  ASSERT_EQ(r.dropped.size(), 5u);
  for (auto k : r.dropped) EXPECT_EQ(k.x, 8);
  // A queued key that leaves the keep set is never built.
  EXPECT_EQ(p.queue().size(), 10u);
  p.plan({20, 10}, built);
  for (auto k : p.queue()) EXPECT_GE(k.x, 18);
  // Back and forth over a border: nothing new to build.
  StreamPlanner q;
  std::set<ChunkKey> b2;
  q.plan({5, 5}, b2);
  for (auto k : q.queue()) b2.insert(k);
  q.queue().clear();
  // The built set now spans columns 3 to 8. From 5 or from 6 the farthest column is three away,
  // inside the margin, which is what stops rebuilding at a border.
  q.plan({6, 5}, b2);
  for (auto k : q.queue()) b2.insert(k);
  q.queue().clear();
  const auto before = b2;
  for (int i = 0; i < 4; ++i) {
    auto res = q.plan({i % 2 ? 6 : 5, 5}, b2);
    EXPECT_TRUE(res.dropped.empty());
    EXPECT_TRUE(q.queue().empty());
  }
  EXPECT_EQ(b2, before);
  // Suspension freezes planning and dropping.
  q.suspended = true;
  // Without the suspension, this jump would drop every key in the set.
  EXPECT_FALSE(q.plan({20, 20}, b2).planned);
  EXPECT_EQ(b2, before);
}

// tick changes r in place and returns whether it changed. Growth takes one tick, but shrinking
// needs LOW_TICKS low ticks in a row, so a short zoom does not drop chunks that are soon wanted
// again.
TEST(WorldStream, AdaptiveRadiusGrowsAtOnceAndShrinksAfterItsRun) {
  AdaptiveRadius a;
  int r = 2;
  EXPECT_FALSE(a.tick(r, 3, {1920, 1080}, 1.25f));
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(a.tick(r, 3, {3840, 2160}, 0.75f));
  EXPECT_EQ(r, 3);
  EXPECT_TRUE(!a.tick(r, 3, {20000, 100}, 0.01f)) << "clamped to the maximum";
  EXPECT_EQ(r, 3);
  // One tick short of the run: r must hold here, and the next tick shrinks it.
  for (int i = 1; i < AdaptiveRadius::LOW_TICKS; ++i) {
    ASSERT_FALSE(a.tick(r, 3, {1920, 1080}, 1.0f)) << i;
    ASSERT_EQ(r, 3);
  }
  EXPECT_TRUE(a.tick(r, 3, {1920, 1080}, 1.0f));
  EXPECT_EQ(r, 2);
  // An equal tick resets the low run.
  r = 3;
  for (int i = 0; i < 20; ++i) a.tick(r, 3, {1920, 1080}, 1.0f);
  a.tick(r, 3, {4200, 1080}, 1.0f);
  EXPECT_EQ(a.low_count(), 0);
  EXPECT_TRUE(!a.tick(r, 1, {100, 100}, 1.0f)) << "never below the base";
  EXPECT_EQ(r, 3);
}

}  // namespace
}  // namespace client::world
