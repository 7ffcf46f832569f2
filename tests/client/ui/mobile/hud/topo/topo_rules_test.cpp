// The top area's rules: the chat peek's room, its lines, ping bars,
// experience text and numbers, bag and mail, the banner and ally pills.
#include "client/ui/mobile/hud/topo/topo_rules.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/clock.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;

// The width is what both bands leave, at most 300, and x is centred, then kept between the bands.
// At 844 that is (844 - 300) / 2 = 272. At 750 the centre gives 225, but the right edge may not
// pass 750 - 268 = 482, so x becomes 182. Mirroring swaps the bands, which pushes the same 225 up
// to 268. At 300 nothing is left, and the width stops at 0 instead of going negative.
TEST(TopoRules, ChatPeekFitsBetweenStickAndCluster) {
  EXPECT_FLOAT_EQ(TopoRules::STICK_BAND, 108);
  EXPECT_FLOAT_EQ(TopoRules::CLUSTER_BAND, 268);
  struct Case {
    const char* name;
    Vector2 safe;
    bool mirrored;
    Rect2 rect;
  };
  const Case cases[] = {
      {"616 wide", {616, 390}, false, {108, 342, 240, 48}},
      {"616 wide mirrored", {616, 390}, true, {268, 342, 240, 48}},
      {"phone 844: capped at 300, centred", {844, 390}, false, {272, 342, 300, 48}},
      {"750 narrow: kept clear of the cluster", {750, 369}, false, {182, 321, 300, 48}},
      {"750 mirrored pushed past the cluster", {750, 369}, true, {268, 321, 300, 48}},
      {"narrower than both bands", {300, 200}, false, {108, 152, 0, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TopoRules::chat_rect(c.safe, c.mirrored), c.rect);
  }
  // The panel gives up 36 of the peek's width, 240 to 204, but never drops below 80: 100 would
  // leave only 64.
  EXPECT_FLOAT_EQ(TopoRules::chat_panel_width(240), 204);
  EXPECT_FLOAT_EQ(TopoRules::chat_panel_width(100), 80);
}

TEST(TopoRules, ChatLines) {
  struct Case {
    const char* tag;
    int staff;
    const char* who;
    const char* line;
  };
  // The staff tag stands between channel and name. With an empty name the colon goes too, while
  // the staff tag stays.
  const Case cases[] = {
      {"Sis", 0, "", "[Sis] Bem-vindo"},
      {"Ger", 2, "Ana", "[Ger] [GM] Ana: Bem-vindo"},
      {"Grp", 1, "Caio", "[Grp] [CM] Caio: Bem-vindo"},
      {"Loc", 3, "", "[Loc] [ADM] Bem-vindo"},
      {"Gld", 9, "Bia", "[Gld] Bia: Bem-vindo"},  // an unknown level shows no tag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TopoRules::chat_line(c.tag, c.staff, c.who, "Bem-vindo"), c.line);
  }
}

TEST(TopoRules, ChatTagsByChannel) {
  // Trade has no tag of its own and shares "Ger" with the general channel.
  const std::pair<const char*, const char*> cases[] = {
      {"all", "Ger"},   {"local", "Loc"},  {"party", "Grp"}, {"guild", "Gld"},
      {"pm", "Sus"},    {"system", "Sis"}, {"battle", "Cmb"}, {"trade", "Ger"},
  };
  for (const auto& [channel, tag] : cases) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(TopoRules::chat_tag(channel), tag);
  }
}

