// The touch HUD and world-text previews in the real window (software GL):
// the combat controls show the lacking-mana skills, the running cooldown,
// the dimmed empty quick slot and the "Falar" pill; the status columns, the
// top widgets (hidden layout target, the ally pill at the right edge) and
// the world strip's plates and stacked numbers draw. Shots for each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/status/party_frame.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/previews/hud_previews.h"
#include "client/ui/mobile/previews/hud_samples.h"
#include "client/ui/mobile/world/combat_numbers.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "client/world/actors/nameplate.h"
#include "engine/core/clock.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "support/mobile_screen_test.h"

namespace client::test {
namespace {

using engine::test::shows_text;
using HS = HudSamples;

// Puts the HUD and world previews into a window at a phone's and a tablet's size and checks both
// their widgets and the pixels they draw. start() opens the window and registers the hub, router
// and world text; show() then adds a preview to the tree and runs frames, so it has to come
// second. The tests read state from the preview's accessors or collect widgets with find_all(),
// which visits a node before its children and so returns matches in tree order. Positions in
// window pixels are base units times the scale k, 1 for the phone and 3 for the tablet.
template <class C>
void find_all(engine::Node& n, std::vector<C*>& out) {
  if (auto* c = dynamic_cast<C*>(&n)) out.push_back(c);
  for (int i = 0; i < n.get_child_count(); ++i) find_all(*n.get_child(i), out);
}

// Counts the pixels in the rectangle that differ from the ground colour. The rectangle is clipped
// to the image first, so one lying wholly outside gives 0 and fails the "greater than" checks
// instead of reading out of bounds. A faintly blended edge pixel counts as much as a bright one.
int lit(const engine::Image& img, engine::Rect2i r) {
  const uint32_t ground = 0x0A0D0BFF;
  int n = 0;
  for (int y = std::max(0, r.position.y); y < std::min(img.height(), r.position.y + r.size.y); ++y)
    for (int x = std::max(0, r.position.x); x < std::min(img.width(), r.position.x + r.size.x); ++x)
      n += img.get_pixel(x, y) != ground;
  return n;
}

// Owns the router and the service registrations, while hub and text are plain pointers to objects
// handed over when they were added to the tree.
class HudPreviewScreens : public MobileScreenTest {
 protected:
  HudPreviewScreens() : MobileScreenTest("previews") {}
  void SetUp() override {
    MobileScreenTest::SetUp();
    SettingsStore::unload();
  }
  void TearDown() override {
    MobileScreenTest::TearDown();
    // The registrations hold the router's raw pointer, so they go before the router itself is
    // destroyed.
    services.clear();
    router.reset();
    SettingsStore::unload();
  }
  // The window with the hub, the router and the world text the game serves.
  bool start(engine::Vector2i size, int bp_k) {
    // A window that can't open leaves nothing registered, and the caller skips its test with the
    // reason in why.
    if (!open(size, bp_k)) return false;
    engine::SceneTree& tree = screen->tree();
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    router = std::make_unique<UIRouter>(in, &scenes);
    services.push_back(std::make_shared<engine::services::Scoped<UIRouter>>(router.get()));
    text = engine::services::add(tree, std::make_unique<MobileWorldText>());
    // One MobileWorldText object is served under two types, so plates and combat numbers reach the
    // same instance.
    services.push_back(std::make_shared<engine::services::Scoped<MobileNameplateStyle>>(text));
    services.push_back(std::make_shared<engine::services::Scoped<MobileCombatText>>(text));
    return true;
  }
  // The tree takes ownership of the preview, and the returned pointer is good only while the node
  // stays there. The frame count decides how much animation or timed work has happened before the
  // first check.
  template <class P>
  P* show(std::unique_ptr<P> p, int frames = 10) {
    P* out = screen->tree().get_root()->add_child(std::move(p));
    screen->frames(frames);
    return out;
  }
  engine::SceneRegistry scenes;
  std::unique_ptr<UIRouter> router;
  // Holding shared_ptr<void> lets registrations of different service types share one list, and
  // each still runs its own destructor when the list is cleared.
  std::vector<std::shared_ptr<void>> services;
  HUDManager* hub = nullptr;
  MobileWorldText* text = nullptr;
};

TEST_F(HudPreviewScreens, CombatControlsShowManaCooldownQuickItemsAndTheTalkPill) {
  for (bool tablet : {false, true}) {
  SCOPED_TRACE(tablet ? "tablet" : "phone");
  // The framework calls SetUp() once per test, so the second size has to tear down and rebuild the
  // fixture by hand. On the first pass there is no screen yet and this does nothing.
  if (screen) TearDown(), SetUp();
  // A skip returns from the whole test, so a phone window that can't open also leaves out the
  // tablet pass.
  if (!start(tablet ? TABLET : PHONE, tablet ? 3 : 1)) GTEST_SKIP() << why;
  HudCombatPreview* p = show(std::make_unique<HudCombatPreview>());
  CombateWidgets* area = p->area();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->follow_settings);
  EXPECT_EQ(hub->current_mana, HS::MANA);
  const engine::Image img = screen->shot(tablet ? "" : "preview_hud_combat_phone_844x390");
  MAttackArc& arc = *area->arc();
  // Both pages: only the skills dearer than 20 mana lack it, the free one never.
  for (int page : {0, 1}) {
    arc.set_page(page);
    screen->frames(2);
    for (int b = ArcModel::SKILL0; b < ArcModel::BUTTONS; ++b) {
      // The buttons keep their indices on both pages, and slot_of() turns a button into the skill
      // slot it shows on the current page. The expectation is therefore written in slots: only 2
      // and 6 lack mana.
      const int slot = arc.model().slot_of(b);
      SCOPED_TRACE(slot);
      EXPECT_EQ(arc.button(b).no_mana(), slot == 2 || slot == 6);
    }
  }
  // The cooldown checks below address buttons by their place on the first page, so the arc must be
  // turned back and drawn again.
  arc.set_page(0);
  screen->frames(2);
  // Time has run since the sample cooldown was set, so the remainder is held to a range and not to
  // an exact value. The button's fraction is compared with this fresh reading over the total, and
  // the 0.02 tolerance absorbs the time since its last update.
  const int64_t left = arc.model().cooldown_left(HS::COOLDOWN_SLOT, int64_t(engine::clock().ticks_msec()));
  EXPECT_GT(left, 3000);
  EXPECT_LE(left, HS::COOLDOWN_LEFT_MS);
  EXPECT_NEAR(arc.button(ArcModel::SKILL0 + 1).cooldown_frac(), double(left) / HS::COOLDOWN_TOTAL_MS, 0.02);
  EXPECT_EQ(arc.button(ArcModel::SKILL0).cooldown_frac(), 0);
  MQuickItems& quick = *area->quick();
  EXPECT_EQ(quick.count_label(0).get_text(), "12");
  EXPECT_EQ(quick.count_label(1).get_text(), "3");
  // The free slot holds no template: empty, with no count.
  EXPECT_EQ(quick.slot(2).icon_rect().get_texture(), nullptr);
  EXPECT_EQ(quick.count_label(2).get_text(), "");
  EXPECT_FLOAT_EQ(quick.slot(0).get_modulate().a, 1.0f);
  MInteract& pill = *area->interact_pill();
  EXPECT_TRUE(pill.shown());
  // Leaving out the first letter lets the check accept both "Falar" and "falar".
  EXPECT_NE(pill.verb_label().get_text().find("alar"), std::string::npos) << pill.verb_label().get_text();
  EXPECT_EQ(pill.name_label().get_text(), HS::INTERACT_NAME);
  EXPECT_TRUE(shows_text(img, screen->rect_of(pill.verb_label()), 5));
  EXPECT_GT(lit(img, screen->rect_of(arc.button(ArcModel::SKILL0 + 1))), 50);
  }
}

TEST_F(HudPreviewScreens, StatusColumnsStandAtTheHudMarginWithTheirFrames) {
  for (bool tablet : {false, true}) {
    SCOPED_TRACE(tablet ? "tablet" : "phone");
    if (screen) TearDown(), SetUp();
    const int k = tablet ? 3 : 1;
    if (!start(tablet ? TABLET : PHONE, k)) GTEST_SKIP() << why;
    // Only one frame runs here, because a bar that eased towards its value would still be sliding
    // now but might have settled by the usual ten. The other nine frames follow before the shot.
    HudStatusPreview* p = show(std::make_unique<HudStatusPreview>(), 1);
    // Fed without animation: every bar stands at its value from the start.
    std::vector<MBar*> bars;
    find_all(*p, bars);
    ASSERT_FALSE(bars.empty());
    for (MBar* b : bars) EXPECT_FALSE(b->sliding());
    screen->frames(9);
    const engine::Image img = screen->shot(tablet ? "" : "preview_hud_status_phone_844x390");
    engine::Control* cols = p->columns();
    ASSERT_EQ(cols->get_child_count(), 3);
    // The margin is in base units, so the tablet's corner must lie three times as many pixels from
    // the window's edges as the phone's.
    EXPECT_EQ(screen->rect_of(*cols).position, engine::Vector2i(UITokens::HUD_MARGIN * k, UITokens::HUD_MARGIN * k));
    // The expected number of children in the three columns, from first to last. Adding a widget to
    // a column changes its entry here.
    const int sizes[] = {6, 3, 1};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      auto* col = static_cast<engine::Control*>(cols->get_child(i));
      EXPECT_EQ(col->get_child_count(), sizes[i]);
      EXPECT_TRUE(shows_text(img, screen->rect_of(*static_cast<engine::Control*>(col->get_child(0)))));
    }
    // Tree order makes index 0 the first party frame and index 2 the last, so the targeted and the
    // far member are told apart by position.
    std::vector<MPartyFrame*> party;
    find_all(*p, party);
    ASSERT_EQ(party.size(), 3u);
    EXPECT_TRUE(party[0]->targeted() && !party[0]->far());
    EXPECT_TRUE(!party[2]->targeted() && party[2]->far());
  }
}

