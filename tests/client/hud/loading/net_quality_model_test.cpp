/*
 * Checks the connection indicator's model without a scene or a real clock: the tests pass in
 * levels, readings and times in milliseconds. A level chooses bars and colour, a fall to level 0
 * may raise a warning, and the readings together with the level and the reconnect attempt choose
 * the text.
 */
#include "client/hud/loading/net_quality_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"

namespace client::test {
namespace {

TEST(NetQualityModelTest, BarsAndColoursPerLevel) {
  struct Row {
    int level;
    int lit;
    engine::Color color;
  };
  // From -1 to 3 the lit bars are the level plus one. A level outside that range, here 7, lights
  // none and takes the background colour.
  const Row rows[] = {{3, 4, Palette::SUCCESS_GREEN}, {2, 3, Palette::SUCCESS_GREEN}, {1, 2, Palette::NET_WARN},
                      {0, 1, Palette::NEGATIVE},      {-1, 0, Palette::NET_OFF},      {7, 0, Palette::NET_BG}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    EXPECT_EQ(NetQualityModel::bars_lit(r.level), r.lit);
    EXPECT_EQ(NetQualityModel::color_for(r.level), r.color);
  }
  // Bars stand on y = 20, 6 px wide, 8 px apart, 6/10/14/18 px high.
  const float heights[] = {6, 10, 14, 18};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(NetQualityModel::bar_rect(i), engine::Rect2(2.0f + 8 * i, 20 - heights[i], 6, heights[i])) << i;
  }
  // The rectangle runs from -52 to 32, and 32 is the right edge of the last bar: 2 + 24 + 6.
  EXPECT_EQ(NetQualityModel::backing_rect(40), engine::Rect2(-52, 0, 84, 22));
}

TEST(NetQualityModelTest, WarnsOnAFallToZeroAtMostEvery20s) {
  NetQualityModel m;
  int64_t now = 1'000'000;
  EXPECT_FALSE(m.set_level(0, now));  // -1 → 0: never a warning
  EXPECT_FALSE(m.set_level(2, now + 100));
  EXPECT_TRUE(m.set_level(0, now + 200));
  EXPECT_FALSE(m.set_level(1, now + 5000));
  EXPECT_FALSE(m.set_level(0, now + 10'200));  // 10 s later: quiet
  EXPECT_FALSE(m.set_level(3, now + 20'100));
  EXPECT_FALSE(m.set_level(0, now + 20'200));  // exactly 20 s: not more than
  EXPECT_FALSE(m.set_level(2, now + 20'300));
  // The last warning was at 200, so this is 20,201 ms later. The silent fall at 20,200 did not
  // restart the wait.
  EXPECT_TRUE(m.set_level(0, now + 20'201 + 200));
  EXPECT_FALSE(m.set_level(0, now + 60'000));  // not a fall
  // The first fall warns at once, even at the clock's start.
  NetQualityModel fresh;
  // Times 1 and 2 lie within 20 s of zero, so "never warned" must not be treated as "warned at 0".
  fresh.set_level(3, 1);
  EXPECT_TRUE(fresh.set_level(0, 2));
}

TEST(NetQualityModelTest, TextsByRule) {
  const int64_t now = 100'000;
  NetReadings r;
  r.last_rx_ms = now - 1000;
  NetQualityModel m;
  EXPECT_EQ(m.text(r, now), "Sem conexão");
  EXPECT_EQ(m.hover_text(r, now), "Sem conexão");
  m.set_attempt(3);
  EXPECT_EQ(m.text(r, now), "Reconectando… tentativa 3");
  // Connecting clears the attempt number, so the text falls back to the plain offline one while
  // the level is still -1.
  m.on_connected();
  EXPECT_EQ(m.text(r, now), "Sem conexão");
  m.set_level(2, now);
  EXPECT_EQ(m.text(r, now), "medindo…");
  EXPECT_EQ(m.hover_text(r, now), "Ping medindo… · oscilação 0 ms");
  r.rtt_ms = 87.5;
  r.jitter_ms = 4.4;
  // Readings are rounded to whole milliseconds: 87.5 shows as 88 and a jitter of 4.4 as 4.
  EXPECT_EQ(m.text(r, now), "88 ms");
  EXPECT_EQ(m.hover_text(r, now), "Ping 88 ms · oscilação 4 ms");
  r.last_rx_ms = now - 6000;
  EXPECT_EQ(m.text(r, now), "88 ms");  // 6 s is not more than 1.5 heartbeats
  r.last_rx_ms = now - 6500;
  m.set_level(0, now);
  // The silence of 6500 ms is cut down to whole seconds, not rounded up to 7.
  EXPECT_EQ(m.text(r, now), "sem resposta há 6 s");
}

TEST(NetQualityModelTest, TextVisibilityPressAndPulse) {
  NetQualityModel m;
  const int64_t now = 50'000;
  for (int level : {-1, 0, 1}) {
    m.set_level(level, now);
    EXPECT_TRUE(m.text_visible(now)) << level;
  }
  for (int level : {2, 3}) {
    m.set_level(level, now);
    EXPECT_FALSE(m.text_visible(now)) << level;
  }
  m.press(now);
  // A press shows the text for 3 s, and the end itself is already outside.
  EXPECT_TRUE(m.text_visible(now + 2999));
  EXPECT_FALSE(m.text_visible(now + 3000));
  EXPECT_FALSE(m.advance(0.5));  // no pulse above level 0
  m.set_level(0, now);
  // The pulse starts from full opacity; the advance made above level 0 left nothing behind.
  EXPECT_FLOAT_EQ(m.lit_color().a, 1.0f);
  EXPECT_TRUE(m.advance(0.5));
  EXPECT_NEAR(m.lit_color().a, 0.5f, 1e-5);
  EXPECT_EQ(m.lit_color().r, Palette::NEGATIVE.r);
}

}  // namespace
}  // namespace client::test
