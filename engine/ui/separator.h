#pragma once
#include "engine/ui/control.h"

namespace engine {

// A line across (HSeparator) or down (VSeparator) its rect. Theme (types
// "HSeparator" / "VSeparator", base "Separator"): style separator (a line
// style), constant separation (the thickness it asks for).
class Separator : public Control {
 public:
  Separator(bool vertical, std::string name);
  std::string_view get_class() const override { return "Separator"; }
  bool is_vertical() const { return _vertical; }
  Vector2 _get_minimum_size() const override;
  void _resized() override { queue_redraw(); }

 protected:
  void _draw(DrawList& list) override;

 private:
  bool _vertical;
};

}  // namespace engine
