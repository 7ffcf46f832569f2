#include "engine/render/batch_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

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

uint64_t new_entries_tag() {
  static std::atomic<uint64_t> tags{0};
  return ++tags;
}

// A peak (a long text drawn once) leaves an array at its size: the room goes
// back once the array holds far less, so memory follows what is drawn now.
template <class T>
void give_back_room(std::vector<T>& v) {
  constexpr size_t MIN_BYTES = size_t(256) << 10;
  if (v.capacity() * sizeof(T) > MIN_BYTES && v.capacity() > 4 * v.size()) v.shrink_to_fit();
}

}  // namespace

BatchBuilder::ItemEntry& BatchBuilder::entry_of(const DrawList& list) {
  DrawList::BuiltCache& c = list.built_cache;
  if (_entries_tag != 0 && c.by == _entries_tag) return *static_cast<ItemEntry*>(c.entry);
  if (_entries_tag == 0) _entries_tag = new_entries_tag();
  ItemEntry& e = _entries[&list];
  c.by = _entries_tag;
  c.entry = &e;
  return e;
}

bool BatchBuilder::material_usable(const Material& m) const {
  const ShaderRegistry& reg = _registry ? *_registry : ShaderRegistry::shared();
  if (!reg.has(m.shader_path()) || _failed.count(m.shader_path())) {
    log_warning_once("Material:" + m.shader_path(), "[Renderer] shader missing or invalid: " + m.shader_path());
    return false;
  }
  return true;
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
  DrawList::rounded_rect_points(shape, radius, 12, _mask_points);
  uint32_t base = uint32_t(_lv.size());
  _lv.push_back({shape.center(), {0, 0}, Color::white()});
  for (Vector2 p : _mask_points) _lv.push_back({p, {0, 0}, Color::white()});
  uint32_t n = uint32_t(_mask_points.size());
  if (_batch_indices.size() <= _lb.size()) _batch_indices.resize(_lb.size() + 1);
  std::vector<uint32_t>& idx = _batch_indices[_lb.size()];
  idx.clear();
  for (uint32_t i = 0; i < n; ++i) {
    idx.push_back(base);
    idx.push_back(base + 1 + i);
    idx.push_back(base + 1 + (i + 1) % n);
  }
  m.index_count = n * 3;
  _lb.push_back(m);
  return _mask_count;
}

namespace {

// Copies `n` elements to `dst` from `at` on and notes as written only the
// runs that differ from what was there: a layer built again from an early
// item mostly makes the same elements again, and the driver needs only
// those that changed. Past `known` (the output's size before this build)
// nothing was there to compare with.
template <class T>
void copy_noting(std::vector<T>& dst, size_t at, const T* src, size_t n, size_t known,
                 std::vector<BatchBuilder::Range>& written) {
  constexpr size_t BLOCK = 16;  // elements compared at a time
  constexpr size_t GAP = 64;    // runs closer than this go as one
  const auto note = [&](size_t from, size_t to) {
    const auto first = uint32_t(at + from), last = uint32_t(at + to);
    if (!written.empty() && written.back().second <= first && written.back().second + GAP >= first)
      written.back().second = last;
    else
      written.push_back({first, last});
  };
  const size_t comparable = known > at ? std::min(n, known - at) : 0;
  constexpr size_t NONE = ~size_t(0);
  size_t run = NONE;
  for (size_t b = 0; b < comparable; b += BLOCK) {
    const size_t e = std::min(b + BLOCK, comparable);
    if (std::memcmp(dst.data() + at + b, src + b, (e - b) * sizeof(T)) != 0) {
      std::copy(src + b, src + e, dst.data() + at + b);
      if (run == NONE) run = b;
    } else if (run != NONE) {
      note(run, b);
      run = NONE;
    }
  }
  if (comparable < n) {
    std::copy(src + comparable, src + n, dst.data() + at + comparable);
    if (run == NONE) run = comparable;
  }
  if (run != NONE) note(run, n);
}

constexpr float CELL = 64;
constexpr int MAX_LOOKBACK = 64;  // batches searched for one of the same state

bool overlaps(const Rect2& a, const Rect2& b) {
  // A pixel of slack: touching edges count, as antialiased ones may share a pixel.
  return a.position.x < b.end().x + 1 && b.position.x < a.end().x + 1 && a.position.y < b.end().y + 1 &&
         b.position.y < a.end().y + 1;
}

}  // namespace

uint64_t BatchBuilder::programs_version() const {
  const ShaderRegistry& reg = _registry ? *_registry : ShaderRegistry::shared();
  return reg.version() * 1000003u + _failed_version;
}

