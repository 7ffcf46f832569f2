/*
 * Plain calculations from health numbers and hero records to the texts, colour and maximum shown
 * on the HUD.
 */
#include "client/ui/hud/game_hud_model.h"

#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_race.h"

namespace client {

std::string GameHudModel::level_text(const LPCClass& lpc_class) { return "Lv 1 " + lpc_class.display_name; }

std::string GameHudModel::health_text(int current, int maximum) {
  return std::to_string(current) + " / " + std::to_string(maximum);
}

engine::Color GameHudModel::tint(int current, int maximum) {
  // The check on the maximum avoids dividing by zero. The comparisons below are strict: 50 of 100
  // is 0.5 and already HURT, 25 of 100 is LOW.
  const double p = maximum > 0 ? double(current) / double(maximum) : 0.0;
  if (p > 0.5) return HEALTHY;
  if (p > 0.25) return HURT;
  return LOW;
}

std::optional<int> GameHudModel::starting_max(const LPCRace* race, const LPCClass* lpc_class) {
  if (!race || !lpc_class) return std::nullopt;
  return race->base_health + lpc_class->health_bonus;
}

}  // namespace client
