#pragma once
// The session hub on a real network client over in-memory transports, in a
// scene tree driven by a fake clock, with a test scene registry and every
// neighbour recorded as an event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

inline constexpr const char* LOGIN_HOST = "login.test";
inline constexpr int LOGIN_PORT = 7001;

class AuthFixture : public AppRunGuards, public ::testing::Test {
 protected:
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  std::vector<std::string> endpoints;  // "host:port" of every transport made
  std::vector<std::string> events;     // neighbours and hub signals, in order

  void SetUp() override {
    write_servers(R"({"login":{"host":"login.test","port":7001}})");
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    for (const char* path : {AuthManager::LOGIN_SCENE, AuthManager::WORLD_SELECT_SCENE})
      scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->set_transport_factory([this](const std::string& host, int port) {
      auto f = std::make_shared<FakeTransport>(host.starts_with("ws"));
      fakes.push_back(f);
      endpoints.push_back(host + ":" + std::to_string(port));
      return FakeTransport::proxy(f);
    });
    // A fresh tree is a fresh services registry: no resets between tests.
    tree = std::make_unique<engine::SceneTree>();
    engine::services::install<NetworkClient>(net.get());
    tree->set_scene_registry(&scenes);
    auto hub = std::make_unique<AuthManager>(net.get());
    wire(*hub);
    auth = engine::services::add(*tree, std::move(hub));
  }
  void TearDown() override {
    tree.reset();
    net.reset();
    engine::vfs::deinit();
  }

  void write_servers(const std::string& json) { ASSERT_TRUE(tmp.put("data/servers.json", json)); }

  void wire(AuthManager& a) {
    a.neighbours.loading_begin = [this](const std::string& mode) { events.push_back("loading_begin " + mode); };
    a.neighbours.loading_cancel = [this] { events.push_back("loading_cancel"); };
    a.login_success.connect([this](const std::string& u) { events.push_back("login_success " + u); });
    a.login_failed.connect([this](const std::string& r) { events.push_back("login_failed " + r); });
    a.character_selected.connect([this](const Dict& c) { events.push_back("character_selected " + c.dump()); });
    a.character_select_failed.connect(
        [this](const std::string& r) { events.push_back("character_select_failed " + r); });
    a.inventory_updated.connect([this](const Dict& i) { events.push_back("inventory_updated " + i.dump()); });
    a.equip_updated.connect([this](const Dict& e) { events.push_back("equip_updated " + e.dump()); });
  }

  FakeTransport& fake() { return *fakes.back(); }
  // One frame of `s` seconds for the client and the tree.
  void step(double s) {
    clock.advance_sec(s);
    net->tick(s);
    tree->step(s);
  }
  void establish() {
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
  }
  void feed_line(const std::string& line) {
    fake().inject(line + "\n");
    net->tick(0.0);
  }
  Dict last_sent() {
    auto all = fake().sent_json();
    return all.empty() ? Dict() : all.back();
  }
  // Connected to the login endpoint and logged in as bob.
  void logged_in(const std::string& token = "TOK-1") {
    establish();
    auth->login("bob", "s3nh4-forte");
    feed_line(R"({"type":"login_response","success":true,"username":"bob","token":")" + token + "\"}");
    ASSERT_EQ(auth->get_current_user(), "bob");
    events.clear();
  }
};

}  // namespace client::test
