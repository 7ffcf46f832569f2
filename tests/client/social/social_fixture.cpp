// The social services' fixture, compiled once for every program that uses it.
#include "social_fixture.h"

namespace client::test {

SocialFixture::SocialFixture() = default;
SocialFixture::~SocialFixture() = default;

void SocialFixture::SetUp() {
  // The user folder is redirected before the tree and its services are made, so the settings file
  // they read or write lies in the scratch folder.
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  for (const char* path : {AuthManager::LOGIN_SCENE, AuthManager::WORLD_SELECT_SCENE})
    scenes.add(path, [] { return std::make_unique<engine::Node>("StubScene"); });
  net = std::make_unique<NetworkClient>(NetConfig{});
  // Each connection gets its own fake, and fake() means the newest. The client receives a proxy
  // while fakes keeps the shared object, so a test can still inspect a transport after the client
  // has let go of it.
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

void SocialFixture::TearDown() {
  // The tree goes first because its services hold a raw pointer to the network client.
  tree.reset();
  net.reset();
  engine::vfs::deinit();
}

engine::Node* SocialFixture::world() {
  if (auto* w = root()->find_child("World", false)) return w;
  return root()->add_child(std::make_unique<engine::Node>("World"));
}

void SocialFixture::connect() {
  net->connect_to_server("127.0.0.1", 7777);
  fake().set_status(TransportStatus::Connected);
  // A tick with no time passing lets the client notice the status set on the transport.
  net->tick(0.0);
}

void SocialFixture::drop() {
  fake().set_status(TransportStatus::None);
  net->tick(0.0);
}

void SocialFixture::reconnect(const std::string& user) {
  // Waits one second longer than the backoff entry at index 4, so that the client has opened a new
  // transport. Without that wait fake() would still be the dropped one, and the status would be
  // set on the wrong object.
  step(NetworkClient::BACKOFF_S[4] + 1.0);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  login_as(user);
}

void SocialFixture::login_as(const std::string& user) {
  // The name is pasted into the JSON text unescaped, so it must not contain quotes or backslashes.
  server(R"({"type":"login_response","success":true,"username":")" + user + R"(","token":"TOK"})");
}

void SocialFixture::server(const std::string& line) {
  // The newline ends the message on the stream; the tick then reads and dispatches it before
  // returning.
  fake().inject(line + "\n");
  net->tick(0.0);
}

void SocialFixture::server(const Dict& msg) { server(msg.dump()); }

std::vector<Dict> SocialFixture::sent() { return fake().sent_json(); }

std::vector<Dict> SocialFixture::sent_of(const std::string& type) {
  std::vector<Dict> out;
  for (auto& d : fake().sent_json())
    if (engine::get_str(d, "type") == type) out.push_back(d);
  return out;
}

Dict SocialFixture::last_sent_of(const std::string& type) {
  auto all = sent_of(type);
  // An empty Dict stands for "nothing sent", so field reads on the result need no check first.
  return all.empty() ? Dict() : all.back();
}

void SocialFixture::clear_sent() { fake().clear_sent(); }

void SocialFixture::step(double s) {
  // The clock moves before the client and the tree run, so code that reads the time during this
  // frame sees the new value.
  clock.advance_sec(s);
  net->tick(s);
  tree->step(s);
}

void SocialFixture::settle() { tree->step(0.0); }

void SocialFixture::set_setting(const std::string& section, const std::string& key, engine::ConfigValue value) {
  SettingsStore::set_value(section, key, std::move(value));
}

std::string SocialFixture::setting_str(const std::string& section, const std::string& key) {
  return SettingsStore::get_string(section, key);
}

std::string SocialFixture::saved_settings() {
  // Reads the file on disk, not the store in memory, so a value that was set but not yet saved
  // does not appear here.
  auto text = engine::files::read_all(engine::user_dir::path(SettingsStore::FILE_NAME));
  return text ? *text : std::string();
}

}  // namespace client::test