TEST_F(HudPreviewScreens, TopWidgetsHideTheLayoutTargetAndPointAtTheAllyOnTheRight) {
  for (bool tablet : {true, false}) {
    SCOPED_TRACE(tablet ? "tablet" : "phone");
    if (screen) TearDown(), SetUp();
    const int k = tablet ? 3 : 1;
    if (!start(tablet ? TABLET : PHONE, k)) GTEST_SKIP() << why;
    HudTopPreview* p = show(std::make_unique<HudTopPreview>());
    const engine::Image img = screen->shot(tablet ? "preview_hud_top_tablet_2048x1536" : "");
    const TopoWidgets::Widgets& w = p->widgets();
    EXPECT_FALSE(w.target->is_visible());
    // The layout's own target frame is hidden but still fed, and a separate loose frame shows the
    // same name. Comparing the two texts catches one being updated without the other.
    EXPECT_EQ(w.target->name_label().get_text(), p->loose_target()->name_label().get_text());
    EXPECT_TRUE(p->loose_target()->is_visible_in_tree());
    EXPECT_TRUE(shows_text(img, screen->rect_of(p->loose_target()->name_label()), 5));
    EXPECT_TRUE(w.reconnecting->is_visible_in_tree());
    EXPECT_NE(w.reconnecting->label().get_text().find("tentativa 2"), std::string::npos);
    ASSERT_EQ(w.allies->pill_count(), 1u);
    const MOffscreenAllies::Pill* pill = w.allies->pill(HS::ALLY_USER);
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->distance->get_text(), "21");
    const engine::Rect2i safe = screen->rect_of(*p->safe());
    const engine::Rect2i at = screen->rect_of(*pill->panel);
    EXPECT_TRUE(pill->panel->is_visible_in_tree());
    // The pill's right edge must meet the safe area's right edge to within two base units, which
    // is 2 pixels on the phone and 6 on the tablet.
    EXPECT_NEAR(at.position.x + at.size.x, safe.position.x + safe.size.x, 2 * k);
    // A quarter of the pill's area must differ from the ground, which a few stray pixels or thin
    // text alone could hardly reach.
    EXPECT_GT(lit(img, at), at.size.x * at.size.y / 4);
  }
}

