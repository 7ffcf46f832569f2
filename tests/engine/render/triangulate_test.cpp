/*
 * Runs triangulate_polygon over a table of good and bad outlines, then checks how DrawList treats
 * a polygon that cannot be triangulated. A good outline passes when its indices are in range and
 * its triangles' areas add up to the area of the outline. A bad one must leave the index list
 * untouched and give a reason. The DrawList test submits the same bad polygon twice and then a
 * good one, to check the log and the recorded commands.
 */
#include "engine/render/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"

using namespace engine;

namespace {

// Shoelace sum, with the last point joined back to the first. Taking the absolute value makes the
// winding irrelevant: (0,0), (10,0), (0,10) sums to 100 and gives 50.
double area_of(const std::vector<Vector2>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % p.size()];
    a += double(u.x) * v.y - double(v.x) * u.y;
  }
  return std::fabs(a) * 0.5;
}

// Each triangle's area counts as positive, so overlapping triangles push the total above the
// polygon's area instead of cancelling out.
double triangles_area(const std::vector<Vector2>& p, const std::vector<uint32_t>& idx) {
  double a = 0;
  for (size_t i = 0; i < idx.size(); i += 3) a += area_of({p[idx[i]], p[idx[i + 1]], p[idx[i + 2]]});
  return a;
}

struct Case {
  const char* name;
  std::vector<Vector2> points;
  bool ok;
};

}  // namespace

TEST(Triangulate, TableOfShapes) {
  const std::vector<Case> cases = {
      {"triangle", {{0, 0}, {10, 0}, {0, 10}}, true},
      {"square cw (screen)", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
      {"square ccw", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
      {"concave L", {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}}, true},
      {"concave arrow", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, true},
      {"star (concave, 10 points)",
       {{50, 0}, {61, 35}, {98, 35}, {68, 57}, {79, 91}, {50, 70}, {21, 91}, {32, 57}, {2, 35}, {39, 35}},
       true},
      {"collinear point on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true},
      {"bow tie (self-intersecting)", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
      {"figure eight", {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {20, 20}, {20, 0}}, false},
      {"all collinear", {{0, 0}, {5, 0}, {10, 0}}, false},
      {"two points", {{0, 0}, {5, 5}}, false},
      {"empty", {}, false},
      {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {0, 10}}, false},
      {"spike folding back", {{0, 0}, {10, 0}, {20, 0}, {10, 0.0f}, {0, 10}}, false},
      {"vertex touching an edge", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, false},
      {"nan", {{0, 0}, {NAN, 0}, {0, 10}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> idx{7, 7, 7};  // appended to, never cleared
    std::string reason;
    bool ok = triangulate_polygon(c.points, idx, &reason);
    EXPECT_EQ(ok, c.ok) << reason;
    if (c.ok) {
      // The three 7s put in beforehand are left out of the count. This is an ASSERT because
      // triangles_area reads the indices three at a time.
      ASSERT_EQ((idx.size() - 3) % 3, 0u);
      std::vector<uint32_t> tris(idx.begin() + 3, idx.end());
      for (uint32_t i : tris) EXPECT_LT(i, c.points.size());
      // The triangles cover exactly the polygon's area.
      EXPECT_NEAR(triangles_area(c.points, tris), area_of(c.points), 1e-3);
    } else {
      EXPECT_EQ(idx.size(), 3u) << "a refusal adds nothing";
      EXPECT_FALSE(reason.empty());
    }
  }
}

TEST(Triangulate, DrawListRefusesBadPolygonWithOneLogLine) {
  // Clears the record of warnings already given, so that one logged earlier in the same run cannot
  // silence the line counted below.
  reset_warn_once_keys();
  LogCapture logs;
  DrawList list;
  EXPECT_FALSE(list.draw_colored_polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, Color::white()));
  EXPECT_FALSE(list.draw_colored_polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, Color::white()));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(logs.count("polygon refused"), 1u);
  // A valid polygon must still be drawn after the refusals, and it is the only one to leave a
  // command.
  EXPECT_TRUE(list.draw_colored_polygon({{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}}, Color::white()));
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].index_count, 12u);  // 6 points, 4 triangles
}
