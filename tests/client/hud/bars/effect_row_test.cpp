/*
 * Checks the effect row as nodes in a running tree: chips, overflow chip, tooltips and the look of
 * a single chip. A list goes in through set_effects, which builds the chips for the width set
 * before it, and tree.step then moves the countdowns. Chips stay in the row after running out and
 * are only hidden; the next list replaces them.
 */
#include "client/hud/bars/effect_row.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {
namespace {

// Names count from 1, so "ef13" is the thirteenth effect and tooltips can be checked by number.
engine::Dict effects(int n, const std::string& prefix = "ef") {
  engine::Dict a = engine::Dict::array();
  for (int i = 1; i <= n; ++i) a.push_back({{"name", prefix + std::to_string(i)}, {"kind", "buff"}});
  return a;
}

class EffectRowNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    row = tree.get_root()->add_child<EffectRow>();
    tree.step(0.016);
  }
  // Returns "" when there is no overflow chip, which the table uses for "everything fits".
  std::string overflow_text() const {
    auto* o = row->overflow_chip();
    if (!o) return "";
    return o->get_node<engine::Label>("Count")->get_text();
  }
  engine::SceneTree tree;
  EffectRow* row = nullptr;
};

TEST_F(EffectRowNodeTest, ChipsFoldIntoAnOverflowChipToFitTheWidth) {
  struct Case {
    int count, chip, max_width;
    size_t shown;
    std::string overflow;
    bool visible;
  };
  const Case cases[] = {
      {13, 28, 0, 12, "+1", true},  {8, 28, 152, 4, "+4", true}, {8, 28, 58, 0, "", false},
      {5, 22, 47, 1, "+4", true},   {3, 28, 0, 3, "", true},     {0, 28, 0, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " effects, chip " << c.chip << ", max " << c.max_width);
    // The same row serves all cases, so each one also checks that nothing of the previous list
    // remains. The width is set first, as the list is laid out against it.
    row->set_max_width(c.max_width, c.chip);
    row->set_effects(effects(c.count));
    EXPECT_EQ(row->is_visible(), c.visible);
    // A hidden row has no chip count to promise, so only its visibility is checked.
    if (!c.visible) continue;
    EXPECT_EQ(row->chips().size(), c.shown);
    EXPECT_EQ(overflow_text(), c.overflow);
    // A width of 0 stands for no limit, so there is nothing to compare with.
    if (c.max_width > 0) {
      EXPECT_LE(row->get_combined_minimum_size().x, c.max_width);
    }
    for (auto* chip : row->chips()) EXPECT_EQ(chip->get_custom_minimum_size().x, c.chip);
  }
}

TEST_F(EffectRowNodeTest, OverflowTooltipNamesTheHiddenEffects) {
  row->set_effects(effects(13));
  ASSERT_NE(row->overflow_chip(), nullptr);
  // With no width set, twelve chips are shown and the thirteenth effect is left to the tooltip.
  EXPECT_EQ(row->overflow_chip()->get_tooltip_text(), "ef13");
  row->set_max_width(152);
  // Five places fit in 152 px and the overflow chip takes the last, so ef1 to ef4 are shown and
  // two names remain.
  row->set_effects(effects(6));
  EXPECT_EQ(row->overflow_chip()->get_tooltip_text(), "ef5\nef6");
}

TEST_F(EffectRowNodeTest, CountdownRewritesTooltipsAndHidesRunOutChips) {
  engine::Dict list = engine::Dict::array();
  list.push_back({{"name", "Escudo"}, {"remainingMs", 4200}});
  list.push_back({{"name", "Aura"}});
  list.push_back("not an effect");
  row->set_effects(list);
  auto chips = row->chips();
  // The string is dropped while parsing and takes no chip.
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0]->get_tooltip_text(), "Escudo") << "the name until the first refresh";
  tree.step(0.5);
  EXPECT_EQ(chips[0]->get_tooltip_text(), "Escudo (4s)");  // 3.7 s left, rounded up
  EXPECT_EQ(chips[1]->get_tooltip_text(), "Aura");
  for (int i = 0; i < 7; ++i) tree.step(0.5);  // 4.0 s
  EXPECT_TRUE(chips[0]->is_visible());
  // 4200 - 4000 = 200 ms are left, which still rounds up to one second.
  EXPECT_EQ(chips[0]->get_tooltip_text(), "Escudo (1s)");
  tree.step(0.5);  // 4.5 s: run out
  EXPECT_FALSE(chips[0]->is_visible());
  EXPECT_TRUE(chips[1]->is_visible());
  EXPECT_EQ(row->chips().size(), 2u);  // its place stays until the next list
}

TEST_F(EffectRowNodeTest, DebuffWithoutIconShowsItsLetterAndMarkInRed) {
  row->set_effects(engine::Dict::array({{{"name", "veneno"}, {"kind", "debuff"}, {"stacks", 3}}}));
  auto chips = row->chips();
  ASSERT_EQ(chips.size(), 1u);
  auto* letter = chips[0]->get_node<engine::Label>("Letter");
  EXPECT_EQ(letter->get_text(), "V");
  // With no icon to draw, the chip falls back to the name's first letter, raised to upper case and
  // coloured as a debuff.
  EXPECT_EQ(letter->get_theme_color("font_color"), EffectRow::DEBUFF_BORDER);
  auto* mark = chips[0]->get_node<engine::Label>("DebuffMark");
  EXPECT_EQ(mark->get_text(), "▼");
  EXPECT_EQ(chips[0]->get_node<engine::Label>("Stacks")->get_text(), "3");
  auto box = std::dynamic_pointer_cast<engine::StyleBoxFlat>(chips[0]->get_theme_stylebox("panel"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->border_width[0], 2);
  EXPECT_EQ(box->corner_detail, 1);
  // A buff with one stack shows neither mark nor count.
  row->set_effects(engine::Dict::array({{{"name", "bênção"}}}));
  // The labels are not made at all, rather than made and hidden, so code that looks for them must
  // accept null.
  EXPECT_EQ(row->chips()[0]->get_node_or_null("DebuffMark"), nullptr);
  EXPECT_EQ(row->chips()[0]->get_node_or_null("Stacks"), nullptr);
}

}  // namespace
}  // namespace client
