// The touch skills screen's suite: its set-up, the server's tree and the
// records it is fed.
#include "skills_screen_suite.h"

#include <string>

namespace client::test {

using engine::Dict;

namespace {

// Mana and cooldown grow with the level, so skills of different levels show different numbers:
// level 1 gives 11 mana and 2000 ms, level 5 gives 15 mana and 4000 ms.
Dict skill(const char* id, const char* name, int level, int rank, int max_rank, bool learned, bool can,
           const char* parent = "", const char* type = "active") {
  Dict s = Dict::object();
  s["id"] = id;
  s["name"] = name;
  s["type"] = type;
  s["requiredLevel"] = level;
  s["rank"] = rank;
  s["maxRank"] = max_rank;
  s["learned"] = learned;
  s["canLearn"] = can;
  s["pointCost"] = 1;
  s["manaCost"] = 10 + level;
  s["cooldownMs"] = 1500 + 500 * level;
  s["description"] = std::string("Técnica de ") + name + ": golpeia à frente e empurra o alvo.";
  // A skill without a parent gets no `requiredSkillId` key at all, rather than an empty one.
  if (*parent) s["requiredSkillId"] = parent;
  return s;
}

}  // namespace

// The parents form the chains golpe, lamina, investida, furia, then escudo, muralha, and baluarte,
// colosso. The id "lamina" is shown as "Corte", so tests look up the slot by one and check texts
// by the other.
Dict tree_with(Dict bar, int points) {
  Dict t = Dict::object();
  t["skills"] = Dict::array({skill("golpe", "Golpe", 1, 1, 3, true, true),
                             skill("lamina", "Corte", 1, 1, 2, true, true, "golpe"),
                             skill("escudo", "Escudo", 3, 1, 1, true, false, "", "passive"),
                             skill("investida", "Investida", 5, 0, 2, false, true, "lamina"),
                             skill("grito", "Grito de Guerra", 9, 0, 1, false, true),
                             skill("furia", "Fúria", 12, 0, 3, false, false, "investida"),
                             skill("muralha", "Muralha", 6, 0, 1, false, false, "escudo"),
                             skill("baluarte", "Baluarte", 30, 0, 1, false, false),
                             skill("sangue", "Sangue Quente", 30, 0, 1, false, false),
                             skill("colosso", "Colosso", 70, 0, 1, false, false, "baluarte")});
  t["points"] = Dict{{"available", points}};
  t["mastery"] = Dict{{"damage", 0.08}, {"support", 0.03}};
  t["hotbars"] = Dict::array({bar, Dict::array(), Dict::array()});
  t["activeBar"] = 0;
  return t;
}

// The ids in `exclusiveSkills` must match skills in tree_with(), since they tie a skill to its
// subclass's branch. guardiao is listed before berserker, though the chips are expected in the
// opposite order.
Dict subclass_list() {
  return json(R"([
    {"id": "guardiao", "name": "Guardião", "tier": 1, "role": "tank", "primaryElement": "earth", "available": true,
     "description": "Segura a linha de frente.", "exclusiveSkills": ["baluarte"]},
    {"id": "berserker", "name": "Berserker", "tier": 1, "role": "dps", "primaryElement": "fire", "available": true,
     "description": "Troca defesa por fúria.", "exclusiveSkills": ["sangue"]},
    {"id": "titan", "name": "Titã", "tier": 2, "available": false, "exclusiveSkills": ["colosso"]}])");
}

SkillsScreenTest::SkillsScreenTest() = default;
SkillsScreenTest::~SkillsScreenTest() = default;

void SkillsScreenTest::SetUp() {
  ProgressScreenTest::SetUp();
  // Level 32 lies between the tree's skills of level 30 and the one of level 70.
  hud.player_level = 32;
  hud.gold = 25000;
  // The factory captures this fixture and hands out a pointer to its presenter, so no screen may
  // outlive the fixture. It must be registered before open_skills() asks for the path.
  registry.add(SkillsScreen::PATH, [this] { return std::make_unique<SkillsScreen>(&presenter); });
}

// Feeds the tree through the network signal and then runs two frames, so callers can check the
// updated screen straight away. The screen must be open first.
void SkillsScreenTest::server_tree(const Dict& t) {
  net.skill_tree_received.emit(t);
  screen->frames(2);
}

}  // namespace client::test
