#pragma once
#include "engine/ui/control.h"

namespace engine {

// A plain rect drawn with its "panel" style box; children keep their own
// anchors.
class Panel : public Control {
 public:
  explicit Panel(std::string name = {}) : Control(std::move(name)) {}
  std::string_view get_class() const override { return "Panel"; }

 protected:
  void _draw(DrawList& list) override {
    if (auto style = get_theme_stylebox("panel")) style->draw(list, Rect2({}, get_size()));
  }
};

}  // namespace engine
