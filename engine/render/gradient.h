#pragma once
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// Colours at offsets 0..1. Smooth blends between neighbouring stops;
// Stepped holds each stop's colour up to the next stop. Before the first
// stop its colour, after the last the last's; no stops is white. Stops at
// offsets that are not finite are dropped.
struct Gradient {
  enum class Mode : uint8_t { Smooth, Stepped };
  std::vector<std::pair<float, Color>> stops;  // kept sorted by offset
  Mode mode = Mode::Smooth;

  Gradient() = default;
  Gradient(std::vector<std::pair<float, Color>> s, Mode m = Mode::Smooth);
  void add(float offset, Color c);
  Color sample(float t) const;
  bool empty() const { return stops.empty(); }
};

// A value over 0..1 by points (x offset, y value), straight between them;
// outside the points the nearest end's value; no points is 1. Points that
// are not finite are dropped.
struct Curve {
  std::vector<Vector2> points;  // kept sorted by x

  Curve() = default;
  explicit Curve(std::vector<Vector2> p);
  void add(float x, float y);
  float sample(float t) const;
  bool empty() const { return points.empty(); }
};

}  // namespace engine
