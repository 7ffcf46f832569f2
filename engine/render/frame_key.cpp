#include "engine/render/frame_key.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas_item.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

int64_t area(const Rect2i& r) { return int64_t(r.size.x) * int64_t(r.size.y); }

Rect2i merged(const Rect2i& a, const Rect2i& b) {
  const Vector2i p(std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y));
  const Vector2i e(std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y));
  return Rect2i(p.x, p.y, e.x - p.x, e.y - p.y);
}

// A damaged area past this share of the target is drawn whole: each
// rectangle costs a pass over the batches it reaches, and a pass over the
// whole costs hardly more.
constexpr double FULL_SHARE = 0.6;

// What a rectangle's pass costs on software GL beside its pixels (a draw
// and a scissor for every batch it reaches), in pixels drawn: two that one
// covering both would draw at most this many pixels more are joined. Boxes
// a little apart or crossing at a corner (a thing moved a few pixels, a
// plate beside its figure) would else stay two, and the split that draws a
// blended pixel once would cut them into slivers, each a pass of its own.
constexpr int64_t JOIN_SLACK_PX = 1000;
// And weighing rectangles against one pass over the whole, where each
// reaches more batches than a pair of neighbours does.
constexpr int64_t RECT_PASS_PX = 4 * JOIN_SLACK_PX;

}  // namespace

