#include "engine/render/batch_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

bool same_state(const Batch& a, const Batch& b) {
  if (a.texture != b.texture || a.material != b.material || a.blend != b.blend || a.filter != b.filter ||
      a.has_clip != b.has_clip || a.mask || b.mask || a.stencil != b.stencil || a.mask_id != b.mask_id)
    return false;
  return !a.has_clip || a.clip == b.clip;
}

Color final_color(const Color& c, const Color& modulate, BlendMode blend) {
  Color out = c * modulate;
  if (blend == BlendMode::PremultAlpha) {
    out.r *= out.a;
    out.g *= out.a;
    out.b *= out.a;
  }
  return out;
}

}  // namespace

bool BatchBuilder::material_usable(const Material& m) const {
  const ShaderRegistry& reg = _registry ? *_registry : ShaderRegistry::shared();
  if (!reg.has(m.shader_path()) || _failed.count(m.shader_path())) {
    log_warning_once("Material:" + m.shader_path(), "[Renderer] shader missing or invalid: " + m.shader_path());
    return false;
  }
  return true;
}

Batch& BatchBuilder::batch_for(const Batch& key) {
  if (!_batches.empty()) {
    Batch& last = _batches.back();
    if (same_state(last, key)) {
      last.untextured = last.untextured && key.untextured;
      return last;
    }
  }
  Batch& b = _batches.emplace_back(key);
  b.first_index = uint32_t(_indices.size());
  b.index_count = 0;
  return b;
}

uint32_t BatchBuilder::ensure_mask(const Rect2& shape, float radius, const Batch& clip_key) {
  if (_mask_count > 0 && shape == _mask_shape && radius == _mask_radius) {
    // Still the stencil's content unless another mask came since.
    return _mask_count;
  }
  _mask_shape = shape;
  _mask_radius = radius;
  ++_mask_count;
  Batch m;
  m.texture = Texture::white().get();
  m.filter = TextureFilter::Nearest;
  m.mask = true;
  m.mask_id = _mask_count;
  m.has_clip = clip_key.has_clip;
  m.clip = clip_key.clip;
  m.first_index = uint32_t(_indices.size());
  DrawList::rounded_rect_points(shape, radius, 12, _mask_points);
  uint32_t base = uint32_t(_vertices.size());
  _vertices.push_back({shape.center(), {0, 0}, Color::white()});
  for (Vector2 p : _mask_points) _vertices.push_back({p, {0, 0}, Color::white()});
  uint32_t n = uint32_t(_mask_points.size());
  for (uint32_t i = 0; i < n; ++i) {
    _indices.push_back(base);
    _indices.push_back(base + 1 + i);
    _indices.push_back(base + 1 + (i + 1) % n);
  }
  m.index_count = n * 3;
  _batches.push_back(m);
  return _mask_count;
}

void BatchBuilder::build(const CanvasFrame& frame) {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _stats = RenderStats();
  _mask_count = 0;

  _layer_order.clear();
  for (uint32_t i = 0; i < frame.layer_count(); ++i)
    if (frame.layer(i).visible) _layer_order.push_back(i);
  std::sort(_layer_order.begin(), _layer_order.end(), [&](uint32_t a, uint32_t b) {
    int la = frame.layer(a).layer, lb = frame.layer(b).layer;
    return la != lb ? la < lb : a < b;
  });

  for (uint32_t li : _layer_order) {
    const CanvasLayerRecord& layer = frame.layer(li);
    ++_stats.layers;
    _item_order.resize(layer.items.size());
    for (uint32_t i = 0; i < _item_order.size(); ++i) _item_order[i] = i;
    std::sort(_item_order.begin(), _item_order.end(), [&](uint32_t a, uint32_t b) {
      const CanvasItemRecord &ia = layer.items[a], &ib = layer.items[b];
      if (ia.z != ib.z) return ia.z < ib.z;
      if (ia.order != ib.order) return ia.order < ib.order;
      return a < b;
    });
    for (uint32_t ii : _item_order) add_item(layer, layer.items[ii]);
  }
  _stats.draw_calls = uint32_t(_batches.size());
  _stats.vertices = uint32_t(_vertices.size());
  _stats.indices = uint32_t(_indices.size());
}

