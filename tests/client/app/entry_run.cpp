/*
 * Builds the client around in-memory transports and walks it from login to the hero list. start
 * sets up the user folder, data, window, services and scenes in that order, and TearDown takes
 * them down. The walking helpers build on each other: to_heroes calls to_worlds, which calls
 * log_in, and each feeds the server's answers as JSON lines. The transports collected in fakes are
 * shared by them all, with the newest one taking status changes and incoming lines.
 */
#include "entry_run.h"
#include "still_flames.h"

#include <iostream>

#include "client/entry/char_select_screen.h"
#include "client/entry/entry_scenes.h"
#include "client/hud/loading/loading_screen.h"
#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "client/app/startup.h"
#include "client/world/world_scene.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"

namespace client::test {

using engine::test::FakeTransport;

// On false, why holds the reason, and whatever was already set up stays in the members for
// TearDown to release.
bool EntryRun::start(ScreenSize size, std::string* why) {
  tag = size.tag;
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  engine::clear_deferred();
  // The shipped data and fonts, as the installed client reads them.
  if (!engine::vfs::init()) {
    if (why) *why = "no data folder";
    return false;
  }
  // Two worlds, so the road passes the world list; mounted over the
  // shipped data as a patch would be.
  if (!tmp.put("over/data/servers.json", servers) || !engine::vfs::mount_pack(tmp.path() + "/over")) {
    if (why) *why = "could not lay the server list over the data";
    return false;
  }
  screen = std::make_unique<engine::test::ScreenTest>();
  if (!screen->open({size.w, size.h}, why)) return false;
  engine::SceneTree& tree = screen->tree();

  auto client = std::make_unique<NetworkClient>(NetConfig{});
  if (!real_network)
    client->set_transport_factory([this](const std::string& host, int) {
      // The client gets a proxy while fakes keeps a shared pointer to the transport behind it, so
      // a test can still feed it and read what was sent.
      auto f = std::make_shared<FakeTransport>(host.starts_with("ws"));
      fakes.push_back(f);
      return FakeTransport::proxy(f);
    });
  net = engine::services::add(tree, std::move(client));
  // The client's own start-up, as main runs it.
  client::start(screen->app());
  // Looked up only now because client::start has to run before the service can be found; net and
  // auth are borrowed pointers that TearDown nulls.
  auth = engine::services::get<AuthManager>();
  // Probes never leave the process: every probe socket fails to start.
  const auto no_probe = [](const std::string&, int) { return std::unique_ptr<engine::net::Transport>(); };
  auto& scenes = engine::SceneRegistry::global();
  // Registered after client::start and before the scene change, so the login screen is built by
  // this factory and its probes get a null transport.
  scenes.add(LoginScreen::SCENE, [no_probe] { return std::make_unique<LoginScreen>(no_probe); });
  scenes.add(WorldSelectScreen::SCENE, [no_probe] { return std::make_unique<WorldSelectScreen>(no_probe); });
  tree.change_scene(LoginScreen::SCENE);
  settle();
  return true;
}

void EntryRun::TearDown() {
  // Nodes go while the window and services still exist; deferred calls are cleared next, so none
  // queued while freeing runs later against a dead node.
  if (screen) screen->tree().get_root()->free_children();
  engine::clear_deferred();
  screen.reset();
  fakes.clear();
  net = nullptr;
  auth = nullptr;
  engine::vfs::deinit();
  user_dir.reset();
}

void EntryRun::establish() {
  // fake() takes the back of the vector, which is undefined when it is empty. A failed ASSERT
  // leaves only this helper, and the caller carries on.
  ASSERT_FALSE(fakes.empty());
  fake().set_status(engine::net::TransportStatus::Connected);
  screen->frames(1);
}

void EntryRun::feed_line(const std::string& line) {
  ASSERT_FALSE(fakes.empty());
  // The newline ends the message, and the frame that follows lets the client read it.
  fake().inject(line + "\n");
  screen->frames(1);
}

std::vector<engine::Dict> EntryRun::sent() {
  std::vector<engine::Dict> all;
  for (const auto& f : fakes)
    for (auto& d : f->sent_json()) all.push_back(std::move(d));
  return all;
}

// Sums over every link opened since start, so a message sent on an earlier connection still counts
// after the client moves to another.
int EntryRun::sent_count(const std::string& type) {
  int n = 0;
  for (const auto& f : fakes)
    for (const auto& t : f->sent_types()) n += t == type;
  return n;
}

void EntryRun::log_in() {
  auto* login = scene_as<LoginScreen>();
  ASSERT_NE(login, nullptr);
  // Lets a test call this whether or not it has already connected the link.
  if (fake().status() != engine::net::TransportStatus::Connected) establish();
  settle(5);
  screen->click(*login->username_edit());
  screen->type("bob");
  screen->tab();
  screen->type("s3nh4-forte");
  screen->enter();
  screen->frames(2);
  ASSERT_EQ(sent_count("login"), 1);
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"TOK-1"})");
  settle();
}

void EntryRun::to_worlds() {
  log_in();
  ASSERT_NE(scene_as<WorldSelectScreen>(), nullptr) << scene_path();
  feed_line(WORLDS);
  settle();
}

void EntryRun::to_heroes(const std::string& characters_json) {
  to_worlds();
  auto* worlds = scene_as<WorldSelectScreen>();
  ASSERT_NE(worlds, nullptr);
  const size_t links = fakes.size();
  screen->click(*worlds->enter_button());
  screen->frames(2);
  // Entering a world may open a second link. If fakes grew from 1 to 2, the new one is still
  // unconnected and fake() now means it; otherwise the current link carries on.
  if (fakes.size() > links) establish();
  feed_line(R"({"type":"world_selected","success":true,"worldId":"a","token":"TOK-A"})");
  feed_line(R"({"type":"character_list","characters":)" + characters_json + "}");
  settle();
  ASSERT_NE(scene_as<CharSelectScreen>(), nullptr) << scene_path();
}

engine::Node* EntryRun::scene() const { return screen->tree().current_scene(); }
std::string EntryRun::scene_path() const { return screen->tree().current_scene_path(); }

engine::Image EntryRun::shot_and_compare(const std::string& name) {
  // With name "register" and tag "1280x720" this gives "entry_register_1280x720", so each size has
  // its own reference.
  const std::string full = "entry_" + name + "_" + tag;
  still_flames(screen->tree());
  engine::Image img = screen->shot(full);
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/app/references/" + full + ".png", &message))
      << message;
  if (!message.empty()) std::cout << message << "\n";
  return img;
}

}  // namespace client::test
