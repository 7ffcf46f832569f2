// The touch world map's view rules: the clamp, zooming about a point,
// focusing, clustering, picking, the info line and the gesture reducer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/mapa/map_canvas_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
using M = MapCanvasModel;

MapCanvasModel view(Vector2 size = {800, 360}, double zoom = 1.0, Vector2 centre = {1024, 1024}) {
  MapCanvasModel m;
  m.set_size(size);
  m.set_view(zoom, centre);
  return m;
}

MapPoint at(Vector2 tile, const char* kind = "smith", bool on = true, bool hit = true) {
  MapPoint p;
  p.tile = tile;
  p.kind = kind;
  p.name = kind;
  p.on = on;
  p.hit = hit;
  return p;
}

TEST(MapCanvasModel, TheClampKeepsTheWorldFillingTheCanvas) {
  MapCanvasModel m = view({800, 360}, 0.01);
  EXPECT_DOUBLE_EQ(m.zoom(), 800.0 / 2048);  // the longer side spans the world
  EXPECT_FLOAT_EQ(m.centre().x, 1024);       // no room to pan along it
  m.pan({-300, 0});
  EXPECT_FLOAT_EQ(m.centre().x, 1024);
  m.set_view(2.0, {10, 2040});  // an edge: the centre is held half a view inside
  EXPECT_FLOAT_EQ(m.centre().x, 200);
  EXPECT_FLOAT_EQ(m.centre().y, 2048 - 90);
  m.set_view(50, {1024, 1024});
  EXPECT_DOUBLE_EQ(m.zoom(), M::ZOOM_MAX);
  // Map data with a side or half scale of 0 or below reads the defaults.
  struct Case {
    const char* map;
    double side;
    int half;
  };
  const Case cases[] = {{R"({"size_tiles": [0, 0], "half_scale": 0})", 2048, 4},
                        {R"({"size_tiles": [-5, 3], "half_scale": -2})", 2048, 4},
                        {R"({})", 2048, 4},
                        {R"({"size_tiles": [1024, 1024], "half_scale": 8})", 1024, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const Dict d = Dict::parse(c.map);
    EXPECT_EQ(M::side_of(d), c.side);
    EXPECT_EQ(M::half_scale_of(d), c.half);
  }
  // A tiny world never lets the minimum pass the maximum.
  m.set_side(10);
  m.set_view(1, {5, 5});
  EXPECT_DOUBLE_EQ(m.min_zoom(), M::ZOOM_MAX);
  EXPECT_DOUBLE_EQ(m.zoom(), M::ZOOM_MAX);
}

TEST(MapCanvasModel, ZoomingKeepsTheTileUnderThePoint) {
  MapCanvasModel m = view({800, 360}, 1.0, {1000, 1000});
  const Vector2 p{600, 100};
  const Vector2 before = m.to_tile(p);
  m.zoom_by(2.0, p);
  EXPECT_DOUBLE_EQ(m.zoom(), 2.0);
  EXPECT_NEAR(m.to_tile(p).x, before.x, 1e-3);
  EXPECT_NEAR(m.to_tile(p).y, before.y, 1e-3);
  EXPECT_NEAR(m.to_canvas(before).x, p.x, 1e-3);
  m.zoom_by(1 / 1.5);  // about the centre
  EXPECT_NEAR(m.zoom(), 2.0 / 1.5, 1e-9);
}

TEST(MapCanvasModel, FocusingTheHeroOrTheFirstMatch) {
  MapCanvasModel m = view({800, 360}, 0.5);
  m.focus_player({0, 0});
  EXPECT_EQ(m.centre(), Vector2(1028, 1028));
  EXPECT_DOUBLE_EQ(m.zoom(), 1.5);
  m.set_view(4.0, {500, 500});
  m.focus_player({700, 650});
  EXPECT_EQ(m.centre(), Vector2(700, 650));
  EXPECT_DOUBLE_EQ(m.zoom(), 4.0);  // never lowered
  const std::vector<MapPoint> s{at({100, 100}, "smith", false, true), at({300, 310}, "smith", true, false),
                                at({400, 420}), at({900, 900})};
  m.set_view(1.0, {1024, 1024});
  EXPECT_FALSE(m.focus_first_match(s, true));  // no query
  EXPECT_TRUE(m.focus_first_match(s, false));
  EXPECT_EQ(m.centre(), Vector2(400, 420));  // the first shown hit
  EXPECT_DOUBLE_EQ(m.zoom(), 3.0);
  const std::vector<MapPoint> none{at({100, 100}, "smith", true, false)};
  m.set_view(1.0, {1000, 1000});
  EXPECT_FALSE(m.focus_first_match(none, false));
  EXPECT_EQ(m.centre(), Vector2(1000, 1000));
}

TEST(MapCanvasModel, PinsClusterBelowZoomTwoWithoutAQuery) {
  // Three services 5 tiles apart around (1000, 1000), one far away, one off.
  const std::vector<MapPoint> s{at({1000, 1000}), at({1005, 1000}), at({1000, 1005}), at({1100, 1000}),
                                at({1002, 1002}, "smith", false)};
  struct Case {
    double zoom;
    bool query_empty;
    size_t pins;
  };
  const Case cases[] = {{1.0, true, 2}, {1.99, true, 2}, {2.0, true, 4}, {1.0, false, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    MapCanvasModel m = view({800, 360}, c.zoom, {1000, 1000});
    const auto pins = m.pins(s, c.query_empty);
    EXPECT_EQ(pins.size(), c.pins);
    if (c.pins == 2) {
      EXPECT_EQ(pins[0].count, 3);
      EXPECT_EQ(pins[0].service, 0);  // the first pin wins
    }
  }
}

TEST(MapCanvasModel, PicksClusterBadgesThenServicesThenPlacesButNeverDoors) {
  MapCanvasModel m = view({800, 360}, 1.0, {1000, 1000});
  const Vector2 c = m.to_canvas({1000, 1000});
  const std::vector<MapPoint> services{at({1000, 1000}), at({1010, 1000})};
  const std::vector<MapPoint> markers{at({1000, 1000}, "village"), at({1050, 1000}, "door"),
                                      at({1100, 1000}, "boss")};
  // 21.9 units away picks, 22.0 does not.
  std::vector<MapPin> none;
  EXPECT_EQ(m.pick(c + Vector2(21.9f, 0), none, services, markers).kind, MapPick::Kind::SERVICE);
  const MapPick far = m.pick(c + Vector2(0, 22.0f), none, services, markers);
  EXPECT_EQ(far.kind, MapPick::Kind::NONE);
  // Services before places; on equal distances the earlier service.
  const MapPick mid = m.pick(c + Vector2(5, 0), none, services, markers);
  EXPECT_EQ(mid.kind, MapPick::Kind::SERVICE);
  EXPECT_EQ(mid.index, 0);
  // A door is never picked, even under the finger; the boss is.
  EXPECT_EQ(m.pick(m.to_canvas({1050, 1000}), none, {}, markers).kind, MapPick::Kind::NONE);
  const MapPick boss = m.pick(m.to_canvas({1100, 1000}), none, {}, markers);
  EXPECT_EQ(boss.kind, MapPick::Kind::MARKER);
  EXPECT_EQ(boss.index, 2);
  // A cluster badge comes first; its tap zooms to 2.5 with it in place.
  const std::vector<MapPin> pins = m.pins(services, true);
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(m.pick(pins[0].at + Vector2(3, 3), pins, services, markers).kind, MapPick::Kind::CLUSTER);
  const Vector2 tile = m.to_tile(pins[0].at);
  m.zoom_to_cluster(pins[0].at);
  EXPECT_DOUBLE_EQ(m.zoom(), 2.5);
  EXPECT_NEAR(m.to_canvas(tile).x, pins[0].at.x, 1e-3);
  // Doors are drawn from zoom 3 on; named kinds labelled at every zoom.
  EXPECT_FALSE(m.marker_drawn(markers[1]));
  m.set_view(3.0, {1040, 1000});
  EXPECT_TRUE(m.marker_drawn(markers[1]));
  m.set_view(1.0, {1000, 1000});
  EXPECT_TRUE(m.marker_labelled(markers[0]));
  EXPECT_FALSE(m.marker_labelled(markers[2]));
}

TEST(MapCanvasModel, InfoLineNamesTheCategoryAndVillage) {
  MapPoint smith = at({1, 1}, "smith");
  smith.village = "Vila Nova";
  MapPoint place = at({1, 1}, "boss");
  struct Case {
    const MapPoint* p;
    const char* label;
    const char* line;
  };
  const Case cases[] = {{&smith, "Ferreiro", "Ferreiro · Vila Nova"},
                        {&place, "boss", ""},  // no category names the kind: the name alone
                        {&smith, "", "Vila Nova"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(M::info_line(*c.p, c.label), c.line);
  }
}

TEST(MapGestures, APinchEndingInAPanNeverTaps) {
  MapCanvasModel m = view({800, 360}, 1.0, {1000, 1000});
  MapGestures g(m);
  g.touch_down(0, {300, 180});
  g.touch_down(1, {500, 180});
  EXPECT_FALSE(g.dragging());
  g.touch_move(1, {520, 180});  // the first distance only
  EXPECT_DOUBLE_EQ(m.zoom(), 1.0);
  g.touch_move(1, {540, 180});  // 220 → 240
  EXPECT_NEAR(m.zoom(), 240.0 / 220.0, 1e-6);
  g.touch_up(1, {540, 180});
  EXPECT_TRUE(g.dragging());
  EXPECT_TRUE(g.moved());
  const Vector2 before = m.centre();
  g.touch_move(0, {290, 180});
  EXPECT_GT(m.centre().x, before.x);  // panning at once
  const auto out = g.touch_up(0, {290, 180});
  EXPECT_FALSE(out.tap.has_value());
}

TEST(MapGestures, PanOnlyPastEightUnitsAndATapOtherwise) {
  struct Case {
    float dx;
    bool moved;
  };
  for (const Case& c : {Case{8, false}, Case{9, true}}) {
    SCOPED_TRACE(c.dx);
    MapCanvasModel m = view({800, 360}, 2.0, {1000, 1000});
    MapGestures g(m);
    g.touch_down(0, {400, 180});
    g.touch_move(0, {400 + c.dx, 180});
    EXPECT_EQ(g.moved(), c.moved);
    EXPECT_EQ(m.centre(), Vector2(1000, 1000));  // the threshold's motion never moves
    g.touch_move(0, {420 + c.dx, 180});
    EXPECT_EQ(m.centre() != Vector2(1000, 1000), c.moved);
    const auto out = g.touch_up(0, {420 + c.dx, 180});
    EXPECT_FALSE(out.tap.has_value());
  }
  // A still press and release is a tap, by finger or pointer.
  MapCanvasModel m = view();
  MapGestures g(m);
  g.touch_down(0, {100, 100});
  EXPECT_EQ(g.touch_up(0, {102, 101}).tap, Vector2(102, 101));
  g.mouse_button(true, {50, 50});
  EXPECT_EQ(g.mouse_button(false, {50, 50}).tap, Vector2(50, 50));
  g.wheel(true, {400, 180});
  EXPECT_DOUBLE_EQ(m.zoom(), 1.25);
  g.wheel(false, {400, 180});
  EXPECT_DOUBLE_EQ(m.zoom(), 1.0);
}

}  // namespace
}  // namespace client
