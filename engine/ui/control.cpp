/*
 * Turns anchors, offsets and minimum sizes into a rect for a UI node, and resolves its theme
 * items, pick bounds, focus and drags. Layout setters write anchors or offsets and call
 * _compute_rect, which hands the result to _apply_rect; a size change there goes down to child
 * controls. Minimum sizes go the other way, through update_minimum_size to the parent container.
 * Theme getters try the control's own overrides, then a memo shared by controls with the same
 * themes, variation and class, then the themes. The memo depends on Theme::epoch. Focus and drag
 * state lives in Gui.
 */
#include "engine/ui/control.h"

#include <unordered_map>
#include <variant>

#include <algorithm>
#include <cmath>

#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "engine/text/font.h"
#include "engine/ui/container.h"
#include "engine/ui/gui.h"

namespace engine {

namespace {

// The container this control sits in, if any (a bit test, not a cast).
Container* parent_container(const Node* n) {
  // Only the direct parent counts, so a plain node in between cuts a control off from the
  // container above it.
  Node* p = n->get_parent();
  return p && p->is_kind(NODE_KIND_CONTAINER) ? static_cast<Container*>(p) : nullptr;
}

// Anchor value of a preset for a side.
float preset_anchor(LayoutPreset p, Side side) {
  using P = LayoutPreset;
  // Presets not named for a side fall to 1, the far edge. TopWide gives left 0, top 0, right 1 and
  // bottom 0; Center gives 0.5 for all four.
  switch (side) {
    case SIDE_LEFT:
      switch (p) {
        case P::TopLeft: case P::BottomLeft: case P::CenterLeft: case P::TopWide: case P::BottomWide:
        case P::LeftWide: case P::HCenterWide: case P::FullRect: return 0;
        case P::CenterTop: case P::CenterBottom: case P::Center: case P::VCenterWide: return 0.5f;
        default: return 1;
      }
    case SIDE_TOP:
      switch (p) {
        case P::TopLeft: case P::TopRight: case P::CenterTop: case P::LeftWide: case P::RightWide:
        case P::TopWide: case P::VCenterWide: case P::FullRect: return 0;
        case P::CenterLeft: case P::CenterRight: case P::Center: case P::HCenterWide: return 0.5f;
        default: return 1;
      }
    case SIDE_RIGHT:
      switch (p) {
        case P::TopLeft: case P::BottomLeft: case P::CenterLeft: case P::LeftWide: return 0;
        case P::CenterTop: case P::CenterBottom: case P::Center: case P::VCenterWide: return 0.5f;
        default: return 1;
      }
    case SIDE_BOTTOM:
      switch (p) {
        case P::TopLeft: case P::TopRight: case P::CenterTop: case P::TopWide: return 0;
        case P::CenterLeft: case P::CenterRight: case P::Center: case P::HCenterWide: return 0.5f;
        default: return 1;
      }
  }
  return 0;
}

}  // namespace

Control::Control(std::string name) : CanvasItem(std::move(name)) {
  _add_node_kind(NODE_KIND_CONTROL);
  set_input_stage(InputStage::Gui, true);
  visibility_changed.connect(this, [this] { _on_visibility_changed(); });
}

// Lookup results for one set of themes, variation and class, shared by the controls that match it.
// Overrides stay out, because they belong to a single control.
struct Control::ThemeMemo {
  struct Entry {
    // The item sort as the getters number it, 0 for colours up to 5 for icons. Constants and font
    // sizes are both int, so the type of value alone could not tell them apart.
    uint8_t kind;
    std::string name;
    bool found;
    std::variant<Color, int, std::shared_ptr<text::Font>, StyleBoxPtr, std::shared_ptr<Texture>> value;
  };
  // What every lookup of the own type depends on: the themes, nearest first,
  // and the type chain (variation, class, bases) they give.
  std::vector<const Theme*> themes;
  std::string variation;
  std::string cls;
  std::vector<std::string> chain;
  std::vector<Entry> entries;
};

// The memos of the current theme epoch. After a theme swap the first label
// looks each name up; the other labels under the same themes find it here.
struct Control::MemoShelf {
  uint64_t epoch = 0;
  std::unordered_map<size_t, std::vector<std::shared_ptr<ThemeMemo>>> by_key;
};
Control::MemoShelf Control::_memo_shelf;

Control::~Control() = default;

// ---------------------------------------------------------------- layout

Control* Control::get_parent_control() const {
  Node* p = get_parent();
  return p && p->is_kind(NODE_KIND_CONTROL) ? static_cast<Control*>(p) : nullptr;
}

// A control below a plain node counts as top level as well, not just one that asked for it.
bool Control::is_top_level_control() const { return get_parent_control() == nullptr || is_set_as_top_level(); }

Rect2 Control::get_parent_anchorable_rect() const {
  if (Control* p = get_parent_control(); p && !is_set_as_top_level()) return Rect2({}, p->get_size());
  if (SceneTree* t = get_tree())
    if (Gui* g = Gui::find(t)) return g->viewport_rect();
  // Lets anchors be solved outside the tree; _internal_enter computes the rect again with the real
  // parent.
  return Rect2(0, 0, 1280, 720);
}

// Each edge is its offset plus its anchor times the parent's extent. In a parent 800 wide, anchors
// of 0.5 with offsets -50 and 50 give edges 350 and 450. If the minimum width is 140, the missing
// 40 moves the left edge to 310 for Begin and 330 for Both; otherwise it stays at 350.
void Control::_compute_rect() {
  Rect2 parent = get_parent_anchorable_rect();
  float edge[4];
  for (int s = 0; s < 4; ++s) {
    float extent = (s == SIDE_LEFT || s == SIDE_RIGHT) ? parent.size.x : parent.size.y;
    edge[s] = _offset[s] + _anchor[s] * extent;
  }
  Vector2 pos(edge[SIDE_LEFT], edge[SIDE_TOP]);
  Vector2 size(edge[SIDE_RIGHT] - edge[SIDE_LEFT], edge[SIDE_BOTTOM] - edge[SIDE_TOP]);
  // A rect smaller than the minimum grows the way the grow direction says.
  Vector2 min = get_combined_minimum_size();
  auto grow = [](float& p, float& s, float m, GrowDirection d) {
    if (s >= m) return;
    float diff = m - s;
    if (d == GrowDirection::Begin) p -= diff;
    else if (d == GrowDirection::Both) p -= diff / 2;
    s = m;
  };
  // Only the result grows. The offsets keep the smaller size, so the control shrinks back when its
  // minimum does.
  grow(pos.x, size.x, min.x, _h_grow);
  grow(pos.y, size.y, min.y, _v_grow);
  _apply_rect(pos + parent.position, size);
}

void Control::_apply_rect(Vector2 pos, Vector2 size) {
  bool moved = pos != _pos, sized = size != _size;
  _pos = pos;
  _size = size;
  // Nothing changed, so no signal fires and the walk down the children ends here.
  if (!moved && !sized) return;
  _mark_pick_bounds();
  _mark_canvas_changed();
  // A mere move skips the children: their rects are relative to this control.
  if (sized) {
    // Children anchored to this rect follow it.
    for (int i = 0, n = get_child_count(); i < n; ++i)
      if (Node* n = get_child(i); n->is_kind(NODE_KIND_CONTROL)) static_cast<Control*>(n)->_compute_rect();
    // Children follow first, so _resized and the resized signal see them anchored to the new size.
    _resized();
    resized.emit();
    queue_redraw();
  }
  item_rect_changed.emit();
}

void Control::update_layout() { _compute_rect(); }

// Without keep_offset the edge stays where it was and the offset takes up the difference: in a
// parent 800 wide, offset 100 at anchor 0 becomes -300 at anchor 0.5. With keep_offset the edge
// moves along with the anchor.
void Control::set_anchor(Side side, float anchor, bool keep_offset, bool push_opposite) {
  Rect2 parent = get_parent_anchorable_rect();
  float extent = (side == SIDE_LEFT || side == SIDE_RIGHT) ? parent.size.x : parent.size.y;
  float previous_edge = _offset[side] + _anchor[side] * extent;
  _anchor[side] = anchor;
  if (push_opposite) {
    // Needs opposite sides to lie two apart in Side.
    int opposite = (side + 2) % 4;
    bool begin = side == SIDE_LEFT || side == SIDE_TOP;
    if ((begin && _anchor[opposite] < anchor) || (!begin && _anchor[opposite] > anchor)) _anchor[opposite] = anchor;
  }
  if (!keep_offset) _offset[side] = previous_edge - anchor * extent;
  _compute_rect();
}

void Control::set_offset(Side side, float offset) {
  if (_offset[side] == offset) return;
  _offset[side] = offset;
  _compute_rect();
}

void Control::set_anchor_and_offset(Side side, float anchor, float offset, bool push_opposite) {
  set_anchor(side, anchor, true, push_opposite);
  set_offset(side, offset);
}

void Control::set_anchors_preset(LayoutPreset preset, bool keep_offsets) {
  for (int s = 0; s < 4; ++s) set_anchor(Side(s), preset_anchor(preset, Side(s)), keep_offsets, false);
}

// Leaves the anchors alone and works out offsets against them, so wanted anchors must be set
// first. The mode says which axis takes the minimum: Minsize both, KeepHeight the width, KeepWidth
// the height; any other mode keeps the current size.
void Control::set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, float margin) {
  Vector2 size = _size;
  Vector2 min = get_combined_minimum_size();
  if (mode == LayoutPresetMode::Minsize || mode == LayoutPresetMode::KeepHeight) size.x = min.x;
  if (mode == LayoutPresetMode::Minsize || mode == LayoutPresetMode::KeepWidth) size.y = min.y;
  Rect2 parent = get_parent_anchorable_rect();
  for (int s = 0; s < 4; ++s) {
    bool horizontal = s == SIDE_LEFT || s == SIDE_RIGHT;
    bool begin = s == SIDE_LEFT || s == SIDE_TOP;
    float extent = horizontal ? parent.size.x : parent.size.y;
    float length = horizontal ? size.x : size.y;
    float start = horizontal ? parent.position.x : parent.position.y;
    // Each edge hugs the begin (+margin), the middle (half the size away)
    // or the end (-margin) of the parent, as its anchor does.
    float at = preset_anchor(preset, Side(s));
    // With an extent of 800, a length of 100 and a margin of 10, the left and right edges go to 10
    // and 110 at the begin, 350 and 450 in the middle, 690 and 790 at the end. The margin has no
    // say in the middle.
    float where;
    if (at == 0) where = begin ? margin : length + margin;
    else if (at == 0.5f) where = extent * 0.5f + (begin ? -length / 2 : length / 2);
    else where = begin ? extent - length - margin : extent - margin;
    // The anchor's share is taken off because _compute_rect adds it back. Edge 790 at anchor 1
    // becomes offset -10.
    _offset[s] = where - extent * _anchor[s] + start;
  }
  _compute_rect();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode, float margin) {
  // Anchors go first because the offsets are measured from them; the kept offsets are overwritten
  // right after.
  set_anchors_preset(preset, true);
  set_offsets_preset(preset, mode, margin);
}

