#include "engine/render/canvas_gatherer.h"

#include <algorithm>

#include "engine/render/canvas_item.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/gather_hook.h"
#include "engine/render/sub_viewport.h"

namespace engine {

namespace {
uint64_t g_gather_hooks = 0;
// Walks of layers, counted for every gatherer: a subtree's note of where
// its records went names one walk only.
uint64_t g_walks = 0;
}  // namespace

void note_gather_hook() { ++g_gather_hooks; }
uint64_t gather_hooks_run() { return g_gather_hooks; }

void CanvasGatherer::gather(Node* root, CanvasFrame& frame, const Transform2D& screen, const Transform2D& canvas,
                            Color canvas_modulate, Vector2 visible_size) {
  reclaim(frame);
  _frame = &frame;
  ++_gathers;
  _screen = screen;
  _visible = visible_size;
  begin(root, frame, canvas, canvas_modulate);
  if (!replay_default(root)) {
    // Something the replay reached asked for a walk: start the frame again.
    reclaim(frame);
    begin(root, frame, canvas, canvas_modulate);
    walk_default(root);
  }
  _frame = nullptr;
  // Layers gone from the tree leave their records: drop them now and then.
  if (_saved.size() > frame.layer_count() * 2 + 16) {
    for (auto it = _saved.begin(); it != _saved.end();)
      it = it->second.seen + 8 >= _gathers ? std::next(it) : _saved.erase(it);
  }
}

void CanvasGatherer::begin(Node* root, CanvasFrame& frame, const Transform2D& canvas, Color canvas_modulate) {
  frame.clear();
  _order = 0;
  CanvasLayerRecord& base = frame.add_layer(0);
  base.transform = _screen * canvas;
  base.modulate = canvas_modulate;
  // Read before the walk: what changes during it shows in the next frame.
  base.owner = root;
  base.revision = default_canvas_revision();
  if (_visible.x > 0 && _visible.y > 0)
    base.view = canvas.affine_inverse().xform_rect(Rect2(Vector2(), _visible));
  *_default_to_target = base.transform;
}

CanvasGatherer::Context CanvasGatherer::root_context() const {
  Context ctx;
  ctx.to_target = &_default_to_target;
  return ctx;
}

void CanvasGatherer::walk_default(Node* root) {
  const uint64_t revision = _frame->layer(0).revision;
  _default.revision = 0;
  _default.steps.clear();
  Context ctx = root_context();
  ctx.walk = ++g_walks;
  ctx.prev_walk = _default.root == root ? _default.walk : 0;
  ctx.prev = ctx.prev_walk ? &_default.items : nullptr;
  _default.root = root;
  _recording = true;
  // A sub-viewport root draws its own subtree; below the root, sub-viewports
  // are skipped (they draw into their own textures).
  if (root && root->is_kind(NODE_KIND_SUB_VIEWPORT))
    visit_children(root, ctx, 0);
  else if (root)
    visit(root, ctx, 0);
  _recording = false;
  // Kept only when nothing was marked or written by hand during the walk;
  // its records go back either way, for the subtrees that did not change.
  if (revision != 0 && _frame->layer(0).revision == revision && default_canvas_revision() == revision)
    _default.revision = revision;
  _default.walk = ctx.walk;
  lend(0, _default.items, _default.revision, _default.walk);
}

bool CanvasGatherer::replay_default(Node* root) {
  CanvasLayerRecord& base = _frame->layer(0);
  if (!root || _default.revision == 0 || _default.root != root || _default.revision != base.revision) return false;
  base.items.swap(_default.items);
  lend(0, _default.items, _default.revision, _default.walk);
  const uint64_t revision = base.revision;
  for (const Step& step : _default.steps) {
    if (step.layer) {
      Context ctx = root_context();
      visit(step.node, ctx, step.depth);
      continue;
    }
    auto* item = static_cast<CanvasItem*>(step.node);
    item->_gathered(*_frame, _frame->layer(0), step.to_layer);
    // A hook that asks for a redraw (a tile layer whose view moved) or
    // writes its list needs the walk.
    if (item->_redraw || item->draw_list().revision() != item->_gathered_list ||
        default_canvas_revision() != revision) {
      _default.revision = 0;
      return false;
    }
  }
  return true;
}

void CanvasGatherer::lend(size_t index, std::vector<CanvasItemRecord>& home, uint64_t& home_revision,
                          uint64_t& home_walk) {
  if (_lent_to != _frame) {
    for (const Lent& l : _lent) *l.home_revision = *l.home_walk = 0;
    _lent.clear();
    _lent_to = _frame;
  }
  const CanvasLayerRecord& rec = _frame->layer(index);
  _lent.push_back({index, rec.owner, rec.items.size(), &home, &home_revision, &home_walk});
}

void CanvasGatherer::reclaim(CanvasFrame& frame) {
  for (const Lent& l : _lent) {
    CanvasLayerRecord* rec = &frame == _lent_to && l.index < frame.layer_count() ? &frame.layer(l.index) : nullptr;
    if (rec && rec->owner == l.owner && rec->items.size() == l.count)
      l.home->swap(rec->items);
    else
      *l.home_revision = *l.home_walk = 0;  // the frame was changed by someone else: walk again
  }
  _lent.clear();
}

void CanvasGatherer::visit_children(Node* node, const Context& ctx, size_t depth) {
  auto* ci = node->is_kind(NODE_KIND_CANVAS_ITEM) ? static_cast<CanvasItem*>(node) : nullptr;
  int n = node->get_child_count();
  if (!ci || !ci->is_y_sort_enabled()) {
    for (int i = 0; i < n; ++i) visit(node->get_child(i), ctx, depth + 1);
    return;
  }
  if (_ysort.size() <= depth) {
    _ysort.resize(depth + 1);
    _ysort_ctx.resize(depth + 1);
  }
  _ysort[depth].clear();
  _ysort_ctx[depth].clear();
  _ysort_ctx[depth].push_back(ctx);
  collect_sorted(node, Transform2D(), 0, depth);
  auto& order = _ysort[depth];
  std::stable_sort(order.begin(), order.end(), [](const SortEntry& a, const SortEntry& b) { return a.y < b.y; });
  // visit() may reuse deeper scratch levels, never this one.
  for (size_t i = 0; i < _ysort[depth].size(); ++i) {
    const SortEntry e = _ysort[depth][i];
    const Context c = _ysort_ctx[depth][e.ctx];
    visit(e.node, c, depth + 1, e.self_only);
  }
}

// A y-sorted child of a y-sorted item lends its children to the parent's
// sort: each sorts by its own y in the parent's space (an actor's feet), and
// draws with the child's transform, tint and clip.
void CanvasGatherer::collect_sorted(Node* node, const Transform2D& rel, size_t ctx_index, size_t depth) {
  const int n = node->get_child_count();
  for (int i = 0; i < n; ++i) {
    Node* c = node->get_child(i);
    auto* cci = c->is_kind(NODE_KIND_CANVAS_ITEM) ? static_cast<CanvasItem*>(c) : nullptr;
    const Transform2D t = cci ? rel * cci->get_transform() : rel;
    _ysort[depth].push_back({t.origin.y, c, ctx_index, false});
    if (!cci || !cci->is_y_sort_enabled() || !cci->is_visible() || cci->is_set_as_top_level() ||
        c->is_kind(NODE_KIND_CANVAS_LAYER) || c->is_kind(NODE_KIND_SUB_VIEWPORT))
      continue;
    _ysort[depth].back().self_only = true;
    const Context parent = _ysort_ctx[depth][ctx_index];
    _ysort_ctx[depth].push_back(item_context(*cci, parent));
    add_child_clip(*cci, _ysort_ctx[depth].back());
    collect_sorted(c, t, _ysort_ctx[depth].size() - 1, depth);
  }
}

CanvasGatherer::Context CanvasGatherer::item_context(const CanvasItem& item, const Context& parent) const {
  Context ctx = parent;
  if (item.is_set_as_top_level()) {
    ctx.xf = item.get_transform();
    ctx.modulate = item.get_modulate();
    ctx.has_clip = false;
    ctx.clip_radius = 0;
  } else {
    ctx.xf = parent.xf * item.get_transform();
    ctx.modulate = parent.modulate * item.get_modulate();
  }
  ctx.z = std::clamp(item.is_z_relative() ? parent.z + item.get_z_index() : item.get_z_index(), CanvasItem::Z_MIN,
                     CanvasItem::Z_MAX);
  if (item.get_texture_filter() != TextureFilter::Inherit) ctx.filter = item.get_texture_filter();
  return ctx;
}

void CanvasGatherer::visit(Node* node, const Context& parent, size_t depth, bool self_only) {
  const uint8_t kind = node->node_kind();
  if (kind & NODE_KIND_SUB_VIEWPORT) return;
  if (kind & NODE_KIND_CANVAS_LAYER) {
    auto* layer = static_cast<CanvasLayer*>(node);
    ++_layer_nodes;
    if (_recording && parent.layer == 0) _default.steps.push_back({node, Transform2D(), depth, true});
    if (!layer->is_visible()) return;
    const bool recording = _recording;
    _recording = false;
    SavedLayer& saved = _saved[layer];
    Context ctx;
    ctx.layer = _frame->layer_count();
    ctx.to_target = &saved.to_target;
    ctx.walk = ++g_walks;
    ctx.prev_walk = saved.walk;
    ctx.prev = saved.walk ? &saved.items : nullptr;
    const uint64_t revision = layer->canvas_revision();
    CanvasLayerRecord& rec = _frame->add_layer(layer->get_layer());
    rec.owner = layer;
    rec.revision = revision;
    rec.transform = _screen * layer->get_transform();
    *saved.to_target = rec.transform;
    if (_visible.x > 0 && _visible.y > 0)
      rec.view = layer->get_transform().affine_inverse().xform_rect(Rect2(Vector2(), _visible));
    if (!take_saved(*layer, saved, ctx.layer)) {
      const size_t layers_before = _frame->layer_count(), lights_before = _frame->lights.size();
      const uint64_t hooks_before = gather_hooks_run();
      visit_children(node, ctx, depth);
      saved.walk = ctx.walk;
      save(*layer, saved, ctx.layer, revision, layers_before, lights_before, hooks_before);
    }
    _recording = recording;
    return;
  }
  if (!(kind & NODE_KIND_CANVAS_ITEM)) {
    // A plain node breaks the chain: its children start afresh in the same layer.
    Context ctx;
    ctx.layer = parent.layer;
    ctx.to_target = parent.to_target;
    ctx.walk = parent.walk;
    ctx.prev_walk = parent.prev_walk;
    ctx.prev = parent.prev;
    visit_children(node, ctx, depth);
    return;
  }
  auto* item = static_cast<CanvasItem*>(node);
  if (!item->is_visible()) return;
  if (!self_only && copy_walked(*item, parent)) return;
  Mark before;
  if (!self_only) {
    const CanvasLayerRecord& into = _frame->layer(parent.layer);
    before = {into.items.size(), _order,           item->_subtree_revision, gather_hooks_run(), into.revision,
              _frame->layer_count(), _frame->lights.size(), _layer_nodes};
  }
  Context ctx = item_context(*item, parent);

  const uint64_t hooks_before = gather_hooks_run();
  item->_gathered(*_frame, _frame->layer(ctx.layer), ctx.xf);
  if (_recording && gather_hooks_run() != hooks_before && ctx.layer == 0)
    _default.steps.push_back({item, ctx.xf, depth, false});
  CanvasLayerRecord& layer = _frame->layer(ctx.layer);
  const bool queued = item->_redraw;
  item->update_draw_list();
  item->_list_marked = false;
  const uint64_t list_revision = item->draw_list().revision();
  if (list_revision != item->_gathered_list) {
    // Written straight into its list, with no redraw queued: nothing marked
    // the layer, so this frame's record of it is new.
    if (!queued) layer.revision = 0;
    item->_gathered_list = list_revision;
  }
  if (ctx.to_target && item->_canvas_transform != *ctx.to_target) item->_canvas_transform = *ctx.to_target;
  uint32_t order = _order++;
  if (!item->draw_list().empty()) {
    CanvasItemRecord rec;
    rec.list = &item->draw_list();
    rec.list_revision = list_revision;
    rec.transform = ctx.xf;
    rec.modulate = ctx.modulate * item->get_self_modulate();
    rec.z = ctx.z;
    rec.order = order;
    rec.blend = item->get_blend_mode();
    rec.unshaded = item->is_unshaded();
    rec.material = item->get_material().get();
    rec.filter = ctx.filter;
    rec.has_clip = ctx.has_clip;
    rec.clip = ctx.clip;
    rec.clip_radius = ctx.clip_radius;
    rec.clip_shape = ctx.clip_shape;
    layer.items.push_back(rec);
  }
  if (self_only) return;  // its children sort with its parent's
  add_child_clip(*item, ctx);
  visit_children(node, ctx, depth);
  note_walked(*item, parent, before);
}

bool CanvasGatherer::copy_walked(CanvasItem& item, const Context& parent) {
  CanvasItem::WalkedSubtree& w = item._walked;
  if (!parent.prev || w.walk == 0 || w.walk != parent.prev_walk || w.revision != item._subtree_revision) return false;
  const void* to_target = parent.to_target ? parent.to_target->get() : nullptr;
  const Context& p = parent;
  const bool same_clip = w.has_clip == p.has_clip && (!p.has_clip || (w.clip == p.clip && w.clip_radius == p.clip_radius &&
                                                                       (p.clip_radius <= 0 || w.clip_shape == p.clip_shape)));
  if (w.to_target != to_target || !(w.xf == p.xf) || w.modulate != p.modulate || w.z != p.z || w.filter != p.filter ||
      !same_clip)
    return false;
  const std::vector<CanvasItemRecord>& prev = *parent.prev;
  if (size_t(w.first) + w.count > prev.size()) return false;
  std::vector<CanvasItemRecord>& items = _frame->layer(parent.layer).items;
  const size_t at = items.size();
  items.insert(items.end(), prev.begin() + std::ptrdiff_t(w.first), prev.begin() + std::ptrdiff_t(w.first + w.count));
  // Tree order goes on from here: the copies keep their spacing (unsigned
  // wrap-around moves them down as well as up).
  const uint32_t shift = _order - w.order_first;
  for (size_t i = at; i < items.size(); ++i) items[i].order += shift;
  w.walk = parent.walk;
  w.first = uint32_t(at);
  w.order_first = _order;
  _order += w.order_span;
  return true;
}

void CanvasGatherer::note_walked(CanvasItem& item, const Context& parent, const Mark& before) {
  CanvasItem::WalkedSubtree& w = item._walked;
  w.walk = 0;
  const CanvasLayerRecord& into = _frame->layer(parent.layer);
  if (parent.walk == 0 || gather_hooks_run() != before.hooks || _frame->layer_count() != before.layers ||
      _frame->lights.size() != before.lights || _layer_nodes != before.layer_nodes ||
      into.revision != before.layer_revision)
    return;
  w.walk = parent.walk;
  w.revision = before.revision;
  w.first = uint32_t(before.first);
  w.count = uint32_t(into.items.size() - before.first);
  w.order_first = before.order;
  w.order_span = _order - before.order;
  w.to_target = parent.to_target ? parent.to_target->get() : nullptr;
  w.xf = parent.xf;
  w.modulate = parent.modulate;
  w.z = parent.z;
  w.filter = parent.filter;
  w.has_clip = parent.has_clip;
  w.clip = parent.clip;
  w.clip_radius = parent.clip_radius;
  w.clip_shape = parent.clip_shape;
}

bool CanvasGatherer::take_saved(CanvasLayer& layer, SavedLayer& saved, size_t index) {
  CanvasLayerRecord& rec = _frame->layer(index);
  if (saved.revision == 0 || saved.revision != rec.revision || !(saved.screen == _screen) ||
      !(saved.transform == layer.get_transform()) || !(saved.visible == _visible))
    return false;
  rec.items.swap(saved.items);
  lend(index, saved.items, saved.revision, saved.walk);
  saved.seen = _gathers;
  return true;
}

void CanvasGatherer::save(CanvasLayer& layer, SavedLayer& saved, size_t index, uint64_t revision,
                          size_t layers_before, size_t lights_before, uint64_t hooks_before) {
  const CanvasLayerRecord& rec = _frame->layer(index);
  // Kept only when the walk saw all there is: nothing marked or written
  // during it, no layer inside, nothing that adds to the frame as it goes.
  const bool whole = rec.revision == revision && layer.canvas_revision() == revision &&
                     _frame->layer_count() == layers_before && _frame->lights.size() == lights_before &&
                     gather_hooks_run() == hooks_before;
  saved.seen = _gathers;
  saved.revision = whole ? revision : 0;
  if (whole) {
    saved.screen = _screen;
    saved.transform = layer.get_transform();
    saved.visible = _visible;
  }
  // Back either way, for the subtrees that did not change.
  lend(index, saved.items, saved.revision, saved.walk);
}

void CanvasGatherer::add_child_clip(CanvasItem& item, Context& ctx) const {
  Rect2 local;
  if (item.get_children_clip_rect(local)) {
    Rect2 r = ctx.xf.xform_rect(local.abs());
    ctx.clip = ctx.has_clip ? ctx.clip.intersection(r) : r;
    ctx.has_clip = true;
    float radius = item.get_children_clip_radius();
    if (radius > 0) {
      // The innermost rounded clip wins; outer rects still cut through the scissor.
      ctx.clip_radius = radius * std::fabs(ctx.xf.get_scale().x);
      ctx.clip_shape = r;
    }
  }
}

}  // namespace engine
