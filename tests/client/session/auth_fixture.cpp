// The session hub's fixture, compiled once for every program that uses it.
#include "client/session/auth_fixture.h"

namespace client::test {

// Builds a session hub on a real network client whose transports are in-memory fakes, and gives
// tests the verbs to drive it. SetUp makes the client, the tree and the hub in that order. Tests
// then connect with establish, push server lines through feed_line, pass time with step, and read
// what the client sent or what wire recorded in events.
AuthFixture::AuthFixture() = default;
AuthFixture::~AuthFixture() = default;

void AuthFixture::SetUp() {
  // Written before the hub exists, because the first transport is already made for login.test:7001
  // when SetUp ends. LOGIN_HOST and LOGIN_PORT repeat this pair.
  write_servers(R"({"login":{"host":"login.test","port":7001}})");
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  for (const char* path : {AuthManager::LOGIN_SCENE, AuthManager::WORLD_SELECT_SCENE})
    scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
  net = std::make_unique<NetworkClient>(NetConfig{});
  // The client gets a proxy while fakes keeps the shared original, so fakes[0] can still be read
  // after a host switch has made a second transport.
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
  // Wired before the tree takes the hub, so events raised while it is being added are recorded
  // too.
  wire(*hub);
  auth = engine::services::add(*tree, std::move(hub));
}

void AuthFixture::TearDown() {
  // The hub was built on a raw pointer to the client, so the tree holding it goes first.
  // Transports and events already recorded stay in their vectors.
  tree.reset();
  net.reset();
  engine::vfs::deinit();
}

void AuthFixture::write_servers(const std::string& json) { ASSERT_TRUE(tmp.put("data/servers.json", json)); }

void AuthFixture::wire(AuthManager& a) {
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

void AuthFixture::step(double s) {
  // The clock moves first, so the client and the tree both run at the new time.
  clock.advance_sec(s);
  net->tick(s);
  tree->step(s);
}

void AuthFixture::establish() {
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
}

void AuthFixture::feed_line(const std::string& line) {
  fake().inject(line + "\n");
  // A zero tick lets the client read the injected line without any time passing.
  net->tick(0.0);
}

Dict AuthFixture::last_sent() {
  auto all = fake().sent_json();
  return all.empty() ? Dict() : all.back();
}

void AuthFixture::logged_in(const std::string& token) {
  establish();
  auth->login("bob", "s3nh4-forte");
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":")" + token + "\"}");
  ASSERT_EQ(auth->get_current_user(), "bob");
  // Drops the login_success just recorded, so a test's expected events start from an empty list.
  events.clear();
}

}  // namespace client::test
