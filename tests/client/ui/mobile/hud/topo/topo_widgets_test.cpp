// The top area under the touch HUD layer: the chat peek giving way to open
// screens within a poll, the target's effects shown at once from what came
// earlier, the world's minimap taken when there and the placeholder kept
// for good after forty failed tries, and the banner through a cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/hud/bars/effect_row.h"
#include "client/net/network_client.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/faces/desktop_hud_view.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

class QuietNet : public NetworkClient {
 public:
  QuietNet() : NetworkClient(NetConfig{}) {}
  // Drops whatever the widgets send, so the tests drive the client purely by emitting its signals.
  void _send(engine::Dict) override {}
};

// The desktop HUD as it installs itself for the touch HUD.
struct FakeDesktopView : DesktopHudView {
  engine::Ref<engine::CanvasLayer> notif;
  engine::Ref<engine::Control> map;
  engine::CanvasLayer* notification_layer() const override { return notif.get(); }
  engine::Control* minimap_area() const override { return map.get(); }
  std::vector<engine::Control*> xp_bars() const override { return {}; }
};

class TopoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Deferred calls and settings outlive a single test, so both are cleared before anything is
    // built.
    engine::clear_deferred();
    SettingsStore::unload();
    engine::Gui::of(tree).set_viewport_size({844, 390});
    // A plain screen stands under the menu's path, which lets open_screen("menu") succeed without
    // the real menu.
    scenes.add("ui/mobile/screens/Menu/menu_screen", [] { return std::make_unique<MScreen>(); });
    UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    router = std::make_unique<UIRouter>(in, &scenes);
    serve_router = std::make_unique<engine::services::Scoped<UIRouter>>(router.get());
    auto w = std::make_unique<engine::Node>("World");
    // The tree takes ownership in the next line; this raw pointer is only valid until the scene is
    // freed or replaced.
    world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
  }
  void TearDown() override {
    // The nodes go first, while the router and the other services are still there for their
    // destructors. The registration is then dropped before the router it points to.
    tree.get_root()->free_children();
    engine::clear_deferred();
    serve_router.reset();
    router.reset();
    SettingsStore::unload();
  }
  void make_hud() {
    MobileHud::Areas areas;
    // Only this area is installed, so the tests do not depend on the rest of the HUD.
    areas.emplace(TopoWidgets::PATH, make_topo_widgets);
    hud = world->add_child(std::make_unique<MobileHud>(std::move(areas), &scenes));
    tree.step(0.016);
    area = dynamic_cast<TopoWidgets*>(hud->find_child("TopoWidgets", false));
    ASSERT_NE(area, nullptr);
  }
  // The desktop HUD's minimap view, as the desktop HUD serves it.
  engine::Control* desktop_minimap() {
    auto* desktop = world->add_child<engine::Control>("HUD");
    auto* top = desktop->add_child<engine::Control>("TopRight");
    auto* panel = top->add_child<engine::Control>("MinimapPanel");
    auto* bg = panel->add_child<engine::Control>("MinimapBG");
    // Until this is set the area has no view to take, which lets a test choose at which try the
    // view appears.
    desktop_view.map = bg;
    return bg;
  }
  void polls(int n) {
    // Calls the poll directly instead of advancing time, so a test controls the exact number of
    // polls.
    for (int i = 0; i < n; ++i) area->poll_step();
  }

  engine::test::ScopedTempDir user{"quintarra-topo-user"};
  // Declared after the directory it points to and before the network and the tree, so those are
  // built and destroyed while the override is in force.
  engine::user_dir::ScopedOverride user_guard{user.path()};
  QuietNet net;
  engine::services::Scoped<NetworkClient> serve_net{&net};
  engine::SceneTree tree;
  engine::SceneRegistry scenes;
  std::unique_ptr<UIRouter> router;
  std::unique_ptr<engine::services::Scoped<UIRouter>> serve_router;
  engine::Node* world = nullptr;
  MobileHud* hud = nullptr;
  TopoWidgets* area = nullptr;
  FakeDesktopView desktop_view;
  engine::services::Scoped<DesktopHudView> serve_desktop{&desktop_view};
};

