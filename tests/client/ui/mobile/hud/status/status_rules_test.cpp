// The status area's rules: touch band, frame texts, mana blink, far rule,
// the chips' quests, texts and widths, and the member menu.
#include "client/ui/mobile/hud/status/status_rules.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;

// Checks the status area's rules as plain functions, with no window, tree or frames, so exact
// numbers can be compared. The helper builds a quest whose title follows from its id, leaving the
// counts and the progress text to each case. Most tests run a table of cases chosen on either side
// of a limit, and a trace names the case that fails.
QuestListEntry quest(std::string id, int current = 0, int max = 0, std::string progress = "") {
  QuestListEntry q;
  q.id = std::move(id);
  q.title = "Missão " + q.id;
  q.current = current;
  q.max = max;
  q.progress = std::move(progress);
  return q;
}

TEST(StatusRules, TapFrameTouchBand) {
  // A frame 24 high is raised to the 44 minimum by adding (44 - 24) / 2 = 10 on each side, so it
  // stays centred.
  const Rect2 low = StatusRules::touch_area({10, 100, 120, 24});
  EXPECT_EQ(low, Rect2(10, 90, 120, 44));  // reacts 10 above and 10 below
  EXPECT_TRUE(low.has_point({10, 90}));
  EXPECT_FALSE(low.has_point({9, 100}));  // not grown sideways
  // Already taller than 44, so the area is returned unchanged.
  EXPECT_EQ(StatusRules::touch_area({0, 0, 148, 46}), Rect2(0, 0, 148, 46));
}

TEST(StatusRules, FrameTexts) {
  // Level 0 means no level is known and gives no text, not "Nv 0".
  EXPECT_EQ(StatusRules::level_text(0), "");
  EXPECT_EQ(StatusRules::level_text(14), "Nv 14");
  EXPECT_EQ(StatusRules::class_initial("warrior"), "W");
  EXPECT_EQ(StatusRules::class_initial(""), "");
  EXPECT_EQ(StatusRules::pet_name(""), "Pet");
  EXPECT_EQ(StatusRules::pet_name("Tico"), "Tico");
  EXPECT_FLOAT_EQ(StatusRules::pet_opacity(true), 0.45f);
  EXPECT_FLOAT_EQ(StatusRules::pet_opacity(false), 1.0f);
}

TEST(StatusRules, ManaLowAndBlink) {
  struct Case {
    int64_t cur, max;
    bool low;
  };
  // Low means strictly under 20 % of the maximum: 19 of 100 is low and 20 is not. With a maximum
  // of 0 nothing is low, not even a negative reading, while an empty pool of 50 is.
  const Case cases[] = {{0, 0, false}, {5, 0, false}, {19, 100, true}, {20, 100, false}, {0, 50, true}, {-4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.max));
    EXPECT_EQ(StatusRules::mana_low(c.cur, c.max), c.low);
  }
  // Two dips and then dimmed for good.
  struct At {
    double t;
    float alpha;
  };
  // Opacity is full until 0.12 s, falls to 0.45 by 0.24, is back at 1 by 0.36 and falls again by
  // 0.54, where it stays. The values at 0.18 and 0.45 are halfway down: (1 + 0.45) / 2 = 0.725.
  const At steps[] = {{0, 1.0f},    {0.12, 1.0f}, {0.18, 0.725f}, {0.24, 0.45f},
                      {0.36, 1.0f}, {0.45, 0.725f}, {0.54, 0.45f}, {5.0, 0.45f}};
  for (const At& s : steps) {
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(StatusRules::mana_blink_alpha(1.0f, s.t), s.alpha, 1e-4f);
  }
}

TEST(StatusRules, FarMembers) {
  const std::optional<Vector2> me = Vector2(100, 100);
  struct Case {
    const char* name;
    std::optional<Vector2> pos;
    const char* map;
    std::optional<Vector2> player;
    bool far;
  };
  // The limit itself is still near: 548 - 100 = 448 is not far, 449 is. A member on the interior
  // map is far even 10 units away, since positions on different maps do not compare. An unknown
  // member position counts as far, but an unknown player position does not, or the whole party
  // would dim.
  const Case cases[] = {
      {"448 away", Vector2(548, 100), "world", me, false},
      {"449 away", Vector2(549, 100), "world", me, true},
      {"interior map, next to me", Vector2(110, 100), "casa_01", me, true},
      {"no position", std::nullopt, "world", me, true},
      {"no player to measure from", Vector2(5000, 0), "world", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusRules::far(c.pos, c.map, c.player, 448), c.far);
  }
}

