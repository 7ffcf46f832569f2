// The hero's attributes and what follows from them: points spent one at a
// time at the server's cost (one point below 10, two from 10, and so on; a
// point it cannot pay is refused), the combat sheet computed from them, and
// death and respawn. A blow that empties the hero's health kills it, with
// the killer and the losses told and the statue open after 3 s; a respawn
// before then is refused as "too_soon" with the time left, one while alive
// as "not_dead", and a scripted reason once. The respawn sends the hero to
// where it entered, at the statue of Vale Sombrio, with its health full.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr const char* ATTRS[] = {"str", "agi", "dex", "int", "luk", "vit"};
constexpr int RESPAWN_DELAY_MS = 3000, XP_LOST = 120, GOLD_LOST = 1520;
constexpr const char* VILLAGE = "vale_sombrio";

struct CharacterState {
  // A negative dead_at means alive. Zero has to count as dead, because the clock starts at 0 and a
  // blow may land before the first tick.
  double now_s = 0, dead_at = -1;
  double entry_x = 0, entry_y = 0;
  bool dead() const { return dead_at >= 0; }
};

// Integer division gives the steps: 9 costs 1, 10 costs 2 and 25 costs 3. The floor of 1 keeps a
// negative attribute from being free or paying points back.
int64_t cost(int64_t v) { return std::max<int64_t>(1, v / 10 + 1); }

// The attributes a hero starts with (a mage leans on intelligence).
void give_attributes(Dict& hero) {
  // "str" marks a hero already set up. This runs again on every creation and selection, and
  // without the check it would undo the points spent.
  if (has(hero, "str")) return;
  const bool mage = get_str(hero, "class") == "mage";
  hero["str"] = mage ? 4 : 12;
  hero["agi"] = 6;
  hero["dex"] = 5;
  hero["int"] = mage ? 12 : 3;
  hero["luk"] = 3;
  hero["vit"] = 9;
  hero["statPoints"] = 5;
}

Dict error(const char* reason) {
  Dict e = StandinGame::msg("error");
  e["reason"] = reason;
  return e;
}

// A negative remaining_ms leaves the field out of the message; zero would be sent.
Dict respawn_error(const std::string& reason, int64_t remaining_ms = -1) {
  Dict e = StandinGame::msg("respawn_error");
  e["reason"] = reason;
  if (remaining_ms >= 0) e["remainingMs"] = remaining_ms;
  return e;
}

double round2(double v) { return std::round(v * 100) / 100; }

