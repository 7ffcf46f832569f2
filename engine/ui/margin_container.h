#pragma once
#include "engine/ui/container.h"

namespace engine {

// Lays every child over its rect less the theme constants margin_left,
// margin_top, margin_right and margin_bottom.
class MarginContainer : public Container {
 public:
  explicit MarginContainer(std::string name = {}) : Container(std::move(name)) {}
  std::string_view get_class() const override { return "MarginContainer"; }

  // Shorthand for the four constant overrides.
  void set_margins(int left, int top, int right, int bottom);
  void set_margin_all(int m) { set_margins(m, m, m, m); }

  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;
};

}  // namespace engine
