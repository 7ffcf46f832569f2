#pragma once
// The economy windows an NPC opens (a service), as the interiors' shop
// doors and the outdoor NPCs reach them: the mobile screen when the new
// mobile HUD has one, else the desktop window. Absent, the callers' own
// stand-ins record the NPC.
#include <string>

#include "engine/core/types.h"

namespace engine {
class Node;
}

namespace client {

class NpcServicesFace {
 public:
  virtual ~NpcServicesFace() = default;
  virtual bool has_mobile_screen(const std::string& /*name*/) const { return false; }
  virtual void open_panel(const std::string& /*name*/, const engine::Dict& /*args*/) {}
  virtual void open_shop_window(const std::string& /*npc_id*/, engine::Node* /*parent*/) {}
  // False when there is no bank window that opens for an NPC.
  virtual bool open_bank_for_npc(const std::string& /*npc_id*/) { return false; }
  virtual void open_auction_for(const std::string& /*npc_id*/, engine::Node* /*parent*/) {}
};

}  // namespace client
