// The touch HUD layer in a scene tree: its controls and fit, the areas in
// order, screens opened by request, trade and dialogue, the desktop HUD
// kept hidden through later additions and loading, and the notices pushed
// below the top area.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/debug/perf_probe.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "client/faces/desktop_hud_view.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/router/ui_router.h"
#include "client/util/frame_budget.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/os/fake_platform.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

struct Opened : MScreen {
  std::vector<engine::Dict>* log;
  explicit Opened(std::vector<engine::Dict>* l) : log(l) {}
  void open_with(const engine::Dict& args) override { log->push_back(args); }
};

// An area that says when it was installed and into which layer.
struct Area : HudArea {
  std::vector<std::string>* order;
  std::string id;
  MobileHud* into = nullptr;
  Area(std::vector<std::string>* o, std::string i) : HudArea("Area_" + i), order(o), id(std::move(i)) {}
  void install(MobileHud& hud) override {
    into = &hud;
    order->push_back(id + (get_parent() == &hud ? " as child" : " orphan"));
  }
};

class DeskWindow : public engine::Control {
 public:
  DeskWindow() : engine::Control("Trade") {}
  std::string_view get_class() const override { return "TradeWindow"; }
};

// The desktop HUD as it installs itself for the touch HUD.
struct FakeDesktopView : DesktopHudView {
  engine::Ref<engine::CanvasLayer> notif;
  engine::Ref<engine::Control> map;
  engine::CanvasLayer* notification_layer() const override { return notif.get(); }
  engine::Control* minimap_area() const override { return map.get(); }
  std::vector<engine::Control*> xp_bars() const override { return {}; }
};

class MobileHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    engine::Gui::of(tree).set_viewport_size({844, 390});
    scenes.add("ui/mobile/screens/Menu/menu_screen", [this] { return std::make_unique<Opened>(&menu_log); });
    scenes.add("ui/mobile/screens/Troca/troca_screen", [this] { return std::make_unique<Opened>(&trade_log); });
    scenes.add("ui/mobile/screens/Dialogo/dialogo_screen", [this] { return std::make_unique<Opened>(&dialog_log); });
    UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    router = std::make_unique<UIRouter>(in, &scenes);
    serve_router = std::make_unique<engine::services::Scoped<UIRouter>>(router.get());
    serve_budget = std::make_unique<engine::services::Scoped<FrameBudget>>(&budget);
    auto w = std::make_unique<engine::Node>("World");
    desk = w->add_child<engine::Control>("HUD");
    potions = desk->add_child<engine::Control>("BottomCenter")->add_child<engine::Control>("PotionSlots");
    notif = desk->add_child<engine::CanvasLayer>("NotifLayer");
    desktop_view.notif = notif;
    world = w.get();
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
  }
  void TearDown() override {
    tree.get_root()->free_children();
    engine::clear_deferred();
    serve_budget.reset();
    serve_router.reset();
    router.reset();
  }
  MobileHud* add_hud(MobileHud::Areas areas = {}) {
    hud = world->add_child(std::make_unique<MobileHud>(std::move(areas), &scenes));
    frames(1);
    return hud;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) tree.step(1.0 / 60);
  }

  engine::SceneTree tree;
  engine::SceneRegistry scenes;
  std::unique_ptr<UIRouter> router;
  FrameBudget budget;
  std::unique_ptr<engine::services::Scoped<UIRouter>> serve_router;
  std::unique_ptr<engine::services::Scoped<FrameBudget>> serve_budget;
  engine::Node* world = nullptr;
  engine::Control *desk = nullptr, *potions = nullptr;
  engine::CanvasLayer* notif = nullptr;
  FakeDesktopView desktop_view;
  engine::services::Scoped<DesktopHudView> serve_desktop{&desktop_view};
  MobileHud* hud = nullptr;
  std::vector<engine::Dict> menu_log, trade_log, dialog_log;
};

TEST_F(MobileHudTest, BuildsItsControlsAndFitsTheWindow) {
  add_hud();
  EXPECT_EQ(hud->get_layer(), MobileHud::LAYER);
  EXPECT_EQ(hud->get_process_priority(), MobileHud::PRIORITY);
  ASSERT_NE(hud->root(), nullptr);
  EXPECT_EQ(hud->root()->get_name(), "Root");
  EXPECT_EQ(hud->safe()->get_name(), "Safe");
  EXPECT_EQ(hud->left_stack()->get_name(), "LeftStack");
  EXPECT_EQ(hud->safe()->get_parent(), hud->root());
  EXPECT_EQ(hud->left_stack()->get_parent(), hud->safe());
  for (engine::Control* c : {hud->root(), hud->safe(), static_cast<engine::Control*>(hud->left_stack())})
    EXPECT_EQ(c->get_mouse_filter(), engine::MouseFilter::Ignore) << c->get_name();
  // A desktop window of 844 × 390: one unit a pixel, margins 12.
  EXPECT_EQ(hud->bp_k(), 1);
  EXPECT_EQ(hud->root()->get_size(), engine::Vector2(844, 390));
  EXPECT_EQ(hud->safe()->get_position(), engine::Vector2(12, 12));
  EXPECT_EQ(hud->safe()->get_size(), engine::Vector2(820, 366));
  // A resize refits; a window of no width keeps the last fit.
  engine::Gui::of(tree).set_viewport_size({1280, 720});
  EXPECT_EQ(hud->bp_k(), 2);
  EXPECT_EQ(hud->root()->get_size(), engine::Vector2(640, 360));
  engine::Gui::of(tree).set_viewport_size({0, 720});
  EXPECT_EQ(hud->root()->get_size(), engine::Vector2(640, 360));
}

