#pragma once
// The hero in the real window against the stand-in game server over
// loopback, through the real network client: the warrior enters at a chosen
// point of the demo world with placeholder sheets laid over the data; the
// moves the server got are kept, and walking is done with the move actions,
// bounded by wall time (the next chunks stream in on workers).
#include <functional>
#include <string>
#include <vector>

#include "client/player/player.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "entry_run.h"
#include "support/placeholder_sheets.h"
#include "support/standin_game.h"
#include "support/wait_until.h"

namespace client::test {

class WorldWalkRun : public EntryRun {
 protected:
  engine::test::StandinGame game;
  std::vector<engine::Dict> moves;  // player_move lines as the server got them

  bool start_against_game(engine::Vector2 enter_at, std::string* why) {
    if (!game.start()) {
      *why = "the stand-in server did not start";
      return false;
    }
    game.on("player_move", [this](const engine::Dict& m) -> std::vector<engine::Dict> {
      moves.push_back(m);
      return {};
    });
    game.heroes[0]["class"] = "warrior";
    game.heroes[0]["sex"] = "male";
    game.heroes[0]["x"] = enter_at.x;
    game.heroes[0]["y"] = enter_at.y;
    engine::test::draw_placeholder_human_warrior(tmp);
    const std::string at = R"({"host":"127.0.0.1","port":)" + std::to_string(game.server.port()) + "}";
    servers = R"({"login":)" + at + R"(,"worlds":[{"id":"w1","name":"Aurora",)" + at.substr(1) + "]}";
    real_network = true;
    if (!start({1280, 720, "1280x720"}, why)) return false;
    // The placeholder sheets, over the shipped data.
    return engine::vfs::mount_pack(tmp.path());
  }
  void TearDown() override {
    engine::input_map().release_all();
    EntryRun::TearDown();
    game.server.stop();
  }
  bool until(const std::function<bool()>& done, double seconds = 60) {
    return engine::test::step_until(done, [this] { screen->frames(1); }, seconds);
  }
  Player* hero() const { return dynamic_cast<Player*>(scene() ? scene()->find_child("Player", false) : nullptr); }
  // Frames with the action held; each frame also lets the server answer.
  void walk(const char* action, int frames) {
    engine::input_map().action_press(action, 1.0f, "test");
    for (int i = 0; i < frames; ++i) screen->frames(1);
    engine::input_map().action_release(action, "test");
  }
  // Holds the action until `done`; gives the frames it took.
  int walk_until(const char* action, const std::function<bool()>& done, double seconds = 20) {
    int n = 0;
    engine::input_map().action_press(action, 1.0f, "test");
    engine::test::step_until(done, [&] { screen->frames(1), ++n; }, seconds);
    engine::input_map().action_release(action, "test");
    return n;
  }
  // The login, the world list when it comes, the first hero, until the
  // world scene shows its hero and the loading overlay has lifted.
  void enter_world();
};

}  // namespace client::test
