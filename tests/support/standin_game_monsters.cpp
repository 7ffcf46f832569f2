// The monsters of the stand-in world. On entering: two beside the hero (an
// elite wolf and a boar, which the HUD trials target and kill) and a camp
// east of the spawn: three grey wolves and a bog slime (the demo sheets), an
// elite guard with affixes and a shield, a boss (both without sheets: the
// coloured rectangle) and another player's pet. Attacks take 60 health (the
// monster's health and state, the hero as its target); a kill gives
// experience; the two beside the hero leave at once, a camp monster dies,
// leaves a drop protected for the hero, goes 2 s later and comes back 12 s
// after that. Pickups answer with the drop's despawn and the loot, the
// guard's first drop with "inventory_full", an unknown drop with "gone".
//
// Timed (the hand-run loop's ticks): four times a second the camp wanders
// near its home, turns to "aggro" and follows the hero within 200 px, gives
// up past 420 px and returns; the boss in aggro casts each warning shape in
// turn (start, lock halfway, end; every third cast cancelled).
//
// The chat line "/multidao" (a client measured under load, tools/soak)
// brings 300 more monsters round the hero, each stepping along a small
// circle every 0.2 s.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr double STEP_S = 0.25;
constexpr double AGGRO_PX = 200, GIVE_UP_PX = 420, REACH_PX = 36, WANDER_PX = 90;
constexpr double WALK_SPEED = 40, CHASE_SPEED = 70, RETURN_SPEED = 90;
constexpr double DESPAWN_S = 2, RESPAWN_S = 12;
constexpr double CAST_S = 1.6, CAST_PAUSE_S = 3;
constexpr int DAMAGE = 60, KILL_XP = 40;
// A finished cast of the boss strikes the hero when it stands this near.
constexpr double BOSS_REACH_PX = 260;
constexpr int BOSS_BLOW = 90;
constexpr const char* SHAPES[] = {"circle_self", "circle_target", "cone", "line", "ring"};
constexpr const char* ELEMENTS[] = {"fire", "ice", "shadow", "lightning", "poison"};
constexpr const char* SKILLS[] = {"Explosão Ígnea", "Chuva de Gelo", "Sopro Sombrio", "Lança Trovejante", "Anel Venenoso"};

struct Mob {
  std::string id, name, rank = "normal", template_id, visual;
  int level = 1, hp = 0, max_hp = 0, shield = 0;
  bool elite = false, camp = false;
  std::vector<std::string> affixes;
  std::string owner;
  double scale = 1.0;
  double x = 0, y = 0, home_x = 0, home_y = 0, goal_x = 0, goal_y = 0;
  std::string state = "idle", aggro;
  double wait = 0, despawn_in = -1, respawn_in = -1;
  bool present = true;
};

struct Cast {
  std::string mob;
  int turn = 0;
  double t = 0;
  bool locked = false, cancel = false;
};

struct Drop {
  std::string id, item;
  int quantity = 1;
  std::string rarity = "common";
  bool refuse_once = false;
};

struct MonsterState {
  std::vector<Mob> mobs;
  std::vector<Drop> drops;
  std::optional<Cast> cast;
  double step = 0, cast_pause = 0;
  int next_drop = 1, casts = 0;
  Rng rng{20261231};
};

Dict point(double x, double y) { return Dict{{"x", x}, {"y", y}}; }

Dict record(const Mob& m) {
  Dict r = Dict::object();
  r["id"] = m.id;
  r["name"] = m.name;
  r["templateId"] = m.template_id;
  if (!m.visual.empty()) r["visualId"] = m.visual;
  r["level"] = m.level;
  r["rank"] = m.rank;
  r["elite"] = m.elite;
  r["currentHp"] = m.hp;
  r["maxHp"] = m.max_hp;
  r["state"] = m.state;
  r["aggroTarget"] = m.aggro;
  r["scale"] = m.scale;
  if (!m.affixes.empty()) r["affixes"] = Dict(m.affixes);
  if (m.shield > 0) r["shieldHp"] = m.shield;
  if (!m.owner.empty()) r["ownerUsername"] = m.owner;
  r["x"] = m.x;
  r["y"] = m.y;
  return r;
}

