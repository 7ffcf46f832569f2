/*
 * Builds ribbons from points, a width, a curve, a gradient or a texture, and checks the vertices
 * and indices they produce without rendering anything, so no GL context is needed. The ribbon
 * tests set up a node, then go through one helper that rebuilds the draw list before handing it
 * out. On a straight line the vertices come in pairs, one on either side, in the order of the
 * points. Gradient and Curve are also tested on their own, for input that is not a number.
 */
#include "engine/render/ribbon_2d.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;

namespace {

// The sign gives the winding: (0,0), (1,0), (0,1) yields 0.5, and swapping any two corners yields
// -0.5.
float signed_area(Vector2 a, Vector2 b, Vector2 c) { return (b - a).cross(c - a) * 0.5f; }

// The list belongs to the node, so r has to outlive the reference.
const DrawList& drawn(Ribbon2D& r) {
  r.update_draw_list();
  return r.draw_list();
}

}  // namespace

TEST(RibbonTest, WidthCurveAndGradientAtTheEnds) {
  struct Case {
    const char* name;
    Gradient::Mode mode;
    Color quarter;  // colour at the point a quarter along
  };
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  // At 0.25 the stepped gradient still holds the stop at 0, while the smooth one is halfway
  // between the stops at 0 and 0.5.
  const Case cases[] = {{"stepped", Gradient::Mode::Stepped, red}, {"smooth", Gradient::Mode::Smooth, red.lerp(green, 0.5f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ribbon2D r;
    // The middle point is a quarter along by distance but halfway by index, so measuring by index
    // would fail the colour and width checks.
    r.set_points({{0, 0}, {25, 0}, {100, 0}});
    r.set_width(10);
    // A quarter along, the curve gives 0.05 + 0.95 x 0.25 = 0.2875, which makes the half width
    // 1.4375.
    r.set_width_curve(Curve({{0, 0.05f}, {1, 1}}));
    r.set_gradient(Gradient({{0.0f, red}, {0.5f, green}, {1.0f, blue}}, c.mode));
    const DrawList& l = drawn(r);
    ASSERT_EQ(l.commands().size(), 1u);
    const auto& v = l.vertices();
    ASSERT_GE(v.size(), 6u);
    // Start: half of 10 x 0.05 either side; end: half of 10.
    EXPECT_NEAR(v[0].pos.y - v[1].pos.y, 0.5f, 1e-4);
    EXPECT_NEAR(std::fabs(v[0].pos.y), 0.25f, 1e-4);
    EXPECT_NEAR(std::fabs(v[v.size() - 1].pos.y), 5.0f, 1e-4);
    EXPECT_NEAR(std::fabs(v[v.size() - 2].pos.y), 5.0f, 1e-4);
    EXPECT_EQ(v[0].color, red);
    EXPECT_EQ(v[v.size() - 1].color, blue);
    EXPECT_NEAR(v[2].color.r, c.quarter.r, 1e-4);
    EXPECT_NEAR(v[2].color.g, c.quarter.g, 1e-4);
    // The quarter point is a quarter along the curve too.
    EXPECT_NEAR(std::fabs(v[2].pos.y), 5.0f * (0.05f + 0.95f * 0.25f), 1e-3);
  }
}

TEST(RibbonTest, TrailDropsItsOldestPoint) {
  Ribbon2D r;
  for (int i = 0; i < 5; ++i) r.add_point({float(i) * 10, 0});
  // Built once before the removals, so that the redraw flag checked below speaks for them and not
  // for the points just added.
  drawn(r);
  r.remove_point(0);
  // Four points remain, at indices 0 to 3, so 9 and -1 are out of range and must change nothing.
  r.remove_point(9);
  r.remove_point(-1);
  EXPECT_TRUE(r.is_redraw_queued());
  ASSERT_EQ(r.get_point_count(), 4);
  EXPECT_EQ(r.get_points().front(), Vector2(10, 0));
  EXPECT_NEAR(drawn(r).vertices().front().pos.x, 10, 1e-4) << "the strip starts at the new oldest point";
}

TEST(RibbonTest, TextureStretchesOnceAlongTheLength) {
  Ribbon2D r;
  r.set_texture(Texture::create_from_image(Image(8, 4, 0xffffffffu)));
  r.set_points({{0, 0}, {30, 0}, {30, 10}});  // 30 + 10: the corner is at 0.75
  const auto& v = drawn(r).vertices();
  EXPECT_FLOAT_EQ(v.front().uv.x, 0.0f);
  EXPECT_FLOAT_EQ(v.back().uv.x, 1.0f);
  bool corner = false;
  // Searched for rather than indexed, since the number of vertices a corner produces is not fixed
  // here.
  for (const Vertex& x : v) corner |= std::fabs(x.uv.x - 0.75f) < 1e-5f;
  EXPECT_TRUE(corner);
}

TEST(RibbonTest, SharpTurnsNeverFoldOver) {
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    float width;
  };
  // Tight turns and segments shorter than the half width are where the inner edge can overshoot
  // its neighbour: 3 long against a half width of 5 in the short-segment row.
  const Case cases[] = {
      {"hairpin", {{0, 0}, {100, 0}, {0, 4}}, 12},
      {"hairpin the other way", {{0, 0}, {100, 0}, {0, -4}}, 12},
      {"right angle", {{0, 0}, {50, 0}, {50, 50}}, 20},
      {"short segments at a wide turn", {{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 10},
      {"zigzag", {{0, 0}, {10, 30}, {20, 0}, {30, 30}, {40, 0}}, 16},
      {"gentle bend", {{0, 0}, {50, 0}, {100, 10}}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ribbon2D r;
    r.set_width(c.width);
    r.set_points(c.points);
    const DrawList& l = drawn(r);
    const auto& v = l.vertices();
    const auto& idx = l.indices();
    ASSERT_FALSE(idx.empty());
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      float a = signed_area(v[idx[i]].pos, v[idx[i + 1]].pos, v[idx[i + 2]].pos);
      // Triangles may collapse to zero area, but none may wind the other way; the tolerance
      // absorbs rounding.
      EXPECT_GE(a, -1e-3f) << "triangle " << i / 3 << " is turned over";
    }
    // No vertex strays further from its point than a mitre limit allows.
    for (const Vertex& x : v) {
      float best = 1e9f;
      for (Vector2 p : c.points) best = std::min(best, x.pos.distance_to(p));
      EXPECT_LE(best, c.width * 0.5f * Ribbon2D::MITER_LIMIT + 1e-3f);
    }
  }
}

TEST(RibbonTest, GradientAndCurveDropPointsThatAreNotNumbers) {
  // Sorting them would be undefined; they are left out instead.
  Gradient g({{NAN, Color(1, 0, 0, 1)}, {0.0f, Color(0, 0, 1, 1)}, {INFINITY, Color(0, 1, 0, 1)}, {1.0f, Color::white()}});
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.sample(0), Color(0, 0, 1, 1));
  g.add(NAN, Color::black());
  EXPECT_EQ(g.stops.size(), 2u);
  // A point goes if either coordinate is NaN, leaving (0, 0.2) and (1, 1), whose midpoint is 0.6.
  Curve c({{0.5f, NAN}, {0, 0.2f}, {NAN, 3}, {1, 1}});
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_NEAR(c.sample(0.5f), 0.6f, 1e-6);
  // A position that is not a number falls back to the first point's value.
  EXPECT_EQ(c.sample(NAN), 0.2f);
}

TEST(RibbonTest, TooFewPointsOrBadWidthDrawNothing) {
  LogCapture log;
  struct Case {
    const char* name;
    std::vector<Vector2> points;
    float width;
  };
  const Case cases[] = {
      {"no points", {}, 10},
      {"one point", {{5, 5}}, 10},
      {"the same point twice", {{5, 5}, {5, 5}}, 10},
      {"a non-finite point leaves one", {{5, 5}, {NAN, 1}}, 10},
      {"negative width", {{0, 0}, {10, 0}}, -3},
      {"width not a number", {{0, 0}, {10, 0}}, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ribbon2D r;
    r.set_points(c.points);
    r.set_width(c.width);
    EXPECT_TRUE(drawn(r).empty());
  }
  // Two rows have a bad width, each on its own node.
  EXPECT_EQ(log.count("width"), 2u) << "one per node";
  EXPECT_EQ(log.count("non-finite"), 1u);
}
