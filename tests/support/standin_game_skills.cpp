// The hero's skill tree: a fire school with ranks, prerequisites, a passive,
// an ultimate and locked skills, two subclasses and an ascension with their
// exclusive skills, the points, mastery and three hotbars. Learning, ranks,
// the reset, the bars and the subclass choice change it as a game server
// would; a scripted reason refuses the next request. At level 30 a hero
// without a subclass is told it may choose one.
#include <algorithm>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// One hero's skills, points, bars and subclass live in a shared record that the request handlers
// edit in place. After a successful change the handlers answer with the whole tree rather than the
// difference, rebuilt from the record and the hero's current level. Values such as spent points
// and whether a skill can be learned are worked out for each message and not stored. Choosing or
// resetting a subclass also edits the tree, through the blocked reason on its exclusive skills, so
// those edits must come before the messages are built. A tick callback offers the subclass choice
// once.
Dict node(const char* id, const char* name, int level, int max_rank, const char* element = "fire") {
  Dict s = Dict::object();
  s["id"] = id;
  s["name"] = name;
  s["type"] = "active";
  s["category"] = "magic";
  s["element"] = element;
  s["learned"] = false;
  s["rank"] = 0;
  s["maxRank"] = max_rank;
  s["requiredLevel"] = level;
  s["manaCost"] = 12;
  s["cooldownMs"] = 4000;
  s["range"] = 300;
  s["damageType"] = "magic";
  s["description"] = std::string("Técnica de ") + name + ".";
  Dict est = Dict::object();
  est["min"] = 10 + level;
  est["max"] = 20 + level;
  est["avg"] = 15 + level;
  s["est"] = est;
  return s;
}

// Spent points are never stored, only summed from the tree. At the start four skills are learned
// at rank 1, so 4 of the 8 earned points are spent and 4 are available.
struct Skills {
  Dict tree = Dict::array();
  int earned = 8;
  double mastery_damage = 0.046, mastery_support = 0.044;
  Dict bars = Dict::array();
  int active = 0;
  std::string subclass;
  bool pending_sent = false;
  static constexpr int RESET_COST = 10000;

  Skills() {
    // The node is taken by value and returned, so the caller must keep the result; the argument it
    // passed is not marked.
    auto learned = [](Dict s, int rank) {
      s["learned"] = true;
      s["rank"] = rank;
      return s;
    };
    Dict fire = learned(node("firebolt", "Dardo de Fogo", 1, 3), 1);
    Dict frost = learned(node("frost_bolt", "Seta de Gelo", 1, 2, "ice"), 1);
    frost["requiredSkillId"] = "firebolt";
    Dict heal = learned(node("heal", "Cura", 1, 1, "holy"), 1);
    heal["damageType"] = "heal";
    Dict meteor = learned(node("meteor_ultimate", "Meteoro", 1, 1), 1);
    meteor["cooldownMs"] = 90000;
    Dict wall = node("flame_wall", "Muralha de Chamas", 5, 3);
    wall["requiredSkillId"] = "firebolt";
    Dict shield = node("mana_shield", "Escudo de Mana", 8, 2, "arcane");
    shield["type"] = "passive";
    Dict inferno = node("inferno", "Inferno", 12, 3);
    Dict gate = node("arcane_gate", "Portal Arcano", 20, 1, "arcane");
    gate["requiredSkillId"] = "flame_wall";
    gate["blockedReason"] = "Requer Muralha de Chamas";
    Dict nova = node("pyro_nova", "Nova Ígnea", 30, 3);
    Dict aegis = node("frost_aegis", "Égide de Gelo", 30, 2, "ice");
    Dict ascended = node("archmage_storm_ascended", "Tempestade Arcana", 70, 1, "arcane");
    // This exact text doubles as a flag: the tree message compares against it, choosing a subclass
    // clears it and a reset writes it back, so the wording must stay the same in each place. The
    // gate's reason above is only text to show, as its lock comes from requiredSkillId.
    for (Dict* d : {&nova, &aegis, &ascended}) (*d)["blockedReason"] = "Exclusiva de subclasse";
    // The array takes copies of the nodes, so every change to a local node has to be made before
    // this point.
    tree = Dict::array({fire, frost, heal, meteor, wall, shield, inferno, gate, nova, aegis, ascended});
    bars = Dict::array({Dict::array({"firebolt", "frost_bolt", "heal", "meteor_ultimate", "", "", "", ""}),
                        Dict::array({"", "", "", "", "", "", "", ""}), Dict::array({"", "", "", "", "", "", "", ""})});
  }
  // The pointer leads into the stored tree, so writing through it changes the hero's state. It
  // holds only while the array is not resized or replaced; the handlers edit nodes in place. An
  // unknown id gives null.
  Dict* find(const std::string& id) {
    for (Dict& s : tree)
      if (get_str(s, "id") == id) return &s;
    return nullptr;
  }
  // Each rank costs one point, the first being the learning itself: a skill at rank 3 counts 3.
  // Unlearned skills count nothing, so clearing the learned flag is enough to give points back.
  int spent() const {
    int n = 0;
    for (const Dict& s : tree)
      if (get_bool(s, "learned")) n += get_int(s, "rank", 1);
    return n;
  }
};

}  // namespace

