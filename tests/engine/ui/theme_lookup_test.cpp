/*
 * Checks how a control finds its colours, constants, fonts and style boxes. A lookup tries the
 * control's own overrides, then the themes set on it or its ancestors from the nearest outwards,
 * and last the engine defaults. Within a theme it follows type variations and base classes.
 * Further tests cover the signal sent when a theme is set, the copying of themes and styles, and
 * the margins and drawing of the style box kinds.
 */
#include <gtest/gtest.h>

#include "engine/text/test_font.h"
#include "engine/ui/box_container.h"
#include "engine/ui/theme.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// Reports the class name "Button", so lookups use the theme entries for that type without a real
// button being involved.
class FakeButton : public Control {
 public:
  using Control::Control;
  std::string_view get_class() const override { return "Button"; }
};

const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 1};

struct LookupCase {
  const char* what;
  std::string variation;
  bool inner_theme;  // the control sits under a panel with its own theme
  bool override_blue;
  // Empty means the control's own variation and class are used.
  std::string type;  // explicit lookup type
  Color want;
};

// UiTest is already a fixture, so the parameter comes in through WithParamInterface; TestWithParam
// would bring in a second Test base.
class ThemeLookup : public UiTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ThemeLookup, WalksOverridesThemesAndVariations) {
  const LookupCase& c = GetParam();
  auto outer = std::make_shared<Theme>();
  outer->set_color("font_color", "Button", RED);
  outer->set_type_variation("PrimaryButton", "Button");
  outer->set_color("font_color", "PrimaryButton", GREEN);
  // GoldButton gets no colour of its own, so its lookup has to go on to PrimaryButton and stop
  // there with green, before reaching the red of Button.
  outer->set_type_variation("GoldButton", "PrimaryButton");
  outer->set_color("font_color", "Label", BLUE);
  ui->set_theme(outer);
  Control* holder = ui;
  if (c.inner_theme) {
    auto inner = std::make_shared<Theme>();
    // The inner theme knows only Button, not the variation. A PrimaryButton under it still gets
    // white, because the nearer theme is searched down to the class before the outer theme is
    // asked.
    inner->set_color("font_color", "Button", WHITE);
    holder = ui->add_child<Control>("Panel");
    holder->set_theme(inner);
  }
  auto* b = holder->add_child<FakeButton>("B");
  b->set_theme_type_variation(c.variation);
  if (c.override_blue) b->add_theme_color_override("font_color", BLUE);
  EXPECT_EQ(b->get_theme_color("font_color", c.type), c.want) << c.what;
}

// The descriptions contain spaces, which test names may not, so no name generator is passed and
// the text goes into the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Table, ThemeLookup,
    ::testing::Values(LookupCase{"class", "", false, false, "", RED},
                      LookupCase{"variation", "PrimaryButton", false, false, "", GREEN},
                      LookupCase{"variation of a variation", "GoldButton", false, false, "", GREEN},
                      LookupCase{"unknown variation falls to the class", "Nope", false, false, "", RED},
                      LookupCase{"override wins", "PrimaryButton", false, true, "", BLUE},
                      LookupCase{"nearest theme wins over a farther variation", "PrimaryButton", true, false, "", WHITE},
                      LookupCase{"explicit other type skips overrides", "", false, true, "Label", BLUE},
                      LookupCase{"explicit own type keeps overrides", "", false, true, "Button", BLUE},
                      LookupCase{"missing gives black", "", false, false, "Nothing", Color(0, 0, 0, 1)}));

TEST_F(UiTest, ThemeDefaultsAndFallbacks) {
  auto* box = ui->add_child<HBoxContainer>("Box");
  // Engine defaults reach a class through its base ("HBoxContainer" → "BoxContainer").
  EXPECT_EQ(box->get_theme_constant("separation"), 4);
  auto theme = std::make_shared<Theme>();
  theme->set_constant("separation", "BoxContainer", 12);
  ui->set_theme(theme);
  EXPECT_EQ(box->get_theme_constant("separation"), 12);
  // The theme is edited after being set on ui, and the lookup must see the new entry at once. The
  // exact class now wins over the entry for its base, 7 against 12.
  theme->set_constant("separation", "HBoxContainer", 7);
  EXPECT_EQ(box->get_theme_constant("separation"), 7);
  box->add_theme_constant_override("separation", 1);
  EXPECT_EQ(box->get_theme_constant("separation"), 1);
  // Removing the override uncovers the theme's value again rather than the engine default of 4.
  box->remove_theme_override(ThemeDataType::Constant, "separation");
  EXPECT_EQ(box->get_theme_constant("separation"), 7);

  // Fonts: never null; a theme's default font and size apply below it.
  EXPECT_NE(box->get_theme_font("font"), nullptr);
  // 16 is the size used while no theme sets one; the theme's default of 22 replaces it below.
  EXPECT_EQ(box->get_theme_font_size("font_size"), 16);
  auto font = std::make_shared<text::TestFont>(20);
  theme->set_default_font(font);
  theme->set_default_font_size(22);
  EXPECT_EQ(box->get_theme_font("font"), font);
  EXPECT_EQ(box->get_theme_font_size("font_size"), 22);
  // Unlike a font, a missing style box has no substitute, so callers must be ready for null.
  EXPECT_EQ(box->get_theme_stylebox("panel"), nullptr);
  EXPECT_FALSE(box->has_theme_stylebox("panel"));
}

