#pragma once
// The base of every tappable HUD frame: a glass panel telling a tap from a
// long press, whose touch band is never lower than a finger.
#include <string_view>

#include "engine/core/signal.h"
#include "engine/ui/gesture_helper.h"
#include "engine/ui/panel_container.h"

namespace client {

class MTapFrame : public engine::PanelContainer {
 public:
  MTapFrame();
  std::string_view get_class() const override { return "MTapFrame"; }

  engine::Signal<> tapped;
  engine::Signal<> long_pressed;

  void _gui_input(engine::InputEvent& e) override;
  void _process(double delta) override;

 protected:
  bool _has_point(engine::Vector2 local) const override;
  engine::Rect2 _point_area() const override;

 private:
  engine::GestureHelper _gesture;
};

}  // namespace client