TEST_F(HudPreviewScreens, WorldStripDrawsPlatesLabelsAndStacksTheTargetsNumbers) {
  for (bool tablet : {false, true}) {
  SCOPED_TRACE(tablet ? "tablet" : "phone");
  if (screen) TearDown(), SetUp();
  const int k = tablet ? 3 : 1;
  if (!start(tablet ? TABLET : PHONE, k)) GTEST_SKIP() << why;
  // Three frames end before the first number is due at 0.1 s, so none may exist yet. The thirty
  // that follow must pass the last due time, 0.35 s, without outliving the numbers, since all ten
  // are looked for in the tree afterwards.
  WorldStripPreview* p = show(std::make_unique<WorldStripPreview>(), 3);
  EXPECT_EQ(p->spawned(), 0);
  screen->frames(30);
  EXPECT_EQ(p->spawned(), 10);
  const engine::Image img = screen->shot(tablet ? "" : "preview_world_strip_phone_844x390");
  ASSERT_EQ(p->plates().size(), 4u);
  for (const HS::Plate& plate : HS::plates()) {
    SCOPED_TRACE(plate.role);
    const engine::Vector2i at{int(plate.pos.x) * k, int(plate.pos.y) * k};
    // The sampled box is centred on the plate's x and reaches down from its y. At scale 3 it
    // starts 210 pixels to the left and measures 420 by 90.
    EXPECT_GT(lit(img, {at.x - 70 * k, at.y, 140 * k, 30 * k}), 30);
  }
  std::vector<CombatNumber*> numbers;
  find_all(*p, numbers);
  EXPECT_EQ(numbers.size(), 10u);
  EXPECT_GT(lit(img, {0, 200 * k, img.width(), 80 * k}), 200);
  }
}

TEST_F(HudPreviewScreens, AStripLeftBeforeItsNumbersAreDueSpawnsNone) {
  if (!start(PHONE, 1)) GTEST_SKIP() << why;
  // Twelve frames fall between the first due time, 0.1 s, and the second, 0.22 s, so exactly one
  // number is out and nine are still pending when the strip leaves.
  WorldStripPreview* p = show(std::make_unique<WorldStripPreview>(), 12);
  EXPECT_EQ(p->spawned(), 1);
  p->queue_free();
  // The strip is freed during these frames, so p must not be used after them. They also run past
  // the last due time, when a spawn that outlived its strip would show up.
  screen->frames(40);
  std::vector<CombatNumber*> numbers;
  // The search starts at the root because the strip is gone and a late number could hang anywhere
  // in the tree.
  find_all(*screen->tree().get_root(), numbers);
  EXPECT_TRUE(numbers.empty());
}

}  // namespace
}  // namespace client::test