// The sheet as a server computes it from the hero's attributes and level.
Dict combat_sheet(const Dict& hero) {
  const int64_t str = get_int64(hero, "str"), agi = get_int64(hero, "agi"), dex = get_int64(hero, "dex");
  const int64_t intel = get_int64(hero, "int"), luk = get_int64(hero, "luk"), vit = get_int64(hero, "vit");
  const int level = get_int(hero, "level", 1);
  const bool mage = get_str(hero, "class") == "mage";
  Dict m = StandinGame::msg("combat_stats");
  Dict weapon = mage ? Dict{{"name", "Cajado de Aprendiz"}, {"min", 6}, {"max", 11}, {"type", "magic"}}
                     : Dict{{"name", "Espada Curta"}, {"min", 9}, {"max", 15}, {"type", "physical"}};
  m["offense"] = Dict{{"weapon", weapon}};
  // For a warrior with 12 strength the bonus is 24, so the sword's 9 to 15 becomes 33 to 39, with
  // an average of 36.
  const double bonus = double(mage ? intel : str) * 2;
  const double lo = get_float(weapon, "min") + bonus, hi = get_float(weapon, "max") + bonus;
  // Agility takes 10 ms off per point down to a floor of 400 ms, reached at 80. At 6 agility it
  // gives 1140 ms, or 0.88 attacks per second.
  const int64_t cooldown = std::max<int64_t>(400, 1200 - agi * 10);
  m["minAutoAttack"] = lo;
  m["maxAutoAttack"] = hi;
  m["avgAutoAttack"] = (lo + hi) / 2;
  m["attackCooldownMs"] = cooldown;
  m["attacksPerSec"] = round2(1000.0 / double(cooldown));
  m["critChancePct"] = round2(double(luk) * 0.3);
  m["critDamageMult"] = 2.0;
  m["hit"] = dex * 2 + level;
  m["damageBonusPhysical"] = str * 2;
  m["damageBonusMagic"] = intel * 2;
  m["damageBonusProjectile"] = dex * 2;
  const double level_mult = round2(1 + level * 0.01), class_mult = mage ? 1.1 : 1.0;
  m["levelMult"] = level_mult;
  m["classDmgMult"] = class_mult;
  m["damageMultTotal"] = round2(level_mult * class_mult);
  m["castSpeedMult"] = round2(1 - double(dex) * 0.005);
  m["manaCostMult"] = 1.0;
  const int64_t phys = vit * 2, magic = intel, proj = agi;
  m["defense"] = Dict{{"physDef", phys}, {"magicDef", magic}, {"projectileDef", proj}};
  m["damageReductionRefHit"] = 100;
  // The reduction has diminishing returns and stays below 100: 9 vitality gives 18 defence, and 18
  // / 118 is 15.25 percent.
  m["damageReductionPhysPct"] = round2(100.0 * double(phys) / double(phys + 100));
  m["damageReductionMagicPct"] = round2(100.0 * double(magic) / double(magic + 100));
  m["flee"] = agi * 2 + level;
  m["fleePctVsSameLevel"] = round2(std::min(60.0, double(agi) * 0.8));
  m["critResistPct"] = round2(double(luk) * 0.1);
  m["hpMax"] = get_int(hero, "maxHp", 240);
  m["hpRegen"] = round2(double(vit) * 0.2);
  m["mpMax"] = get_int(hero, "maxMp", 90);
  m["mpRegen"] = round2(double(intel) * 0.1);
  m["pvp"] = Dict{{"damageTakenMult", 0.7}, {"critDamageMult", 1.5}, {"maxHitPctOfHp", 40}};
  m["resist"] = Dict{{"fire", 12.6}, {"ice", -5}, {"shadow", 0}, {"holy", 8}};
  m["effects"] = Dict::array({Dict{{"name", "Bênção do Templo"}, {"summary", "+10% dano"}, {"remainingMs", 45000}}});
  return m;
}

}  // namespace

