/*
 * Covers the shared interface pieces: bar values and texts, class icon keys, health fills, the
 * button and window builders, and the named theme looks. The tests run without art files, so they
 * exercise the flat fallback styles and the remembered icon miss. ClassIcon and HudTheme keep
 * static state, which is why their tests clear or reset it before counting or reading. Controls
 * are built in memory and inspected through their sizes, names and styleboxes; nothing is drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui_kit/class_icon.h"
#include "client/ui_kit/hp_fill.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"

namespace client {
namespace {

// The bar's numbers are made drawable while the text keeps the real ones. A maximum of 0 or -3
// becomes 1, and the value is held between 0 and that maximum, so 5 of -3 fills the bar yet still
// reads "5/-3". Fractions are cut, not rounded: 12.9 of 40.7 reads "12/40".
TEST(HudWidgets, BarTextsTable) {
  struct Case {
    double cur, max;
    double bar_max, bar_value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {50, 100, 100, 50, "50/100"}, {0, 0, 1, 0, "0/0"},          {150, 100, 100, 100, "150/100"},
      {-20, 100, 100, 0, "-20/100"}, {12.9, 40.7, 40.7, 12.9, "12/40"}, {5, -3, 1, 1, "5/-3"},
  };
  for (const auto& c : cases) {
    const BarState s = HudWidgets::bar_state(c.cur, c.max);
    EXPECT_DOUBLE_EQ(s.max, c.bar_max) << c.text;
    EXPECT_DOUBLE_EQ(s.value, c.bar_value) << c.text;
    EXPECT_EQ(s.text, c.text);
  }
}

// Names are trimmed and matched without regard to case, accented capitals included, as "BÁRBARO"
// shows. Portuguese and English names lead to one English key.
TEST(ClassIcon, AliasTable) {
  struct Case {
    const char* name;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"  MAGO ", "Mage"},     {"Clérigo", "Cleric"},   {"clerigo", "Cleric"},      {"Assassino", "Rogue"},
      {"ladino", "Rogue"},     {"assassin", "Rogue"},   {"guerreiro", "Warrior"},   {"warrior", "Warrior"},
      {"BÁRBARO", "Barbarian"}, {"lanceiro", "Lancer"}, {"arqueiro", "Archer"},     {"paladino", "Paladin"},
      {"dark_knight", "Dark Knight"},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassIcon::icon_key(c.name), c.key) << c.name;
}

TEST(ClassIcon, MissingIconIsCachedAsAMiss) {
  ClassIcon::clear();
  EXPECT_EQ(ClassIcon::for_class("Necromante"), nullptr);
  EXPECT_EQ(ClassIcon::for_class("  necromante"), nullptr);
  // A single lookup proves two things: both spellings reduce to the same key, and the null result
  // is kept, so a missing icon is not searched for again.
  EXPECT_EQ(ClassIcon::lookups(), 1);
}

// The edges are exclusive, at 0.5 and 0.2: 50 of 100 is already yellow and 20 of 100 already red.
// A maximum of 0 must give red and not a division by zero.
TEST(HpFill, BandEdges) {
  EXPECT_EQ(HpFill::band(51, 100), 'g');
  EXPECT_EQ(HpFill::band(50, 100), 'y');
  EXPECT_EQ(HpFill::band(21, 100), 'y');
  EXPECT_EQ(HpFill::band(20, 100), 'r');
  EXPECT_EQ(HpFill::band(0, 0), 'r');
  engine::ProgressBar bar;
  bar.set_max(100);
  bar.set_value(80);
  HpFill::apply(&bar);
  const auto green = bar.get_theme_stylebox("fill");
  HpFill::apply(&bar);
  EXPECT_EQ(bar.get_theme_stylebox("fill"), green);  // same band: untouched
  // 10 of 100 falls in the red band, so this apply has to swap the stylebox.
  bar.set_value(10);
  HpFill::apply(&bar);
  EXPECT_NE(bar.get_theme_stylebox("fill"), green);
}

TEST(UiKit, SquareButtonsAndBoxAlpha) {
  engine::Control root;
  auto* x = root.add_child(UiKit::button("X"));
  auto* lower = root.add_child(UiKit::button("x", "PrimaryButton", 20));
  auto* ok = root.add_child(UiKit::button("OK", "PrimaryButton", 20));
  // Every button checked for height gets a minimum of 44, but only the "X" button is also widened
  // to 44; "x" and "OK" keep a minimum width of 0.
  UiKit::apply_gold_min(&root);
  EXPECT_FLOAT_EQ(x->get_custom_minimum_size().x, 44);
  EXPECT_FLOAT_EQ(lower->get_custom_minimum_size().x, 0);
  EXPECT_FLOAT_EQ(lower->get_custom_minimum_size().y, 44);
  EXPECT_FLOAT_EQ(ok->get_custom_minimum_size().x, 0);
  UiKit::apply_touch(&root);  // desktop: nothing
  EXPECT_FLOAT_EQ(ok->get_custom_minimum_size().y, 44);

  // The opacity is clamped to 0 through 1 before it reaches the border: 1.25 gives 1 and -1 gives
  // 0. The casts succeed only for a flat box, so this part depends on there being no window art.
  auto opaque = std::dynamic_pointer_cast<engine::StyleBoxFlat>(UiKit::window_box(1.25f));
  auto clear = std::dynamic_pointer_cast<engine::StyleBoxFlat>(UiKit::window_box(-1.0f));
  ASSERT_TRUE(opaque && clear);  // no art here: the flat frame
  EXPECT_FLOAT_EQ(opaque->border_color.a, 1.0f);
  EXPECT_FLOAT_EQ(clear->border_color.a, 0.0f);
}

TEST(UiKit, WindowBodyKeepsTheNodeNameContract) {
  engine::Control window;
  const WindowBody b = UiKit::window_body(&window, "Bolsa");
  ASSERT_NE(b.body, nullptr);
  // The node path is the contract: renaming or re-nesting any part of it makes this lookup return
  // null, and the cast then yields null too.
  auto* close = dynamic_cast<engine::Button*>(window.get_node_or_null("Margin/VBox/TitleBar/CloseButton"));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->get_text(), "X");
  EXPECT_EQ(b.body->get_parent(), b.vbox);
  auto label = UiKit::label("Ouro", "SmallLabel");
  EXPECT_EQ(label->get_theme_type_variation(), "SmallLabel");
  auto bar = UiKit::bar("MPBar");
  EXPECT_FLOAT_EQ(bar->get_custom_minimum_size().y, 16);
  EXPECT_NE(UiKit::separator(), nullptr);
}

TEST(HudTheme, EveryNamedLookExistsWithoutArt) {
  // Drops any theme kept from an earlier test, so get() builds afresh.
  HudTheme::reset();
  auto t = HudTheme::get();
  ASSERT_TRUE(t);
  // load() reports a folder without art as null, whereas get() above still delivers a complete
  // theme.
  EXPECT_EQ(HudTheme::load("resources/other"), nullptr);
  for (const char* b : {"PrimaryButton", "GoldButton", "DangerButton", "OrnateButton", "IconButton"}) {
    // The base type is what lets a variation fall back to the plain Button for whatever it does
    // not define itself.
    EXPECT_EQ(t->get_type_variation_base(b), "Button") << b;
    EXPECT_TRUE(t->find_stylebox("normal", b)) << b;
  }
  for (const char* p : {"ElevatedPanel", "ModalPanel", "ParchmentPanel", "SlotPanel", "SlotPanelHover",
                        "SlotPanelSelected", "SlotPanelDisabled", "SlotRarity"})
    EXPECT_TRUE(t->find_stylebox("panel", p)) << p;
  for (const char* b : {"HPBar", "MPBar", "XPBar", "GoldBar", "EliteBar"}) EXPECT_TRUE(t->find_stylebox("fill", b)) << b;
  for (const char* l : {"TitleLabel", "HeaderLabel", "DisplayLabel", "BodyLabel", "SmallLabel", "TooltipLabel"})
    EXPECT_EQ(t->get_type_variation_base(l), "Label") << l;
  // EliteBar takes its text look from the plain bar.
  EXPECT_EQ(t->find_color("font_color", "EliteBar"), nullptr);
  EXPECT_EQ(*t->find_font_size("font_size", "HeaderLabel"), 30);
  // Content margins (16, 8) whatever the border; defaults 8-px borders.
  auto s = *t->find_stylebox("normal", "PrimaryButton");
  // The flat fallback must keep these margins, or text would shift inside buttons when art is
  // absent.
  EXPECT_FLOAT_EQ(s->get_margin(engine::SIDE_LEFT), 16);
  EXPECT_FLOAT_EQ(s->get_margin(engine::SIDE_TOP), 8);
  EXPECT_EQ(HudTheme::border_px("panel"), 8);
  EXPECT_FLOAT_EQ((*t->find_stylebox("panel", "Panel"))->get_margin(engine::SIDE_LEFT), 8);
}

// Bad entries are dropped one by one without spoiling the good ones: the text value and the -2
// vanish while "panel" stays 6. Input that is not JSON gives an empty map, not an exception.
TEST(HudTheme, MarginsFile) {
  const auto m = HudTheme::parse_margins(R"({"margins_kit_px": {"panel": 6, "bad": "x", "neg": -2}})");
  EXPECT_EQ(m.at("panel"), 6);
  EXPECT_EQ(m.count("bad"), 0u);
  EXPECT_EQ(m.count("neg"), 0u);
  EXPECT_TRUE(HudTheme::parse_margins("not json").empty());
}

}  // namespace
}  // namespace client
