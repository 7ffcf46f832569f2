/*
 * Checks the map's arithmetic and marker rules on plain values, with no window or scene tree. A
 * MapView holds its size in pixels, a zoom and a centre in tiles; clamp() brings zoom and centre
 * within the world, and the conversions, wheel and pan work from them. The other tests cover
 * telling a click from a drag, which markers are drawn, named or clickable, how nearby services
 * merge into one entry, and how points are looked up by area.
 */
#include "client/windows/map/map_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace client {
namespace {

// Half of this view is 330 by 250 pixels, numbers that return in the expectations below. At zoom 1
// a tile covers one pixel.
MapView canvas(float w = 660, float h = 500) {
  MapView v;
  v.size = {w, h};
  return v;
}

// The lowest zoom is where the world just fills the longer side: 660 / 2048 = 0.322. The centre
// stays half a view from the edges, so at zoom 1 {0, 2048} becomes {330, 1798}. In the 100-tile
// world the zoom rises to 6.6, half the height is 250 / 6.6 = 37.9 tiles, and the centre's y moves
// from 0 to there.
TEST(MapView, FitZoomAndClamp) {
  struct Case {
    const char* name;
    float size_tiles;
    float zoom_in;
    engine::Vector2 centre_in;
    float zoom;
    engine::Vector2 centre;
  } cases[] = {
      {"initial zoom raised to fit", 2048, 0.25f, {1024, 1024}, 660.0f / 2048, {1024, 1024}},
      {"capped at 8", 2048, 20, {1024, 1024}, 8, {1024, 1024}},
      {"centre kept half a view from the corner", 2048, 1, {0, 2048}, 1, {330, 2048 - 250}},
      {"no size reads 2048", 0, 0.1f, {1024, 1024}, 660.0f / 2048, {1024, 1024}},
      {"nan size reads 2048", NAN, 0.1f, {1024, 1024}, 660.0f / 2048, {1024, 1024}},
      {"small world", 100, 1, {0, 0}, 6.6f, {50, 50 - 50 + 500 / 6.6f / 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapView v = canvas();
    // Zero and NaN both have to be caught here. A test such as size <= 0 is false for NaN and
    // would let it through.
    v.set_world_tiles(c.size_tiles);
    v.zoom = c.zoom_in;
    v.centre = c.centre_in;
    v.clamp();
    EXPECT_NEAR(v.zoom, c.zoom, 1e-4);
    EXPECT_NEAR(v.centre.x, c.centre.x, 1e-3);
    EXPECT_NEAR(v.centre.y, c.centre.y, 1e-3);
  }
  // A view whose world size was not set ends at the same lowest zoom as one of 2048 tiles.
  MapView v = canvas();
  v.clamp();
  EXPECT_NEAR(v.zoom, 0.322, 1e-3);
}

TEST(MapView, WheelZoomsAboutTheCursorUpToTheCap) {
  MapView v = canvas();
  v.zoom = 1.0f;
  v.clamp();
  const engine::Vector2 cursor(400, 300);
  // Taken after the clamp, which may move the centre and with it the tile under the cursor.
  const engine::Vector2 under = v.to_tile(cursor);
  float expected = 1.0f;
  for (int step = 1; step <= 10; ++step) {
    SCOPED_TRACE(step);
    v.wheel(cursor, true);
    // Nine steps reach 1.25^9 = 7.45 and the tenth would give 9.31, so it stops at 8. The tile
    // must hold still on that shortened step too, so the shift has to follow the zoom really
    // reached.
    expected = std::min(expected * 1.25f, 8.0f);
    EXPECT_NEAR(v.zoom, expected, 1e-4);
    engine::Vector2 now = v.to_tile(cursor);
    EXPECT_NEAR(now.x, under.x, 1e-2);
    EXPECT_NEAR(now.y, under.y, 1e-2);
  }
  EXPECT_FLOAT_EQ(v.zoom, 8.0f);
  v.wheel(cursor, false);
  EXPECT_NEAR(v.zoom, 6.4f, 1e-4);
}

TEST(MapView, ConversionsPanAndFocus) {
  MapView v = canvas();
  v.zoom = 2;
  v.centre = {1000, 1000};
  EXPECT_EQ(v.to_screen({1000, 1000}), engine::Vector2(330, 250));
  // (1010 - 1000) × 2 + 330 = 350, and (990 - 1000) × 2 + 250 = 230.
  EXPECT_EQ(v.to_screen({1010, 990}), engine::Vector2(350, 230));
  EXPECT_EQ(v.to_tile({350, 230}), engine::Vector2(1010, 990));
  // Pan takes pixels and moves the centre the opposite way, so the map follows the pointer: 20 px
  // at zoom 2 are 10 tiles, from 1000 to 990.
  v.pan({20, -10});
  EXPECT_EQ(v.centre, engine::Vector2(990, 1005));
  v.focus({500, 600}, 3.0f);
  EXPECT_FLOAT_EQ(v.zoom, 3.0f);
  EXPECT_EQ(v.centre, engine::Vector2(500, 600));
  EXPECT_EQ(tile_text({12.9f, 7.2f}), "Tile 12, 7");
}

TEST(MapView, DragThreshold) {
  struct Case {
    const char* name;
    std::vector<engine::Vector2> steps;
    bool click;
  } cases[] = {{"still", {}, true},
               {"sub-pixel jitter", {{0.3f, 0.3f}, {0.2f, -0.4f}}, true},
               {"a few pixels", {{2, 1}, {1, 0}}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapDrag d;
    d.press();
    for (auto s : c.steps) d.step(s);
    EXPECT_EQ(d.release(), c.click);
  }
}

// The three answers are separate: with towns off a village is not drawn but still counts as named
// and clickable, so neither of those implies that a marker is on screen. A door is drawn from zoom
// 3 on, but takes clicks only with poi on.
TEST(MapView, MarkerFilters) {
  MapFilters defaults;
  MapFilters poi_on;
  poi_on.poi = true;
  MapFilters town_off;
  town_off.town = false;
  struct Case {
    const char* kind;
    float zoom;
    const MapFilters* filters;
    bool drawn, named, clickable;
  } cases[] = {
      {"capital", 0.3f, &defaults, true, true, true},    {"village", 0.3f, &town_off, false, true, true},
      {"door", 2.9f, &defaults, false, true, false},     {"door", 3.0f, &defaults, true, true, false},
      {"door", 3.0f, &poi_on, true, true, true},         {"poi", 1.0f, &defaults, false, false, false},
      {"poi", 1.5f, &poi_on, true, true, true},          {"reserved", 1.0f, &town_off, false, true, false},
      {"cave", 1.0f, &defaults, true, false, true},      {"trapdoor", 1.5f, &defaults, true, true, true},
      {"shrine", 1.0f, &town_off, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.zoom));
    EXPECT_EQ(marker_drawn(c.kind, c.zoom, *c.filters), c.drawn);
    EXPECT_EQ(marker_named(c.kind, c.zoom), c.named);
    EXPECT_EQ(marker_clickable(c.kind, *c.filters), c.clickable);
  }
}

// An entry is the index of its first point in the input, not renumbered for points left out, and
// the number of points it holds. Exactly 26 px from the player is kept, and exactly 34 px between
// points stays apart. In the third case 133 joins 100, 200 starts its own entry, and 167 is 67 px
// from the first but 33 from 200, so it joins that one.
TEST(MapView, ServiceGrouping) {
  const engine::Vector2 player(0, 0);
  struct Case {
    const char* name;
    std::vector<engine::Vector2> points;
    bool grouping;
    bool with_player;
    std::vector<std::pair<size_t, int>> entries;
  } cases[] = {
      {"near the player left out", {{10, 10}, {100, 0}}, true, true, {{1, 1}}},
      {"25.9 px from the player left out, 26 kept", {{25.9f, 0}, {0, 26}}, true, true, {{1, 1}}},
      {"joins the first entry within 34", {{100, 0}, {133, 0}, {200, 0}, {167, 0}}, true, true, {{0, 2}, {2, 2}}},
      {"34 px apart stays apart", {{100, 0}, {134, 0}}, true, true, {{0, 1}, {1, 1}}},
      {"no grouping: all, player ignored", {{10, 10}, {11, 10}}, false, true, {{0, 1}, {1, 1}}},
      {"no player: nothing left out", {{10, 10}}, true, false, {{0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = group_services(c.points, c.grouping, c.with_player ? &player : nullptr);
    ASSERT_EQ(got.size(), c.entries.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first, c.entries[i].first);
      EXPECT_EQ(got[i].count, c.entries[i].second);
    }
  }
  // Grouping ends at zoom 2, and a non-empty text turns it off below that too.
  EXPECT_TRUE(map_grouping(1.9f, ""));
  EXPECT_FALSE(map_grouping(2.0f, ""));
  EXPECT_FALSE(map_grouping(1.0f, "ferreiro"));
}

// With cells of 64, points 0, 2 and 4 lie in three different cells and still come back in the
// order they were added. Point 5 checks that a negative coordinate is found as well.
TEST(MapView, BucketsKeepFileOrder) {
  MapBuckets b(64);
  const engine::Vector2 tiles[] = {{500, 500}, {10, 10}, {520, 490}, {2000, 2000}, {450, 600}, {-5, 3}};
  for (size_t i = 0; i < std::size(tiles); ++i) b.add(i, tiles[i]);
  EXPECT_EQ(b.query({400, 400}, {600, 600}), (std::vector<size_t>{0, 2, 4}));
  EXPECT_EQ(b.query({-64, -64}, {64, 64}), (std::vector<size_t>{1, 5}));
  EXPECT_TRUE(b.query({1000, 1000}, {1100, 1100}).empty());
}

}  // namespace
}  // namespace client