TEST_F(TopoTest, TheChatPeekGivesWayToAnOpenScreenWithinOnePoll) {
  make_hud();
  const MChatPeek& peek = *area->widgets().chat;
  polls(1);
  EXPECT_TRUE(peek.is_visible());
  MScreen* s = hud->open_screen("menu");
  ASSERT_NE(s, nullptr);
  polls(1);
  EXPECT_FALSE(peek.is_visible());
  // A single poll must bring the peek back, even if the screen is still on its way out.
  s->close();
  polls(1);
  EXPECT_TRUE(peek.is_visible()) << "a closing screen no longer counts";
}

TEST_F(TopoTest, TheTargetShowsEffectsThatCameBeforeItWasChosen) {
  make_hud();
  const engine::Dict fx = engine::Dict::array({{{"id", "veneno"}, {"name", "Veneno"}, {"kind", "debuff"},
                                                {"remainingMs", 4000}}});
  // Sent before any target exists, so the effects can only reach the frame later through the
  // cache.
  net.monster_extra_received.emit("m2", fx, "#keep", true);
  // A later line without effects keeps them.
  net.monster_extra_received.emit("m2", engine::Dict::array(), "#keep", false);
  // Choosing another monster first shows that the cache is kept by id: the frame appears, but
  // without m2's effects.
  router->hud->select_entity("m1", "Lobo", 3, "hostile", 5, 9);
  EXPECT_TRUE(area->widgets().target->is_visible());
  EXPECT_FALSE(area->target_effects()->is_visible()) << "nothing known of m1";
  router->hud->select_entity("m2", "Lobo Alfa", 5, "hostile", 9, 9);
  // No poll runs between the choice and this check, so the row must be filled by the selection
  // itself.
  EXPECT_TRUE(area->target_effects()->is_visible()) << "at once, from the cache";
  ASSERT_NE(area->effects_cache().entry("m2"), nullptr);
  EXPECT_EQ(area->effects_cache().entry("m2")->effects.size(), 1u);
  router->hud->release_target();
  EXPECT_FALSE(area->widgets().target->is_visible());
  EXPECT_FALSE(area->target_effects()->is_visible());
}

TEST_F(TopoTest, TheWorldMinimapIsTakenWhenThereElseThePlaceholderStaysAfterFortyTries) {
  struct Case {
    const char* name;
    int tries_before_view;  // slow polls before the desktop view appears
    bool attached;
  };
  // The limit is 40 tries. After 39 failures one try is left and finds the view; after 40 none is
  // left, and a view that appears then is ignored.
  const Case cases[] = {{"view there from the start", 0, true},
                        {"view after 39 tries", 39, true},
                        {"view after 40 tries", 40, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_hud();
    // One try is made every ten polls, so 39 tries take 390 polls.
    polls(10 * c.tries_before_view);
    EXPECT_EQ(area->attach_tries(), c.tries_before_view);
    engine::Control* view = desktop_minimap();
    // Room for five more tries, enough to show both that a late view is taken and that a spent
    // limit stays spent.
    polls(10 * 5);
    EXPECT_EQ(area->widgets().minimap->attached(), c.attached);
    // Compared with the expected flag, so a refused view must also still be outside the map.
    EXPECT_EQ(view->get_parent() == &area->widgets().minimap->map_root(), c.attached);
    EXPECT_LE(area->attach_tries(), TopoWidgets::MAP_ATTACH_MAX_TRIES);
    // Every row needs a new HUD whose try count starts at zero. The old nodes go first, then the
    // calls they left queued, and only then is a new world put in place.
    tree.get_root()->free_children();
    engine::clear_deferred();
    auto w = std::make_unique<engine::Node>("World");
    world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
  }
}

TEST_F(TopoTest, TheBannerFollowsACutAndItsAttempts) {
  make_hud();
  const MReconnecting& banner = *area->widgets().reconnecting;
  EXPECT_FALSE(banner.is_visible());
  // The banner follows the signals directly; no poll or tree step runs in between.
  net.disconnected.emit();
  EXPECT_TRUE(banner.is_visible());
  EXPECT_EQ(banner.label().get_text(), "Reconectando…");
  // The cut alone shows no number, but the first attempt already does, and each later one replaces
  // it.
  for (int attempt : {1, 2}) {
    net.reconnect_attempt.emit(attempt, 2.0);
    EXPECT_EQ(banner.label().get_text(), "Reconectando… tentativa " + std::to_string(attempt));
  }
  net.connected.emit();
  EXPECT_FALSE(banner.is_visible());
}

}  // namespace
}  // namespace client
