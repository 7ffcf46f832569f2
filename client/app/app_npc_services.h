#pragma once
// The economy windows an NPC opens, for the interiors' shop doors and the
// outdoor NPCs: the router's mobile screens, else the desktop shop and
// auction windows (made in the given layer on first use) and the world's
// bank window.
#include <string>

#include "client/faces/npc_services_face.h"
#include "engine/core/node.h"

namespace client {

class AppNpcServices final : public engine::Node, public NpcServicesFace {
 public:
  AppNpcServices() : engine::Node("AppNpcServices") {}
  bool has_mobile_screen(const std::string& name) const override;
  void open_panel(const std::string& name, const engine::Dict& args) override;
  void open_shop_window(const std::string& npc_id, engine::Node* parent) override;
  bool open_bank_for_npc(const std::string& npc_id) override;
  void open_auction_for(const std::string& npc_id, engine::Node* parent) override;
};

}  // namespace client
