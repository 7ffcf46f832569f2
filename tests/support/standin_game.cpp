/*
 * Joins the features' request handlers and timed callbacks into one game behind a server. Install
 * functions register through on() and every_tick(); requests then arrive through the server, and
 * time through tick().
 */
#include "support/standin_game.h"

namespace engine::test {

StandinGame::StandinGame(Protocol protocol) : server(protocol), heroes(Dict::array()) {
  // The install order is also the order of answers when features share a request type.
  install_entry(*this);
  install_moves(*this);
  install_casts(*this);
  install_items(*this);
  install_craft(*this);
  install_skills(*this);
  install_hud(*this);
  install_gather(*this);
  install_interiors(*this);
  install_social(*this);
  install_monsters(*this);
  install_players(*this);
  install_guild(*this);
  install_mail(*this);
  install_staff(*this);
  install_friends(*this);
  install_companion(*this);
  install_big_party(*this);
  install_notices(*this);
  install_merchant(*this);
  install_chat(*this);
  install_quests(*this);
  install_ranking(*this);
  install_trade(*this);
  install_pets(*this);
  install_character(*this);
  on("ping", [](const Dict&) -> std::vector<Dict> { return {msg("pong")}; });
}

void StandinGame::tick(double dt) {
  // A callback must not call every_tick(), which could reallocate the list being walked.
  for (auto& fn : _ticks) fn(dt);
}

void StandinGame::on(const std::string& type, StandinServer::Reply reply) {
  auto& list = _handlers[type];
  list.push_back(std::move(reply));
  // The server gets one forwarder per type, which looks up the list at each request, so handlers
  // added later are included.
  if (list.size() > 1) return;
  server.on(type, [this, type](const Dict& request) {
    std::vector<Dict> out;
    // Copied: a handler may install another for the same type.
    const auto handlers = _handlers[type];
    for (const auto& h : handlers)
      for (auto& line : h(request)) out.push_back(std::move(line));
    return out;
  });
}

Dict StandinGame::msg(const char* type) {
  Dict m = Dict::object();
  m["type"] = type;
  return m;
}

Dict& StandinGame::hero() {
  if (selected < 0 || selected >= static_cast<int>(heroes.size())) {
    // Reset on each call, so anything written to the record outside the world is gone at the next
    // one.
    _none = Dict::object();
    return _none;
  }
  return heroes[static_cast<size_t>(selected)];
}

}  // namespace engine::test
