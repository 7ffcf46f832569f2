#pragma once
#include "engine/ui/control.h"

namespace engine {

// A filled rectangle of one colour. Stops the mouse (scrims rely on it).
class ColorRect : public Control {
 public:
  explicit ColorRect(std::string name = {}, Color color = Color::white());
  std::string_view get_class() const override { return "ColorRect"; }
  void set_color(Color c);
  Color get_color() const { return _color; }
  void _resized() override { queue_redraw(); }

 protected:
  void _draw(DrawList& list) override;

 private:
  Color _color;
};

}  // namespace engine
