#pragma once
// The combat log's sentences until the chat's relevance rules exist: what
// touches the hero always, the party's fights with `combat_party`, anyone's
// with `combat_all`; an empty line when it is not relevant.
#include <string>
#include <vector>

#include "client/faces/combat_relevance_face.h"

namespace client {

class CombatRelevanceStandin final : public CombatRelevanceFace {
 public:
  std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                          bool evaded, const std::string& hero_name, const std::vector<std::string>& party_names,
                          bool combat_party, bool combat_all) override;
  std::vector<std::string> skill_lines(const std::string& caster, const std::string& target,
                                       const std::string& skill_id, int damage, int heal, const std::string& hero_name,
                                       const std::vector<std::string>& party_names, bool combat_party,
                                       bool combat_all) override;
};

}  // namespace client
