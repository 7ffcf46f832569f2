/*
 * Pins how a chunk's 64 x 64 flag bytes and its collider list become the rectangles of a collision
 * body. The first tests feed flags and rectangles straight to merge_blocked_tiles and
 * rect_dropped. The file tests write flag and collider files into the fixture's data folder and
 * run plan_chunk_collision over them, which chooses between two flag sources. Flags merge at 32
 * units per tile, while collider rectangles are given in art pixels and come out doubled.
 */
#include "client/world/ground/chunk_collision.h"

#include <gtest/gtest.h>

#include "client/world/ground/tile_files.h"
#include "engine/core/log.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client::world {
namespace {

// Marks tiles x0 up to but not including x1: {2, 2, 7} sets the five bytes 130 to 134, as 2 * 64 +
// 2 = 130. Rows and columns must stay below 64, since the index is not checked.
std::vector<uint8_t> flags_with(std::initializer_list<std::array<int, 3>> runs) {  // {row, x0, x1}
  std::vector<uint8_t> f(4096, 0x80);  // pad bits set everywhere: only bit 0 blocks
  for (const auto& r : runs)
    for (int x = r[1]; x < r[2]; ++x) f[size_t(r[0] * 64 + x)] |= FLAG_BLOCKED;
  return f;
}

// Runs in neighbouring rows join when start and end are both the same. In the third case rows 0
// and 1 share columns 2..4 and give {64, 0, 96, 64}; row 2 reaches column 6, so it opens a new
// rectangle at y = 64 with width 5 * 32 = 160.
TEST(ChunkCollision, MergesRunsAsATable) {
  std::vector<uint8_t> full(4096, 1);
  std::initializer_list<std::array<int, 3>> none = {};
  struct Case {
    const char* name;
    std::vector<uint8_t> flags;
    std::vector<engine::Rect2> want;
  } cases[] = {
      {"nothing blocked", flags_with(none), {}},
      {"full chunk", full, {{0, 0, 2048, 2048}}},
      {"run growing down then changing",
       flags_with({{0, 2, 5}, {1, 2, 5}, {2, 2, 7}}),
       {{64, 0, 96, 64}, {64, 64, 160, 32}}},
      {"separate runs merge on their own",
       flags_with({{3, 0, 1}, {3, 10, 12}, {4, 0, 1}, {4, 10, 12}}),
       {{0, 96, 32, 64}, {320, 96, 64, 64}}},
      {"last column and row", flags_with({{62, 60, 64}, {63, 60, 64}}), {{1920, 1984, 128, 64}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(merge_blocked_tiles(c.flags), c.want);
  }
}

// A rectangle is dropped when its centre lies in a dropped one, with left and top edges counted in
// and right and bottom edges out, and its area is at most 1.5 times as large. {90, 90, 20, 20} has
// its centre at (100, 100) and goes; {110, 100, 20, 20} has it at x = 120 and stays. With an area
// of 400 to compare to, 30 x 20 = 600 still goes and 40 x 20 = 800 stays.
TEST(ChunkCollision, DroppedRectanglesByCentreAndArea) {
  const std::vector<ArtRect> dropped = {{100, 100, 20, 20}};
  struct Case {
    const char* name;
    ArtRect r;
    bool dropped;
  } cases[] = {
      {"centre inside, same size", {100, 100, 20, 20}, true},
      {"centre on the left/top edge", {90, 90, 20, 20}, true},
      {"centre on the right edge", {110, 100, 20, 20}, false},
      {"centre on the bottom edge", {100, 110, 20, 20}, false},
      {"area exactly 1.5 times", {95, 100, 30, 20}, true},
      {"area above 1.5 times", {90, 100, 40, 20}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rect_dropped(c.r, dropped), c.dropped);
  }
}

class ChunkCollisionFiles : public test::WorldDataFixture {
 protected:
  // Built from the iterator range, so zero bytes are kept and the length stays 4096.
  static std::string bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
};

// The two flag files differ in the width of their blocked run, one tile against two, so the first
// merged width tells which was used: 32 for the terrain flags, 64 for the combined ones. Colliders
// go with the terrain flags; when either of that pair is unusable the plan falls back to the
// combined flags and keeps no colliders.
TEST_F(ChunkCollisionFiles, SourcesAndFallbacks) {
  const std::string terrain = bytes(flags_with({{0, 0, 1}}));
  const std::string combined = bytes(flags_with({{0, 0, 2}}));
  struct Case {
    const char* name;
    const char* terrain;   // nullptr: absent
    const char* combined;
    const char* colliders;
    bool usable;
    float first_w;  // width of the first merged rect
    size_t colliders_kept;
  } cases[] = {
      {"terrain flags with colliders", "t", "c", R"({"r":[[1024,0,8,4]]})", true, 32, 1},
      {"no \"r\"", "t", "c", R"({})", true, 32, 0},
      {"terrain flags missing", nullptr, "c", R"({"r":[[1024,0,8,4]]})", true, 64, 0},
      {"terrain flags wrong size", "short", "c", R"({"r":[[1024,0,8,4]]})", true, 64, 0},
      {"colliders not an object", "t", "c", R"([1,2])", true, 64, 0},
      {"no collider file", "t", "c", nullptr, true, 64, 0},
      {"nothing usable", "short", nullptr, nullptr, false, 0, 0},
      {"bad entries skipped", "t", "c", R"({"r":[[1,2,3],"x",[1024,0,8,4]]})", true, 32, 1},
      {"\"r\" not a list", "t", "c", R"({"r":5})", true, 32, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A chunk of its own for each case, so files written by an earlier case cannot be picked up by
    // a later one.
    const ChunkKey k{1, n++};
    const std::string name = std::to_string(k.x) + "_" + std::to_string(k.y);
    if (c.terrain)
      put("data/world/tiles/flags_terrain/" + name + ".bin", std::string(c.terrain) == "t" ? terrain : "short");
    if (c.combined) put("data/world/tiles/flags/" + name + ".bin", combined);
    if (c.colliders) put("data/world/tiles/colliders/" + name + ".json", c.colliders);
    engine::LogCapture log;
    const auto res = plan_chunk_collision(k, true, {});
    EXPECT_EQ(res.flags_usable, c.usable);
    if (c.usable) {
      // Must stop here when empty, because the next line reads the first element.
      ASSERT_FALSE(res.merged.empty());
      EXPECT_FLOAT_EQ(res.merged[0].size.x, c.first_w);
    }
    // The collider's y is 0 in world art pixels while the chunk starts at k.y * 1024, so its local
    // y is negative below the first row: for k.y = 7 it is -7 * 1024 * 2 = -14336. Its size 8 x 4
    // becomes 16 x 8.
    EXPECT_EQ(res.colliders.size(), c.colliders_kept);
    if (!res.colliders.empty()) {
      // Chunk (1, y) starts at art pixel 1024: the rectangle sits at the body's corner, doubled.
      EXPECT_EQ(res.colliders[0], (engine::Rect2{0, float(-k.y * 1024 * 2), 16, 8}));
    }
  }
}

TEST_F(ChunkCollisionFiles, DroppedCollidersAreCountedAndDebugListHoldsBoth) {
  put("data/world/tiles/flags_terrain/0_0.bin", bytes(flags_with({{0, 0, 1}})));
  put("data/world/tiles/colliders/0_0.json", R"({"r":[[10,10,4,4],[40,40,4,4]]})");
  // The collider at (10, 10) has its centre at (12, 12), inside the dropped square 8..16, and its
  // area 16 is under 1.5 * 64. The one at (40, 40) stays and is listed doubled, after the merged
  // tile rectangle.
  const auto res = plan_chunk_collision({0, 0}, true, {{8, 8, 8, 8}});
  EXPECT_EQ(res.dropped, 1);
  ASSERT_EQ(res.colliders.size(), 1u);
  EXPECT_EQ(res.debug_rects(), (std::vector<float>{0, 0, 32, 32, 80, 80, 8, 8}));
  const auto off = plan_chunk_collision({0, 0}, false, {});
  EXPECT_TRUE(off.colliders.empty()) << "colliders switched off: combined flags only";
  EXPECT_FALSE(off.flags_usable) << "and there are none";
}

}  // namespace
}  // namespace client::world