TEST(StatusRules, QuestsFeedingTheChips) {
  const std::vector<QuestListEntry> active{quest("1"), quest("2"), quest("3"), quest("4")};
  // Joins the ids into one string, so a single comparison covers both which quests were picked and
  // their order.
  auto ids = [](const std::vector<QuestListEntry>& qs) {
    std::string s;
    for (const QuestListEntry& q : qs) s += q.id;
    return s;
  };
  struct Case {
    const char* name;
    std::vector<std::string> tracked;
    bool used;
    const char* ids;
  };
  // An empty tracked list is ambiguous, and the flag settles it: never used shows everything, used
  // and then cleared shows nothing. If no tracked id is active, as with "9", the chips fall back
  // to all active quests.
  const Case cases[] = {
      {"never tracked: all", {}, false, "1234"},
      {"untracked everything: none", {}, true, ""},
      {"tracked in tracked order", {"3", "1"}, true, "31"},
      {"tracked, none active: all", {"9"}, true, "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ids(StatusRules::chip_quests(active, c.tracked, c.used)), c.ids);
  }
}

TEST(StatusRules, ChipTextsAndWidths) {
  struct Case {
    QuestListEntry q;
    const char* text;
  };
  // A maximum above 0 makes the counts win over the text, even at 0 of 5. Otherwise the text is
  // used with its spaces removed.
  const Case cases[] = {{quest("a", 0, 0, "3 / 8"), "3/8"},
                        {quest("b", 3, 8, "1 / 10"), "3/8"},
                        {quest("c", 0, 5, ""), "0/5"},
                        {quest("d", 0, 0, ""), ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q.id);
    EXPECT_EQ(StatusRules::progress_text(c.q), c.text);
  }
  EXPECT_EQ(StatusRules::chips_shown(4, false), 3u);
  EXPECT_EQ(StatusRules::chips_shown(2, false), 2u);
  EXPECT_EQ(StatusRules::chips_shown(4, true), 1u);
  EXPECT_EQ(StatusRules::chips_shown(0, true), 0u);
  // The count of hidden quests is added only in compact mode, and only when it is above 0.
  EXPECT_EQ(StatusRules::chip_progress(quest("a", 3, 8), true, 3), "· 3/8  +3");
  EXPECT_EQ(StatusRules::chip_progress(quest("a", 3, 8), false, 3), "· 3/8");
  EXPECT_EQ(StatusRules::chip_progress(quest("a", 3, 8), true, 0), "· 3/8");
  EXPECT_FLOAT_EQ(StatusRules::title_width(50, 80), 50);
  // The title gets what is left of the chip's 180: 180 - 80 = 100. With 170 taken only 10 would
  // remain, so the minimum of 24 applies.
  EXPECT_FLOAT_EQ(StatusRules::title_width(200, 80), 100);
  EXPECT_FLOAT_EQ(StatusRules::title_width(200, 170), 24);  // never squeezed below 24
  EXPECT_FLOAT_EQ(StatusRules::objective_width(300), 168);
}

TEST(StatusRules, MemberMenu) {
  auto labels = [](bool kick) {
    std::string s;
    for (const StatusRules::MenuEntry& e : StatusRules::menu_entries(kick)) s += std::string(e.label) + ";";
    return s;
  };
  EXPECT_EQ(labels(false), "Sussurrar;Inspecionar;Trocar;");
  EXPECT_EQ(labels(true), "Sussurrar;Inspecionar;Trocar;Expulsar…;");
  // The entry that removes a member comes last and is marked as dangerous.
  EXPECT_TRUE(StatusRules::menu_entries(true).back().danger);
  const Rect2 safe(47, 0, 750, 369);
  const Vector2 panel(112, 160);
  struct Case {
    const char* name;
    Rect2 frame;
    Vector2 at;
  };
  // The menu goes 4 to the right of the frame, 47 + 148 + 4 = 199, level with its top. Too far
  // right, it is held at 797 - 112 = 685, even though that covers part of the frame. Too low, it
  // rises to 369 - 160 = 209.
  const Case cases[] = {
      {"right of the frame", {47, 50, 148, 46}, {199, 50}},
      {"at the right edge: pushed back inside", {700, 50, 148, 46}, {685, 50}},
      {"taller than the room below: moved up", {47, 300, 148, 46}, {199, 209}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusRules::menu_position(c.frame, safe, panel), c.at);
  }
  // A limit smaller than the panel keeps it at the limit's corner.
  EXPECT_EQ(StatusRules::menu_position({0, 0, 10, 10}, {0, 0, 50, 50}, panel), Vector2(0, 0));
}

}  // namespace
}  // namespace client
