/*
 * Checks the fixed rules of the loot toast and then its life on screen. The rules are plain calls
 * that turn a name or a rarity word into a category, a shown word or a sample item. The fixture
 * adds a toast at x 900, calls show_loot and steps the tree to follow it sliding in, resting,
 * leaving, emitting dismissed and going away.
 */
#include "client/hud/items/loot_popup.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

TEST(LootPopupRules, CategoryGuessRarityWordsAndSampleItems) {
  struct Case {
    const char* name;
    const char* category;
  };
  // "Couro" contains "ouro", yet the boots must come out as armor and not as currency. ELMO shows
  // that case does not matter.
  const Case guesses[] = {{"Elixir da Aurora", "potion"}, {"Poção Menor", "potion"},   {"Arco Longo", "weapon"},
                          {"Botas de Couro", "armor"},    {"Colar de Ossos", "accessory"}, {"Saco de gemas", "material"},
                          {"Moeda antiga", "currency"},   {"Ouro", "currency"},        {"Pena", "default"},
                          {"ELMO", "armor"}};
  for (const Case& c : guesses) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LootPopup::guess_category(c.name), c.category);
  }
  struct Word {
    const char* rarity;
    const char* shown;
  };
  // A word that is not known, or none at all, falls back to the common name.
  for (const Word& w : {Word{"legendary", "Lendário"}, Word{"EPIC", "Épico"}, Word{"mythic", "Comum"},
                        Word{"", "Comum"}}) {
    SCOPED_TRACE(w.rarity);
    EXPECT_EQ(LootPopup::rarity_name(w.rarity), w.shown);
  }
  EXPECT_EQ(LootPopup::sample_item("potion", "Elixir"), (engine::Dict{{"itemType", "consumable"}, {"name", "Elixir"}}));
  EXPECT_EQ(LootPopup::sample_item("armor", "X"), (engine::Dict{{"equipSlot", "chest"}, {"name", "X"}}));
  EXPECT_EQ(LootPopup::sample_item("default", "X"), (engine::Dict{{"name", "X"}}));
  // Currency has no sample item, so the result is null, while the default category still gives an
  // item with its name.
  EXPECT_TRUE(LootPopup::sample_item("currency", "X").is_null());
}

class LootPopupTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    toast = tree.get_root()->add_child<LootPopup>();
    toast->set_position({900, 100});
    toast->dismissed.connect([this] { ++dismissed; });
    frames(1);
  }
  void pass(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) tree.step(0.05);
  }
  LootPopup* toast = nullptr;
  // The popup goes away by itself, which leaves toast dangling. This reference can still be asked
  // whether the popup lives.
  engine::Ref<LootPopup> alive{nullptr};
  int dismissed = 0;
};

TEST_F(LootPopupTest, SlidesInStaysAndLeaves) {
  alive = toast;
  EXPECT_EQ(toast->get_modulate().a, 0.0f);
  toast->show_loot("Lâmina Lendária", 1, "LEGENDARY");
  EXPECT_EQ(toast->rarity_label()->get_text(), "Lendário");
  EXPECT_EQ(toast->name_label()->get_theme_color("font_color"), Palette::rarity_color("legendary"));
  EXPECT_EQ(toast->quantity_label()->get_text(), "x1");
  EXPECT_TRUE(toast->fallback_label()->is_visible());  // no icon images here
  // It starts 320 to the right of its place at 900 and slides left into it.
  EXPECT_EQ(toast->get_position().x, 1220);
  pass(0.4);
  EXPECT_FLOAT_EQ(toast->get_position().x, 900);
  EXPECT_FLOAT_EQ(toast->get_modulate().a, 1.0f);
  // 4.3 s after the show it still rests; at 4.6 s it is moving out, and by 5 s it is gone.
  pass(3.9);
  EXPECT_FLOAT_EQ(toast->get_position().x, 900);
  EXPECT_EQ(dismissed, 0);
  pass(0.3);
  EXPECT_GT(toast->get_position().x, 900);
  EXPECT_LT(toast->get_modulate().a, 1.0f);
  pass(0.4);
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(alive.is_valid());
}

TEST_F(LootPopupTest, ASecondShowRestartsFromWhereItStands) {
  alive = toast;
  toast->show_loot("Moeda de prata", 3, "common");
  EXPECT_EQ(toast->category(), "currency");
  pass(0.1);
  const float now_x = toast->get_position().x;
  EXPECT_GT(now_x, 900);
  toast->show_loot("Elixir", 2, "rare", "Potion");
  EXPECT_EQ(toast->category(), "potion");
  // The first slide was cut short, so the spot reached by then becomes the new resting place, and
  // the toast ends to the right of 900.
  EXPECT_FLOAT_EQ(toast->get_position().x, now_x + LootPopup::SLIDE_IN);
  pass(0.4);
  EXPECT_FLOAT_EQ(toast->get_position().x, now_x);
  // 5 s after the second show there is one dismissal in all, so the first show must not bring one
  // of its own.
  pass(4.6);
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(alive.is_valid());
}

}  // namespace
}  // namespace client