TEST(TopoRules, PingBars) {
  struct Case {
    int ms;
    int bars;
    engine::Color color;
    const char* text;
  };
  // The limits 120 and 300 belong to the better step. A negative value means no measurement,
  // whereas 0 is a real ping with full bars.
  const Case cases[] = {
      {-1, 0, UITokens::TEXT_300, "-- ms"}, {0, 3, UITokens::SUCCESS, "0 ms"},
      {120, 3, UITokens::SUCCESS, "120 ms"}, {121, 2, UITokens::WARNING, "121 ms"},
      {300, 2, UITokens::WARNING, "300 ms"}, {301, 1, UITokens::DANGER, "301 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    const TopoRules::Ping p = TopoRules::ping(c.ms);
    EXPECT_EQ(p.bars, c.bars);
    EXPECT_EQ(p.color, c.color);
    EXPECT_EQ(p.text, c.text);
  }
}

TEST(TopoRules, ExperienceText) {
  struct Case {
    int level;
    int64_t cur, max;
    const char* text;
  };
  // A maximum of 0 is shown as 1, so the percentage has a divisor. Negative experience passes
  // through unclamped, and the last row needs 64-bit arithmetic.
  const Case cases[] = {
      {1, 0, 0, "Nv 1 · 0 / 1 · 0%"},
      {12, 2'500'000, 10'000'000, "Nv 12 · 2.500.000 / 10.000.000 · 25%"},
      {3, 999, 1000, "Nv 3 · 999 / 1.000 · 99%"},  // cut, never rounded up
      {3, -50, 100, "Nv 3 · -50 / 100 · -50%"},
      {99, 9'000'000'000'000, 9'000'000'000'000, "Nv 99 · 9.000.000.000.000 / 9.000.000.000.000 · 100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TopoRules::xp_text(c.level, c.cur, c.max), c.text);
  }
}

TEST(TopoRules, ExperienceNumbersStayTwoSecondsAfterTheLatestTap) {
  engine::FakeClock clock;
  engine::ClockOverride use(clock);
  XpNumbersTimer t;
  EXPECT_FALSE(t.shown());
  t.tap();
  clock.advance_sec(1.0);
  EXPECT_TRUE(t.shown());
  // The second tap restarts the two seconds. At 2.5 s only 1.5 have passed since it; at 3.0 s
  // exactly 2.0 have, and the numbers are already hidden.
  t.tap();
  clock.advance_sec(1.5);  // 2.5 s after the first tap
  EXPECT_TRUE(t.shown());
  clock.advance_sec(0.5);
  EXPECT_FALSE(t.shown());
}

TEST(TopoRules, BagMailAndBanner) {
  EXPECT_EQ(TopoRules::bag_text(36, 36), "36/36");
  EXPECT_TRUE(TopoRules::bag_full(36, 36));
  EXPECT_FALSE(TopoRules::bag_full(35, 36));
  struct Mail {
    int unread;
    const char* badge;
  };
  // Zero and negative counts give an empty text, and anything above 99 stays at "99" with no plus
  // sign.
  for (const Mail& m : {Mail{0, ""}, Mail{-3, ""}, Mail{1, "1"}, Mail{99, "99"}, Mail{150, "99"}}) {
    SCOPED_TRACE(m.unread);
    EXPECT_EQ(TopoRules::mail_badge(m.unread), m.badge);
  }
  EXPECT_EQ(TopoRules::badge_position({20, 10}), Vector2(20, -4));
  EXPECT_EQ(TopoRules::reconnect_text(0), "Reconectando…");
  EXPECT_EQ(TopoRules::reconnect_text(2), "Reconectando… tentativa 2");
}

TEST(TopoRules, AllyPills) {
  const Rect2 layer(0, 0, 844, 390);
  struct Shown {
    const char* name;
    float tiles;
    Vector2 pos;
    bool shown;
  };
  // Both conditions must hold: at least 8 tiles away, with 8.0 included, and a position outside
  // the layer.
  const Shown shown[] = {
      {"7.9 tiles off screen", 7.9f, {1000, 195}, false},
      {"8 tiles off screen", 8.0f, {1000, 195}, true},
      {"far but on screen", 40, {800, 100}, false},
      {"above the screen", 20, {400, -10}, true},
  };
  for (const Shown& c : shown) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TopoRules::ally_pill_shown(c.tiles, c.pos, layer), c.shown);
  }
  const Rect2 safe(47, 0, 750, 369);
  const Vector2 centre(422, 195);
  const Vector2 pill(60, 20);
  struct Place {
    const char* name;
    Vector2 pos;
    Vector2 top_left;
  };
  // The pill's centre travels from the screen centre towards the ally until the pill touches the
  // safe area. Going right it stops at 797 - 60 = 737. In the last row the direction is (100,
  // 1000): the centre may drop from 195 to 359, which is 164, so it moves 16.4 sideways. Half the
  // pill, 30 by 10, then comes off to give the top left corner.
  const Place places[] = {
      {"straight right: on the right border, centred", {2000, 195}, {737, 185}},
      {"straight left", {-500, 195}, {47, 185}},
      {"straight up", {422, -900}, {392, 0}},
      {"down-right hits the bottom first", {522, 1195}, {422 + 16.4f - 30, 349}},
  };
  for (const Place& c : places) {
    SCOPED_TRACE(c.name);
    const Vector2 p = TopoRules::ally_pill_position(safe, centre, c.pos, pill);
    EXPECT_NEAR(p.x, c.top_left.x, 0.01f);
    EXPECT_NEAR(p.y, c.top_left.y, 0.01f);
  }
  // A half rounds up; rounding to the even neighbour would give 12.
  EXPECT_EQ(TopoRules::ally_distance(12.5f), "13");
}

}  // namespace
}  // namespace client
