/*
 * Checks a list that reuses a small pool of row slots for a long run of entries. layout takes the
 * scroll offset, the visible height and the entry count, grows the pool through make_row and
 * reports each slot's entry and y through bind.
 */
#include "client/windows/bestiary/virtual_list.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace client {
namespace {

TEST(VirtualList, PoolCoversTheAreaPlusThreeAndNeverShrinks) {
  struct Step {
    float area;
    size_t pool;
  };
  // Row height 48: ceil(max(area, 240) / 48) + 3.
  const std::vector<Step> steps = {{100, 8}, {240, 8}, {241, 9}, {480, 13}, {200, 13}, {1000, 24}};
  VirtualList list(48);
  int made = 0;
  // Slots are made in the order 0, 1, 2, and made counts on across the steps, so the drop from 480
  // to 200 must leave it at 13.
  list.make_row = [&](size_t slot) {
    EXPECT_EQ(slot, static_cast<size_t>(made));
    ++made;
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.area);
    list.layout(0, s.area, 10000);
    EXPECT_EQ(list.pool_size(), s.pool);
    EXPECT_EQ(static_cast<size_t>(made), s.pool);
  }
}

TEST(VirtualList, BindsTheStretchInViewAfterAScroll) {
  struct Case {
    float scroll;
    size_t count;
    size_t first;
    size_t shown;
  };
  // Scroll 4500 / 48 = 93.75 gives first row 93, and 100 - 93 leaves 7 rows for 8 slots. A
  // negative scroll counts as 0.
  const std::vector<Case> cases = {{0, 100, 0, 8}, {47.9f, 100, 0, 8}, {48, 100, 1, 8}, {1000, 100, 20, 8},
                                   {4500, 100, 93, 7}, {0, 3, 0, 3},    {-30, 100, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll);
    VirtualList list(48);
    std::map<size_t, std::optional<size_t>> bound;
    std::map<size_t, float> ys;
    list.bind = [&](size_t slot, std::optional<size_t> pos, float y) {
      bound[slot] = pos;
      ys[slot] = y;
    };
    list.layout(c.scroll, 200, c.count);
    EXPECT_EQ(list.first(), c.first);
    size_t shown = 0;
    for (const auto& [slot, pos] : bound) {
      if (!pos) continue;
      ++shown;
      EXPECT_EQ(*pos, c.first + slot);
      EXPECT_FLOAT_EQ(ys[slot], static_cast<float>(*pos) * 48.0f);
    }
    EXPECT_EQ(shown, c.shown);
    // Spare slots are bound too, with no position, so a row left from an earlier layout can be
    // hidden.
    EXPECT_EQ(bound.size(), 8u);
  }
}

}  // namespace
}  // namespace client
