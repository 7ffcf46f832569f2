#pragma once
#include <vector>

#include "engine/ui/control.h"

namespace engine {

// A full-size modal over its parent: a scrim that stops every pointer
// event beneath it, with the modal's content as children (put a
// CenterContainer that lets the pointer pass around a panel that stops it).
//
// Open modals form one process-wide stack, oldest first, in the order they
// entered the tree. Only the top one acts on the back request (InputType::
// Back) and on ui_cancel that no control consumed: it asks for dismissal
// and eats the event, even when irreversible, so the screen beneath never
// sees it. A tap on the scrim itself (press and release within 8 px)
// asks for dismissal too. Irreversible modals ignore every dismissal;
// only close() ends them.
//
// Theme (type "ModalLayer"): colour scrim_color (used when no colour was
// set).
class ModalLayer : public Control {
 public:
  static constexpr float TAP_MOVE_CANCEL = 8.0f;

  explicit ModalLayer(std::string name = {});
  ~ModalLayer() override;
  std::string_view get_class() const override { return "ModalLayer"; }

  void set_irreversible(bool on) { _irreversible = on; }
  bool is_irreversible() const { return _irreversible; }
  void set_scrim_color(Color c);
  Color get_scrim_color() const;
  // close() frees the modal at the end of the frame (default true).
  void set_free_on_close(bool on) { _free_on_close = on; }

  // Dismissal: unless irreversible or closing, emits dismiss_requested and
  // then closes (unless set_close_on_dismiss(false)).
  void request_dismiss();
  void set_close_on_dismiss(bool on) { _close_on_dismiss = on; }
  // Once: leaves the stack, emits closed, frees when asked to.
  void close();
  bool is_closing() const { return _closing; }

  static bool any_open();
  static ModalLayer* top();
  static size_t open_count();
  bool is_top() const { return top() == this; }

  Signal<> dismiss_requested;
  Signal<> closed;

  void _gui_input(InputEvent& event) override;
  void _input(InputEvent& event) override;
  void _unhandled_key_input(InputEvent& event) override;

 protected:
  void _draw(DrawList& list) override;
  void _enter_tree() override;
  void _exit_tree() override;
  void _resized() override { queue_redraw(); }

 private:
  bool _can_act() const;

  bool _irreversible = false;
  bool _closing = false;
  bool _free_on_close = true;
  bool _close_on_dismiss = true;
  bool _has_color = false;
  Color _scrim{0, 0, 0, 0.5f};
  bool _press_down = false;
  Vector2 _press_pos;
};

}  // namespace engine
