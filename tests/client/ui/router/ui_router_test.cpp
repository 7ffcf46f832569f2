// The interface mode rule, the entry twins, the breakpoint factor and the
// router's start.
#include "client/ui/router/ui_router.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/session/auth_fixture.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"

namespace client::test {
namespace {

using Mode = UIRouter::Mode;
using Args = std::vector<std::string>;

// The rows fix an order of precedence: arguments, then a phone platform, then the saved setting,
// then touch on a platform that is not a desktop. Among the arguments the first match decides, so
// "--ui=desktop" before "--touch=1" gives DESKTOP, while the reverse order gives MOBILE even
// against a desktop setting. An unknown value such as "--ui=tablet" matches nothing and the scan
// goes on to the next argument.
TEST(UIRouterMode, FirstMatchThenPhoneThenSettingThenTouchOffADesktop) {
  struct Case {
    const char* what;
    Args args;
    const char* os;
    bool web_android, touch;
    const char* setting;
    Mode want;
  };
  const Case cases[] = {
      {"nothing", {}, "linux", false, false, "auto", Mode::DESKTOP},
      {"desktop then touch", {"--ui=desktop", "--touch=1"}, "linux", false, false, "mobile", Mode::DESKTOP},
      {"touch then desktop", {"--touch=1", "--ui=desktop"}, "linux", false, false, "desktop", Mode::MOBILE},
      {"other args ignored", {"--ui=tablet", "x", "--ui=mobile"}, "linux", false, false, "auto", Mode::MOBILE},
      {"phone beats the setting", {}, "android", false, false, "desktop", Mode::MOBILE},
      {"argument beats the phone", {"--ui=desktop"}, "ios", false, false, "auto", Mode::DESKTOP},
      {"web phone", {}, "web", true, false, "auto", Mode::MOBILE},
      {"setting mobile", {}, "linux", false, false, "mobile", Mode::MOBILE},
      {"setting desktop on a touch web", {}, "web", false, true, "desktop", Mode::DESKTOP},
      {"touch desktop stays desktop", {}, "windows", false, true, "auto", Mode::DESKTOP},
      {"touch web goes mobile", {}, "web", false, true, "auto", Mode::MOBILE},
      {"an unknown setting is auto", {}, "linux", false, false, "tablet", Mode::DESKTOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::FakePlatform p;
    p.name = c.os;
    p.web_android = c.web_android;
    p.touch = c.touch;
    // The platform is rebuilt for every row and the override ends with the loop body, so one row's
    // values cannot reach the next. The platform is declared before the guard and so outlives it.
    engine::ScopedPlatformOverride guard(p);
    EXPECT_EQ(UIRouter::detect(c.args, c.setting), c.want);
  }
}

// Desktop mode refuses the new HUD whatever the switch and the setting say. In mobile mode the
// switch wins even over "old"; without it the setting must be exactly "new", so "other" counts as
// the old HUD.
TEST(UIRouterMode, NewHudOnlyInMobileModeByTheSwitchOrTheSetting) {
  struct Case {
    Mode mode;
    bool switch_on;
    const char* setting;
    bool want;
  };
  const Case cases[] = {
      {Mode::DESKTOP, true, "new", false}, {Mode::DESKTOP, false, "new", false},
      {Mode::MOBILE, false, "new", true},  {Mode::MOBILE, false, "old", false},
      {Mode::MOBILE, true, "old", true},   {Mode::MOBILE, false, "other", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << UIRouter::mode_name(c.mode) << " " << c.switch_on << " " << c.setting);
    const Args args = c.switch_on ? Args{"--hud=new"} : Args{};
    EXPECT_EQ(UIRouter::detect_new_hud(c.mode, args, c.setting), c.want);
  }
}

TEST(UIRouterWindow, BreakpointFactorStepsAtItsEdgesAndNeverFallsBelowOne) {
  struct Case {
    int w, h, k;
  };
  // The last three sizes are smaller than one step, down to an empty window. They must still give
  // 1, because the mobile base size is the window size divided by this factor.
  for (const Case& c : {Case{640, 360, 1}, Case{1152, 648, 1}, Case{1216, 684, 2}, Case{1280, 720, 2},
                        Case{1800, 1000, 2}, Case{1920, 1080, 3}, Case{2400, 1080, 3}, Case{2560, 1440, 4},
                        Case{543, 305, 1}, Case{10, 10, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(UIRouter::bp_k_for({c.w, c.h}), c.k);
  }
}

// No App is created here, so the router has no safe area to read and each side gets the plain
// margin of 12. Taking over the window must still be recorded in that state.
TEST(UIRouterWindow, SafeMarginsFallBackToTheHudMargin) {
  UIRouter router(UIRouter::Inputs{});
  EXPECT_EQ(router.safe_margins(), (std::array<float, 4>{12, 12, 12, 12}));
  EXPECT_FALSE(router.owns_window);
  router.apply_mobile_window();
  EXPECT_TRUE(router.owns_window);
}

TEST(UIRouterWindow, SafeMarginsScaleTheUnsafeBordersAndTheMobileWindowFitsWholeSteps) {
  engine::AppConfig cfg;
  cfg.headless = true;
  // The app is declared before the router, so the router is destroyed first, while the viewport it
  // works on still exists.
  engine::App app(cfg);
  ASSERT_TRUE(app.init());
  engine::Viewport& vp = app.viewport();
  vp.set_window_size({1000, 500});
  // In a 1000x500 window this area leaves 40 pixels on the left, none on top, 1000 - (40 + 920) =
  // 40 on the right and 500 - 480 = 20 at the bottom. The margins come back in that order: left,
  // top, right, bottom.
  vp.set_safe_area(engine::Rect2i(40, 0, 920, 480));
  UIRouter router(UIRouter::Inputs{});
  // Safe area borders are in window pixels while margins are in visible units, so each border is
  // multiplied by this ratio before the 12 is added. The width ratio serves the vertical borders
  // too.
  const float s = vp.get_visible_size().x / 1000.0f;
  const auto m = router.safe_margins();
  EXPECT_NEAR(m[0], 12 + 40 * s, 1e-3);
  EXPECT_NEAR(m[1], 12, 1e-3);
  EXPECT_NEAR(m[2], 12 + 40 * s, 1e-3);
  EXPECT_NEAR(m[3], 12 + 20 * s, 1e-3);
  // An empty area means that no safe area is known. Taken literally it would turn the whole window
  // into unsafe border.
  vp.set_safe_area(engine::Rect2i(0, 0, 0, 0));
  EXPECT_EQ(router.safe_margins(), (std::array<float, 4>{12, 12, 12, 12}));

  vp.set_window_size({1920, 1080});
  // 1920x1080 has factor 3, so the base becomes 1920 / 3 by 1080 / 3, which is 640x360. The
  // enlargement comes from the base size alone, and the content scale factor stays 1.
  router.apply_mobile_window();
  EXPECT_EQ(vp.get_base_size(), engine::Vector2i(640, 360));
  EXPECT_FLOAT_EQ(vp.get_content_scale_factor(), 1.0f);
  // apply_mobile_window is not called again: the router has to follow the new size by itself. The
  // factor falls from 3 to 2, and 1216 / 2 by 684 / 2 gives 608x342.
  vp.set_window_size({1216, 684});  // refits on a resize
  EXPECT_EQ(vp.get_base_size(), engine::Vector2i(608, 342));
}

// A desktop entry screen as the real ones start: the swap comes first.
struct DesktopScreen : engine::Node {
  // The counters are static because the scene registry's factory builds the screen and a swap can
  // destroy it, so a test has no lasting instance to ask. They outlive each test, which is why
  // SetUp zeroes them.
  static inline int readies = 0, started = 0, processed = 0;
  UIRouter* router = nullptr;
  DesktopScreen() : engine::Node("Desktop") {}
  void _ready() override {
    ++readies;
    // A true result means the screen is being replaced and must do nothing more. Work placed above
    // this line would also run for a redirected screen; started counts the passes that get beyond
    // it.
    if (router && router->redirect_entry(this)) return;
    ++started;
  }
  void _process(double) override { ++processed; }
};

// A child shows whether a redirect stops the whole subtree, and not just the screen that asked for
// it.
struct Child : engine::Node {
  static inline int processed = 0;
  void _process(double) override { ++processed; }
};

// Members are destroyed in reverse order, so the router goes first, then the tree, then the
// registry that both of them point to.
class UIRouterEntryTest : public ::testing::Test {
 protected:
  engine::SceneRegistry scenes;
  engine::SceneTree tree;
  std::unique_ptr<UIRouter> router;
  void SetUp() override {
    DesktopScreen::readies = DesktopScreen::started = DesktopScreen::processed = Child::processed = 0;
    tree.set_scene_registry(&scenes);
    // The factory reads router when the scene is built, not when it is registered. That lets
    // make() run after SetUp, and a later make() is picked up by the next LOGIN scene.
    scenes.add(EntryPresenter::LOGIN, [this] {
      auto s = std::make_unique<DesktopScreen>();
      s->router = router.get();
      s->add_child(std::make_unique<Child>());
      return s;
    });
    scenes.add(EntryPresenter::HEROES, [] { return std::make_unique<engine::Node>("Heroes"); });
  }
  // Everything except the arguments keeps its default, and with those defaults "--ui=mobile" is
  // enough to get the new HUD. Replacing the router destroys the previous one, so no live screen
  // may still hold a pointer to it.
  void make(Args args) {
    UIRouter::Inputs in;
    in.args = std::move(args);
    router = std::make_unique<UIRouter>(in, &scenes);
  }
};

TEST_F(UIRouterEntryTest, TwinsOnlyWithTheNewHudAndAShippedTwin) {
  make({"--ui=mobile"});
  EXPECT_EQ(router->entry_scene(EntryPresenter::LOGIN), EntryPresenter::LOGIN);  // twin not shipped
  // The twin is registered after the router was built and after it has already answered once. The
  // changed answer shows that the registry is consulted on each call instead of being remembered.
  scenes.add(EntryPresenter::twin_of(EntryPresenter::LOGIN), [] { return std::make_unique<engine::Node>("Twin"); });
  EXPECT_EQ(router->entry_scene(EntryPresenter::LOGIN), "ui/mobile/entry/Login/login_mobile");
  EXPECT_EQ(router->entry_scene("scenes/hud/other"), "scenes/hud/other");
  make({"--ui=desktop"});
  EXPECT_EQ(router->entry_scene(EntryPresenter::LOGIN), EntryPresenter::LOGIN);
  // The mode is still mobile here and the twin is still registered. The old HUD alone is enough to
  // keep the desktop path.
  UIRouter::Inputs old_hud;
  old_hud.args = {"--ui=mobile"};
  old_hud.mobile_hud = "old";
  router = std::make_unique<UIRouter>(old_hud, &scenes);
  EXPECT_EQ(router->entry_scene(EntryPresenter::LOGIN), EntryPresenter::LOGIN);
}

TEST_F(UIRouterEntryTest, ARedirectedScreenRunsNoneOfItsStartNorProcessing) {
  make({"--ui=mobile"});
  scenes.add(EntryPresenter::twin_of(EntryPresenter::LOGIN), [] { return std::make_unique<engine::Node>("Twin"); });
  ASSERT_TRUE(tree.change_scene(EntryPresenter::LOGIN));
  // Two frames give the swap time to finish and would also reveal a frame processed by the old
  // screen. One _ready is expected, because the redirect is asked for from inside it.
  tree.step(0.016);
  tree.step(0.016);
  EXPECT_EQ(DesktopScreen::readies, 1);
  EXPECT_EQ(DesktopScreen::started, 0);
  EXPECT_EQ(DesktopScreen::processed, 0);
  EXPECT_EQ(Child::processed, 0);
  EXPECT_EQ(tree.current_scene_path(), "ui/mobile/entry/Login/login_mobile");
}

// The fixture registers no twin for LOGIN, so in the mobile pass redirect_entry must return false
// and let the screen start as usual.
TEST_F(UIRouterEntryTest, DesktopAndAMissingTwinKeepTheDesktopScreen) {
  for (const char* mode : {"--ui=desktop", "--ui=mobile"}) {
    SCOPED_TRACE(mode);
    DesktopScreen::started = DesktopScreen::processed = 0;
    make({mode});
    ASSERT_TRUE(tree.change_scene(EntryPresenter::LOGIN));
    tree.step(0.016);
    tree.step(0.016);
    EXPECT_EQ(DesktopScreen::started, 1);
    EXPECT_GE(DesktopScreen::processed, 1);
    EXPECT_EQ(tree.current_scene_path(), EntryPresenter::LOGIN);
    // Leaving LOGIN before the next pass matters: the screen holds a raw pointer to the router
    // that make() is about to replace, and the next change to LOGIN has to build a new screen.
    ASSERT_TRUE(tree.change_scene(EntryPresenter::HEROES));
    tree.step(0.016);
  }
}

using UIRouterStartTest = AuthFixture;

TEST_F(UIRouterStartTest, LogsTheModeAndStartsFourPresentersAtTheEndOfTheFirstFrame) {
  engine::services::install<NetworkClient>(net.get());
  engine::services::add(*tree, std::make_unique<MailManager>());
  engine::services::add(*tree, std::make_unique<HUDManager>());
  UIRouter::Inputs in;
  auto* router = engine::services::add(*tree, std::make_unique<UIRouter>(in, &scenes));
  engine::services::install<UiMode>(router);
  EXPECT_TRUE(logs.contains("[UIRouter] ui=desktop"));
  EXPECT_FALSE(UIRouterLink::is_mobile());
  // One deferred start is queued per presenter. The count is exact, so the managers added above
  // must not leave deferred calls of their own behind.
  EXPECT_EQ(engine::pending_deferred(), 4u);
  establish();
  EXPECT_FALSE(router->entry->characters_received);
  feed_line(R"({"type":"character_list","characters":[]})");
  EXPECT_FALSE(router->entry->characters_received);  // not started before the frame's end
  // A step of zero seconds still ends a frame and runs the deferred starts. The same character
  // list that went unheard above is then received.
  tree->step(0.0);
  feed_line(R"({"type":"character_list","characters":[]})");
  EXPECT_TRUE(router->entry->characters_received);
  feed_line(R"({"type":"pet_list","pets":[{"id":1}]})");
  EXPECT_TRUE(router->pets->loaded);
  int mail_changes = 0;
  router->mail->changed.connect([&] { ++mail_changes; });
  // The recount comes from the mail hub and not from a network line. The presenter passes it on as
  // a single change and marks itself loaded.
  engine::services::get<MailManager>()->_recount();
  EXPECT_EQ(mail_changes, 1);
  EXPECT_TRUE(router->mail->loaded);
}

}  // namespace
}  // namespace client::test
