// What the in-world HUD shows of the server: the hero's values on entering
// (health, mana, experience, gold) and the experience of each kill (the
// monsters and attacks are the monsters feature's).
#include <algorithm>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

struct HudState {
  int64_t xp = 1250, max_xp = 5000, gold = 10625;
  int hp = 180, max_hp = 240, mp = 60, max_mp = 90;
};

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
  // The attributes and free points are the character feature's, on the hero.
  for (const char* k : {"str", "agi", "dex", "int", "luk", "vit", "statPoints"})
    if (has(hero, k)) m[k] = get_int64(hero, k);
  return m;
}

}  // namespace

void install_hud(StandinGame& g) {
  auto s = std::make_shared<HudState>();
  // Entering: after the entry's own answer, the hero's values.
  g.on("select_character", [&g, s](const Dict& req) -> std::vector<Dict> {
    // Only a hero that did enter: a refused choice leaves the last one selected.
    if (g.selected < 0 || get_int(req, "index", 0) != g.selected) return {};
    return {stats(*s, g.hero())};
  });
  // The skill list and the skill tree are the items feature's.
  g.reward = [&g, s](const std::string& monster_name, int amount) -> std::vector<Dict> {
    Dict xp = StandinGame::msg("xp_reward");
    xp["amount"] = amount;
    xp["monsterName"] = monster_name;
    s->xp += amount;
    return {xp, stats(*s, g.hero())};
  };
  g.stats_line = [&g, s] { return stats(*s, g.hero()); };
  g.change_hp = [s](int delta) {
    s->hp = std::max(0, std::min(s->max_hp, s->hp + delta));
    return s->hp;
  };
}

}  // namespace engine::test
