/*
 * Checks two small drawn widgets: a status dot, tinted from one base picture and placed beside a
 * label, and a line icon whose strokes are laid out on a 24-unit grid. The dot's tints live in a
 * static cache, so its tests clear that first and then compare texture pointers to prove reuse.
 * The icon's geometry and shapes come from static functions and are checked as plain numbers,
 * without drawing anything.
 */
#include <gtest/gtest.h>

#include "client/ui_kit/line_icon.h"
#include "client/ui_kit/status_dot.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {
namespace {

TEST(StatusDot, TintMultipliesEveryPixelAndIsMadeOncePerColour) {
  StatusDot::clear_cache();
  auto base = StatusDot::base();
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->image(), nullptr);
  const engine::Color green(0.2f, 0.8f, 0.4f, 0.5f);
  auto t = StatusDot::tinted(green);
  EXPECT_EQ(StatusDot::tinted(green), t);
  EXPECT_NE(StatusDot::tinted(engine::Color(1, 0, 0, 1)), t);
  const engine::Image& a = *base->image();
  const engine::Image& b = *t->image();
  // The centre is sampled because it lies inside the dot, while the corners are transparent and
  // would show no tint.
  const int cx = a.width() / 2, cy = a.height() / 2;
  const uint32_t src = a.get_pixel(cx, cy), got = b.get_pixel(cx, cy);
  // Pixels are packed with red in the top byte and alpha in the lowest. A source red of 255 times
  // 0.2 gives 51; the tolerance of 1 allows for rounding or truncation in the tint.
  EXPECT_NEAR(int((got >> 24) & 0xff), std::lround(((src >> 24) & 0xff) * 0.2f), 1);
  EXPECT_NEAR(int((got >> 16) & 0xff), std::lround(((src >> 16) & 0xff) * 0.8f), 1);
  EXPECT_NEAR(int(got & 0xff), std::lround((src & 0xff) * 0.5f), 1);
  EXPECT_EQ(b.get_pixel(0, 0) & 0xff, 0u);  // the corner stays clear
}

TEST(StatusDot, BesideTwiceLeavesOneDotInTheSecondColour) {
  StatusDot::clear_cache();
  engine::VBoxContainer box;
  box.add_child<engine::Label>("Before", "x");
  auto* label = box.add_child<engine::Label>("Name", "Online");
  // Set before the dot is added, because the new row has to take the label's alignment over: Right
  // becomes End below.
  label->set_horizontal_alignment(engine::HAlignment::Right);
  box.add_child<engine::Label>("After", "y");
  engine::TextureRect* first = StatusDot::beside(label, engine::Color(0, 1, 0));
  // The label already sits in a row with a dot by now. The call must recolour that dot; wrapping
  // again would nest a second row or leave three children.
  engine::TextureRect* second = StatusDot::beside(label, engine::Color(1, 0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  auto* row = dynamic_cast<engine::HBoxContainer*>(label->get_parent());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->get_parent(), &box);
  EXPECT_EQ(row->get_index(), 1);  // took the label's place
  EXPECT_EQ(row->get_child_count(), 2);
  EXPECT_EQ(row->get_child(0), first);
  EXPECT_EQ(row->get_alignment(), engine::BoxAlignment::End);
  // Comparing pointers works because tinted() returns the same texture for the same colour.
  EXPECT_EQ(first->get_texture(), StatusDot::tinted(engine::Color(1, 0, 0)));
  EXPECT_EQ(first->get_custom_minimum_size(), engine::Vector2(10, 10));
  EXPECT_EQ(first->get_mouse_filter(), engine::MouseFilter::Ignore);
}

// The shorter side divided by 24 is the unit, and the spare length of the other side is split
// evenly. For 48x32 the unit is 32/24, the drawing is 32 wide, the x offset is (48-32)/2 = 8, and
// a 1.8 stroke becomes 2.4.
TEST(LineIcon, GridIsCentredWithAFloorOnTheLineWidth) {
  struct Case {
    engine::Vector2 size;
    float unit, off_x, off_y, width;
  };
  const Case cases[] = {{{48, 32}, 4.0f / 3.0f, 8, 0, 2.4f}, {{16, 16}, 2.0f / 3.0f, 0, 0, 1.2f},
                        {{24, 48}, 1, 0, 12, 1.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y);
    const auto g = LineIcon::geometry(c.size, 1.8f);
    EXPECT_NEAR(g.unit, c.unit, 1e-5);
    EXPECT_NEAR(g.offset.x, c.off_x, 1e-4);
    EXPECT_NEAR(g.offset.y, c.off_y, 1e-4);
    EXPECT_NEAR(g.line_width, c.width, 1e-5);
  }
}

TEST(LineIcon, ShapesOfTheNineKinds) {
  struct Case {
    const char* kind;
    size_t strokes, knobs;
  };
  // "gear" has no strokes or knobs, so its row expects an empty shape.
  const Case cases[] = {{"menu", 3, 0}, {"plus", 2, 0}, {"close", 2, 0},   {"chev_up", 1, 0}, {"chat", 1, 0},
                        {"bag", 2, 0},  {"send", 2, 0}, {"sliders", 3, 3}, {"person", 2, 0},  {"gear", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto s = LineIcon::shape(c.kind);
    EXPECT_EQ(s.strokes.size(), c.strokes);
    EXPECT_EQ(s.knobs.size(), c.knobs);
  }
  // The bag's handle is the upper half circle: every point at or above y 8.
  const auto bag = LineIcon::shape("bag");
  ASSERT_EQ(bag.strokes[1].points.size(), 12u);
  // Y grows downwards, so "above" means a smaller y; the slack covers float rounding where the arc
  // meets y 8.
  for (auto p : bag.strokes[1].points) EXPECT_LE(p.y, 8.0f + 1e-4f);
  const auto person = LineIcon::shape("person");
  EXPECT_EQ(person.strokes[0].points.size(), 20u);
  EXPECT_EQ(person.strokes[1].points.size(), 14u);
  // Knobs of the sliders at x 8, 15 and 10.
  const auto sl = LineIcon::shape("sliders");
  // Knob order matters to these checks: top to bottom, at y 7, 12 and 17.
  EXPECT_EQ(sl.knobs[0].centre, engine::Vector2(8, 7));
  EXPECT_EQ(sl.knobs[1].centre, engine::Vector2(15, 12));
  EXPECT_EQ(sl.knobs[2].centre, engine::Vector2(10, 17));
  LineIcon icon;
  EXPECT_EQ(icon.kind(), "menu");
  EXPECT_EQ(icon.color(), LineIcon::DEFAULT_COLOR);
  EXPECT_FLOAT_EQ(icon.stroke(), 1.8f);
  EXPECT_EQ(icon.get_mouse_filter(), engine::MouseFilter::Ignore);
}

}  // namespace
}  // namespace client
