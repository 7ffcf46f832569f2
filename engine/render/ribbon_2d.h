#pragma once
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/bad_input.h"
#include "engine/render/gradient.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A strip along a line of points (trails, beams). At a point t is the
// fraction of the line's length up to it: the width there is width x the
// width curve at t, the colour the default colour x the gradient at t, and a
// texture is stretched once along the whole line (u = t, v across). Gentle
// turns are mitred; sharp ones (or a mitre longer than its neighbouring
// segments allow) get a bevel, so the strip never folds over itself.
// Fewer than two distinct points draw nothing. Blend mode (additive
// included) and material are the node's own.
class Ribbon2D : public Node2D {
 public:
  explicit Ribbon2D(std::string name = {}) : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "Ribbon2D"; }

  // Points with a non-finite coordinate are dropped (one warning).
  void set_points(std::vector<Vector2> points);
  const std::vector<Vector2>& get_points() const { return _points; }
  void add_point(Vector2 p);
  // Out-of-range indices are ignored (trails drop their oldest point).
  void remove_point(int index);
  void clear_points();
  int get_point_count() const { return int(_points.size()); }
  // Negative or not finite: clamped to 0 (one warning).
  void set_width(float w);
  float get_width() const { return _width; }
  void set_width_curve(Curve c);
  const Curve& get_width_curve() const { return _curve; }
  void set_gradient(Gradient g);
  const Gradient& get_gradient() const { return _gradient; }
  void set_default_color(Color c);
  Color get_default_color() const { return _color; }
  void set_texture(std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }

  // Largest mitre, in half-widths, before a joint is bevelled.
  static constexpr float MITER_LIMIT = 2.0f;

 protected:
  void _draw(DrawList& list) override;

 private:
  std::vector<Vector2> _points;
  float _width = 10;
  Curve _curve;
  Gradient _gradient;
  Color _color = Color::white();
  std::shared_ptr<Texture> _texture;
  std::vector<Vertex> _verts;
  std::vector<uint32_t> _idx;
  std::vector<Vector2> _clean;
  std::vector<float> _t;
  BadInputLog _bad;
};

}  // namespace engine
