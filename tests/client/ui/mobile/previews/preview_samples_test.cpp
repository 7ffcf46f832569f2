// The previews' sample tables and derived texts: coin captions, the slot
// probe's line, the live bar's step, the demo skills' costs against the
// preview's mana, and the scene paths every preview registers under.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/ui/mobile/kit/coin_rules.h"
#include "client/ui/mobile/previews/component_previews.h"
#include "client/ui/mobile/previews/component_samples.h"
#include "client/ui/mobile/previews/hud_samples.h"
#include "client/ui/mobile/previews/register_ui_previews.h"
#include "engine/core/scene_registry.h"

namespace client {
namespace {

using S = ComponentSamples;
using HS = HudSamples;

// Holds the previews' sample data to exact values without opening a window. The HUD screen tests
// depend on these tables, for example on two skills costing more than the mana and on numbers due
// at 0.1, 0.22 and 0.35 s, so a changed sample has to be carried through to both. Only the last
// test builds anything: it fills a scene registry and checks its paths for gaps, duplicates and
// extras.
TEST(ComponentSamples, CoinCaptionsGroupByPointsInUpperCaseWithTheCopperWord) {
  struct Case {
    int64_t copper;
    const char* caption;
    std::array<int64_t, 3> split;  // gold, silver, copper
  };
  // The caption groups the raw copper by thousands, while the split uses 100 copper to a silver
  // and 10,000 to a gold. So 123456789 gives 12345 gold with 6789 left over, which is 67 silver
  // and 89 copper. Zero still gets a caption.
  const Case cases[] = {{0, "0 COBRE", {0, 0, 0}},
                        {10005, "10.005 COBRE", {1, 0, 5}},
                        {123456789, "123.456.789 COBRE", {12345, 67, 89}},
                        {113190000, "113.190.000 COBRE", {11319, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    EXPECT_EQ(S::coin_caption(c.copper), c.caption);
    EXPECT_EQ(CoinRules::split(c.copper), c.split);
  }
  const std::vector<int64_t> amounts = S::coin_amounts();
  ASSERT_EQ(amounts.size(), 10u);
  EXPECT_EQ(amounts.back(), 123456789);
}

TEST(ComponentSamples, ProbeLineNamesOnlyTheLastGesture) {
  struct Case {
    S::Gesture g;
    const char* line;
  };
  // A tap and a hold each fill their own field and put the other back to "--", so the line never
  // carries an older gesture along.
  const Case cases[] = {{S::Gesture::NONE, "TOQUE: --   SEGURAR: --"},
                        {S::Gesture::TAP, "TOQUE: SELECIONOU   SEGURAR: --"},
                        {S::Gesture::HOLD, "TOQUE: --   SEGURAR: AÇÕES RÁPIDAS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(S::probe_line(c.g), c.line);
  }
}

// The flag picks the direction: false takes 300 off and true puts it back, so 1000 goes to 700 and
// returns. The two captions spell out the same 300 and have to change with the step.
TEST(ComponentSamples, LiveBarStepsThreeHundredEachWay) {
  EXPECT_EQ(S::bar_step(1000, false), 700);
  EXPECT_EQ(S::bar_step(700, true), 1000);
  EXPECT_STREQ(S::DAMAGE, "Dano -300");
  EXPECT_STREQ(S::HEAL, "Cura +300");
}

TEST(ComponentSamples, SlotRowHasNineTooltipsWithOneSelectedAndOneLocked) {
  const std::vector<S::Slot> row = S::slot_row();
  ASSERT_EQ(row.size(), 9u);
  const char* tips[] = {"vazio", "comum", "incomum", "raro", "épico", "lendário", "qtd 99", "selecionado", "bloqueado"};
  int selected = 0, locked = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    SCOPED_TRACE(tips[i]);
    EXPECT_EQ(row[i].tooltip, tips[i]);
    // A bool adds 0 or 1, so the sums count the flagged slots over the whole row.
    selected += row[i].selected;
    locked += row[i].locked;
  }
  // The quantity sample has no rarity, so the count is shown without a rarity's styling.
  EXPECT_EQ(row[6].quantity, 99);
  EXPECT_EQ(row[6].rarity, RarityTier::NONE);
  EXPECT_TRUE(row[8].locked && row[8].icon.empty());
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(locked, 1);
}

TEST(HudSamples, OnlyTheSkillsDearerThanTheManaLackIt) {
  const std::vector<HS::DemoSkill> skills = HS::demo_skills();
  ASSERT_EQ(skills.size(), 8u);
  std::set<std::string> short_of;
  for (const HS::DemoSkill& s : skills) {
    SCOPED_TRACE(s.name);
    // The id is the slot number written as text, so reordering the skills means renumbering both.
    EXPECT_EQ(s.id, std::to_string(s.slot));
    EXPECT_TRUE(s.icon.empty());
    // The comparison is strict: a skill costing exactly the available mana can still be cast.
    if (s.mana_cost > HS::MANA) short_of.insert(s.name);
  }
  EXPECT_EQ(short_of, (std::set<std::string>{"Rajada", "Raio"}));
  EXPECT_EQ(skills[7].mana_cost, 0);
}

TEST(HudSamples, WorldStripStacksThreeNumbersOnOneTargetAndSpreadsTheRest) {
  const std::vector<HS::Number> n = HS::numbers();
  ASSERT_EQ(n.size(), 10u);
  int stacked = 0;
  // The comparison binds tighter than +=, so this adds 1 for each number aimed at the stacked
  // target.
  for (const HS::Number& x : n) stacked += x.key == HS::STACK_KEY;
  EXPECT_EQ(stacked, 3);
  EXPECT_DOUBLE_EQ(n[0].at_s, 0.1);
  EXPECT_DOUBLE_EQ(n[1].at_s, 0.22);
  for (size_t i = 2; i < n.size(); ++i) {
    SCOPED_TRACE(n[i].kind);
    EXPECT_DOUBLE_EQ(n[i].at_s, 0.35);
    // The eight spread numbers appear together, 75 units apart: index 2 stands at x 50 and index 9
    // at 575.
    EXPECT_FLOAT_EQ(n[i].pos.x, 50.0f + 75.0f * float(i - 2));
  }
  EXPECT_EQ(n.back().kind, "taken_crit");
  const std::vector<HS::Plate> plates = HS::plates();
  ASSERT_EQ(plates.size(), 4u);
  EXPECT_FALSE(plates[3].bar);
  // The suffix is eight characters long with its leading space, so the last label must be at least
  // that long for substr() to work.
  EXPECT_EQ(HS::labels().back().text.substr(HS::labels().back().text.size() - 8), " (grupo)");
}

TEST(UiPreviews, EveryPreviewRegistersUnderItsOwnPath) {
  engine::SceneRegistry r;
  register_ui_previews(r);
  std::set<std::string> paths;
  for (const ComponentPreviewScene& s : COMPONENT_PREVIEW_SCENES) {
    SCOPED_TRACE(s.path);
    EXPECT_TRUE(r.has(s.path));
    // rfind() with start 0 can match only at the beginning, which makes this a prefix test.
    EXPECT_EQ(std::string(s.path).rfind("ui/mobile/components/", 0), 0u);
    paths.insert(s.path);
  }
  for (const char* p : {HUD_COMBAT_PREVIEW_SCENE, HUD_STATUS_PREVIEW_SCENE, HUD_TOP_PREVIEW_SCENE,
                        WORLD_STRIP_PREVIEW_SCENE}) {
    EXPECT_TRUE(r.has(p)) << p;
    paths.insert(p);
  }
  // The set drops repeats, so 15 proves the paths distinct: four HUD scenes and eleven components.
  // The registry's own count, checked next, shows that nothing else was registered.
  EXPECT_EQ(paths.size(), 15u);
  EXPECT_EQ(r.paths().size(), 15u);
  // An unknown path yields null and no fallback scene.
  EXPECT_EQ(make_component_preview("ui/mobile/components/Nada/nada_preview"), nullptr);
}

}  // namespace
}  // namespace client