void BatchBuilder::reset_grid() {
  const float w = _cull.x > 0 ? float(_cull.x) : 4096.0f, h = _cull.y > 0 ? float(_cull.y) : 4096.0f;
  _grid_w = std::max(1, int(std::ceil(w / CELL)));
  _grid_h = std::max(1, int(std::ceil(h / CELL)));
  const size_t cells = size_t(_grid_w) * size_t(_grid_h);
  if (_grid.size() < cells) _grid.resize(cells);
  for (size_t i = 0; i < cells; ++i) _grid[i].clear();
}

void BatchBuilder::grid_span(const Rect2& r, int& x0, int& y0, int& x1, int& y1) const {
  // Off-target parts fold into the border cells: still compared, never lost.
  auto cell = [](float v, int n) { return std::clamp(int(std::floor(v / CELL)), 0, n - 1); };
  x0 = cell(r.position.x - 1, _grid_w);
  y0 = cell(r.position.y - 1, _grid_h);
  x1 = cell(r.end().x + 1, _grid_w);
  y1 = cell(r.end().y + 1, _grid_h);
}

void BatchBuilder::note_placed(const Rect2& bounds, uint32_t batch, uint32_t item) {
  int x0, y0, x1, y1;
  grid_span(bounds, x0, y0, x1, y1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) _grid[size_t(y) * size_t(_grid_w) + size_t(x)].push_back({bounds, batch, item});
}

uint32_t BatchBuilder::place(const Batch& key, const Rect2& bounds) {
  const uint32_t n = uint32_t(_lb.size());
  int same = -1;
  for (int j = int(n) - 1; j >= 0 && j >= int(n) - MAX_LOOKBACK; --j) {
    if (same_state(_lb[size_t(j)], key)) {
      same = j;
      break;
    }
  }
  bool join = same >= 0 && uint32_t(same) == n - 1;
  if (same >= 0 && !join) {
    // Joining batch `same` draws this run before every batch after it:
    // allowed only where none of those drew.
    int x0, y0, x1, y1;
    grid_span(bounds, x0, y0, x1, y1);
    join = true;
    for (int y = y0; y <= y1 && join; ++y)
      for (int x = x0; x <= x1 && join; ++x)
        for (const Placed& p : _grid[size_t(y) * size_t(_grid_w) + size_t(x)])
          if (p.batch > uint32_t(same) && overlaps(p.rect, bounds)) {
            join = false;
            break;
          }
  }
  if (join) {
    Batch& b = _lb[size_t(same)];
    b.untextured = b.untextured && key.untextured;
    b.white = b.white && key.white;
    return uint32_t(same);
  }
  _lb.push_back(key);
  _lb.back().first_index = 0;
  _lb.back().index_count = 0;
  if (_batch_indices.size() < _lb.size()) _batch_indices.resize(_lb.size());
  _batch_indices[n].clear();
  return n;
}

bool BatchBuilder::written_since(uint64_t since, std::vector<Range>& vertices, std::vector<Range>& indices) const {
  vertices.clear();
  indices.clear();
  if (since >= _builds) return true;
  if (_writes.empty() || _writes.front().build > since + 1) return false;
  for (const Writes& w : _writes) {
    if (w.build <= since) continue;
    vertices.insert(vertices.end(), w.vertices.begin(), w.vertices.end());
    indices.insert(indices.end(), w.indices.begin(), w.indices.end());
  }
  // Builds write over the same places: each element goes once.
  for (std::vector<Range>* ranges : {&vertices, &indices}) {
    std::sort(ranges->begin(), ranges->end());
    size_t n = 0;
    for (const Range& r : *ranges) {
      if (n > 0 && r.first <= (*ranges)[n - 1].second)
        (*ranges)[n - 1].second = std::max((*ranges)[n - 1].second, r.second);
      else
        (*ranges)[n++] = r;
    }
    ranges->resize(n);
  }
  return true;
}

