#pragma once
// The world scene's presence neighbour as the app has it: the Discord
// presence service in force when the world starts.
#include "client/world/world_presence.h"
#include "engine/core/node.h"

namespace client {

class AppWorldPresence final : public engine::Node, public WorldPresence {
 public:
  AppWorldPresence() : engine::Node("AppWorldPresence") {}
  void set_world(const std::string& player_name, int level) override;
};

}  // namespace client
