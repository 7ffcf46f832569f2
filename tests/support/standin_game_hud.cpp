// What the in-world HUD shows of the server: the hero's values on entering
// (health, mana, experience, gold), two monsters beside the hero (an elite
// wolf and a boar), the skill list on the skill tree request, and attacks:
// the monster's health with a bleed and its target (the hero), the kill's
// experience, and a notice when the target is not there.
#include <algorithm>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

struct Monster {
  std::string id, name, rank;
  int level = 1, hp = 0, max_hp = 0;
  bool elite = false;
  double dx = 0, dy = 0;
};

struct HudState {
  std::vector<Monster> monsters;
  int64_t xp = 1250, max_xp = 5000, gold = 10625;
  int hp = 180, max_hp = 240, mp = 60, max_mp = 90;
};

Dict record(const Monster& m, const Dict& hero) {
  Dict r = Dict::object();
  r["id"] = m.id;
  r["name"] = m.name;
  r["templateId"] = m.id.substr(0, m.id.find('-'));
  r["level"] = m.level;
  r["rank"] = m.rank;
  r["elite"] = m.elite;
  r["currentHp"] = m.hp;
  r["maxHp"] = m.max_hp;
  r["state"] = "idle";
  r["x"] = get_float(hero, "x") + m.dx;
  r["y"] = get_float(hero, "y") + m.dy;
  return r;
}

Dict stats(const HudState& s, const Dict& hero) {
  Dict m = StandinGame::msg("stats_update");
  m["level"] = get_int(hero, "level", 1);
  m["currentHp"] = s.hp;
  m["maxHp"] = s.max_hp;
  m["currentMp"] = s.mp;
  m["maxMp"] = s.max_mp;
  m["experience"] = s.xp;
  m["maxXp"] = s.max_xp;
  m["gold"] = s.gold;
  return m;
}

}  // namespace

void install_hud(StandinGame& g) {
  auto s = std::make_shared<HudState>();
  // Entering: after the entry's own answer, the hero's values and the
  // monsters around it.
  g.on("select_character", [&g, s](const Dict& req) -> std::vector<Dict> {
    // Only a hero that did enter: a refused choice leaves the last one selected.
    if (g.selected < 0 || get_int(req, "index", 0) != g.selected) return {};
    s->monsters = {{"lobo-1", "Lobo Sombrio", "alpha", 12, 500, 500, true, 140, -20},
                   {"javali-1", "Javali", "normal", 3, 80, 80, false, -160, 40}};
    std::vector<Dict> out = {stats(*s, g.hero())};
    for (const auto& m : s->monsters) {
      Dict spawn = StandinGame::msg("monster_spawn");
      spawn["monster"] = record(m, g.hero());
      out.push_back(std::move(spawn));
    }
    return out;
  });
  // The skill list and the skill tree are the items feature's.
  g.on("attack", [&g, s](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "monsterId");
    Monster* target = nullptr;
    for (auto& m : s->monsters)
      if (m.id == id && m.hp > 0) target = &m;
    if (!target) {
      Dict e = StandinGame::msg("error");
      e["reason"] = "Alvo fora de alcance.";
      return {e};
    }
    target->hp = std::max(0, target->hp - 60);
    Dict hp = StandinGame::msg("monster_hp");
    hp["monsterId"] = id;
    hp["currentHp"] = target->hp;
    hp["maxHp"] = target->max_hp;
    hp["effects"] = Dict::array({Dict{{"name", "Sangramento"}, {"kind", "debuff"}, {"stacks", 1}, {"remainingMs", 4000}}});
    Dict state = StandinGame::msg("monster_state");
    state["monsterId"] = id;
    state["state"] = target->hp > 0 ? "chase" : "dead";
    state["aggroTarget"] = g.user;
    state["aggroTargetName"] = get_str(g.hero(), "name");
    state["effects"] = hp["effects"];
    std::vector<Dict> out = {hp, state};
    if (target->hp == 0) {
      Dict xp = StandinGame::msg("xp_reward");
      xp["amount"] = 40;
      xp["monsterName"] = target->name;
      s->xp += 40;
      Dict gone = StandinGame::msg("monster_despawn");
      gone["monsterId"] = id;
      out.push_back(std::move(xp));
      out.push_back(stats(*s, g.hero()));
      out.push_back(std::move(gone));
    }
    return out;
  });
}

}  // namespace engine::test
