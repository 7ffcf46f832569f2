/*
 * Builds the Portuguese combat log sentences for a hit or a skill result. Both methods first put
 * the two names through the same relevance filter and return an empty result when it refuses.
 * Otherwise they format the text from their arguments alone, keeping nothing between calls.
 */
#include "client/faces/combat_relevance_standin.h"

#include <algorithm>

#include "engine/core/format.h"

namespace client {

namespace {

bool relevant(const std::string& a, const std::string& b, const std::string& hero, const std::vector<std::string>& party,
              bool combat_party, bool combat_all) {
  if (combat_all) return true;
  // An empty hero name must not count, or it would equal an empty target and let that line
  // through.
  if (!hero.empty() && (a == hero || b == hero)) return true;
  const auto in_party = [&](const std::string& n) {
    return !n.empty() && std::find(party.begin(), party.end(), n) != party.end();
  };
  return combat_party && (in_party(a) || in_party(b));
}

}  // namespace

std::string CombatRelevanceStandin::damage_line(const std::string& attacker, const std::string& target, int amount,
                                                bool critical, bool evaded, const std::string& hero_name,
                                                const std::vector<std::string>& party_names, bool combat_party,
                                                bool combat_all) {
  if (!relevant(attacker, target, hero_name, party_names, combat_party, combat_all)) return {};
  // Tested before the critical flag, so an evaded hit mentions neither amount nor critical.
  if (evaded) return engine::format("%s errou o ataque em %s", {attacker, target});
  return engine::format(critical ? "%s causou %d de dano crítico em %s" : "%s causou %d de dano em %s",
                        {attacker, amount, target});
}

std::vector<std::string> CombatRelevanceStandin::skill_lines(const std::string& caster, const std::string& target,
                                                             const std::string& skill_id, int damage, int heal,
                                                             const std::string& hero_name,
                                                             const std::vector<std::string>& party_names,
                                                             bool combat_party, bool combat_all) {
  std::vector<std::string> lines;
  if (!relevant(caster, target, hero_name, party_names, combat_party, combat_all)) return lines;
  // Damage and healing are tested separately: damage 30 and heal 10 on a named target give two
  // lines, damage first, and both at 0 give an empty list.
  if (damage > 0 && !target.empty())
    lines.push_back(engine::format("%s causou %d de dano em %s", {caster, damage, target}));
  if (heal > 0) {
    // Without a target the heal counts as the caster's own: the hero gets the "Você" sentence,
    // while for another caster that name fills both places.
    if (caster == hero_name && (target.empty() || target == hero_name))
      lines.push_back(engine::format("Você se curou: +%d HP", {heal}));
    else
      lines.push_back(engine::format("%s curou %s: +%d HP", {caster, target.empty() ? caster : target, heal}));
  }
  (void)skill_id;
  return lines;
}

}  // namespace client
