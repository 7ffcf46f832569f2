// At start-up the updater is made first and mounts the verified patch of the
// user's store before any other service and the first scene: the login
// screen then shows the patched version, and the requests carry it.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/app/startup.h"
#include "client/entry/entry_scenes.h"
#include "client/entry/login_screen.h"
#include "client/net/network_client.h"
#include "client/update/updater.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/crypto/crypto.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/label.h"
#include "support/fake_transport.h"
#include "support/pack_builder.h"
#include "support/scoped_temp_dir.h"
#include "support/test_pki.h"

namespace client {
namespace {

using engine::Dict;

// Works in three stages: an installed build of version 12 is mounted, a signed patch of version 13
// is laid in the user store, then the services and the login scene start and must all report 13.
TEST(UpdateStartup, AStoredPatchIsVerifiedAndMountedBeforeTheFirstScene) {
  engine::test::ScopedTempDir user("quintarra-upd-app");
  engine::user_dir::ScopedOverride user_override(user.path());
  engine::FakePlatform fake;
  fake.set_headless(true);  // nothing fetched: only the start-up mount
  engine::ScopedPlatformOverride over(fake);
  engine::test::RsaKey key;
  // The host list is shared, changeable state reached by reference, so a copy is kept to put back
  // at the end.
  const auto saved_hosts = update::allowed_hosts();
  update::allowed_hosts() = {"dl.test"};

  // The installed build: the real data, with this test's key and version.
  ASSERT_TRUE(engine::vfs::init(engine::vfs::discover_base_dir()));
  // Mounted after the real data, this pack supplies the public half of `key`, so the manifest
  // signed below can be verified.
  engine::test::PackBuilder build;
  build.add("data/update_pubkey.pem", key.public_pem())
      .add("data/game_info.json", R"({"version_code":12,"base_code":10,"version_name":"1.2.0"})");
  ASSERT_TRUE(build.write(user.file("build.zip")));
  ASSERT_TRUE(engine::vfs::mount_pack(user.file("build.zip")));

  engine::test::PackBuilder patch;
  patch.add("data/game_info.json", R"({"version_code":13,"base_code":10,"version_name":"1.3.0"})");
  // One string serves as the stored file and as the source of its hash and size; building the pack
  // again could give bytes that no longer match the manifest.
  const std::string pack = patch.bytes();
  // The manifest agrees with the build: base_code 10 equals the installed base, 13 is above the
  // installed 12, and the engine value is asked of the running code.
  const Dict m = {{"version", "1.3.0"},
                  {"versionCode", 13},
                  {"min_supported_code", 0},
                  {"notes_pt", ""},
                  {"released_at", "2026-12-01T10:00:00Z"},
                  {"patch",
                   {{"base_code", 10},
                    {"engine", update::engine_mm()},
                    {"pck_url", "https://dl.test/p.pck"},
                    {"pck_sha256", engine::crypto::sha256_hex(pack)},
                    {"pck_size", pack.size()}}}};
  // The signature covers exact bytes, so the text that is stored is the very text that is signed.
  const std::string raw = engine::to_compact(m);
  ASSERT_TRUE(user.put("patches/13/patch.pck", pack));
  ASSERT_TRUE(user.put("patches/13/manifest.json", raw));
  ASSERT_TRUE(user.put("patches/13/manifest.sig", key.sign(raw)));

  {
    engine::SceneTree tree;
    auto fake_link = std::make_shared<engine::test::FakeTransport>();
    auto net = std::make_unique<NetworkClient>();
    net->set_transport_factory(
        [fake_link](const std::string&, int) { return engine::test::FakeTransport::proxy(fake_link); });
    // Installed as a raw pointer; the unique_ptr keeps ownership, so `net` has to outlive every
    // use through the services.
    engine::services::install(net.get());
    create_global_services(tree);
    auto* updater = engine::services::get<update::Updater>();
    ASSERT_NE(updater, nullptr);
    const auto names = engine::services::names();
    // Gives a service's place in the list; a missing name gives the list's size, so an absent
    // Updater fails the comparison below.
    const auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("Updater"), at("FrameBudget"));
    EXPECT_LT(at("UIScaleManager"), at("DiscordPresence"));
    EXPECT_EQ(updater->patches_loaded, std::vector<int64_t>{13});
    EXPECT_EQ(updater->apk_base_code, 10);
    ASSERT_NE(engine::services::get<NetUpdates>(), nullptr);
    EXPECT_EQ(engine::services::get<NetUpdates>()->client_fields(),
              (Dict{{"clientCode", 13}, {"clientVersion", "1.3.0"}, {"platform", "linux"}}));

    engine::SceneRegistry scenes;
    register_entry_scenes(scenes);
    tree.set_scene_registry(&scenes);
    ASSERT_TRUE(tree.change_scene(LoginScreen::SCENE));
    // One step of zero seconds runs the tree without advancing time before the current scene is
    // read.
    tree.step(0);
    auto* login = dynamic_cast<LoginScreen*>(tree.current_scene());
    ASSERT_NE(login, nullptr);
    // Both parts come from the patch's game_info; the build's own would read 1.2.0 and 12.
    EXPECT_EQ(login->version_label()->get_text(), "v1.3.0 (13)");
    // The login scene and deferred calls go while the registry, `net` and the tree still exist.
    tree.get_root()->free_children();
    engine::clear_deferred();
  }
  update::allowed_hosts() = saved_hosts;
  engine::vfs::init(engine::vfs::discover_base_dir());
}

}  // namespace
}  // namespace client
