// The kit's touch areas, the button's sizes and the tabs in their four kinds.
#include <gtest/gtest.h>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;
using T = UITokens;
using Kind = MTabs::Kind;

// Checks how the kit's controls turn a small drawn size into a larger touch target, how buttons
// get their size, and how tabs, segments, rails and chips choose and show their items. Items are
// built as records holding at least a text, with keys such as locked, badge, count and hint added
// by the test that needs them. They are handed to a tab control, whose buttons are then read or
// tapped by index. Choices made from code are compared with taps through the signals each test
// records.
engine::Dict item(const std::string& text) { return engine::Dict{{"text", text}}; }

// An axis shorter than 44 gains half the missing length on each side; a longer one is left alone.
// For 32 the lack is 12, so the area starts at -6; for a height of 10 it is 34, so it starts at
// -17. The position is relative to the control, hence negative.
TEST(TouchArea, GrowsEachAxisByHalfWhatItLacks) {
  struct Case {
    Vector2 size;
    Rect2 area;
  };
  for (const Case& c : {Case{{32, 32}, Rect2(-6, -6, 44, 44)}, Case{{200, 36}, Rect2(0, -4, 200, 44)},
                        Case{{300, 40}, Rect2(0, -2, 300, 44)}, Case{{44, 44}, Rect2(0, 0, 44, 44)},
                        Case{{60, 10}, Rect2(0, -17, 60, 44)}, Case{{0, 0}, Rect2(-22, -22, 44, 44)}}) {
    SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
    EXPECT_EQ(touch_area::grown(c.size), c.area);
  }
  // The width stays 30 although it is below 44: this variant grows the height alone, by 4 above
  // and 4 below.
  EXPECT_EQ(touch_area::grown_vertically({30, 36}), Rect2(0, -4, 30, 44));
}

class ButtonTabsTest : public KitTest {};

// Every control of the kit that takes touches, laid out at its drawn size:
// the touch area around it, the drawn size untouched.
TEST_F(ButtonTabsTest, EveryTappableControlTakesTouchesOverTheMinimumTarget) {
  struct Case {
    const char* what;
    engine::Control* control;
    Vector2 size;
    Rect2 area;
  };
  auto* icon = root->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  auto* wide = root->add_child<MButton>("Voltar", MButton::Variant::SECONDARY, MButton::Height::MD);
  auto* tabs = root->add_child<MTabs>(Kind::SEGMENTED);
  tabs->set_items({item("Comprar"), item("Vender")});
  auto* chips = root->add_child<MTabs>(Kind::CHIPS);
  chips->set_items({item("Armas")});
  auto* row = root->add_child<MRow>();
  row->set_kind(MRow::Kind::ROW_1);
  auto* field = root->add_child<MField>();
  frames(2);
  // Sizes are forced after the first layout, so the areas below are worked out from known numbers,
  // and one more frame lets the controls take them up.
  icon->set_size({32, 32});
  wide->set_size({200, 36});
  row->set_size({300, 40});
  field->set_size(field->get_combined_minimum_size());
  frames(1);
  // Borrowed from the tab controls. Setting new items could replace these buttons, so the items
  // must not change from here on.
  engine::Control* segment = tabs->buttons()[0];
  engine::Control* chip = chips->buttons()[0];
  // Segment and chip widths depend on their text, so they are read back instead of written down. A
  // segment grows in height alone. A chip also grows sideways when it is narrow: at 40 wide its
  // area would start at -2 and be 44 wide, at 60 it would start at 0 and stay 60. The chip's -8
  // corresponds to a drawn height of 28.
  const Case cases[] = {
      {"icon button SM", icon, {32, 32}, Rect2(-6, -6, 44, 44)},
      {"secondary MD", wide, {200, 36}, Rect2(0, -4, 200, 44)},
      {"segment", segment, segment->get_size(), Rect2(0, -4, segment->get_size().x, 44)},
      {"chip", chip, chip->get_size(), Rect2(std::min(0.0f, (chip->get_size().x - 44) / 2), -8,
                                              std::max(44.0f, chip->get_size().x), 44)},
      {"row 40 high", row, {300, 40}, Rect2(0, -2, 300, 44)},
      {"field entry", &field->line_edit(), {field->get_size().x, 36}, Rect2(0, -4, field->get_size().x, 44)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.control->get_size(), c.size);
    EXPECT_EQ(c.control->_point_area(), c.area);
    const Rect2 a = c.area;
    // Half a pixel either side of the area's top left corner, which shows that hit testing uses
    // the grown area and not just reports it.
    EXPECT_TRUE(c.control->has_point(a.position + Vector2(0.5f, 0.5f)));
    EXPECT_FALSE(c.control->has_point(a.position - Vector2(0.5f, 0.5f)));
  }
}

