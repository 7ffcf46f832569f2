#pragma once
// The whole client in its real window against the stand-in game server over
// loopback: start-up, login, the hero list and the entry into the stand-in
// world, each step through the real screens and the real session hub. Waits
// on the socket and the world's workers are bounded by wall time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/world/world_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/standin_game.h"

namespace client {
class AuthManager;
class HUDManager;
class HudExtras;
class HUD;
class NetworkClient;
}  // namespace client

namespace client::test {

class HudRun : public AppRunGuards, public ::testing::Test {
 public:
  std::unique_ptr<engine::test::StandinGame> game;
  std::unique_ptr<engine::test::ScreenTest> screen;
  std::vector<std::string> notices;  // the hub's log lines since start-up
  std::string user = "bia";          // the account enter_world logs in with
  bool open_art = false;             // enter_world mounts the fetched set first
  bool drawn_art = false;            // enter_world mounts the sheets tools/sheets drew first
  // enter_world logs in through the desktop entry screens even when the new
  // touch HUD would hand them to their mobile twins; the world still takes
  // the touch HUD.
  bool desktop_entry = false;
  // Called with the fresh stand-in before the client starts, for a feature
  // the world's first answers must already hold.
  std::function<void(engine::test::StandinGame&)> before_entry;

  void TearDown() override;

  // Starts the client at `size` against a fresh stand-in and walks into the
  // world with the first hero; false (the test skips) without GL, with the
  // reason. A step that fails on the way fails the test.
  bool enter_world(engine::Vector2i size, std::string* why);
  // Frames until `done`, at most `seconds` of wall time; gives done().
  bool frames_until(const std::function<bool()>& done, double seconds = 20);
  // Holds the move actions toward `goal` until the hero is within `reach`,
  // then lets them go; gives whether it got there.
  bool walk_to(engine::Vector2 goal, float reach);
  void settle(int n = 30) { screen->frames(n); }

  std::string scene_path() const;
  WorldScene* world() const;
  HUD* hud() const;
  HudExtras* extras() const;
  HUDManager* hub() const;
  NetworkClient* net() const;
  AuthManager* auth() const;
  int received(const std::string& type) const;

  // A shot named `name` held against tests/client/app/references/<name>.png.
  engine::Image shot_and_compare(const std::string& name);
};

}  // namespace client::test
