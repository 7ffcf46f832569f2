// The desktop HUD's top bar (counters, mail badge, toasts, toggle, back
// request, its fit between profile and minimap) and the notification pills.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "client/faces/mail_face.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/top/top_bar_model.h"
#include "engine/ui/flow_container.h"
#include "client/tokens/palette.h"
#include "client/util/settings_store.h"
#include "engine/ui/button.h"
#include "hud_desktop_suite.h"

namespace client::test {
namespace {

class FakeMail : public engine::Node, public MailFace {
 public:
  int total = 0;
  int unread_total() const override { return total; }
};

// The first bag list comes while the world loads, before the HUD exists:
// the counter starts from it, not from an empty bag.
TEST_F(HudDesktopTest, TheBagCounterStartsFromTheBagAlreadyReceived) {
  // The counter shows stacks, not items: quantities 1 and 4 and an entry with no quantity make 3
  // of 36 slots.
  net->inventory_received.emit(json(R"([{"id":1,"quantity":1},{"id":2,"quantity":4},{"id":3}])"));
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->counter()->get_text(), "3/36");
}

TEST_F(HudDesktopTest, TopBarCountersBadgeToastsAndBackRequest) {
  auto* mail = engine::services::add(*tree, std::make_unique<FakeMail>());
  // Installed before the world is built, so the bar finds the mail service when it is created.
  engine::services::install<MailFace>(mail);
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->_open);
  EXPECT_EQ(bar->counter()->get_text(), "0/36");
  auth->inventory_updated.emit(json(R"([{"id":1},{"id":2}])"));
  auth->inventory_updated.emit(json(R"([{"id":1},{"id":2},{"id":3}])"));
  EXPECT_EQ(bar->counter()->get_text(), "3/36");
  // A server repeating its list: each stack counts once, the bag never passes its slots.
  for (const auto& [entries, ids, want] : std::vector<std::tuple<int, int, const char*>>{{1638, 3, "3/36"}, {1638, 900, "36/36"}}) {
    SCOPED_TRACE(want);
    engine::Dict bag = engine::Dict::array();
    // The remainder makes the ids repeat: 1638 entries over 3 ids are 3 stacks, while 900
    // different ids run past the bag and are cut to 36.
    for (int i = 0; i < entries; ++i) bag.push_back(engine::Dict{{"id", i % ids}});
    auth->inventory_updated.emit(bag);
    EXPECT_EQ(bar->counter()->get_text(), want);
  }
  auto* dot = bar->button("bag")->get_node_or_null<engine::CanvasItem>("NewDot");
  ASSERT_NE(dot, nullptr);
  // The bag has grown since the bar was built, which marks it as holding something new until its
  // button is pressed.
  EXPECT_TRUE(dot->is_visible());
  std::vector<std::string> ids;
  bar->action_requested.connect([&](const std::string& id) { ids.push_back(id); });
  bar->button("bag")->pressed.emit();
  EXPECT_FALSE(dot->is_visible());
  // The bag button asks for "equipment", so a listener must not expect the button's own id.
  EXPECT_EQ(ids, std::vector<std::string>{"equipment"});
  EXPECT_EQ(sounds.back(), "click");

