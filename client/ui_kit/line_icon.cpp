/*
 * Turns an icon's kind into strokes and filled dots in grid units, then scales them to the control
 * when it is drawn. shape() and geometry() are static and read no member, so a figure and its
 * placement can be worked out without a control; _draw() joins the two on every redraw. The
 * setters store their value and queue a redraw, since the shape is rebuilt from the kind each
 * time.
 */
#include "client/ui_kit/line_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/draw_list.h"

namespace client {

using namespace engine;

namespace {
// Both ends are included, so `points` must be at least 2: the step divides by points - 1. Angles
// are in radians and, with y downwards, PI to 2 * PI passes over the top.
std::vector<Vector2> arc(Vector2 c, float r, float from, float to, int points) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) {
    const float t = from + (to - from) * float(i) / float(points - 1);
    out.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
  }
  return out;
}
LineIcon::Stroke line(Vector2 a, Vector2 b) { return {{a, b}, false}; }
}  // namespace

LineIcon::LineIcon(std::string kind, Color color, std::string name)
    : Control(std::move(name)), _kind(std::move(kind)), _color(color) {
  set_mouse_filter(MouseFilter::Ignore);
}

void LineIcon::set_kind(std::string kind) {
  _kind = std::move(kind);
  queue_redraw();
}
void LineIcon::set_color(Color c) {
  _color = c;
  queue_redraw();
}
void LineIcon::set_stroke(float s) {
  _stroke = s;
  queue_redraw();
}

LineIcon::Shape LineIcon::shape(std::string_view kind) {
  constexpr float PI = std::numbers::pi_v<float>;
  Shape s;
  auto three_bars = [&] {
    for (float y : {7.0f, 12.0f, 17.0f}) s.strokes.push_back(line({4, y}, {20, y}));
  };
  if (kind == "menu") {
    three_bars();
  } else if (kind == "plus") {
    s.strokes = {line({12, 5}, {12, 19}), line({5, 12}, {19, 12})};
  } else if (kind == "close") {
    s.strokes = {line({6, 6}, {18, 18}), line({18, 6}, {6, 18})};
  } else if (kind == "chev_up") {
    s.strokes = {{{{6, 15}, {12, 9}, {18, 15}}, false}};
  } else if (kind == "chat") {
    // Outlines repeat their first point as the last, so the line itself comes back to its start.
    s.strokes = {{{{5, 5}, {19, 5}, {19, 16}, {11, 16}, {7, 20}, {7, 16}, {5, 16}, {5, 5}}, true}};
  } else if (kind == "bag") {
    s.strokes = {{{{5, 8}, {19, 8}, {20, 21}, {4, 21}, {5, 8}}, true}};
    // The handle: the upper half of a circle (y grows downwards).
    s.strokes.push_back({arc({12, 8}, 3.5f, PI, 2 * PI, 12), false});
  } else if (kind == "send") {
    s.strokes = {{{{4, 11}, {20, 4}, {13, 20}, {11, 13}, {4, 11}}, true}, line({11, 13}, {20, 4})};
  } else if (kind == "sliders") {
    three_bars();
    s.knobs = {{{8, 7}, 2.4f}, {{15, 12}, 2.4f}, {{10, 17}, 2.4f}};
  } else if (kind == "person") {
    s.strokes.push_back({arc({12, 8}, 4, 0, 2 * PI, 20), true});
    // The shoulders: the arc's top is at y = 21 - 8 = 13, one unit under the head, which ends at 8
    // + 4 = 12.
    s.strokes.push_back({arc({12, 21}, 8, PI + 0.4f, 2 * PI - 0.4f, 14), false});
  }
  return s;
}

LineIcon::Geometry LineIcon::geometry(Vector2 size, float stroke) {
  Geometry g;
  // The shorter side sets the scale and the longer one is centred: 48 x 36 gives unit 1.5 and
  // offset (6, 0). A stroke of 1.8 is then 2.7 wide; at unit 0.5 it would be 0.9 and is raised to
  // MIN_LINE_WIDTH.
  g.unit = std::min(size.x, size.y) / GRID;
  g.offset = (size - Vector2(GRID * g.unit, GRID * g.unit)) / 2.0f;
  g.line_width = std::max(MIN_LINE_WIDTH, stroke * g.unit);
  return g;
}

void LineIcon::_draw(DrawList& list) {
  const Shape s = shape(_kind);
  const Geometry g = geometry(get_size(), _stroke);
  auto map = [&](Vector2 p) { return g.offset + p * g.unit; };
  for (const Stroke& st : s.strokes) {
    std::vector<Vector2> pts;
    pts.reserve(st.points.size());
    for (Vector2 p : st.points) pts.push_back(map(p));
    list.draw_polyline(pts, _color, g.line_width, true, false);
  }
  for (const Knob& k : s.knobs) list.draw_circle(map(k.centre), k.radius * g.unit, _color);
}

}  // namespace client