// The drawn button starts at x 100 and its area 6 further left, at 94. A tap at 94.5 counts and
// one at 93.5 does not, so the count stays at 1.
TEST_F(ButtonTabsTest, ATapBesideASmallButtonStillPressesIt) {
  auto* icon = root->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::SM);
  icon->set_position({100, 100});
  frames(1);
  int presses = 0;
  icon->pressed.connect([&] { ++presses; });
  tap({100 - 5.5f, 100 + 16});  // 5.5 left of its left edge
  EXPECT_EQ(presses, 1);
  tap({100 - 6.5f, 100 + 16});
  EXPECT_EQ(presses, 1);
}

// The height sets the minimum height and the text size, 12 for SM and 14 otherwise. Only two looks
// add a width: a primary button at LG asks for 120, and an icon button is as wide as it is high.
TEST_F(ButtonTabsTest, ButtonSizesFollowLookAndHeight) {
  struct Case {
    MButton::Variant variant;
    MButton::Height height;
    Vector2 min;
    int font_size;
  };
  using V = MButton::Variant;
  using H = MButton::Height;
  for (const Case& c : {Case{V::PRIMARY, H::LG, {120, 44}, 14}, Case{V::SECONDARY, H::LG, {0, 44}, 14},
                        Case{V::PRIMARY, H::MD, {0, 36}, 14}, Case{V::DANGER, H::SM, {0, 32}, 12},
                        Case{V::ICON, H::SM, {32, 32}, 12}, Case{V::ICON, H::LG, {44, 44}, 14}}) {
    // Look in the tens and height in the units, so a failure tells which pair it was.
    SCOPED_TRACE(int(c.variant) * 10 + int(c.height));
    auto* b = root->add_child<MButton>("", c.variant, c.height);
    EXPECT_EQ(b->get_custom_minimum_size(), c.min);
    EXPECT_EQ(b->visual_h(), int(c.min.y));
    EXPECT_EQ(b->get_theme_font_size("font_size"), c.font_size);
    // The array is indexed by the enum's value, so its order has to follow the order of the
    // variants.
    EXPECT_EQ(b->get_theme_type_variation(), MButton::VARIATIONS[size_t(c.variant)]);
  }
  // A height changed later drops the small text size again.
  auto* b = root->add_child<MButton>("Ok", MButton::Variant::PRIMARY, MButton::Height::SM);
  // Going from SM to LG has to undo the small text as well as set the new height, and it brings in
  // the 120 width that a primary button has at LG alone.
  b->set_height(MButton::Height::LG);
  EXPECT_EQ(b->get_theme_font_size("font_size"), 14);
  EXPECT_EQ(b->get_custom_minimum_size(), Vector2(120, 44));
  // The minimum width has to fall back from 120 to 0 while the height stays, so the setter must
  // work out both from the present look and height.
  b->set_variant(MButton::Variant::SECONDARY);
  EXPECT_EQ(b->get_custom_minimum_size(), Vector2(0, 44));
}

TEST_F(ButtonTabsTest, SegmentedChoosesSilentlyUnlessAskedToEmit) {
  auto* tabs = root->add_child<MTabs>(Kind::SEGMENTED);
  std::vector<int> changes;
  tabs->changed.connect([&](int i) { changes.push_back(i); });
  // An active index of -1 starts with nothing chosen, which is why the list of selected items is
  // empty.
  tabs->set_items({item("Ativo"), item("Estábulo")}, -1);
  EXPECT_TRUE(tabs->get_selected_chips().empty());
  tabs->set_active(1);
  EXPECT_EQ(tabs->get_selected_chips(), std::vector<int32_t>{1});
  EXPECT_TRUE(changes.empty());
  // The second argument asks for the signal; the call above, without it, moved the choice in
  // silence.
  tabs->set_active(0, true);
  EXPECT_EQ(tabs->get_selected_chips(), std::vector<int32_t>{0});
  EXPECT_EQ(changes, std::vector<int>{0});
  // With two items, 2 is the first index past the end. Refused calls keep the old choice and emit
  // nothing, even when asked to.
  for (int bad : {-1, 2, 99}) tabs->set_active(bad, true);
  EXPECT_EQ(changes, std::vector<int>{0});
  EXPECT_EQ(tabs->active(), 0);
}