void BatchBuilder::add_item(const CanvasLayerRecord& layer, const CanvasItemRecord& item) {
  if (!item.list || item.list->empty()) return;
  const Transform2D xf = layer.transform * item.transform;
  if (_cull.x > 0 && _cull.y > 0) {
    Rect2 b = xf.xform_rect(item.list->bounds()).grow(2);
    if (!b.intersects(Rect2(0, 0, float(_cull.x), float(_cull.y)))) {
      ++_stats.culled_items;
      return;
    }
  }
  Batch key;
  if (item.has_clip) {
    Rect2 c = layer.transform.xform_rect(item.clip);
    float x0 = std::floor(c.position.x + 0.5f), y0 = std::floor(c.position.y + 0.5f);
    float x1 = std::floor(c.end().x + 0.5f), y1 = std::floor(c.end().y + 0.5f);
    if (x1 <= x0 || y1 <= y0) return;  // clipped away entirely
    key.has_clip = true;
    key.clip = Rect2i(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    if (item.clip_radius > 0) {
      Rect2 shape = layer.transform.xform_rect(item.clip_shape.abs());
      float scale = layer.transform.get_scale().x;
      key.stencil = true;
      key.mask_id = ensure_mask(shape, item.clip_radius * std::fabs(scale), key);
    }
  }
  const Color modulate = item.modulate * layer.modulate;
  const DrawList& list = *item.list;
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  ++_stats.items;
  bool item_material_ok = item.material && material_usable(*item.material);

  for (const DrawCommand& cmd : list.commands()) {
    ++_stats.commands;
    Texture* tex = cmd.texture ? cmd.texture->root() : Texture::white().get();
    const Material* mat = cmd.material ? cmd.material.get() : item.material;
    bool mat_ok = mat == item.material ? item_material_ok : (mat && material_usable(*mat));
    if (mat && !mat_ok) {
      MaterialFallback fb = mat->fallback();
      bool textured = cmd.texture != nullptr || cmd.type == DrawCommandType::Text;
      if (fb == MaterialFallback::Nothing || (fb == MaterialFallback::Auto && !textured)) {
        ++_stats.skipped_commands;
        continue;
      }
      mat = nullptr;
    }
    BlendMode blend = cmd.blend != BlendMode::Inherit ? cmd.blend : item.blend;
    if (blend == BlendMode::Inherit) blend = BlendMode::Mix;
    if (blend == BlendMode::Mix && tex->premultiplied()) blend = BlendMode::PremultAlpha;
    key.material = mat;
    key.blend = blend;
    if (cmd.type == DrawCommandType::Text) {
      key.filter = item.filter;  // resolved per glyph page
      if (cmd.text >= 0 && size_t(cmd.text) < list.texts().size())
        add_text(list.texts()[size_t(cmd.text)], xf, modulate, key);
      continue;
    }
    if (!cmd.texture) {
      // Sampling the 1x1 white texture looks the same either way: keep one
      // filter so untextured runs never split on it.
      key.filter = TextureFilter::Nearest;
    } else {
      key.filter = item.filter != TextureFilter::Inherit ? item.filter : tex->filter();
      if (key.filter == TextureFilter::Inherit) key.filter = TextureFilter::Linear;
    }
    key.texture = tex;
    key.untextured = cmd.texture == nullptr;
    Batch& b = batch_for(key);
    uint32_t base = uint32_t(_vertices.size());
    for (uint32_t v = cmd.first_vertex; v < cmd.first_vertex + cmd.vertex_count; ++v) {
      const Vertex& src = verts[v];
      _vertices.push_back({xf.xform(src.pos), src.uv, final_color(src.color, modulate, blend)});
    }
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; ++i) _indices.push_back(base + idx[i]);
    b.index_count += cmd.index_count;
  }
}

void BatchBuilder::add_text(const TextRun& run, const Transform2D& xf, const Color& modulate, const Batch& base_key) {
  GlyphRasterizer* r = _rasterizer ? _rasterizer : default_glyph_rasterizer();
  if (!r) {
    log_warning_once("Renderer:no_rasterizer", "[Renderer] text without a glyph rasterizer");
    ++_stats.skipped_commands;
    return;
  }
  _glyphs.clear();
  if (!r->build_quads(run.font, run.size, run.outline_size, run.text, _glyphs)) {
    ++_stats.skipped_commands;
    return;
  }
  const Transform2D t = xf * run.transform;
  Batch key = base_key;
  key.untextured = false;
  for (const GlyphQuad& q : _glyphs) {
    if (!q.texture) continue;
    if (q.outline && run.outline_size <= 0) continue;
    Texture* root = q.texture->root();
    key.texture = root;
    key.filter = base_key.filter != TextureFilter::Inherit ? base_key.filter : root->filter();
    if (key.filter == TextureFilter::Inherit) key.filter = TextureFilter::Linear;
    key.blend = base_key.blend;
    if (key.blend == BlendMode::Mix && root->premultiplied()) key.blend = BlendMode::PremultAlpha;
    Color c = q.outline ? run.outline_color : (q.colored ? Color(1, 1, 1, run.color.a) : run.color);
    c = final_color(c, modulate, key.blend);
    Rect2 uv = q.texture->uv_rect(q.src);
    Batch& b = batch_for(key);
    uint32_t base = uint32_t(_vertices.size());
    const Rect2& d = q.dst;
    _vertices.push_back({t.xform(d.position), uv.position, c});
    _vertices.push_back({t.xform({d.end().x, d.position.y}), {uv.end().x, uv.position.y}, c});
    _vertices.push_back({t.xform(d.end()), uv.end(), c});
    _vertices.push_back({t.xform({d.position.x, d.end().y}), {uv.position.x, uv.end().y}, c});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + k);
    b.index_count += 6;
  }
}

}  // namespace engine