// Builds a fresh record each time, so the result is the starting tree whatever a running game has
// changed, and it lacks the canLearn field that the tree message adds.
Dict standin_skill_tree() { return Skills().tree; }

void install_skills(StandinGame& g) {
  auto st = std::make_shared<Skills>();
  // Reads the hero at every call, so a level gained later counts at once. A hero without a level
  // counts as level 1.
  auto level = [&g] { return get_int(g.hero(), "level", 1); };
  auto tree_msg = [st, level] {
    const int lv = level();
    Dict m = StandinGame::msg("skill_tree");
    // Works on a copy because the loop below writes values meant only for the client; the stored
    // nodes must keep their own rank and gain no canLearn.
    Dict skills = st->tree;
    for (Dict& s : skills) {
      const bool learned = get_bool(s, "learned");
      const std::string parent = get_str(s, "requiredSkillId");
      // A skill without a prerequisite, or whose prerequisite is not in the tree, passes this
      // test.
      const Dict* p = parent.empty() ? nullptr : st->find(parent);
      const bool parent_ok = !p || get_bool(*p, "learned");
      const bool exclusive = get_str(s, "blockedReason") == "Exclusiva de subclasse";
      // At level 12 with the starting skills, flame_wall, mana_shield and inferno can be learned,
      // while arcane_gate fails on both its level of 20 and its unlearned parent. Available points
      // are not part of this value; they travel separately in "points".
      s["canLearn"] = !learned && !exclusive && parent_ok && get_int(s, "requiredLevel", 1) <= lv;
      // An unlearned skill is shown at rank 1 though it is stored at 0. The spent total is not
      // affected, since it is summed from the stored tree.
      if (!learned) s["rank"] = 1;
    }
    m["skills"] = skills;
    Dict points = Dict::object();
    points["earned"] = st->earned;
    points["spent"] = st->spent();
    points["available"] = st->earned - st->spent();
    m["points"] = points;
    m["hotbars"] = st->bars;
    m["activeBar"] = st->active;
    Dict mastery = Dict::object();
    mastery["damage"] = st->mastery_damage;
    mastery["support"] = st->mastery_support;
    m["mastery"] = mastery;
    return m;
  };
  auto error = [](const std::string& id, const std::string& reason) {
    Dict e = StandinGame::msg("skill_error");
    e["skillId"] = id;
    e["reason"] = reason;
    return e;
  };
  // The swap takes the scripted reason and leaves an empty one behind, so it refuses a single
  // request. The handlers ask for it before their own checks, so it is used up even by a request
  // that would have failed anyway.
  auto refusal = [&g] {
    std::string r;
    std::swap(r, g.skill_refusal);
    return r;
  };
  g.on("skill_tree_request", [tree_msg](const Dict&) -> std::vector<Dict> { return {tree_msg()}; });
  g.on("learn_skill", [st, tree_msg, error, refusal, level](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "skillId");
    if (std::string r = refusal(); !r.empty()) return {error(id, r)};
    Dict* s = st->find(id);
    // The null test must precede the reads through the pointer. The checks run in order and the
    // first that fails names the reason, so a learned skill is reported as unavailable even when
    // no points are left.
    if (!s || get_bool(*s, "learned")) return {error(id, "Habilidade indisponível")};
    if (st->earned - st->spent() <= 0) return {error(id, "Sem pontos de habilidade")};
    if (get_int(*s, "requiredLevel", 1) > level()) return {error(id, "Nível insuficiente")};
    (*s)["learned"] = true;
    (*s)["rank"] = 1;
    return {tree_msg()};
  });
  g.on("rank_up_skill", [st, tree_msg, error, refusal](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "skillId");
    if (std::string r = refusal(); !r.empty()) return {error(id, r)};
    Dict* s = st->find(id);
    if (!s || !get_bool(*s, "learned")) return {error(id, "Aprenda a habilidade primeiro")};
    // The cap is tested before the points, so a full skill says so even with none left. Heal has a
    // maximum of 1 and is full from the start; firebolt can go from 1 to 3 for two points.
    if (get_int(*s, "rank", 1) >= get_int(*s, "maxRank", 1)) return {error(id, "Rank máximo")};
    if (st->earned - st->spent() <= 0) return {error(id, "Sem pontos de habilidade")};
    (*s)["rank"] = get_int(*s, "rank", 1) + 1;
    return {tree_msg()};
  });
  g.on("skill_respec", [st, tree_msg](const Dict&) -> std::vector<Dict> {
    // Clearing the flags returns all points, as the spent total drops to 0 and all 8 become
    // available. The starting skills are lost too, so firebolt must be learned again before
    // flame_wall shows as learnable. The subclass and the active bar stay.
    for (Dict& s : st->tree) {
      s["learned"] = false;
      s["rank"] = 0;
    }
    for (Dict& b : st->bars) b = Dict::array({"", "", "", "", "", "", "", ""});
    return {tree_msg()};
  });
  g.on("hotbar_save", [st, tree_msg](const Dict& req) -> std::vector<Dict> {
    const int bar = get_int(req, "bar", 0);
    // The range is checked before the cast, since a negative number would become a huge index. A
    // bar outside 0 to 2 changes nothing, yet the reply still carries the current state.
    if (bar >= 0 && bar < int(st->bars.size())) st->bars[size_t(bar)] = get_array(req, "slots");
    return {tree_msg()};
  });
  g.on("hotbar_select", [st, tree_msg](const Dict& req) -> std::vector<Dict> {
    const int bar = get_int(req, "bar", 0);
    if (bar >= 0 && bar < int(st->bars.size())) st->active = bar;
    return {tree_msg()};
  });

  auto subclass = [](const char* id, const char* name, const char* role, int tier, int level, const char* element,
                     const char* skill, const char* skill_name) {
    Dict r = Dict::object();
    r["id"] = id;
    r["name"] = name;
    r["role"] = role;
    r["tier"] = tier;
    r["requiredLevel"] = level;
    r["primaryElement"] = element;
    r["secondaryElement"] = "none";
    r["description"] = std::string("Especialista em ") + name + ".";
    Dict s = Dict::object();
    s["id"] = skill;
    s["name"] = skill_name;
    s["level"] = level;
    s["type"] = "active";
    s["manaCost"] = 30;
    s["cooldownMs"] = 12000;
    r["skills"] = Dict::array({s});
    r["exclusiveSkills"] = Dict::array({skill});
    return r;
  };
  // Rebuilt for each request because availability depends on the level and on the subclass held at
  // that moment.
  auto list_msg = [st, level, subclass] {
    const int lv = level();
    Dict pyro = subclass("sub_pyromancer", "Piromante", "dps", 1, 30, "fire", "pyro_nova", "Nova Ígnea");
    pyro["bonusInt"] = 4;
    pyro["bonusCastSpeedPct"] = 0.1;
    Dict res = Dict::object();
    res["fire"] = 0.1;
    pyro["resists"] = res;
    Dict cryo = subclass("sub_cryomancer", "Criomante", "control", 1, 30, "ice", "frost_aegis", "Égide de Gelo");
    cryo["bonusVit"] = 3;
    cryo["bonusMoveSpeedPct"] = -0.05;
    Dict arch = subclass("asc_archmage", "Arquimago", "dps", 2, 70, "arcane", "archmage_storm_ascended",
                         "Tempestade Arcana");
    // Both first-tier choices share one condition, so taking either makes both unavailable until a
    // reset.
    pyro["available"] = cryo["available"] = lv >= 30 && st->subclass.empty();
    arch["available"] = false;
    arch["unavailableReason"] = "Requer nível 70 e uma subclasse";
    Dict m = StandinGame::msg("subclass_list");
    m["subclasses"] = Dict::array({pyro, cryo, arch});
    m["currentSubclass"] = st->subclass;
    m["resetCost"] = Skills::RESET_COST;
    return m;
  };
  // This reason is kept apart from the one for skills, so scripting one kind of refusal does not
  // disturb the other. Choosing and resetting both draw on it.
  auto subclass_refusal = [&g] {
    std::string r;
    std::swap(r, g.subclass_refusal);
    return r;
  };
  auto pending = [](bool on) {
    Dict p = StandinGame::msg("subclass_pending");
    p["pending"] = on;
    p["tier"] = 1;
    return p;
  };
  g.on("request_subclass_list", [list_msg](const Dict&) -> std::vector<Dict> { return {list_msg()}; });
  g.on("choose_subclass", [st, list_msg, tree_msg, subclass_refusal, level, pending](const Dict& req) -> std::vector<Dict> {
    Dict answer = StandinGame::msg("choose_subclass_response");
    const std::string id = get_str(req, "subclassId");
    answer["subclassId"] = id;
    std::string reason = subclass_refusal();
    // Each rule runs only while no reason is set, so the scripted one wins and then the earliest
    // failure: an unknown id sent at level 12 is answered with the level reason.
    if (reason.empty() && level() < 30) reason = "Nível insuficiente";
    if (reason.empty() && !st->subclass.empty()) reason = "Você já tem uma subclasse";
    if (reason.empty() && id != "sub_pyromancer" && id != "sub_cryomancer") reason = "Indisponível";
    answer["success"] = reason.empty();
    answer["reason"] = reason;
    if (!reason.empty()) return {answer};
    st->subclass = id;
    // Only the chosen subclass's skill is unlocked; the other keeps its blocked reason and stays
    // unlearnable in the tree.
    if (Dict* s = st->find(id == "sub_pyromancer" ? "pyro_nova" : "frost_aegis")) (*s)["blockedReason"] = "";
    answer["subclassName"] = id == "sub_pyromancer" ? "Piromante" : "Criomante";
    // The messages are built left to right, after the record has changed, so the list and the tree
    // already show the choice. The pending message withdraws the offer made by the tick.
    return {answer, pending(false), list_msg(), tree_msg()};
  });
  g.on("reset_subclass", [st, list_msg, tree_msg, subclass_refusal](const Dict&) -> std::vector<Dict> {
    Dict answer = StandinGame::msg("reset_subclass_response");
    std::string reason = subclass_refusal();
    if (reason.empty() && st->subclass.empty()) reason = "Sem subclasse";
    answer["success"] = reason.empty();
    answer["reason"] = reason;
    // Must be read before the subclass is cleared below, so that the answer names the one being
    // given up.
    answer["subclassId"] = st->subclass;
    if (!reason.empty()) return {answer};
    answer["cost"] = Skills::RESET_COST;
    // Both exclusive skills are locked again, whichever was held. Unlearning them also refunds
    // their points: pyro_nova at rank 2 gives back 2.
    for (const char* id : {"pyro_nova", "frost_aegis"})
      if (Dict* s = st->find(id)) {
        (*s)["blockedReason"] = "Exclusiva de subclasse";
        (*s)["learned"] = false;
        (*s)["rank"] = 0;
      }
    st->subclass.clear();
    return {answer, list_msg(), tree_msg()};
  });
  // A hero reaching level 30 without a subclass hears it may choose one.
  g.every_tick([&g, st, level, pending](double) {
    // The selection is tested first, so the level is not read before a character is chosen. The
    // offer goes out once per installed game: a reset does not clear pending_sent, so it is not
    // repeated afterwards.
    if (g.selected < 0 || st->pending_sent || !st->subclass.empty() || level() < 30) return;
    st->pending_sent = true;
    g.send(pending(true));
  });
}

}  // namespace engine::test
