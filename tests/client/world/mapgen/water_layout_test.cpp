/*
 * Checks the water layout as rules on geometry instead of stored coordinates. ensure() takes seed,
 * width, height, river width and a level flag, and fills the lists that the getters return.
 * Without the flag there is one river; with it come lakes with islands, ponds, two ledges and path
 * trunks. The level tests share one computed layout and only read it, while the cache test calls
 * ensure() repeatedly to see when the lists are rebuilt.
 */
#include "client/world/mapgen/water_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace client::mapgen {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// Rectangles are half-open, so touching edges do not overlap: columns 0-3 and a rectangle starting
// at 4 give 4 < 4, which is false.
bool overlaps(const Rect2i& a, const Rect2i& b) {
  return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
         a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}
// Moves the corner back by the margin and adds it twice to the size, so each side gains the same
// distance.
Rect2i grown(const Rect2i& r, int by) {
  return {r.position.x - by, r.position.y - by, r.size.x + 2 * by, r.size.y + 2 * by};
}

TEST(WaterLayoutPlain, OneRiverFromNorthToSouthInsideItsColumns) {
  struct Case {
    int64_t seed;
    int w, h, river;
  } cases[] = {{42, 80, 80, 4}, {7, 100, 100, 4}, {1234, 60, 200, 6}, {-5, 33, 50, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " " << c.w << "x" << c.h << " w " << c.river);
    WaterLayout l;
    ASSERT_TRUE(l.ensure({c.seed, c.w, c.h, c.river, false}));
    const auto& segs = l.river_segments();
    ASSERT_FALSE(segs.empty());
    // The river starts at the north edge, centred with integer division: width 80 and river 4 give
    // x = 40 - 2 = 38, and width 33 with river 3 gives 16 - 1 = 15.
    EXPECT_EQ(segs[0], Rect2i(c.w / 2 - c.river / 2, 0, c.river, segs[0].size.y));
    int south_end = 0;
    for (size_t i = 0; i < segs.size(); ++i) {
      const Rect2i& s = segs[i];
      // Segments alternate: even indexes run south and odd ones run sideways to the next column.
      if (i % 2 == 0) {
        EXPECT_EQ(s.size.x, c.river) << i;  // vertical: w wide
        // A vertical piece is at least 10 long unless the map ends sooner; starting at row 195 of
        // 200, 5 is enough.
        EXPECT_GE(s.size.y, std::min(10, c.h - s.position.y)) << i;
        south_end = s.position.y + s.size.y;
      } else {
        EXPECT_EQ(s.size.y, c.river) << i;
        // The turn columns stay in w .. width − w.
        EXPECT_GE(s.position.x + c.river / 2, c.river) << i;
        // Takes the centre column of the run's right end. With width 80 and river 4, a run ending
        // at 78 gives 78 - 4 + 2 = 76, the last column allowed.
        EXPECT_LE(s.position.x + s.size.x - c.river + c.river / 2, c.w - c.river) << i;
      }
    }
    EXPECT_EQ(south_end, c.h);  // it reaches the south edge
    EXPECT_EQ(l.river_diagonal_cells().size(), size_t(7 * 2 * c.river));
    EXPECT_EQ(l.river_diagonal_cells()[0], Vector2i(c.w / 2 + c.river / 2, 7));
    EXPECT_TRUE(l.lake_rects().empty());
    EXPECT_EQ(l.path_x(), -1);
    EXPECT_EQ(l.level_at({5, 5}), 0);
  }
}

// The level layout of the map test scene's size, computed once for the cases.
class WaterLayoutLevel : public ::testing::Test {
 protected:
  // One layout serves the whole suite, so a test must not call ensure() on it with other
  // parameters; that would replace the data under the tests that follow.
  static void SetUpTestSuite() {
    big = new WaterLayout();
    big->ensure({42, 540, 300, 6, true});
  }
  static void TearDownTestSuite() { delete big; }
  static WaterLayout* big;
};
WaterLayout* WaterLayoutLevel::big = nullptr;

