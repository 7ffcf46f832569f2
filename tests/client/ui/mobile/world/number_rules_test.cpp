/*
 * Pins down how a floating number looks, moves and stacks, through plain calls that need no window
 * or renderer. The kind string picks size, colours and the critical flag, the age in seconds
 * drives rise, fade, pop, flash, shake and sparks, and the unit u scales lengths and fonts.
 * Expected values sit in tables, so a changed constant fails on the row its trace names. Only the
 * grouping object keeps state between calls, so the order of its steps matters.
 */
#include "client/ui/mobile/world/number_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client::test {
namespace {

namespace nr = number_rules;
using engine::Color;
using engine::Vector2;

// Kinds match by exact case: "CRIT" gets size 16 and no critical flag, where "crit" gets 24 and
// the flag.
TEST(NumberRules, EachKindsSizeAndColours) {
  struct Case {
    const char* kind;
    int size;
    Color top, base, shade;
    bool critical;
  };
  const std::vector<Case> cases = {
      {"dmg", 16, nr::DMG_TOP, nr::DMG_BASE, UITokens::FX_DMG_SHADE, false},
      {"crit", 24, nr::CRIT_TOP, UITokens::FX_CRIT, UITokens::FX_CRIT_SHADE, true},
      {"taken", 16, nr::TAKEN_TOP, UITokens::NP_ENEMY, UITokens::FX_TAKEN_SHADE, false},
      {"taken_crit", 24, nr::TAKEN_TOP, UITokens::NP_ENEMY, UITokens::FX_TAKEN_SHADE, true},
      {"heal", 16, nr::HEAL_TOP, UITokens::HP_HIGH, UITokens::FX_HEAL_SHADE, false},
      {"mana", 13, nr::MANA_TOP, UITokens::INFO, nr::MANA_SHADE, false},
      {"exp", 13, UITokens::GOLD_300, UITokens::GOLD_500, UITokens::GOLD_700, false},
      {"status", 13, nr::STATUS_TOP, UITokens::TEXT_200, nr::STATUS_SHADE, false},
      {"miss", 13, nr::STATUS_TOP, UITokens::TEXT_200, nr::STATUS_SHADE, false},
      // Anything else draws as damage.
      {"poison", 16, nr::DMG_TOP, nr::DMG_BASE, UITokens::FX_DMG_SHADE, false},
      {"", 16, nr::DMG_TOP, nr::DMG_BASE, UITokens::FX_DMG_SHADE, false},
      {"CRIT", 16, nr::DMG_TOP, nr::DMG_BASE, UITokens::FX_DMG_SHADE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const nr::Spec s = nr::spec_for(c.kind);
    EXPECT_EQ(s.size, c.size);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.base, c.base);
    EXPECT_EQ(s.shade, c.shade);
    EXPECT_EQ(s.critical, c.critical);
    // The flag can be read from the spec or from is_critical, and the two must agree for unknown
    // kinds too.
    EXPECT_EQ(nr::is_critical(c.kind), c.critical);
  }
  // A "crit" glows in a constant of its own, while "taken_crit" shares TAKEN_TOP with its fill, so
  // changing that colour changes both.
  EXPECT_EQ(nr::glow_color("crit"), nr::GLOW);
  EXPECT_EQ(nr::glow_color("taken_crit"), nr::TAKEN_TOP) << "a critical on the hero glows in its own top colour";
}

TEST(NumberRules, TheCapDropsOrdinaryNumbersOnlyAndFontsHaveAFloor) {
  // The cap is 28 and the bound is strict: a count of 27 still lets an ordinary number in, 28 does
  // not. Criticals pass at any count tried here, so the total on screen can exceed the cap.
  EXPECT_TRUE(nr::admits(27, false));
  EXPECT_FALSE(nr::admits(28, false));
  EXPECT_FALSE(nr::admits(40, false));
  EXPECT_TRUE(nr::admits(28, true));
  EXPECT_TRUE(nr::admits(400, true));
  struct Case {
    int size;
    float u;
    int px;
  };
  // The font is size × u rounded to a whole pixel, with a floor of 6. Halves go up: 13 × 0.5 = 6.5
  // gives 7 and 13 × 1.5 = 19.5 gives 20. Below the floor, 13 × 0.25 = 3.25 and 16 × 0.1 = 1.6
  // both give 6.
  for (const Case& c : std::vector<Case>{{16, 0.5f, 8}, {24, 0.5f, 12}, {13, 0.5f, 7}, {13, 0.25f, 6},
                                         {16, 0.1f, 6}, {16, 3, 48}, {13, 1.5f, 20}}) {
    SCOPED_TRACE(testing::Message() << c.size << " at u " << c.u);
    EXPECT_EQ(nr::font_px(c.size, c.u), c.px);
  }
}

TEST(NumberRules, GroupsAreTheTargetsKeyElseItsFortyPixelCell) {
  struct Case {
    const char* key;
    Vector2 at;
    std::string group;
  };
  // Cells come from rounding down, not towards zero: -1 / 40 falls in cell -1 and -41 / 40 in cell
  // -2. Truncation would merge the cells on both sides of the origin. With a key the position is
  // ignored, so "77" stays one group wherever its target moves.
  const std::vector<Case> cases = {
      {"", {10, 10}, "cell:0,0"},   {"", {39.9f, 0}, "cell:0,0"}, {"", {40, 0}, "cell:1,0"},
      {"", {-1, -41}, "cell:-1,-2"}, {"77", {10, 10}, "77"},      {"77", {500, 500}, "77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.key << "' at " << c.at.x << "," << c.at.y);
    EXPECT_EQ(nr::group_key(c.key, c.at), c.group);
  }
  // The "cell:" prefix keeps these apart: the empty key yields "cell:0,0", the key "0,0" yields
  // itself.
  EXPECT_NE(nr::group_key("", {0, 0}), nr::group_key("0,0", {0, 0})) << "a key never passes for a cell";
}

TEST(NumberRules, FiveHitsOnOneTargetKeepTheNewestFour) {
  nr::Groups g;
  std::vector<uint64_t> evicted, last_dimmed;
  for (uint64_t id = 1; id <= 5; ++id) {
    const nr::Groups::Added a = g.add("wolf", id);
    // Evictions pile up over all five adds while the dimmed list is replaced each time. The check
    // for exactly {1} therefore also proves that the first four adds evicted nothing.
    evicted.insert(evicted.end(), a.evicted.begin(), a.evicted.end());
    last_dimmed = a.dimmed;
  }
  EXPECT_EQ(evicted, std::vector<uint64_t>{1});
  EXPECT_EQ(*g.members("wolf"), (std::vector<uint64_t>{2, 3, 4, 5}));
  // The list leaves out both the evicted 1 and the newcomer 5, so a caller never has to dim a
  // number that is already gone.
  EXPECT_EQ(last_dimmed, (std::vector<uint64_t>{2, 3, 4})) << "every older one still shown dims";
  // Another target stacks apart; leaving empties and forgets a group.
  EXPECT_TRUE(g.add("boar", 9).dimmed.empty());
  EXPECT_EQ(g.group_count(), 2u);
  g.remove("boar", 9);
  // An unknown or emptied group is a null pointer, not an empty list, so callers must test it
  // before dereferencing.
  EXPECT_EQ(g.members("boar"), nullptr);
  g.remove("boar", 9);  // twice is harmless
  g.remove("wolf", 3);
  // Removing from the middle keeps the rest in order of age, which eviction of the oldest relies
  // on.
  EXPECT_EQ(*g.members("wolf"), (std::vector<uint64_t>{2, 4, 5}));
  EXPECT_EQ(g.group_count(), 1u);
}

TEST(NumberRules, MotionOverTheLife) {
  struct Case {
    double t;
    float rise;  // at u = 1
    float alpha, dimmed_alpha;
    float crit_scale;
    float flash, intensity;
  };
  // The rise eases out as 16 × (1 - (1 - t / 0.6)²): at 0.3 s that is 16 × 0.75 = 12. Opacity
  // falls from 1 at 0.2 s to 0.55 at 0.4 s, then to 0 at 0.6 s, and dimming multiplies it by 0.55.
  // The glow follows 1 - 2t until it rests at 0.4.
  const std::vector<Case> cases = {
      {0.0, 0, 1, 0.55f, 1.35f, 1, 1},
      {0.03, 16 * (1 - 0.95f * 0.95f), 1, 0.55f, 1.35f, 1, 0.94f},
      {0.05, 16 * (1 - (11 / 12.0f) * (11 / 12.0f)), 1, 0.55f, 1.35f, 0, 0.9f},
      {0.1, 16 * (1 - (5 / 6.0f) * (5 / 6.0f)), 1, 0.55f, 1.175f, 0, 0.8f},
      {0.2, 16 * (1 - (2 / 3.0f) * (2 / 3.0f)), 1, 0.55f, 1, 0, 0.6f},
      {0.3, 12, 0.775f, 0.775f * 0.55f, 1, 0, 0.4f},
      {0.4, 16 * (1 - (1 / 3.0f) * (1 / 3.0f)), 0.55f, 0.55f * 0.55f, 1, 0, 0.4f},
      {0.5, 16 * (1 - (1 / 6.0f) * (1 / 6.0f)), 0.275f, 0.275f * 0.55f, 1, 0, 0.4f},
      {0.6, 16, 0, 0, 1, 0, 0.4f},
      {0.9, 16, 0, 0, 1, 0, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t);
    EXPECT_NEAR(nr::rise(c.t, 1), c.rise, 1e-4);
    EXPECT_NEAR(nr::rise(c.t, 0.5f), c.rise / 2, 1e-4);
    EXPECT_NEAR(nr::opacity(c.t, false), c.alpha, 1e-5);
    EXPECT_NEAR(nr::opacity(c.t, true), c.dimmed_alpha, 1e-5);
    EXPECT_FLOAT_EQ(nr::pop_scale(c.t, true), c.crit_scale);
    EXPECT_FLOAT_EQ(nr::pop_scale(c.t, false), 1);
    EXPECT_FLOAT_EQ(nr::flash(c.t), c.flash);
    EXPECT_NEAR(nr::glow_intensity(c.t), c.intensity, 1e-5);
    // Life ends at exactly 0.6 s, the moment opacity reaches 0, so nothing visible is cut off.
    EXPECT_EQ(nr::alive(c.t), c.t < 0.6);
  }
  // The pop's steps fall exactly on their edges.
  EXPECT_FLOAT_EQ(nr::pop_scale(0.0599, true), 1.35f);
  // An edge belongs to the later step: 0.06 already gives 1.175 and 0.12 already gives 1.
  EXPECT_FLOAT_EQ(nr::pop_scale(0.06, true), 1.175f);
  EXPECT_FLOAT_EQ(nr::pop_scale(0.1199, true), 1.175f);
  EXPECT_FLOAT_EQ(nr::pop_scale(0.12, true), 1.0f);
  EXPECT_FLOAT_EQ(nr::flash(0.0399), 1.0f);
}

TEST(NumberRules, ReducedMotionStopsTheShakeAndTheSparksOnly) {
  struct Case {
    double t;
    bool shakes, sparks;  // of a critical without reduced motion
  };
  // Sparks blink in 50 ms windows: on while floor(t × 40) mod 4 is 0 or 1.
  const std::vector<Case> cases = {
      {0.0, true, true},    {0.02, true, true},   {0.049, true, true}, {0.05, false, false}, {0.09, false, false},
      {0.1, false, true},   {0.149, false, true}, {0.151, false, false}, {0.2, false, true}, {0.29, false, false},
      {0.301, false, false}, {0.45, false, false},
  };
  // The shake ends at 0.05 s, the sparks go on blinking. At 0.1 s, floor(4) mod 4 is 0, so they
  // are on; at 0.151 s, floor(6.04) mod 4 is 2, so they are off. At 0.301 s the blink alone would
  // say on (12 mod 4 is 0), but by then the sparks have ended.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t);
    EXPECT_EQ(nr::shakes(c.t, true, false), c.shakes);
    EXPECT_EQ(nr::sparks_on(c.t, false), c.sparks);
    EXPECT_FALSE(nr::shakes(c.t, true, true));
    EXPECT_FALSE(nr::sparks_on(c.t, true));
    EXPECT_FALSE(nr::shakes(c.t, false, false)) << "ordinary numbers never shake";
    // The pop and the glow ignore the setting.
    EXPECT_FLOAT_EQ(nr::pop_scale(c.t, true), c.t < 0.06 ? 1.35f : (c.t < 0.12 ? 1.175f : 1.0f));
  }
  // The step has a floor of 1, so a small unit still shakes visibly, and above it the step follows
  // u.
  EXPECT_FLOAT_EQ(nr::shake_step(0.5f), 1);
  EXPECT_FLOAT_EQ(nr::shake_step(3), 3);
}

TEST(NumberRules, SparksCanvasAndPassesAtAUnit) {
  const std::vector<nr::Spark> s = nr::sparks(40, 12, 1);
  // Fatal on purpose, since the lines below index the three sparks.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].at, Vector2(-22, -7));   // -(20 + 2), -6.6
  EXPECT_EQ(s[1].at, Vector2(22, -4));    // 20 + 2, -4.2
  EXPECT_EQ(s[2].at, Vector2(4, -11));    // 4, -10.8
  EXPECT_EQ(s[0].arm, 2);
  EXPECT_EQ(s[0].thick, 1);
  const std::vector<nr::Spark> small = nr::sparks(20, 6, 0.4f);
  // At u 0.4 the arm would be 2 × 0.4 = 0.8 and rounds to 1.
  EXPECT_EQ(small[0].arm, 1);
  EXPECT_EQ(small[0].thick, 1) << "never thinner than a pixel";
  struct Case {
    float u_pass;
    int depth, outline, shadow;
  };
  // Each pass keeps at least one pixel, even at 0.2. Shadow is 3 × u' rounded, so 0.5 gives 1.5
  // and then 2. Depth does not keep pace: it is 2 at 1 but 3, not 4, at 2.
  for (const Case& c : std::vector<Case>{{0.5f, 1, 1, 2}, {1, 2, 1, 3}, {2, 3, 2, 6}, {0.2f, 1, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "u' " << c.u_pass);
    const nr::Passes p = nr::passes(c.u_pass);
    EXPECT_EQ(p.depth, c.depth);
    EXPECT_EQ(p.outline, c.outline);
    EXPECT_EQ(p.shadow, c.shadow);
  }
  // pad = ceil(8 u 2) + 6; the height keeps room for the shadow's drop.
  const nr::Canvas c = nr::canvas(50.5f, 30, 0.5f);
  EXPECT_EQ(c.pad, 14);
  // The width 50.5 rounds up to 51 and the pad counts on both sides, giving 79 by 61.
  EXPECT_EQ(c.size, engine::Vector2i(51 + 28, 33 + 28));
}

}  // namespace
}  // namespace client::test