void FrameDamage::add(Rect2 r, Vector2i size) {
  if (full) return;
  // A transform gone bad marks nothing rather than everything.
  if (!std::isfinite(r.position.x) || !std::isfinite(r.position.y) || !std::isfinite(r.size.x) ||
      !std::isfinite(r.size.y))
    return;
  const float x0 = std::max(0.0f, std::floor(r.position.x)), y0 = std::max(0.0f, std::floor(r.position.y));
  const float x1 = std::min(float(size.x), std::ceil(r.position.x + r.size.x));
  const float y1 = std::min(float(size.y), std::ceil(r.position.y + r.size.y));
  if (!(x1 > x0 && y1 > y0)) return;
  Rect2i add(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
  // One that covers about as much as the two apart joins them (repeated,
  // as the joined one may now do so with another); apart they stay.
  for (size_t i = 0; i < rects.size();) {
    if (area(merged(rects[i], add)) <= area(rects[i]) + area(add) + JOIN_SLACK_PX) {
      add = merged(rects[i], add);
      rects[i] = rects.back();
      rects.pop_back();
      i = 0;
      continue;
    }
    ++i;
  }
  if (rects.size() >= limit && !rects.empty()) {
    // No room: it joins the one whose union with it adds the least area
    // (a crowd adds thousands a frame; a search over pairs would cost
    // more than the drawing it saves).
    size_t bi = 0;
    int64_t best = -1;
    for (size_t i = 0; i < rects.size(); ++i) {
      const int64_t grow = area(merged(rects[i], add)) - area(rects[i]);
      if (best < 0 || grow < best) best = grow, bi = i;
    }
    rects[bi] = merged(rects[bi], add);
  } else {
    rects.push_back(add);
  }
  // Each at its pixels and its pass: many rectangles over a crowd cost
  // more than one pass over the whole.
  int64_t covered = 0;
  for (const Rect2i& d : rects) covered += area(d) + RECT_PASS_PX;
  if (double(covered) > FULL_SHARE * double(size.x) * double(size.y)) {
    full = true;
    rects.clear();
  }
}

namespace {

// The parts of `a` outside `b` (at most four), appended to `out`.
void subtract(const Rect2i& a, const Rect2i& b, std::vector<Rect2i>& out) {
  const int ax1 = a.end().x, ay1 = a.end().y, bx1 = b.end().x, by1 = b.end().y;
  if (b.position.x >= ax1 || bx1 <= a.position.x || b.position.y >= ay1 || by1 <= a.position.y) {
    out.push_back(a);
    return;
  }
  if (b.position.y > a.position.y) out.emplace_back(a.position.x, a.position.y, a.size.x, b.position.y - a.position.y);
  if (by1 < ay1) out.emplace_back(a.position.x, by1, a.size.x, ay1 - by1);
  const int y0 = std::max(a.position.y, b.position.y), y1 = std::min(ay1, by1);
  if (b.position.x > a.position.x) out.emplace_back(a.position.x, y0, b.position.x - a.position.x, y1 - y0);
  if (bx1 < ax1) out.emplace_back(bx1, y0, ax1 - bx1, y1 - y0);
}

}  // namespace

void disjoint_rects(const std::vector<Rect2i>& rects, std::vector<Rect2i>& out) {
  out.clear();
  // Called every frame drawn by damage: the scratch keeps its room.
  thread_local std::vector<Rect2i> pieces, rest;
  for (const Rect2i& r : rects) {
    if (r.size.x <= 0 || r.size.y <= 0) continue;
    pieces.assign(1, r);
    for (size_t k = 0; k < out.size() && !pieces.empty(); ++k) {
      rest.clear();
      for (const Rect2i& p : pieces) subtract(p, out[k], rest);
      pieces.swap(rest);
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
}

void FrameDamage::add(const FrameDamage& other, Vector2i size) {
  if (other.full) {
    full = true;
    rects.clear();
    return;
  }
  for (const Rect2i& r : other.rects) add(r.to_float(), size);
}

bool FrameKey::Item::same_place(const Item& o) const {
  return list == o.list && transform == o.transform && modulate == o.modulate && z == o.z && blend == o.blend &&
         unshaded == o.unshaded && material == o.material && filter == o.filter && has_clip == o.has_clip &&
         (!has_clip || (clip == o.clip && clip_shape == o.clip_shape && clip_radius == o.clip_radius));
}

bool FrameKey::Item::same_look(const Item& o) const { return list_revision == o.list_revision && same_place(o); }

// An item this wide is marked by its commands' places, when it has few.
constexpr float WIDE_ITEM_PX = 128 * 128;
constexpr size_t MAX_PARTS_SCANNED = 4096, MAX_PARTS = 16;

FrameKey::Item FrameKey::head_of(const CanvasLayerRecord& layer, const CanvasItemRecord& rec) {
  Item it;
  it.list = rec.list;
  it.list_revision = rec.list->revision();
  it.transform = layer.transform * rec.transform;
  it.modulate = rec.modulate;
  it.z = rec.z;
  it.blend = rec.blend;
  it.unshaded = rec.unshaded;
  it.material = rec.material;
  it.filter = rec.filter;
  it.has_clip = rec.has_clip;
  if (rec.has_clip) {
    it.clip = rec.clip;
    it.clip_shape = rec.clip_shape;
    it.clip_radius = rec.clip_radius;
  }
  return it;
}

void FrameKey::mark(Item& it, const CanvasLayerRecord& layer, const CanvasItemRecord& rec, Vector2i size) {
  // As the batches cull it: linear filtering reaches a pixel past the edge.
  it.pixels = it.transform.xform_rect(rec.list->reach()).grow(2);
  Rect2 clip;
  if (rec.has_clip) {
    clip = layer.transform.xform_rect(rec.clip).grow(1);
    it.pixels = it.pixels.intersection(clip);
  }
  const auto& commands = rec.list->commands();
  if (it.pixels.size.x * it.pixels.size.y > WIDE_ITEM_PX && commands.size() <= MAX_PARTS_SCANNED) {
    FrameDamage parts;
    parts.limit = MAX_PARTS;
    it.marks.reserve(commands.size());
    for (const DrawCommand& c : commands) {
      Rect2 r = it.transform.xform_rect(rec.list->reach(c)).grow(2);
      if (rec.has_clip) r = r.intersection(clip);
      parts.add(r, size);
      it.marks.push_back({rec.list->command_hash(c), r});
    }
    if (!parts.full) it.parts = std::move(parts.rects);
  }
}

// The record indices of `rec`'s drawn items in drawing order: by z, then
// tree order, then as gathered (as the batches draw them).
void FrameKey::draw_order(const CanvasLayerRecord& rec, std::vector<uint32_t>& out) {
  out.clear();
  bool sorted = true;
  const CanvasItemRecord* last = nullptr;
  for (uint32_t i = 0; i < rec.items.size(); ++i) {
    const CanvasItemRecord& r = rec.items[i];
    if (!r.list || r.list->empty()) continue;
    if (last && (r.z < last->z || (r.z == last->z && r.order < last->order))) sorted = false;
    last = &r;
    out.push_back(i);
  }
  if (sorted) return;
  std::stable_sort(out.begin(), out.end(), [&](uint32_t a, uint32_t b) {
    const CanvasItemRecord &ia = rec.items[a], &ib = rec.items[b];
    if (ia.z != ib.z) return ia.z < ib.z;
    return ia.order < ib.order;
  });
}

// Where the items of layer `layer` changed since they were kept: an item
// that looks other, came or went marks where it was and where it is; an
// item whose place in the drawing order moved against the others marks
// itself (items that keep their order among themselves, the longest run of
// them, draw the same where they overlap).
void FrameKey::collect(const CanvasLayerRecord& rec, std::vector<Item>* old, Vector2i size) {
  draw_order(rec, _order);
  _new_items.clear();
  for (uint32_t i : _order) {
    const size_t k = _new_items.size();
    _new_items.push_back(head_of(rec, rec.items[i]));
    Item& it = _new_items.back();
    // What did not change where it stands in the order covers what it
    // covered: a tile layer's thousand commands are not measured and
    // hashed again because a walker crossed it.
    if (old && k < old->size() && (*old)[k].same_look(it)) {
      // The old marks are taken, not copied: an item matched as it was
      // is never compared command by command.
      it.pixels = (*old)[k].pixels;
      it.parts = (*old)[k].parts;
      it.marks.swap((*old)[k].marks);
    } else {
      mark(it, rec, rec.items[i], size);
    }
  }
}

void FrameKey::damage_item(const Item& it, Vector2i size) {
  if (it.parts.empty()) {
    _damage.add(it.pixels, size);
    return;
  }
  for (const Rect2i& r : it.parts) _damage.add(r.to_float(), size);
}

// Commands that kept their order and look draw the same pixels: only
// those that differ, where they were and where they are, can change any.
void FrameKey::damage_change(const Item& was, const Item& now, Vector2i size) {
  if (!was.marks.empty() && was.marks.size() == now.marks.size() && was.same_place(now)) {
    for (size_t k = 0; k < now.marks.size(); ++k)
      if (was.marks[k].hash != now.marks[k].hash) {
        _damage.add(was.marks[k].pixels, size);
        _damage.add(now.marks[k].pixels, size);
      }
    return;
  }
  if (!was.marks.empty() && !now.marks.empty() && was.same_place(now)) {
    damage_marks_apart(was, now, size);
    return;
  }
  damage_item(was, size);
  damage_item(now, size);
}

// Commands came or went (a particle born, one dying): the two runs walked
// side by side, a command found in only one of them marks its place, and
// one found in both but out of step marks both places.
void FrameKey::damage_marks_apart(const Item& was, const Item& now, Vector2i size) {
  _hashes_was.clear();
  _hashes_now.clear();
  for (const Item::Mark& m : was.marks) ++_hashes_was[m.hash];
  for (const Item::Mark& m : now.marks) ++_hashes_now[m.hash];
  size_t i = 0, j = 0;
  while (i < was.marks.size() || j < now.marks.size()) {
    if (i < was.marks.size() && j < now.marks.size() && was.marks[i].hash == now.marks[j].hash) {
      ++i, ++j;
    } else if (j < now.marks.size() && !_hashes_was.contains(now.marks[j].hash)) {
      _damage.add(now.marks[j++].pixels, size);
    } else if (i < was.marks.size() && !_hashes_now.contains(was.marks[i].hash)) {
      _damage.add(was.marks[i++].pixels, size);
    } else {
      if (i < was.marks.size()) _damage.add(was.marks[i++].pixels, size);
      if (j < now.marks.size()) _damage.add(now.marks[j++].pixels, size);
    }
  }
}

void FrameKey::compare_items(const std::vector<Item>& old, Vector2i size) {
  auto both = [&](const Item& a, const Item& b) {
    damage_item(a, size);
    damage_item(b, size);
  };
  bool aligned = old.size() == _new_items.size();
  for (size_t k = 0; aligned && k < old.size(); ++k) aligned = old[k].list == _new_items[k].list;
  if (aligned) {
    for (size_t k = 0; k < old.size(); ++k)
      if (!old[k].same_look(_new_items[k])) damage_change(old[k], _new_items[k], size);
    return;
  }
  _rank_of.clear();
  for (uint32_t r = 0; r < old.size(); ++r) _rank_of[old[r].list] = r;
  std::vector<bool> matched(old.size(), false);
  _old_rank.assign(_new_items.size(), UINT32_MAX);
  for (size_t k = 0; k < _new_items.size(); ++k) {
    auto it = _rank_of.find(_new_items[k].list);
    if (it == _rank_of.end() || matched[it->second]) {
      damage_item(_new_items[k], size);
      continue;
    }
    matched[it->second] = true;
    _old_rank[k] = it->second;
    if (!old[it->second].same_look(_new_items[k])) damage_change(old[it->second], _new_items[k], size);
  }
  for (size_t r = 0; r < old.size(); ++r)
    if (!matched[r]) damage_item(old[r], size);
  // Longest increasing run of old ranks (patience sorting, with links back).
  _lis.clear();     // tails: index into _new_items of the run of each length
  _lis_at.assign(_new_items.size(), UINT32_MAX);  // link to the previous of the run
  for (uint32_t k = 0; k < _new_items.size(); ++k) {
    if (_old_rank[k] == UINT32_MAX) continue;
    auto pos = std::lower_bound(_lis.begin(), _lis.end(), _old_rank[k],
                                [&](uint32_t idx, uint32_t rank) { return _old_rank[idx] < rank; });
    if (pos != _lis.begin()) _lis_at[k] = *(pos - 1);
    if (pos == _lis.end())
      _lis.push_back(k);
    else
      *pos = k;
  }
  std::vector<bool> in_run(_new_items.size(), false);
  for (uint32_t k = _lis.empty() ? UINT32_MAX : _lis.back(); k != UINT32_MAX; k = _lis_at[k]) in_run[k] = true;
  for (size_t k = 0; k < _new_items.size(); ++k)
    if (_old_rank[k] != UINT32_MAX && !in_run[k]) both(old[_old_rank[k]], _new_items[k]);
}

bool FrameKey::changed(const CanvasFrame& frame, Vector2i size) {
  const bool globals_same =
      !_watch_globals || (_textures == Texture::content_generation() && _materials == Material::generation());
  bool same = _valid && _size == size && globals_same && _layers.size() == frame.layer_count() &&
              _lights.size() == frame.lights.size();
  // Beside the items, what decides every pixel: the target, texture
  // content, material uniforms, the layers' own state.
  bool whole = !same;
  const uint64_t unpaced = unpaced_changes();
  const bool by_steps = _valid && unpaced == _unpaced_seen;
  _unpaced_seen = unpaced;
  // Marks were measured against the target's size.
  const bool reuse = _valid && _size == size;
  _valid = true;
  _size = size;
  _textures = Texture::content_generation();
  _materials = Material::generation();
  _layers.resize(frame.layer_count());
  _items.resize(frame.layer_count());
  for (size_t i = 0; i < frame.layer_count(); ++i) {
    const CanvasLayerRecord& l = frame.layer(i);
    const Layer now{l.owner, l.revision, l.layer, l.visible, l.tinted, l.transform, l.modulate, l.view};
    const Layer was = _layers[i];
    _layers[i] = now;
    if (l.revision != 0 && was == now) continue;
    same = false;
    Layer items_only = was;
    items_only.revision = now.revision;
    if (!(items_only == now)) whole = true;
    collect(l, reuse ? &_items[i] : nullptr, size);
    if (!whole && (now.visible || was.visible)) compare_items(_items[i], size);
    _items[i].swap(_new_items);
  }
  _lights.resize(frame.lights.size());
  for (size_t i = 0; i < frame.lights.size(); ++i) {
    const LightRecord& l = frame.lights[i];
    const Light now{l.texture.get(), l.transform, l.size, l.color, l.layer_min, l.layer_max};
    if (!(_lights[i] == now)) {
      same = false;
      const Rect2 quad(l.size * -0.5f, l.size);
      _damage.add(_lights[i].transform.xform_rect(Rect2(_lights[i].size * -0.5f, _lights[i].size)), size);
      _damage.add(now.transform.xform_rect(quad), size);
    }
    _lights[i] = now;
  }
  if (whole) {
    _damage.full = true;
    _damage.rects.clear();
  }
  _paced = !same && !whole && by_steps;
  return !same;
}

}  // namespace engine
