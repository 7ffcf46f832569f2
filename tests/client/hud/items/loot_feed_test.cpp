/*
 * Checks how gains turn into rows of the loot feed, first in the model alone and then through the
 * HUD. The model tests hand in amounts and times in seconds and read back labels, totals and
 * opacities. The fixture tests emit loot_received on the hub, step the tree and look at the rows
 * and the panel that LootPopupManager shows. Both sides find a row by its key, the name and the
 * rarity word joined by a bar, as in "Osso|common".
 */
#include "client/hud/items/loot_popup_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

TEST(LootFeedModel, StacksByKeyAndEvictsTheOldestCreated) {
  LootFeedModel m;
  m.add_loot("Poção", 1, "common", 0.0);
  m.add_loot("Poção", 2, "common", 1.0);
  // The key is already there, so the amount joins the row instead of making one: 1 + 2 + 3 gives
  // x6.
  auto c = m.add_loot("Poção", 3, "common", 2.0);
  EXPECT_FALSE(c.created);
  ASSERT_EQ(m.rows().size(), 1u);
  EXPECT_EQ(m.rows()[0].label(), "Poção x6");
  // The rarity word as received is part of the key; the colour ignores case.
  m.add_loot("Anel", 1, "rare", 2.0);
  m.add_loot("Anel", 1, "RARE", 2.0);
  ASSERT_EQ(m.rows().size(), 3u);
  EXPECT_EQ(m.find("Anel|rare")->color, Palette::rarity_color("rare"));
  EXPECT_EQ(m.find("Anel|RARE")->color, Palette::rarity_color("rare"));
  m.add_loot("Gema", 0, "epic", 2.0);
  EXPECT_EQ(m.find("Gema|epic")->label(), "Gema x1");  // below 1 counts as 1
  m.add_loot("Moeda", 5, "whatever", 2.0);
  EXPECT_EQ(m.find("Moeda|whatever")->color, Palette::rarity_color("common"));
  // A sixth key pushes out the first created, even though it was refreshed last.
  m.add_loot("Poção", 1, "common", 2.5);
  // The five rows so far are Poção, the two Anel, Gema and Moeda. Osso would be the sixth, so one
  // goes and the size stays at 5.
  c = m.add_loot("Osso", 1, "common", 2.6);
  EXPECT_TRUE(c.created);
  ASSERT_TRUE(c.removed.has_value());
  EXPECT_EQ(*c.removed, "Poção|common");
  EXPECT_EQ(m.rows().size(), 5u);
}

