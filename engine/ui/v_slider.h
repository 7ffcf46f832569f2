#pragma once
#include "engine/ui/slider.h"

namespace engine {

// Bottom = min, top = max.
class VSlider : public Slider {
 public:
  explicit VSlider(std::string name = {});
  std::string_view get_class() const override { return "VSlider"; }
};

}  // namespace engine