void Control::set_begin(Vector2 p) {
  _offset[SIDE_LEFT] = p.x;
  _offset[SIDE_TOP] = p.y;
  _compute_rect();
}

void Control::set_end(Vector2 p) {
  _offset[SIDE_RIGHT] = p.x;
  _offset[SIDE_BOTTOM] = p.y;
  _compute_rect();
}

void Control::set_position(Vector2 p) {
  Rect2 parent = get_parent_anchorable_rect();
  // The size in force is written into the offsets, including any growth to the minimum, so it no
  // longer shrinks back on its own.
  Vector2 size = _size;
  Vector2 rel = p - parent.position;
  _offset[SIDE_LEFT] = rel.x - _anchor[SIDE_LEFT] * parent.size.x;
  _offset[SIDE_TOP] = rel.y - _anchor[SIDE_TOP] * parent.size.y;
  // All four offsets are solved again so the anchors can stay: 100 wide at x 20 in a parent of
  // 800, a right anchor of 1 gives 20 + 100 - 800 = -680.
  _offset[SIDE_RIGHT] = rel.x + size.x - _anchor[SIDE_RIGHT] * parent.size.x;
  _offset[SIDE_BOTTOM] = rel.y + size.y - _anchor[SIDE_BOTTOM] * parent.size.y;
  _compute_rect();
}

