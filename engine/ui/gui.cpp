/*
 * Finds the control under a pointer, carries input events to it and up its parents, and keeps the
 * state that spans events: hover, focus, pressed buttons and the control that captured them, the
 * running drag, the tooltip and the stack of exclusive popups. handle_input is the entry: it
 * prunes the popups, hands the event to the pointer, touch or key path, then updates the cursor.
 * Those paths pick with control_at or the stored focus and bubble with _deliver. Handlers may
 * remove controls, so this state is held in Ref and _control_leaving clears what points into a
 * departing subtree.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/container.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"

namespace engine {

namespace {

// What a player sees as empty space: boxes, panels and backdrops.
bool is_backdrop(const Control* c) {
  // A left click on one of these clears the focus in _pointer_event, unless the control takes
  // focus itself.
  return dynamic_cast<const Container*>(c) || dynamic_cast<const Panel*>(c) || dynamic_cast<const ColorRect*>(c) ||
         dynamic_cast<const TextureRect*>(c);
}

bool is_wheel(int button) { return button >= MOUSE_WHEEL_UP && button <= MOUSE_WHEEL_RIGHT; }
// Button 1 maps to bit 0. Numbers outside 1 to 31 give 0, which keeps the shift within an int and
// leaves the button mask unchanged.
int button_bit(int button) { return button > 0 && button < 32 ? 1 << (button - 1) : 0; }

// The point in a control's local space, from screen (canvas-unit) space.
Vector2 to_local(const Control* c, Vector2 screen) {
  // Undone from the outside in: first the layer's transform, then the control's transform within
  // that layer.
  Vector2 p = screen;
  if (CanvasLayer* layer = c->get_canvas_layer_node()) p = layer->get_transform().affine_inverse().xform(p);
  return c->get_global_transform().affine_inverse().xform(p);
}

bool inside(const Control* outer, const Control* c) { return c && (outer == c || outer->is_ancestor_of(c)); }

// The plain tooltip: the text in the TooltipPanel style, lines split on '\n'.
class TooltipView : public Control {
 public:
  explicit TooltipView(std::string text) : Control("Tooltip"), _text(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
    std::stringstream in(_text);
    for (std::string line; std::getline(in, line);) _lines.push_back(line);
    // getline yields nothing for an empty text; one empty line keeps the tip a full line high.
    if (_lines.empty()) _lines.emplace_back();
  }
  std::string_view get_class() const override { return "TooltipView"; }

  // The widest line by the number of lines, plus the stylebox's own minimum. _show_tooltip sizes
  // the tip from this, so it has to use the same font, size and style as _draw.
  Vector2 _get_minimum_size() const override {
    auto font = get_theme_font("font", "TooltipLabel");
    int size = get_theme_font_size("font_size", "TooltipLabel");
    auto scaled = font ? font->variant(size, 0) : nullptr;
    Vector2 m;
    if (scaled) {
      for (auto& l : _lines) m.x = std::max(m.x, scaled->string_width_utf8(l));
      m.y = scaled->line_height() * float(_lines.size());
    }
    if (auto style = get_theme_stylebox("panel", "TooltipPanel")) m += style->get_minimum_size();
    return m;
  }

 protected:
  void _draw(DrawList& list) override {
    Rect2 r({}, get_size());
    Rect2 content = r;
    if (auto style = get_theme_stylebox("panel", "TooltipPanel")) {
      style->draw(list, r);
      content = style->content_rect(r);
    }
    auto font = get_theme_font("font", "TooltipLabel");
    int size = get_theme_font_size("font_size", "TooltipLabel");
    if (!font) return;
    auto scaled = font->variant(size, 0);
    Color color = get_theme_color("font_color", "TooltipLabel");
    // Text is placed by its baseline, so the first line sits one ascent below the top of the
    // content.
    float y = content.position.y + scaled->ascent();
    for (auto& l : _lines) {
      list.draw_text(scaled, {content.position.x, y}, l, size, color);
      y += scaled->line_height();
    }
  }

 private:
  std::string _text;
  std::vector<std::string> _lines;
};

}  // namespace

// ---------------------------------------------------------------- life

Gui* Gui::find(const SceneTree* tree) { return tree ? dynamic_cast<Gui*>(tree->gui_stage()) : nullptr; }

Gui& Gui::of(SceneTree& tree) {
  if (Gui* g = find(&tree)) return *g;
  auto gui = std::make_unique<Gui>(tree);
  // The reference is taken before the move: from set_gui_stage on the tree owns the Gui, and later
  // calls get it through find().
  Gui& out = *gui;
  tree.set_gui_stage(std::move(gui));
  return out;
}

Gui::Gui(SceneTree& tree) : _tree(tree), _root(tree.get_root()) {}

Gui::~Gui() = default;

void Gui::set_viewport_size(Vector2 size) {
  if (size == _viewport_size) return;
  _viewport_size = size;
  if (Node* root = _root.get()) {
    // Controls anchored to the viewport follow it (their children follow them).
    std::vector<Node*> stack{root};
    while (!stack.empty()) {
      Node* n = stack.back();
      stack.pop_back();
      // The walk stops at the outermost controls; the ones below them follow through their
      // parent's layout.
      if (auto* c = dynamic_cast<Control*>(n); c && c->is_top_level_control()) {
        c->update_layout();
        continue;
      }
      // Pushed in reverse so that the stack hands the children back in tree order.
      for (int i = n->get_child_count() - 1; i >= 0; --i) stack.push_back(n->get_child(i));
    }
  }
  viewport_size_changed.emit();
}

// ---------------------------------------------------------------- picking

namespace {

// Layer point -> the space of a control whose chain transform is `xf`;
// most controls are only moved, which needs no inverse.
Vector2 to_local(const Transform2D& xf, Vector2 p) {
  if (xf.x.x == 1 && xf.x.y == 0 && xf.y.x == 0 && xf.y.y == 1) return p - xf.origin;
  return xf.affine_inverse().xform(p);
}

// Only subtrees holding a control or a layer are searched: a world of
// thousands of sprites costs one lookup, not a walk. `node_xf` is the
// canvas-item chain's transform at `node` (identity where a plain node
// starts a chain), carried down so no control climbs to its layer again.
Control* find_in(SceneTree& tree, Node* node, const Transform2D& node_xf, Vector2 layer_point,
                 const Control* exclude) {
  // Last child first, because later siblings are drawn on top; the first hit is therefore the
  // topmost one.
  for (int i = node->get_child_count() - 1; i >= 0; --i) {
    Node* child = node->get_child(i);
    const uint8_t kind = child->node_kind();
    if (kind & NODE_KIND_CANVAS_LAYER) continue;  // searched on its own
    const bool control = (kind & NODE_KIND_CONTROL) != 0;
    if (!control && !tree.has_listener_below(child, InputStage::Gui)) continue;
    auto* ci = (kind & NODE_KIND_CANVAS_ITEM) ? static_cast<CanvasItem*>(child) : nullptr;
    if (ci && !ci->is_visible()) continue;
    Transform2D xf;
    // A top-level item ignores its ancestors' transforms, so its own transform starts the chain
    // again. A plain node keeps the identity that xf was built with.
    if (ci) xf = ci->is_set_as_top_level() ? ci->get_transform() : node_xf * ci->get_transform();
    if (!control) {
      if (Control* hit = find_in(tree, child, xf, layer_point, exclude)) return hit;
      continue;
    }
    auto* c = static_cast<Control*>(child);
    // Skips the whole subtree, so a drag preview cannot hide the drop target beneath it.
    if (c == exclude) continue;
    Vector2 local = to_local(xf, layer_point);
    // A clipping control shows nothing outside its rectangle, so its children cannot be hit there
    // either.
    if (c->is_clipping_contents() && !Rect2({}, c->get_size()).has_point(local)) continue;
    // Nothing below can be hit outside the subtree's box: a whole window is passed over.
    if (Rect2 box; c->get_pick_bounds(box) && !box.has_point(local)) continue;
    // Children lie over their parent and are asked first. A control with MouseFilter::Ignore is
    // never the hit itself, but its children still can be.
    if (Control* hit = find_in(tree, c, xf, layer_point, exclude)) return hit;
    if (c->get_mouse_filter() != MouseFilter::Ignore && c->has_point(local)) return c;
  }
  return nullptr;
}

struct LayerEntry {
  int layer;
  int order;
  Node* node;
};

}  // namespace

Control* Gui::control_at(Vector2 screen, const Control* exclude) const {
  Node* root = _root.get();
  if (!root) return nullptr;
  // The open popup is above everything, whatever its place in the tree: a
  // later sibling drawn over the opener must not steal its clicks.
  if (Control* top = top_exclusive(); top && top != exclude && top->is_visible_in_tree()) {
    // The popup's global transform stops at its layer, so the screen point is first brought into
    // the space of the nearest layer above it. Without a layer the screen point is used as it is.
    Vector2 p = screen;
    for (Node* n = top->get_parent(); n; n = n->get_parent())
      if (auto* l = dynamic_cast<CanvasLayer*>(n)) {
        p = l->get_transform().affine_inverse().xform(screen);
        break;
      }
    const Transform2D top_xf = top->get_global_transform();
    Vector2 local = to_local(top_xf, p);
    bool inside_clip = !top->is_clipping_contents() || Rect2({}, top->get_size()).has_point(local);
    if (inside_clip)
      if (Control* hit = find_in(_tree, top, top_xf, p, exclude)) return hit;
    // A miss here falls through to the normal search, which is how a press outside the popup finds
    // its target.
    if (top->get_mouse_filter() != MouseFilter::Ignore && top->has_point(local)) return top;
  }
  const uint64_t version = _tree.input_listeners_version(InputStage::Gui);
  // The list of layers is rebuilt only when the tree's listener version moves; between changes a
  // pick does not filter the listeners again.
  if (version != _pick_layers_version) {
    _pick_layers.clear();
    for (const Ref<Node>& r : _tree.input_listeners(InputStage::Gui))
      if (Node* n = r.get(); n && n->is_kind(NODE_KIND_CANVAS_LAYER)) _pick_layers.emplace_back(n);
    _pick_layers_version = version;
  }
  // The GUI's own layer (tooltips, drag previews) and what is below it are left out.
  const Node* skip = _layer.get();
  // The root stands for layer 0 with order -1, so a CanvasLayer that is also at 0 is searched
  // before it.
  std::vector<LayerEntry> layers{{0, -1, root}};
  for (const Ref<Node>& r : _pick_layers) {
    Node* n = r.get();
    if (!n || (skip && (n == skip || skip->is_ancestor_of(n)))) continue;
    layers.push_back({static_cast<CanvasLayer*>(n)->get_layer(), int(layers.size()), n});
  }
  // Front to back: the higher layer first, and on a tie the later entry. Layers 0 (root), 0 and 5
  // are searched as 5, 0, root.
  std::stable_sort(layers.begin(), layers.end(), [](const LayerEntry& a, const LayerEntry& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.order > b.order;
  });
  for (auto& e : layers) {
    Vector2 p = screen;
    if (e.node->is_kind(NODE_KIND_CANVAS_LAYER)) {
      auto* l = static_cast<CanvasLayer*>(e.node);
      // A hidden layer hides everything in it, nested layers included.
      bool hidden = false;
      for (Node* n = l; n; n = n->get_parent())
        if (n->is_kind(NODE_KIND_CANVAS_LAYER) && !static_cast<CanvasLayer*>(n)->is_visible()) hidden = true;
      if (hidden) continue;
      // Each layer has its own transform, so the point is converted anew from the screen for each
      // entry.
      p = l->get_transform().affine_inverse().xform(p);
    }
    if (Control* hit = find_in(_tree, e.node, Transform2D(), p, exclude)) {
      // A hit inside a hidden canvas item that is not a control's parent chain
      // was already skipped by find_in.
      return hit;
    }
  }
  return nullptr;
}

// Says whether the pointer is kept from the world: true once a control in the parent chain has
// MouseFilter::Stop. The climb ends at a top-level control, as in _deliver, and a null control
// blocks nothing.
bool Gui::_pointer_chain_blocks(Control* c) const {
  for (Control* x = c; x; x = x->get_parent_control()) {
    if (x->get_mouse_filter() == MouseFilter::Stop) return true;
    if (x->is_set_as_top_level()) break;
  }
  return false;
}

bool Gui::is_point_over_gui(Vector2 screen, const Control* exclude) const {
  return _pointer_chain_blocks(control_at(screen, exclude));
}

bool Gui::is_pointer_over_gui(const Control* exclude) const { return is_point_over_gui(_pointer, exclude); }

// ---------------------------------------------------------------- routing

bool Gui::handle_input(InputEvent& e) {
  if (!_root.is_valid()) return false;
  _prune_exclusive();
  // A handler may feed in another event while this one is being delivered. Saving the outer event
  // lets _current point to it again when the inner call returns.
  InputEvent* outer = _current;
  bool r = false;
  switch (e.type) {
    case InputType::MouseButton:
    case InputType::MouseMotion: r = _pointer_event(e); break;
    case InputType::Touch:
    case InputType::TouchDrag: r = _touch_event(e); break;
    default: r = _key_event(e); break;
  }
  _current = outer;
  _emit_cursor();
  return r || e.handled;
}

// Bubbles an event from c to its parents and returns true when it was consumed. Pointer events
// skip Ignore controls and end at a Stop control; key events reach the controls of the chain
// whatever their filter, until one handles them. A top-level control ends the climb in both cases.
bool Gui::_deliver(Control* c, InputEvent& e, bool pointer) {
  _current = &e;
  bool wheel = e.type == InputType::MouseButton && is_wheel(e.button);
  bool blocked = false;
  for (Control* x = c; x;) {
    // Parent and top-level flag are read before the handler runs, since x may be gone afterwards.
    Control* parent = x->get_parent_control();
    bool top = x->is_set_as_top_level();
    if (!pointer || x->get_mouse_filter() != MouseFilter::Ignore) {
      if (pointer) {
        // Written into the shared event again for each receiver, so a handler sees the position in
        // its own space.
        Vector2 local = to_local(x, {e.x, e.y});
        e.local_x = local.x;
        e.local_y = local.y;
      }
      Ref<Control> keep(x);
      Ref<Control> keep_parent(parent);
      x->_gui_input(e);
      if (keep && !e.handled) x->gui_input.emit(e);
      // A control that vanished in its own handler counts as having consumed the event; its chain
      // can no longer be trusted to lead anywhere.
      if (e.handled || !keep) return true;
      if (pointer && x->get_mouse_filter() == MouseFilter::Stop) {
        // Wheel steps go on to the scroll areas above, and are still eaten.
        if (!wheel) return true;
        blocked = true;
      }
      // Null if the handler removed the parent too, which ends the loop.
      parent = keep_parent.get();
    }
    if (top) break;
    x = parent;
  }
  return blocked;
}

bool Gui::_pointer_event(InputEvent& e) {
  Vector2 p(e.x, e.y);
  _pointer = p;
  if (e.type == InputType::MouseButton) {
    bool wheel = is_wheel(e.button);
    if (e.pressed) {
      hide_tooltip();
      Control* target = control_at(p);
      if (Control* top = top_exclusive(); top && !inside(top, target)) {
        // A copy, because on_outside may pop the entry while it runs. handle_input has pruned the
        // stack, so back() is the popup that top_exclusive() found.
        Exclusive ex = _exclusive.back();
        if (ex.on_outside) ex.on_outside();
        if (ex.eat_outside) return true;
        // Picked again, since the callback may have closed the popup and uncovered something else.
        target = control_at(p);
      }
      if (!wheel) {
        int before = _buttons;
        _buttons |= button_bit(e.button);
        // Only the first button of a chord captures the pointer. With left held, a later right
        // press changes the mask from 1 to 3 on a usual numbering but still goes to the control
        // that got the left press.
        if (before == 0) {
          _mouse_focus = target;
          _press_pos = p;
          _drag_candidate = e.button == MOUSE_LEFT ? target : nullptr;
        }
        if (e.button == MOUSE_LEFT) {
          if (target && target->get_focus_mode() != FocusMode::None) target->grab_focus();
          // A click on the world or on an empty part of the screen (a
          // panel, a box, a backdrop) leaves the fields; a widget that takes
          // no focus does its job without taking the focus away.
          else if (!target || is_backdrop(target)) _set_focus(nullptr);
        }
      }
      // Wheel steps go to what is under the pointer, even while another control has captured it.
      Control* to = (!wheel && _mouse_focus) ? _mouse_focus.get() : target;
      return to ? _deliver(to, e, true) : false;
    }
    if (wheel) return false;
    _buttons &= ~button_bit(e.button);
    // The release that ends a drag is spent on the drop and is not delivered to a control.
    if (_dragging && e.button == MOUSE_LEFT) {
      _finish_drag(true);
      if (_buttons == 0) _mouse_focus.reset();
      _set_hover(control_at(p));
      return true;
    }
    // Chosen before the capture is dropped, so the control that got the press also gets the
    // release, wherever the pointer is by then.
    Control* target = _mouse_focus ? _mouse_focus.get() : control_at(p);
    if (_buttons == 0) {
      _mouse_focus.reset();
      _drag_candidate.reset();
    }
    bool r = target ? _deliver(target, e, true) : false;
    // Hover stands still while a control has the pointer captured, so it is brought up to date
    // here.
    _set_hover(control_at(p));
    return r;
  }

  // Motion.
  if (_dragging) {
    // During a drag, motion moves the preview and looks for a drop target; controls do not receive
    // it as input.
    if (Control* prev = _drag_preview.get()) prev->set_position(p + _preview_offset);
    _update_drag_target();
    return true;
  }
  // The distance must exceed the threshold, so small jitter in a click does not start a drag.
  if ((_buttons & button_bit(MOUSE_LEFT)) && _drag_candidate && (p - _press_pos).length() > _drag_threshold) {
    if (_try_start_drag()) return true;
  }
  if (_buttons != 0 && _mouse_focus) {
    // A scroll area above a press that lets events pass may take the pointer over.
    Control* mf = _mouse_focus.get();
    if (mf->get_mouse_filter() != MouseFilter::Stop) {
      for (Control* a = mf->get_parent_control(); a; a = a->get_parent_control()) {
        Vector2 local = to_local(a, p);
        // A copy, so that the original event still carries its own movement if no ancestor takes
        // over. Here rel is the whole way since the press: pressed at y 100 and now at 130, an
        // unscaled ancestor sees rel_y 30.
        InputEvent local_e = e;
        local_e.local_x = local.x;
        local_e.local_y = local.y;
        Vector2 press_local = to_local(a, _press_pos);
        local_e.rel_x = local.x - press_local.x;  // movement since the press
        local_e.rel_y = local.y - press_local.y;
        // The nearest ancestor that accepts becomes the new capture and gets the following motion
        // and the release. The old one is told its press is void, so it does not act as if
        // clicked.
        if (a->_gui_intercept_drag(local_e)) {
          Ref<Control> old(mf);
          _mouse_focus = a;
          _drag_candidate.reset();
          if (old) old->_gui_pointer_cancelled();
          return true;
        }
        if (a->get_mouse_filter() == MouseFilter::Stop || a->is_set_as_top_level()) break;
      }
    }
    return _deliver(_mouse_focus.get(), e, true);
  }
  Control* target = control_at(p);
  // Hover comes first, because _schedule_tooltip starts its search at _hover.
  _set_hover(target);
  _schedule_tooltip();
  return target ? _deliver(target, e, true) : false;
}

bool Gui::_touch_event(InputEvent& e) {
  Vector2 p(e.x, e.y);
  // Touches are picked anew for each event and do not use the mouse capture, so a finger that
  // slides off a control reaches whatever lies under it.
  Control* target = control_at(p);
  if (e.type == InputType::Touch && e.pressed) {
    if (Control* top = top_exclusive(); top && !inside(top, target)) {
      // The emulated mouse press does the closing; the finger is only eaten.
      if (_exclusive.back().eat_outside) return true;
    }
  }
  return target ? _deliver(target, e, true) : false;
}

bool Gui::_key_event(InputEvent& e) {
  if (e.pressed && e.type == InputType::Key) hide_tooltip();
  if (_dragging && e.type == InputType::Key && e.pressed && input_map().event_is_action(e, "ui_cancel")) {
    cancel_drag();
    return true;
  }
  Control* target = _focus.get();
  // A focused control that was hidden loses the focus here, before it could receive the key.
  if (target && !target->is_visible_in_tree()) {
    _set_focus(nullptr);
    target = nullptr;
  }
  // With a popup open, keys do not reach a focus outside it; the popup itself gets them.
  if (Control* top = top_exclusive(); top && !inside(top, target)) target = top;
  if (!target) return false;
  // The controls come first: navigation and activation below only see keys that none of them
  // handled, so a text field can keep the arrows for itself.
  if (_deliver(target, e, false)) return true;
  if (e.type == InputType::Key && e.pressed && _focus) {
    if (input_map().event_is_action(e, "ui_focus_next")) {
      focus_next();
      return true;
    }
    if (input_map().event_is_action(e, "ui_focus_prev")) {
      focus_previous();
      return true;
    }
    // Key repeats are left out, so holding the key activates once.
    if (!e.echo && input_map().event_is_action(e, "ui_accept"))
      if (Control* f = _focus.get(); f && f->_gui_activate()) return true;
    // The index is cast to Side, so this order has to match the enum's values.
    static const char* const DIRECTIONS[4] = {"ui_left", "ui_up", "ui_right", "ui_down"};
    for (int s = 0; s < 4; ++s)
      if (input_map().event_is_action(e, DIRECTIONS[s]))
        if (Control* n = _focus->get_focus_neighbor(Side(s)); n && n->is_visible_in_tree()) {
          n->grab_focus();
          return true;
        }
  }
  return false;
}

// ---------------------------------------------------------------- hover and focus

void Gui::_set_hover(Control* c) {
  if (c == _hover.get()) return;
  Ref<Control> old = _hover;
  // Stored before the signals, so handlers see the new state. If the exit handler moves the hover
  // again, the entered signal for c is skipped.
  _hover = c;
  if (Control* o = old.get()) o->mouse_exited.emit();
  if (c && _hover.get() == c) c->mouse_entered.emit();
}

void Gui::_set_focus(Control* c) {
  if (c == _focus.get()) return;
  Ref<Control> old = _focus;
  // Same order as in _set_hover: store, signal the old control, then the new one only if it still
  // has the focus. focus_changed reports the focus as it is at that moment, which a handler may
  // have changed from c.
  _focus = c;
  if (Control* o = old.get()) {
    o->queue_redraw();
    o->focus_exited.emit();
  }
  if (c && _focus.get() == c) {
    c->queue_redraw();
    c->focus_entered.emit();
  }
  focus_changed.emit(_focus.get());
}

TextFieldKind Gui::focus_text_field_kind() const {
  Control* f = _focus.get();
  if (!f || !f->is_visible_in_tree()) return TextFieldKind::None;
  return f->_text_field_kind();
}

namespace {
// Gathers controls with FocusMode::All in tree order, parents before children, leaving out hidden
// items and layers with all they contain. The start node itself is not listed.
void collect_focusable(Node* n, std::vector<Control*>& out) {
  for (int i = 0, c = n->get_child_count(); i < c; ++i) {
    Node* child = n->get_child(i);
    auto* ci = dynamic_cast<CanvasItem*>(child);
    if (ci && !ci->is_visible()) continue;
    if (auto* l = dynamic_cast<CanvasLayer*>(child); l && !l->is_visible()) continue;
    if (auto* ctl = dynamic_cast<Control*>(child); ctl && ctl->get_focus_mode() == FocusMode::All) out.push_back(ctl);
    collect_focusable(child, out);
  }
}
}  // namespace

void Gui::focus_next() {
  Control* cur = _focus.get();
  if (cur) {
    // A neighbour set on the control wins over tree order, provided it is visible and takes focus.
    Control* n = cur->get_focus_next();
    if (n && n->is_visible_in_tree() && n->get_focus_mode() != FocusMode::None) {
      n->grab_focus();
      return;
    }
  }
  std::vector<Control*> list;
  // An open popup limits the search to its own subtree, so tabbing cannot leave it.
  Node* scope = top_exclusive() ? static_cast<Node*>(top_exclusive()) : _root.get();
  if (!scope) return;
  collect_focusable(scope, list);
  if (list.empty()) return;
  auto it = std::find(list.begin(), list.end(), cur);
  // Wraps around: with A, B and C, C leads back to A. A focus that is missing from the list, or
  // none at all, also starts at A.
  Control* next = (it == list.end() || std::next(it) == list.end()) ? list.front() : *std::next(it);
  next->grab_focus();
}

void Gui::focus_previous() {
  Control* cur = _focus.get();
  if (cur) {
    Control* p = cur->get_focus_previous();
    if (p && p->is_visible_in_tree() && p->get_focus_mode() != FocusMode::None) {
      p->grab_focus();
      return;
    }
  }
  std::vector<Control*> list;
  Node* scope = top_exclusive() ? static_cast<Node*>(top_exclusive()) : _root.get();
  if (!scope) return;
  collect_focusable(scope, list);
  if (list.empty()) return;
  auto it = std::find(list.begin(), list.end(), cur);
  // The mirror of focus_next: from A, or from a focus that is not in the list, it goes to C.
  Control* prev = (it == list.end() || it == list.begin()) ? list.back() : *std::prev(it);
  prev->grab_focus();
}

void Gui::_control_leaving(Control* c) {
  auto under = [c](const Ref<Control>& r) {
    Control* x = r.get();
    return x && (x == c || c->is_ancestor_of(x));
  };
  // Focus goes through _set_focus so that listeners hear of the loss; hover and capture are just
  // cleared, without signals.
  if (under(_focus)) _set_focus(nullptr);
  if (under(_hover)) _hover.reset();
  if (under(_mouse_focus)) _mouse_focus.reset();
  if (under(_drag_candidate)) _drag_candidate.reset();
  if (under(_tooltip_for)) hide_tooltip();
  if (under(_drop_target)) {
    _drop_target.reset();
    _drag_accepts = false;
  }
}

// ---------------------------------------------------------------- tooltips

void Gui::hide_tooltip() {
  // Covers both stages of a tip: one still waiting for its timer, and one already on screen.
  if (_tooltip_timer) {
    _tooltip_timer->cancel();
    _tooltip_timer.reset();
  }
  if (Control* t = _tooltip.get()) t->queue_free();
  _tooltip.reset();
  _tooltip_for.reset();
  _tooltip_text.clear();
}

void Gui::_schedule_tooltip() {
  Control* owner = nullptr;
  std::string text;
  // The nearest control with a text owns the tip. A Stop or top-level control ends the search, as
  // it does for events.
  for (Control* x = _hover.get(); x; x = x->get_parent_control()) {
    text = x->get_tooltip(to_local(x, _pointer));
    if (!text.empty()) {
      owner = x;
      break;
    }
    if (x->get_mouse_filter() == MouseFilter::Stop || x->is_set_as_top_level()) break;
  }
  // Without this test each small motion over the same control would restart the delay and the tip
  // might never appear.
  if (owner && owner == _tooltip_for.get() && text == _tooltip_text) return;  // same tip, keep it
  hide_tooltip();
  if (!owner) return;
  _tooltip_for = owner;
  _tooltip_text = text;
  _tooltip_timer = _tree.create_timer(_tooltip_delay, true, true);
  _tooltip_timer->timeout.connect([this] { _show_tooltip(); });
}

void Gui::_show_tooltip() {
  _tooltip_timer.reset();
  Control* owner = _tooltip_for.get();
  // The owner may have gone or been hidden during the delay.
  if (!owner || !owner->is_visible_in_tree() || _tooltip_text.empty()) return;
  std::unique_ptr<Control> view = owner->_make_custom_tooltip(_tooltip_text);
  if (!view) view = std::make_unique<TooltipView>(_tooltip_text);
  // The tip lies near the pointer and must not take part in picking, custom views included.
  view->set_mouse_filter(MouseFilter::Ignore);
  Node* layer = _top_layer();
  if (!layer) return;
  // The tip looks like the owner's theme.
  if (!view->get_theme())
    for (Node* n = owner; n; n = n->get_parent())
      if (auto* c = dynamic_cast<Control*>(n); c && c->get_theme()) {
        // The tip is added under the top layer, not under its owner, so it cannot inherit this
        // theme through the tree.
        view->set_theme(c->get_theme());
        break;
      }
  Control* tip = layer->add_child(std::move(view));
  // Measured only now that the theme is set, because fonts and stylebox decide the size.
  tip->set_size(tip->get_combined_minimum_size());
  Vector2 pos = _pointer + Vector2(12, 16);
  Vector2 size = tip->get_size();
  // Kept inside the viewport: at width 800 a tip of 200 starts at 600 at most, so a pointer at 700
  // gives 712 and then 600. For a tip wider than the viewport the outer max wins, and its left
  // edge stays visible.
  pos.x = std::max(0.0f, std::min(pos.x, _viewport_size.x - size.x));
  pos.y = std::max(0.0f, std::min(pos.y, _viewport_size.y - size.y));
  tip->set_position(pos);
  _tooltip = tip;
}

Node* Gui::_top_layer() {
  // The layer is made on first need and then reused for tips and drag previews. The root owns it;
  // _layer only refers to it.
  if (Node* l = _layer.get()) return l;
  Node* root = _root.get();
  if (!root) return nullptr;
  auto layer = std::make_unique<CanvasLayer>("GuiTopLayer");
  layer->set_layer(TOP_LAYER);
  Node* l = root->add_child(std::move(layer));
  _layer = l;
  return l;
}

// ---------------------------------------------------------------- cursor

CursorShape Gui::current_cursor_shape() const {
  if (_dragging) return _drag_accepts ? CursorShape::CanDrop : CursorShape::Forbidden;
  // The capturing control keeps its cursor while a button is held, even when the pointer has left
  // it.
  Control* from = _mouse_focus ? _mouse_focus.get() : _hover.get();
  for (Control* x = from; x; x = x->get_parent_control()) {
    CursorShape s = x->get_cursor_shape(to_local(x, _pointer));
    if (s != CursorShape::Arrow) return s;
    // A Stop or top-level control ends the search with Arrow, so the world's cursor shows only
    // where the whole chain lets the pointer through, or where there is no control.
    if (x->get_mouse_filter() == MouseFilter::Stop || x->is_set_as_top_level()) return CursorShape::Arrow;
  }
  return _world_cursor;
}

void Gui::set_world_cursor(CursorShape shape) {
  _world_cursor = shape;
  _emit_cursor();
}

void Gui::_emit_cursor() {
  CursorShape s = current_cursor_shape();
  // Runs after each event, so the callback is limited to real changes.
  if (s == _last_cursor) return;
  _last_cursor = s;
  if (cursor_changed) cursor_changed(s);
}

// ---------------------------------------------------------------- drag and drop

void Gui::_set_pending_preview(std::unique_ptr<Control> preview) {
  // Called from within _get_drag_data, the drag does not exist yet and the preview waits for
  // _start_drag. During a drag it replaces the current preview; at other times it is simply
  // destroyed.
  if (_in_get_drag) _pending_preview = std::move(preview);
  else if (_dragging && preview) {
    if (Control* old = _drag_preview.get()) old->queue_free();
    // The position the preview came with is read as its offset from the pointer, and is kept for
    // later motion.
    _preview_offset = preview->get_position();
    preview->set_mouse_filter(MouseFilter::Ignore);
    if (Node* layer = _top_layer()) {
      Control* p = layer->add_child(std::move(preview));
      p->set_position(_pointer + _preview_offset);
      _drag_preview = p;
    }
  }
}

bool Gui::_try_start_drag() {
  Ref<Control> candidate = _drag_candidate;
  _drag_candidate.reset();  // one attempt per press
  for (Control* x = candidate.get(); x; x = x->get_parent_control()) {
    if (x->get_mouse_filter() != MouseFilter::Ignore) {
      Ref<Control> keep(x);
      _in_get_drag = true;
      _pending_preview.reset();
      // Asked with the point of the press, not the present one, so the item picked up is the one
      // under the pointer before the threshold was crossed.
      DragData data = x->_get_drag_data(to_local(x, _press_pos));
      _in_get_drag = false;
      if (!keep) return false;
      if (!data.empty()) {
        _start_drag(x, std::move(data), std::move(_pending_preview));
        return true;
      }
      if (x->get_mouse_filter() == MouseFilter::Stop) break;
    }
    if (x->is_set_as_top_level()) break;
  }
  // A preview offered without any data is discarded.
  _pending_preview.reset();
  return false;
}

void Gui::_start_drag(Control* source, DragData data, std::unique_ptr<Control> preview) {
  if (_dragging) cancel_drag();
  hide_tooltip();
  // Set before the preview is handed over, because _set_pending_preview attaches it only while a
  // drag is running.
  _dragging = true;
  _drag = std::move(data);
  _drag_source = source;
  _drag_candidate.reset();
  // The press that turned into a drag will not click anything.
  if (Control* mf = _mouse_focus.get()) mf->_gui_pointer_cancelled();
  if (preview) _set_pending_preview(std::move(preview));
  // Finds a target at once, so that the cursor is right before the next motion.
  _update_drag_target();
}

void Gui::_update_drag_target() {
  // Refusal is the starting state, so the early returns below need no cleanup. The nearest control
  // that accepts wins, and a Stop control that refuses ends the search.
  _drag_accepts = false;
  _drop_target.reset();
  Control* target = control_at(_pointer, _drag_preview.get());
  for (Control* x = target; x; x = x->get_parent_control()) {
    if (x->get_mouse_filter() != MouseFilter::Ignore) {
      if (x->_can_drop_data(to_local(x, _pointer), _drag)) {
        _drag_accepts = true;
        _drop_target = x;
        return;
      }
      if (x->get_mouse_filter() == MouseFilter::Stop) return;
    }
    if (x->is_set_as_top_level()) return;
  }
}

void Gui::_finish_drag(bool drop) {
  bool dropped = false;
  if (drop) {
    // Looked up again at the release, since controls may have moved or gone since the last motion.
    _update_drag_target();
    if (Control* t = _drop_target.get(); t && _drag_accepts) {
      DragData data = _drag;  // the handler may start another drag
      _dragging = false;
      t->_drop_data(to_local(t, _pointer), data);
      dropped = true;
    }
  }
  _dragging = false;
  _drag_accepts = false;
  _drag = DragData{};
  _drag_source.reset();
  _drop_target.reset();
  if (Control* p = _drag_preview.get()) p->queue_free();
  _drag_preview.reset();
  // True only if a target received the data; a cancelled drag or a refused drop reports false.
  drag_ended.emit(dropped);
}

void Gui::cancel_drag() {
  if (_dragging) _finish_drag(false);
}

// ---------------------------------------------------------------- exclusive popups

void Gui::push_exclusive(Control* popup, std::function<void()> on_outside, bool eat_outside) {
  if (!popup) return;
  // Pushing a popup again moves it to the top with its new callback, so it has one entry at most.
  pop_exclusive(popup);
  _exclusive.push_back({Ref<Control>(popup), std::move(on_outside), eat_outside});
}

void Gui::pop_exclusive(Control* popup) {
  // Entries whose popup no longer exists are cleared along the way.
  std::erase_if(_exclusive, [popup](const Exclusive& e) { return e.popup.get() == popup || !e.popup; });
}

void Gui::_prune_exclusive() {
  // A hidden popup is removed, not suspended: once shown again it has to be pushed anew.
  std::erase_if(_exclusive, [](const Exclusive& e) {
    Control* c = e.popup.get();
    return !c || !c->is_inside_tree() || !c->is_visible_in_tree();
  });
}

Control* Gui::top_exclusive() const {
  // Newest first. Being const, this cannot prune, so it steps over entries that are gone or
  // hidden; exclusive_count applies the same test.
  for (auto it = _exclusive.rbegin(); it != _exclusive.rend(); ++it) {
    Control* c = it->popup.get();
    if (c && c->is_inside_tree() && c->is_visible_in_tree()) return c;
  }
  return nullptr;
}

size_t Gui::exclusive_count() const {
  size_t n = 0;
  for (auto& e : _exclusive)
    if (Control* c = e.popup.get(); c && c->is_inside_tree() && c->is_visible_in_tree()) ++n;
  return n;
}

}  // namespace engine
