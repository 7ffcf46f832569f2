#pragma once
// The own unit frame's texts and colours, without widgets.
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

class PlayerProfileModel {
 public:
  static constexpr double FADE_IN_S = 0.35;
  // Health text is red up to this share of the maximum, yellow up to the next.
  static constexpr double RED_UP_TO = 0.25, YELLOW_UP_TO = 0.55;

  static std::string level_text(int level);                 // "Nv. %d"
  static std::string value_text(int current, int maximum);  // "%d / %d"
  static std::string xp_text(int current, int maximum);     // "XP %d / %d"
  // By current / maximum, 0 when the maximum is 0 or less.
  static engine::Color health_color(int current, int maximum);
  // The name's first letter in upper case ("" for an empty name).
  static std::string letter(std::string_view name);
};

}  // namespace client