TEST_F(WaterLayoutLevel, IslandsStayDryAndPondsWet) {
  // Both lists must hold something first, or the loops below would pass without checking a cell.
  ASSERT_FALSE(big->island_cells().empty());
  ASSERT_FALSE(big->pond_cells().empty());
  for (auto c : big->island_cells()) EXPECT_FALSE(big->is_river_cell(c)) << c.x << "," << c.y;
  for (auto c : big->pond_cells()) EXPECT_TRUE(big->is_river_cell(c)) << c.x << "," << c.y;
  // Every island lies in a lake: a segment covers it, yet it is dry.
  for (auto c : big->island_cells()) {
    bool covered = false;
    for (const auto& r : big->lake_rects())
      covered = covered || (c.x >= r.position.x && c.x < r.position.x + r.size.x && c.y >= r.position.y &&
                            c.y < r.position.y + r.size.y);
    EXPECT_TRUE(covered);
  }
  EXPECT_EQ(big->lake_rects().size(), 6u);
  // Ponds lie outside every segment: only the pond rule makes them water.
  int outside = 0;
  for (auto c : big->pond_cells()) {
    bool in_segment = false;
    for (const auto& s : big->river_segments()) in_segment = in_segment || overlaps(s, Rect2i(c.x, c.y, 1, 1));
    outside += in_segment ? 0 : 1;
  }
  EXPECT_EQ(outside, int(big->pond_cells().size()));
}

TEST_F(WaterLayoutLevel, PondsKeepTheirDistances) {
  const auto& ponds = big->pond_rects();
  ASSERT_GE(ponds.size(), 2u);
  for (size_t i = 0; i < ponds.size(); ++i) {
    SCOPED_TRACE(i);
    // Growing a segment by 8 turns the distance rule into an overlap test: a pond exactly 8 cells
    // away passes, one 7 away fails. Pairs of ponds use 6 in the same way.
    for (const auto& s : big->river_segments()) EXPECT_FALSE(overlaps(grown(s, 8), ponds[i]));
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(overlaps(grown(ponds[j], 6), ponds[i]));
    EXPECT_GT(ponds[i].position.x, 2);
    EXPECT_LT(ponds[i].position.x + ponds[i].size.x, 540 - 2);
  }
}

TEST_F(WaterLayoutLevel, LedgesAreExactAtRiversAndFreeOfShortRuns) {
  const int w = 6;
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const int D = big->ledge_row(k);
    // For a height of 300 the ledges sit at rows 90 and 174, which is why the level probes below
    // use rows 5, 140 and 290.
    EXPECT_EQ(D, k == 0 ? int(0.3 * 300) : int(0.58 * 300));
    const auto& smoothed = big->smoothed_bounds()[size_t(k)];
    const auto& final_rows = big->level_bounds()[size_t(k)];
    ASSERT_EQ(smoothed.size(), 540u);
    ASSERT_EQ(big->ledge_river_columns()[size_t(k)].size(), 3u);
    for (int rc : big->ledge_river_columns()[size_t(k)]) {
      // With w = 6 this covers 6 columns on either side of the river column, 13 in all, clipped at
      // the map edges.
      for (int c = std::max(0, rc - w / 2 - 3); c <= std::min(539, rc + w / 2 + 3); ++c) EXPECT_EQ(smoothed[size_t(c)], D) << c;
      // level_bounds() also carries the tongues at the trunks, which step by 6 rows. The smoothed
      // rows cannot, since they span only D - 2 to D + 2.
      EXPECT_EQ(final_rows[size_t(rc)], D);  // the waterfall's straight row
    }
    for (size_t i = 0; i < smoothed.size();) {
      size_t j = i;
      while (j < smoothed.size() && smoothed[j] == smoothed[i]) ++j;
      // A run of one or two equal columns would be a notch in the ledge, so each run must be at
      // least 3 wide.
      EXPECT_GE(j - i, 3u) << "run at " << i;
      i = j;
    }
    for (int v : smoothed) EXPECT_TRUE(v == D - 2 || v == D || v == D + 2) << v;
  }
  // Levels: 2 in the north, 1 between the ledges, 0 in the south.
  EXPECT_EQ(big->level_at({100, 5}), 2);
  EXPECT_EQ(big->level_at({100, 140}), 1);
  EXPECT_EQ(big->level_at({100, 290}), 0);
  // A cell outside the map reports level 0 instead of reading past the arrays.
  EXPECT_EQ(big->level_at({-1, 5}), 0);
}