void BatchBuilder::build(const CanvasFrame& frame) {
  ++_builds;
  // The oldest record of writes serves again, buffers and all.
  if (_writes.size() < WRITES_KEPT) _writes.emplace_back();
  std::rotate(_writes.begin(), _writes.begin() + 1, _writes.end());
  _writes.back().build = _builds;
  _writes.back().vertices.clear();
  _writes.back().indices.clear();
  _stats = RenderStats();
  _layers_built = 0;
  _items_built = 0;
  _indices_written = 0;
  ++_frame_serial;

  _layer_order.clear();
  for (uint32_t i = 0; i < frame.layer_count(); ++i)
    if (frame.layer(i).visible) _layer_order.push_back(i);
  std::sort(_layer_order.begin(), _layer_order.end(), [&](uint32_t a, uint32_t b) {
    int la = frame.layer(a).layer, lb = frame.layer(b).layer;
    return la != lb ? la < lb : a < b;
  });

  GlyphRasterizer* r = _rasterizer ? _rasterizer : default_glyph_rasterizer();
  LayerKey common;
  common.cull = _cull;
  common.programs = programs_version();
  common.rasterizer = r ? r->serial() : 0;
  common.textures = Texture::content_generation();
  common.materials = Material::build_generation();

  _drawn.clear();
  size_t unowned = 0, item_count = 0;
  bool rebuilt_any = false, same_slots = true;
  for (size_t k = 0; k < _layer_order.size(); ++k) {
    const CanvasLayerRecord& layer = frame.layer(_layer_order[k]);
    item_count += layer.items.size();
    LayerKey key = common;
    key.revision = layer.revision;
    key.transform = layer.transform;
    key.modulate = layer.modulate;
    const bool keepable = layer.owner && layer.revision != 0;
    if (!keepable && _unowned.size() <= unowned) _unowned.resize(unowned + 1);
    LayerOut& out = keepable ? _layers[layer.owner] : _unowned[unowned++];
    const uint64_t built_before = out.built;
    if (!out.valid || !(out.key == key)) {
      // Only its items changed: what comes before the first changed one stands.
      LayerKey was = out.key;
      was.revision = key.revision;
      build_layer(layer, out, out.valid && was == key);
      give_back_room(out.vertices);
      give_back_room(out.indices);
      if (out.batch_indices.size() > out.batches.size()) out.batch_indices.resize(out.batches.size());
      for (auto& run : out.batch_indices) give_back_room(run);
      out.key = key;
      out.valid = keepable;
      out.built = _builds;
      ++_layers_built;
      rebuilt_any = true;
    }
    out.seen = _frame_serial;
    same_slots = same_slots && keepable && k < _slots.size() && _slots[k].layer == &out && _slots[k].built == out.built;
    _drawn.push_back({&out, built_before, keepable});
    const RenderStats& s = out.stats;
    _stats.items += s.items;
    _stats.culled_items += s.culled_items;
    _stats.commands += s.commands;
    _stats.skipped_commands += s.skipped_commands;
    ++_stats.layers;
  }

  if (!rebuilt_any && same_slots && _slots.size() == _drawn.size()) {
    // The layers of the build before, none built again: its output stands.
    _reused = true;
  } else {
    lay_out();
  }

  give_back_room(_vertices);
  give_back_room(_indices);
  // Items and layers gone from the tree leave their entries (each with its
  // arrays): drop them when they pile up, and every few seconds anyway.
  constexpr uint64_t SWEEP_FRAMES = 128;
  if (_entries.size() > item_count * 2 + 256 ||
      (_frame_serial % SWEEP_FRAMES == 0 && _entries.size() > item_count + 64)) {
    _entries_tag = 0;
    for (auto it = _entries.begin(); it != _entries.end();)
      it = it->second.seen + 8 >= _frame_serial ? std::next(it) : _entries.erase(it);
  }
  if (_layers.size() > _layer_order.size() * 2 + 32) {
    for (auto it = _layers.begin(); it != _layers.end();)
      it = it->second.seen + 8 >= _frame_serial ? std::next(it) : _layers.erase(it);
  }
  _stats.draw_calls = uint32_t(_batches.size());
  _stats.vertices = uint32_t(_vertices.size());
  // The index array has room between batches: only what they draw counts.
  _stats.indices = 0;
  for (const Batch& b : _batches) _stats.indices += b.index_count;
}

