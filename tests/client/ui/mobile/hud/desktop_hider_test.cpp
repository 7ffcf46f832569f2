// The desktop HUD kept hidden under the touch HUD: widgets found by the scan
// or as they are added, experience bars, guarded windows hidden again
// whenever the desktop logic shows them, never focused.
#include <gtest/gtest.h>

#include <memory>

#include "client/faces/desktop_hud_view.h"
#include "client/hud/bars/xp_bar.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace client {
namespace {

// A desktop window as the hider sees it: by its class name.
class FakeChatWindow : public engine::Control {
 public:
  FakeChatWindow() {
    set_name("Chat");
    set_focus_mode(engine::FocusMode::All);
  }
  std::string_view get_class() const override { return "ChatWindow"; }
};

// The desktop HUD as it installs itself: its experience bars.
struct FakeDesktopView : DesktopHudView {
  engine::Ref<engine::Control> xp;
  engine::CanvasLayer* notification_layer() const override { return nullptr; }
  engine::Control* minimap_area() const override { return nullptr; }
  std::vector<engine::Control*> xp_bars() const override {
    if (engine::Control* bar = xp.get()) return {bar};
    return {};
  }
};

class DesktopHiderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Gui::of(tree).set_viewport_size({844, 390});
    auto w = std::make_unique<engine::Node>("World");
    hud = w->add_child<engine::Control>("HUD");
    deep = hud->add_child<engine::Control>("TopLeft")->add_child<engine::Control>("Inner")->add_child<engine::Control>(
        "PotionSlots");
    xp = hud->add_child(std::make_unique<XpBar>());
    desktop_view.xp = xp;
    keep = hud->add_child<engine::Control>("Minimap");
    own = w->add_child<engine::Control>("MobileHud");
    world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
    hider = std::make_unique<DesktopHider>(*world, own);
  }
  void TearDown() override {
    hider.reset();
    tree.get_root()->free_children();
  }

  engine::SceneTree tree;
  engine::Node* world = nullptr;
  engine::Control *hud = nullptr, *deep = nullptr, *keep = nullptr, *own = nullptr;
  XpBar* xp = nullptr;
  FakeDesktopView desktop_view;
  engine::services::Scoped<DesktopHudView> serve_desktop{&desktop_view};
  std::unique_ptr<DesktopHider> hider;
};

TEST_F(DesktopHiderTest, ScanHidesListedWidgetsAndExperienceBars) {
  hider->scan();
  EXPECT_FALSE(deep->is_visible());
  EXPECT_FALSE(xp->is_visible());
  EXPECT_TRUE(keep->is_visible());
  EXPECT_TRUE(hud->is_visible());
  // The desktop logic shows one again: the next frame's step hides it.
  deep->set_visible(true);
  hider->hide_step();
  EXPECT_FALSE(deep->is_visible());
  // A freed widget is skipped.
  deep->get_parent()->remove_child(deep);
  hider->hide_step();
}

// The touch HUD's screens name their bar "TopBar" as the desktop HUD once
// did: the scan passes over the touch HUD and takes the first desktop one.
TEST_F(DesktopHiderTest, ScanLeavesTheTouchHudsOwnNodesOfAListedName) {
  auto* mine = own->add_child<engine::Control>("Screen")->add_child<engine::Control>("TopBar");
  auto* mine_too = own->add_child<engine::Control>("QuestTracker");
  hider->scan();
  EXPECT_TRUE(mine->is_visible());
  EXPECT_TRUE(mine_too->is_visible());
  auto* later = world->add_child<engine::Control>("Windows")->add_child<engine::Control>("TopBar");
  hider->scan();
  hider->hide_step();
  EXPECT_TRUE(mine->is_visible());
  EXPECT_FALSE(later->is_visible()) << "the desktop one after the touch HUD is still found";
  EXPECT_FALSE(deep->is_visible());
}

TEST_F(DesktopHiderTest, WidgetsAddedLaterAreHiddenAtOnceButNotTheTouchHudsOwn) {
  hider->scan();
  auto* bar = hud->add_child<engine::Control>("QuickUseBar");
  hider->node_added(bar);
  EXPECT_FALSE(bar->is_visible());
  auto* mine = own->add_child<engine::Control>("QuickUseBar");
  hider->node_added(mine);
  EXPECT_TRUE(mine->is_visible());
  auto* other = hud->add_child<engine::Control>("Inventory");
  hider->node_added(other);
  EXPECT_TRUE(other->is_visible());
}

TEST_F(DesktopHiderTest, GuardedWindowsStayHiddenAndUnfocused) {
  auto* win = hud->add_child(std::make_unique<FakeChatWindow>());
  hider->node_added(win);
  hider->node_added(win);  // guarded once
  EXPECT_EQ(hider->guarded(), 1u);
  EXPECT_TRUE(win->has_meta(DesktopHideLists::GUARD_MARK));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    win->set_visible(true);  // the desktop logic opens it
    win->grab_focus();
    hider->guard_step();
    EXPECT_FALSE(win->is_visible());
    EXPECT_FALSE(win->has_focus());
    EXPECT_EQ(win->get_focus_mode(), engine::FocusMode::None);
    EXPECT_EQ(win->get_mouse_filter(), engine::MouseFilter::Ignore);
  }
  // A window there before the touch HUD is guarded by the sweep after start.
  DesktopHider late(*world, own);
  late.guard_all();
  EXPECT_EQ(late.guarded(), 0u);  // already marked by the first
  auto w2 = std::make_unique<FakeChatWindow>();
  auto* second = hud->add_child(std::move(w2));
  DesktopHider sweep(*world, own);
  sweep.guard_all();
  EXPECT_EQ(sweep.guarded(), 1u);
  sweep.guard_step();
  EXPECT_FALSE(second->is_visible());
}

}  // namespace
}  // namespace client
