#pragma once
#include "engine/core/signal.h"
#include "engine/ui/container.h"

namespace engine {

// Disabled: no scrolling on that axis (the content is as wide as the view).
// Auto: a bar when the content is larger. AlwaysShow / NeverShow: a bar
// always / never, scrolling still possible.
enum class ScrollMode : uint8_t { Disabled, Auto, AlwaysShow, NeverShow };

// Shows a part of its first child control (the content), at least as large
// as the view on axes where the content expands or scrolling is disabled.
// The wheel scrolls (Shift or a disabled vertical axis: horizontally) and
// passes the step on when nothing moved (nested areas). A finger drag that
// starts on the content, on children that let the event pass, scrolls after
// 8 px and the press is cancelled; a tap still reaches the child. The offset
// is clamped at layout, so a list rebuilt within one frame keeps its place.
// Bars are drawn by the container itself (theme: "scroll", "grabber" of
// VScrollBar / HScrollBar, constant "scrollbar_width"), not child nodes.
class ScrollContainer : public Container {
 public:
  explicit ScrollContainer(std::string name = {});
  std::string_view get_class() const override { return "ScrollContainer"; }
  bool is_plain_layout_container() const override { return false; }

  ScrollMode get_vertical_scroll_mode() const { return _mode[1]; }
  ScrollMode get_horizontal_scroll_mode() const { return _mode[0]; }
  void set_vertical_scroll_mode(ScrollMode m);
  void set_horizontal_scroll_mode(ScrollMode m);

  int get_v_scroll() const { return _scroll[1]; }
  int get_h_scroll() const { return _scroll[0]; }
  void set_v_scroll(int v);
  void set_h_scroll(int v);
  int get_v_scroll_max() const { return _max[1]; }
  int get_h_scroll_max() const { return _max[0]; }
  // The visible extent (the view's height / width).
  int get_v_scroll_page() const { return int(_view.size.y); }
  int get_h_scroll_page() const { return int(_view.size.x); }
  bool is_v_scroll_bar_visible() const { return _bar[1]; }
  bool is_h_scroll_bar_visible() const { return _bar[0]; }

  // To the bottom now and again after the next layout (content just added).
  void scroll_to_end();
  // Stay at the bottom while content grows, if it was at the bottom.
  void set_follow_end(bool on) { _follow_end = on; }
  // Scrolls so `c` (inside the content) is in view; waits for a pending layout.
  void ensure_control_visible(Control* c);
  // Keep the focused control in view.
  void set_follow_focus(bool on) { _follow_focus = on; }
  bool is_following_focus() const { return _follow_focus; }
  // Desktop mouse drags scroll too (off by default: only fingers).
  void set_drag_with_mouse(bool on) { _drag_mouse = on; }
  float get_touch_threshold() const { return _touch_threshold; }
  void set_touch_threshold(float px) { _touch_threshold = px; }
  bool is_touch_dragging() const { return _dragging; }

  Control* get_content() const;

  Signal<> scroll_started;
  Signal<> scroll_ended;

  Vector2 _get_minimum_size() const override;
  void _gui_input(InputEvent& e) override;
  bool _gui_intercept_drag(const InputEvent& e) override;

 protected:
  void _sort_children() override;
  void _draw(DrawList& list) override;
  void _internal_enter() override;

 private:
  bool _scroll_by(int axis, int delta);
  void _set_scroll(int axis, int v);
  bool _accepts_drag(const InputEvent& e) const;
  void _begin_drag(Vector2 press_local);
  void _drag_to(Vector2 local);
  Rect2 _bar_rect(int axis) const;
  Rect2 _grabber_rect(int axis) const;
  void _apply_ensure(Control* c);

  ScrollMode _mode[2] = {ScrollMode::Auto, ScrollMode::Auto};  // [h, v]
  int _scroll[2] = {0, 0};
  int _max[2] = {0, 0};
  bool _bar[2] = {false, false};
  Rect2 _view;  // content area in local space (panel margins and bars excluded)
  bool _to_end = false;
  bool _follow_end = false;
  bool _follow_focus = false;
  bool _drag_mouse = false;
  Ref<Control> _ensure;

  float _touch_threshold = 8.0f;
  bool _armed = false;     // pressed on the container itself
  bool _dragging = false;  // content follows the pointer
  Vector2 _press_local;
  int _press_scroll[2] = {0, 0};
  int _bar_drag = -1;  // axis whose grabber is held
  float _bar_grab = 0;
  ScopedConnection _focus_conn;
};

}  // namespace engine
