#pragma once
// The rules of the simple HUD layer without widgets: what its labels say
// for the chosen hero, the health text and the health bar's tint.
#include <optional>
#include <string>

#include "engine/core/color.h"

namespace client {

struct LPCClass;
struct LPCRace;

class GameHudModel {
 public:
  // The scene's own texts before any hero is known.
  static constexpr const char* DEFAULT_NAME = "Herói";
  static constexpr const char* DEFAULT_LEVEL = "Lv 1";
  static constexpr int DEFAULT_HEALTH = 100;
  static constexpr int DEFAULT_MANA = 50;

  static constexpr engine::Color HEALTHY{0.8f, 0.15f, 0.15f};
  static constexpr engine::Color HURT{0.85f, 0.6f, 0.1f};
  static constexpr engine::Color LOW{0.7f, 0.1f, 0.1f};

  // "Lv 1 %s" with the class's display name.
  static std::string level_text(const LPCClass& lpc_class);
  // "%d / %d"
  static std::string health_text(int current, int maximum);
  // Above half: healthy; above a quarter: hurt; else low. A maximum of 0
  // or less counts as empty.
  static engine::Color tint(int current, int maximum);
  // The bar's maximum before the first health change: the race's base
  // health plus the class's bonus, once both are chosen.
  static std::optional<int> starting_max(const LPCRace* race, const LPCClass* lpc_class);
};

}  // namespace client