TEST_F(WaterLayoutLevel, TrunksSitClearOfRiversWithTheirTongues) {
  const int px = big->path_x();
  ASSERT_GE(px, 18);
  const auto& trunks = big->trunks();
  EXPECT_TRUE(std::is_sorted(trunks.begin(), trunks.end()));
  EXPECT_NE(std::find(trunks.begin(), trunks.end(), px), trunks.end());
  // Only columns are compared, so a trunk keeps its distance from river segments on every row. For
  // a trunk at 100, a segment must end by column 82 or start at 118 or later.
  for (int t : trunks)
    for (const auto& s : big->river_segments()) EXPECT_FALSE(s.position.x + s.size.x > t - 18 && s.position.x < t + 18);
  for (const auto& rows : big->level_bounds()) {
    // Across the trunk the ledge stays at row B for 11 columns, drops to B + 6 for 6 columns on
    // each side, then returns to B.
    const int B = rows[size_t(px)];
    for (int d = -5; d <= 5; ++d) EXPECT_EQ(rows[size_t(px + d)], B);
    for (int d = 6; d <= 11; ++d) {
      EXPECT_EQ(rows[size_t(px - d)], B + 6);
      EXPECT_EQ(rows[size_t(px + d)], B + 6);
    }
    for (int d = 12; d <= 14; ++d) EXPECT_EQ(rows[size_t(px + d)], B);
  }
}

// A trunk needs 36 columns free of river, 18 on each side, which would leave only 4 of these 40.
// The rivers are still laid out; only the trunks are dropped.
TEST(WaterLayoutLevelNarrow, NoTrunkFitsANarrowMap) {
  WaterLayout l;
  l.ensure({42, 40, 120, 4, true});
  EXPECT_EQ(l.path_x(), -1);
  EXPECT_TRUE(l.trunks().empty());
  EXPECT_FALSE(l.river_segments().empty());
}

TEST(WaterLayoutCache, KeyedByEveryParameterAndEmptiedOnRecompute) {
  WaterLayout l;
  ASSERT_TRUE(l.ensure({42, 200, 120, 4, true}));
  ASSERT_FALSE(l.lake_rects().empty());
  // This has to be a copy: a reference would follow the later ensure() calls, and the final
  // comparison would test the list against itself.
  const auto level_segments = l.river_segments();
  // ensure() returns true when it recomputes and false when the stored key matches.
  EXPECT_FALSE(l.ensure({42, 200, 120, 4, true}));  // the same key: kept
  // A new width redraws the rivers (the same seed alone would have kept them).
  ASSERT_TRUE(l.ensure({42, 200, 120, 6, true}));
  EXPECT_EQ(l.river_segments()[2].size.x, 6);
  // A plain map after a level one keeps no lakes, ponds, ledges or trunks.
  ASSERT_TRUE(l.ensure({42, 200, 120, 6, false}));
  EXPECT_TRUE(l.lake_rects().empty());
  EXPECT_TRUE(l.island_cells().empty());
  EXPECT_TRUE(l.pond_cells().empty());
  EXPECT_TRUE(l.pond_rects().empty());
  EXPECT_TRUE(l.level_bounds()[0].empty());
  EXPECT_TRUE(l.trunks().empty());
  EXPECT_EQ(l.path_x(), -1);
  // And back: the same level layout as the first time.
  ASSERT_TRUE(l.ensure({42, 200, 120, 4, true}));
  // Equality after three other steps shows that the layout depends on its parameters alone, with
  // no state carried over from earlier maps.
  EXPECT_EQ(l.river_segments(), level_segments);
}

}  // namespace
}  // namespace client::mapgen
