/*
 * Turns the guild record into plain display values for the skills page and keeps no state between
 * calls. Each skill record becomes one card, whose requirement line and "+1" button both draw on
 * the same list of unmet requirements. The reset confirmation's text is built apart from the
 * cards, from a cooldown in seconds.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_skills_model.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::guild_skills {

std::vector<std::string> missing(const engine::Dict& skill, const engine::Dict& guild) {
  std::vector<std::string> out;
  const int guild_level = engine::get_int(guild, "level", 1);
  if (const int req = engine::get_int(skill, "reqGuildLevel", 0); req > guild_level)
    out.push_back(engine::format("guilda Nv %d", {req}));
  const engine::Dict& skills = engine::array_ref(guild, "skills");
  for (const auto& req : engine::array_ref(skill, "reqSkills")) {
    if (!req.is_object()) continue;
    const std::string id = engine::get_str(req, "id");
    const int need = engine::get_int(req, "level", 1);
    // A required skill that the guild does not list counts as level 0 and is named by its id. With
    // need 3, a level of 2 is reported and a level of 3 is not.
    int have = 0;
    std::string name = id;
    for (const auto& s : skills)
      if (s.is_object() && engine::get_str(s, "id") == id) {
        have = engine::get_int(s, "level", 0);
        name = engine::get_str(s, "name", id);
      }
    if (have < need) out.push_back(engine::format("%s Nv %d", {name, need}));
  }
  return out;
}

std::vector<Card> cards(const engine::Dict& guild, bool leader) {
  std::vector<Card> out;
  const int points = engine::get_int(guild, "skillPoints", 0);
  for (const auto& s : engine::array_ref(guild, "skills")) {
    if (!s.is_object()) continue;
    Card c;
    c.id = engine::get_str(s, "id");
    c.name = engine::get_str(s, "name", c.id);
    const int level = engine::get_int(s, "level", 0), max = engine::get_int(s, "maxLevel", 1);
    c.level_text = engine::format("%d/%d", {level, max});
    const bool active = engine::get_bool(s, "active", false);
    c.kind = active ? ACTIVE : PASSIVE;
    c.description = engine::get_str(s, "description");
    const auto miss = missing(s, guild);
    const std::string list = engine::join(miss, ", ");
    // A skill already at its maximum gets no requirement line, even when something is unmet.
    if (!miss.empty() && level < max) c.needs = "Requer: " + list;
    if (leader) {
      c.up_shown = true;
      c.up_text = level >= max ? "Máx" : "+1";
      // The first reason that applies wins. An empty tip after this chain means nothing blocks the
      // button, so up_enabled has to be read before SPEND fills the tip in.
      if (level >= max)
        c.up_tip = AT_MAX;
      else if (!engine::get_bool(s, "enabled", true))
        c.up_tip = DISABLED;
      else if (!miss.empty())
        c.up_tip = "Requer " + list + ".";
      else if (points <= 0)
        c.up_tip = NO_POINTS;
      c.up_enabled = c.up_tip.empty();
      if (c.up_enabled) c.up_tip = SPEND;
      if (active && level > 0) {
        c.use_shown = true;
        const int64_t left = engine::get_int64(s, "cooldownLeftMs", 0);
        // Rounded up, so a running cooldown never reads "0 min": 1 ms left gives "1 min" and 60001
        // ms gives "2 min".
        c.use_text = left <= 0 ? "Usar" : engine::format("%d min", {(left + 59999) / 60000});
        c.use_enabled = left <= 0 && engine::get_bool(s, "canUse", true);
      }
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::string duration(int64_t seconds) {
  // 7200 gives "2 h", 5400 gives "90 min" and 0 gives "1 min".
  if (seconds >= 3600 && seconds % 3600 == 0) return engine::format("%d h", {seconds / 3600});
  return engine::format("%d min", {std::max<int64_t>(1, (seconds + 59) / 60)});
}

std::string reset_text(int64_t cooldown_s) {
  return engine::format(
      "Todas as skills voltam ao nível 0 e os pontos voltam para a guilda. Custa o valor ao lado do botão e só pode "
      "ser feito 1 vez a cada %s.",
      {duration(cooldown_s)});
}

}  // namespace client::guild_skills