// Places each layer of the build in the output: its vertices and indices
// (copied only where they are not already) and its batches.
void BatchBuilder::lay_out() {
  // The output's order: layers kept as they were, then those built again
  // (each group in the order it had), then new ones in drawing order.
  bool same_order = _layers_built == 0 && _memory.size() == _drawn.size() && _placed.size() == _drawn.size();
  for (size_t m = 0; same_order && m < _memory.size(); ++m)
    same_order = _memory[m] < _drawn.size() && _drawn[_memory[m]].layer == _placed[m].layer;
  if (!same_order) _memory.clear();
  for (int pass = 0; pass < 2 && !same_order; ++pass)
    for (const Placement& p : _placed)
      for (uint32_t d = 0; d < _drawn.size(); ++d)
        if (_drawn[d].layer == p.layer && _drawn[d].keepable && (_drawn[d].layer->built == _builds) == (pass == 1)) {
          _memory.push_back(d);
          break;
        }
  if (_memory.size() < _drawn.size()) {
    _taken.assign(_drawn.size(), 0);
    for (uint32_t d : _memory) _taken[d] = 1;
    for (uint32_t d = 0; d < _drawn.size(); ++d)
      if (!_taken[d]) _memory.push_back(d);
  }
  bool kept_all = _layers_built == 0 && _placed.size() == _drawn.size();
  const size_t known_vertices = _vertices.size(), known_indices = _indices.size();
  size_t vertex = 0, index = 0;
  for (size_t m = 0; m < _memory.size(); ++m) {
    Drawn& d = _drawn[_memory[m]];
    const LayerOut& out = *d.layer;
    d.vertex = vertex;
    d.index = index;
    const Placement at{&out, out.built, vertex, index};
    const bool in_place = d.keepable && m < _placed.size() && _placed[m] == at;
    if (!in_place) {
      kept_all = false;
      // Built again where the build before sat: its kept head is there already.
      const bool tail_only = d.keepable && out.built == _builds && m < _placed.size() &&
                             _placed[m] == Placement{&out, d.built_before, vertex, index};
      const size_t from_v = tail_only ? out.kept_vertices : 0;
      if (m < _placed.size())
        _placed[m] = at;
      else
        _placed.push_back(at);
      // Written over the old output front to back: a layer left in place
      // further on keeps its range, which no layer before it reaches.
      if (_vertices.size() < vertex + out.vertices.size()) _vertices.resize(vertex + out.vertices.size());
      if (out.vertices.size() > from_v)
        copy_noting(_vertices, vertex + from_v, out.vertices.data() + from_v, out.vertices.size() - from_v,
                    known_vertices, _writes.back().vertices);
      if (_indices.size() < index + out.indices.size()) _indices.resize(index + out.indices.size());
      const auto copy_indices = [&](size_t from, size_t to) {
        _indices_written += uint32_t(to - from);
        if (to > from)
          copy_noting(_indices, index + from, out.indices.data() + from, to - from, known_indices,
                      _writes.back().indices);
      };
      if (tail_only) {
        for (const auto& [from, to] : out.written) copy_indices(from, to);
      } else {
        copy_indices(0, out.indices.size());
      }
    }
    vertex += out.vertices.size();
    index += out.indices.size();
  }
  _placed.resize(_memory.size());
  _vertices.resize(vertex);
  _indices.resize(index);

  size_t batch = 0;
  for (size_t k = 0; k < _drawn.size(); ++k) {
    const Drawn& d = _drawn[k];
    const LayerOut& out = *d.layer;
    const Slot at{&out, out.built, batch, d.vertex, d.index};
    if (!d.keepable || k >= _slots.size() || !(_slots[k] == at)) {
      kept_all = false;
      if (k < _slots.size())
        _slots[k] = at;
      else
        _slots.push_back(at);
      if (_batches.size() < batch + out.batches.size()) _batches.resize(batch + out.batches.size());
      for (size_t b = 0; b < out.batches.size(); ++b) {
        Batch& dst = _batches[batch + b];
        dst = out.batches[b];
        dst.first_index += uint32_t(d.index);
        dst.base_vertex = uint32_t(d.vertex);
      }
    }
    batch += out.batches.size();
  }
  _slots.resize(_drawn.size());
  _batches.resize(batch);
  _reused = kept_all;
}

// What input_of(r) == in says, without making the input: most items of a
// layer built again are unchanged.
bool BatchBuilder::built_from(const ItemInput& in, const CanvasItemRecord& r) {
  if (in.list != r.list || in.revision != (r.list_revision ? r.list_revision : r.list ? r.list->revision() : 0))
    return false;
  if (!(in.transform == r.transform) || !(in.modulate == r.modulate) || in.blend != r.blend ||
      in.filter != r.filter || in.material != r.material || in.has_clip != r.has_clip)
    return false;
  if (!r.has_clip) return true;
  return in.clip == r.clip && in.clip_radius == r.clip_radius &&
         (r.clip_radius <= 0 ? in.clip_shape == Rect2() : in.clip_shape == r.clip_shape);
}

BatchBuilder::ItemInput BatchBuilder::input_of(const CanvasItemRecord& r) {
  ItemInput in;
  in.list = r.list;
  in.revision = r.list_revision ? r.list_revision : r.list ? r.list->revision() : 0;
  in.transform = r.transform;
  in.modulate = r.modulate;
  in.blend = r.blend;
  in.filter = r.filter;
  in.material = r.material;
  in.has_clip = r.has_clip;
  if (r.has_clip) {
    in.clip = r.clip;
    in.clip_radius = r.clip_radius;
    if (r.clip_radius > 0) in.clip_shape = r.clip_shape;
  }
  return in;
}

void BatchBuilder::save_checkpoint(LayerOut& out, size_t item) {
  Checkpoint& c = out.checkpoints.emplace_back();
  c.item = item;
  c.vertices = uint32_t(_lv.size());
  c.batches = uint32_t(_lb.size());
  c.counts = out.saved_counts.size();
  for (size_t b = 0; b < _lb.size(); ++b) out.saved_counts.push_back(uint32_t(_batch_indices[b].size()));
  for (size_t b = 0; b < _lb.size(); ++b)
    out.saved_counts.push_back((_lb[b].untextured ? 1u : 0u) | (_lb[b].white ? 2u : 0u));
  c.mask_count = _mask_count;
  c.mask_shape = _mask_shape;
  c.mask_radius = _mask_radius;
  c.stats = _stats;
}

