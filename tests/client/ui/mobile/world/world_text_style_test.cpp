/*
 * Draws names through the live style service into recorded draw lists and inspects the commands,
 * so no pixels are needed. The fixture supplies a phone-sized view at zoom 2, and each test
 * changes the zoom or the window before drawing, because the style derives its unit from that
 * view. Labels are checked through their theme overrides instead. The last test follows the redraw
 * requests that a resize sends to lines already drawn.
 */
#include "client/ui/mobile/world/world_text_style.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/world/world_labels.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/world/world_text_rules.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"
#include "world_text_fixture.h"

namespace client::test {
namespace {

using engine::Color;
using engine::DrawCommandType;
using engine::DrawList;
using engine::Vector2;

// A plate that draws its name through the style while shown.
class Plate : public engine::Node2D {
 public:
  explicit Plate(MobileNameplateStyle& s) : Node2D("Plate"), style(s) { add_to_group(world_labels::GROUP); }
  // Held by reference, so the service must outlive the plate.
  MobileNameplateStyle& style;
  // A plain flag: flipping it queues no redraw, so a test must see to that itself.
  bool shown = true;

 protected:
  void _draw(DrawList& list) override {
    if (shown) style.draw_line(list, "Lobo", "enemy", {0, 0});
  }
};

class WorldTextStyleTest : public WorldTextTest {
 protected:
  WorldTextStyle& style() { return service->style(); }
  // Colours come back in recording order, which is also bottom to top, so the last one is the line
  // itself.
  static std::vector<Color> text_colours(const DrawList& list) {
    std::vector<Color> out;
    for (const auto& t : list.texts()) out.push_back(t.color);
    return out;
  }
  static int rects(const DrawList& list, Color c) {
    int n = 0;
    for (const auto& cmd : list.commands())
      if (cmd.type == DrawCommandType::RectOutline && cmd.color == c) ++n;
    return n;
  }
};

TEST_F(WorldTextStyleTest, ABossLineIsFramedInOrangeAndItsSecondLineTakesTheGuildColourUnframed) {
  zoom(1);  // u = 1: a 2-step underside
  DrawList name, guild;
  style().draw(name, "Rei Lobo", "boss", {0, 0}, false);
  style().draw(guild, "Matilha", "boss", {0, 20}, true);
  const Color ink = UITokens::INK_900;
  // Shadow, two underside steps in ink, then the line itself.
  EXPECT_EQ(text_colours(name), (std::vector<Color>{ink.with_alpha(0.5f), ink, ink, UITokens::NP_ENEMY}));
  EXPECT_EQ(name.texts().back().outline_size, 1);
  EXPECT_EQ(name.texts().back().outline_color, ink);
  EXPECT_EQ(rects(name, UITokens::NP_BOSS), 1);
  EXPECT_EQ(text_colours(guild).back(), UITokens::NP_GUILD);
  // At u = 1 a second line is 11 pixels where a name is 12.
  EXPECT_EQ(guild.texts().back().size, 11);
  for (const auto& cmd : guild.commands()) EXPECT_NE(cmd.type, DrawCommandType::RectOutline) << "no frame";
  DrawList elite, enemy;
  style().draw(elite, "Lobo Alfa", "elite", {0, 0}, false);
  style().draw(enemy, "Lobo", "enemy", {0, 0}, false);
  EXPECT_EQ(rects(elite, UITokens::NP_ELITE), 1);
  for (const auto& cmd : enemy.commands()) EXPECT_NE(cmd.type, DrawCommandType::RectOutline);
}

TEST_F(WorldTextStyleTest, AtZoomTwoANameKeepsItsOnScreenSize) {
  struct Case {
    float zoom;
    int px;
  };
  // The view is 844 pixels wide over a base of 844, so zoom alone sets the scale: 12 × 1 and 6 × 2
  // both make 12 window pixels.
  for (const Case& c : std::vector<Case>{{1, 12}, {2, 6}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom);
    zoom(c.zoom);
    DrawList list;
    style().draw_line(list, "Lia", "self", {0, 0});
    ASSERT_FALSE(list.texts().empty());
    EXPECT_EQ(list.texts().back().size, c.px);
    EXPECT_FLOAT_EQ(float(c.px) * c.zoom, 12) << "window pixels";
    // The line height is in world units, so multiplying by the zoom must give back the height of
    // the 12-pixel face.
    EXPECT_FLOAT_EQ(style().line_height() * c.zoom, WorldTextStyle::font(12)->line_height());
  }
}

TEST_F(WorldTextStyleTest, AMinimisedWindowDrawsAtUnitOne) {
  // The fixture's zoom of 2 still applies, so without the fallback the unit would be 0.5 and the
  // text 6 pixels instead of 12.
  view.set_window_size({0, 0});
  EXPECT_FLOAT_EQ(style().bp_world(), 1);
  DrawList list;
  style().draw_line(list, "Lia", "self", {0, 0});
  EXPECT_EQ(list.texts().back().size, 12);
  EXPECT_GT(style().line_width("Lia"), 0);
}

TEST_F(WorldTextStyleTest, ALabelStyledAtPointFourTakesTheFloors) {
  zoom(2.5f);  // u = 0.4 on the phone
  // Fatal, because the floors below mean nothing at another unit.
  ASSERT_FLOAT_EQ(style().bp_world(), 0.4f);
  engine::Label name("Name"), guild("Guild");
  service->style_label(name, "party");
  service->style_label(guild, "player", true);
  // 11 × 0.4 = 4.4 is raised to 6, and the shadow's 2 × 0.4 = 0.8 rounds to 1.
  EXPECT_EQ(name.get_theme_font_size("font_size"), 6);
  EXPECT_EQ(name.get_theme_constant("outline_size"), 2);
  EXPECT_EQ(name.get_theme_constant("shadow_offset_x"), 0);
  EXPECT_EQ(name.get_theme_constant("shadow_offset_y"), 1);
  EXPECT_EQ(name.get_theme_color("font_color"), UITokens::NP_PARTY);
  EXPECT_EQ(name.get_theme_color("font_outline_color"), UITokens::INK_900);
  EXPECT_EQ(name.get_theme_color("font_shadow_color"), UITokens::INK_900);
  EXPECT_EQ(guild.get_theme_color("font_color"), UITokens::NP_GUILD);
  zoom(0.5f);  // u = 2
  // Styling the same label again must replace each value set before: size 11 × 2 = 22, outline and
  // shadow 2 × 2 = 4.
  service->style_label(name, "npc");
  EXPECT_EQ(name.get_theme_font_size("font_size"), 22);
  EXPECT_EQ(name.get_theme_constant("outline_size"), 4);
  EXPECT_EQ(name.get_theme_constant("shadow_offset_y"), 4);
  EXPECT_EQ(name.get_theme_color("font_color"), UITokens::NP_NPC);
}

TEST_F(WorldTextStyleTest, AResizeRedrawsTheWorldsLinesOnceAndOnlyAfterSomeWereDrawn) {
  auto* plate = world->add_child<Plate>(*service);
  plate->update_draw_list();
  ASSERT_FALSE(plate->draw_list().empty());
  // The first update has used up the redraw request, so one seen after the resize can only come
  // from the resize.
  ASSERT_FALSE(plate->is_redraw_queued());
  view.set_window_size({1688, 780});
  EXPECT_TRUE(plate->is_redraw_queued()) << "the line follows the new size";
  plate->shown = false;
  // The pending request makes the plate draw again, this time without a line, so nothing has used
  // the style since the last resize.
  plate->update_draw_list();
  view.set_window_size({844, 390});
  EXPECT_FALSE(plate->is_redraw_queued()) << "no line drawn since the last resize";
  plate->shown = true;
  // The previous resize queued nothing, so the test has to ask for the drawing that puts a line
  // back.
  plate->queue_redraw();
  plate->update_draw_list();
  view.set_window_size({1688, 780});
  EXPECT_TRUE(plate->is_redraw_queued());
}

}  // namespace
}  // namespace client::test
