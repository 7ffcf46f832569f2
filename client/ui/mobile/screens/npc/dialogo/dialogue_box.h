#pragma once
// The dialogue's box: a glass panel that takes a primary press (a finger,
// or a mouse button that is not one a finger made) as one tap, and its
// small down chevron.
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace client {

class DialogueBox : public engine::PanelContainer {
 public:
  DialogueBox();
  std::string_view get_class() const override { return "DialogueBox"; }

  engine::Signal<> tapped;

 protected:
  void _gui_input(engine::InputEvent& e) override;
};

class DialogueChevron : public engine::Control {
 public:
  static constexpr float SIDE = 16;
  DialogueChevron();
  std::string_view get_class() const override { return "DialogueChevron"; }

 protected:
  void _draw(engine::DrawList& list) override;
};

}  // namespace client