void BatchBuilder::restore_checkpoint(LayerOut& out, const Checkpoint& c) {
  _lv.resize(c.vertices);
  _lb.resize(c.batches);
  for (size_t b = 0; b < c.batches; ++b) {
    _batch_indices[b].resize(out.saved_counts[c.counts + b]);
    const uint32_t flags = out.saved_counts[c.counts + c.batches + b];
    _lb[b].untextured = (flags & 1u) != 0;
    _lb[b].white = (flags & 2u) != 0;
  }
  // Each cell lists its runs in drawing order: what the items from here
  // on put is its tail.
  const size_t cells = size_t(_grid_w) * size_t(_grid_h);
  for (size_t i = 0; i < cells; ++i) {
    std::vector<Placed>& cell = _grid[i];
    while (!cell.empty() && cell.back().item >= c.item) cell.pop_back();
  }
  _mask_count = c.mask_count;
  _mask_shape = c.mask_shape;
  _mask_radius = c.mask_radius;
  _stats = c.stats;
  out.saved_counts.resize(c.counts);
}

// Items whose tree order rises through the layer sort by z alone, and
// stably: each of a few z values takes its items in one pass.
bool BatchBuilder::order_by_z(const CanvasLayerRecord& layer) {
  constexpr size_t MAX_ZS = 8;
  const auto& items = layer.items;
  _zs.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0 && items[i].order <= items[i - 1].order) return false;
    if (std::find(_zs.begin(), _zs.end(), items[i].z) == _zs.end()) {
      if (_zs.size() == MAX_ZS) return false;
      _zs.push_back(items[i].z);
    }
  }
  std::sort(_zs.begin(), _zs.end());
  size_t at = 0;
  for (int z : _zs)
    for (uint32_t i = 0; i < items.size(); ++i)
      if (items[i].z == z) _item_order[at++] = i;
  return true;
}

void BatchBuilder::build_layer(const CanvasLayerRecord& layer, LayerOut& out, bool resume) {
  RenderStats totals = _stats;
  _lv.swap(out.vertices);
  _lb.swap(out.batches);
  _batch_indices.swap(out.batch_indices);
  _grid.swap(out.grid);
  _grid_w = out.grid_w;
  _grid_h = out.grid_h;
  _item_order.resize(layer.items.size());
  for (uint32_t i = 0; i < _item_order.size(); ++i) _item_order[i] = i;
  const auto before = [&](uint32_t a, uint32_t b) {
    const CanvasItemRecord &ia = layer.items[a], &ib = layer.items[b];
    if (ia.z != ib.z) return ia.z < ib.z;
    if (ia.order != ib.order) return ia.order < ib.order;
    return a < b;
  };
  // Gathered in tree order, a layer with one z needs no sort, and one with
  // a few needs only a pass per z.
  if (!std::is_sorted(_item_order.begin(), _item_order.end(), before) && !order_by_z(layer))
    std::sort(_item_order.begin(), _item_order.end(), before);
  size_t first = 0;
  if (resume) {
    // The first item, in drawing order, built from other input than last time.
    const size_t n = std::min(out.inputs.size(), _item_order.size());
    while (first < n && built_from(out.inputs[first], layer.items[_item_order[first]])) ++first;
    if (first == n && out.inputs.size() == _item_order.size()) {
      // Nothing changed after all: indices and batches stand as they are.
      out.kept_vertices = _lv.size();
      out.written.clear();
      out.vertices.swap(_lv);
      out.batches.swap(_lb);
      out.batch_indices.swap(_batch_indices);
      out.grid.swap(_grid);
      _stats = totals;
      return;
    }
    while (!out.checkpoints.empty() && out.checkpoints.back().item > first) out.checkpoints.pop_back();
    resume = !out.checkpoints.empty();
  }
  _heads.clear();
  if (resume) {
    const Checkpoint c = out.checkpoints.back();
    out.checkpoints.pop_back();
    // What each batch held then is still at the head of its region.
    _heads.assign(out.saved_counts.begin() + std::ptrdiff_t(c.counts),
                  out.saved_counts.begin() + std::ptrdiff_t(c.counts + c.batches));
    restore_checkpoint(out, c);
    first = c.item;
    out.kept_vertices = c.vertices;
  } else {
    out.kept_vertices = 0;
    first = 0;
    _stats = RenderStats();
    _lv.clear();
    _lb.clear();
    _mask_count = 0;
    reset_grid();
    out.checkpoints.clear();
    out.saved_counts.clear();
  }
  out.inputs.resize(first);
  for (size_t k = first; k < _item_order.size(); ++k) {
    if (k % CHECKPOINT_EVERY == 0) save_checkpoint(out, k);
    const CanvasItemRecord& item = layer.items[_item_order[k]];
    add_item(layer, item, uint32_t(k));
    out.inputs.push_back(input_of(item));
  }
  _items_built += uint32_t(_item_order.size() - first);
  place_indices(out, resume);
  out.vertices.swap(_lv);
  out.batches.swap(_lb);
  out.batch_indices.swap(_batch_indices);
  out.grid.swap(_grid);
  out.grid_w = _grid_w;
  out.grid_h = _grid_h;
  out.stats = _stats;
  _stats = totals;
}

