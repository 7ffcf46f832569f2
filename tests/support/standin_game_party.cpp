// A party of six led by the hero, on the chat command "/grupo": Caio near,
// Dora near with 19 % of her mana (her bar blinks), Elisa far across the
// world, Fabio inside a house, then Gil and Hugo, whom a touch HUD of four
// party frames leaves out. "/lider <user>" hands the lead over; a kick
// ("party_kick") sends the member away. Also
// the scripted silence of the next quest_track (drop_next_quest_track).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

struct Mate {
  const char* user;
  const char* name;
  const char* klass;
  double dx, dy;
  const char* map;
  int mp, max_mp;
};

constexpr Mate MATES[] = {
    {"caio", "Caio", "warrior", 120, -60, "world", 40, 40},
    {"dora", "Dora", "rogue", -80, -120, "world", 19, 100},
    {"elisa", "Elisa", "mage", 2400, 1800, "world", 90, 120},
    {"fabio", "Fabio", "cleric", 40, 40, "casa_ferreiro", 70, 70},
    {"gil", "Gil", "archer", -150, 90, "world", 55, 60},
    {"hugo", "Hugo", "paladin", 60, 160, "world", 30, 30},
};

Dict record(const Mate& m, double x, double y) {
  return {{"username", m.user}, {"charName", m.name}, {"class", m.klass}, {"level", 11},
          {"online", true},     {"x", x},             {"y", y},           {"currentHp", 210},
          {"maxHp", 260},       {"currentMp", m.mp},  {"maxMp", m.max_mp}};
}

}  // namespace

void install_big_party(StandinGame& g) {
  auto members = std::make_shared<std::vector<std::string>>();
  auto leader = std::make_shared<std::string>();
  auto update = [&g, members, leader] {
    const double hx = get_float(g.hero(), "x", 1600), hy = get_float(g.hero(), "y", 1200);
    Dict list = Dict::array();
    list.push_back(Dict{{"username", g.user}, {"charName", get_str(g.hero(), "name")}, {"class", "warrior"},
                        {"level", get_int(g.hero(), "level", 1)}, {"online", true}, {"x", hx}, {"y", hy},
                        {"currentHp", 100}, {"maxHp", 100}, {"currentMp", 50}, {"maxMp", 50}});
    for (const Mate& m : MATES)
      for (const std::string& u : *members)
        if (u == m.user) list.push_back(record(m, hx + m.dx, hy + m.dy));
    Dict up = StandinGame::msg("party_update");
    up["partyId"] = "party-6";
    up["partyName"] = "Grupo de seis";
    up["leader"] = leader->empty() ? g.user : *leader;
    up["members"] = list;
    std::vector<Dict> out{up};
    for (const Mate& m : MATES)
      for (const std::string& u : *members)
        if (u == m.user) {
          Dict pos = StandinGame::msg("party_member_pos");
          pos["member"] = m.user;
          pos["x"] = hx + m.dx;
          pos["y"] = hy + m.dy;
          pos["mapId"] = m.map;
          out.push_back(pos);
        }
    return out;
  };
  g.on("chat", [members, leader, update](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    // "/lider caio" hands the lead to a member.
    if (text.rfind("/lider ", 0) == 0 && !members->empty()) {
      *leader = text.substr(7);
      return update();
    }
    if (text != "/grupo") return {};
    leader->clear();
    members->clear();
    for (const Mate& m : MATES) members->push_back(m.user);
    return update();
  });
  g.on("party_kick", [members, update](const Dict& req) -> std::vector<Dict> {
    const std::string who = get_str(req, "targetUsername", get_str(req, "username"));
    auto it = std::find(members->begin(), members->end(), who);
    if (it == members->end()) return {};
    members->erase(it);
    Dict left = StandinGame::msg("party_member_left");
    left["memberId"] = who;
    left["reason"] = "kicked";
    std::vector<Dict> out{left};
    for (Dict& d : update()) out.push_back(std::move(d));
    return out;
  });
}

}  // namespace engine::test
