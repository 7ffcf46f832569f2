/*
 * Builds and samples two piecewise functions of one number, one giving colours and one giving
 * floats. The constructors and add() keep entries finite and sorted, and sample() relies on that
 * order to find the pair around t.
 */
#include "engine/render/gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(std::vector<std::pair<float, Color>> s, Mode m) : stops(std::move(s)), mode(m) {
  // An offset that is not a number has no place on the line.
  std::erase_if(stops, [](const auto& st) { return !std::isfinite(st.first); });
  std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void Gradient::add(float offset, Color c) {
  if (!std::isfinite(offset)) return;
  // A new stop goes after those with an equal offset: adding red and then blue at 0.5 makes a hard
  // edge from red to blue.
  auto it = std::upper_bound(stops.begin(), stops.end(), offset, [](float o, const auto& s) { return o < s.first; });
  stops.insert(it, {offset, c});
}

Color Gradient::sample(float t) const {
  if (stops.empty()) return Color::white();
  if (!(t > stops.front().first)) return stops.front().second;  // also NaN
  if (t >= stops.back().first) return stops.back().second;
  // Here t lies strictly between the end stops. With stops at 0, 0.5 and 1, t = 0.75 gives i = 2
  // and an even blend of the last two.
  size_t i = 1;
  while (i < stops.size() && stops[i].first <= t) ++i;
  const auto& a = stops[i - 1];
  const auto& b = stops[i];
  if (mode == Mode::Stepped) return a.second;
  float span = b.first - a.first;
  return span > 0 ? a.second.lerp(b.second, (t - a.first) / span) : b.second;
}

Curve::Curve(std::vector<Vector2> p) : points(std::move(p)) {
  std::erase_if(points, [](Vector2 v) { return !std::isfinite(v.x) || !std::isfinite(v.y); });
  std::stable_sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
}

void Curve::add(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  auto it = std::upper_bound(points.begin(), points.end(), x, [](float v, Vector2 p) { return v < p.x; });
  points.insert(it, Vector2(x, y));
}

float Curve::sample(float t) const {
  if (points.empty()) return 1;
  // The negated test also sends NaN to the first point's value.
  if (!(t > points.front().x)) return points.front().y;
  if (t >= points.back().x) return points.back().y;
  size_t i = 1;
  while (i < points.size() && points[i].x <= t) ++i;
  Vector2 a = points[i - 1], b = points[i];
  float span = b.x - a.x;
  return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
}

}  // namespace engine