TEST_F(UiTest, ThemeChangeReachesTheSubtree) {
  auto* mid = ui->add_child<Node>("Plain");  // a plain node in between passes it on
  auto* leaf = mid->add_child<Probe>("Leaf");
  int changed = 0;
  // Connected before the theme is set, or the notification would be missed. The check asks for at
  // least one signal, not an exact number.
  leaf->theme_changed.connect([&] { ++changed; });
  auto theme = std::make_shared<Theme>();
  theme->set_color("c", "Control", RED);
  ui->set_theme(theme);
  EXPECT_GT(changed, 0);
  // The colour is stored under "Control" and is found from a Probe two levels below the themed
  // control.
  EXPECT_EQ(leaf->get_theme_color("c"), RED);
}

TEST(Theme, CopyWithFontsReplacedAndStyleCopies) {
  auto theme = std::make_shared<Theme>();
  auto old_font = std::make_shared<text::TestFont>(10);
  theme->set_font("font", "Label", old_font);
  theme->set_font_size("font_size", "Label", 14);
  auto flat = std::make_shared<StyleBoxFlat>();
  flat->bg_color = RED;
  theme->set_stylebox("panel", "Panel", flat);

  auto font = std::make_shared<text::TestFont>(12);
  // The new font takes the place of the one stored for Label and becomes the default as well,
  // while sizes are carried over unchanged.
  auto copy = theme->duplicate_with_font(font);
  EXPECT_EQ(*copy->find_font("font", "Label"), font);
  EXPECT_EQ(copy->default_font(), font);
  EXPECT_EQ(*copy->find_font_size("font_size", "Label"), 14);
  EXPECT_EQ(*theme->find_font("font", "Label"), old_font);  // the original is untouched

  // A copied style changes alone.
  auto tinted = std::static_pointer_cast<StyleBoxFlat>((*theme->find_stylebox("panel", "Panel"))->duplicate());
  // Changes the duplicate only: the box held by the theme is the same object as flat, which must
  // stay red.
  tinted->bg_color = BLUE;
  EXPECT_EQ(flat->bg_color, RED);
  EXPECT_TRUE(tinted->is_flat());
  EXPECT_FALSE(StyleBoxTexture().is_flat());
  EXPECT_EQ(StyleBoxTexture().kind(), StyleBox::Kind::Texture);
}

TEST(StyleBox, MarginsAndDrawing) {
  StyleBoxFlat flat;
  flat.border_width[SIDE_LEFT] = 3;
  EXPECT_EQ(flat.get_margin(SIDE_LEFT), 3);  // the border by default
  flat.set_content_margin(SIDE_LEFT, 10);
  EXPECT_EQ(flat.get_margin(SIDE_LEFT), 10);
  // Only the left margin is set, so the content moves right by 10 and loses 10 of its width; the
  // other sides stay.
  EXPECT_EQ(flat.content_rect({0, 0, 100, 50}), Rect2(10, 0, 90, 50));

  DrawList list;
  // The expand margin grows the drawn area, not the content: 20x20 at (10, 10) is painted as 22x22
  // at (9, 9).
  flat.set_expand_margin_all(1);  // a focus ring one pixel outside
  flat.draw(list, {10, 10, 20, 20});
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_TRUE(list.bounds().encloses(Rect2(9, 9, 22, 22)));

  StyleBoxTexture tex;  // no texture: nothing drawn, margins still count
  tex.set_texture_margin_all(14);
  DrawList empty;
  tex.draw(empty, {0, 0, 100, 100});
  EXPECT_TRUE(empty.empty());
  // The minimum size is the sum of opposite margins, 14 + 14 on each axis.
  EXPECT_EQ(tex.get_minimum_size(), Vector2(28, 28));

  StyleBoxLine line;
  line.thickness = 2;
  DrawList l;
  line.draw(l, {0, 0, 100, 10});
  ASSERT_EQ(l.commands().size(), 1u);
  // The line's height comes from its thickness, not from the 10 px high rectangle it is drawn in.
  EXPECT_NEAR(l.bounds().size.y, 2, 0.01);
}

}  // namespace
}  // namespace engine::test_ui
