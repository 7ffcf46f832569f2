// The village scenes' rules, without a scene on screen: the style test's
// fences, gates, blocked cells, lamps and roads; the biome test's dark masks
// and cauldron clock; which sheet cells hold a tile.
#include <gtest/gtest.h>

#include "client/dev/world/village_biome_test.h"
#include "client/dev/world/village_style_test.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"


namespace client::dev::village::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

// Checks the layout rules as plain functions of lots, masks, seeds and images, so no window or
// data folder is needed. Fences are computed for each lot at three building widths, and the
// expected cells are worked out again from the lot's foot. Road, lamp and dark-ground rules pass
// masks to one another the way a build would: the path made by winding_path goes into dark_masks,
// which must keep clear of it. Random parts are tested over several seeds by what must hold for
// each, not by exact cells.
TEST(VillageStyleRules, EachLotsFenceOpensAFiveCellGateAndBlocksOneBeyond) {
  for (const Lot& lot : LOTS) {
    for (int width : {96, 112, 192}) {
      SCOPED_TRACE(testing::Message() << lot.sheet << " at " << lot.foot.x << "," << lot.foot.y << " width " << width);
      // Half the fence's width in cells, rounded up to whole cells and one more: 96 gives 4, 112
      // gives 5, 192 gives 7.
      const int half = (width + 31) / 32 + 1;
      const Fence f = lot_fence(lot.foot, width);
      std::map<std::pair<int, int>, std::string_view> role;
      for (const auto& [c, r] : f.cells) role[{c.x, c.y}] = r;
      // Gives an empty text where there is no fence, so a missing cell fails the comparison and
      // shows its role as blank.
      auto role_at = [&](int x, int y) -> std::string_view {
        auto it = role.find({x, y});
        return it == role.end() ? "" : it->second;
      };
      const int bottom = lot.foot.y + 2, top = lot.foot.y - 4;
      for (int dx = -2; dx <= 2; ++dx) EXPECT_FALSE(role.count({lot.foot.x + dx, bottom})) << "gate " << dx;
      // The first rails beside the gate. At the smallest half, 4, they are the only ones between
      // the gate and the corners.
      EXPECT_EQ(role_at(lot.foot.x - 3, bottom), "edge_s");
      EXPECT_EQ(role_at(lot.foot.x + 3, bottom), "edge_s");
      EXPECT_EQ(role_at(lot.foot.x - half, top), "outer_nw");
      EXPECT_EQ(role_at(lot.foot.x + half, top), "outer_ne");
      EXPECT_EQ(role_at(lot.foot.x - half, bottom), "outer_sw");
      EXPECT_EQ(role_at(lot.foot.x + half, bottom), "outer_se");
      EXPECT_EQ(role_at(lot.foot.x, top), "edge_n");
      EXPECT_EQ(role_at(lot.foot.x - half, lot.foot.y), "edge_w");
      EXPECT_EQ(role_at(lot.foot.x + half, lot.foot.y), "edge_e");
      EXPECT_FALSE(role.count({lot.foot.x, lot.foot.y})) << "the inside is no fence";
      // The border less the gate: two rows and two columns, corners once.
      EXPECT_EQ(f.cells.size(), size_t(2 * (2 * half + 1) + 2 * 5 - 5));
      EXPECT_TRUE(f.blocked.count({lot.foot.x - half - 1, top - 1}));
      EXPECT_TRUE(f.blocked.count({lot.foot.x + half + 1, bottom + 1}));
      EXPECT_TRUE(f.blocked.count({lot.foot.x, bottom}));
      EXPECT_FALSE(f.blocked.count({lot.foot.x + half + 2, lot.foot.y}));
      EXPECT_FALSE(f.blocked.count({lot.foot.x, bottom + 2}));
      // The blocked area is the whole rectangle, gate and inside included, grown by one cell on
      // each side: 11 × 9 = 99 for half 4.
      EXPECT_EQ(f.blocked.size(), size_t((2 * half + 3) * 9));
    }
  }
}

