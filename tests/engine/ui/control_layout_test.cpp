/*
 * Checks how a control's rectangle follows from anchors, offsets, minimum size and grow direction,
 * how scale and rotation change its global rectangle, and how clipping reaches a child's draw
 * record. Results are read straight after the setters, with no frame() call, because these
 * controls sit in no container and update at once. The expected numbers start from a parent area
 * of 1280 by 720. The last test uses no scene tree and gathers draw records directly from a node.
 */
#include <gtest/gtest.h>

#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/ui/color_rect.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

struct PresetCase {
  LayoutPreset preset;
  float margin;
  Rect2 want;
};

class Presets : public UiTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, PlaceTheMinimumSizeInTheParent) {
  auto* c = ui->add_child<Probe>("C", Vector2(100, 40));
  c->set_anchors_and_offsets_preset(GetParam().preset, LayoutPresetMode::Minsize, GetParam().margin);
  EXPECT_TRUE(rect_eq(c->get_rect(), GetParam().want)) << int(GetParam().preset);
}

// Center puts a 100 by 40 control at (1280 - 100) / 2 = 590 and (720 - 40) / 2 = 340. The margin
// pushes inwards from the sides the preset touches: BottomRight with 10 starts at 1280 - 100 - 10
// = 1170, and FullRect with 20 loses 40 on both axes. The wide presets stretch one axis and keep
// the minimum on the other.
INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         ::testing::Values(PresetCase{LayoutPreset::TopLeft, 0, {0, 0, 100, 40}},
                                           PresetCase{LayoutPreset::TopLeft, 8, {8, 8, 100, 40}},
                                           PresetCase{LayoutPreset::Center, 0, {590, 340, 100, 40}},
                                           PresetCase{LayoutPreset::CenterBottom, 0, {590, 680, 100, 40}},
                                           PresetCase{LayoutPreset::BottomRight, 10, {1170, 670, 100, 40}},
                                           PresetCase{LayoutPreset::CenterRight, 0, {1180, 340, 100, 40}},
                                           PresetCase{LayoutPreset::FullRect, 0, {0, 0, 1280, 720}},
                                           PresetCase{LayoutPreset::FullRect, 20, {20, 20, 1240, 680}},
                                           PresetCase{LayoutPreset::TopWide, 0, {0, 0, 1280, 40}},
                                           PresetCase{LayoutPreset::RightWide, 0, {1180, 0, 100, 720}},
                                           PresetCase{LayoutPreset::HCenterWide, 0, {0, 340, 1280, 40}}));

struct FollowCase {
  LayoutPreset preset;
  Rect2 after;  // parent resized to 640×360
};

class AnchorsFollow : public UiTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(AnchorsFollow, ParentResize) {
  auto* c = ui->add_child<Probe>("C", Vector2(100, 40));
  c->set_anchors_and_offsets_preset(GetParam().preset);
  int resized = 0;
  // Connected after the preset is applied, so only the effect of the parent's resize is counted.
  c->resized.connect([&] { ++resized; });
  ui->set_size({640, 360});
  EXPECT_TRUE(rect_eq(c->get_rect(), GetParam().after));
  bool size_changes = GetParam().after.size != Vector2(100, 40);
  // A control that merely moves must not emit resized: Center goes to 270, 160 and stays 100 by
  // 40, while FullRect and BottomWide change size.
  EXPECT_EQ(resized > 0, size_changes);
}

INSTANTIATE_TEST_SUITE_P(Table, AnchorsFollow,
                         ::testing::Values(FollowCase{LayoutPreset::Center, {270, 160, 100, 40}},
                                           FollowCase{LayoutPreset::BottomRight, {540, 320, 100, 40}},
                                           FollowCase{LayoutPreset::FullRect, {0, 0, 640, 360}},
                                           FollowCase{LayoutPreset::BottomWide, {0, 320, 640, 40}}));

struct GrowCase {
  GrowDirection dir;
  float x;
};

class Grow : public UiTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(Grow, TooSmallRectGrowsTheChosenWay) {
  // Both horizontal edges on the centre line: zero width, minimum 100.
  auto* c = ui->add_child<Probe>("C");
  c->set_anchor(SIDE_LEFT, 0.5f, true);
  c->set_anchor(SIDE_RIGHT, 0.5f, true);
  c->set_offset(SIDE_LEFT, 0);
  c->set_offset(SIDE_RIGHT, 0);
  c->set_h_grow_direction(GetParam().dir);
  c->set_custom_minimum_size({100, 0});
  EXPECT_EQ(c->get_position().x, GetParam().x);
  EXPECT_EQ(c->get_size().x, 100);
}

// The centre line is at 1280 / 2 = 640. The missing 100 px go to its left (540), to its right
// (640) or half to each side (590).
INSTANTIATE_TEST_SUITE_P(Table, Grow,
                         ::testing::Values(GrowCase{GrowDirection::Begin, 540}, GrowCase{GrowDirection::End, 640},
                                           GrowCase{GrowDirection::Both, 590}));

