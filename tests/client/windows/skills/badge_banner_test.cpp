/*
 * Checks how the skills area draws the player's notice: the badge counting unspent points, the
 * banner with its mark on the menu bar, and the model behind the subclass page. Server messages
 * are given as JSON text straight to the nodes or the model, so no connection is needed. Time
 * passes in two ways: the badge's request limit reads a fake clock, while the banner counts the
 * seconds handed to the tree's steps. The texts expected are the Portuguese ones that the player
 * sees.
 */
#include <gtest/gtest.h>

#include "client/faces/skill_tree_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/top/menu_bar.h"
#include "client/tokens/palette.h"
#include "client/windows/skills/skill_points_badge.h"
#include "client/windows/skills/subclass_banner.h"
#include "client/windows/skills/subclass_model.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "client/windows/skills/skill_fixtures.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using test::json;

// One badge goes through the cases in turn, so each message must fully replace the state left by
// the one before.
TEST(SkillPointsBadge, TextsShowingAndPlace) {
  engine::SceneTree tree;
  auto* badge = tree.get_root()->add_child<SkillPointsBadge>();
  struct Case {
    const char* msg;
    bool chat;
    bool shown;
    const char* text;
  };
  // The text is updated even while the badge is hidden, a message without points counts as 0, and
  // only 1 takes the singular.
  const Case cases[] = {{R"({"points": {"available": 1}})", false, true, "1 ponto de skill"},
                        {R"({"points": {"available": 2}})", false, true, "2 pontos de skill"},
                        {R"({"points": {"available": 0}})", false, false, "0 pontos de skill"},
                        {R"({})", false, false, "0 pontos de skill"},
                        {R"({"points": {"available": 3}})", true, false, "3 pontos de skill"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    badge->set_hidden_by_chat(c.chat);
    badge->apply_tree(json(c.msg));
    EXPECT_EQ(badge->is_visible(), c.shown);
    EXPECT_EQ(badge->get_text(), c.text);
  }
  // The last case left 3 points behind an open chat; closing the chat is enough, with no new
  // message.
  badge->set_hidden_by_chat(false);
  EXPECT_TRUE(badge->is_visible()) << "shown again: there are points";
  // Over the bar's left edge, 6 above it; without a bar centred 120 above the bottom.
  EXPECT_EQ(SkillPointsBadge::place(engine::Rect2(400, 640, 480, 52), {1280, 720}, {150, 44}),
            engine::Vector2(400, 640 - 6 - 44));
  // Centred, x is (1280 - 150) / 2 = 565; y is 720 - 120 = 600, so the 120 is measured to the
  // badge's top edge.
  EXPECT_EQ(SkillPointsBadge::place(std::nullopt, {1280, 720}, {150, 44}), engine::Vector2(565, 600));
  // The two values fit a sine of four times the time: at pi / 8 it is at its peak of 1.35, and at
  // 0 halfway between 1.0 and that peak.
  const engine::Color low = SkillPointsBadge::pulse(0), high = SkillPointsBadge::pulse(3.14159 / 8);
  EXPECT_NEAR(low.r, 1.175, 1e-3);
  EXPECT_NEAR(high.r, 1.35, 1e-3);
}

// The skill tree as the world installs it: counts how often it is toggled.
struct CountingTree : SkillTreeFace {
  int toggles = 0;
  // Left empty because these tests only press the badge.
  void place_on_bar(const std::string&, int) override {}
  void toggle_window() override { ++toggles; }
};

// The badge looks the tree up at each press, so it works with one installed after the badge was
// made.
TEST(SkillPointsBadge, APressTogglesTheInstalledSkillTreeAndWithoutOneDoesNothing) {
  engine::SceneTree tree;
  auto* badge = tree.get_root()->add_child<SkillPointsBadge>();
  badge->pressed.emit();  // no tree installed: nothing to toggle, nothing breaks
  CountingTree skills;
  // Declared after the counter, so the service is withdrawn before the counter is destroyed.
  engine::services::Scoped<SkillTreeFace> installed(&skills);
  badge->pressed.emit();
  badge->pressed.emit();
  // Two and not three: the press made before the installation was dropped, not kept for later.
  EXPECT_EQ(skills.toggles, 2);
}

// Seconds from the start: a request at 0, one at 2.6, a refusal at 3.8 and one more at 5.1. The
// last comes exactly 2.5 after the one at 2.6, so the limit itself is enough and a refused request
// does not restart the wait.
TEST(SkillPointsBadge, OneRequestPerTwoAndAHalfSeconds) {
  engine::FakeClock clock(1'000'000);
  engine::ClockOverride use(clock);
  engine::SceneTree tree;
  auto* badge = tree.get_root()->add_child<SkillPointsBadge>();
  tree.step(0.016);
  EXPECT_EQ(badge->requests(), 1) << "once at start";
  clock.advance_msec(2600);
  EXPECT_TRUE(badge->request()) << "a level-up";
  clock.advance_msec(1200);
  EXPECT_FALSE(badge->request()) << "a skill list 1.2 s later";
  clock.advance_msec(1300);
  EXPECT_TRUE(badge->request());
  EXPECT_EQ(badge->requests(), 3);
}

TEST(SubclassBanner, FourteenSecondsAndTheBadgeBackOnARebuiltMenuBar) {
  engine::SceneTree tree;
  engine::Gui::of(tree).set_viewport_size({1280, 720});
  auto* menu = tree.get_root()->add_child<MenuBar>();
  auto* banner = tree.get_root()->add_child<SubclassBanner>();
  tree.step(0.016);
  std::vector<bool> changes;
  // Connected before the first message, so the list holds every change that the test causes.
  banner->changed.connect(banner, [&](const bool& on) { changes.push_back(on); });
  banner->apply(json(R"({"pending": true, "text": "Escolha já!"})"));
  tree.step(0.016);
  EXPECT_TRUE(banner->banner_shown());
  EXPECT_EQ(banner->label()->get_text(), "Escolha já!");
  ASSERT_NE(banner->bang_holder(), nullptr);
  EXPECT_TRUE(banner->bang_holder()->get_tooltip_text().starts_with("Habilidades"));
  // With the first short step this makes 13.016 s; the 1.1 s after it pass the limit at 14.116 s.
  for (int i = 0; i < 13; ++i) tree.step(1.0);
  EXPECT_TRUE(banner->banner_shown()) << "13 s";
  tree.step(1.1);
  EXPECT_FALSE(banner->banner_shown()) << "14 s";
  // The top bar built again: the badge returns within half a second.
  menu->free();
  tree.step(0.016);
  // The mark went with the freed bar, and the banner must not keep a pointer to it.
  EXPECT_EQ(banner->bang_holder(), nullptr);
  tree.get_root()->add_child<MenuBar>();
  // Two steps make 0.6 s, enough for a search made every half second. The banner's own time is
  // long over, so the mark depends on the choice still pending, not on the banner showing.
  tree.step(0.3);
  tree.step(0.3);
  ASSERT_NE(banner->bang_holder(), nullptr);
  EXPECT_TRUE(banner->bang()->is_visible());
  banner->apply(json(R"({"pending": false})"));
  // Gone at once, without another step of the tree.
  EXPECT_EQ(banner->bang_holder(), nullptr);
  EXPECT_FALSE(banner->bang()->is_visible());
  // One rise and one fall in all: rebuilding the menu bar reported nothing extra.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  banner->open_panel();  // no window: nothing happens
}

TEST(SubclassModel, ChipsHeadingsAndControls) {
  engine::LogCapture log;
  SubclassModel m;
  // Mixes good entries with ill-typed ones: a bare number, a tier that is text and a resistance
  // that is text. The number is dropped, while the entry with the bad tier is kept and given tier
  // 1.
  m.apply_list(json(R"([7, {"id": "a", "tier": "x", "bonusMoveSpeedPct": -0.05, "bonusStr": -3, "bonusInt": 4.4,
      "resists": {"fire": 0.1, "ice": "much", "dark": -0.2, "holy": 0.0005}},
      {"id": "b", "tier": 1, "requiredLevel": 32}])"),
               "");
  ASSERT_EQ(m.list().size(), 2u);
  EXPECT_EQ(m.list()[0].tier, 1);
  EXPECT_EQ(log.count("[Subclass]"), 3u) << "one line per kind of fault";
  std::vector<std::string> texts;
  std::vector<engine::Color> colors;
  // Negative strength, the text resistance and 0.0005, which rounds to 0%, give no chip; 4.4 is
  // shown as 4. Speed and dark show that negative percentages do appear.
  for (const ColoredText& c : SubclassUiText::bonus_chips(m.list()[0])) {
    texts.push_back(c.text);
    colors.push_back(c.color);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"+4 INT", "-5% velocidade",
                                             engine::utf8_lower(Palette::element_name("fire")) + " +10%",
                                             engine::utf8_lower(Palette::element_name("dark")) + " -20%"}));
  EXPECT_EQ(colors[1], Palette::NEGATIVE);
  EXPECT_EQ(colors[2], Palette::SUCCESS_GREEN);
  // Tier headings only with a tier above 1.
  int headings = 0;
  // Adds the flag as 0 or 1, which counts the headings.
  for (const SubclassPageItem& i : m.page()) headings += i.heading;
  EXPECT_EQ(headings, 0);
  // The entry without a tier counts as tier 1 and comes first although it is listed second. With a
  // heading per tier that makes four items; the first takes its level 32 from the entry, the
  // second shows 70 with none given.
  m.apply_list(json(R"([{"id": "a", "tier": 2}, {"id": "b", "requiredLevel": 32}])"), "");
  const auto page = m.page();
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0].text, "Subclasse (nível 32)");
  EXPECT_EQ(page[2].text, "Ascensão (nível 70)");
  // Buttons by level, subclass and gold.
  struct Case {
    const char* name;
    std::string current;
    int level;
    int64_t gold;
    bool choose, change, enabled;
    const char* tip;
  };
  // The change costs 10000, which the texts call 1 ouro; with 4000 in hand 6000 are missing, shown
  // as 60 prata, so one prata is 100. The tooltip is filled in even where the button is hidden.
  const Case cases[] = {
      {"level 29", "", 29, 0, false, false, false, "Ouro insuficiente: faltam 1 ouro."},
      {"level 30 without one", "", 30, 0, true, false, false, "Ouro insuficiente: faltam 1 ouro."},
      {"with one, short of gold", "a", 40, 4000, false, true, false, "Ouro insuficiente: faltam 60 prata."},
      {"with one and the gold", "a", 40, 10000, false, true, true, "Só em cidade ou vila e fora de combate."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Applied again for each case, because the current subclass comes in with the list.
    m.apply_list(json(R"([{"id": "a"}])"), c.current);
    const SubclassControls k = m.controls(c.level, c.gold, 10000, false);
    EXPECT_EQ(k.choose_shown, c.choose);
    EXPECT_EQ(k.change_shown, c.change);
    EXPECT_EQ(k.change_enabled, c.enabled);
    EXPECT_EQ(k.change_tooltip, c.tip);
    // The cost goes with the change button and is never shown for a first choice.
    EXPECT_EQ(k.cost_shown, c.change);
  }
  EXPECT_EQ(m.headings(29, 10000, false)[0].text, "Especialização: disponível no nível 30 (atual 29)");
  // An empty list reads as still loading, even at a level high enough to choose.
  m.apply_list(json("[]"), "");
  EXPECT_EQ(m.headings(40, 10000, false)[0].text, "Carregando especializações...");
  // A role without a translation falls back to its id, with spaces for underscores and capital
  // initials.
  EXPECT_EQ(SubclassUiText::role_name("crowd_control"), "Crowd Control");
  EXPECT_EQ(SubclassUiText::role_name("tank"), "Tanque");
}

}  // namespace
}  // namespace client