void Control::set_size(Vector2 s) {
  Vector2 min = get_combined_minimum_size();
  // Clamped before it reaches the offsets. Left too small, _compute_rect would grow it by the grow
  // direction and could move the begin edge.
  s.x = std::max(s.x, min.x);
  s.y = std::max(s.y, min.y);
  Rect2 parent = get_parent_anchorable_rect();
  Vector2 rel = _pos - parent.position;
  _offset[SIDE_RIGHT] = rel.x + s.x - _anchor[SIDE_RIGHT] * parent.size.x;
  _offset[SIDE_BOTTOM] = rel.y + s.y - _anchor[SIDE_BOTTOM] * parent.size.y;
  _offset[SIDE_LEFT] = rel.x - _anchor[SIDE_LEFT] * parent.size.x;
  _offset[SIDE_TOP] = rel.y - _anchor[SIDE_TOP] * parent.size.y;
  _compute_rect();
}

// Doesn't raise the size to the minimum itself; _compute_rect does, in the grow direction.
// Containers place children this way after setting their anchors to 0.
void Control::set_rect(Rect2 r) {
  Rect2 parent = get_parent_anchorable_rect();
  Vector2 rel = r.position - parent.position;
  _offset[SIDE_LEFT] = rel.x - _anchor[SIDE_LEFT] * parent.size.x;
  _offset[SIDE_TOP] = rel.y - _anchor[SIDE_TOP] * parent.size.y;
  _offset[SIDE_RIGHT] = rel.x + r.size.x - _anchor[SIDE_RIGHT] * parent.size.x;
  _offset[SIDE_BOTTOM] = rel.y + r.size.y - _anchor[SIDE_BOTTOM] * parent.size.y;
  _compute_rect();
}

void Control::_set_rect_from_container(Rect2 r) { set_rect(r); }

void Control::set_global_position(Vector2 p) {
  Transform2D parent_xf;
  if (Control* pc = get_parent_control()) parent_xf = pc->get_global_transform_in_layer();
  set_position(parent_xf.affine_inverse().xform(p));
}

Vector2 Control::get_global_position() const { return get_global_transform_in_layer().origin; }

Rect2 Control::get_global_rect() const {
  Transform2D xf = get_global_transform_in_layer();
  Vector2 a = xf.xform({0, 0}), b = xf.xform({_size.x, 0}), c = xf.xform(_size), d = xf.xform({0, _size.y});
  Rect2 r(a, {});
  return r.expand(b).expand(c).expand(d);
}

