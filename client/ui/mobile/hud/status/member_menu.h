#pragma once
// The pop-up menu on a party member: whisper, inspect, trade and, for the
// leader, kick; placed beside the member's frame inside the safe area, and
// closed by a tap outside, the cancel key or the phone's back button.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {
class PanelContainer;
}

namespace client {

class MButton;

class MMemberMenu : public engine::Control {
 public:
  static std::unique_ptr<MMemberMenu> make(std::string member_name, bool can_kick);
  MMemberMenu();
  std::string_view get_class() const override { return "MMemberMenu"; }

  // On-screen rectangles: the member's frame and the safe area (empty: the overlay).
  void place(engine::Rect2 frame, engine::Rect2 bounds);
  void close();

  engine::Signal<std::string> action;

  std::string member_name;
  bool can_kick = false;
  engine::PanelContainer* panel() const { return _panel; }
  // The button of an action id, or null.
  MButton* button(std::string_view id) const;

  void _gui_input(engine::InputEvent& e) override;
  void _input(engine::InputEvent& e) override;

 protected:
  void _enter_tree() override;

 private:
  void _build();
  void _reposition_later();
  void _reposition();
  engine::Rect2 _frame, _bounds;
  engine::PanelContainer* _panel = nullptr;
  // The entries by id, as built.
  std::vector<std::pair<std::string, MButton*>> _buttons;
  bool _pressed_outside = false;
  bool _queued = false;
  bool _closed = false;
};

}  // namespace client