TEST(VillageStyleRules, BuildingWidthFromTheLotsBuilding) {
  const auto sheet = engine::parse_object(R"({"objects": [
    {"type": "building", "bbox": [1, 1, 12, 7], "px": [16, 16, 192, 112]},
    {"type": "well", "bbox": [0, 12, 2, 3], "px": [0, 192, 40, 48]},
    {"type": "building", "bbox": [0, 12, 5, 7], "px": "wide"}]})");
  ASSERT_TRUE(sheet);
  // The building is found by its type and the first two bbox numbers, so 99, 99 still matches. At
  // 0, 12 the well is passed over for its type and the building's px is unusable, so 96 stands in;
  // at 3, 2 there is nothing.
  struct Case {
    std::array<int, 4> bbox;
    int width;
  } cases[] = {{{1, 1, 12, 7}, 192}, {{1, 1, 99, 99}, 192}, {{0, 12, 5, 7}, 96}, {{3, 2, 9, 7}, 96}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bbox[0] << "," << c.bbox[1]);
    EXPECT_EQ(building_width(*sheet, c.bbox), c.width);
  }
  EXPECT_EQ(building_width(engine::Dict::object(), {1, 1, 12, 7}), 96);
}

Mask column_cells(int x, std::initializer_list<int> rows) {
  Mask m;
  for (int y : rows) m.insert({x, y});
  return m;
}

TEST(VillageStyleRules, LampsStandTwoBelowTheRoadsLastRow) {
  struct Case {
    const char* what;
    Mask roads, blocked;
    std::vector<Vector2i> lamps;
  };
  // The lamp goes two rows under the last road row, 23 to 25 or 42 to 44. A blocked cell in the
  // row between is enough to drop it, and so is a road that carries on down to row 26.
  const Case cases[] = {
      {"road ending at row 23", column_cells(5, {21, 22, 23}), {}, {{5, 25}}},
      {"row 24 blocked", column_cells(5, {21, 22, 23}), column_cells(5, {24}), {}},
      {"the road running past the window", column_cells(5, {22, 23, 24, 25, 26}), {}, {}},
      {"no road near the row", column_cells(5, {10, 30}), {}, {}},
      {"the lower road", column_cells(13, {40, 41, 42}), {}, {{13, 44}}},
      {"one lamp a road", [] {
         // The cells go in with x 53 before x 13, yet the lamps are expected in order of x.
         Mask m = column_cells(5, {22});
         m.insert({53, 40});
         m.insert({13, 22});
         return m;
       }(), {}, {{5, 24}, {13, 24}, {53, 42}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lamp_spots(c.roads, c.blocked), c.lamps);
  }
}

TEST(VillageStyleRules, RoadsHoldThePlazaTheRowsAndEachLotsLane) {
  const Mask roads = style_roads();
  // Squared distance from (24, 22) tells the plaza: (29, 24) gives 25 + 4 = 29 and is inside,
  // while the 45 below is not. The last two cells lie far along the two road rows.
  for (Vector2i c : {Vector2i{24, 22}, Vector2i{29, 24}, Vector2i{19, 20}, Vector2i{-2, 22}, Vector2i{66, 41}})
    EXPECT_TRUE(roads.count(c)) << c.x << "," << c.y;
  EXPECT_FALSE(roads.count({24 + 6, 22 + 3})) << "36 + 9 is past the plaza";
  for (const Lot& lot : LOTS) {
    SCOPED_TRACE(lot.foot.x);
    // Lots in the upper half lead down to road row 22, the others to row 41.
    const int to = lot.foot.y < 30 ? 22 : 41;
    for (int y = lot.foot.y - 1; y <= to; ++y) EXPECT_TRUE(roads.count({lot.foot.x, y})) << y;
    EXPECT_FALSE(roads.count({lot.foot.x, lot.foot.y - 3})) << "the lane starts just above the foot";
  }
}

TEST(VillageBiomeRules, DarkMasksNestAndSkipThePath) {
  for (int64_t seed : {7, 8, 1234}) {
    SCOPED_TRACE(seed);
    engine::Rng rng{uint64_t(seed)};
    const Mask path = winding_path(rng);
    // The path may wind but not break or narrow: each column from 60 to 104 must hold at least 5
    // of its cells.
    for (int x = 60; x <= 104; ++x) {
      int n = 0;
      for (Vector2i c : path) n += c.x == x;
      EXPECT_GE(n, 5) << "column " << x;
    }
    for (Vector2i c : path) {
      EXPECT_GE(c.y, 6);
      EXPECT_LE(c.y, 37);
    }
    const DarkMasks m = dark_masks(seed, path);
    EXPECT_GT(m.ground.size(), 200u);
    // One of the two may be empty for a given seed, but not both.
    EXPECT_FALSE(m.deep.empty() && m.light.empty());
    Mask cleaned = m.ground;
    // Cleaning once more must change nothing, which shows that the ground is returned already
    // cleaned.
    clean_mask(cleaned);
    EXPECT_EQ(cleaned, m.ground);
    for (Vector2i c : m.ground) {
      EXPECT_FALSE(path.count(c));
      EXPECT_TRUE(c.x >= 64 && c.x <= 110 && c.y >= 1 && c.y <= 42);
    }
    // Both inner masks keep one cell of ground around them, diagonals included, so edge pieces
    // have ground to lie on. ASSERT stops at the first bad cell instead of reporting hundreds.
    for (const Mask* part : {&m.deep, &m.light})
      for (Vector2i c : *part)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) ASSERT_TRUE(m.ground.count({c.x + dx, c.y + dy}));
    for (Vector2i c : m.deep) EXPECT_FALSE(m.light.count(c));
  }
  // With no path given, the seed is the only thing that differs.
  EXPECT_NE(dark_masks(7, {}).ground, dark_masks(8, {}).ground);
}

