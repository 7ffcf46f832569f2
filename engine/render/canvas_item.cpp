/*
 * Tracks what changed on the canvas, so that the gatherer can reuse records of whatever did not. A
 * change takes a new number from one shared counter and stamps it on the item, on the canvas items
 * above it, and on the nearest CanvasLayer or else the default canvas. Redraws are lazy:
 * update_draw_list rebuilds the list only when one is queued. Transform and filter lookups climb
 * the parent chain and end at the first node that is not a canvas item.
 */
#include "engine/render/canvas_item.h"

#include <algorithm>

#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"

namespace engine {

namespace {
uint64_t g_canvas_revision = 0;
uint64_t g_default_canvas_revision = 0;
uint64_t g_unpaced_changes = 0;
}  // namespace

// Increments first, so the first number is 1 and 0 stays free to mean "unknown" or "walk again".
uint64_t next_canvas_revision() { return ++g_canvas_revision; }
uint64_t unpaced_changes() { return g_unpaced_changes; }
void note_drawn_change() {
  if (!AnimationStep::active()) ++g_unpaced_changes;
}
uint64_t default_canvas_revision() { return g_default_canvas_revision; }

CanvasItem::CanvasItem(std::string name) : Node(std::move(name)) {
  _add_node_kind(NODE_KIND_CANVAS_ITEM);
  _list.set_change_hook(&CanvasItem::_list_changed, this);
}

// Writes made by update_draw_list itself are ignored. Other writes mark the canvas once, until the
// gatherer's visit clears _list_marked.
void CanvasItem::_list_changed(void* p) {
  auto* item = static_cast<CanvasItem*>(p);
  if (item->_drawing || item->_list_marked) return;
  item->_list_marked = true;
  item->_mark_canvas_changed();
}

CanvasItem::~CanvasItem() {
  // Destroyed in place (not removed first, which marks already): a walk
  // that is not repeated remembers nodes of its canvas, so its canvas (and
  // the default one, which may remember it through its layer) is walked again.
  if (!get_parent() && !is_inside_tree()) return;
  if (is_inside_tree()) note_drawn_change();
  const uint64_t revision = next_canvas_revision();
  _mark_canvas_below(get_parent(), revision);
  g_default_canvas_revision = revision;
}

// Plain nodes are passed over, not stopped at. For item A inside item B inside a CanvasLayer, B
// and the layer get the revision and the default canvas keeps its own.
void CanvasItem::_mark_canvas_below(const Node* parent, uint64_t revision) {
  for (const Node* n = parent; n; n = n->get_parent()) {
    if (n->is_kind(NODE_KIND_CANVAS_LAYER)) {
      const_cast<CanvasLayer*>(static_cast<const CanvasLayer*>(n))->_mark_canvas_changed(revision);
      return;
    }
    if (n->is_kind(NODE_KIND_CANVAS_ITEM))
      const_cast<CanvasItem*>(static_cast<const CanvasItem*>(n))->_subtree_revision = revision;
  }
  g_default_canvas_revision = revision;
}

void CanvasItem::_mark_canvas_changed() {
  // A change to an item outside any tree shows nowhere yet (one being added
  // to a tree shows from now).
  if (is_inside_tree() || (get_parent() && get_parent()->is_inside_tree())) note_drawn_change();
  _revision = next_canvas_revision();
  _subtree_revision = _revision;
  _mark_canvas_below(get_parent(), _revision);
  if (_watched_below) _tell_watchers();
}

// Each canvas item up to the first other node counts the watchers at or below it, so switching off
// must climb the same chain as switching on did.
void CanvasItem::_watch_place(bool on) {
  if (on == _watching) return;
  _watching = on;
  for (Node* n = this; n && n->is_kind(NODE_KIND_CANVAS_ITEM); n = n->get_parent()) {
    auto* ci = static_cast<CanvasItem*>(n);
    ci->_watched_below = on ? ci->_watched_below + 1 : ci->_watched_below - 1;
  }
}

void CanvasItem::_tell_watchers() {
  if (_watching) _watched_place_changed();
  const int n = get_child_count();
  for (int i = 0; i < n; ++i) {
    Node* c = get_child(i);
    if (!c->is_kind(NODE_KIND_CANVAS_ITEM)) continue;
    auto* ci = static_cast<CanvasItem*>(c);
    if (ci->_watched_below) ci->_tell_watchers();
  }
}

const Transform2D& CanvasItem::get_last_canvas_transform() const {
  static const Transform2D identity;
  return _canvas_transform ? *_canvas_transform : identity;
}

void CanvasItem::set_visible(bool v) {
  if (v == _visible) return;
  _visible = v;
  _mark_canvas_changed();
  visibility_changed.emit();
}

bool CanvasItem::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->get_parent()) {
    if (n->is_kind(NODE_KIND_CANVAS_ITEM)) {
      if (!static_cast<const CanvasItem*>(n)->_visible) return false;
    } else if (n->is_kind(NODE_KIND_CANVAS_LAYER)) {
      return static_cast<const CanvasLayer*>(n)->is_visible();
    }
  }
  return true;
}