TEST(LootFeedModel, NamesAreTextAndExperienceAddsUp) {
  LootFeedModel m;
  // The name holds a %d of its own. It must reach the label untouched, with the count added after
  // it, so a name can never act as a pattern.
  m.add_loot("Pó de 100%d", 2, "common", 0);
  EXPECT_EQ(m.rows()[0].label(), "Pó de 100%d x2");
  m.add_xp(20, 0.5);
  m.add_xp(15, 1.0);
  EXPECT_EQ(m.find("xp")->label(), "+35 XP");
  EXPECT_EQ(m.find("xp")->color, LootFeedModel::XP_COLOR);
  EXPECT_TRUE(m.find("xp")->icon_item.empty());
  struct Case {
    const char* pattern;
    int64_t n;
    const char* text;
  };
  // %d takes the number and %% becomes a single percent sign. Anything else after a percent sign,
  // or a percent sign at the very end, is kept as written; in the last case the number does not
  // show at all.
  const Case cases[] = {{"+%d XP", 7, "+7 XP"}, {"100%% x%d", 3, "100% x3"}, {"%s %d", 1, "%s 1"}, {"x%", 1, "x%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(LootFeedModel::format_count(c.pattern, c.n), c.text);
  }
}

// Totals a server can drive to the int64 limit saturate instead of wrapping.
TEST(LootFeedModel, TotalsStopAtTheLimitsInsteadOfWrapping) {
  // In the flood, two halves come to INT64_MAX - 1, the third half reaches the limit, and the 5
  // after it must leave the total there.
  struct Case {
    const char* why;
    std::vector<int64_t> amounts;
    int64_t total;
  } cases[] = {
      {"two at the limit", {INT64_MAX, INT64_MAX}, INT64_MAX},
      {"the limit and one more", {INT64_MAX, 1}, INT64_MAX},
      {"a flood past the limit", {INT64_MAX / 2, INT64_MAX / 2, INT64_MAX / 2, 5}, INT64_MAX},
      {"down past the floor", {INT64_MIN, -1}, INT64_MIN},
      {"ordinary amounts add", {20, 15}, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    LootFeedModel m;
    // add_loot counts amounts below 1 as 1, so the case at the floor can be reached only through
    // add_line, which takes the amount as it is.
    for (int64_t a : c.amounts) m.add_line("k", "+%d XP", a, LootFeedModel::XP_COLOR, {}, 0.0);
    EXPECT_EQ(m.find("k")->total, c.total);
  }
}

TEST(LootFeedModel, RowsFadeFromFourPointFourAndGoAtFive) {
  LootFeedModel m;
  m.add_loot("Poção", 1, "common", 10.0);
  struct Case {
    double at;
    float opacity;  // -1: removed
  };
  // The fade runs over the last 0.6 s of a 5 s life. At 14.7 the row is 4.7 s old, and (5 - 4.7) /
  // 0.6 gives 0.5. The cases share one model and its row, so the times must rise and the removal
  // must come last.
  const Case cases[] = {{14.0, 1.0f}, {14.4, 1.0f}, {14.7, 0.5f}, {14.999, 0.001667f}, {15.0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const auto aged = m.age(c.at);
    if (c.opacity < 0) {
      EXPECT_EQ(aged.removed, std::vector<std::string>{"Poção|common"});
      EXPECT_TRUE(m.rows().empty());
    } else {
      ASSERT_EQ(aged.opacity.size(), 1u);
      EXPECT_NEAR(aged.opacity[0].second, c.opacity, 1e-3);
    }
  }
}

TEST(LootFeedModel, IconsComeFromTheLastLootItemOfThatName) {
  LootFeedModel m;
  // Two items share a name, and the later one replaces the earlier, so the row gets sword_b. The
  // plain string after them must be passed over without harm.
  m.remember_item(engine::Dict{{"name", "Espada"}, {"templateId", "sword_a"}});
  m.remember_item(engine::Dict{{"name", "Espada"}, {"templateId", "sword_b"}});
  m.remember_item(engine::Dict("not an item"));
  m.add_loot("Espada", 1, "rare", 0);
  m.add_loot("Escudo", 1, "rare", 0);
  EXPECT_EQ(m.find("Espada|rare")->icon_item["templateId"], "sword_b");
  EXPECT_TRUE(m.find("Escudo|rare")->icon_item.empty());
  // A later loot item does not change a row that exists.
  m.remember_item(engine::Dict{{"name", "Escudo"}, {"templateId", "shield"}});
  // This refreshes the row made at 0. The icon was settled when the row was created, so it stays
  // empty although the shield is known by now.
  m.add_loot("Escudo", 1, "rare", 1);
  EXPECT_TRUE(m.find("Escudo|rare")->icon_item.empty());
}

class LootFeedTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    feed = tree.get_root()->add_child<LootPopupManager>();
    frames(1);
  }
  // Game time and the clock move together.
  void pass(double seconds) {
    // Adding 0.05 over and over is not exact. The small slack keeps a sum that lands just under
    // the target from running one step too many.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) {
      fake_clock.advance_usec(50'000);
      tree.step(0.05);
    }
  }
  HUDManager* hud = nullptr;
  LootPopupManager* feed = nullptr;
};

TEST_F(LootFeedTest, GainsFromTheHubStackIntoOneRowThatExpires) {
  EXPECT_EQ(feed->get_name(), "LootManager");
  EXPECT_FALSE(feed->panel()->is_visible());
  hud->loot_received.emit("Poção de Vida", 1, "common", "");
  pass(1);
  hud->loot_received.emit("Poção de Vida", 2, "common", "");
  hud->loot_received.emit("Poção de Vida", 3, "common", "");
  ASSERT_NE(feed->row_label("Poção de Vida|common"), nullptr);
  EXPECT_EQ(feed->row_label("Poção de Vida|common")->get_text(), "Poção de Vida x6");
  pass(0.5);
  EXPECT_TRUE(feed->panel()->is_visible());
  EXPECT_NEAR(feed->panel()->get_modulate().a, 0.9f, 1e-4);
  pass(4.3);  // 4.8 s after the last gain: fading
  auto* row = feed->row("Poção de Vida|common");
  ASSERT_NE(row, nullptr);
  // At 4.8 s the opacity is about (5 - 4.8) / 0.6, a third, which is why the row must lie between
  // 0 and 0.5. The next 0.25 s takes it past 5 s.
  EXPECT_LT(row->get_modulate().a, 0.5f);
  EXPECT_GT(row->get_modulate().a, 0.0f);
  pass(0.25);
  EXPECT_EQ(feed->row("Poção de Vida|common"), nullptr);
  // The panel fades out over 0.3 s, then hides; a gain in the fade shows it again.
  pass(0.1);
  EXPECT_TRUE(feed->panel()->is_visible());
  EXPECT_LT(feed->panel()->get_modulate().a, 0.9f);
  hud->loot_received.emit("Osso", 1, "common", "");
  pass(0.25);
  EXPECT_TRUE(feed->panel()->is_visible());
  EXPECT_NEAR(feed->panel()->get_modulate().a, 0.9f, 1e-4);
  // The Osso row is 5.75 s old after this, past its 5 s of life and the 0.3 s panel fade together.
  pass(5.5);
  EXPECT_FALSE(feed->panel()->is_visible());
  EXPECT_TRUE(feed->model().rows().empty());
}

// Item names come from the server: a row keeps the feed's width and says it
// was cut, whatever the name's length.
TEST_F(LootFeedTest, ALongNameEndsInAnEllipsisInsideTheFeed) {
  const std::string names[] = {std::string(64, 'W'), std::string(65536, 'a')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    hud->loot_received.emit(name, 1, "common", "");
    frames(2);
    // The key keeps the whole name even when the label shows it cut, so the lookup uses the uncut
    // text.
    const engine::Label* label = feed->row_label(name + "|common");
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->get_minimum_size().x, LootPopupManager::LABEL_MAX_W);
    ASSERT_EQ(label->get_visible_lines().size(), 1u);
    const std::string line = label->get_visible_lines()[0];
    // The ellipsis takes three bytes in UTF-8, so the last three bytes of the line are compared.
    EXPECT_EQ(line.substr(line.size() - 3), "\u2026");
    EXPECT_LE(feed->panel()->get_size().x, LootPopupManager::MIN_WIDTH + 1);
  }
}

}  // namespace
}  // namespace client
