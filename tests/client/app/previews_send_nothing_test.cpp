// Every touch preview (its path under "ui/mobile/" ending in "_preview"):
// those of the development scenes and the screens' own, built headless with the real network
// client connected over a fake transport and run for 2 s of fake time,
// sends nothing beyond the connection's own keep-alive: previews feed
// samples and start no request.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/debug/dev_tools.h"
#include "client/dev/register_dev_scenes.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/ui/mobile/screens/character/character_previews.h"
#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "client/ui/mobile/screens/previews/register_screen_previews.h"
#include "client/ui/mobile/previews/component_samples.h"
#include "client/ui/mobile/previews/hud_samples.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/router/ui_router.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/gui.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::test::FakeTransport;

// Searching backwards from position 0 can match only at the very start, which makes it a prefix
// test. The length is compared before the subtraction, so that the subtraction cannot wrap.
// "ui/mobile/a_preview" passes, "ui/mobile/a_previews" does not.
bool is_touch_preview(const std::string& p) {
  const std::string end = "_preview";
  return p.rfind("ui/mobile/", 0) == 0 && p.size() > end.size() && p.compare(p.size() - end.size(), end.size(), end) == 0;
}

// The registry is filled once per test and shared by the runs, while each run builds its own
// clock, tree, client and router, so nothing one preview queues or sends is counted for the next.
class PreviewsSendNothing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deferred calls, settings and kit textures are held outside the fixture, so what an earlier
    // test left there is dropped before the scenes are registered.
    engine::clear_deferred();
    SettingsStore::unload();
    KitTextures::clear();
    ASSERT_TRUE(engine::vfs::init(""));
    debug::DevTools tools;
    dev::register_dev_scenes(registry, tools);
    register_screen_previews(registry);
    register_craft_pet_previews(registry);
    register_character_previews(registry);
  }
  void TearDown() override {
    KitTextures::clear();
    engine::vfs::deinit();
    SettingsStore::unload();
  }
  // The sends of one preview's first 2 s ("": of none), in a fresh tree
  // and session.
  std::vector<std::string> run(const std::string& path) {
    // The clock stands outside the inner block, so everything built in there is also destroyed
    // under fake time.
    engine::FakeClock clock{50'000'000};
    engine::ClockOverride use_clock{clock};
    std::vector<std::string> sent;
    {
      engine::SceneTree tree;
      engine::Gui::of(tree).set_viewport_size({844, 390});
      NetworkClient net(NetConfig{});
      std::shared_ptr<FakeTransport> fake;
      // The factory keeps a shared handle in the local variable while the client gets a proxy to
      // the same transport. The handle is empty until connecting calls the factory, so the status
      // can be set only after that.
      net.set_transport_factory([&fake](const std::string&, int) {
        fake = std::make_shared<FakeTransport>(false);
        return FakeTransport::proxy(fake);
      });
      net.connect_to_server("127.0.0.1", 7777);
      fake->set_status(engine::net::TransportStatus::Connected);
      // A tick of zero length lets the client notice the connection; whatever it sends on
      // connecting is then cleared and does not count against the preview.
      net.tick(0.0);
      fake->clear_sent();
      engine::services::Scoped<NetworkClient> serve_net(&net);
      // The router gets an empty registry of its own; the previews are created from the fixture's.
      engine::SceneRegistry screens;
      UIRouter::Inputs in;
      in.args = {"--ui=mobile"};
      UIRouter router(in, &screens);
      engine::services::Scoped<UIRouter> serve_router(&router);
      engine::services::add(tree, std::make_unique<HUDManager>());
      auto* text = engine::services::add(tree, std::make_unique<MobileWorldText>());
      engine::services::Scoped<MobileNameplateStyle> serve_style(text);
      engine::services::Scoped<MobileCombatText> serve_numbers(text);
      if (!path.empty()) {
        std::unique_ptr<engine::Node> made = registry.create(path);
        EXPECT_NE(made, nullptr);
        if (made) tree.get_root()->add_child(std::move(made));
      }
      // 200 steps of 10 ms make the 2 s. The clock moves first, so the tree and the client both
      // see the new time in the same step.
      for (int i = 0; i < 200; ++i) {
        clock.advance_usec(10'000);
        tree.step(0.01);
        net.tick(0.01);
      }
      // Read before the teardown, so that nothing sent while nodes are freed is counted.
      sent = fake->sent_types();
      // The tree was declared first and would be destroyed last, so its nodes are freed here while
      // the client, the router and their service entries still exist.
      tree.get_root()->free_children();
      engine::clear_deferred();
    }
    return sent;
  }
  engine::test::ScopedTempDir tmp{"quintarra-previews-send"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  engine::SceneRegistry registry;
};

TEST_F(PreviewsSendNothing, NoTouchPreviewSendsAnythingInItsFirstTwoSeconds) {
  std::vector<std::string> previews;
  for (const std::string& p : registry.paths())
    if (is_touch_preview(p)) previews.push_back(p);
  // The kit's and the HUD's previews at least, with the screens' own.
  for (const ComponentPreviewScene& s : COMPONENT_PREVIEW_SCENES)
    EXPECT_NE(std::find(previews.begin(), previews.end(), s.path), previews.end()) << s.path;
  for (const char* p : {HUD_COMBAT_PREVIEW_SCENE, HUD_STATUS_PREVIEW_SCENE, HUD_TOP_PREVIEW_SCENE,
                        WORLD_STRIP_PREVIEW_SCENE})
    EXPECT_NE(std::find(previews.begin(), previews.end(), p), previews.end()) << p;
  // Without a lower bound, an almost empty list would let the loop below pass while checking next
  // to nothing.
  EXPECT_GT(previews.size(), 30u);
  // The connection's own keep-alive runs without any preview.
  const std::vector<std::string> alone = run("");
  for (const std::string& t : alone) EXPECT_EQ(t, "ping");
  for (const std::string& p : previews) {
    SCOPED_TRACE(p);
    // The whole list is compared, not just the types in it: one ping more than the run without a
    // preview fails too.
    EXPECT_EQ(run(p), alone);
  }
}

}  // namespace
}  // namespace client
