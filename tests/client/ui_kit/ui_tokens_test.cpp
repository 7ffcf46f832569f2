#include "client/tokens/ui_tokens.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/tokens/palette.h"

namespace client {
namespace {

using engine::Color;

TEST(UITokensHealth, BandEdgesWithAndWithoutColorBlindness) {
  struct Case {
    double frac;
    Color normal;
    Color colorblind;
  };
  const std::vector<Case> cases = {
      {1.0, UITokens::HP_HIGH, UITokens::CB_HP_HIGH},   {0.76, UITokens::HP_HIGH, UITokens::CB_HP_HIGH},
      {0.75, UITokens::HP_MID, UITokens::CB_HP_MID},    {0.5, UITokens::HP_MID, UITokens::CB_HP_MID},
      {0.4, UITokens::HP_MID, UITokens::CB_HP_MID},     {0.3999, UITokens::HP_500, UITokens::CB_HP_LOW},
      {0.0, UITokens::HP_500, UITokens::CB_HP_LOW},     {-1.0, UITokens::HP_500, UITokens::CB_HP_LOW},
      {2.0 / 5.0, UITokens::HP_MID, UITokens::CB_HP_MID},
      {0.4f, UITokens::HP_MID, UITokens::CB_HP_MID},    // a float fraction of 40/100 is still the middle
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UITokens::hp_color(c.frac), c.normal) << c.frac;
    EXPECT_EQ(UITokens::hp_color(c.frac, false), c.normal) << c.frac;
    EXPECT_EQ(UITokens::hp_color(c.frac, true), c.colorblind) << c.frac;
  }
}

TEST(UITokensHealth, ColorBlindVariantKeepsTheMiddleAndTurnsTheTopBlue) {
  EXPECT_EQ(UITokens::hp_color(0.6, true), UITokens::hp_color(0.6, false));
  EXPECT_EQ(UITokens::hp_color(0.6).to_html(), "e3b52cff");
  EXPECT_EQ(UITokens::hp_color(0.9, true).to_html(), "4a9be0ff");
  EXPECT_EQ(UITokens::hp_color(0.9, false).to_html(), "4dba3fff");
  EXPECT_EQ(UITokens::hp_color(0.1, true).to_html(), "e8732cff");
  EXPECT_EQ(UITokens::hp_color(0.1, false).to_html(), "d23c32ff");
}

// The desktop lookup (above 0.5 / above 0.25), the desktop textured fill
// (above 0.5 / above 0.2) and the mobile bars (above 0.75 / from 0.4) are
// different rules; a fraction between their edges tells them apart.
TEST(UITokensHealth, MobileAndDesktopBandsStayDistinct) {
  // 0.6: desktop top band, mobile middle band.
  EXPECT_EQ(Palette::hp_color_for_pct(0.6), Palette::HP_GREEN);
  EXPECT_EQ(UITokens::hp_color(0.6), UITokens::HP_MID);
  // 0.3: desktop middle band, mobile low band.
  EXPECT_EQ(Palette::hp_color_for_pct(0.3), Palette::HP_YELLOW);
  EXPECT_EQ(UITokens::hp_color(0.3), UITokens::HP_500);
  // 0.25: desktop lookup already low, where the textured fill (edge 0.2) is still middle.
  EXPECT_EQ(Palette::hp_color_for_pct(0.25), Palette::HP_RED);
  EXPECT_EQ(Palette::hp_color_for_pct(0.2001), Palette::HP_RED);
  // The two sets share no colour: a mobile bar never borrows a desktop red.
  for (const Color& mobile : {UITokens::HP_HIGH, UITokens::HP_MID, UITokens::HP_500, UITokens::CB_HP_HIGH,
                              UITokens::CB_HP_LOW}) {
    for (const Color& desktop : {Palette::HP_GREEN, Palette::HP_YELLOW, Palette::HP_RED}) {
      EXPECT_NE(mobile, desktop);
    }
  }
}

TEST(UITokensColors, HexTokensAreOpaqueAndSameValuedTokensKeepTheirNames) {
  EXPECT_EQ(UITokens::INK_900.to_html(), "0a0d0bff");
  EXPECT_EQ(UITokens::INK_900.a, 1.0f);
  EXPECT_EQ(UITokens::TARGET_RING, UITokens::GOLD_300);
  EXPECT_EQ(UITokens::EXP_500, UITokens::GOLD_500);
  EXPECT_EQ(UITokens::COIN_GOLD, UITokens::GOLD_500);
  EXPECT_EQ(UITokens::DANGER_900, UITokens::HP_900);
  EXPECT_EQ(UITokens::CB_HP_MID, UITokens::HP_MID);
}

}  // namespace
}  // namespace client
