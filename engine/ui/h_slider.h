#pragma once
#include "engine/ui/slider.h"

namespace engine {

// Left = min, right = max.
class HSlider : public Slider {
 public:
  explicit HSlider(std::string name = {});
  std::string_view get_class() const override { return "HSlider"; }
};

}  // namespace engine
