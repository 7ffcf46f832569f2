#pragma once
// The hero chosen for play: written by character select and hero creation,
// read by the world scene, the local player and the HUD to build and name the
// hero. Values are never reset; they keep the last choice across logouts and
// scene changes. A global service node; no operations, no signals.
#include <memory>
#include <optional>
#include <string>

#include "client/lpc/lpc_class.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_race.h"
#include "engine/core/node.h"

namespace client {

class GameSession : public engine::Node {
 public:
  GameSession() : Node("GameSession") {}
  std::string_view get_class() const override { return "GameSession"; }

  static constexpr const char* DEFAULT_SEX = "male";
  static constexpr const char* DEFAULT_PLAYER_NAME = "Hero";

  // Descriptors are shared with the registry that owns them; none until a
  // hero is chosen, and readers then fall back to their own defaults.
  std::shared_ptr<const LPCRace> selected_race;
  std::shared_ptr<const LPCClass> selected_class;
  std::string selected_sex = DEFAULT_SEX;
  std::optional<LPCCustomization> selected_customization;
  std::string player_name = DEFAULT_PLAYER_NAME;
};

}  // namespace client
