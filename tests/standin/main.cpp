// A stand-in game server for trying the client by hand: it accepts any
// account, lists three worlds (one here, one full, one offline) and the
// heroes created in this run, and lets a hero enter. Nothing is kept after
// it stops.
//
//   build/test/tests/quintarra_standin [--port=7777] [--ws]
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>

#include <boost/asio/io_context.hpp>

#include "client/game/game_item.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/net/io_service.h"
#include "engine/os/command_line.h"
#include "support/standin_game.h"

namespace {

std::atomic<bool> g_stop{false};
extern "C" void on_stop(int) { g_stop.store(true); }

}  // namespace

int main(int argc, char** argv) {
  using engine::test::StandinGame;
  engine::CommandLine cl(argc, argv);
  int port = 7777;
  if (auto p = cl.first("port")) port = std::atoi(p->c_str());
  const bool ws = cl.has("ws");
  StandinGame game(ws ? StandinGame::Protocol::WebSocket : StandinGame::Protocol::Tcp);
  game.quests_on = true;
  game.market_on = true;
  // Sales pay what the client's shop window promises.
  game.sale_price = [](const engine::Dict& item) { return client::GameItem::from_dict(item).get_sell_price(); };
  if (!game.start(port)) return 1;
  engine::log_line("[Standin] ouvindo em " + game.server.host() + ":" + std::to_string(game.server.port()) +
                   (ws ? " (WebSocket)" : " (TCP)"));

  std::signal(SIGINT, on_stop);
  std::signal(SIGTERM, on_stop);
  size_t seen = 0;
  auto last = std::chrono::steady_clock::now();
  while (!g_stop.load()) {
    // Waits for work instead of spinning: this program runs beside a client.
    auto& io = engine::net::io();
    if (io.stopped()) io.restart();
    io.run_for(std::chrono::milliseconds(50));
    const auto now = std::chrono::steady_clock::now();
    game.tick(std::chrono::duration<double>(now - last).count());
    last = now;
    for (; seen < game.server.received().size(); ++seen)
      engine::log_line("[Standin] recebido: " + engine::get_str(game.server.received()[seen], "type", "?"));
  }
  game.server.stop();
  return 0;
}
