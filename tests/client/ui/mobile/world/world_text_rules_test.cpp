/*
 * Checks the arithmetic that sizes and colours the names in the world, without drawing anything.
 * The window, the visible width and the camera zoom give the unit u; u then gives the pixel
 * metrics of a drawn line and the separate sizes of a styled label. The role and the second-line
 * flag choose the text colour and the frame. The tables also hold the fallbacks for a window
 * without a usable width and the floors that keep tiny units readable.
 */
#include "client/ui/mobile/world/world_text_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "client/tokens/ui_tokens.h"

namespace client::test {
namespace {

namespace wt = world_text;
using engine::Color;
using engine::Vector2i;

// Window pixels that one unit takes on screen: u world units at `zoom`
// canvas units each, drawn at window / visible pixels per canvas unit.
float on_screen(float u, Vector2i window, float visible_w, float zoom) {
  // On the tablet row this is 0.5 × 2 × 2048 / (2048 / 3) = 3 pixels, and on the first phone row
  // 0.5 × 2 × 844 / 844 = 1.
  return u * zoom * float(window.x) / visible_w;
}

TEST(WorldTextRules, TheUnitKeepsItsOnScreenSizeAtAnyZoom) {
  struct Case {
    const char* what;
    Vector2i window;
    float visible_w, zoom;
    float u, screen_px;  // screen_px < 0: not asked
  };
  // The unit is 1 / zoom, so zooming in shrinks the world size and the screen size stays put. Zoom
  // is held at 0.1 or more, which caps u at 10. Without a usable width the answer is 1 whatever
  // the zoom: those rows use zoom 2 and would otherwise expect 0.5.
  const std::vector<Case> cases = {
      {"phone at the world's zoom", {844, 390}, 844, 2, 0.5f, 1},
      {"phone zoomed in", {844, 390}, 844, 4, 0.25f, 1},
      {"phone at zoom 1", {844, 390}, 844, 1, 1, 1},
      {"tablet: three pixels a unit", {2048, 1536}, 2048.0f / 3, 2, 0.5f, 3},
      {"desktop: the canvas at twice the base", {1280, 720}, 1280.0f / 2, 1, 1, 2},
      {"a zoom below the floor counts as 0.1", {844, 390}, 844, 0.01f, 10, -1},
      {"minimised: no width", {0, 0}, 844, 2, 1, -1},
      {"no visible width", {844, 390}, 0, 2, 1, -1},
      {"an unknown width", {844, 390}, std::numeric_limits<float>::quiet_NaN(), 2, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float u = wt::unit(c.window, c.visible_w, c.zoom);
    // A NaN result fails this comparison too, so the unknown width must not leak through.
    EXPECT_NEAR(u, c.u, 1e-5);
    // Rows marked -1 are skipped because the check would divide by zero, yield NaN or 0, or
    // measure a zoom that was clamped.
    if (c.screen_px > 0) EXPECT_NEAR(on_screen(u, c.window, c.visible_w, c.zoom), c.screen_px, 1e-4);
  }
}

TEST(WorldTextRules, RolesTakeTheirColoursAndOnlyElitesAndBossesAFrame) {
  struct Case {
    const char* role;
    bool sub_line;
    Color text, frame;
  };
  // Transparent stands for no frame, and has_frame is held to the same answer through the alpha.
  const Color none = Color::transparent();
  const std::vector<Case> cases = {
      {"self", false, UITokens::NP_SELF, none},          {"party", false, UITokens::NP_PARTY, none},
      {"pet", false, UITokens::NP_PET, none},            {"npc", false, UITokens::NP_NPC, none},
      {"guild", false, UITokens::NP_GUILD, none},        {"enemy", false, UITokens::NP_ENEMY, none},
      {"elite", false, UITokens::NP_ENEMY, UITokens::NP_ELITE},
      {"boss", false, UITokens::NP_ENEMY, UITokens::NP_BOSS},
      {"player", false, UITokens::NP_PLAYER, none},      {"", false, UITokens::NP_PLAYER, none},
      {"Boss", false, UITokens::NP_PLAYER, none},  // roles are exact words
      // A second line is the guild's, framed never.
      {"boss", true, UITokens::NP_GUILD, none},          {"player", true, UITokens::NP_GUILD, none},
      {"enemy", true, UITokens::NP_GUILD, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + (c.sub_line ? " (second line)" : ""));
    // The second-line flag outranks the role: "boss" loses both its enemy colour and its frame
    // once the flag is set.
    EXPECT_EQ(wt::role_color(c.role, c.sub_line), c.text);
    EXPECT_EQ(wt::frame_color(c.role, c.sub_line), c.frame);
    EXPECT_EQ(wt::has_frame(c.role, c.sub_line), c.frame.a > 0);
  }
}

TEST(WorldTextRules, LinesAndLabelsAtAUnit) {
  struct Case {
    float u;
    bool sub_line;
    // Text is 12 × u, or 11 × u for a second line, and never under 6: 11 × 0.5 = 5.5 gives 6.
    // Shadow is 3 × u rounded, so 0.4 gives 1 and 0.5 gives 2.
    int px, depth, outline, shadow, pad, frame_w;
    // Labels run one size smaller, 11 × u and 10 × u, with the same floor of 6, and their outline
    // never goes under 2.
    int label_size, label_outline, label_shadow;
  };
  const std::vector<Case> cases = {
      // The floors: a tiny unit still draws 6-pixel text with 1-pixel depth.
      {0.4f, false, 6, 1, 1, 1, 1, 1, 6, 2, 1},
      {0.5f, false, 6, 1, 1, 2, 1, 1, 6, 2, 1},
      {0.5f, true, 6, 1, 1, 2, 1, 1, 6, 2, 1},
      {1, false, 12, 2, 1, 3, 2, 1, 11, 2, 2},
      {1, true, 11, 2, 1, 3, 2, 1, 10, 2, 2},
      {2, false, 24, 4, 2, 6, 4, 2, 22, 4, 4},
      {2, true, 22, 4, 2, 6, 4, 2, 20, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u << (c.sub_line ? " second line" : ""));
    const wt::LineMetrics m = wt::line_metrics(c.u, c.sub_line);
    EXPECT_EQ(m.px, c.px);
    EXPECT_EQ(m.depth, c.depth);
    EXPECT_EQ(m.outline, c.outline);
    EXPECT_EQ(m.shadow, c.shadow);
    EXPECT_EQ(m.pad, c.pad);
    EXPECT_EQ(m.frame_w, c.frame_w);
    // A boss is used because its text colour differs from the guild's, so a lost second-line flag
    // would show.
    const wt::LabelStyle s = wt::label_style(c.u, "boss", c.sub_line);
    EXPECT_EQ(s.size, c.label_size);
    EXPECT_EQ(s.outline, c.label_outline);
    EXPECT_EQ(s.shadow_y, c.label_shadow);
    EXPECT_EQ(s.color, c.sub_line ? UITokens::NP_GUILD : UITokens::NP_ENEMY);
  }
}

}  // namespace
}  // namespace client::test