// The control named Hud hangs directly under the root, so its parent area is the viewport. The new
// size reaches the corner through it: 800 - 40 - 10 = 750 and 600 - 40 - 10 = 550.
TEST_F(UiTest, ViewportResizeMovesControlsAnchoredToIt) {
  auto* hud = tree.get_root()->add_child<Control>("Hud");
  hud->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* corner = hud->add_child<Probe>("Corner", Vector2(40, 40));
  corner->set_anchors_and_offsets_preset(LayoutPreset::BottomRight, LayoutPresetMode::Minsize, 10);
  EXPECT_EQ(hud->get_size(), Vector2(1280, 720));
  Gui::of(tree).set_viewport_size({800, 600});
  EXPECT_EQ(hud->get_size(), Vector2(800, 600));
  EXPECT_EQ(corner->get_position(), Vector2(750, 550));
}

TEST_F(UiTest, PositionSizeAndSignals) {
  auto* c = ui->add_child<Probe>("C");
  int resized = 0, rect_changed = 0;
  c->resized.connect([&] { ++resized; });
  c->item_rect_changed.connect([&] { ++rect_changed; });
  c->set_position({10, 20});
  // A move changes the rectangle but not the size, so only item_rect_changed fires.
  EXPECT_EQ(resized, 0);
  EXPECT_EQ(rect_changed, 1);
  c->set_size({30, 40});
  EXPECT_EQ(resized, 1);
  EXPECT_TRUE(rect_eq(c->get_rect(), {10, 20, 30, 40}));
  // Size never goes below the minimum.
  c->content_min = {50, 5};
  // Makes the control take up the new content_min. The width rises from 30 to 50; the height of 40
  // already exceeds 5 and stays.
  c->update_minimum_size();
  EXPECT_EQ(c->get_size(), Vector2(50, 40));
  // The request is clamped on each axis separately, so the height now shrinks to 5 while the width
  // stays at 50.
  c->set_size({1, 1});
  EXPECT_EQ(c->get_size(), Vector2(50, 5));
}

// The pivot (50, 25) is the control's centre, global (160, 135), and stays put. Doubling gives 200
// by 100 from (160 - 100, 135 - 50) = (60, 85). A quarter turn swaps the sides and gives 50 by 100
// from (160 - 25, 135 - 50) = (135, 85).
TEST_F(UiTest, GlobalRectFollowsScaleAroundThePivot) {
  auto* parent = ui->add_child<Control>("P");
  parent->set_position({100, 100});
  auto* c = parent->add_child<Probe>("C");
  c->set_rect({10, 10, 100, 50});
  EXPECT_TRUE(rect_eq(c->get_global_rect(), {110, 110, 100, 50}));
  c->set_pivot_offset({50, 25});
  c->set_scale({2, 2});
  EXPECT_TRUE(rect_eq(c->get_global_rect(), {60, 85, 200, 100}));
  c->set_scale({1, 1});
  c->set_rotation_degrees(90);  // about the centre: a 50×100 box on the same centre
  EXPECT_TRUE(rect_eq(c->get_global_rect(), {135, 85, 50, 100}));
}

}  // namespace
}  // namespace engine::test_ui

namespace engine::test_ui {
namespace {

// A control's clip corner radius reaches its children's records, and only
// while it clips its contents.
TEST(ControlClipRadius, RoundsTheChildrenClipOnlyWhileClipping) {
  Node root("root");
  auto* panel = root.add_child<Control>("Minimap");
  panel->set_size({80, 80});
  panel->set_clip_corner_radius(999);
  auto* child = panel->add_child<ColorRect>("Map", Color(0.2f, 0.4f, 0.2f));
  child->set_size({80, 80});
  // Gathers a new frame on each call, so a changed setting shows in the next record. The child's
  // record is found by the address of its draw list and returned by value, because the frame ends
  // with the call.
  auto record = [&] {
    CanvasFrame frame;
    CanvasGatherer g;
    g.gather(&root, frame);
    for (size_t i = 0; i < frame.layer_count(); ++i)
      for (const auto& r : frame.layer(i).items)
        if (r.list == &child->draw_list()) return r;
    return CanvasItemRecord{};
  };
  EXPECT_FALSE(record().has_clip) << "no clip contents: the radius alone clips nothing";
  panel->set_clip_contents(true);
  const CanvasItemRecord r = record();
  EXPECT_TRUE(r.has_clip);
  // The radius arrives as it was set, not limited to half of the panel's 80 px side.
  EXPECT_FLOAT_EQ(r.clip_radius, 999);
  // A negative radius is stored as 0, and the record gets 0 too.
  panel->set_clip_corner_radius(-3);
  EXPECT_EQ(panel->get_clip_corner_radius(), 0);
  EXPECT_FLOAT_EQ(record().clip_radius, 0);
}

}  // namespace
}  // namespace engine::test_ui