Rect2 Control::get_screen_rect() const {
  Transform2D xf = get_global_transform();
  // get_global_rect stops at the layer; this one applies the layer's transform on top.
  if (CanvasLayer* layer = get_canvas_layer_node()) xf = layer->get_transform() * xf;
  Vector2 a = xf.xform({0, 0}), b = xf.xform({_size.x, 0}), c = xf.xform(_size), d = xf.xform({0, _size.y});
  return Rect2(a, {}).expand(b).expand(c).expand(d);
}

// ---------------------------------------------------------------- min size

void Control::set_custom_minimum_size(Vector2 s) {
  if (s == _custom_min) return;
  _custom_min = s;
  update_minimum_size();
}

Vector2 Control::get_combined_minimum_size() const {
  if (_cache_min && _min_cached) return _min_cache;
  Vector2 own = _get_minimum_size();
  // The larger of the two wins on each axis: content 80 x 20 with a custom 50 x 30 gives 80 x 30.
  Vector2 m(std::max(own.x, _custom_min.x), std::max(own.y, _custom_min.y));
  if (_cache_min) {
    _min_cache = m;
    _min_cached = true;
  }
  return m;
}

void Control::_invalidate_min_chain() {
  _min_cached = false;
  // Only containers depend on their children's minimum sizes. A dirty
  // container's ancestors are already dirty, so the walk can stop there.
  for (Node* p = get_parent(); p; p = p->get_parent()) {
    if (!p->is_kind(NODE_KIND_CONTAINER)) break;
    auto* c = static_cast<Container*>(p);
    if (!c->_min_cached) break;
    c->_min_cached = false;
  }
}

void Control::update_minimum_size() {
  // Dropped first, or a caching control would compare its old size with itself.
  _min_cached = false;
  const Vector2 now = get_combined_minimum_size();
  // Unchanged, nothing above measures anything new: the walk stops here
  // (the rect still takes the size as it is now).
  if (_min_reported && now == _reported_min) {
    if (is_inside_tree() || get_parent()) _compute_rect();
    return;
  }
  // Needed beside the size itself, so that a first minimum equal to the initial _reported_min is
  // still passed on.
  _min_reported = true;
  _reported_min = now;
  // Ancestors are marked before the layout and the signal, so a handler that asks for their
  // minimum gets a new one.
  _invalidate_min_chain();
  if (is_inside_tree() || get_parent()) _compute_rect();
  minimum_size_changed.emit();
  if (auto* c = parent_container(this)) c->_child_minimum_size_changed(this);
}

// ---------------------------------------------------------------- flags

void Control::set_h_size_flags(int f) {
  if (f == _h_flags) return;
  _h_flags = f;
  size_flags_changed.emit();
  // Flags change the place but not the minimum, so a new sort is enough.
  if (auto* c = parent_container(this)) c->queue_sort();
}

void Control::set_v_size_flags(int f) {
  if (f == _v_flags) return;
  _v_flags = f;
  size_flags_changed.emit();
  if (auto* c = parent_container(this)) c->queue_sort();
}

void Control::set_stretch_ratio(float r) {
  if (r == _stretch_ratio) return;
  _stretch_ratio = r;
  size_flags_changed.emit();
  if (auto* c = parent_container(this)) c->queue_sort();
}

void Control::set_h_grow_direction(GrowDirection d) {
  _h_grow = d;
  _compute_rect();
}

void Control::set_v_grow_direction(GrowDirection d) {
  _v_grow = d;
  _compute_rect();
}

// ---------------------------------------------------------------- transform

void Control::set_scale(Vector2 s) {
  // Scale lies outside the layout: the rect keeps its size and only the transform changes, so pick
  // bounds are marked without a new _compute_rect.
  _scale = s;
  _mark_pick_bounds();
  item_rect_changed.emit();
  queue_redraw();
}

void Control::set_pivot_offset(Vector2 p) {
  _pivot = p;
  _mark_pick_bounds();
  item_rect_changed.emit();
  queue_redraw();
}

void Control::set_rotation(float r) {
  _rotation = r;
  _mark_pick_bounds();
  item_rect_changed.emit();
  queue_redraw();
}

Transform2D Control::get_transform() const {
  // Most controls are neither turned nor scaled: no sine, no products.
  if (_rotation == 0 && _scale.x == 1 && _scale.y == 1 && _pivot.x == 0 && _pivot.y == 0) return Transform2D::translation(_pos);
  // Read from the right: the pivot goes to the origin, is scaled and turned there, and is put
  // back. Position 0, pivot 10 and scale 2 send the local origin to 10 + 2 * (0 - 10) = -10, while
  // the pivot stays at 10.
  Transform2D xf = Transform2D::translation(_pos + _pivot) * Transform2D::from_parts({}, _rotation, _scale) *
                   Transform2D::translation(-_pivot);
  return xf;
}

bool Control::get_children_clip_rect(Rect2& local_rect) const {
  if (!_clip) return false;
  local_rect = Rect2({}, _size);
  return true;
}

void Control::set_clip_contents(bool on) {
  _clip = on;
  _mark_pick_bounds();
  queue_redraw();
}

// ---------------------------------------------------------------- pick bounds

