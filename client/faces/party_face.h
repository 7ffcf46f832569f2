#pragma once
// The party manager ("PartyManager") as every folder reads it: the HUD's
// phone frames, the presenters, the world scene, its combat, the other
// players' plates and the party windows. A part answers what it knows; a read it does not
// override gives the neutral answer (no party).
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class PartyFace {
 public:
  static constexpr const char* NODE_NAME = "PartyManager";
  static constexpr const char* FACE = "PartyFace";
  virtual ~PartyFace() = default;
  virtual bool has_party() const { return false; }
  // {partyName, leader, members: [{username, charName, online, x, y,
  // currentHp, maxHp, currentMp, maxMp}]}
  virtual engine::Dict get_party() const;
  virtual engine::Dict get_members() const;
  // One member's record; empty when not in the party.
  virtual engine::Dict get_member(const std::string& username) const;
  virtual bool is_leader(const std::string& /*username*/) const { return false; }
  virtual std::string get_leader() const { return {}; }
  virtual std::string get_leader_char() const { return {}; }
  // The party's sharing of experience and items.
  virtual bool get_exp_share() const { return false; }
  virtual bool get_item_share() const { return false; }
  // Character name, else the last known one, else the user name.
  virtual std::string get_member_char(const std::string& username) const { return username; }
  // The member the player's support skills go to; "" for none.
  virtual std::string get_ally_target() const { return {}; }
  // A name outside the party is ignored; "" clears.
  virtual void set_ally_target(const std::string& /*username*/) {}

  engine::Signal<engine::Dict> party_changed;
  engine::Signal<std::string, int, int, int, int> member_hp_changed;  // member, hp, max hp, mp, max mp
  engine::Signal<std::string> error_received;
  engine::Signal<bool, bool> settings_changed;  // exp share, item share
  engine::Signal<std::string, std::string> member_left;  // id, reason
  engine::Signal<std::string> party_disbanded;           // reason
  engine::Signal<std::string> ally_target_changed;
};

}  // namespace client
