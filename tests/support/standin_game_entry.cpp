// Accounts, worlds and heroes: any account logs in, an account is created
// unless its name is taken, three worlds are listed (the one this server
// is, a full one and one offline on a closed port), heroes are created and
// deleted for this run, and a chosen hero enters.
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

Dict world(const char* id, const char* name, const char* region, int population, const char* status, bool here) {
  Dict w = Dict::object();
  w["id"] = id;
  w["name"] = name;
  w["region"] = region;
  w["population"] = population;
  w["max"] = 200;
  w["status"] = status;
  w["here"] = here;
  if (!here) {
    // Nothing listens on port 1: a probe is refused at once.
    w["host"] = "127.0.0.1";
    w["port"] = 1;
  }
  return w;
}

Dict hero(const std::string& name, const std::string& race, const std::string& klass, const std::string& sex,
          int level) {
  Dict h = Dict::object();
  h["name"] = name;
  h["race"] = race;
  h["class"] = klass;
  h["sex"] = sex;
  h["level"] = level;
  // The capital's square, so a trial by hand meets its houses and people.
  h["x"] = 1028 * 32 + 16;
  h["y"] = 1028 * 32 + 16;
  // The values the server keeps for the hero, as its character record has them.
  h["currentHp"] = 180;
  h["maxHp"] = 240;
  h["currentMp"] = 60;
  h["maxMp"] = 90;
  h["experience"] = 1250;
  h["maxXp"] = 5000;
  return h;
}

}  // namespace

void install_entry(StandinGame& g) {
  g.heroes = Dict::array({hero("Lia", "human", "mage", "female", 7), hero("Ruivaldo", "human", "warrior", "male", 23)});
  auto token = [&g] { return "tok-" + g.user; };
  auto character_list = [&g] {
    Dict m = StandinGame::msg("character_list");
    m["characters"] = g.heroes;
    return m;
  };
  auto login = [&g, token, character_list](const Dict& req) -> std::vector<Dict> {
    g.user = get_str(req, "username", g.user);
    Dict m = StandinGame::msg("login_response");
    m["success"] = true;
    m["username"] = g.user;
    m["token"] = token();
    // The hero list follows a login on its own, as the game server does.
    return {m, character_list()};
  };
  g.on("login", login);
  g.on("session_resume", login);
  g.on("register", [](const Dict& req) -> std::vector<Dict> {
    Dict m = StandinGame::msg("register_response");
    const std::string name = get_str(req, "username");
    m["success"] = name != StandinGame::TAKEN_NAME;
    if (name == StandinGame::TAKEN_NAME)
      m["reason"] = "Este nome de usuário já existe.";
    else
      m["username"] = name;
    return {m};
  });
  g.on("world_list", [](const Dict&) -> std::vector<Dict> {
    Dict m = StandinGame::msg("world_list");
    m["worlds"] = Dict::array({world("w1", "Aurora", "Sul", 12, "online", true),
                               world("w2", "Brisa", "Norte", 200, "full", false),
                               world("w3", "Cinza", "", 0, "offline", false)});
    return {m};
  });
  g.on("world_select", [token, character_list](const Dict& req) -> std::vector<Dict> {
    Dict m = StandinGame::msg("world_selected");
    m["success"] = true;
    m["worldId"] = get_str(req, "worldId", "w1");
    m["token"] = token();
    return {m, character_list()};
  });
  g.on("character_list", [character_list](const Dict&) -> std::vector<Dict> { return {character_list()}; });
  g.on("create_character", [&g, character_list](const Dict& req) -> std::vector<Dict> {
    Dict made = hero(get_str(req, "name", "Herói"), get_str(req, "race", "human"), get_str(req, "class", "warrior"),
                     get_str(req, "sex", "male"), 1);
    // The look goes back as the client sent it, so the list shows the hero as made.
    if (const Dict* look = find(req, "appearance")) made["appearance"] = *look;
    g.heroes.push_back(std::move(made));
    Dict m = StandinGame::msg("create_character_response");
    m["success"] = true;
    return {m, character_list()};
  });
  g.on("delete_character", [&g, character_list](const Dict& req) -> std::vector<Dict> {
    const int i = get_int(req, "index", -1);
    const bool ok = i >= 0 && i < static_cast<int>(g.heroes.size());
    if (ok) g.heroes.erase(static_cast<size_t>(i));
    Dict m = StandinGame::msg("delete_character_response");
    m["success"] = ok;
    return {m, character_list()};
  });
  g.on("select_character", [&g](const Dict& req) -> std::vector<Dict> {
    const int i = get_int(req, "index", 0);
    const bool ok = i >= 0 && i < static_cast<int>(g.heroes.size());
    Dict m = StandinGame::msg("select_character_response");
    m["success"] = ok;
    if (!ok) {
      m["reason"] = "Personagem não encontrado";
      return {m};
    }
    g.selected = i;
    m["character"] = g.hero();
    // The world's item catalogue comes with the entry, in one part here.
    Dict items = StandinGame::msg("item_definitions");
    items["part"] = 0;
    items["last"] = true;
    items["items"] = Dict::array();
    return {m, items};
  });
}

}  // namespace engine::test