// The lock stops a later choice but not the one given with the items: item 1 starts out both
// pressed and disabled. Once the choice has moved to 2, it cannot go back to 1.
TEST_F(ButtonTabsTest, LockedItemsAreNeverChosenButALockedActiveOneShowsOn) {
  auto* tabs = root->add_child<MTabs>(Kind::TABS);
  engine::Dict locked = item("Guilda");
  locked["locked"] = true;
  tabs->set_items({item("Geral"), locked, item("Grupo")}, 1);
  // Stops the test before the indexing below could run past the end.
  ASSERT_EQ(tabs->buttons().size(), 3u);
  EXPECT_TRUE(tabs->buttons()[1]->is_pressed());
  EXPECT_TRUE(tabs->buttons()[1]->is_disabled());
  tabs->set_active(2);
  tabs->set_active(1, true);  // locked: the choice stays on 2
  EXPECT_EQ(tabs->get_selected_chips(), std::vector<int32_t>{2});
  EXPECT_EQ(tabs->active(), 2);
}

// A tap emits without being asked, unlike set_active. The list holds 2 alone, so any earlier
// choice has been dropped.
TEST_F(ButtonTabsTest, ATappedTabEmitsChanged) {
  auto* tabs = root->add_child<MTabs>(Kind::RAIL);
  tabs->set_items({item("Atributos"), item("Combate"), item("Equipamento")});
  tabs->set_size({112, 200});
  frames(2);
  std::vector<int> changes;
  tabs->changed.connect([&](int i) { changes.push_back(i); });
  tap(centre(*tabs->buttons()[2]));
  EXPECT_EQ(changes, std::vector<int>{2});
  EXPECT_EQ(tabs->get_selected_chips(), std::vector<int32_t>{2});
  EXPECT_EQ(tabs->active(), 2);
}

TEST_F(ButtonTabsTest, ChipsToggleAloneAndSurviveALockButNotNewItems) {
  auto* chips = root->add_child<MTabs>(Kind::CHIPS);
  chips->set_size({400, 100});
  chips->set_items({item("Armas"), item("Armaduras"), item("Poções")});
  frames(2);
  std::vector<std::pair<int, bool>> toggles;
  chips->toggled_chip.connect([&](int i, bool on) { toggles.emplace_back(i, on); });
  // Silent when set from code; index 7 is past the three chips and does nothing. Chip 0 is now on,
  // which is why its tap below reports false.
  chips->set_chip(0, true);
  chips->set_chip(7, true);
  EXPECT_TRUE(toggles.empty());
  tap(centre(*chips->buttons()[2]));
  tap(centre(*chips->buttons()[0]));
  // The two taps act independently: turning on chip 2 left chip 0 on until it was tapped itself.
  EXPECT_EQ(toggles, (std::vector<std::pair<int, bool>>{{2, true}, {0, false}}));
  chips->set_chip(0, true);
  // The result is in index order, not in the order of choosing: 2 was on before 0 came back.
  EXPECT_EQ(chips->get_selected_chips(), (std::vector<int32_t>{0, 2}));
  chips->set_active(1, true);  // not for chips
  EXPECT_EQ(chips->get_selected_chips(), (std::vector<int32_t>{0, 2}));

  // Locking a chip that is off must leave the others' choice untouched.
  chips->set_locked(1, true);
  EXPECT_EQ(chips->get_selected_chips(), (std::vector<int32_t>{0, 2}));
  EXPECT_TRUE(chips->buttons()[1]->is_disabled());
  chips->set_locked(5, true);  // outside: ignored
  // The same three texts again, yet the selection is cleared: it does not carry over by name or
  // position.
  chips->set_items({item("Armas"), item("Armaduras"), item("Poções")});
  EXPECT_TRUE(chips->get_selected_chips().empty());
}

// A rail warns below three items and a segmented control above three; three is fine for both. The
// warning never stops the build, so the number of buttons matches the items in each case.
TEST_F(ButtonTabsTest, UnsuitedCountsWarnOnceAndStillBuild) {
  struct Case {
    Kind kind;
    size_t n;
    const char* warning;
  };
  for (const Case& c : {Case{Kind::RAIL, 2, TabsModel::RAIL_FEW}, Case{Kind::RAIL, 1, TabsModel::RAIL_FEW},
                        Case{Kind::SEGMENTED, 4, TabsModel::SEGMENTED_MANY}, Case{Kind::RAIL, 3, nullptr},
                        Case{Kind::SEGMENTED, 3, nullptr}, Case{Kind::CHIPS, 9, nullptr}}) {
    SCOPED_TRACE(std::to_string(int(c.kind)) + " with " + std::to_string(c.n));
    // Emptied for each case, otherwise a warning from an earlier one would be counted again.
    log.clear();
    auto* tabs = root->add_child<MTabs>(c.kind);
    std::vector<engine::Dict> items(c.n, item("x"));
    tabs->set_items(items);
    EXPECT_EQ(tabs->buttons().size(), c.n);
    if (c.warning) {
      EXPECT_EQ(log.count(c.warning), 1u);
    } else {
      // Looks for the common prefix instead of one message, so a warning of the other kind would
      // fail here too.
      EXPECT_EQ(log.count("MTabs:"), 0u);
    }
  }
  EXPECT_EQ(TabsModel::layout(Kind::RAIL).min_width, T::RAIL_W);
}

