// Invitations from another player, asked for by chat commands so a run (or
// a player trying the client by hand) chooses when: "/party" brings a party
// invitation from Beatriz, "/troca" a trade invitation. An accepted party
// invitation makes a party of the two, led by her.
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

constexpr const char* FRIEND_USER = "bia";
constexpr const char* FRIEND_CHAR = "Beatriz";

Dict member(const std::string& user, const std::string& name) {
  Dict m = Dict::object();
  m["username"] = user;
  m["charName"] = name;
  m["currentHp"] = 200;
  m["maxHp"] = 200;
  m["currentMp"] = 80;
  m["maxMp"] = 80;
  return m;
}

}  // namespace

void install_social(StandinGame& g) {
  g.on("chat", [](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    const char* type = text == "/party" ? "party_invite" : text == "/troca" ? "trade_invite" : nullptr;
    if (!type) return {};
    Dict m = StandinGame::msg(type);
    m["fromUsername"] = FRIEND_USER;
    m["fromCharName"] = FRIEND_CHAR;
    return {m};
  });
  g.on("party_invite_response", [&g](const Dict& req) -> std::vector<Dict> {
    if (!get_bool(req, "accept")) return {};
    Dict m = StandinGame::msg("party_update");
    m["partyId"] = "party-1";
    m["partyName"] = "Grupo de Beatriz";
    m["leader"] = FRIEND_USER;
    m["members"] = Dict::array({member(FRIEND_USER, FRIEND_CHAR), member(g.user, get_str(g.hero(), "name"))});
    return {m};
  });
}

}  // namespace engine::test
