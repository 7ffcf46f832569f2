// A stand-in game server for trying the client by hand: it accepts any
// account, lists two worlds and the heroes created in this run, and lets a
// hero enter. Nothing is kept after it stops.
//
//   build/test/tests/quintarra_standin [--port=7777] [--ws]
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"

#include <boost/asio/io_context.hpp>
#include "engine/os/command_line.h"
#include "support/standin_server.h"

namespace {

using engine::Dict;
using engine::test::StandinServer;

std::atomic<bool> g_stop{false};
extern "C" void on_stop(int) { g_stop.store(true); }

Dict msg(const char* type) {
  Dict m = Dict::object();
  m["type"] = type;
  return m;
}

Dict world(const char* id, const char* name, const char* region, int population, const char* status) {
  Dict w = Dict::object();
  w["id"] = id;
  w["name"] = name;
  w["region"] = region;
  w["population"] = population;
  w["max"] = 200;
  w["status"] = status;
  w["here"] = true;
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
  h["x"] = 1600;
  h["y"] = 1200;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine cl(argc, argv);
  int port = 7777;
  if (auto p = cl.first("port")) port = std::atoi(p->c_str());
  StandinServer server(cl.has("ws") ? StandinServer::Protocol::WebSocket : StandinServer::Protocol::Tcp);
  if (!server.start(port)) return 1;
  engine::log_line("[Standin] ouvindo em " + server.host() + ":" + std::to_string(server.port()) + (cl.has("ws") ? " (WebSocket)" : " (TCP)"));

  std::string user = "jogador";
  Dict heroes = Dict::array({hero("Lia", "human", "mage", "female", 7), hero("Ruivaldo", "human", "warrior", "male", 23)});
  auto token = [&] { return "tok-" + user; };
  auto character_list = [&] {
    Dict m = msg("character_list");
    m["characters"] = heroes;
    return m;
  };

  auto login = [&](const Dict& req) -> std::vector<Dict> {
    user = engine::get_str(req, "username", user);
    Dict m = msg("login_response");
    m["success"] = true;
    m["username"] = user;
    m["token"] = token();
    // The hero list follows a login on its own, as the game server does.
    return {m, character_list()};
  };
  server.on("login", login);
  server.on("session_resume", login);
  server.on("register", [&](const Dict& req) -> std::vector<Dict> {
    Dict m = msg("register_response");
    m["success"] = true;
    m["username"] = engine::get_str(req, "username");
    return {m};
  });
  server.on("world_list", [&](const Dict&) -> std::vector<Dict> {
    Dict m = msg("world_list");
    m["worlds"] = Dict::array({world("w1", "Aurora", "Sul", 12, "online"), world("w2", "Brisa", "Norte", 87, "online")});
    return {m};
  });
  server.on("world_select", [&](const Dict& req) -> std::vector<Dict> {
    Dict m = msg("world_selected");
    m["success"] = true;
    m["worldId"] = engine::get_str(req, "worldId", "w1");
    m["token"] = token();
    return {m, character_list()};
  });
  server.on("character_list", [&](const Dict&) -> std::vector<Dict> { return {character_list()}; });
  server.on("create_character", [&](const Dict& req) -> std::vector<Dict> {
    heroes.push_back(hero(engine::get_str(req, "name", "Herói"), engine::get_str(req, "race", "human"),
                          engine::get_str(req, "class", "warrior"), engine::get_str(req, "sex", "male"), 1));
    Dict m = msg("create_character_response");
    m["success"] = true;
    return {m, character_list()};
  });
  server.on("delete_character", [&](const Dict& req) -> std::vector<Dict> {
    int i = engine::get_int(req, "index", -1);
    bool ok = i >= 0 && i < static_cast<int>(heroes.size());
    if (ok) heroes.erase(static_cast<size_t>(i));
    Dict m = msg("delete_character_response");
    m["success"] = ok;
    return {m, character_list()};
  });
  server.on("select_character", [&](const Dict& req) -> std::vector<Dict> {
    int i = engine::get_int(req, "index", 0);
    bool ok = i >= 0 && i < static_cast<int>(heroes.size());
    Dict m = msg("select_character_response");
    m["success"] = ok;
    if (!ok) {
      m["reason"] = "Personagem não encontrado";
      return {m};
    }
    m["character"] = heroes[static_cast<size_t>(i)];
    // The world's item catalogue comes with the entry, in one part here.
    Dict items = msg("item_definitions");
    items["part"] = 0;
    items["last"] = true;
    items["items"] = Dict::array();
    return {m, items};
  });
  server.on("ping", [](const Dict&) -> std::vector<Dict> { return {msg("pong")}; });

  std::signal(SIGINT, on_stop);
  std::signal(SIGTERM, on_stop);
  size_t seen = 0;
  while (!g_stop.load()) {
    // Waits for work instead of spinning: this program runs beside a client.
    auto& io = engine::net::io();
    if (io.stopped()) io.restart();
    io.run_for(std::chrono::milliseconds(100));
    for (; seen < server.received().size(); ++seen)
      engine::log_line("[Standin] recebido: " + engine::get_str(server.received()[seen], "type", "?"));
  }
  server.stop();
  return 0;
}
