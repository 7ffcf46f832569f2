#pragma once
#include "engine/ui/container.h"

namespace engine {

// Draws its "panel" style box and lays every child inside the style's
// content margins.
class PanelContainer : public Container {
 public:
  explicit PanelContainer(std::string name = {});
  std::string_view get_class() const override { return "PanelContainer"; }
  bool is_plain_layout_container() const override { return false; }

  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;
  void _draw(DrawList& list) override;
};

}  // namespace engine
