/*
 * Keeps a grid of tiles in square quadrants, each with its cells and the triangles built from
 * them, so an edit rebuilds one quadrant and not the whole layer. Edits mark a quadrant dirty;
 * build_slice() rebuilds dirty ones ahead of time within a budget, and _draw() rebuilds those it
 * still meets. Animated cells stay out of the built triangles and are laid out anew at each draw,
 * and _process() queues a redraw when one of them is due to change. Solid cells are merged into
 * rectangles for collision, and the sink hears of changes from _process().
 */
#include "engine/render/tile_layer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/render/canvas_frame.h"
#include "engine/render/gather_hook.h"

namespace engine {

TileLayer::~TileLayer() = default;

void TileLayer::set_tile_set(std::shared_ptr<TileSet> set) {
  _set = std::move(set);
  // Remembering the version here keeps check_tile_set() from marking everything dirty a second
  // time for the same set.
  _set_version = _set ? _set->version() : 0;
  mark_all_dirty();
}

TileLayer::Quadrant* TileLayer::quadrant_of(Vector2i cell, bool create) {
  // Floor division keeps quadrants even across zero: with a QUADRANT of 16, cell -1 lies in
  // quadrant -1 at place 15, where plain division would put it in quadrant 0.
  int64_t k = qkey(floor_div(cell.x, QUADRANT), floor_div(cell.y, QUADRANT));
  auto it = _quadrants.find(k);
  if (it != _quadrants.end()) return it->second.get();
  if (!create) return nullptr;
  return _quadrants.emplace(k, std::make_unique<Quadrant>()).first->second.get();
}

const TileLayer::Cell* TileLayer::cell_at(Vector2i cell) const {
  // The cast only serves to share the lookup: with `create` false, nothing is added.
  auto* q = const_cast<TileLayer*>(this)->quadrant_of(cell, false);
  if (!q) return nullptr;
  int lx = cell.x - floor_div(cell.x, QUADRANT) * QUADRANT, ly = cell.y - floor_div(cell.y, QUADRANT) * QUADRANT;
  const Cell& c = q->cells[size_t(ly * QUADRANT + lx)];
  return c.source >= 0 ? &c : nullptr;
}

void TileLayer::mark_dirty(int64_t key, Quadrant& q) {
  // The flag and the list go together: a key is listed when its flag turns on, so many edits to
  // one quadrant list it once.
  if (!q.dirty) {
    q.dirty = true;
    _dirty.push_back(key);
  }
  _collision_dirty = true;
  queue_redraw();
}

void TileLayer::mark_all_dirty() {
  _dirty.clear();
  for (auto& [k, q] : _quadrants) {
    q->dirty = true;
    _dirty.push_back(k);
  }
  _collision_dirty = true;
  queue_redraw();
}

bool TileLayer::set_cell(Vector2i cell, int source, Vector2i atlas, int alternative) {
  if (source < 0) {
    erase_cell(cell);
    return true;
  }
  const TileAtlasSource* src = _set ? _set->get_source(source) : nullptr;
  if (!src) {
    _bad.warn(BadInput::MissingSource, "TileLayer",
              get_name() + ": cell set from the missing source " + std::to_string(source) + " refused");
    return false;
  }
  if (!src->has_alternative_tile(atlas, alternative)) {
    _bad.warn(BadInput::MissingTile, "TileLayer",
              get_name() + ": cell set to the missing tile (" + std::to_string(atlas.x) + ", " +
                  std::to_string(atlas.y) + ") alternative " + std::to_string(alternative) + " of source " +
                  std::to_string(source) + " refused");
    return false;
  }
  // Made only after both checks, so a refused call leaves no empty quadrant behind.
  Quadrant* q = quadrant_of(cell, true);
  int qx = floor_div(cell.x, QUADRANT), qy = floor_div(cell.y, QUADRANT);
  Cell& c = q->cells[size_t((cell.y - qy * QUADRANT) * QUADRANT + (cell.x - qx * QUADRANT))];
  // The counts grow only when an empty cell is filled. Setting the tile a cell already has leaves
  // the quadrant clean, with no rebuild or redraw.
  if (c.source < 0) {
    ++q->count;
    ++_cell_count;
  } else if (c.source == source && c.atlas == atlas && c.alternative == alternative) {
    return true;
  }
  c = Cell{source, atlas, alternative};
  mark_dirty(qkey(qx, qy), *q);
  return true;
}

void TileLayer::erase_cell(Vector2i cell) {
  Quadrant* q = quadrant_of(cell, false);
  if (!q) return;
  int qx = floor_div(cell.x, QUADRANT), qy = floor_div(cell.y, QUADRANT);
  Cell& c = q->cells[size_t((cell.y - qy * QUADRANT) * QUADRANT + (cell.x - qx * QUADRANT))];
  if (c.source < 0) return;
  c = Cell();
  --_cell_count;
  int64_t k = qkey(qx, qy);
  // A quadrant goes with its last cell. After the erase `q` and `c` refer to freed memory, so
  // mark_dirty() cannot be used, and the collision flag and the redraw are set here instead.
  if (--q->count == 0) {
    _quadrants.erase(k);
    _dirty.erase(std::remove(_dirty.begin(), _dirty.end(), k), _dirty.end());
    _collision_dirty = true;
    queue_redraw();
    return;
  }
  mark_dirty(k, *q);
}

int TileLayer::get_cell_source_id(Vector2i cell) const {
  const Cell* c = cell_at(cell);
  return c ? c->source : -1;
}

Vector2i TileLayer::get_cell_atlas_coords(Vector2i cell) const {
  const Cell* c = cell_at(cell);
  return c ? c->atlas : Vector2i(-1, -1);
}

int TileLayer::get_cell_alternative_tile(Vector2i cell) const {
  const Cell* c = cell_at(cell);
  return c ? c->alternative : -1;
}

const TileData* TileLayer::get_cell_tile_data(Vector2i cell) const {
  const Cell* c = cell_at(cell);
  if (!c || !_set) return nullptr;
  const TileAtlasSource* s = _set->get_source(c->source);
  return s ? s->tile_data(c->atlas, c->alternative) : nullptr;
}

std::vector<Vector2i> TileLayer::get_used_cells() const {
  std::vector<Vector2i> out;
  out.reserve(_cell_count);
  for (const auto& [k, q] : _quadrants) {
    // The key holds the quadrant's x in its low 32 bits and its y in the high 32. The cast through
    // int32_t brings back the sign of x: low bits of 0xFFFFFFFF give -1.
    int qx = int(int32_t(uint32_t(k))), qy = int(k >> 32);
    for (int i = 0; i < QUADRANT * QUADRANT; ++i)
      if (q->cells[size_t(i)].source >= 0) out.emplace_back(qx * QUADRANT + i % QUADRANT, qy * QUADRANT + i / QUADRANT);
  }
  // Sorted by row, then by column, so the result does not depend on the order in which the
  // quadrants are kept.
  std::sort(out.begin(), out.end(), [](Vector2i a, Vector2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return out;
}

Rect2i TileLayer::get_used_rect() const {
  if (_cell_count == 0) return Rect2i();
  int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
  for (Vector2i c : get_used_cells()) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  // The maxima are cells inside the rectangle, hence the + 1: used columns 2 to 5 give a width of
  // 4.
  return Rect2i(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void TileLayer::clear() {
  _quadrants.clear();
  _dirty.clear();
  _cell_count = 0;
  _collision_dirty = true;
  queue_redraw();
}

Vector2i TileLayer::local_to_map(Vector2 local) const {
  Vector2i ts = _set ? _set->get_tile_size() : Vector2i(16, 16);
  // Floor rather than a plain cast, which rounds towards zero: with 16-pixel tiles, x = -3 belongs
  // to cell -1, not 0.
  return Vector2i(int(std::floor(local.x / float(ts.x))), int(std::floor(local.y / float(ts.y))));
}

Vector2 TileLayer::map_to_local(Vector2i cell) const {
  Vector2i ts = _set ? _set->get_tile_size() : Vector2i(16, 16);
  // Gives the centre of the cell, not its corner: with 16-pixel tiles, column 2 gives x = 40.
  return Vector2((float(cell.x) + 0.5f) * float(ts.x), (float(cell.y) + 0.5f) * float(ts.y));
}

void TileLayer::set_animation_time(double t) {
  // A NaN let in here would stay for good, as each delta that _process() adds would give NaN
  // again.
  if (!std::isfinite(t)) {
    _bad.warn(BadInput::Value, "TileLayer", get_name() + ": animation time not finite, ignored");
    return;
  }
  _anim_time = t;
  queue_redraw();
}

void TileLayer::set_collision_enabled(bool on) {
  if (on == _collision) return;
  _collision = on;
  // Set when switching off too: the sink is then told, and collision_rects() gives it an empty
  // list.
  _collision_dirty = true;
}

// Gathers the solid cells of the whole layer, sorts them into reading order, then goes over them
// once for each physics layer and joins neighbours in a row into one rectangle. Rows are not
// joined with each other.
void TileLayer::collision_rects(std::vector<TileCollisionRect>& out, bool global) const {
  out.clear();
  if (!_collision || !_set || _set->physics_layer_count() == 0) return;
  struct Solid {
    Vector2i cell;
    uint32_t bits;
  };
  std::vector<Solid> solids;
  for (const auto& [k, q] : _quadrants) {
    int qx = int(int32_t(uint32_t(k))), qy = int(k >> 32);
    for (int i = 0; i < QUADRANT * QUADRANT; ++i) {
      const Cell& c = q->cells[size_t(i)];
      if (c.source < 0) continue;
      const TileAtlasSource* s = _set->get_source(c.source);
      const TileData* d = s ? s->tile_data(c.atlas, c.alternative) : nullptr;
      if (d && d->solid_layers) solids.push_back({{qx * QUADRANT + i % QUADRANT, qy * QUADRANT + i / QUADRANT}, d->solid_layers});
    }
  }
  // The joining below looks only at the next entry, so cells of a row must stand side by side.
  // Sorting also lets a run cross from one quadrant into the next.
  std::sort(solids.begin(), solids.end(),
            [](const Solid& a, const Solid& b) { return a.cell.y != b.cell.y ? a.cell.y < b.cell.y : a.cell.x < b.cell.x; });
  Vector2 ts = _set->get_tile_size().to_float();
  Transform2D xf = global ? get_global_transform() : Transform2D();
  for (size_t pl = 0; pl < _set->physics_layer_count(); ++pl) {
    uint32_t bit = 1u << pl;
    const TileSet::PhysicsLayer& layer = _set->physics_layer(int(pl));
    for (size_t i = 0; i < solids.size();) {
      if (!(solids[i].bits & bit)) {
        ++i;
        continue;
      }
      // `j` ends one past the run. Solid cells at x = 3, 4, 5 and 7 of a row give a rectangle
      // three tiles wide and another of one tile. A cell without this layer's bit ends the run
      // too.
      size_t j = i + 1;
      while (j < solids.size() && solids[j].cell.y == solids[i].cell.y &&
             solids[j].cell.x == solids[j - 1].cell.x + 1 && (solids[j].bits & bit))
        ++j;
      Vector2i c = solids[i].cell;
      Rect2 r(float(c.x) * ts.x, float(c.y) * ts.y, float(j - i) * ts.x, ts.y);
      out.push_back({global ? xf.xform_rect(r) : r, layer.collision_layer, layer.collision_mask});
      i = j;
    }
  }
}

void TileLayer::set_tile_material(std::shared_ptr<Material> material, TileTest uses) {
  _tile_material = std::move(material);
  _tile_uses = std::move(uses);
  // The remembered answers came from the old test, and the built pieces were sorted by them, so
  // both must be made again.
  _tile_uses_seen.clear();
  mark_all_dirty();
}

bool TileLayer::uses_tile_material(int source, const TileAtlasSource& src, Vector2i atlas, int frame) {
  if (!_tile_material || !_tile_uses) return false;
  // Four 16-bit fields: source 1, atlas (2, 3) and frame 0 give 0x0001000200030000. The
  // alternative is left out because the test is not given it, so all alternatives of a tile share
  // one answer.
  const uint64_t key = (uint64_t(uint16_t(source)) << 48) | (uint64_t(uint16_t(atlas.x)) << 32) |
                       (uint64_t(uint16_t(atlas.y)) << 16) | uint64_t(uint16_t(frame));
  auto it = _tile_uses_seen.find(key);
  if (it == _tile_uses_seen.end()) it = _tile_uses_seen.emplace(key, _tile_uses(src, atlas, frame)).first;
  return it->second;
}

void TileLayer::add_quad(std::vector<Piece>& pieces, const TileAtlasSource& src, Vector2i atlas, int frame,
                         uint8_t transform, Vector2i cell, bool tile_material) {
  const std::shared_ptr<Texture>& tex = src.draw_texture();
  if (!tex) return;
  Piece* piece = nullptr;
  // Quads gather in one piece for each pair of texture and material choice, so that a piece can be
  // drawn with a single call.
  for (Piece& p : pieces)
    if (p.texture == tex && p.tile_material == tile_material) piece = &p;
  if (!piece) {
    piece = &pieces.emplace_back();
    piece->texture = tex;
    piece->tile_material = tile_material;
  }
  Rect2 uv = tex->uv_rect(src.draw_region(atlas, frame));
  Vector2 ts = _set->get_tile_size().to_float();
  Vector2 region = src.get_region_size().to_float();
  // Transposed art swaps its sides: a 16x32 region covers 32x16 pixels.
  if (transform & TILE_TRANSPOSE) std::swap(region.x, region.y);
  // Art larger or smaller than a cell is centred on it.
  Vector2 pos(float(cell.x) * ts.x + (ts.x - region.x) * 0.5f, float(cell.y) * ts.y + (ts.y - region.y) * 0.5f);
  uint32_t base = uint32_t(piece->vertices.size());
  static constexpr float CX[4] = {0, 1, 1, 0}, CY[4] = {0, 0, 1, 1};
  for (int k = 0; k < 4; ++k) {
    // The corner keeps its place on screen and only the point it samples moves. The flips come
    // before the swap, and that order matters: with TILE_FLIP_H and TILE_TRANSPOSE, corner 0 goes
    // from (0, 0) to (1, 0) to (0, 1), while swapping first would end at (1, 0).
    float sx = CX[k], sy = CY[k];
    if (transform & TILE_FLIP_H) sx = 1 - sx;
    if (transform & TILE_FLIP_V) sy = 1 - sy;
    if (transform & TILE_TRANSPOSE) std::swap(sx, sy);
    Vector2 p(pos.x + CX[k] * region.x, pos.y + CY[k] * region.y);
    piece->vertices.push_back({p, {uv.position.x + sx * uv.size.x, uv.position.y + sy * uv.size.y}, Color::white()});
  }
  // Two triangles that share the diagonal from corner 0 to corner 2. The second quad of a piece
  // has base 4 and adds 4, 5, 6, 4, 6, 7.
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) piece->indices.push_back(base + k);
}

void TileLayer::rebuild(int64_t key, Quadrant& q) {
  q.dirty = false;
  // Emptied but not removed, so the vertex and index buffers are used again; pieces that got no
  // quad this time are dropped at the end.
  for (Piece& p : q.pieces) {
    p.vertices.clear();
    p.indices.clear();
  }
  q.animated.clear();
  q.still_cells = 0;
  if (!_set) return;
  int qx = int(int32_t(uint32_t(key))), qy = int(key >> 32);
  // Neighbouring cells often repeat a tile: keep the last lookup.
  Cell last;
  const TileAtlasSource* s = nullptr;
  const TileData* d = nullptr;
  bool animated = false;
  for (int i = 0; i < QUADRANT * QUADRANT; ++i) {
    const Cell& c = q.cells[size_t(i)];
    if (c.source < 0) continue;
    // `last` starts as an empty cell, which no filled cell equals, so the first filled cell is
    // looked up.
    if (c.source != last.source || c.atlas != last.atlas || c.alternative != last.alternative) {
      last = c;
      s = _set->get_source(c.source);
      int frames = 1;
      d = s ? s->tile_data(c.atlas, c.alternative, &frames) : nullptr;
      animated = frames > 1;
    }
    if (!d) continue;  // the tile went away after the cell was set
    // Only the cell's place is kept; _draw() picks the frame and adds the quad.
    if (animated) {
      q.animated.push_back(uint16_t(i));
      continue;
    }
    add_quad(q.pieces, *s, c.atlas, 0, d->transform, {qx * QUADRANT + i % QUADRANT, qy * QUADRANT + i / QUADRANT},
             uses_tile_material(c.source, *s, c.atlas, 0));
    ++q.still_cells;
  }
  q.pieces.erase(std::remove_if(q.pieces.begin(), q.pieces.end(), [](const Piece& p) { return p.indices.empty(); }),
                 q.pieces.end());
}

bool TileLayer::build_slice(int64_t budget_us) {
  check_tile_set();
  auto start = std::chrono::steady_clock::now();
  while (!_dirty.empty()) {
    int64_t k = _dirty.back();
    _dirty.pop_back();
    auto it = _quadrants.find(k);
    if (it != _quadrants.end() && it->second->dirty) rebuild(k, *it->second);
    // The clock is read after each rebuild, so even a budget of 0 gets one listed quadrant done in
    // a call, and repeated calls come to an end.
    auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    if (spent.count() >= budget_us) break;
  }
  return _dirty.empty();
}

void TileLayer::check_tile_set() {
  uint64_t v = _set ? _set->version() : 0;
  // A tile set can change while the layer holds it. Comparing versions finds that out, and every
  // quadrant is rebuilt since any of them may use the changed tile.
  if (v != _set_version) {
    _set_version = v;
    mark_all_dirty();
  }
}

bool TileLayer::visible_range(int& qx0, int& qy0, int& qx1, int& qy1) const {
  if (!_has_view || !_set) return false;
  Vector2 ts = _set->get_tile_size().to_float();
  // One cell of margin: art larger than its cell may reach into the view.
  float qw = ts.x * QUADRANT, qh = ts.y * QUADRANT;
  // Both ends are included. With 16-pixel tiles and a QUADRANT of 16 a quadrant is 256 pixels
  // wide, so a view from x = 0 to 500 gives floor(-16 / 256) = -1 to floor(516 / 256) = 2.
  qx0 = int(std::floor((_view.position.x - ts.x) / qw));
  qy0 = int(std::floor((_view.position.y - ts.y) / qh));
  qx1 = int(std::floor((_view.end().x + ts.x) / qw));
  qy1 = int(std::floor((_view.end().y + ts.y) / qh));
  return true;
}

void TileLayer::_gathered(CanvasFrame&, CanvasLayerRecord& layer, const Transform2D& to_layer) {
  note_gather_hook();
  check_tile_set();
  bool had = _has_view;
  _has_view = layer.view.has_area();
  // The view comes in the canvas layer's space; the inverse brings it into this layer's own, where
  // the cells are measured.
  if (_has_view) _view = to_layer.affine_inverse().xform_rect(layer.view);
  // An empty range, which stands when visible_range() gives none. A redraw is queued only when the
  // range of quadrants changes, so scrolling within the same quadrants keeps the last draw list.
  int q[4] = {0, 0, -1, -1};
  visible_range(q[0], q[1], q[2], q[3]);
  if (had != _has_view || !std::equal(q, q + 4, _view_q)) {
    std::copy(q, q + 4, _view_q);
    queue_redraw();
  }
}

void TileLayer::_draw(DrawList& list) {
  _drawn_cells = 0;
  // Below zero means that no drawn tile waits for a next frame, and _process() then queues no
  // redraw for animation.
  _next_anim_change = -1;
  if (!_set) return;
  double next_change = std::numeric_limits<double>::infinity();
  auto draw_quadrant = [&](int64_t k, Quadrant& q) {
    if (q.dirty) {
      rebuild(k, q);
      // The rebuild turned the flag off, so the key must leave the list as well, or the next edit
      // would list it twice.
      _dirty.erase(std::remove(_dirty.begin(), _dirty.end(), k), _dirty.end());
    }
    for (const Piece& p : q.pieces) {
      list.set_material(p.tile_material ? _tile_material : nullptr);
      list.draw_triangles(p.vertices, p.indices, p.texture);
    }
    _drawn_cells += q.still_cells;
    if (q.animated.empty()) return;
    int qx = int(int32_t(uint32_t(k))), qy = int(k >> 32);
    for (int i : q.animated) {
      const Cell& c = q.cells[size_t(i)];
      const TileAtlasSource* s = _set->get_source(c.source);
      const TileData* d = s ? s->tile_data(c.atlas, c.alternative) : nullptr;
      if (!d) continue;
      int frame = s->frame_at(c.atlas, _anim_time);
      // Animated quads from all drawn quadrants share these pieces, which are drawn after the
      // still ones.
      add_quad(_anim_pieces, *s, c.atlas, frame, d->transform, {qx * QUADRANT + i % QUADRANT, qy * QUADRANT + i / QUADRANT},
               uses_tile_material(c.source, *s, c.atlas, frame));
      ++_drawn_cells;
      // The earliest change among the drawn animated tiles decides when the next redraw is due.
      next_change = std::min(next_change, s->next_frame_time(c.atlas, _anim_time));
    }
  };
  for (Piece& p : _anim_pieces) {
    p.vertices.clear();
    p.indices.clear();
  }
  int qx0, qy0, qx1, qy1;
  if (visible_range(qx0, qy0, qx1, qy1)) {
    for (int qy = qy0; qy <= qy1; ++qy)
      for (int qx = qx0; qx <= qx1; ++qx) {
        auto it = _quadrants.find(qkey(qx, qy));
        if (it != _quadrants.end()) draw_quadrant(it->first, *it->second);
      }
  } else {
    // Without a known view there is nothing to cull by, so every quadrant is drawn.
    for (auto& [k, q] : _quadrants) draw_quadrant(k, *q);
  }
  for (const Piece& p : _anim_pieces)
    if (!p.indices.empty()) {
      list.set_material(p.tile_material ? _tile_material : nullptr);
      list.draw_triangles(p.vertices, p.indices, p.texture);
    }
  // Put back so that what is drawn into the list afterwards does not take on the tile material.
  list.set_material(nullptr);
  if (std::isfinite(next_change)) _next_anim_change = next_change;
}

void TileLayer::_process(double delta) {
  if (std::isfinite(delta) && delta > 0) {
    _anim_time += delta;
    // Redraw only when an animated tile on screen reaches its next frame.
    if (_next_anim_change >= 0 && _anim_time >= _next_anim_change) queue_redraw();
  }
  if (_collision_dirty && _sink) {
    // Cleared before the call, so an edit the sink makes while it is being told raises the flag
    // again and is reported by the next _process(). Many edits between two calls reach the sink as
    // one.
    _collision_dirty = false;
    _sink->tile_collision_changed(*this);
  }
}

void TileLayer::_exit_tree() {
  if (_sink) _sink->tile_layer_removed(*this);
  // Should the layer enter a tree again, its next _process() tells the sink about its tiles anew,
  // even if no cell changed.
  _collision_dirty = true;
}

}  // namespace engine
