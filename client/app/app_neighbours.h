#pragma once
// The providers the start-up unit installs for interfaces whose answers
// come from more than one service (the entry screens' neighbours, the world
// scene's presence): each answer asks the service in force at that moment.
#include "client/entry/entry_neighbours.h"
#include "client/world/world_presence.h"
#include "engine/core/node.h"

namespace client {

class AppEntryNeighbours final : public engine::Node, public EntryNeighbours {
 public:
  AppEntryNeighbours() : engine::Node("AppEntryNeighbours") {}
  // The updater's version in use; the stand-ins without it.
  std::string version_name() const override;
  int version_code() const override;
  void set_menu() override;
};

class AppWorldPresence final : public engine::Node, public WorldPresence {
 public:
  AppWorldPresence() : engine::Node("AppWorldPresence") {}
  void set_world(const std::string& player_name, int level) override;
};

}  // namespace client