namespace {
// Room a moved region leaves for its batch to grow into.
uint32_t with_room(uint32_t count) { return count + count / 4 + 16; }
}  // namespace

// Each batch's indices go to a region of the layer's index array of its
// own: a batch that keeps its head and still fits writes only its tail,
// one that outgrows its region moves to the array's end (with room to
// grow), and the others stay where they are. The array is laid out again,
// packed, when most of it is written anyway (a build from scratch or from
// near the layer's start), or, with room, when its dead space passes its
// live indices.
void BatchBuilder::place_indices(LayerOut& out, bool resumed) {
  const size_t n = _lb.size();
  std::vector<uint32_t>& at = out.region_at;
  std::vector<uint32_t>& room = out.region_room;
  size_t live = 0, kept = 0, end = out.indices.size();
  for (uint32_t h : _heads) kept += h;
  if (at.size() < n) {
    at.resize(n, 0);
    room.resize(n, 0);
  }
  for (size_t b = 0; b < n; ++b) {
    const size_t count = _batch_indices[b].size();
    live += count;
    if (count > room[b]) end += with_room(uint32_t(count));
  }
  out.written.clear();
  const auto write = [&](size_t b, size_t from) {
    const std::vector<uint32_t>& idx = _batch_indices[b];
    std::copy(idx.begin() + std::ptrdiff_t(from), idx.end(), out.indices.begin() + std::ptrdiff_t(at[b] + from));
    const uint32_t lo = uint32_t(at[b] + from), hi = uint32_t(at[b] + idx.size());
    if (!out.written.empty() && out.written.back().second == lo)
      out.written.back().second = hi;
    else
      out.written.emplace_back(lo, hi);
  };
  const bool mostly_new = !resumed || kept * 2 < live;
  if (mostly_new || end > 2 * live + 1024) {
    at.resize(n);
    room.resize(n);
    uint32_t pos = 0;
    for (size_t b = 0; b < n; ++b) {
      const uint32_t count = uint32_t(_batch_indices[b].size());
      at[b] = pos;
      room[b] = mostly_new ? count : with_room(count);
      pos += room[b];
    }
    out.indices.resize(pos);
    for (size_t b = 0; b < n; ++b) write(b, 0);
  } else {
    for (size_t b = 0; b < n; ++b) {
      const uint32_t count = uint32_t(_batch_indices[b].size());
      size_t head = b < _heads.size() ? _heads[b] : 0;
      if (count > room[b]) {
        at[b] = uint32_t(out.indices.size());
        room[b] = with_room(count);
        out.indices.resize(size_t(at[b]) + room[b]);
        head = 0;
      }
      if (count > head) write(b, head);
    }
  }
  for (size_t b = 0; b < n; ++b) {
    _lb[b].first_index = at[b];
    _lb[b].index_count = uint32_t(_batch_indices[b].size());
  }
}

bool BatchBuilder::culled(const Transform2D& xf, const DrawList& list) const {
  if (_cull.x <= 0 || _cull.y <= 0) return false;
  const Rect2 b = xf.xform_rect(list.bounds()).grow(2);
  return !b.intersects(Rect2(0, 0, float(_cull.x), float(_cull.y)));
}

