/*
 * Decides whether a combat event matters to the player and words it in Portuguese for the chat.
 * damage_line and skill_lines both take that decision from sides and return an empty string or
 * list when the event is not relevant. They work on their arguments alone; me, party, show_party
 * and show_all read the live values that can fill those arguments from the HUD, session, world
 * overview and settings.
 */
#include "client/social/combat_relevance.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/hud/world_overview.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/format.h"
#include "engine/core/services.h"

namespace client::combat_relevance {

namespace {

struct Sides {
  bool first_is_me = false;
  bool second_is_me = false;
  bool relevant = false;
};

Sides sides(const std::string& first, const std::string& second, const std::string& own,
            const std::vector<std::string>& party, bool show_party, bool show_all) {
  Sides s;
  // The empty test is needed for when own is empty too: a nameless attacker would otherwise
  // compare equal and count as the player.
  s.first_is_me = !first.empty() && first == own;
  s.second_is_me = !second.empty() && second == own;
  const auto in_party = [&party](const std::string& n) {
    return std::find(party.begin(), party.end(), n) != party.end();
  };
  s.relevant = s.first_is_me || s.second_is_me || show_all || (show_party && (in_party(first) || in_party(second)));
  return s;
}

}  // namespace

std::string damage_line(const std::string& attacker, const std::string& target, int amount, bool critical,
                        bool evaded, const std::string& own_name, const std::vector<std::string>& party_names,
                        bool show_party, bool show_all) {
  const Sides s = sides(attacker, target, own_name, party_names, show_party, show_all);
  if (!s.relevant) return {};
  // On an evade the target is the subject of the sentence, so it takes the capital "Você", and
  // amount and critical play no part. An attack by "Orc" that the player dodges reads "Você
  // esquivou de Orc".
  if (evaded)
    return engine::format("%s esquivou de %s", {s.second_is_me ? std::string("Você") : target,
                                                 s.first_is_me ? std::string("você") : attacker});
  const std::string who = s.first_is_me ? "Você" : attacker;
  const std::string whom = s.second_is_me ? "você" : target;
  return engine::format(critical ? "%s causou %d de dano crítico em %s" : "%s causou %d de dano em %s",
                        {who, amount, whom});
}

std::vector<std::string> skill_lines(const std::string& caster, const std::string& target, const std::string& skill_id,
                                     int damage, int healing, const std::string& own_name,
                                     const std::vector<std::string>& party_names, bool show_party, bool show_all) {
  std::vector<std::string> lines;
  const Sides s = sides(caster, target, own_name, party_names, show_party, show_all);
  if (!s.relevant) return lines;
  const std::string who = s.first_is_me ? "Você" : caster;
  const std::string whom = s.second_is_me ? "você" : target;
  if (damage > 0 && !target.empty())
    lines.push_back(engine::format("%s usou %s em %s: %d de dano", {who, skill_id, whom, damage}));
  if (healing > 0) {
    // A skill that hurt its target heals its caster (a drain), never the one it hurt.
    const bool drained = damage > 0 && !target.empty();
    // With damage 30 and healing 10 from A on B, the lines are the hit on B and then "A se curou:
    // +10 HP"; with damage 0 the single line is "A curou B: +10 HP".
    if (drained || target.empty() || target == caster) {
      if (s.first_is_me)
        lines.push_back(engine::format("Você se curou: +%d HP", {healing}));
      else
        lines.push_back(engine::format("%s se curou: +%d HP", {caster, healing}));
    } else {
      lines.push_back(engine::format("%s curou %s: +%d HP", {who, whom, healing}));
    }
  }
  return lines;
}

std::string me() {
  // A placeholder name is passed over because it would not match the names in combat events, and
  // the player's own fights would look foreign. With neither service the result is empty, and
  // sides then takes nobody for the player.
  if (const auto* hub = engine::services::get<HUDManager>();
      hub && !hub->player_name.empty() && hub->player_name != HUDManager::DEFAULT_PLAYER_NAME)
    return hub->player_name;
  if (const auto* hero = engine::services::get<GameSession>()) return hero->player_name;
  return {};
}

std::vector<std::string> party() {
  std::vector<std::string> names;
  // The user half of each entry is dropped: sides compares the character names with attacker and
  // target.
  for (const auto& [user, name] : WorldOverview::member_names()) names.push_back(name);
  return names;
}

bool show_party() { return SettingsStore::get_bool("ui", "combat_party"); }
bool show_all() { return SettingsStore::get_bool("ui", "combat_all"); }

}  // namespace client::combat_relevance
