#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {

class Node;
class SceneTreeTimer;

// The GUI stage of one scene tree: finds the control under the pointer
// (topmost first: higher canvas layers, then later in tree order; hidden
// controls, clipped-away areas and IGNORE filters are skipped), delivers
// pointer events in its local space and bubbles them to parents while the
// filter is PASS; sends keys and text to the focus owner, bubbling to its
// parents until one accepts. Also: hover enter/exit, click and Tab focus,
// ui_accept, tooltips, cursor shape, drag and drop, and exclusive popups.
//
// One Gui per tree, made when the first control enters it and owned by that
// tree as its GUI stage; several trees in one process each keep their own.
class Gui : public SceneTree::GuiStage {
 public:
  static constexpr double DEFAULT_TOOLTIP_DELAY = 0.5;
  static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;
  static constexpr float TOUCH_SCROLL_THRESHOLD = 8.0f;
  static constexpr int TOP_LAYER = 1024;  // tooltips and drag previews

  // The Gui of `tree`, made and installed on first use.
  static Gui& of(SceneTree& tree);
  // Null when `tree` has none yet.
  static Gui* find(const SceneTree* tree);

  explicit Gui(SceneTree& tree);
  ~Gui() override;
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  SceneTree& tree() const { return _tree; }

  // The area top-level controls anchor to (the logical viewport).
  Rect2 viewport_rect() const { return Rect2({}, _viewport_size); }
  void set_viewport_size(Vector2 size);
  Signal<> viewport_size_changed;

  // The GUI stage itself; true when the event was consumed.
  bool handle_input(InputEvent& event) override;

  // ---- queries
  // Topmost control at a point (layer space of the default canvas =
  // screen pixels) that takes pointer events; `exclude` and its subtree are
  // looked through.
  Control* control_at(Vector2 screen, const Control* exclude = nullptr) const;
  // Is the pointer over a control that does not let it pass to the world?
  bool is_pointer_over_gui(const Control* exclude = nullptr) const;
  bool is_point_over_gui(Vector2 screen, const Control* exclude = nullptr) const;
  Vector2 pointer_position() const { return _pointer; }
  Control* hovered() const { return _hover.get(); }

  // ---- focus
  Control* focus_owner() const { return _focus.get(); }
  TextFieldKind focus_text_field_kind() const;
  // A text field (single- or multi-line) has the keyboard focus.
  bool is_typing() const { return focus_text_field_kind() != TextFieldKind::None; }
  void focus_next();
  void focus_previous();

  // ---- tooltips
  void set_tooltip_delay(double seconds) { _tooltip_delay = seconds; }
  double tooltip_delay() const { return _tooltip_delay; }
  // The tooltip on show, or null.
  Control* tooltip() const { return _tooltip.get(); }
  void hide_tooltip();

  // ---- cursor
  CursorShape current_cursor_shape() const;
  // The shape shown where no control takes the pointer (over the world):
  // world nodes under the pointer set it, the arrow by default.
  void set_world_cursor(CursorShape shape);
  CursorShape world_cursor() const { return _world_cursor; }
  // Called when the shape the app should show changes (the SDL cursor hook).
  std::function<void(CursorShape)> cursor_changed;

  // ---- drag and drop
  void set_drag_threshold(float px) { _drag_threshold = px; }
  bool is_dragging() const { return _dragging; }
  const DragData& drag_data() const { return _drag; }
  Control* drag_preview() const { return _drag_preview.get(); }
  // Would the control under the pointer take the drop now?
  bool drag_can_drop() const { return _drag_accepts; }
  void cancel_drag();
  Signal<bool> drag_ended;  // true when dropped somewhere that took it

  // ---- exclusive popups
  // While `popup` is on top of the stack, pointer presses outside it call
  // `on_outside` (usually: close) and are eaten when `eat_outside`; keys
  // without a focus owner inside it go to it. The entry leaves the stack
  // when popped, freed or hidden.
  void push_exclusive(Control* popup, std::function<void()> on_outside = {}, bool eat_outside = true);
  void pop_exclusive(Control* popup);
  Control* top_exclusive() const;
  size_t exclusive_count() const;

  Signal<Control*> focus_changed;  // the new owner, or null

  // ---- used by Control
  void _accept_current() {
    if (_current) _current->accept();
  }
  void _set_focus(Control* c);
  void _control_leaving(Control* c);
  void _start_drag(Control* source, DragData data, std::unique_ptr<Control> preview);
  void _set_pending_preview(std::unique_ptr<Control> preview);

 private:
  struct Exclusive {
    Ref<Control> popup;
    std::function<void()> on_outside;
    bool eat_outside = true;
  };

  bool _pointer_event(InputEvent& e);
  bool _pointer_chain_blocks(Control* c) const;
  bool _touch_event(InputEvent& e);
  bool _key_event(InputEvent& e);
  // Delivers to `c` and bubbles; true when consumed.
  bool _deliver(Control* c, InputEvent& e, bool pointer);
  void _set_hover(Control* c);
  void _update_drag_target();
  bool _try_start_drag();
  void _finish_drag(bool drop);
  void _schedule_tooltip();
  void _show_tooltip();
  void _prune_exclusive();
  void _emit_cursor();
  Node* _top_layer();

  SceneTree& _tree;
  Ref<Node> _root;
  Vector2 _viewport_size{1280, 720};
  Vector2 _pointer;
  int _buttons = 0;  // mask of held buttons

  Ref<Control> _focus;
  Ref<Control> _hover;
  Ref<Control> _mouse_focus;  // gets motion and release while a button is held
  Vector2 _press_pos;
  Ref<Control> _drag_candidate;  // pressed with the left button, may start a drag
  InputEvent* _current = nullptr;

  double _tooltip_delay = DEFAULT_TOOLTIP_DELAY;
  std::shared_ptr<SceneTreeTimer> _tooltip_timer;
  Ref<Control> _tooltip_for;
  std::string _tooltip_text;
  Ref<Control> _tooltip;
  Ref<Node> _layer;
  // The canvas layers that take part in picking, in tree order, as of
  // the listener list's version: a pick does not scan every control.
  mutable std::vector<Ref<Node>> _pick_layers;
  mutable uint64_t _pick_layers_version = 0;

  float _drag_threshold = DEFAULT_DRAG_THRESHOLD;
  bool _dragging = false;
  bool _drag_accepts = false;
  DragData _drag;
  Ref<Control> _drag_source;
  Ref<Control> _drag_preview;
  Vector2 _preview_offset;
  Ref<Control> _drop_target;
  std::unique_ptr<Control> _pending_preview;
  bool _in_get_drag = false;

  std::vector<Exclusive> _exclusive;
  CursorShape _last_cursor = CursorShape::Arrow;
  CursorShape _world_cursor = CursorShape::Arrow;
};

}  // namespace engine
