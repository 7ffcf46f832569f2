/*
 * Places child controls in its own rect, once per batch of changes. Resizes, child changes and
 * entering the tree call queue_sort, which defers a single sort_now; that runs _sort_children,
 * where the children are placed through fit_child_in_rect. Minimum sizes travel the other way: a
 * child reports a change, the cached sizes above are dropped at once, and the new measurement is
 * deferred.
 */
#include "engine/ui/container.h"

#include <cmath>

#include "engine/core/deferred.h"

namespace engine {

Container::Container(std::string name) : Control(std::move(name)) {
  _add_node_kind(NODE_KIND_CONTAINER);
  set_mouse_filter(MouseFilter::Pass);
  // With caching on, a change below must go through _invalidate_min_chain, or an old size is
  // returned.
  _cache_min = true;
}

void Container::_internal_enter() {
  Control::_internal_enter();
  queue_sort();
}

void Container::queue_sort() {
  if (_sort_queued) return;
  _sort_queued = true;
  Ref<Container> self(this);
  call_deferred([self] {
    Container* c = self.get();
    // The container may be gone by now, or sort_now may already have done the work and cleared the
    // flag.
    if (!c || !c->_sort_queued) return;
    c->sort_now();
  });
}

void Container::sort_now() {
  // Cleared first, so a change made while sorting can queue another sort.
  _sort_queued = false;
  pre_sort_children.emit();
  _sort_children();
  sort_children.emit();
  queue_redraw();
}

std::vector<Control*> Container::get_sortable_children() const {
  std::vector<Control*> out;
  out.reserve(get_child_count());
  for (int i = 0, n = get_child_count(); i < n; ++i) {
    Node* child = get_child(i);
    if (!child->is_kind(NODE_KIND_CONTROL)) continue;
    auto* c = static_cast<Control*>(child);
    if (!c->is_visible() || c->is_set_as_top_level()) continue;
    out.push_back(c);
  }
  return out;
}

void Container::fit_child_in_rect(Control* child, Rect2 rect) {
  if (!child || child->get_parent() != this) return;
  Vector2 min = child->get_combined_minimum_size();
  Rect2 r = rect;
  int h = child->get_h_size_flags(), v = child->get_v_size_flags();
  if (!(h & SIZE_FILL)) {
    r.size.x = min.x;
    // In a width of 100 with a minimum of 40, SHRINK_END moves it right by 60 and SHRINK_CENTER by
    // 30.
    if (h & SIZE_SHRINK_END) r.position.x += rect.size.x - min.x;
    else if (h & SIZE_SHRINK_CENTER) r.position.x += std::floor((rect.size.x - min.x) / 2);
  }
  if (!(v & SIZE_FILL)) {
    r.size.y = min.y;
    if (v & SIZE_SHRINK_END) r.position.y += rect.size.y - min.y;
    else if (v & SIZE_SHRINK_CENTER) r.position.y += std::floor((rect.size.y - min.y) / 2);
  }
  // A placed child's anchors no longer matter: pin them to the top-left so
  // a later resize of this container does not move it before the next sort.
  for (int s = 0; s < 4; ++s) child->_anchor[s] = 0;
  child->set_rect(r);
}

Vector2 Container::_get_minimum_size() const {
  Vector2 m;
  for (Control* c : get_sortable_children()) {
    Vector2 cm = c->get_combined_minimum_size();
    m.x = std::max(m.x, cm.x);
    m.y = std::max(m.y, cm.y);
  }
  return m;
}

void Container::_sort_children() {
  for (Control* c : get_sortable_children()) fit_child_in_rect(c, Rect2({}, get_size()));
}

void Container::_resized() { queue_sort(); }

void Container::_child_minimum_size_changed(Control*) {
  _invalidate_min_chain();
  queue_sort();
  // Many children changing at once (a list being built) cost one update.
  if (_min_update_queued) return;
  _min_update_queued = true;
  Ref<Container> self(this);
  call_deferred([self] {
    if (Container* c = self.get()) {
      c->_min_update_queued = false;
      c->update_minimum_size();
    }
  });
}

}  // namespace engine