void Control::_mark_pick_bounds() {
  // Every control above, not only up to the first marked one: one below a
  // hidden or skipped control may be marked while its ancestors are not.
  for (Node* n = this; n && !n->is_kind(NODE_KIND_CANVAS_LAYER); n = n->get_parent())
    if (n->is_kind(NODE_KIND_CONTROL)) static_cast<Control*>(n)->_pick_dirty = true;
}

// Computed on demand and kept until marked. False means no box can be given, as with a visible
// child set as top level; out is then of no use, and a parent that doesn't clip answers false too.
bool Control::get_pick_bounds(Rect2& out) const {
  if (_pick_dirty) {
    _pick_dirty = false;
    _pick_known = _compute_pick_bounds(_pick_box);
  }
  out = _pick_box;
  return _pick_known;
}

bool Control::_compute_pick_bounds(Rect2& out) const {
  // A control that clips lets no pick below it outside its rect.
  Rect2 box = _clip ? Rect2({}, _size) : _point_area();
  float x0 = box.position.x, y0 = box.position.y, x1 = box.end().x, y1 = box.end().y;
  for (int i = 0, n = _clip ? 0 : get_child_count(); i < n; ++i) {
    const Node* child = get_child(i);
    const uint8_t kind = child->node_kind();
    if (kind & NODE_KIND_CANVAS_LAYER) continue;  // picked on its own
    if (!(kind & NODE_KIND_CONTROL)) {
      // A plain node or item moves what it holds without telling anyone.
      if (child->get_child_count() > 0) return false;
      continue;
    }
    auto* c = static_cast<const Control*>(child);
    if (!c->is_visible()) continue;
    // A top-level child isn't placed relative to this control, so its box can't be joined in.
    if (c->is_set_as_top_level()) return false;
    Rect2 cb;
    if (!c->get_pick_bounds(cb)) return false;
    const Transform2D xf = c->get_transform();
    if (xf.x.x == 1 && xf.x.y == 0 && xf.y.x == 0 && xf.y.y == 1) cb.position += xf.origin;
    else cb = xf.xform_rect(cb);
    x0 = std::min(x0, cb.position.x);
    y0 = std::min(y0, cb.position.y);
    x1 = std::max(x1, cb.end().x);
    y1 = std::max(y1, cb.end().y);
  }
  // A pixel of slack: the pick reaches a point through the whole chain's
  // transform, which may round differently from the boxes put together here.
  out = Rect2(x0, y0, x1 - x0, y1 - y0).grow(1.0f);
  return true;
}

void Control::set_clip_corner_radius(float radius) {
  _clip_radius = std::max(0.0f, radius);
  queue_redraw();
}

// ---------------------------------------------------------------- input and focus

void Control::accept_event() {
  if (SceneTree* t = get_tree()) Gui::of(*t)._accept_current();
}

void Control::set_focus_mode(FocusMode m) {
  _focus_mode = m;
  if (m == FocusMode::None && has_focus()) release_focus();
}

void Control::grab_focus() {
  // Quietly does nothing when the control can't hold focus, is outside the tree or is hidden by
  // itself or an ancestor.
  if (_focus_mode == FocusMode::None || !is_inside_tree() || !is_visible_in_tree()) return;
  Gui::of(*get_tree())._set_focus(this);
}

void Control::grab_focus_deferred() {
  // The reference yields null if the control is gone by then. The checks in grab_focus run at that
  // later time, so this can be called before the control enters the tree.
  Ref<Control> self(this);
  call_deferred([self] {
    if (Control* c = self.get()) c->grab_focus();
  });
}

void Control::release_focus() {
  // Without this test the call would take the focus away from another control.
  if (!has_focus()) return;
  Gui::of(*get_tree())._set_focus(nullptr);
}

bool Control::has_focus() const {
  if (!is_inside_tree()) return false;
  Gui* g = Gui::find(get_tree());
  return g && g->focus_owner() == this;
}

// ---------------------------------------------------------------- drag and drop

void Control::set_drag_forwarding(GetDragFn get, CanDropFn can, DropFn drop) {
  // Replaces all three at once. An empty function brings back the default: no drag data, no drop
  // accepted, drops ignored.
  _get_drag_fn = std::move(get);
  _can_drop_fn = std::move(can);
  _drop_fn = std::move(drop);
}

DragData Control::_get_drag_data(Vector2 local) { return _get_drag_fn ? _get_drag_fn(local) : DragData{}; }

bool Control::_can_drop_data(Vector2 local, const DragData& data) const {
  return _can_drop_fn ? _can_drop_fn(local, data) : false;
}

void Control::_drop_data(Vector2 local, const DragData& data) {
  if (_drop_fn) _drop_fn(local, data);
}

void Control::set_drag_preview(std::unique_ptr<Control> preview) {
  if (!is_inside_tree()) return;
  Gui::of(*get_tree())._set_pending_preview(std::move(preview));
}

void Control::force_drag(DragData data, std::unique_ptr<Control> preview) {
  if (!is_inside_tree() || data.empty()) return;
  Gui::of(*get_tree())._start_drag(this, std::move(data), std::move(preview));
}

