#include "mobile_entry_run.h"

#include "client/entry/entry_neighbours.h"
#include "client/entry/entry_scenes.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui/mobile/entry/register_mobile_entry.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/ui/control.h"
#include "support/screen_touch.h"

namespace client::test {

namespace {

// The start-up's relay: a desktop entry screen asks the router to hand over.
class RouterNeighbours : public EntryNeighbours {
 public:
  explicit RouterNeighbours(UIRouter& r) : _r(r) {}
  bool redirect_entry(engine::Node* screen) override { return _r.redirect_entry(screen); }
  // The login's version line is built from this name and the code below, and the tests expect
  // "v1.4.2 (142)".
  std::string version_name() const override { return "1.4.2"; }
  int version_code() const override { return 142; }
  // Records the address and opens nothing, so no browser starts during a run.
  void open_url(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;

 private:
  UIRouter& _r;
};

}  // namespace

// Defined here to keep the router relay out of the header. The guard holds a raw pointer to the
// neighbours and is declared after them, so it is destroyed first.
struct MobileEntryRun::Installed {
  std::unique_ptr<RouterNeighbours> neighbours;
  std::unique_ptr<engine::services::Scoped<EntryNeighbours>> guard;
};

MobileEntryRun::MobileEntryRun() {
  phone.name = "android";
  phone.touch = true;
}

// Defaulted here and not in the header, because the unique_ptr to Installed needs the complete
// type to destroy it.
MobileEntryRun::~MobileEntryRun() = default;

// Returns false with the reason in `why` at the first step that fails, leaving what was already
// set up for TearDown to release.
bool MobileEntryRun::start(const EntrySize& size, bool server) {
  engine::clear_deferred();
  user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  SettingsStore::unload();
  KitTextures::clear();
  phone.native_area = size.cutouts;
  platform_guard = std::make_unique<engine::ScopedPlatformOverride>(phone);
  if (server && !game.start()) {
    why = "the stand-in game did not start";
    return false;
  }
  // A port nothing listens on stands for a server that is down.
  const int port = server ? game.server.port() : 1;
  // The login and the first world share the game's port, while the second world has port 1 in
  // either case. With `server` false all three point at port 1.
  const std::string servers = engine::format(
      R"({"login":{"host":"127.0.0.1","port":%d},"worlds":[{"id":"w1","name":"Aurora","host":"127.0.0.1","port":%d},)"
      R"({"id":"w2","name":"Brisa","host":"127.0.0.1","port":1}]})",
      {port, port});
  // The order counts: the file system is up first, then the file is written, and only then is its
  // folder mounted over the data.
  if (!engine::vfs::init() || !tmp.put("over/data/servers.json", servers) ||
      !engine::vfs::mount_pack(tmp.path() + "/over")) {
    why = "no data folder";
    return false;
  }
  screen = std::make_unique<engine::test::ScreenTest>();
  // The last size is never below 1920x1080 nor below the window on either axis: 844x390 gives
  // 1920x1080 and 2048x1536 gives 2048x1536.
  if (!screen->open({size.w, size.h}, &why, {std::max(size.w, 1920), std::max(size.h, 1080)})) return false;
  engine::SceneTree& tree = screen->tree();
  tree.set_scene_registry(&registry);
  register_entry_scenes(registry);
  register_mobile_entry_scenes(registry);

  // The network client comes first because the AuthManager is built with its pointer.
  auto* net = engine::services::add(tree, std::make_unique<NetworkClient>(NetConfig{}));
  engine::services::add(tree, std::make_unique<AuthManager>(net));
  engine::services::add(tree, std::make_unique<GameSession>());
  engine::services::add(tree, std::make_unique<HUDManager>());
  UIRouter::Inputs in;
  in.args = {"--ui=mobile"};
  router = engine::services::add(tree, std::make_unique<UIRouter>(in, &registry));
  _installed = std::make_unique<Installed>();
  // Needs the router's reference, so it can only be made once the router is a service.
  _installed->neighbours = std::make_unique<RouterNeighbours>(*router);
  _installed->guard = std::make_unique<engine::services::Scoped<EntryNeighbours>>(_installed->neighbours.get());
  // The entry presenter's probes stay on loopback.
  router->apply_mobile_window();
  // Asks for the desktop login's path; the 30 frames leave time for the hand-over before a test
  // looks at the scene.
  tree.change_scene(EntryPresenter::LOGIN);
  frames(30);
  return true;
}

// Tests with several rounds call this themselves, and gtest calls it once more at the end, so it
// must bear a run with no screen. The nodes are freed while the tree still lives, then the pending
// deferred calls are dropped, and the platform and user folder go last.
void MobileEntryRun::TearDown() {
  if (screen) screen->tree().get_root()->free_children();
  engine::clear_deferred();
  _installed.reset();
  screen.reset();
  // The tree's services owned the router, so this pointer is dead once the screen is gone.
  router = nullptr;
  game.server.stop();
  SettingsStore::unload();
  KitTextures::clear();
  engine::vfs::deinit();
  platform_guard.reset();
  user.reset();
}

// Time is counted in frames at 60 to the second, not by the clock: the default 5 seconds are at
// most 300 frames. The condition is checked before each frame and once after the last, so zero
// seconds still checks it once.
bool MobileEntryRun::until(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < int(seconds * 60); ++i) {
    if (done()) return true;
    screen->frames(1);
  }
  return done();
}

engine::Node* MobileEntryRun::scene() const { return screen->tree().current_scene(); }
std::string MobileEntryRun::scene_path() const { return screen->tree().current_scene_path(); }

// Halves are cut to whole pixels: a control at x 10 with a width of 25 gives 22.
engine::Vector2i MobileEntryRun::centre(const engine::Control& c) const {
  const engine::Rect2i r = screen->rect_of(c);
  return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
}

void MobileEntryRun::tap(const engine::Control& c) {
  engine::test::tap_at(*screen, centre(c));
  screen->frames(3);
}

void MobileEntryRun::type_into(const engine::Control& c, const std::string& text) {
  tap(c);
  screen->type(text);
  screen->frames(2);
}

// A mismatch is recorded without ending the test, so the steps after a picture still run.
void MobileEntryRun::compare(const std::string& name) {
  const engine::Image img = screen->shot(name);
  std::string message;
  EXPECT_TRUE(
      engine::test::matches_reference(img, "tests/client/ui/mobile/entry/references/" + name + ".png", &message))
      << message;
}

}  // namespace client::test
