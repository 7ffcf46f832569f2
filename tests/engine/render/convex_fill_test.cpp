// A convex fill of one colour cut into few large triangles covers exactly
// the pixels that a fan of slivers from its centre covered: each pixel centre
// once, none twice (a translucent colour shows both faults).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

constexpr Vector2i SIZE{96, 72};
const Color FILL(0.9f, 0.5f, 0.1f, 0.5f);

// The record holds just a pointer, so the list must live until the render is done.
CanvasItemRecord item(const DrawList& list) {
  CanvasItemRecord r;
  r.list = &list;
  r.blend = BlendMode::Mix;
  r.modulate = Color::white();
  return r;
}

// The fan from the centre of every contour point, as fills were cut before.
void fan(DrawList& list, const std::vector<Vector2>& contour, Vector2 centre) {
  // Vertex 0 is the centre and contour point i is vertex 1 + i. The modulo closes the loop: with 4
  // points the last triangle is 0, 4, 1.
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  v.push_back({centre, {0, 0}, FILL});
  for (Vector2 p : contour) v.push_back({p, {0, 0}, FILL});
  const auto n = uint32_t(contour.size());
  for (uint32_t i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  list.draw_triangles(v, idx);
}

// The mean of a convex contour's points lies inside it, which the fan needs to cover the shape
// without folding over itself. An empty contour would divide by zero.
Vector2 centroid(const std::vector<Vector2>& pts) {
  Vector2 c;
  for (Vector2 p : pts) c += p;
  return c / float(pts.size());
}

class ConvexFill : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!_window.open({SIZE.x, SIZE.y, true, false, "convex fill"}, &why)) GTEST_SKIP() << "no GL context: " << why;
    if (!_renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
    // A striped ground, so a pixel drawn twice or missed differs from it.
    for (int x = 0; x < SIZE.x; x += 3) _ground.draw_rect(Rect2(float(x), 0, 1, float(SIZE.y)), Color(0.1f, 0.3f, 0.8f, 1));
  }
  // Draws the shape over the striped ground and reads the picture back before returning, so a
  // temporary list may be passed in. An empty list gives the bare ground.
  Image shot(const DrawList& shape) {
    CanvasFrame frame;
    auto& layer = frame.add_layer(0);
    layer.items.push_back(item(_ground));
    layer.items.push_back(item(shape));
    _renderer.set_clear_color(Color(0.2f, 0.2f, 0.2f, 1));
    _renderer.render(frame, SIZE);
    Image out;
    EXPECT_TRUE(_renderer.read_pixels(out));
    return out;
  }
  static int pixels_apart(const Image& a, const Image& b) {
    // A negative count cannot equal the expected 0, so pictures of different sizes fail instead of
    // being compared out of bounds.
    if (a.width() != b.width() || a.height() != b.height()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.get_pixel(x, y) != b.get_pixel(x, y);
    return n;
  }
  static int drawn(const Image& a, const Image& ground) { return pixels_apart(a, ground); }

  GlWindow _window;
  Renderer _renderer;
  DrawList _ground;
};

TEST_F(ConvexFill, RoundedBoxesDrawTheFansPixels) {
  struct Case {
    const char* name;
    Rect2 rect;
    float radius;
    int detail;
  };
  const Case cases[] = {
      {"square corners on whole pixels", Rect2(8, 8, 60, 20), 0, 8},
      {"square corners off the pixel grid", Rect2(7.37f, 9.61f, 61.3f, 19.45f), 0, 8},
      {"a label's plate", Rect2(5.5f, 20.25f, 70.2f, 14.7f), 3, 8},
      {"round corners, coarse", Rect2(10.1f, 6.9f, 40.3f, 40.6f), 10, 1},
      {"round corners, fine", Rect2(10.1f, 6.9f, 40.3f, 40.6f), 10, 32},
      {"a pill", Rect2(3.3f, 30.7f, 80.1f, 12.2f), 100, 8},
      {"half-pixel corners", Rect2(20.2f, 20.2f, 9.9f, 5.3f), 0.5f, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatBox box;
    box.bg_color = FILL;
    // Antialiasing would add a soft rim that the plain fan does not have, and the two could not
    // match pixel for pixel.
    box.anti_aliased = false;
    box.corner_detail = c.detail;
    box.radius_top_left = box.radius_top_right = box.radius_bottom_right = box.radius_bottom_left = c.radius;
    DrawList cut, whole;
    cut.draw_flat_box(c.rect, box);
    std::vector<Vector2> contour;
    // The reference takes its contour from the same points function with the same rect, radius and
    // detail, so the test compares ways of cutting one outline and not two outlines.
    DrawList::rounded_rect_points(c.rect, c.radius, c.detail, contour);
    fan(whole, contour, centroid(contour));
    const Image ground = shot(DrawList());
    const Image a = shot(cut), b = shot(whole);
    // Two shapes that drew nothing would also be equal, so the reference must first be seen to
    // change the ground.
    EXPECT_GT(drawn(b, ground), 40);
    EXPECT_EQ(pixels_apart(a, b), 0);
    // Fewer triangles than the fan's one per contour point.
    EXPECT_LT(cut.indices().size(), contour.size() * 3);
  }
}

TEST_F(ConvexFill, CirclesDrawTheFansPixels) {
  struct Case {
    const char* name;
    Vector2 centre;
    float radius;
    int segments;  // 0: picked from the radius
  };
  const Case cases[] = {
      {"a shadow under a figure", {40.37f, 30.81f}, 13, 0},
      {"a dot", {12.5f, 12.5f}, 1.5f, 0},
      {"a coarse ring of 12", {50.2f, 40.7f}, 20.3f, 12},
      {"a fine one of 64", {48, 36}, 30.6f, 64},
      {"a big one off the grid", {47.77f, 35.13f}, 34.9f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList cut, whole;
    cut.draw_circle(c.centre, c.radius, FILL, c.segments);
    // With 0 segments the list picks the number itself. A filled circle stores its rim points and
    // no centre, so the command's vertex count is that number and the fan can be built on the same
    // rim.
    const int segments = c.segments >= 3 ? c.segments : int(cut.commands()[0].vertex_count);
    std::vector<Vector2> rim;
    for (int i = 0; i < segments; ++i) {
      // The rim must start at angle 0 and use the same steps as the list does, as another starting
      // angle would give a different polygon.
      const float a = TAU * float(i) / float(segments);
      rim.push_back(c.centre + Vector2(std::cos(a), std::sin(a)) * c.radius);
    }
    fan(whole, rim, c.centre);
    const Image ground = shot(DrawList());
    const Image a = shot(cut), b = shot(whole);
    EXPECT_GT(drawn(b, ground), 4);
    EXPECT_EQ(pixels_apart(a, b), 0);
    // A convex polygon of n points splits into n - 2 triangles. For 12 segments that is 10
    // triangles, or 30 indices, against the fan's 36.
    EXPECT_EQ(cut.indices().size(), size_t(segments - 2) * 3);
  }
}

}  // namespace