// ---------------------------------------------------------------- tree

void Control::_internal_enter() {
  Gui::of(*get_tree());
  _theme_epoch = 0;  // a new place may mean other themes above
  _mark_pick_bounds();
  _compute_rect();
  // The theme may differ where it entered; children get their own enter.
  _theme_changed();
  theme_changed.emit();
  queue_redraw();
  // Told last, once rect and theme are in place, so the container measures the child as it will
  // be.
  if (auto* c = parent_container(this)) c->_child_minimum_size_changed(this);
}

void Control::_internal_exit() {
  if (Gui* g = Gui::find(get_tree())) g->_control_leaving(this);
  _mark_pick_bounds();
  // Still a child now: the container measures itself again once it is gone.
  if (auto* c = parent_container(this)) {
    c->_invalidate_min_chain();
    Ref<Container> ref(c);
    call_deferred([ref] {
      if (Container* k = ref.get()) k->_child_minimum_size_changed(nullptr);
    });
  }
}

void Control::_on_visibility_changed() {
  _mark_pick_bounds();
  queue_redraw();
  if (!is_visible_in_tree())
    if (Gui* g = Gui::find(get_tree())) g->_control_leaving(this);
  // Hidden children take no room.
  if (auto* c = parent_container(this)) c->_child_minimum_size_changed(this);
}

// ---------------------------------------------------------------- theme

void Control::set_theme(ThemePtr theme) {
  if (theme == _theme) return;
  _theme = std::move(theme);
  // Must come before the propagation: _ensure_theme_cache keeps its list while the epoch stands
  // still, and the _theme_changed calls would read items of the old theme.
  Theme::touch();
  _propagate_theme_changed();
}

void Control::set_theme_type_variation(std::string variation) {
  if (variation == _variation) return;
  _variation = std::move(variation);
  Theme::touch();
  _propagate_theme_changed();
}

void Control::_propagate_theme_changed() {
  _theme_changed();
  theme_changed.emit();
  update_minimum_size();
  queue_redraw();
  for (int i = 0, n = get_child_count(); i < n; ++i) {
    Node* c = get_child(i);
    // Non-control canvas items pass the theme through to controls below them.
    std::vector<Node*> stack{c};
    while (!stack.empty()) {
      Node* x = stack.back();
      stack.pop_back();
      if (x->is_kind(NODE_KIND_CONTROL)) {
        static_cast<Control*>(x)->_propagate_theme_changed();
        continue;
      }
      // Pushed from last to first, so they are taken off in child order.
      for (int j = x->get_child_count() - 1; j >= 0; --j) stack.push_back(x->get_child(j));
    }
  }
}

// The same value again changes nothing: no subtree is themed anew.
#define QUINTARRA_OVERRIDE(FN, MAP, TYPE)                 \
  void Control::FN(std::string_view name, TYPE v) {      \
    auto it = MAP.find(name);                            \
    if (it != MAP.end()) {                               \
      if (it->second == v) return;                       \
      it->second = std::move(v);                         \
    } else {                                             \
      MAP.emplace(std::string(name), std::move(v));      \
    }                                                    \
    _propagate_theme_changed();                          \
  }
// Overrides are read straight from these maps before any memo, so the epoch can stay as it is. The
// subtree is still told, although an override applies to this control alone.
QUINTARRA_OVERRIDE(add_theme_color_override, _color_ovr, Color)
QUINTARRA_OVERRIDE(add_theme_constant_override, _const_ovr, int)
QUINTARRA_OVERRIDE(add_theme_font_override, _font_ovr, std::shared_ptr<text::Font>)
QUINTARRA_OVERRIDE(add_theme_font_size_override, _font_size_ovr, int)
QUINTARRA_OVERRIDE(add_theme_stylebox_override, _style_ovr, StyleBoxPtr)
QUINTARRA_OVERRIDE(add_theme_icon_override, _icon_ovr, std::shared_ptr<Texture>)
#undef QUINTARRA_OVERRIDE

namespace {
template <class M>
bool erase_key(M& m, std::string_view k) {
  auto it = m.find(k);
  if (it == m.end()) return false;
  m.erase(it);
  return true;
}
}  // namespace

void Control::remove_theme_override(ThemeDataType kind, std::string_view name) {
  bool removed = false;
  switch (kind) {
    case ThemeDataType::Color: removed = erase_key(_color_ovr, name); break;
    case ThemeDataType::Constant: removed = erase_key(_const_ovr, name); break;
    case ThemeDataType::Font: removed = erase_key(_font_ovr, name); break;
    case ThemeDataType::FontSize: removed = erase_key(_font_size_ovr, name); break;
    case ThemeDataType::StyleBox: removed = erase_key(_style_ovr, name); break;
    case ThemeDataType::Icon: removed = erase_key(_icon_ovr, name); break;
  }
  if (removed) _propagate_theme_changed();
}

