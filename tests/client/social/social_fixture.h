#pragma once
// The social services' ground: the real network client and session hub over
// an in-memory transport, in a scene tree driven by a fake clock (monotonic
// and Unix time), with the HUD hub and the hero holder installed and the
// settings store on a scratch user folder. Server lines go in through the
// ordinary dispatch; every sent line is recorded; every notice and chat log
// line of the HUD hub is recorded in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"

namespace client::test {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

class SocialFixture : public AppRunGuards, public ::testing::Test {
 protected:
  // Monotonic time well after program start; Unix time 2027-01-15 (ms).
  static constexpr int64_t UNIX_START_MS = 1'800'000'000'000;
  engine::FakeClock clock{100'000'000, UNIX_START_MS};
  engine::ClockOverride clock_guard{clock};
  engine::SceneRegistry scenes;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::SceneTree> tree;
  AuthManager* auth = nullptr;
  HUDManager* hud = nullptr;
  GameSession* session = nullptr;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  // "notify <text>" and "log <channel> <text>", in order.
  std::vector<std::string> hud_events;

  void SetUp() override {
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    for (const char* path : {AuthManager::LOGIN_SCENE, AuthManager::WORLD_SELECT_SCENE})
      scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->set_transport_factory([this](const std::string& host, int) {
      auto f = std::make_shared<FakeTransport>(host.starts_with("ws"));
      fakes.push_back(f);
      return FakeTransport::proxy(f);
    });
    // A fresh tree is a fresh services registry and settings store.
    tree = std::make_unique<engine::SceneTree>();
    tree->set_scene_registry(&scenes);
    engine::services::install<NetworkClient>(net.get());
    hud = engine::services::add(*tree, std::make_unique<HUDManager>());
    hud->notification_sent.connect([this](const std::string& t, engine::Color) { hud_events.push_back("notify " + t); });
    hud->log_line.connect([this](const std::string& ch, const std::string& t, engine::Color) {
      hud_events.push_back("log " + ch + " " + t);
    });
    session = engine::services::add(*tree, std::make_unique<GameSession>());
    auth = engine::services::add(*tree, std::make_unique<AuthManager>(net.get()));
    connect();
  }
  void TearDown() override {
    tree.reset();
    net.reset();
    engine::vfs::deinit();
  }

  FakeTransport& fake() { return *fakes.back(); }
  engine::Node* root() { return tree->root(); }
  // The world scene's root ("World" under the tree's root), made on first use.
  engine::Node* world() {
    if (auto* w = root()->find_child("World", false)) return w;
    return root()->add_child(std::make_unique<engine::Node>("World"));
  }

  // ---- the link
  void connect() {
    net->connect_to_server("127.0.0.1", 7777);
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
  }
  // The server closes the link (the client then plans a reconnect).
  void drop() {
    fake().set_status(TransportStatus::None);
    net->tick(0.0);
  }
  // A fresh link after a drop, with a login answer for `user`.
  void reconnect(const std::string& user = "bob") {
    step(NetworkClient::BACKOFF_S[4] + 1.0);
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
    login_as(user);
  }
  void login_as(const std::string& user = "bob") {
    server(R"({"type":"login_response","success":true,"username":")" + user + R"(","token":"TOK"})");
  }

  // ---- the server
  // One server line, handled at once through the ordinary dispatch.
  void server(const std::string& line) {
    fake().inject(line + "\n");
    net->tick(0.0);
  }
  void server(const char* line) { server(std::string(line)); }
  void server(const Dict& msg) { server(msg.dump()); }

  // ---- what went out
  std::vector<Dict> sent() { return fake().sent_json(); }
  // Sent lines of one type, heartbeats and others left out.
  std::vector<Dict> sent_of(const std::string& type) {
    std::vector<Dict> out;
    for (auto& d : fake().sent_json())
      if (engine::get_str(d, "type") == type) out.push_back(d);
    return out;
  }
  Dict last_sent_of(const std::string& type) {
    auto all = sent_of(type);
    return all.empty() ? Dict() : all.back();
  }
  void clear_sent() { fake().clear_sent(); }

  // ---- time
  // One frame of `s` seconds for the client and the tree.
  void step(double s) {
    clock.advance_sec(s);
    net->tick(s);
    tree->step(s);
  }
  // Deferred calls and queued frees of the tree, no time passing.
  void settle() { tree->step(0.0); }
  void set_unix_ms(int64_t ms) { clock.set_unix_ms(ms); }
  int64_t unix_ms() const { return clock.unix_time_ms(); }

  // ---- settings (the store of this tree, its file in the scratch user folder)
  void set_setting(const std::string& section, const std::string& key, engine::ConfigValue value) {
    SettingsStore::set_value(section, key, std::move(value));
  }
  std::string setting_str(const std::string& section, const std::string& key) {
    return SettingsStore::get_string(section, key);
  }
  // The saved file's text ("" when never saved).
  std::string saved_settings() {
    auto text = engine::files::read_all(engine::user_dir::path(SettingsStore::FILE_NAME));
    return text ? *text : std::string();
  }
};

}  // namespace client::test