Dict spawn(const Mob& m) {
  Dict s = StandinGame::msg("monster_spawn");
  s["monster"] = record(m);
  return s;
}

Dict state_msg(const Mob& m) {
  Dict s = StandinGame::msg("monster_state");
  s["monsterId"] = m.id;
  s["state"] = m.state;
  s["aggroTarget"] = m.aggro;
  return s;
}

Mob make(std::string id, std::string name, std::string templ, int level, int hp, double x, double y) {
  Mob m;
  m.id = std::move(id);
  m.name = std::move(name);
  m.template_id = std::move(templ);
  m.level = level;
  m.hp = m.max_hp = hp;
  m.x = m.home_x = m.goal_x = x;
  m.y = m.home_y = m.goal_y = y;
  return m;
}

// Beside the hero, and the camp east of it.
std::vector<Mob> world_mobs(double hx, double hy) {
  std::vector<Mob> out;
  Mob wolf = make("lobo-1", "Lobo Sombrio", "lobo", 12, 500, hx + 140, hy - 20);
  wolf.rank = "alpha";
  wolf.elite = true;
  out.push_back(wolf);
  out.push_back(make("javali-1", "Javali", "javali", 3, 80, hx - 160, hy + 40));
  out.back().visual = "antlion_small";
  const double cx = hx + StandinGame::CAMP_DX, cy = hy + StandinGame::CAMP_DY;
  const double wolves[][2] = {{-60, -30}, {-20, 20}, {-80, 30}};
  for (int i = 0; i < 3; ++i) {
    Mob w = make("acampamento-lobo-" + std::to_string(i + 1), "Lobo Cinzento", "lobo_cinzento", 5, 120,
                 cx + wolves[i][0], cy + wolves[i][1]);
    w.visual = "grey_wolf";
    w.camp = true;
    out.push_back(w);
  }
  Mob ooze = make("acampamento-lodo-1", "Lodo do Pântano", "lodo", 4, 90, cx - 10, cy - 80);
  ooze.visual = "bog_slime";
  ooze.camp = true;
  out.push_back(ooze);
  Mob guard = make("acampamento-guarda-1", "Guarda do Acampamento", "guarda", 9, 400, cx + 60, cy - 10);
  guard.rank = "elite";
  guard.elite = true;
  guard.affixes = {"veloz", "escudado"};
  guard.shield = 60;
  guard.camp = true;
  guard.visual = "goblin_elite";
  out.push_back(guard);
  Mob boss = make("acampamento-chefe-1", "Chefe Bandido", "chefe_bandido", 15, 1500, cx + 20, cy + 70);
  boss.rank = "boss";
  boss.scale = 1.6;
  boss.camp = true;
  boss.visual = "minotaur";
  out.push_back(boss);
  Mob pet = make("acampamento-pet-1", "Rex", "lobo_cinzento", 6, 90, cx - 130, cy + 60);
  pet.visual = "grey_wolf";
  pet.owner = "bruna";
  pet.camp = true;
  out.push_back(pet);
  return out;
}

// Moves toward (tx, ty) by at most `step`; true when it arrived.
bool move_toward(Mob& m, double tx, double ty, double step, double stop = 0) {
  const double dx = tx - m.x, dy = ty - m.y, d = std::hypot(dx, dy);
  if (d <= stop + 0.5) return true;
  const double go = std::min(step, d - stop);
  m.x += dx / d * go;
  m.y += dy / d * go;
  return go >= d - stop;
}

// The boss's fall raises the hero a level.
Dict level_up(Dict& hero) {
  const int level = get_int(hero, "level", 1) + 1;
  hero["level"] = level;
  Dict m = StandinGame::msg("level_up");
  m["newLevel"] = level;
  m["statPointsGained"] = 5;
  m["skillPointsGained"] = 1;
  m["newMaxHp"] = 240 + 12 * level;
  m["newMaxMp"] = 90 + 6 * level;
  return m;
}

