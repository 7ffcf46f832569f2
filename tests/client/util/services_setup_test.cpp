/*
 * Runs the client's start-up wiring on a real scene tree and checks which services exist, in what
 * order, and how they reach one another. A test first installs a network client on an in-memory
 * transport, then calls create_global_services, then looks the results up in the service registry.
 * The registry, the settings store and the frame budget outlive a single test, so the fixture
 * clears them around it.
 */
#include "client/util/services_setup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/hud/auth_manager.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/network_client.h"
#include "client/util/frame_budget.h"
#include "client/util/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

class ServicesSetupTest : public ::testing::Test {
 protected:
  // The temporary folder is declared before the override that points the user directory at it, so
  // it exists first and is removed last.
  ServicesSetupTest() : _user(_dir.path()) {
    engine::services::reset();
    SettingsStore::unload();
  }
  // This body runs before the members are destroyed, so the registry has let go of the client
  // while _net still owns it. The frame budget is reset because a test below leaves its loading
  // flag on.
  ~ServicesSetupTest() override {
    engine::services::reset();
    SettingsStore::unload();
    FrameBudget::reset();
  }
  // A network client on an in-memory transport, installed before start-up
  // so no test dials a real server.
  NetworkClient* install_network_client() {
    _net = std::make_unique<NetworkClient>();
    // The factory holds its own share of the transport and hands out a proxy to it, so several
    // connections would all end at the same fake.
    _net->set_transport_factory(
        [fake = _fake](const std::string&, int) { return engine::test::FakeTransport::proxy(fake); });
    engine::services::install(_net.get());
    return _net.get();
  }
  engine::test::ScopedTempDir _dir;
  engine::user_dir::ScopedOverride _user;
  std::shared_ptr<engine::test::FakeTransport> _fake = std::make_shared<engine::test::FakeTransport>();
  std::unique_ptr<NetworkClient> _net;
};

TEST_F(ServicesSetupTest, CreatesTheServicesInStartUpOrderUnderTheRoot) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  auto* session = engine::services::get<GameSession>();
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(session->get_parent(), tree.get_root());
  EXPECT_EQ(hud->get_parent(), tree.get_root());
  EXPECT_LT(session->get_index(), hud->get_index());
  EXPECT_EQ(engine::services::get("HUDManager"), hud);
  // The list is compared as start-up order: a service that looks up another while being made needs
  // it to stand earlier here.
  auto names = engine::services::names();
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  EXPECT_LT(at("NetworkClient"), at("AuthManager"));
  EXPECT_LT(at("AuthManager"), at("GameSession"));
  EXPECT_LT(at("GameSession"), at("HUDManager"));
  EXPECT_LT(at("HUDManager"), at("UIScaleManager"));
  // The scaling service applied the settings file as it started.
  auto* scale = engine::services::get<UIScaleManager>();
  ASSERT_NE(scale, nullptr);
  EXPECT_TRUE(SettingsStore::hooks().set_ui_size);
  // Freeing the services must also remove the hook, or a later settings change would call into a
  // scaling service that is gone.
  tree.get_root()->free_children();
  EXPECT_FALSE(SettingsStore::hooks().set_ui_size);  // gone with the service
}

TEST_F(ServicesSetupTest, SessionHubIsMadeOverTheNetworkClientInForce) {
  engine::SceneTree tree;
  NetworkClient* net = install_network_client();
  create_global_services(tree);
  auto* auth = engine::services::get<AuthManager>();
  ASSERT_NE(auth, nullptr);
  EXPECT_EQ(auth->network(), net);
  EXPECT_TRUE(net->neighbours.is_loading);  // wired at start-up
  tree.get_root()->free_children();  // the hub goes before the client it holds
}

TEST_F(ServicesSetupTest, KeepsAServiceATestInstalledFirst) {
  engine::SceneTree tree;
  install_network_client();
  HUDManager fake;
  engine::services::install(&fake);
  create_global_services(tree);
  EXPECT_EQ(engine::services::get<HUDManager>(), &fake);
  EXPECT_NE(engine::services::get<GameSession>(), nullptr);
}

TEST_F(ServicesSetupTest, NetworkClientReadsTheLoadingFlagAndNotifiesThroughTheHub) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  // A second client, apart from the installed one, is wired by hand to test the connection step
  // alone.
  NetworkClient net;
  connect_network_client(net);
  ASSERT_TRUE(net.neighbours.is_loading);
  EXPECT_FALSE(net.neighbours.is_loading());
  // The callback reads the flag when it is called, so the change shows without wiring the client
  // again.
  FrameBudget::loading = true;
  EXPECT_TRUE(net.neighbours.is_loading());

  std::vector<std::string> pills;
  engine::services::get<HUDManager>()->notification_sent.connect(
      [&](const std::string& t, engine::Color) { pills.push_back(t); });
  // The text travels from the client's callback through the registered HUDManager to its signal,
  // where the listener above collects it.
  net.neighbours.notify("Reconectando...", engine::Color::white(), true);
  EXPECT_EQ(pills, std::vector<std::string>{"Reconectando..."});
}

}  // namespace
}  // namespace client
