// The village scenes' rules: mask cleaning, the role table, pieces by
// material and role with the opaque-fill rule, painting and filling, and
// the props' regions, foot points and missing types.
#include <gtest/gtest.h>

#include <map>

#include "client/dev/world/village_frame.h"
#include "engine/core/log.h"

namespace client::dev::village::test {
namespace {

// Draws masks as rows of text, where # is a cell, the column is x and the row is y, and runs the
// village helpers over them. Masks are first cleaned and given roles on their own. The later tests
// take a tiny sheet with a JSON record, turn it into pieces with pieces_for, and let pick,
// paint_mask and fill_rect choose among those. The record carries broken entries on purpose, so
// the same data also shows what gets skipped.
Mask mask_of(std::initializer_list<const char*> rows) {
  Mask m;
  int y = 0;
  for (const char* r : rows) {
    // Runs to the end of each string, so rows may differ in length and trailing dots are optional.
    for (int x = 0; r[x]; ++x)
      if (r[x] == '#') m.insert({x, y});
    ++y;
  }
  return m;
}

TEST(VillageMask, CleaningRemovesLoneCellsAndThinStripsUntilNothingGoes) {
  struct Case {
    const char* what;
    Mask in;
    size_t left;
  };
  // The sizes are what is left: the tail shape has 8 cells and loses 2, the spur shape has 7 and
  // loses 1.
  const Case cases[] = {
      {"a lone cell", mask_of({"#"}), 0},
      {"a one-wide strip", mask_of({"#####"}), 0},
      {"a one-wide column", mask_of({"#", "#", "#"}), 0},
      {"a 2 x 2 block stays", mask_of({"##", "##"}), 4},
      // The tail's last cell goes first, then the one it leaned on.
      {"a tail needing two passes", mask_of({"##..", "####", "##.."}), 6},
      {"a spur off a block", mask_of({"##.", "###", "##."}), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // clean_mask changes its argument, so it works on a copy of the case.
    Mask m = c.in;
    clean_mask(m);
    EXPECT_EQ(m.size(), c.left);
  }
  // A count alone could hide the wrong cells going, so this compares the cells themselves: the
  // block two wide and three high stays.
  Mask two = mask_of({"##..", "####", "##.."});
  clean_mask(two);
  EXPECT_EQ(two, mask_of({"##", "##", "##"}));
}

TEST(VillageMask, RoleTableOnASquareAndAnLBend) {
  const Mask square = mask_of({"###", "###", "###"});
  const std::map<std::pair<int, int>, std::string> want = {
      {{0, 0}, "outer_nw"}, {{1, 0}, "edge_n"}, {{2, 0}, "outer_ne"}, {{0, 1}, "edge_w"}, {{1, 1}, "fill"},
      {{2, 1}, "edge_e"},   {{0, 2}, "outer_sw"}, {{1, 2}, "edge_s"}, {{2, 2}, "outer_se"}};
  for (const auto& [cell, role] : want) {
    SCOPED_TRACE(testing::Message() << cell.first << "," << cell.second);
    EXPECT_EQ(cell_role(square, {cell.first, cell.second}), role);
  }
  // An L: the inner corners at the bend.
  const Mask l = mask_of({"###...", "###...", "######", "######", "######"});
  // All eight neighbours of these two cells are set, so lying next to the bend does not make them
  // corners.
  EXPECT_EQ(cell_role(l, {2, 3}), "fill");
  EXPECT_EQ(cell_role(l, {3, 3}), "fill");
  const Mask mirrored = mask_of({"...###", "...###", "######", "######"});
  EXPECT_EQ(cell_role(mirrored, {3, 2}), "inner_nw") << "north-west diagonal missing";
  const Mask low = mask_of({"######", "######", "###...", "###..."});
  // An inner role needs all four sides present and one diagonal missing; here that is the
  // south-east cell (3, 2).
  EXPECT_EQ(cell_role(low, {2, 1}), "inner_se");
  const Mask low_mirrored = mask_of({"######", "######", "...###", "...###"});
  EXPECT_EQ(cell_role(low_mirrored, {3, 1}), "inner_sw");
  // A missing side decides before diagonals do: (3, 2) has nothing to the north, (2, 1) nothing to
  // the east.
  EXPECT_EQ(cell_role(l, {3, 2}), "edge_n");
  EXPECT_EQ(cell_role(l, {2, 1}), "edge_e");
  EXPECT_EQ(cell_role(l, {2, 2}), "inner_ne") << "north-east diagonal missing";
}

// A sheet of 3 × 1 cells: (0,0) fully opaque, (1,0) opaque but one pixel,
// (2,0) an edge piece.
struct Sheet {
  Sheet() : image(48, 16, 0x408040ffu) {
    // Pixel (21, 7) lies in cell (1, 0) and gets alpha 0 with its colour unchanged, so only the
    // alpha can rule the cell out.
    image.set_pixel(16 + 5, 7, 0x40804000u);
    // Cell "9,9" lies outside the 3 × 1 sheet and "bad" is no cell at all. Among the objects, one
    // lamp has two numbers where four are needed, and the barrel has text in their place.
    record = engine::Dict::parse(R"({"cells": {
      "0,0": {"material": "grass", "role": "fill"},
      "1,0": {"material": "grass", "role": "fill"},
      "2,0": {"material": "grass", "role": "edge_n"},
      "9,9": {"material": "cobble", "role": "fill"},
      "bad": {"material": "grass", "role": "fill"}},
      "objects": [{"type": "lamp", "px": [0, 0, 16, 32]}, {"type": "lamp", "px": [1, 2]},
                  {"type": "lamp", "bbox": [1, 0, 1, 2]}, {"type": "barrel", "px": "x"}]})");
  }
  engine::Image image;
  engine::Dict record;
};

TEST(VillagePieces, AFillWithOneClearPixelIsNeverUsedAndAnEmptyRoleTakesFill) {
  Sheet s;
  const Pieces p = pieces_for(s.record, s.image, "grass");
  // Of the three grass entries marked fill, (1,0) fails on its clear pixel and "bad" on its key,
  // which leaves one.
  EXPECT_EQ(p.of("fill"), (std::vector<engine::Vector2i>{{0, 0}}));
  EXPECT_EQ(p.of("edge_n"), (std::vector<engine::Vector2i>{{2, 0}}));
  EXPECT_TRUE(p.of("edge_s").empty());
  engine::Rng rng(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pick(p, "fill", rng), (engine::Vector2i{0, 0}));
  // pick does not fall back to fill by itself; that happens in paint_mask below.
  EXPECT_FALSE(pick(p, "edge_s", rng));

  // A 3 × 3 mask: the top row takes edge_n (and outer corners, which have
  // no pieces, fall back to fill); every cell gets something.
  auto painted = paint_mask(mask_of({"###", "###", "###"}), p, rng);
  ASSERT_EQ(painted.size(), 9u);
  std::map<std::pair<int, int>, engine::Vector2i> at;
  for (const auto& [cell, piece] : painted) at[{cell.x, cell.y}] = piece;
  auto piece_at = [&at](int x, int y) { return at[std::make_pair(x, y)]; };
  EXPECT_EQ(piece_at(1, 0), (engine::Vector2i{2, 0})) << "edge_n";
  EXPECT_EQ(piece_at(0, 0), (engine::Vector2i{0, 0})) << "no outer_nw piece: fill";
  EXPECT_EQ(piece_at(1, 2), (engine::Vector2i{0, 0})) << "no edge_s piece: fill";

  // A material with no fill paints nothing where its role has no piece.
  const Pieces none = pieces_for(s.record, s.image, "dark_path");
  // The record has no dark_path cells, so neither the role nor the fallback offers a piece.
  EXPECT_TRUE(paint_mask(mask_of({"##", "##"}), none, rng).empty());
  EXPECT_TRUE(fill_rect({0, 0, 3, 2}, none, rng).empty());
  auto filled = fill_rect({4, 5, 3, 2}, p, rng);
  ASSERT_EQ(filled.size(), 6u);
  EXPECT_EQ(filled.front().first, (engine::Vector2i{4, 5}));
  // The rectangle is 3 wide, so index 3 is the first cell of its second row.
  EXPECT_EQ(filled[3].first, (engine::Vector2i{4, 6})) << "row by row";
}

TEST(VillageProps, RegionsFootPointsAndMissingTypes) {
  Sheet s;
  engine::LogCapture logs;
  // The caller keeps this set between calls. It is what silences the second barrel request,
  // leaving one warning for barrel and one for tree.
  std::set<std::string> warned;
  const auto lamps = objects_of_type(s.record, "lamp", &warned);
  ASSERT_EQ(lamps.size(), 2u) << "the one with two numbers is skipped";
  EXPECT_EQ(prop_region(lamps[0]), (engine::Rect2i{0, 0, 16, 32}));
  // Cells times 16: [1, 0, 1, 2] becomes x 16, y 0, width 16, height 32.
  EXPECT_EQ(prop_region(lamps[1]), (engine::Rect2i{16, 0, 16, 32})) << "bbox in cells";
  // Half the width to the left and the full height up: -16 / 2 and -32.
  EXPECT_EQ(prop_offset({0, 0, 16, 32}), (engine::Vector2{-8, -32})) << "bottom centre on the foot";
  EXPECT_TRUE(objects_of_type(s.record, "barrel", &warned).empty());
  EXPECT_TRUE(objects_of_type(s.record, "barrel", &warned).empty());
  EXPECT_TRUE(objects_of_type(s.record, "tree", &warned).empty());
  EXPECT_EQ(logs.entries().size(), 2u) << "one warning per type and build: " << logs.joined();
  EXPECT_TRUE(objects_of_type(engine::Dict(), "lamp").empty());
}

}  // namespace
}  // namespace client::dev::village::test
