#pragma once
// Which combat events concern the player, worded for the chat's combat
// channel: the player's own fights always, the party's with "combat_party",
// everyone's with "combat_all". Names compare exactly; an empty name is
// never the player. The player acting is "Você", the player hit "você".
#include <string>
#include <vector>

#include "client/faces/combat_relevance_face.h"

namespace client {

namespace combat_relevance {

std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                        bool evaded, const std::string& own_name, const std::vector<std::string>& party_names = {},
                        bool show_party = true, bool show_all = false);
// The damage line first, then the healing line; each only when above 0. The
// healing of a skill that hurt its target is the caster's own.
std::vector<std::string> skill_lines(const std::string& caster, const std::string& target, const std::string& skill_id,
                                     int damage, int healing, const std::string& own_name,
                                     const std::vector<std::string>& party_names = {}, bool show_party = true,
                                     bool show_all = false);

// The HUD hub's player name unless empty or still the placeholder, else the
// hero holder's.
std::string me();
// The party's character names as the world overview keeps them.
std::vector<std::string> party();
bool show_party();  // ui/combat_party
bool show_all();    // ui/combat_all

}  // namespace combat_relevance

// The rules as the combat log reaches them (a service).
class CombatRelevanceRules final : public CombatRelevanceFace {
 public:
  std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                          bool evaded, const std::string& own_name, const std::vector<std::string>& party_names,
                          bool show_party, bool show_all) override {
    return combat_relevance::damage_line(attacker, target, amount, critical, evaded, own_name, party_names, show_party,
                                         show_all);
  }
  std::vector<std::string> skill_lines(const std::string& caster, const std::string& target,
                                       const std::string& skill_id, int damage, int healing,
                                       const std::string& own_name, const std::vector<std::string>& party_names,
                                       bool show_party, bool show_all) override {
    return combat_relevance::skill_lines(caster, target, skill_id, damage, healing, own_name, party_names, show_party,
                                         show_all);
  }
};

}  // namespace client