bool Control::has_theme_override(ThemeDataType kind, std::string_view name) const {
  // Looks at this control's own maps and at no theme. An entry holding null still counts.
  switch (kind) {
    case ThemeDataType::Color: return _color_ovr.find(name) != _color_ovr.end();
    case ThemeDataType::Constant: return _const_ovr.find(name) != _const_ovr.end();
    case ThemeDataType::Font: return _font_ovr.find(name) != _font_ovr.end();
    case ThemeDataType::FontSize: return _font_size_ovr.find(name) != _font_size_ovr.end();
    case ThemeDataType::StyleBox: return _style_ovr.find(name) != _style_ovr.end();
    case ThemeDataType::Icon: return _icon_ovr.find(name) != _icon_ovr.end();
  }
  return false;
}

void Control::_ensure_theme_cache() const {
  const uint64_t epoch = Theme::epoch();
  if (_theme_epoch == epoch) return;
  _themes.clear();
  // Listed from this control upwards, because the first theme with a match wins in _lookup.
  for (const Node* n = this; n; n = n->get_parent())
    if (n->is_kind(NODE_KIND_CONTROL))
      if (auto* c = static_cast<const Control*>(n); c->_theme) _themes.push_back(c->_theme.get());
  // The defaults live as long as the process (or until replaced, which moves the epoch).
  _themes.push_back(Theme::project_default().get());
  // Last in the list, so its items are used when nothing else has them.
  _themes.push_back(Theme::engine_default().get());
  _theme_epoch = epoch;
  // Any change to a theme moves the epoch: a memo of this epoch is exact for
  // every control with the same themes, variation and class.
  MemoShelf& shelf = _memo_shelf;
  if (shelf.epoch != epoch) {
    // Old memos leave the shelf here; a control that still holds one keeps it alive until its own
    // next lookup.
    shelf.by_key.clear();
    shelf.epoch = epoch;
  }
  const std::string_view cls = get_class();
  size_t key = std::hash<std::string_view>()(cls) ^ (std::hash<std::string_view>()(_variation) * 31);
  for (const Theme* th : _themes) key = key * 1000003u ^ std::hash<const void*>()(th);
  // The key only picks the bucket; the full comparison decides, so a hash clash costs time and not
  // correctness.
  auto& bucket = shelf.by_key[key];
  for (const auto& m : bucket)
    if (m->themes == _themes && m->cls == cls && m->variation == _variation) {
      _memo = m;
      return;
    }
  auto memo = std::make_shared<ThemeMemo>();
  memo->themes = _themes;
  memo->variation = _variation;
  memo->cls = cls;
  // The variation's types come first so that they win over the class's.
  if (!_variation.empty()) _append_chain(_variation, memo->chain);
  _append_chain(cls, memo->chain);
  bucket.push_back(memo);
  _memo = std::move(memo);
}

// Needs _themes filled. With the base set in CheckBox's constructor, CheckBox gives CheckBox,
// Button and on to Button's bases, unless a theme names another base.
void Control::_append_chain(std::string_view type, std::vector<std::string>& out) const {
  // Bases come from whichever theme knows them, the nearest first, then the
  // class inheritance.
  std::string cur(type);
  // Stopping at a name already listed ends a loop of bases, and keeps a class the variation
  // already led to from appearing twice.
  while (!cur.empty() && std::find(out.begin(), out.end(), cur) == out.end()) {
    out.push_back(cur);
    std::string next;
    for (const Theme* th : _themes)
      if (th->is_type_variation(cur)) {
        next = th->get_type_variation_base(cur);
        break;
      }
    if (next.empty()) next = Theme::class_base(cur);
    cur = next;
  }
}

std::vector<std::string> Control::theme_type_chain(std::string_view type) const {
  _ensure_theme_cache();
  if (type.empty() || type == get_class() || type == _variation) return _memo->chain;
  std::vector<std::string> out;
  _append_chain(type, out);
  return out;
}

// Themes are the outer loop, types the inner one: a nearer theme wins even with a base type. If
// the control's theme has font_color for Button and the engine default has it for CheckBox, a
// CheckBox gets the Button one. On a miss out is left as it was, so callers can preload a default.
template <class T, class Find>
bool Control::_lookup(std::string_view type, Find&& find, T& out) const {
  _ensure_theme_cache();
  std::vector<std::string> other;
  const std::vector<std::string>* chain = &_memo->chain;
  if (!(type.empty() || type == get_class() || type == _variation)) {
    _append_chain(type, other);
    chain = &other;
  }
  for (const Theme* th : _themes)
    for (auto& t : *chain)
      if (auto* v = find(*th, t)) {
        out = *v;
        return true;
      }
  return false;
}

namespace {
bool own_type(const Control& c, std::string_view type) {
  // Overrides and the memo serve just these names. A request for another type passes over both.
  return type.empty() || type == c.get_class() || type == c.get_theme_type_variation();
}
}  // namespace

