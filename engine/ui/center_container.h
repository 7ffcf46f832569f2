#pragma once
#include "engine/ui/container.h"

namespace engine {

// Children at their minimum size, centred (or with their centre on the
// top-left corner when use_top_left).
class CenterContainer : public Container {
 public:
  explicit CenterContainer(std::string name = {}) : Container(std::move(name)) {}
  std::string_view get_class() const override { return "CenterContainer"; }

  bool is_using_top_left() const { return _top_left; }
  void set_use_top_left(bool on);

  Vector2 _get_minimum_size() const override;

 protected:
  void _sort_children() override;

 private:
  bool _top_left = false;
};

}  // namespace engine
