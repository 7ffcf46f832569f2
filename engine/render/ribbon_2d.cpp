#include "engine/render/ribbon_2d.h"

#include <cmath>

#include "engine/render/draw_list.h"

namespace engine {

namespace {
bool finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void Ribbon2D::set_points(std::vector<Vector2> points) {
  _points.clear();
  _points.reserve(points.size());
  for (Vector2 p : points) add_point(p);
  queue_redraw();
}

void Ribbon2D::add_point(Vector2 p) {
  if (!finite(p)) {
    _bad.warn(BadInput::Value, "Ribbon2D", get_name() + ": point with a non-finite coordinate dropped");
    return;
  }
  _points.push_back(p);
  queue_redraw();
}

void Ribbon2D::remove_point(int index) {
  if (index < 0 || size_t(index) >= _points.size()) return;
  _points.erase(_points.begin() + index);
  queue_redraw();
}

void Ribbon2D::clear_points() {
  _points.clear();
  queue_redraw();
}

void Ribbon2D::set_width(float w) {
  _width = clamp_at_least(_bad, BadInput::Width, "Ribbon2D", "width", w, 0, 0);
  queue_redraw();
}

void Ribbon2D::set_width_curve(Curve c) {
  _curve = std::move(c);
  queue_redraw();
}

void Ribbon2D::set_gradient(Gradient g) {
  _gradient = std::move(g);
  queue_redraw();
}

void Ribbon2D::set_default_color(Color c) {
  _color = c;
  queue_redraw();
}

void Ribbon2D::set_texture(std::shared_ptr<Texture> t) {
  _texture = std::move(t);
  queue_redraw();
}

void Ribbon2D::_draw(DrawList& list) {
  // Repeated points carry no direction.
  _clean.clear();
  for (Vector2 p : _points)
    if (_clean.empty() || (p - _clean.back()).length_squared() > 1e-8f) _clean.push_back(p);
  if (_clean.size() < 2 || _width <= 0) return;
  _t.assign(_clean.size(), 0);
  float total = 0;
  for (size_t i = 1; i < _clean.size(); ++i) {
    total += (_clean[i] - _clean[i - 1]).length();
    _t[i] = total;
  }
  for (float& t : _t) t /= total;
  // A stepped gradient changes colour at its stops, not at the points: put
  // a point on every stop that falls inside a segment (the line stays
  // straight there) so the change is a clean edge.
  if (_gradient.mode == Gradient::Mode::Stepped) {
    for (const auto& [offset, colour] : _gradient.stops) {
      for (size_t i = 1; i < _t.size(); ++i) {
        if (offset > _t[i - 1] + 1e-5f && offset < _t[i] - 1e-5f) {
          float f = (offset - _t[i - 1]) / (_t[i] - _t[i - 1]);
          _clean.insert(_clean.begin() + long(i), _clean[i - 1].lerp(_clean[i], f));
          _t.insert(_t.begin() + long(i), offset);
          break;
        }
      }
    }
  }
  size_t n = _clean.size();

  _verts.clear();
  _idx.clear();
  Rect2 uv = _texture ? _texture->uv_rect(Rect2(Vector2(), _texture->size())) : Rect2(0, 0, 1, 1);
  auto colour = [&](float t) { return _color * _gradient.sample(t); };
  auto pair = [&](Vector2 p, Vector2 normal_offset, float t, Color c) {
    float u = uv.position.x + t * uv.size.x;
    _verts.push_back({p + normal_offset, {u, uv.position.y}, c});
    _verts.push_back({p - normal_offset, {u, uv.end().y}, c});
  };
  // A quad between the last two pairs.
  auto link = [&]() {
    uint32_t b = uint32_t(_verts.size()) - 4;
    for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) _idx.push_back(b + k);
  };
  // Ends the incoming quad at p in the colour just before t, and starts the
  // outgoing one in the colour at t (a zero-length joint where they differ).
  auto arrive = [&](Vector2 p, Vector2 off_in, Vector2 off_out, float t) {
    Color before = colour(t - 1e-6f), at = colour(t);
    pair(p, off_in, t, before);
    link();
    if (!(before == at) || !(off_in == off_out)) {
      pair(p, off_out, t, at);
      if (off_in == off_out) link();
    }
  };
  for (size_t i = 0; i < n; ++i) {
    float t = _t[i];
    float hw = _width * 0.5f * std::max(0.0f, _curve.sample(t));
    Vector2 p = _clean[i];
    Vector2 din = i > 0 ? (p - _clean[i - 1]).normalized() : Vector2();
    Vector2 dout = i + 1 < n ? (_clean[i + 1] - p).normalized() : Vector2();
    if (i == 0) {
      pair(p, Vector2(-dout.y, dout.x) * hw, t, colour(t));
      continue;
    }
    if (i + 1 == n) {
      Vector2 off = Vector2(-din.y, din.x) * hw;
      arrive(p, off, off, t);
      continue;
    }
    Vector2 nin(-din.y, din.x), nout(-dout.y, dout.x);
    Vector2 bis = nin + nout;
    float cos_half = bis.length() * 0.5f;  // cos of half the turn
    float seg_in = (p - _clean[i - 1]).length(), seg_out = (_clean[i + 1] - p).length();
    bool mitre = cos_half > 1.0f / MITER_LIMIT;
    if (mitre) {
      // The inner corner slides hw x tan(turn / 2) along each segment; it
      // must stay inside both, or the quads would cross.
      float sin_half = std::sqrt(std::max(0.0f, 1 - cos_half * cos_half));
      float slide = hw * sin_half / cos_half;
      mitre = slide < seg_in && slide < seg_out;
    }
    if (mitre) {
      Vector2 off = bis.normalized() * (hw / cos_half);
      arrive(p, off, off, t);
      continue;
    }
    // Bevel: end the incoming quad square, start the outgoing one square,
    // and fill the wedge on the outer side.
    arrive(p, nin * hw, nout * hw, t);
    uint32_t b = uint32_t(_verts.size()) - 4;  // b, b+1: incoming end; b+2, b+3: outgoing start
    Color at = colour(t);
    _verts.push_back({p, {uv.position.x + t * uv.size.x, uv.position.y + uv.size.y * 0.5f}, at});
    uint32_t centre = uint32_t(_verts.size()) - 1;
    // Bending towards +normal leaves the gap on the -normal side.
    bool minus_outer = din.cross(dout) > 0;
    if (minus_outer)
      for (uint32_t k : {centre, b + 1, b + 3}) _idx.push_back(k);
    else
      for (uint32_t k : {centre, b + 2, b + 0}) _idx.push_back(k);
    // The next quad starts from the outgoing pair, which must be the last
    // two vertices before the next pair: repeat it after the centre.
    Vertex v2 = _verts[b + 2], v3 = _verts[b + 3];
    _verts.push_back(v2);
    _verts.push_back(v3);
  }
  list.draw_triangles(_verts, _idx, _texture);
}

}  // namespace engine
