// Every touch-screen preview scene, built headless: it fills the window,
// holds its screen fresh as child 0 with the side margins, reaches the
// state its settings name with the sample records, and sends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/previews/guild_previews.h"
#include "client/ui/mobile/screens/previews/npc_previews.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "client/ui/mobile/screens/previews/progress_previews.h"
#include "client/ui/mobile/screens/previews/quest_menu_previews.h"
#include "client/ui/mobile/screens/previews/register_screen_previews.h"
#include "client/ui/mobile/screens/previews/social_previews.h"
#include "client/ui/mobile/screens/social/amigos/party_card.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "support/scoped_temp_dir.h"
#include "preview_checks.h"

namespace client::test {
namespace {

using engine::Dict;
namespace ps = preview_samples;

// Records message types and passes nothing on. It lives in the unnamed namespace, so another test
// file can have a class of the same name in the same program without the two clashing.
class KeptNetwork : public NetworkClient {
 public:
  KeptNetwork() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(engine::get_str(msg, "type")); }
  std::vector<std::string> sent;
};

class ScreenPreviews : public ::testing::Test {
 protected:
  // The deferred calls, the kit textures and the file system belong to the whole process, so what
  // an earlier test left is dropped first. If the file system fails to start, the fatal check
  // keeps the test body from running, while TearDown still runs.
  void SetUp() override {
    engine::clear_deferred();
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  // Runs while the fixture's members are still alive, so the network and the HUD are registered
  // until after this. The textures are dropped before the file system is closed.
  void TearDown() override {
    engine::clear_deferred();
    KitTextures::clear();
    engine::vfs::deinit();
  }
  // The scene in a fresh tree of `size`, run for `frames` frames.
  void run(engine::SceneTree& tree, std::unique_ptr<PreviewFrame> preview, engine::Vector2 size, int frames,
           double dt = 1.0 / 60) {
    engine::Gui::of(tree).set_viewport_size(size);
    auto page = std::make_unique<engine::Control>("Page");
    page->set_size(size);
    page->set_theme(MobileTheme::get_theme());
    page->add_child(std::move(preview));
    tree.change_scene_to_node(std::move(page));
    for (int i = 0; i < frames; ++i) tree.step(dt);
  }

  // The folder comes before the override that points at it, so on the way out the override is
  // lifted first and the folder goes last.
  engine::test::ScopedTempDir tmp{"quintarra-screen-previews"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  KeptNetwork net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
};

TEST_F(ScreenPreviews, EveryScenePutsItsFreshScreenInTheStateItsSettingsName) {
  const std::map<std::string, Check> expect = checks();
  const std::vector<ScreenPreviewScene> scenes = screen_preview_scenes({});
  // With equal counts and, below, a check found for each scene, no check is left over either, as
  // long as no two scenes share a path.
  ASSERT_EQ(scenes.size(), expect.size()) << "a scene without its check, or a check without its scene";
  for (const ScreenPreviewScene& scene : scenes) {
    SCOPED_TRACE(scene.path);
    auto it = expect.find(scene.path);
    ASSERT_NE(it, expect.end());
    engine::SceneTree tree;
    std::unique_ptr<PreviewFrame> made = scene.make();
    PreviewFrame* p = made.get();
    // Long enough for the dialogue's taps at 0.2 s.
    run(tree, std::move(made), {844, 390}, 30);
    ASSERT_TRUE(p->ready());
    EXPECT_EQ(p->get_size(), engine::Vector2(844, 390)) << "the preview fills the window";
    MScreen* s = p->screen_base();
    ASSERT_NE(s, nullptr) << "the screen is child 0";
    EXPECT_EQ(s->margins().left, 12);
    EXPECT_EQ(s->margins().right, 12);
    EXPECT_EQ(s->margins().top, 0);
    // Compares two truths, so it works both ways: the trade scene must be the panel on the right,
    // and no other scene may be.
    EXPECT_EQ(s->presentation() == MScreen::Presentation::PANEL_RIGHT, scene.path == TradePreview::PATH);
    EXPECT_FALSE(s->has_meta(MScreen::SCREEN_ID_META)) << "made fresh, not opened by a host";
    it->second(*p);
    EXPECT_TRUE(net.sent.empty()) << net.sent.front();
    // Frees the scene while the network and the HUD still exist, then drops the calls it left
    // queued, which would otherwise wait in the shared queue for the next scene's tree.
    tree.get_root()->free_children();
    engine::clear_deferred();
  }
}

TEST_F(ScreenPreviews, RequestHintsCountFromTheClockAndTheExpiredOneCannotBeAccepted) {
  engine::SceneTree tree;
  auto p = std::make_unique<FriendsPreview>();
  // The settings are given before the preview enters the tree, as run() adds it and steps it at
  // once.
  p->seg = "requests";
  p->requests = 3;
  FriendsPreview* preview = p.get();
  run(tree, std::move(p), {844, 390}, 3);
  FriendsScreen& s = *preview->screen();
  const double now = engine::clock().unix_time();
  struct Case {
    const char* id;
    const char* hint;
    bool expired;
  };
  const Case cases[] = {{"r1", "expira em 3d", false}, {"r2", "expira em 5h", false}, {"r3", "expirado", true}};
  ASSERT_EQ(s.model().requests().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    const Dict& r = s.model().requests()[i];
    EXPECT_EQ(engine::get_str(r, "id"), c.id);
    // The hint is worked out here from the record and the current time, while the button comes
    // from the built row. Comparing both with the same expected flag shows that the row follows
    // the record: r3 reads "expirado" and its button is disabled, but it still has one.
    const auto e = FriendsScreenModel::expiry(r, now);
    EXPECT_EQ(e.hint, c.hint);
    EXPECT_EQ(e.expired, c.expired);
    MButton* accept = s.accept_button(c.id);
    ASSERT_NE(accept, nullptr) << "the expired row stays listed";
    EXPECT_EQ(accept->is_disabled(), c.expired);
  }
  tree.get_root()->free_children();
}

TEST_F(ScreenPreviews, TheAnsweredRequestWaitsForTheScreensOwnTimeOutAndTheLoadingListForever) {
  // Has to match the screen's own time-out. The cases stop one second before and one second after
  // it, at 7 s and 9 s, so that a small difference in when the wait starts does not matter.
  const double REQ_TIMEOUT_S = 8;
  struct Case {
    const char* path;
    double run_s;
    bool busy, loaded;
    const char* message;
  };
  const std::string D = "ui/mobile/screens/Amigos/";
  const Case cases[] = {{"amigos_busy_preview", REQ_TIMEOUT_S - 1, true, true, ""},
                        {"amigos_busy_preview", REQ_TIMEOUT_S + 1, false, true, FriendsScreenModel::WAITING},
                        {"amigos_loading_preview", 60, false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " after " + std::to_string(c.run_s) + " s");
    for (ScreenPreviewScene& scene : screen_preview_scenes({})) {
      if (scene.path != D + c.path) continue;
      engine::SceneTree tree;
      std::unique_ptr<PreviewFrame> made = scene.make();
      auto* p = dynamic_cast<FriendsPreview*>(made.get());
      ASSERT_NE(p, nullptr);
      // Steps of 0.1 s keep long waits cheap: 7 s takes 70 steps, 9 s takes 90 and the full minute
      // 600. No real time is waited for.
      run(tree, std::move(made), {844, 390}, int(c.run_s * 10), 0.1);
      FriendsScreen& s = *p->screen();
      EXPECT_EQ(s.model().busy("r1"), c.busy);
      EXPECT_EQ(s.model().loaded(), c.loaded);
      EXPECT_EQ(s.model().message().text, c.message);
      tree.get_root()->free_children();
      engine::clear_deferred();
    }
  }
  EXPECT_TRUE(net.sent.empty()) << net.sent.front();
}

TEST_F(ScreenPreviews, TheSkillsSwitchIsABareWordAmongTheUserArguments) {
  struct Case {
    std::vector<std::string> args;
    bool spec;
  };
  // Leading dashes are optional and the position is free, as {"x", "-spec"} shows. The rest must
  // be the whole word: "--specs" is longer and "--state=spec" only ends in it, so both are
  // refused.
  const Case cases[] = {{{}, false},      {{"spec"}, true},         {{"--spec"}, true},
                        {{"--specs"}, false}, {{"--state=spec"}, false}, {{"x", "-spec"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "none" : c.args.back());
    EXPECT_EQ(SkillsPreview::spec_switch(c.args), c.spec);
  }
  engine::SceneRegistry r;
  register_screen_previews(r);
  // Goes through the same scene list that the other tests build from, so a scene that can be made
  // but is not in the registry is named here by its path.
  for (const ScreenPreviewScene& s : screen_preview_scenes({})) EXPECT_TRUE(r.has(s.path)) << s.path;
}

}  // namespace
}  // namespace client::test