// Whole-valued doubles lose their fraction, so 2.0 reads "2" while 2.5 stays as it is. Null and
// the empty text both become empty, but 0 becomes "0"; that difference decides whether a count is
// shown at all.
TEST(TabsModelText, BadgesAndCountsOfAnyTypeReadAsText) {
  struct Case {
    engine::Dict value;
    const char* text;
  };
  for (const Case& c : {Case{"●", "●"}, Case{3, "3"}, Case{0, "0"}, Case{2.0, "2"}, Case{2.5, "2.5"},
                        Case{true, "true"}, Case{false, "false"}, Case{"", ""}, Case{nullptr, ""},
                        Case{engine::Dict::array({1}), "[1]"}}) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(TabsModel::shown(c.value), c.text);
  }
  // Items that are not records are skipped.
  EXPECT_EQ(TabsModel::items_of({item("a"), engine::Dict(7), engine::Dict("b"), item("c")}).size(), 2u);
}

// A badge of 3 and a count of 9 on one item give a badge reading 3 and no count. A count of 0 is
// still shown, while an empty text adds no node. The parts are found by node name, so renaming
// them breaks these lookups.
TEST_F(ButtonTabsTest, TheBadgeWinsOverTheCountAndAZeroCountShows) {
  auto* rail = root->add_child<MTabs>(Kind::RAIL);
  engine::Dict both = item("Pontos");
  both["badge"] = 3;
  both["count"] = 9;
  engine::Dict zero = item("Missões");
  zero["count"] = 0;
  engine::Dict empty = item("Mapa");
  empty["count"] = "";
  rail->set_items({both, zero, empty});
  const auto& b = rail->buttons();
  auto* badge = b[0]->get_node_or_null<engine::Control>("Badge");
  // Asserted rather than expected, because the next lines use the pointer.
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->get_theme_type_variation(), "MBadge");
  EXPECT_EQ(badge->get_node<engine::Label>("Text")->get_text(), "3");
  EXPECT_FALSE(b[0]->get_node_or_null("Count"));
  auto* count = b[1]->get_node_or_null<engine::Label>("Count");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->get_text(), "0");
  EXPECT_EQ(count->get_theme_color("font_color"), T::TEXT_200);
  EXPECT_FALSE(b[2]->get_node_or_null("Count"));
  EXPECT_FALSE(b[2]->get_node_or_null("Badge"));
  // Chips and segments carry neither.
  auto* seg = root->add_child<MTabs>(Kind::SEGMENTED);
  seg->set_items({both, zero});
  EXPECT_FALSE(seg->buttons()[0]->get_node_or_null("Badge"));
}

TEST_F(ButtonTabsTest, ALockedRailItemWithAHintShowsASecondLine) {
  auto* rail = root->add_child<MTabs>(Kind::RAIL);
  engine::Dict hinted = item("Subclasse");
  hinted["locked"] = true;
  hinted["hint"] = "Nível 30";
  engine::Dict plain = item("Guilda");
  plain["locked"] = true;
  rail->set_items({item("Atributos"), hinted, plain});
  const auto& b = rail->buttons();
  EXPECT_EQ(b[1]->get_custom_minimum_size().y, T::ROW_2);
  // The button's own text is made fully transparent because the Name label already carries the
  // same word; otherwise it would be drawn twice.
  EXPECT_EQ(b[1]->get_theme_color("font_disabled_color").a, 0);
  auto* name = b[1]->get_node_or_null<engine::Label>("HintLine/Lines/Name");
  auto* hint = b[1]->get_node_or_null<engine::Label>("HintLine/Lines/Hint");
  // Both labels must exist before their texts are read, so a missing one ends the test here.
  ASSERT_TRUE(name && hint);
  EXPECT_EQ(name->get_text(), "Subclasse");
  EXPECT_EQ(hint->get_text(), "Nível 30");
  EXPECT_EQ(name->get_theme_color("font_color"), T::TEXT_300);
  EXPECT_EQ(hint->get_theme_color("font_color"), T::TEXT_300);
  EXPECT_EQ(b[1]->get_tooltip_text(), "Nível 30");
  // Locked without a hint: the item keeps the normal height, gets no second line and shows its own
  // text, as the opaque colour below confirms.
  EXPECT_EQ(b[2]->get_custom_minimum_size().y, T::RAIL_ITEM_H);
  EXPECT_FALSE(b[2]->get_node_or_null("HintLine"));
  EXPECT_GT(b[2]->get_theme_color("font_disabled_color").a, 0.9f);
}

}  // namespace
}  // namespace client::test