void CanvasItem::set_z_index(int z) {
  // Clamped before the comparison, so asking for more than Z_MAX when already there marks nothing.
  z = std::clamp(z, Z_MIN, Z_MAX);
  if (z == _z_index) return;
  _z_index = z;
  _mark_canvas_changed();
}

TextureFilter CanvasItem::get_effective_texture_filter() const {
  for (const Node* n = this; n; n = n->get_parent()) {
    if (!n->is_kind(NODE_KIND_CANVAS_ITEM)) break;
    auto* ci = static_cast<const CanvasItem*>(n);
    if (ci->_filter != TextureFilter::Inherit) return ci->_filter;
  }
  return TextureFilter::Linear;
}

void CanvasItem::update_draw_list() {
  if (!_redraw) return;
  // Cleared before drawing, so a redraw requested from _draw or the signal survives for the next
  // call.
  _redraw = false;
  _drawing = true;
  const uint64_t was = _list.revision();
  _list.clear();
  _draw(_list);
  draw.emit();
  _drawing = false;
  // Redrawn as it was (a timer's redraw with nothing new): it keeps its
  // revision, so nothing downstream takes it for changed.
  const uint64_t hash = _list.content_hash();
  // The stored hash describes the list only if nothing wrote to it since. If it was hashed at
  // revision 7 and a manual write made it 8, the new revision stands even when the hashes match.
  if (was != 0 && was == _hashed_revision && hash == _list_hash) _list.keep_revision(was);
  _list_hash = hash;
  _hashed_revision = _list.revision();
}

Transform2D CanvasItem::get_global_transform() const {
  Transform2D t = get_transform();
  if (_top_level) return t;
  for (const Node* n = get_parent(); n; n = n->get_parent()) {
    if (!n->is_kind(NODE_KIND_CANVAS_ITEM)) break;
    auto* ci = static_cast<const CanvasItem*>(n);
    // Ancestors multiply on the left. A top-level ancestor still contributes its own transform,
    // then ends the climb.
    t = ci->get_transform() * t;
    if (ci->_top_level) break;
  }
  return t;
}

CanvasLayer* CanvasItem::get_canvas_layer_node() const {
  for (Node* n = get_parent(); n; n = n->get_parent())
    if (n->is_kind(NODE_KIND_CANVAS_LAYER)) return static_cast<CanvasLayer*>(n);
  return nullptr;
}

void Node2D::set_global_position(Vector2 p) {
  if (is_set_as_top_level()) {
    set_position(p);
    return;
  }
  // Only the direct parent counts: under a plain node, p is used as the local position.
  auto* parent = dynamic_cast<const CanvasItem*>(get_parent());
  set_position(parent ? parent->get_global_transform().affine_inverse().xform(p) : p);
}

// Fields are written directly rather than through setters, so the target is marked once, at the
// end.
void CanvasItem::_copy_look(CanvasItem& to) const {
  to._modulate = _modulate;
  to._self_modulate = _self_modulate;
  to._z_index = _z_index;
  to._z_relative = _z_relative;
  to._visible = _visible;
  to._top_level = _top_level;
  to._y_sort = _y_sort;
  to._filter = _filter;
  to._blend = _blend;
  to._material = _material;
  to._redraw = true;
  to._mark_canvas_changed();
}

}  // namespace engine
