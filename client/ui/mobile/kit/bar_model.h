#pragma once
// The rules of MBar without its widget: sizes and roles, the colours of a
// role at a ratio, the numbers, the light and shade bands and the slide.
#include <array>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class BarModel {
 public:
  enum class Size { LG, MD, SM };
  enum class Role { HP, MP, EXP, SP };
  static constexpr std::array<const char*, 3> VARIATIONS = {"MBarLg", "MBarMd", "MBarSm"};

  static int height(Size s);
  static engine::Color track_color(Role r);
  static engine::Color fill_color(Role r, double ratio, bool colorblind);

  // What set_values shows: the maximum at least 1 (NaN or infinite reads
  // 0 first), the current value clamped to 0 … maximum (NaN or infinite
  // reads 0).
  struct Target {
    double value = 0;
    double max = 1;
  };
  static Target target(double current, double max);
  // "%d / %d" of the target and the maximum, each rounded.
  static std::string number_text(const Target& t);
  static bool shows_number(Size s, bool show_number) { return show_number && s == Size::LG; }

  // The light band along the inside top of the fill and the shade band
  // along its inside bottom, each `ring` thick; none without a ring or
  // without a filled width.
  struct Bands {
    engine::Rect2 light, shade;
  };
  static std::optional<Bands> bands(engine::Vector2 size, float ring, double ratio);

  // The displayed value `elapsed` seconds into a constant-rate slide.
  static double slide(double from, double to, double elapsed, double duration);
  // Close enough that there is nothing to slide.
  static bool settled(double shown, double target, double max);
};

}  // namespace client