  auto* badge = bar->button("mail")->get_node_or_null<engine::Control>("MailBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->is_visible());
  mail->total = 150;
  mail->changed.emit();
  EXPECT_TRUE(badge->is_visible());
  // The count stops at 99, and a single unread letter further down shows the badge with no number
  // at all.
  EXPECT_EQ(text(badge, "Count"), "99");
  EXPECT_TRUE(bar->badge_pulsing());
  mail->total = 1;
  mail->changed.emit();  // still shown: the pulse is not started twice
  EXPECT_EQ(text(badge, "Count"), "");
  frames(0.3);
  EXPECT_GT(badge->get_scale().x, 1.0f);
  // Going back to zero must also stop the pulse and restore the scale; otherwise the badge would
  // come back at whatever size the pulse had reached.
  mail->total = 0;
  mail->changed.emit();
  EXPECT_FALSE(badge->is_visible());
  EXPECT_FALSE(bar->badge_pulsing());
  EXPECT_EQ(badge->get_scale(), engine::Vector2(1, 1));

  std::vector<std::string> pills;
  hub->notification_sent.connect([&](const std::string& t, const engine::Color&) { pills.push_back(t); });
  // A mail toast passes through to the hub as a notification with its text unchanged.
  mail->toast.emit("Nova carta: Olá");
  EXPECT_EQ(pills, std::vector<std::string>{"Nova carta: Olá"});
  EXPECT_EQ(sounds.back(), "open");

  // The toggle stores the state without saving.
  bar->_toggle()->pressed.emit();
  EXPECT_FALSE(bar->_open);
  EXPECT_FALSE(bar->_row()->is_visible());
  // Read back through the store, which already holds the new value although nothing was written
  // out.
  EXPECT_FALSE(SettingsStore::get_bool("ui", "topbar_open"));
  EXPECT_EQ(bar->_toggle()->get_tooltip_text(), "Expandir menu");
  // The second press opens the row again, so the rest of the test runs with the bar as it started.
  bar->_toggle()->pressed.emit();

  // The back request closes the later of two open windows.
  extras->stats_window()->open();
  extras->world_map()->open();
  frames(0.3);
  bar->back_request();
  frames(0.3);
  const bool stats_open = extras->stats_window()->is_visible();
  const bool map_open = extras->world_map()->is_visible();
  // Exactly one window may close per request; the next line says which.
  EXPECT_NE(stats_open, map_open);
  EXPECT_FALSE(map_open);  // the map comes later in the group
}

TEST_F(HudDesktopTest, NoTwoTopBarButtonsDrawTheSameText) {
  build_world();
  MenuBar* bar = extras->top_bar();
  ASSERT_NE(bar, nullptr);
  // The bag button is not among the model's entries, so its id is added by hand.
  std::vector<std::string> ids{"bag"};
  for (const auto& e : TopBarModel::ENTRIES()) ids.push_back(e.id);
  std::set<std::string> faces, names;
  for (const auto& id : ids) {
    SCOPED_TRACE(id);
    engine::Button* b = bar->button(id);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->get_text().empty());
    // insert() reports false in second when the text is already in the set, which catches a
    // duplicate at the button that repeats it.
    EXPECT_TRUE(faces.insert(b->get_text()).second) << b->get_text() << " drawn on another button too";
    if (auto* name = b->get_node_or_null<engine::Label>("Name"))
      EXPECT_TRUE(names.insert(name->get_text()).second) << name->get_text() << " under another button too";
  }
  // The set holds distinct names, so an entry without a label leaves it one short.
  EXPECT_EQ(names.size(), TopBarModel::ENTRIES().size()) << "a name under every entry, none under the bag";
}

TEST_F(HudDesktopTest, TopBarFitsBetweenProfileAndMinimap) {
  struct Case {
    const char* what;
    float width;
    bool word;
    int min_side, max_side;
  };
  // The buttons shrink first, from 44 down, and the word beside the toggle goes only when that is
  // not enough.
  const std::vector<Case> cases = {
      {"1280: full size", 1280, true, 44, 44},
      {"1100: smaller buttons, the word kept", 1100, true, 36, 43},
      {"960: no word, never under 30", 960, false, 30, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is set before the world is built, so each case lays out a fresh HUD at its own
    // width.
    resize(c.width, 720);
    build_world();
    frames(0.1);
    MenuBar* bar = extras->top_bar();
    // Placed once more after the frames have run, when the profile and the minimap have their
    // final sizes.
    bar->_reposition();
    EXPECT_GE(bar->side(), c.min_side);
    EXPECT_LE(bar->side(), c.max_side);
    EXPECT_EQ(bar->_toggle()->get_text().empty(), !c.word);
    auto* profile = hud->get_node_or_null<engine::Control>("TopLeft/PlayerProfile");
    auto* minimap = hud->get_node_or_null<engine::Control>("TopRight/MinimapPanel");
    ASSERT_TRUE(profile && minimap);
    // The bar keeps 10 px from the profile; the half pixel allows for rounding.
    EXPECT_GE(bar->get_position().x, profile->get_global_rect().end().x + 10 - 0.5f);
    EXPECT_FLOAT_EQ(bar->get_position().y, 10);
    // The matching gap to the minimap is asked for at full width only.
    if (c.width >= 1280) EXPECT_LE(bar->get_global_rect().end().x, minimap->get_global_rect().position.x - 10 + 0.5f);
  }
}

TEST_F(HudDesktopTest, NotificationPillsRiseAboveWindowsAndFade) {
  build_world();
  hub->notify("Você encontrou 3 moedas", Palette::GOLD_BRIGHT, true);
  step(0.016);
  auto* host = hud->get_node_or_null(std::string(HUD::NOTIF_LAYER) + "/" + HUD::NOTIF_HOST);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(hud->notification_container()->get_parent(), host);
  ASSERT_EQ(hud->pills().size(), 1u);
  const auto r = hud->notification_container()->get_global_rect();
  // 450 to 830 is a column 380 wide, centred in 1280: (1280 - 380) / 2 = 450.
  EXPECT_FLOAT_EQ(r.position.x, 450);
  EXPECT_FLOAT_EQ(r.end().x, 830);
  frames(3.5);
  // Checked again before the first pill is read, since indexing an empty list would be undefined.
  ASSERT_EQ(hud->pills().size(), 1u);
  EXPECT_LT(hud->pills()[0]->get_modulate().a, 0.6f);
  // About 4.1 s after the notice the pill has not just faded but left the list.
  frames(0.6);
  EXPECT_TRUE(hud->pills().empty());
}

}  // namespace
}  // namespace client::test
