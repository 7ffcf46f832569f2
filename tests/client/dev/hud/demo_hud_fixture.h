#pragma once
// The HUD demo in the real app window (software GL), driven through SDL's
// queue as a developer drives it, over a network client that keeps what it
// would send.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/dev/hud/demo_hud.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "support/screen_test.h"

namespace client::dev::test {

constexpr int KEY_UP = 82 | (1 << 30);
constexpr int KEY_DOWN = 81 | (1 << 30);
constexpr int KEY_RIGHT = 79 | (1 << 30);
constexpr int KEY_F1 = 58 | (1 << 30);

class KeptNet : public NetworkClient {
 public:
  KeptNet() : NetworkClient(NetConfig{}) {}
  void _send(engine::Dict msg) override {
    types.push_back(engine::get_str(msg, "type"));
    sent.push_back(std::move(msg));
  }
  std::vector<std::string> types;
  std::vector<engine::Dict> sent;
};

class DemoHudScreen : public ::testing::Test {
 protected:
  // Out of line, so the window, the hubs and the demo compile once for the
  // folder rather than in every test file.
  DemoHudScreen();
  ~DemoHudScreen() override;
  // The window of `size` with the network client kept, the HUD and session
  // hubs as services, `before` run, then the demo scene with its debug
  // keys on or off.
  bool open(engine::Vector2i size, bool debug, const std::function<void()>& before = {});
  // A line the hub logged.
  bool noted(const std::string& text) const;

  engine::LogCapture quiet;
  engine::test::ScreenTest screen;
  std::string why;
  KeptNet net;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  HUDManager* hub = nullptr;
  AuthManager* auth = nullptr;
  DemoHud* demo = nullptr;
  std::vector<std::string> notes;
};

}  // namespace client::dev::test
