#pragma once
// The touch interface's push button: four looks, three heights, and a touch
// area of at least TOUCH_MIN each way whatever its drawn size.
#include <array>
#include <string>

#include "engine/ui/button.h"

namespace client {

class MButton : public engine::Button {
 public:
  enum class Variant { SECONDARY, PRIMARY, DANGER, ICON };
  enum class Height { SM, MD, LG };
  // The theme variant of each look ("" is the plain button, the secondary look).
  static constexpr std::array<const char*, 4> VARIATIONS = {"", "MPrimary", "MDanger", "MIcon"};
  static constexpr int PRIMARY_MIN_W = 120;

  explicit MButton(std::string text = {}, Variant variant = Variant::SECONDARY, Height height = Height::MD);
  std::string_view get_class() const override { return "MButton"; }

  void set_variant(Variant v);
  Variant variant() const { return _variant; }
  void set_height(Height h);
  Height height() const { return _height; }
  // The drawn height: BTN_SM, BTN_MD or BTN_LG.
  int visual_h() const;
  static int visual_h(Height h);

  bool _has_point(engine::Vector2 local) const override;
  engine::Rect2 _point_area() const override;

 protected:
  void _resized() override;

 private:
  void _apply();

  Variant _variant;
  Height _height;
};

}  // namespace client
