// The combat area's rules: world taps by finger, the touch scale, docking
// and the gather button's verb and tool.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/ui/mobile/hud/combate/arc_model.h"
#include "client/ui/mobile/hud/combate/touch_router.h"

namespace client {
namespace {

using engine::Vector2;

TEST(TouchRouter, WorldTapsAreShortAndStill) {
  struct Case {
    const char* name;
    int64_t held;
    Vector2 drift;       // at release
    Vector2 drag_drift;  // a drag on the way, {} for none
    bool tap;
  };
  const Case cases[] = {
      {"300 ms, 14 px", 300, {14, 0}, {}, true},
      {"301 ms", 301, {}, {}, false},
      {"15 px at release", 100, {15, 0}, {}, false},
      {"dragged 15 px and back", 100, {}, {0, 15}, false},
      {"dragged 14 px and back", 100, {}, {0, 14}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchRouter r;
    const Vector2 at{400, 200};
    r.candidate(2, at, 1000);
    if (c.drag_drift != Vector2()) r.drag(2, at + c.drag_drift);
    const auto tap = r.release(2, at + c.drift, 1000 + c.held);
    EXPECT_EQ(tap.has_value(), c.tap);
    if (tap) EXPECT_EQ(*tap, at + c.drift);
    EXPECT_FALSE(r.has_candidate(2));
  }
  // Fingers are apart: the mouse (99) and a second finger each tap alone.
  TouchRouter r;
  r.candidate(0, {10, 10}, 0);
  r.candidate(TouchRouter::MOUSE_INDEX, {500, 300}, 0);
  r.drag(0, {100, 10});
  EXPECT_TRUE(r.release(TouchRouter::MOUSE_INDEX, {500, 300}, 50).has_value());
  EXPECT_FALSE(r.release(0, {10, 10}, 60).has_value());
  EXPECT_FALSE(r.release(5, {10, 10}, 60).has_value());  // no press seen
  r.candidate(1, {10, 10}, 0);
  r.clear();
  EXPECT_FALSE(r.release(1, {10, 10}, 10).has_value());
}

TEST(TouchRouter, TouchScaleDockingAndGathering) {
  struct Scale {
    double setting;
    float k;
  };
  const Scale scales[] = {{0.33, 0.998f}, {0, 0.8f}, {1, 1.4f}, {-2, 0.8f}, {7, 1.4f},
                          {std::numeric_limits<double>::quiet_NaN(), 0.8f}};
  for (const Scale& s : scales) {
    SCOPED_TRACE(s.setting);
    EXPECT_NEAR(TouchRouter::btn_scale(s.setting), s.k, 1e-5);
  }
  // The arc at (0, 0), the strip at (144k, 0), the pill at (166k, 40k).
  const Vector2 safe{820, 366};
  const Vector2 arc{ArcModel::arc_width(), ArcModel::arc_height()};
  EXPECT_EQ(TouchRouter::dock(safe, arc, {0, 0}, 1, false), Vector2(684, 194));
  EXPECT_EQ(TouchRouter::dock(safe, arc, {0, 0}, 1, true), Vector2(0, 194));
  EXPECT_EQ(TouchRouter::dock(safe, {116, 36}, {144, 0}, 1, false), Vector2(560, 330));
  EXPECT_EQ(TouchRouter::dock(safe, {72, 36}, {166, 40}, 1, true), Vector2(166, 290));
  const Vector2 big = TouchRouter::dock(safe, arc, {0, 0}, 1.4f, false);
  EXPECT_NEAR(big.x + arc.x * 1.4f, safe.x, 1e-3);  // the outer corner stays
  EXPECT_NEAR(big.y + arc.y * 1.4f, safe.y, 1e-3);

  struct Gather {
    const char* kind;
    int tier;
    const char* verb;
    const char* tid;
  };
  const Gather gathers[] = {{"ore", 2, "Coletar", "pickaxe_t2"}, {"tree", 1, "Coletar", "hatchet_t1"},
                            {"herb", 0, "Coletar", "sickle_t1"}, {"fish", 3, "Pescar", "rod_t3"},
                            {"crystal", 1, "Coletar", ""}};
  for (const Gather& g : gathers) {
    SCOPED_TRACE(g.kind);
    EXPECT_EQ(TouchRouter::gather_verb(g.kind), g.verb);
    EXPECT_EQ(TouchRouter::gather_icon_tid(g.kind, g.tier), g.tid);
  }
}

}  // namespace
}  // namespace client
