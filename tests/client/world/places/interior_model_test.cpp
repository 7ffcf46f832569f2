/*
 * Feeds hand-written tables of input and expected output to the free functions of the interior
 * model: wall rectangles, animated tiles, ids, door and exit points, and floor parsing. No scene
 * tree or actor is built; facades and floors are parsed from short JSON texts in place. Table
 * loops put the case in a scoped trace, so a failure names the row it came from. The floor cases
 * add the fields they share before parsing, which leaves just the door, link and dungeon keys in
 * the table.
 */
#include "client/world/places/interior_model.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "engine/io/dict.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Rect2;
using interior::Cell;

// Pixels count from cell (0,0), 32 to a cell, and the border ring lies one cell outside, hence the
// -32. Blocked neighbours in a row join up with the ring: "1" on a width of 3 blocks cells 1 and
// 2, which merge with the right border into one rectangle at x 32, 3 * 32 wide.
TEST(InteriorModel, WallsMergeRunsInsideABorderRing) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::string> walk;
    std::vector<Rect2> want;
  } cases[] = {
      {"a 1101 row", 4, 1, {"1101"},
       {Rect2(-32, -32, 6 * 32, 32), Rect2(-32, 0, 32, 32), Rect2(64, 0, 32, 32), Rect2(128, 0, 32, 32),
        Rect2(-32, 32, 6 * 32, 32)}},
      {"a short row blocks its missing cells", 3, 1, {"1"}, {Rect2(-32, -32, 5 * 32, 32), Rect2(-32, 0, 32, 32),
                                                             Rect2(32, 0, 3 * 32, 32), Rect2(-32, 32, 5 * 32, 32)}},
      {"missing rows are blocked", 2, 2, {"11"},
       {Rect2(-32, -32, 4 * 32, 32), Rect2(-32, 0, 32, 32), Rect2(64, 0, 32, 32), Rect2(-32, 32, 4 * 32, 32),
        Rect2(-32, 64, 4 * 32, 32)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = interior::wall_rects(c.w, c.h, c.walk);
    // Stops the test on a count mismatch, because the loop below indexes both lists. Order matters
    // too: top border, rows downwards from left to right, bottom border.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].position, c.want[i].position);
      EXPECT_EQ(got[i].size, c.want[i].size);
    }
  }
}

TEST(InteriorModel, AnimatedTilesFollowTheClock) {
  std::map<int, interior::Anim> anims;
  // Frames, their durations in ms and the sum. Map values are one above the tile index, so value 5
  // looks up key 4; at clock 1350, 1350 mod 400 = 150 is past the first 100 ms and gives tile 6.
  anims[4] = {{5, 6}, {100, 300}, 400};
  // Zero durations with a total of 1: value 10 still gets the first frame, whatever the clock.
  anims[9] = {{1, 2}, {0, 0}, 1};
  struct Case {
    int value;
    uint64_t clock;
    int want;
  } cases[] = {{5, 0, 5}, {5, 99, 5}, {5, 100, 6}, {5, 399, 6}, {5, 400, 5}, {5, 1350, 6}, {5, 1250, 5},
               {10, 777, 1}, {0, 0, -1}, {-3, 0, -1}, {1, 0, 0}, {3, 50, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.clock));
    EXPECT_EQ(interior::tile_of(c.value, anims, c.clock), c.want);
  }
}

TEST(InteriorModel, IdsCellsAndPoints) {
  for (const auto& [id, ok] : std::vector<std::pair<std::string, bool>>{
           {"casa_capital", true}, {"gruta-2", true}, {"", false}, {"../x", false}, {"a/b", false},
           {std::string(64, 'a'), true}, {std::string(65, 'a'), false}, {"a b", false}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(interior::plain_id(id), ok);
  }
  EXPECT_EQ(interior::local_cell(100, 70), (Cell{3, 2}));
  // Rounds down, not towards zero: -1 belongs to cell -1, left of the floor.
  EXPECT_EQ(interior::local_cell(-1, 70), (Cell{-1, 2}));
  EXPECT_EQ(interior::cell_center({0, 0}), engine::Vector2(-16368, -16368));
  const Dict f = engine::parse_json(R"({"door_tile":[10,20],"door_px":[100,3],"exit_tile":[10,21],"object":"fac.casa","village":"v"})").value();
  // x is the first door_px number doubled, 100 * 2; y is the middle of the door's tile row, 20 *
  // 32 + 16.
  EXPECT_EQ(interior::door_point(f), engine::Vector2(200, 656));
  EXPECT_EQ(interior::exit_point(f), engine::Vector2(336, 688));
  EXPECT_EQ(interior::door_trigger_size(f), engine::Vector2(48, 32));
  EXPECT_EQ(interior::door_name(f), "Door_v_casa");
  EXPECT_EQ(interior::door_trigger_size(engine::parse_json(R"({"kind":"trapdoor"})").value()), engine::Vector2(32, 32));
  EXPECT_EQ(interior::instance_id("casa", 3, false, true, false), "casa#3");
  EXPECT_EQ(interior::instance_id("casa", 3, false, false, true), "casa#3");
  EXPECT_EQ(interior::instance_id("casa", 3, false, false, false), "");
  // With the first flag set the id is empty even though both later flags are on; without it,
  // either of those is enough.
  EXPECT_EQ(interior::instance_id("gruta", 3, true, true, true), "");
}

TEST(InteriorModel, EveryFloorWithoutAWayOnGetsAnExit) {
  struct Case {
    const char* json;
    std::optional<Cell> want;
    bool fault;
  } cases[] = {
      {R"({"spawn":[2,3]})", Cell{2, 3}, false},                        // a plain interior leaves at its spawn
      {R"({"spawn":[2,3],"door":7})", Cell{2, 3}, false},
      {R"({"spawn":[2,3],"door":{"cell":[3,1]}})", Cell{3, 1}, false},
      {R"({"spawn":[2,3],"dungeon":true,"door":{"cell":[0,0]}})", Cell{0, 0}, false},
      {R"({"spawn":[2,3],"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, false},  // leaves by its stairs
      {R"({"spawn":[2,3],"dungeon":true,"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, false},
      {R"({"spawn":[2,3],"door":{}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{"cell":"x"}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{"cell":[4,1]}})", Cell{2, 3}, true},    // outside the 4 x 4 floor
      {R"({"spawn":[2,3],"door":{"cell":[-1,0]}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{},"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, true},
      {R"({"spawn":[2,3],"dungeon":true})", Cell{2, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Dict d = engine::parse_json(c.json).value();
    d["id"] = "f";
    d["size"] = Dict::array({4, 4});
    // One row for a floor four high. The door at [3,1] has no walk row and is still accepted, so
    // its check is on the size, not on walkable ground.
    d["walk"] = Dict::array({"1111"});
    const auto f = interior::parse_floor(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->door, c.want);
    // Door and fault are checked apart: a bad door entry falls back to the spawn, or to none where
    // links exist, and still reports its fault.
    EXPECT_EQ(!f->door_fault.empty(), c.fault) << f->door_fault;
  }
  EXPECT_FALSE(interior::parse_floor(engine::parse_json(R"({"id":"f","size":[2,2]})").value()));
}

}  // namespace
}  // namespace client::test
