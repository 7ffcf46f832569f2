#pragma once
// The base of every desktop HUD window: dragged by its title bar, resized by
// eight handles, minimised to its title bar, kept inside the visible area,
// grown to its content with tall content wrapped in "AutoScroll", stacked
// above the others when touched, animated and voiced on open and close,
// closed by the cancel key, and on touch a modal sheet over "ModalVeil".
// A subclass builds its content, sets the properties and lets _ready run.
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/panel.h"

namespace engine {
class Tween;
class BaseButton;
class Button;
class ColorRect;
class ScrollContainer;
}  // namespace engine

namespace client {

class DraggableWindow : public engine::Panel {
 public:
  static constexpr float HANDLE_SIZE = 8.0f;
  static constexpr float SCREEN_MARGIN = 8.0f;
  static constexpr const char* GROUP = "hud_window";
  static constexpr const char* MAIN_MENU = "main_menu";

  explicit DraggableWindow(std::string name = {});
  std::string_view get_class() const override { return "DraggableWindow"; }

  // ---- properties, set before the window enters the tree
  std::string title_bar_path = "VBox/TitleBar";
  bool can_resize = true;
  bool can_minimize = true;
  bool full_height_small = true;
  bool can_drag = true;
  bool can_close = true;
  float full_height_margin = 8.0f;
  bool auto_scroll = true;
  bool start_visible = false;
  bool center_on_open = true;
  engine::Vector2 min_window_size{220, 160};
  bool use_kit_frame = true;

  // ---- operations
  virtual void open();
  virtual void toggle();
  virtual void _close();
  virtual void _set_minimized(bool on);
  virtual void fit_to_content();
  virtual void fit_to_viewport();
  void bring_to_front();
  // Wraps what follows the title bar in "AutoScroll" when it is too tall.
  void try_scroll_wrap();

  // Shown and not fading out.
  bool is_open() const { return is_visible() && !_closing; }
  bool is_minimized() const { return _minimized; }
  bool was_moved_by_player() const { return _moved; }
  int stack_order() const { return _order; }
  engine::Control* title_bar() const { return _title.get(); }
  // The title bar's minimise button, or null when the window cannot minimise.
  engine::Button* minimize_button() const { return _min_button.get(); }
  engine::Control* content_box() const { return _content.get(); }
  // The standard body's outer margin (HudWidgets::window_body), or null.
  engine::Control* body_margin() const { return _body.get(); }
  void set_body_margin(engine::Control* margin) { _body = margin; }
  // The wrapper try_scroll_wrap made and the column inside it, or null.
  engine::ScrollContainer* scroll_wrapper() const { return _wrapper.get(); }
  engine::Control* scroll_wrapper_column() const { return _wrapper_column.get(); }
  engine::Vector2 visible_size() const;
  bool is_tight() const;

  // The deepest visible scroll area under `point` (global) whose content is
  // taller than itself, or null: what a finger drag scrolls.
  engine::ScrollContainer* scroll_area_at(engine::Vector2 point) const;

  // A visible, not minimised window other than "ChatWindow".
  static bool any_modal_open(engine::SceneTree& tree);
  // Every window of the tree that has been made ready, in tree order.
  static std::vector<DraggableWindow*> all(engine::SceneTree& tree);
  // Every member of GROUP, shown or not, in tree order: the windows made
  // ready and the panels that count as windows (a dialogue box). The one
  // place that walks the group.
  static std::vector<engine::Control*> members(engine::SceneTree& tree);

  engine::Signal<> window_opened;
  engine::Signal<> window_closed;
  engine::Signal<bool> window_minimized;
  engine::Signal<> window_focused;
  engine::Signal<engine::Vector2> user_resized;

  void _ready() override;
  void _input(engine::InputEvent& event) override;
  void _gui_input(engine::InputEvent& event) override;
  void _resized() override;

 private:
  void _title_input(const engine::InputEvent& e);
  void _handle_input(const engine::InputEvent& e, int dx, int dy);
  void _make_handles();
  void _layout_handles();
  void _open_sheet();
  void _hide_veil();
  void _play_open();
  bool _is_top_visible() const;
  bool _touch() const;

  engine::Ref<engine::Control> _title, _content, _body;
  engine::Ref<engine::ColorRect> _veil;  // the parent's veil this window last raised
  engine::Ref<engine::Button> _min_button;
  std::vector<engine::Ref<engine::Control>> _handles;
  engine::Ref<engine::ScrollContainer> _wrapper;
  engine::Ref<engine::Control> _wrapper_column;
  engine::Ref<engine::Tween> _anim;
  bool _moved = false;
  bool _dragging = false;
  engine::Vector2 _drag_offset;
  int _rdx = 0, _rdy = 0;
  bool _resizing = false;
  engine::Rect2 _press_rect;
  engine::Vector2 _press_pointer;
  bool _minimized = false;
  engine::Vector2 _saved_size;
  float _saved_min_h = 0;
  bool _fitting = false;
  bool _sheet = false;
  bool _closing = false;
  int _order = 0;
};

}  // namespace client
