#pragma once
// The ground of the progress screens' window tests: the shared touch-screen
// fixture's page standing in for the world with the kit's screen host over
// it, a network client that keeps what it would send, and the session hub
// and HUD manager as services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "support/mobile_screen_test.h"
#include "support/recording_net.h"

namespace client::test {

constexpr MScreen::Insets PHONE_SAFE{47, 0, 47, 21};

// A record from JSON text, read out of line so the reader compiles once.
engine::Dict json(std::string_view text);

// The presenters under test ask their host for nothing.
class NoPresenterHost : public PresenterHost {
 public:
  bool is_mobile() const override { return true; }
  bool uses_new_mobile_hud() const override { return true; }
  bool phone() const override { return true; }
  std::string entry_scene(const std::string& p) const override { return p; }
  engine::SceneTree* tree() const override { return nullptr; }
  const engine::SceneRegistry& scenes() const override { std::abort(); }
  ActionsPresenter& actions_presenter() override { std::abort(); }
  ChatPresenter& chat_presenter() override { std::abort(); }
  HudPresenter& hud_presenter() override { std::abort(); }
};

class ProgressScreenTest : public HostedScreenTest {
 protected:
  // Out of line, with every hook of the window fixture, so the window and
  // the services compile once for the folder rather than in every test file.
  ProgressScreenTest();
  ~ProgressScreenTest() override;
  void SetUp() override;
  void TearDown() override;
  void close_window() override;
  void add_ground(engine::Control& p) override;
  template <class S>
  S* open_screen(const char* id, const char* path) {
    auto* s = dynamic_cast<S*>(host->open(id, path, "", engine::Dict::object()));
    screen->frames(20);
    return s;
  }
  void tap(const engine::Control& c) { HostedScreenTest::tap(c, 2); }
  // Scrolled into view by the nearest scroll area around it, then tapped.
  void tap_shown(engine::Control& c) {
    scroll_into_view(c);
    screen->frames(3);
    tap(c);
  }

  RecordingNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  AuthManager auth{&net};
  engine::services::Scoped<AuthManager> auth_guard{&auth};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
  NoPresenterHost presenter_host;
};

}  // namespace client::test