// False: clipped away entirely.
bool BatchBuilder::item_clip(const CanvasLayerRecord& layer, const CanvasItemRecord& item, Batch& clip_key,
                             Rect2& clip_px) {
  clip_key = Batch();
  if (item.has_clip) {
    Rect2 c = layer.transform.xform_rect(item.clip);
    float x0 = std::floor(c.position.x + 0.5f), y0 = std::floor(c.position.y + 0.5f);
    float x1 = std::floor(c.end().x + 0.5f), y1 = std::floor(c.end().y + 0.5f);
    if (x1 <= x0 || y1 <= y0) return false;
    clip_key.has_clip = true;
    clip_key.clip = Rect2i(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
    if (item.clip_radius > 0) {
      Rect2 shape = layer.transform.xform_rect(item.clip_shape.abs());
      float scale = layer.transform.get_scale().x;
      clip_key.stencil = true;
      clip_key.mask_id = ensure_mask(shape, item.clip_radius * std::fabs(scale), clip_key);
    }
  }
  clip_px = Rect2(Vector2(float(clip_key.clip.position.x), float(clip_key.clip.position.y)),
                  Vector2(float(clip_key.clip.size.x), float(clip_key.clip.size.y)));
  return true;
}

// True when the entry was filled again (its input changed).
bool BatchBuilder::refresh_entry(ItemEntry& e, const CanvasItemRecord& item, const Transform2D& xf,
                                 const Color& modulate) {
  GlyphRasterizer* r = _rasterizer ? _rasterizer : default_glyph_rasterizer();
  const uint64_t programs = programs_version();
  const bool fresh = e.revision != item.list->revision() || e.xf != xf || e.modulate != modulate ||
                     e.blend != item.blend || e.filter != item.filter || e.material != item.material ||
                     e.programs != programs || e.rasterizer != (r ? r->serial() : 0);
  if (fresh) {
    e.revision = item.list->revision();
    e.xf = xf;
    e.modulate = modulate;
    e.blend = item.blend;
    e.filter = item.filter;
    e.material = item.material;
    e.programs = programs;
    e.rasterizer = r ? r->serial() : 0;
    fill_entry(e, item, xf, modulate);
  }
  e.seen = _frame_serial;
  return fresh;
}

void BatchBuilder::add_item(const CanvasLayerRecord& layer, const CanvasItemRecord& item, uint32_t k) {
  if (!item.list || item.list->empty()) return;
  const Transform2D xf = layer.transform * item.transform;
  if (culled(xf, *item.list)) {
    ++_stats.culled_items;
    return;
  }
  Batch clip_key;
  Rect2 clip_px;
  if (!item_clip(layer, item, clip_key, clip_px)) return;
  const Color modulate = item.modulate * layer.modulate;
  ItemEntry& e = entry_of(*item.list);
  refresh_entry(e, item, xf, modulate);
  ++_stats.items;
  _stats.commands += e.commands;
  _stats.skipped_commands += e.skipped;

  const uint32_t base = uint32_t(_lv.size());
  _lv.insert(_lv.end(), e.vertices.begin(), e.vertices.end());
  for (const Segment& seg : e.segments) {
    Batch key = seg.key;
    // A run wholly inside its clip rect draws the same unclipped, and then
    // batches with its neighbours in other clips.
    const bool inside = clip_key.has_clip && !clip_key.stencil && clip_px.encloses(seg.bounds);
    key.has_clip = clip_key.has_clip && !inside;
    key.clip = key.has_clip ? clip_key.clip : Rect2i();
    key.stencil = clip_key.stencil;
    key.mask_id = clip_key.mask_id;
    const uint32_t b = place(key, seg.bounds);
    std::vector<uint32_t>& dst_indices = _batch_indices[b];
    const size_t n = dst_indices.size();
    dst_indices.resize(n + seg.index_count);
    uint32_t* dst = dst_indices.data() + n;
    const uint32_t* src = e.indices.data() + seg.first_index;
    for (uint32_t i = 0; i < seg.index_count; ++i) dst[i] = base + src[i];
    note_placed(seg.bounds, b, k);
  }
}

// Closes the run of `e` begun at (first_vertex, first_index): one segment,
// joined to the previous one when the state is the same.
void BatchBuilder::push_segment(ItemEntry& e, const Batch& key, uint32_t first_vertex, uint32_t first_index) {
  const uint32_t count = uint32_t(e.indices.size()) - first_index;
  if (count == 0) return;
  Rect2 box(e.vertices[first_vertex].pos, {0, 0});
  for (size_t v = first_vertex + 1; v < e.vertices.size(); ++v) box = box.expand(e.vertices[v].pos);
  if (!e.segments.empty()) {
    Segment& last = e.segments.back();
    if (same_state(last.key, key) && last.first_index + last.index_count == first_index) {
      last.index_count += count;
      last.bounds = last.bounds.merge(box);
      last.key.untextured = last.key.untextured && key.untextured;
      last.key.white = last.key.white && key.white;
      return;
    }
  }
  Segment& s = e.segments.emplace_back();
  s.key = key;
  s.first_index = first_index;
  s.index_count = count;
  s.bounds = box;
}

void BatchBuilder::fill_entry(ItemEntry& e, const CanvasItemRecord& item, const Transform2D& xf,
                              const Color& modulate) {
  e.vertices.clear();
  e.indices.clear();
  e.segments.clear();
  e.commands = 0;
  e.skipped = 0;
  const DrawList& list = *item.list;
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  bool item_material_ok = item.material && material_usable(*item.material);
  GlyphRasterizer* r = _rasterizer ? _rasterizer : default_glyph_rasterizer();

  Batch key;
  for (const DrawCommand& cmd : list.commands()) {
    ++e.commands;
    Texture* tex = cmd.texture ? cmd.texture->root() : Texture::white().get();
    const Material* mat = cmd.material ? cmd.material.get() : item.material;
    bool mat_ok = mat == item.material ? item_material_ok : (mat && material_usable(*mat));
    if (mat && !mat_ok) {
      MaterialFallback fb = mat->fallback();
      bool textured = cmd.texture != nullptr || cmd.type == DrawCommandType::Text;
      if (fb == MaterialFallback::Nothing || (fb == MaterialFallback::Auto && !textured)) {
        ++e.skipped;
        continue;
      }
      mat = nullptr;
    }
    BlendMode blend = cmd.blend != BlendMode::Inherit ? cmd.blend : item.blend;
    if (blend == BlendMode::Inherit) blend = BlendMode::Mix;
    if (blend == BlendMode::Mix && tex->premultiplied()) blend = BlendMode::PremultAlpha;
    if (blend == BlendMode::Opaque && (modulate.a < 1.0f || mat)) blend = BlendMode::Mix;
    key.material = mat;
    key.blend = blend;
    if (cmd.type == DrawCommandType::Text) {
      key.filter = item.filter;  // resolved per glyph page
      if (cmd.text >= 0 && size_t(cmd.text) < list.texts().size())
        add_text(e, r, list.texts()[size_t(cmd.text)], xf, modulate, key);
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
    const uint32_t first_vertex = uint32_t(e.vertices.size()), first_index = uint32_t(e.indices.size());
    // Sized once and written in place; most items are only moved.
    e.vertices.resize(first_vertex + cmd.vertex_count);
    Vertex* out = e.vertices.data() + first_vertex;
    const Vertex* in = verts.data() + cmd.first_vertex;
    const bool moved_only = xf.x.x == 1 && xf.x.y == 0 && xf.y.x == 0 && xf.y.y == 1;
    bool white = true;
    for (uint32_t v = 0; v < cmd.vertex_count; ++v) {
      out[v] = {moved_only ? in[v].pos + xf.origin : xf.xform(in[v].pos), in[v].uv,
                final_color(in[v].color, modulate, blend)};
      const Color& c = out[v].color;
      white = white && c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
    }
    key.white = white;
    e.indices.resize(first_index + cmd.index_count);
    uint32_t* out_idx = e.indices.data() + first_index;
    const uint32_t* in_idx = idx.data() + cmd.first_index;
    for (uint32_t i = 0; i < cmd.index_count; ++i) out_idx[i] = first_vertex + in_idx[i];
    push_segment(e, key, first_vertex, first_index);
  }
  give_back_room(e.vertices);
  give_back_room(e.indices);
}

void BatchBuilder::add_text(ItemEntry& e, GlyphRasterizer* r, const TextRun& run, const Transform2D& xf,
                            const Color& modulate, const Batch& base_key) {
  if (!r) {
    log_warning_once("Renderer:no_rasterizer", "[Renderer] text without a glyph rasterizer");
    ++e.skipped;
    return;
  }
  if (run.quads_by != r->serial()) {
    run.quads.clear();
    run.quads_ok = r->build_quads(run.font, run.size, run.outline_size, run.text, run.quads);
    run.quads_by = r->serial();
  }
  if (!run.quads_ok) {
    ++e.skipped;
    return;
  }
  const Transform2D t = xf * run.transform;
  Batch key = base_key;
  key.untextured = false;
  key.white = false;
  // Glyphs of one page in a row share their state: one segment for the
  // stretch, its key worked out when the page changes.
  const Texture* page = nullptr;
  uint32_t seg_vertex = 0, seg_index = 0;
  for (const GlyphQuad& q : run.quads) {
    if (!q.texture) continue;
    if (q.outline && run.outline_size <= 0) continue;
    if (q.texture != page) {
      if (page) push_segment(e, key, seg_vertex, seg_index);
      page = q.texture;
      seg_vertex = uint32_t(e.vertices.size());
      seg_index = uint32_t(e.indices.size());
      Texture* root = q.texture->root();
      key.texture = root;
      key.filter = base_key.filter != TextureFilter::Inherit ? base_key.filter : root->filter();
      if (key.filter == TextureFilter::Inherit) key.filter = TextureFilter::Linear;
      key.blend = base_key.blend;
      if (key.blend == BlendMode::Mix && root->premultiplied()) key.blend = BlendMode::PremultAlpha;
    }
    Color c = q.outline ? run.outline_color : (q.colored ? Color(1, 1, 1, run.color.a) : run.color);
    c = final_color(c, modulate, key.blend);
    Rect2 uv = q.texture->uv_rect(q.src);
    const uint32_t base = uint32_t(e.vertices.size());
    const Rect2& d = q.dst;
    e.vertices.push_back({t.xform(d.position), uv.position, c});
    e.vertices.push_back({t.xform({d.end().x, d.position.y}), {uv.end().x, uv.position.y}, c});
    e.vertices.push_back({t.xform(d.end()), uv.end(), c});
    e.vertices.push_back({t.xform({d.position.x, d.end().y}), {uv.position.x, uv.end().y}, c});
    const size_t at = e.indices.size();
    e.indices.resize(at + 6);
    uint32_t* i = e.indices.data() + at;
    i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
  }
  if (page) push_segment(e, key, seg_vertex, seg_index);
}

}  // namespace engine