TEST_F(MobileHudTest, AreasInstallInOrderAndAMissingOneIsSkipped) {
  std::vector<std::string> order;
  MobileHud::Areas areas;
  areas.emplace(MobileHud::AREAS[2], [&] { return std::make_unique<Area>(&order, "topo"); });
  areas.emplace(MobileHud::AREAS[0], [&] { return std::make_unique<Area>(&order, "status"); });
  areas.emplace("ui/mobile/hud/Other/other", [&] { return std::make_unique<Area>(&order, "other"); });
  add_hud(std::move(areas));
  EXPECT_EQ(order, (std::vector<std::string>{"status as child", "topo as child"}));
}

TEST_F(MobileHudTest, ScreensOpenByRequestTradeAndDialogue) {
  add_hud();
  EXPECT_FALSE(hud->screen_open());
  router->actions->open_panel("menu");
  ASSERT_EQ(menu_log.size(), 1u);
  EXPECT_TRUE(hud->screen_open());
  auto* menu = dynamic_cast<MScreen*>(hud->root()->get_children().back());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->margins().left, 12);
  menu->close();
  EXPECT_FALSE(hud->screen_open());
  // A trade start opens the trade screen.
  router->trade->started.emit("ana", "Ana");
  EXPECT_EQ(trade_log.size(), 1u);
  // A dialogue with lines opens the dialogue with its one answer; without none.
  router->dialog->npc_dialog.emit("Velho Tom", engine::Dict::array());
  EXPECT_TRUE(dialog_log.empty());
  router->dialog->npc_dialog.emit("Velho Tom", engine::Dict::array({"Olá!"}));
  ASSERT_EQ(dialog_log.size(), 1u);
  EXPECT_EQ(dialog_log[0]["name"], "Velho Tom");
  EXPECT_EQ(dialog_log[0]["answers"][0]["text"], "Até mais");
  // An id with no registered screen opens nothing.
  EXPECT_EQ(hud->open_screen("bank"), nullptr);
}

TEST_F(MobileHudTest, TheDesktopHudStaysHiddenThroughAdditionsWindowsAndLoading) {
  add_hud();
  frames(1);
  EXPECT_FALSE(potions->is_visible()) << "found by the scan after start";
  // A widget built later is hidden the moment it is added.
  auto* bar = desk->add_child<engine::Control>("QuickUseBar");
  EXPECT_FALSE(bar->is_visible());
  // A desktop window the desktop logic shows is hidden before the frame ends, every time.
  auto* win = desk->add_child(std::make_unique<DeskWindow>());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::call_deferred([win] { win->set_visible(true); });
    frames(1);
    EXPECT_FALSE(win->is_visible());
    EXPECT_EQ(win->get_focus_mode(), engine::FocusMode::None);
  }
  // Loading: the layer goes, the widgets stay hidden; back after.
  budget.loading = true;
  potions->set_visible(true);
  frames(1);
  EXPECT_FALSE(hud->is_visible());
  EXPECT_FALSE(potions->is_visible());
  budget.loading = false;
  frames(1);
  EXPECT_TRUE(hud->is_visible());
  // The desktop notices sit below the top area.
  EXPECT_EQ(notif->get_offset(), engine::Vector2(0, MobileHud::NOTIF_DROP_BP * hud->layer_scale()));
}

TEST_F(MobileHudTest, HiddenFromTheStartWhileLoading) {
  budget.loading = true;
  add_hud();
  EXPECT_FALSE(hud->is_visible());
  frames(2);
  EXPECT_FALSE(potions->is_visible());
}

// A development run with the probe's marker in the per-user folder gets one
// probe beside the layer once the first frame is done; any other run none.
TEST_F(MobileHudTest, TheProbeJoinsTheWorldOnlyWhenWanted) {
  engine::test::ScopedTempDir dir("hud-probe");
  engine::user_dir::ScopedOverride user(dir.path());
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride use(platform);
  struct Case {
    const char* what;
    bool dev, marker;
    size_t probes;
  };
  const Case cases[] = {
      {"development build with the marker", true, true, 1},
      {"development build without it", true, false, 0},
      {"release with the marker", false, true, 0},
  };
  const auto probes = [this] {
    size_t n = 0;
    for (engine::Node* c : world->get_children()) n += dynamic_cast<debug::PerfProbe*>(c) != nullptr;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.dev_build = c.dev;
    if (c.marker)
      dir.put(debug::PerfProbe::MARKER, "");
    else
      engine::files::remove_file(dir.file(debug::PerfProbe::MARKER));
    hud = world->add_child(std::make_unique<MobileHud>(MobileHud::Areas{}, &scenes));
    EXPECT_EQ(probes(), 0u) << "not while the layer starts";
    frames(3);
    EXPECT_EQ(probes(), c.probes);
    for (engine::Node* n : world->get_children())
      if (n == hud || dynamic_cast<debug::PerfProbe*>(n)) world->remove_child(n);
    frames(1);
  }
}

}  // namespace
}  // namespace client
