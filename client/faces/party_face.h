#pragma once
// The party manager ("PartyManager") as every folder reads it: the HUD's
// phone frames, the presenters, the world scene, its combat and the other
// players' plates. A part answers what it knows; a read it does not
// override gives the neutral answer (no party).
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class PartyFace {
 public:
  static constexpr const char* NODE_NAME = "PartyManager";
  virtual ~PartyFace() = default;
  virtual bool has_party() const { return false; }
  // {partyName, leader, members: [{username, charName, online, x, y,
  // currentHp, maxHp, currentMp, maxMp}]}
  virtual engine::Dict get_party() const;
  virtual engine::Dict get_members() const;
  // One member's record; empty when not in the party.
  virtual engine::Dict get_member(const std::string& username) const;
  virtual bool is_leader(const std::string& /*username*/) const { return false; }
  virtual std::string get_leader_char() const { return {}; }
  // Character name, else the last known one, else the user name.
  virtual std::string get_member_char(const std::string& username) const { return username; }

  engine::Signal<engine::Dict> party_changed;
  engine::Signal<std::string, int, int, int, int> member_hp_changed;  // member, hp, max hp, mp, max mp
  engine::Signal<std::string> error_received;
};

}  // namespace client