Dict cast_msg(const char* type, const Mob& boss, const Cast& c, double hx, double hy) {
  Dict m = StandinGame::msg(type);
  m["mobId"] = boss.id;
  m["skillId"] = std::string("chefe_") + SHAPES[c.turn];
  m["name"] = SKILLS[c.turn];
  m["rank"] = boss.rank;
  m["castMs"] = CAST_S * 1000;
  m["element"] = ELEMENTS[c.turn];
  m["shape"] = SHAPES[c.turn];
  m["origin"] = point(boss.x, boss.y);
  m["dir_deg"] = std::atan2(hy - boss.y, hx - boss.x) * 180.0 / M_PI;
  m["marks"] = Dict::array({point(hx, hy), point(hx + 40, hy - 30), point(hx - 40, hy + 20)});
  m["size"] = Dict{{"radius_tiles", 3}, {"length_tiles", 8}, {"angle_deg", 70}, {"width_tiles", 2},
                   {"inner_tiles", 3}, {"outer_tiles", 6}};
  m["safeZones"] = Dict::array({Dict{{"x", boss.x + 90}, {"y", boss.y + 10}, {"r", 36}}});
  return m;
}

constexpr int CROWD = 300, CROWD_COLUMNS = 20;
constexpr double CROWD_STEP_S = 0.2, CROWD_GAP_PX = 64, CROWD_CIRCLE_PX = 24;
constexpr const char* CROWD_VISUALS[] = {"grey_wolf", "bog_slime", "antlion_small", "goblin_elite"};

struct Crowd {
  std::vector<Mob> mobs;
  double step = 0, clock = 0;
};

// The crowd's places along their circles at `t` seconds.
void crowd_place(Mob& m, size_t i, double t) {
  const double a = t * 1.5 + double(i) * 0.7;
  m.x = m.home_x + std::cos(a) * CROWD_CIRCLE_PX;
  m.y = m.home_y + std::sin(a) * CROWD_CIRCLE_PX;
}

void install_crowd(StandinGame& g) {
  auto c = std::make_shared<Crowd>();
  g.on("select_character", [c](const Dict&) -> std::vector<Dict> {
    c->mobs.clear();
    return {};
  });
  g.on("chat", [&g, c](const Dict& req) -> std::vector<Dict> {
    if (get_str(req, "text") != "/multidao" || g.selected < 0 || !c->mobs.empty()) return {};
    const double hx = get_float(g.hero(), "x"), hy = get_float(g.hero(), "y");
    const int rows = CROWD / CROWD_COLUMNS;
    std::vector<Dict> out;
    for (int i = 0; i < CROWD; ++i) {
      const double x = hx + (i % CROWD_COLUMNS - CROWD_COLUMNS / 2 + 0.5) * CROWD_GAP_PX;
      const double y = hy + (i / CROWD_COLUMNS - rows / 2 + 0.5) * CROWD_GAP_PX;
      Mob m = make("multidao-" + std::to_string(i + 1), "Lobo Cinzento", "lobo_cinzento", 5, 120, x, y);
      m.visual = CROWD_VISUALS[i % 4];
      m.state = "patrol";
      c->mobs.push_back(m);
      out.push_back(spawn(m));
    }
    return out;
  });
  g.every_tick([&g, c](double dt) {
    if (c->mobs.empty()) return;
    c->step += dt;
    c->clock += dt;
    if (c->step < CROWD_STEP_S) return;
    c->step -= CROWD_STEP_S;
    for (size_t i = 0; i < c->mobs.size(); ++i) {
      Mob& m = c->mobs[i];
      crowd_place(m, i, c->clock);
      Dict move = StandinGame::msg("monster_move");
      move["monsterId"] = m.id;
      move["x"] = m.x;
      move["y"] = m.y;
      move["state"] = m.state;
      g.send(move);
    }
  });
}

}  // namespace

