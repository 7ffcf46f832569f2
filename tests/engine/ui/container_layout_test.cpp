/*
 * Checks where box, grid, flow, margin, centre and panel containers put their children, and what
 * minimum size they report. The table tests describe children as Kid rows; fill() turns the rows
 * into Probe controls in the same order, and the resulting rectangles are compared with the
 * expected ones by index. Layout is deferred, so child rectangles are read after frame() has run.
 * Combined minimum sizes are current at once and are also read before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// One child of a container under test. With the defaults it fills its slot but asks for no spare
// room, so {{50, 0}} in a row stays 50 px wide and takes the full height.
struct Kid {
  Vector2 min;
  int h_flags = SIZE_FILL;
  int v_flags = SIZE_FILL;
  // Weighs this child's share of the spare room; without SIZE_EXPAND in the flags it has no
  // effect.
  float ratio = 1;
};

// Pointers come back in row order, which lets callers match kids[i] with want[i].
template <class C>
std::vector<Probe*> fill(C* box, const std::vector<Kid>& kids) {
  std::vector<Probe*> out;
  for (auto& k : kids) {
    // The type of box depends on C, so the template keyword is needed for add_child<Probe> to
    // parse as a template call.
    auto* p = box->template add_child<Probe>("K", k.min);
    p->set_h_size_flags(k.h_flags);
    p->set_v_size_flags(k.v_flags);
    p->set_stretch_ratio(k.ratio);
    out.push_back(p);
  }
  return out;
}

struct BoxCase {
  const char* what;
  BoxAlignment align;
  std::vector<Kid> kids;
  // Needs one rectangle per child, in the same order, because the test indexes it with the child's
  // number.
  std::vector<Rect2> want;
};

class BoxLayout : public UiTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxLayout, PlacesChildren) {
  const BoxCase& c = GetParam();
  auto* box = ui->add_child<HBoxContainer>("Box");
  box->add_theme_constant_override("separation", 10);
  box->set_alignment(c.align);
  // Taller than any child's minimum, so SIZE_FILL shows as a stretched height and the shrink flags
  // as an offset.
  box->set_size({400, 50});
  auto kids = fill(box, c.kids);
  frame();
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_TRUE(rect_eq(kids[i]->get_rect(), c.want[i])) << c.what << " #" << i;
}

// Three 50 px children and two 10 px gaps use 170 of 400 px and leave 230, so Center starts at 115
// and End at 230. In the minimum case an even split of 390 would give 195 each; the first child
// needs 300, so the second gets 90. Across the row, a 20 px child in 50 px sits at 15 when centred
// and at 30 at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxLayout,
    ::testing::Values(
        BoxCase{"begin", BoxAlignment::Begin, {{{50, 0}}, {{50, 0}}, {{50, 0}}},
                {{0, 0, 50, 50}, {60, 0, 50, 50}, {120, 0, 50, 50}}},
        BoxCase{"center", BoxAlignment::Center, {{{50, 0}}, {{50, 0}}, {{50, 0}}},
                {{115, 0, 50, 50}, {175, 0, 50, 50}, {235, 0, 50, 50}}},
        BoxCase{"end", BoxAlignment::End, {{{50, 0}}, {{50, 0}}, {{50, 0}}},
                {{230, 0, 50, 50}, {290, 0, 50, 50}, {350, 0, 50, 50}}},
        // 330 px shared 1:3 — 82.5 and 247.5; the carried half pixel goes to the second.
        BoxCase{"ratios 1:3",
                BoxAlignment::Center,
                {{{0, 0}, SIZE_EXPAND_FILL, SIZE_FILL, 1}, {{0, 0}, SIZE_EXPAND_FILL, SIZE_FILL, 3}, {{50, 0}}},
                {{0, 0, 82, 50}, {92, 0, 248, 50}, {350, 0, 50, 50}}},
        // A share below the minimum keeps the minimum; the rest goes to the other.
        BoxCase{"minimum beats share",
                BoxAlignment::Begin,
                {{{300, 0}, SIZE_EXPAND_FILL}, {{0, 0}, SIZE_EXPAND_FILL}},
                {{0, 0, 300, 50}, {310, 0, 90, 50}}},
        BoxCase{"shrink flags across",
                BoxAlignment::Begin,
                {{{40, 20}, SIZE_FILL, SIZE_SHRINK_CENTER}, {{40, 20}, SIZE_FILL, SIZE_SHRINK_END},
                 {{40, 20}, SIZE_EXPAND | SIZE_SHRINK_CENTER, SIZE_SHRINK_BEGIN}},
                // third: expands to 400-40-40-20 = 300 wide slot, centred at its 40.
                {{0, 15, 40, 20}, {50, 30, 40, 20}, {230, 0, 40, 20}}}));

// The minimum is 20 + 30 + 40 plus two gaps of 4, or 98. Hiding the middle child removes its
// height and one gap: 20 + 4 + 40 = 64.
TEST_F(UiTest, VBoxIgnoresHiddenChildrenAndStacks) {
  auto* box = ui->add_child<VBoxContainer>("V");
  box->set_size({100, 300});
  auto kids = fill(box, {{{10, 20}}, {{10, 30}}, {{10, 40}}});
  frame();
  EXPECT_EQ(box->get_combined_minimum_size(), Vector2(10, 98));
  kids[1]->hide();
  // No frame() has run since hide(), so the minimum has to change without waiting for a layout.
  EXPECT_EQ(box->get_combined_minimum_size(), Vector2(10, 64));
  frame();
  EXPECT_TRUE(rect_eq(kids[0]->get_rect(), {0, 0, 100, 20}));
  EXPECT_TRUE(rect_eq(kids[2]->get_rect(), {0, 24, 100, 40}));  // default separation 4
  EXPECT_EQ(box->get_combined_minimum_size(), Vector2(10, 64));
}

// A box adds minimums and gaps along its axis and takes the largest across it. The column is
// max(30, 50) = 50 by 20 + 4 + 10 = 34; the row is 50 + 4 + 10 = 64 by max(34, 40) = 40.
TEST_F(UiTest, MinimumSizesPropagateThroughNestedContainers) {
  auto* outer = ui->add_child<HBoxContainer>("Outer");
  auto* inner = outer->add_child<VBoxContainer>("Inner");
  auto* a = inner->add_child<Probe>("A", Vector2(30, 20));
  inner->add_child<Probe>("B", Vector2(50, 10));
  outer->add_child<Probe>("C", Vector2(10, 40));
  frame();
  EXPECT_EQ(inner->get_combined_minimum_size(), Vector2(50, 34));
  EXPECT_EQ(outer->get_combined_minimum_size(), Vector2(64, 40));
  EXPECT_EQ(outer->get_size(), Vector2(64, 40));  // grew from nothing to its minimum

  // Connected after the first layout, so the count covers only what the custom minimum causes.
  int changed = 0;
  outer->minimum_size_changed.connect([&] { ++changed; });
  a->set_custom_minimum_size({50, 60});  // custom beats content when larger
  // The column is now 60 + 4 + 10 = 74 tall and outgrows C's 40, so it sets the row's height. A's
  // new width only draws level with B's 50, so the row stays 64 wide.
  EXPECT_EQ(outer->get_combined_minimum_size(), Vector2(64, 74));  // known at once, laid out later
  frame();
  EXPECT_EQ(a->get_combined_minimum_size(), Vector2(50, 60));
  EXPECT_EQ(outer->get_combined_minimum_size(), Vector2(64, 74));
  EXPECT_EQ(outer->get_size(), Vector2(64, 74));
  EXPECT_GT(changed, 0);
  EXPECT_TRUE(rect_eq(a->get_rect(), {0, 0, 50, 60}));
}

struct GridCase {
  const char* what;
  int columns;
  std::vector<Kid> kids;
  std::vector<Rect2> want;
};

class GridLayout : public UiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesCells) {
  const GridCase& c = GetParam();
  auto* grid = ui->add_child<GridContainer>("Grid");
  grid->set_columns(c.columns);
  grid->add_theme_constant_override("h_separation", 5);
  grid->add_theme_constant_override("v_separation", 5);
  // Larger than the cells need, so the cases show whether spare room stays unused or goes to an
  // expanding row or column.
  grid->set_size({100, 100});
  auto kids = fill(grid, c.kids);
  frame();
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_TRUE(rect_eq(kids[i]->get_rect(), c.want[i])) << c.what << " #" << i;
}

// A column is as wide as its widest child and a row as tall as its tallest. Columns of 30 and 20
// and rows of 10 and 20 put the second column at 35 and the second row at 15. One expanding child
// stretches its whole column, to 100 - 30 - 5 = 65, or its whole row, to 100 - 10 - 5 = 85.
INSTANTIATE_TEST_SUITE_P(
    Table, GridLayout,
    ::testing::Values(GridCase{"two columns",
                               2,
                               {{{10, 10}}, {{20, 10}}, {{30, 20}}, {{10, 10}}},
                               {{0, 0, 30, 10}, {35, 0, 20, 10}, {0, 15, 30, 20}, {35, 15, 20, 20}}},
                      GridCase{"expanding column takes the rest",
                               2,
                               {{{10, 10}}, {{20, 10}, SIZE_EXPAND_FILL}, {{30, 20}}, {{10, 10}}},
                               {{0, 0, 30, 10}, {35, 0, 65, 10}, {0, 15, 30, 20}, {35, 15, 65, 20}}},
                      GridCase{"expanding row takes the rest",
                               2,
                               {{{10, 10}}, {{10, 10}}, {{10, 10}, SIZE_FILL, SIZE_EXPAND_FILL}},
                               {{0, 0, 10, 10}, {15, 0, 10, 10}, {0, 15, 10, 85}}},
                      GridCase{"one column",
                               1,
                               {{{10, 10}}, {{20, 10}}},
                               {{0, 0, 20, 10}, {0, 15, 20, 10}}}));

// Three 10 px cells with two default gaps of 4 span 38, first across and then down. The third
// child's new place, 2 * (10 + 4) = 28, shows that the children were moved too.
TEST_F(UiTest, GridColumnsChangeAtRunTime) {
  auto* grid = ui->add_child<GridContainer>("Grid");
  grid->set_columns(3);
  auto kids = fill(grid, {{{10, 10}}, {{10, 10}}, {{10, 10}}});
  frame();
  EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(38, 10));
  grid->set_columns(1);
  frame();
  EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(10, 38));
  EXPECT_EQ(kids[2]->get_position(), Vector2(0, 28));
}

struct FlowCase {
  const char* what;
  FlowAlignment align;
  std::vector<Kid> kids;
  std::vector<Rect2> want;
  int lines;
};

class FlowLayout : public UiTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLayout, WrapsLines) {
  const FlowCase& c = GetParam();
  auto* flow = ui->add_child<HFlowContainer>("Flow");
  flow->add_theme_constant_override("h_separation", 10);
  flow->add_theme_constant_override("v_separation", 5);
  flow->set_alignment(c.align);
  // Only the width limits a line; the height starts at 0 and grows to hold the lines.
  flow->set_size({100, 0});
  auto kids = fill(flow, c.kids);
  frame();
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_TRUE(rect_eq(kids[i]->get_rect(), c.want[i])) << c.what << " #" << i;
  EXPECT_EQ(flow->get_line_count(), c.lines);
}

// Two children and a gap take 70 of 100 px and a third would need 110, so it wraps. End shifts
// each line by its own spare room: a pair starts at 30, a lone child at 70. A 10 px child centred
// in a 20 px line sits at 5, and the next line starts at 20 + 5 = 25. An expanding child takes 100
// - 30 - 10 = 60, which leaves End nothing to shift.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowLayout,
    ::testing::Values(
        FlowCase{"begin", FlowAlignment::Begin, {{{30, 10}}, {{30, 10}}, {{30, 10}}, {{30, 10}}, {{30, 10}}},
                 {{0, 0, 30, 10}, {40, 0, 30, 10}, {0, 15, 30, 10}, {40, 15, 30, 10}, {0, 30, 30, 10}}, 3},
        FlowCase{"end (right)", FlowAlignment::End, {{{30, 10}}, {{30, 10}}, {{30, 10}}},
                 {{30, 0, 30, 10}, {70, 0, 30, 10}, {70, 15, 30, 10}}, 2},
        FlowCase{"taller child sets the line",
                 FlowAlignment::Begin,
                 {{{30, 20}}, {{30, 10}, SIZE_FILL, SIZE_SHRINK_CENTER}, {{100, 10}}},
                 {{0, 0, 30, 20}, {40, 5, 30, 10}, {0, 25, 100, 10}}, 2},
        FlowCase{"expand fills the line", FlowAlignment::End, {{{30, 10}, SIZE_EXPAND_FILL}, {{30, 10}}},
                 {{0, 0, 60, 10}, {70, 0, 30, 10}}, 1}));

// Two children would need 60 + 4 + 60 = 124 px, so each gets its own line and the height is 3 * 10
// + 2 * 4 = 38. The minimum width is that of the widest child, not of a full line.
TEST_F(UiTest, FlowHeightFollowsItsLines) {
  auto* flow = ui->add_child<HFlowContainer>("Flow");
  flow->set_size({100, 0});
  fill(flow, {{{60, 10}}, {{60, 10}}, {{60, 10}}});
  frame();
  EXPECT_EQ(flow->get_combined_minimum_size(), Vector2(60, 38));
  EXPECT_EQ(flow->get_size().y, 38);
}

// Margins go left, top, right, bottom: the child gets 100 - 5 - 7 = 88 by 100 - 6 - 8 = 86. The
// centre container keeps its child at its minimum size, at (100 - 20) / 2 = 40 and (50 - 10) / 2 =
// 20.
TEST_F(UiTest, MarginCenterAndPanelContainers) {
  auto* margin = ui->add_child<MarginContainer>("M");
  margin->set_margins(5, 6, 7, 8);
  margin->set_size({100, 100});
  auto* m_kid = margin->add_child<Probe>("K", Vector2(10, 10));

  auto* center = ui->add_child<CenterContainer>("C");
  center->set_size({100, 50});
  auto* c_kid = center->add_child<Probe>("K", Vector2(20, 10));

  auto* panel = ui->add_child<PanelContainer>("P");
  auto style = std::make_shared<StyleBoxFlat>();
  style->set_border_width_all(2);  // content margins default to the border
  // Replaces the left margin only; the other three stay at the border's 2, so the child is 100 - 9
  // - 2 = 89 wide and 50 - 4 = 46 tall.
  style->set_content_margin(SIDE_LEFT, 9);
  panel->add_theme_stylebox_override("panel", style);
  panel->set_size({100, 50});
  auto* p_kid = panel->add_child<Probe>("K", Vector2(10, 10));
  frame();

  EXPECT_TRUE(rect_eq(m_kid->get_rect(), {5, 6, 88, 86}));
  EXPECT_EQ(margin->get_combined_minimum_size(), Vector2(22, 24));
  EXPECT_TRUE(rect_eq(c_kid->get_rect(), {40, 20, 20, 10}));
  EXPECT_TRUE(rect_eq(p_kid->get_rect(), {9, 2, 89, 46}));
  EXPECT_EQ(panel->get_combined_minimum_size(), Vector2(21, 14));
}

TEST_F(UiTest, ContainerResortsWhenResized) {
  auto* box = ui->add_child<HBoxContainer>("Box");
  auto* a = box->add_child<Probe>("A");
  a->set_h_size_flags(SIZE_EXPAND_FILL);
  box->set_size({100, 10});
  frame();
  EXPECT_EQ(a->get_size().x, 100);
  // The box has already been laid out once, so this resize has to request a new layout by itself.
  box->set_size({300, 10});
  frame();
  EXPECT_EQ(a->get_size().x, 300);
}

}  // namespace
}  // namespace engine::test_ui
