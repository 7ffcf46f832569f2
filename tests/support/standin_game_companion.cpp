// Beatriz plays along once her party invitation ("/party") is accepted: Caio
// joins JOIN_S seconds later, she walks a small circle around where the hero
// entered and her health drifts (every STEP_S), and she casts a shield whose
// buff she reports every BUFF_S. Leaving ("party_leave") ends the party.
#include <cmath>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

constexpr double JOIN_S = 2.0, STEP_S = 1.0, BUFF_S = 6.0;

struct Companion {
  bool active = false;
  bool joined = false;
  double time = 0, next_step = 0, next_buff = 0;
  int steps = 0;
};

}  // namespace

void install_companion(StandinGame& g) {
  auto c = std::make_shared<Companion>();
  g.on("party_invite_response", [c](const Dict& req) -> std::vector<Dict> {
    if (get_bool(req, "accept")) *c = Companion{.active = true};
    return {};
  });
  g.on("party_leave", [c](const Dict&) -> std::vector<Dict> {
    if (!c->active) return {};
    *c = Companion{};
    Dict m = StandinGame::msg("party_disbanded");
    m["reason"] = "you_left";
    return {m};
  });
  g.every_tick([&g, c](double dt) {
    if (!c->active || g.selected < 0) return;
    c->time += dt;
    if (!c->joined && c->time >= JOIN_S) {
      c->joined = true;
      Dict m = StandinGame::msg("party_member_joined");
      m["member"] = Dict{{"username", "caio"}, {"charName", "Caio"}, {"class", "warrior"}, {"level", 9},
                         {"currentHp", 300}, {"maxHp", 300}, {"currentMp", 40}, {"maxMp", 40}};
      g.send(m);
    }
    while (c->time >= c->next_step) {
      c->next_step += STEP_S;
      ++c->steps;
      const double a = c->steps * 0.6;
      Dict move = StandinGame::msg("party_member_move");
      move["memberId"] = "bia";
      move["x"] = get_float(g.hero(), "x", 1600) + 96 * std::cos(a);
      move["y"] = get_float(g.hero(), "y", 1200) + 96 * std::sin(a);
      move["anim"] = "walk";
      move["dir"] = std::cos(a) > 0 ? "right" : "left";
      g.send(move);
      Dict hp = StandinGame::msg("party_member_hp");
      hp["memberId"] = "bia";
      hp["currentHp"] = 140 + (c->steps * 17) % 60;
      hp["maxHp"] = 200;
      hp["currentMp"] = 30 + (c->steps * 11) % 50;
      hp["maxMp"] = 80;
      g.send(hp);
    }
    if (c->time >= c->next_buff) {
      c->next_buff += BUFF_S;
      Dict buffs = StandinGame::msg("party_member_buffs");
      buffs["member"] = "bia";
      buffs["buffs"] = Dict::array({Dict{{"skillId", "escudo_arcano"}, {"name", "Escudo Arcano"},
                                         {"remainingMs", int(BUFF_S * 1000)}}});
      g.send(buffs);
    }
  });
}

}  // namespace engine::test