// Answers from the memo when some control with the same themes and types has asked for this item
// before; otherwise searches the themes and records the answer, a miss included.
template <class T, class Find>
bool Control::_lookup_own(uint8_t kind, std::string_view name, std::string_view type, Find&& find, T& out) const {
  if (!own_type(*this, type)) return _lookup(type, find, out);
  _ensure_theme_cache();  // takes this epoch's memo when the lists are made again
  for (const ThemeMemo::Entry& e : _memo->entries)
    if (e.kind == kind && e.name == name) {
      // The kind must match T, or std::get throws; a miss leaves the caller's default in out.
      if (e.found) out = std::get<T>(e.value);
      return e.found;
    }
  const bool found = _lookup(type, find, out);
  _memo->entries.push_back({kind, std::string(name), found, found ? out : T{}});
  return found;
}



Color Control::get_theme_color(std::string_view name, std::string_view type) const {
  if (own_type(*this, type))
    if (auto it = _color_ovr.find(name); it != _color_ovr.end()) return it->second;
  Color out(0, 0, 0, 1);
  _lookup_own(0, name, type, [&](const Theme& th, const std::string& t) { return th.find_color(name, t); }, out);
  return out;
}

int Control::get_theme_constant(std::string_view name, std::string_view type) const {
  if (own_type(*this, type))
    if (auto it = _const_ovr.find(name); it != _const_ovr.end()) return it->second;
  // A missing constant and one set to 0 look the same here; has_theme_constant tells them apart.
  int out = 0;
  _lookup_own(1, name, type, [&](const Theme& th, const std::string& t) { return th.find_constant(name, t); }, out);
  return out;
}

std::shared_ptr<text::Font> Control::get_theme_font(std::string_view name, std::string_view type) const {
  // A null font doesn't count: a null override gives way to the themes, and a null there to the
  // default font.
  if (own_type(*this, type))
    if (auto it = _font_ovr.find(name); it != _font_ovr.end() && it->second) return it->second;
  std::shared_ptr<text::Font> out;
  if (_lookup_own(2, name, type, [&](const Theme& th, const std::string& t) { return th.find_font(name, t); }, out) && out)
    return out;
  return get_theme_default_font();
}

int Control::get_theme_font_size(std::string_view name, std::string_view type) const {
  // Sizes of 0 or less count as unset, in an override as in a theme.
  if (own_type(*this, type))
    if (auto it = _font_size_ovr.find(name); it != _font_size_ovr.end() && it->second > 0) return it->second;
  int out = 0;
  if (_lookup_own(3, name, type, [&](const Theme& th, const std::string& t) { return th.find_font_size(name, t); }, out) &&
      out > 0)
    return out;
  return get_theme_default_font_size();
}

StyleBoxPtr Control::get_theme_stylebox(std::string_view name, std::string_view type) const {
  // Unlike for fonts, a null override is returned, which hides the theme's box.
  if (own_type(*this, type))
    if (auto it = _style_ovr.find(name); it != _style_ovr.end()) return it->second;
  StyleBoxPtr out;
  _lookup_own(4, name, type, [&](const Theme& th, const std::string& t) { return th.find_stylebox(name, t); }, out);
  return out;
}

std::shared_ptr<Texture> Control::get_theme_icon(std::string_view name, std::string_view type) const {
  if (own_type(*this, type))
    if (auto it = _icon_ovr.find(name); it != _icon_ovr.end()) return it->second;
  std::shared_ptr<Texture> out;
  _lookup_own(5, name, type, [&](const Theme& th, const std::string& t) { return th.find_icon(name, t); }, out);
  return out;
}

#define QUINTARRA_HAS(FN, MAP, FIND, TYPE, KIND)                                             \
  bool Control::FN(std::string_view name, std::string_view type) const {                  \
    if (own_type(*this, type) && MAP.find(name) != MAP.end()) return true;                \
    TYPE out{};                                                                            \
    return _lookup_own(KIND, name, type, [&](const Theme& th, const std::string& t) { return th.FIND(name, t); }, out); \
  }
// The numbers must match those in the getters, as both share memo entries. An override counts even
// if it is null, so has_theme_font can be true while get_theme_font falls back to another font.
QUINTARRA_HAS(has_theme_color, _color_ovr, find_color, Color, 0)
QUINTARRA_HAS(has_theme_constant, _const_ovr, find_constant, int, 1)
QUINTARRA_HAS(has_theme_font, _font_ovr, find_font, std::shared_ptr<text::Font>, 2)
QUINTARRA_HAS(has_theme_font_size, _font_size_ovr, find_font_size, int, 3)
QUINTARRA_HAS(has_theme_stylebox, _style_ovr, find_stylebox, StyleBoxPtr, 4)
QUINTARRA_HAS(has_theme_icon, _icon_ovr, find_icon, std::shared_ptr<Texture>, 5)
#undef QUINTARRA_HAS

std::shared_ptr<text::Font> Control::get_theme_default_font() const {
  // Takes the nearest theme that has a default font, whatever the control's type.
  _ensure_theme_cache();
  for (const Theme* th : _themes)
    if (th->default_font()) return th->default_font();
  return Theme::engine_default()->default_font();
}

int Control::get_theme_default_font_size() const {
  _ensure_theme_cache();
  for (const Theme* th : _themes)
    if (th->default_font_size() > 0) return th->default_font_size();
  // Used when not even the engine default gives a size.
  return 16;
}

}  // namespace engine