void install_monsters(StandinGame& g) {
  install_crowd(g);
  auto s = std::make_shared<MonsterState>();
  g.on("select_character", [&g, s](const Dict& req) -> std::vector<Dict> {
    // Only a hero that did enter: a refused choice leaves the last one selected.
    if (g.selected < 0 || get_int(req, "index", 0) != g.selected) return {};
    s->mobs = world_mobs(get_float(g.hero(), "x"), get_float(g.hero(), "y"));
    s->drops.clear();
    s->cast.reset();
    std::vector<Dict> out;
    for (const Mob& m : s->mobs) out.push_back(spawn(m));
    return out;
  });

  // A blow from the hero, whether an attack or a skill: no live monster of
  // that id gives nothing.
  g.hit_monster = [&g, s](const std::string& id, int damage) -> std::optional<std::vector<Dict>> {
    auto it = std::find_if(s->mobs.begin(), s->mobs.end(),
                           [&](const Mob& m) { return m.id == id && m.present && m.hp > 0; });
    if (it == s->mobs.end()) return std::nullopt;
    Mob& target = *it;
    target.hp = std::max(0, target.hp - damage);
    Dict hp = StandinGame::msg("monster_hp");
    hp["monsterId"] = id;
    hp["currentHp"] = target.hp;
    hp["maxHp"] = target.max_hp;
    hp["effects"] = Dict::array({Dict{{"name", "Sangramento"}, {"kind", "debuff"}, {"stacks", 1}, {"remainingMs", 4000}}});
    target.state = target.hp > 0 ? (target.camp ? "aggro" : "chase") : "dead";
    target.aggro = g.user;
    Dict state = state_msg(target);
    state["aggroTargetName"] = get_str(g.hero(), "name");
    state["effects"] = hp["effects"];
    std::vector<Dict> out = {hp, state};
    if (target.hp > 0) return out;
    if (g.reward)
      for (Dict& line : g.reward(target.name, KILL_XP)) out.push_back(std::move(line));
    if (target.rank == "boss") out.push_back(level_up(g.hero()));
    if (!target.camp) {
      Dict gone = StandinGame::msg("monster_despawn");
      gone["monsterId"] = id;
      out.push_back(std::move(gone));
      target.present = false;
      return out;
    }
    // A camp monster lies dead a while and leaves its loot for the hero.
    target.despawn_in = DESPAWN_S;
    Drop drop;
    drop.id = "drop-" + std::to_string(s->next_drop++);
    drop.item = target.rank == "elite" ? "Pedra Pesada" : target.rank == "boss" ? "Lâmina do Chefe" : "Pele de Lobo";
    drop.quantity = target.rank == "normal" ? 2 : 1;
    drop.rarity = target.rank == "boss" ? "epic" : target.rank == "elite" ? "rare" : "common";
    drop.refuse_once = target.rank == "elite";
    Dict d = StandinGame::msg("drop_spawn");
    d["dropId"] = drop.id;
    d["item"] = Dict{{"name", drop.item}, {"quantity", drop.quantity}, {"rarity", drop.rarity}};
    d["ownerName"] = get_str(g.hero(), "name");
    d["x"] = target.x + 12;
    d["y"] = target.y + 8;
    d["protectedMs"] = 20000;
    d["expiresInMs"] = 90000;
    s->drops.push_back(drop);
    out.push_back(std::move(d));
    return out;
  };
  g.on("attack", [&g](const Dict& req) -> std::vector<Dict> {
    if (auto lines = g.hit_monster(get_str(req, "monsterId"), DAMAGE)) return *lines;
    Dict e = StandinGame::msg("error");
    e["reason"] = "Alvo fora de alcance.";
    return {e};
  });

  g.on("loot_pickup", [s](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "dropId");
    auto it = std::find_if(s->drops.begin(), s->drops.end(), [&](const Drop& d) { return d.id == id; });
    if (it == s->drops.end()) {
      Dict e = StandinGame::msg("loot_pickup_error");
      e["dropId"] = id;
      e["reason"] = "gone";
      return {e};
    }
    if (it->refuse_once) {
      it->refuse_once = false;
      Dict e = StandinGame::msg("loot_pickup_error");
      e["dropId"] = id;
      e["reason"] = "inventory_full";
      return {e};
    }
    Dict gone = StandinGame::msg("drop_despawn");
    gone["dropId"] = id;
    gone["reason"] = "picked";
    Dict loot = StandinGame::msg("loot_received");
    loot["itemName"] = it->item;
    loot["quantity"] = it->quantity;
    loot["rarity"] = it->rarity;
    s->drops.erase(it);
    return {gone, loot};
  });

  g.every_tick([&g, s](double dt) {
    if (g.selected < 0 || s->mobs.empty()) return;
    const double hx = get_float(g.hero(), "x"), hy = get_float(g.hero(), "y");
    // The boss's cast runs on every tick, so its lock and end keep time.
    if (s->cast) {
      Cast& c = *s->cast;
      c.t += dt;
      auto boss = std::find_if(s->mobs.begin(), s->mobs.end(), [&](const Mob& m) { return m.id == c.mob; });
      if (boss == s->mobs.end() || boss->hp <= 0) {
        s->cast.reset();
      } else if (c.cancel && c.t >= CAST_S * 0.6) {
        g.send(cast_msg("mob_cast_cancel", *boss, c, hx, hy));
        s->cast.reset();
      } else if (c.t >= CAST_S) {
        Dict end = cast_msg("mob_cast_end", *boss, c, hx, hy);
        end["hit"] = Dict::array();
        g.send(end);
        s->cast.reset();
        if (g.hurt_hero && std::hypot(hx - boss->x, hy - boss->y) <= BOSS_REACH_PX)
          for (const Dict& line : g.hurt_hero(boss->name, BOSS_BLOW)) g.send(line);
      } else if (!c.locked && c.t >= CAST_S * 0.5) {
        c.locked = true;
        g.send(cast_msg("mob_cast_lock", *boss, c, hx, hy));
      }
    }
    s->cast_pause = std::max(0.0, s->cast_pause - dt);
    s->step += dt;
    if (s->step < STEP_S) return;
    s->step -= STEP_S;
    for (Mob& m : s->mobs) {
      if (!m.camp) continue;
      if (m.despawn_in >= 0) {
        m.despawn_in -= STEP_S;
        if (m.despawn_in < 0 && m.present) {
          m.present = false;
          m.respawn_in = RESPAWN_S;
          Dict gone = StandinGame::msg("monster_despawn");
          gone["monsterId"] = m.id;
          g.send(gone);
        }
        continue;
      }
      if (m.respawn_in >= 0) {
        m.respawn_in -= STEP_S;
        if (m.respawn_in < 0) {
          m.present = true;
          m.hp = m.max_hp;
          m.x = m.goal_x = m.home_x;
          m.y = m.goal_y = m.home_y;
          m.state = "idle";
          m.aggro.clear();
          g.send(spawn(m));
        }
        continue;
      }
      const double d = std::hypot(hx - m.x, hy - m.y);
      const std::string before = m.state;
      const bool pet = !m.owner.empty();
      if (!pet && m.state != "aggro" && m.state != "returning" && d < AGGRO_PX) {
        m.state = "aggro";
        m.aggro = g.user;
      } else if (m.state == "aggro" && d > GIVE_UP_PX) {
        m.state = "returning";
        m.aggro.clear();
      }
      if (m.state != before) g.send(state_msg(m));
      const double ox = m.x, oy = m.y;
      if (m.state == "aggro") {
        move_toward(m, hx, hy, CHASE_SPEED * STEP_S, REACH_PX);
      } else if (m.state == "returning") {
        if (move_toward(m, m.home_x, m.home_y, RETURN_SPEED * STEP_S)) m.state = "idle";
      } else if (m.wait > 0) {
        m.wait -= STEP_S;
      } else if (move_toward(m, m.goal_x, m.goal_y, WALK_SPEED * STEP_S)) {
        m.state = "idle";
        m.wait = 1.5 + 1.5 * s->rng.randf();
        const double a = s->rng.randf() * 2 * M_PI, r = WANDER_PX * s->rng.randf();
        m.goal_x = m.home_x + std::cos(a) * r;
        m.goal_y = m.home_y + std::sin(a) * r;
      } else {
        m.state = "patrol";
      }
      if (m.x != ox || m.y != oy || m.state != before) {
        Dict move = StandinGame::msg("monster_move");
        move["monsterId"] = m.id;
        move["x"] = m.x;
        move["y"] = m.y;
        move["state"] = m.state;
        g.send(move);
      }
      // The boss in a fight casts the next shape after a pause.
      if (m.rank == "boss" && m.state == "aggro" && !s->cast && s->cast_pause <= 0) {
        Cast c;
        c.mob = m.id;
        c.turn = s->casts % 5;
        c.cancel = s->casts % 3 == 2;
        ++s->casts;
        s->cast = c;
        s->cast_pause = CAST_S + CAST_PAUSE_S;
        g.send(cast_msg("mob_cast_start", m, c, hx, hy));
      }
    }
  });
}

}  // namespace engine::test
