// The hero's skills as the server answers them: an instant skill is
// confirmed at once (skill_used with its damage or heal, then the monster's
// health); a cast-time skill answers cast_start, then cast_end and its
// confirmation once its time has passed (or cast_end at once when
// cancelled). A skill still cooling is refused with skill_error, any skill
// during a cast with attack_blocked, a monster skill without a live target
// with skill_error; the fire bolt burns its target for three ticks. Leaps
// are the moves feature's.
#include <map>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

struct Rule {
  int cast_ms = 0, cooldown_ms = 2000, damage = 30, heal = 0;
  const char* element = "physical";
  const char* target = "monster";  // "monster", "self" or "ground"
  bool burns = false;
};

// Matches the skill list the items feature sends (the frost bolt's castMs).
Rule rule_of(const std::string& id) {
  static const std::map<std::string, Rule> rules = {
      {"firebolt", {0, 3000, 45, 0, "fire", "monster", true}},
      {"frost_bolt", {StandinGame::CAST_MS, 5000, 70, 0, "ice", "monster", false}},
      {"heal", {0, 6000, 0, 40, "holy", "self", false}},
      {"meteor_ultimate", {0, 90000, 120, 0, "fire", "ground", false}},
  };
  auto it = rules.find(id);
  return it == rules.end() ? Rule{} : it->second;
}

constexpr int BURN_TICKS = 3, BURN_DAMAGE = 6;
constexpr double BURN_EVERY_S = 1.0;

struct Burn {
  std::string monster;
  int left = BURN_TICKS;
  double wait = BURN_EVERY_S;
};

struct Casts {
  double now_s = 0;
  std::map<std::string, double> ready_s;
  std::string cast, target;  // the running cast and its monster
  double cast_left = 0;
  int uses = 0;
  std::vector<Burn> burns;
};

Dict error(const std::string& skill, const char* reason) {
  Dict m = StandinGame::msg("skill_error");
  m["skillId"] = skill;
  m["reason"] = reason;
  return m;
}

Dict cast_end(const std::string& skill, bool ok, const char* reason, int cooldown_ms) {
  Dict m = StandinGame::msg("cast_end");
  m["skillId"] = skill;
  m["ok"] = ok;
  m["reason"] = reason;
  m["cooldownRemainingMs"] = cooldown_ms;
  return m;
}

}  // namespace

void install_casts(StandinGame& g) {
  auto s = std::make_shared<Casts>();
  // What a skill does when it lands: the confirmation first, then what the
  // blow did to the monster.
  auto land = [&g, s](const std::string& skill, const std::string& monster, const Dict& req) {
    const Rule r = rule_of(skill);
    Dict used = StandinGame::msg("skill_used");
    used["skillId"] = skill;
    used["casterName"] = get_str(g.hero(), "name");
    used["element"] = r.element;
    std::vector<Dict> out;
    if (r.heal > 0) {
      used["targetType"] = "player";
      used["heal"] = r.heal;
      out.push_back(used);
      return out;
    }
    const bool crit = ++s->uses % 4 == 0;
    const int damage = crit ? r.damage * 2 : r.damage;
    used["targetId"] = monster;
    used["damage"] = damage;
    used["isCrit"] = crit;
    if (std::string(r.target) == "ground") {
      used["targetType"] = "ground";
      used["targetX"] = get_float(req, "targetX");
      used["targetY"] = get_float(req, "targetY");
      used["radius"] = 96;
    }
    if (r.burns) {
      used["dotApplied"] = true;
      used["dotDurationMs"] = static_cast<int>(BURN_TICKS * BURN_EVERY_S * 1000);
    }
    out.push_back(used);
    if (auto lines = g.hit_monster ? g.hit_monster(monster, damage) : std::nullopt) {
      for (Dict& l : *lines) out.push_back(std::move(l));
      if (r.burns) s->burns.push_back(Burn{monster});
    }
    return out;
  };

  g.on("select_character", [s](const Dict&) -> std::vector<Dict> {
    *s = Casts{};
    return {};
  });
  g.on("use_skill", [&g, s, land](const Dict& req) -> std::vector<Dict> {
    const std::string skill = get_str(req, "skillId");
    if (skill.find("leap") != std::string::npos || g.selected < 0) return {};
    if (!s->cast.empty()) {
      Dict m = StandinGame::msg("attack_blocked");
      m["reason"] = "casting";
      m["remainingMs"] = static_cast<int>(s->cast_left * 1000);
      return {m};
    }
    if (auto it = s->ready_s.find(skill); it != s->ready_s.end() && it->second > s->now_s + 0.05)
      return {error(skill, "Em recarga")};
    const Rule r = rule_of(skill);
    const std::string monster = get_str(req, "targetMonsterId");
    if (std::string(r.target) == "monster" && monster.empty()) return {error(skill, "Sem alvo")};
    s->ready_s[skill] = s->now_s + r.cooldown_ms / 1000.0;
    if (r.cast_ms <= 0) return land(skill, monster, req);
    s->cast = skill;
    s->target = monster;
    s->cast_left = r.cast_ms / 1000.0;
    Dict m = StandinGame::msg("cast_start");
    m["skillId"] = skill;
    m["castMs"] = r.cast_ms;
    m["moveCancels"] = true;
    return {m};
  });
  g.on("cancel_cast", [s](const Dict&) -> std::vector<Dict> {
    if (s->cast.empty()) return {};
    const std::string skill = s->cast;
    s->cast.clear();
    s->ready_s.erase(skill);
    return {cast_end(skill, false, "cancelled", 0)};
  });
  g.every_tick([&g, s, land](double dt) {
    s->now_s += dt;
    if (!s->cast.empty()) {
      s->cast_left -= dt;
      if (s->cast_left <= 0) {
        const std::string skill = s->cast;
        s->cast.clear();
        g.send(cast_end(skill, true, "", 0));
        for (const Dict& line : land(skill, s->target, Dict::object())) g.send(line);
      }
    }
    for (Burn& b : s->burns) {
      b.wait -= dt;
      if (b.wait > 0 || b.left <= 0) continue;
      b.wait += BURN_EVERY_S;
      --b.left;
      auto lines = g.hit_monster ? g.hit_monster(b.monster, BURN_DAMAGE) : std::nullopt;
      if (!lines) {
        b.left = 0;
        continue;
      }
      Dict tick = StandinGame::msg("dot_tick");
      tick["monsterId"] = b.monster;
      tick["amount"] = BURN_DAMAGE;
      tick["damageType"] = "fire";
      tick["caster"] = get_str(g.hero(), "name");
      g.send(tick);
      for (const Dict& l : *lines) g.send(l);
    }
    std::erase_if(s->burns, [](const Burn& b) { return b.left <= 0; });
  });
}

}  // namespace engine::test
