// The hero's friends: the list comes with the entry and on request; Marta
// comes online and goes away every PRESENCE_FLIP_S seconds while the hero is
// in the world (each change is a chat line, so a quicker flip would fill the
// chat of anyone trying the client); requests are acknowledged and removals
// confirmed.
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {


Dict friend_record(const char* user, const char* name, const char* klass, int level, bool online) {
  Dict f = Dict::object();
  f["username"] = user;
  f["charName"] = name;
  f["class"] = klass;
  f["level"] = level;
  f["online"] = online;
  return f;
}

}  // namespace

void install_friends(StandinGame& g) {
  g.friends = Dict::array({friend_record("bia", "Beatriz", "archer", 12, true),
                           friend_record("marta", "Marta", "mage", 18, false),
                           friend_record("caio", "Caio", "warrior", 9, true)});
  const auto list = [&g] {
    Dict m = StandinGame::msg("friend_list");
    m["friends"] = g.friends;
    return m;
  };
  g.on("select_character", [&g, list](const Dict&) -> std::vector<Dict> {
    if (g.selected < 0) return {};
    return {list()};
  });
  g.on("friend_list", [list](const Dict&) -> std::vector<Dict> { return {list()}; });
  g.on("friend_request", [](const Dict& req) -> std::vector<Dict> {
    Dict m = StandinGame::msg("friend_request_sent");
    m["target"] = get_str(req, "target");
    m["ok"] = true;
    m["added"] = false;
    return {m};
  });
  g.on("friend_remove", [&g](const Dict& req) -> std::vector<Dict> {
    const std::string user = get_str(req, "targetUsername");
    Dict kept = Dict::array();
    for (const Dict& f : g.friends)
      if (get_str(f, "username") != user) kept.push_back(f);
    g.friends = std::move(kept);
    Dict m = StandinGame::msg("friend_removed");
    m["username"] = user;
    return {m};
  });
  auto clock = std::make_shared<double>(0.0);
  g.every_tick([&g, clock](double dt) {
    if (g.selected < 0) return;
    *clock += dt;
    if (*clock < StandinGame::PRESENCE_FLIP_S) return;
    *clock -= StandinGame::PRESENCE_FLIP_S;
    for (Dict& f : g.friends)
      if (get_str(f, "username") == "marta") {
        const bool online = !get_bool(f, "online");
        f["online"] = online;
        Dict m = StandinGame::msg("friend_online");
        m["username"] = "marta";
        m["online"] = online;
        g.send(m);
      }
  });
}

}  // namespace engine::test