TEST(VillageBiomeRules, CauldronFramesAtFivePerSecond) {
  struct Case {
    double t;
    size_t count;
    // Whole fifths of a second, wrapped by the frame count: 0.85 s is step 4, which is frame 0 of
    // 4, and 1.0 s is step 5, frame 2 of 3. No frames and negative time both give 0 rather than a
    // division by zero or a negative index.
    int frame;
  } cases[] = {{0, 4, 0}, {0.19, 4, 0}, {0.2, 4, 1}, {0.61, 4, 3}, {0.85, 4, 0}, {1.0, 3, 2}, {3, 0, 0}, {-1, 4, 0}};
  for (const auto& c : cases) EXPECT_EQ(cauldron_frame(c.t, c.count), c.frame) << c.t << " " << c.count;
}

TEST(VillageTiles, ATileForEveryCellWithAPixelNotFullyClear) {
  engine::Image img(40, 32, 0);  // 2 x 2 whole cells, and 8 px past them
  img.set_pixel(17, 3, 0xffffff01u);   // cell (1, 0): one faint pixel
  img.set_pixel(5, 20, 0x000000ffu);   // cell (0, 1)
  img.set_pixel(36, 4, 0xffffffffu);   // past the whole cells
  // Alpha alone decides: this white pixel does not count, while the one with alpha 1 does.
  img.set_pixel(20, 20, 0xffffff00u);  // cell (1, 1): colour, no alpha
  // Listed row by row, so (1, 0) comes before (0, 1).
  EXPECT_EQ(drawn_cells(img), (std::vector<Vector2i>{{1, 0}, {0, 1}}));
  EXPECT_TRUE(drawn_cells(engine::Image(8, 8, 0xffffffffu)).empty()) << "smaller than a cell";
}

}  // namespace
}  // namespace client::dev::village::test