void install_character(StandinGame& g) {
  auto s = std::make_shared<CharacterState>();
  for (Dict& h : g.heroes) give_attributes(h);
  g.on("create_character", [&g](const Dict&) -> std::vector<Dict> {
    for (Dict& h : g.heroes) give_attributes(h);
    return {};
  });
  g.on("select_character", [&g, s](const Dict& req) -> std::vector<Dict> {
    // Acts only when the requested index is already the selected one, so g.selected must be set
    // before this handler runs.
    if (g.selected < 0 || get_int(req, "index", 0) != g.selected) return {};
    give_attributes(g.hero());
    s->dead_at = -1;
    // The respawn puts the hero back here, so the position is read before any movement.
    s->entry_x = get_float(g.hero(), "x");
    s->entry_y = get_float(g.hero(), "y");
    return {};
  });

  g.on("allocate_stat", [&g](const Dict& req) -> std::vector<Dict> {
    if (g.selected < 0 || g.drop_allocations) return {};
    Dict& h = g.hero();
    const std::string stat = get_str(req, "stat");
    // The name is used as a key into the hero below, so the list also stops a request from raising
    // "statPoints" or "level".
    if (std::find(std::begin(ATTRS), std::end(ATTRS), stat) == std::end(ATTRS)) return {error("Atributo desconhecido.")};
    const int64_t value = get_int64(h, stat), points = get_int64(h, "statPoints"), price = cost(value);
    if (points < price) return {error("Pontos de atributo insuficientes.")};
    // From the starting 12 strength and 5 points, one step costs 2 and leaves 13 strength and 3
    // points.
    h[stat] = value + 1;
    h["statPoints"] = points - price;
    if (!g.stats_line) return {};
    // This line is built before the scripted level-up, so the client gets two updates: the point
    // spent, then the new level with 3 more points.
    std::vector<Dict> out{g.stats_line()};
    if (g.level_up_after_next_point) {
      g.level_up_after_next_point = false;
      h["level"] = get_int64(h, "level", 1) + 1;
      h["statPoints"] = get_int64(h, "statPoints") + 3;
      out.push_back(g.stats_line());
    }
    return out;
  });

  // Seconds until a delayed sheet goes out; negative means none is pending.
  auto late_sheet = std::make_shared<double>(-1);
  g.on("combat_stats_request", [&g, late_sheet](const Dict&) -> std::vector<Dict> {
    if (g.selected < 0) return {};
    if (g.next_sheet_delay_s > 0) {
      *late_sheet = g.next_sheet_delay_s;
      // The delay is used up by one request, so the next is answered at once unless a test sets it
      // again.
      g.next_sheet_delay_s = 0;
      return {};
    }
    return {combat_sheet(g.hero())};
  });
  g.every_tick([&g, late_sheet](double dt) {
    if (*late_sheet < 0) return;
    *late_sheet -= dt;
    if (*late_sheet > 0) return;
    *late_sheet = -1;
    // The sheet is computed when sent, not when asked for, so it includes points spent during the
    // delay. The hero may have left meanwhile, hence the check.
    if (g.selected >= 0) g.send(combat_sheet(g.hero()));
  });

  g.hurt_hero = [&g, s](const std::string& killer, int damage) -> std::vector<Dict> {
    // A dead hero takes no more blows, which keeps the death from being announced twice and its
    // time from moving.
    if (g.selected < 0 || s->dead() || !g.change_hp) return {};
    const int hp = g.change_hp(-damage);
    std::vector<Dict> out;
    if (g.stats_line) out.push_back(g.stats_line());
    if (hp > 0) return out;
    s->dead_at = s->now_s;
    Dict died = StandinGame::msg("player_died");
    died["killer"] = killer;
    died["cause"] = "monster";
    died["xpLost"] = XP_LOST;
    died["goldLost"] = GOLD_LOST;
    died["respawnDelayMs"] = RESPAWN_DELAY_MS;
    died["options"] = Dict::array({Dict{{"mode", "village"}, {"village", VILLAGE}}});
    out.push_back(std::move(died));
    return out;
  };

  g.on("respawn", [&g, s](const Dict&) -> std::vector<Dict> {
    if (g.selected < 0) return {};
    // Checked before the death state, so a scripted reason is given even to a living hero.
    if (!g.respawn_refusal.empty()) {
      const std::string reason = g.respawn_refusal;
      g.respawn_refusal.clear();
      return {respawn_error(reason)};
    }
    if (!s->dead()) return {respawn_error("not_dead")};
    // Rounded up so a fraction of a millisecond still counts as waiting. Dead at 10 s and asking
    // at 12.5 s leaves 500 ms.
    const auto left_ms = int64_t(std::ceil((s->dead_at + RESPAWN_DELAY_MS / 1000.0 - s->now_s) * 1000));
    if (left_ms > 0) return {respawn_error("too_soon", left_ms)};
    s->dead_at = -1;
    // An amount far above the health values used here; stopping at the maximum is left to
    // change_hp. It runs before stats_line so that line shows the restored health.
    if (g.change_hp) g.change_hp(1 << 20);
    g.hero()["x"] = s->entry_x;
    g.hero()["y"] = s->entry_y;
    Dict back = StandinGame::msg("player_respawn");
    back["mode"] = "village";
    back["village"] = VILLAGE;
    back["x"] = s->entry_x;
    back["y"] = s->entry_y;
    std::vector<Dict> out = {back};
    if (g.stats_line) out.push_back(g.stats_line());
    return out;
  });

  // The clock is not reset on selection; only differences from dead_at are used, so its absolute
  // value does not matter.
  g.every_tick([s](double dt) { s->now_s += dt; });
}

}  // namespace engine::test
