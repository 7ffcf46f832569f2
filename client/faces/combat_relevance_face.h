#pragma once
// The combat relevance rules (a service) the world's combat log reads: the
// sentences of a hit or a skill result, filtered to the hero, the party or
// everyone; empty when not relevant.
#include <string>
#include <vector>

namespace client {

class CombatRelevanceFace {
 public:
  virtual ~CombatRelevanceFace() = default;
  virtual std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                                  bool evaded, const std::string& hero_name, const std::vector<std::string>& party_names,
                                  bool combat_party, bool combat_all) = 0;
  virtual std::vector<std::string> skill_lines(const std::string& caster, const std::string& target,
                                               const std::string& skill_id, int damage, int heal,
                                               const std::string& hero_name,
                                               const std::vector<std::string>& party_names, bool combat_party,
                                               bool combat_all) = 0;
};

}  // namespace client
