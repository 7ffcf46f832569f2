// The HUD button, interact pill and quick-items rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/hud_button_rules.h"
#include "client/ui/mobile/hud/combate/pill_model.h"
#include "client/ui/mobile/hud/combate/quick_model.h"

namespace client {
namespace {

using engine::Vector2;

// A hit answers the distance to the centre and a miss answers -1, so 0 remains a valid hit. The
// diameter picks the sprite: 64 and up the attack art, 40 to below 64 the skill art, smaller ones
// the small art.
TEST(HudButtonRules, HitRadiusSpritesAndGlyphFactor) {
  EXPECT_FLOAT_EQ(HudButtonRules::hit_dist({32, 32}, {32, 54}), 22);
  EXPECT_FLOAT_EQ(HudButtonRules::hit_dist({32, 32}, {32, 57}), -1);  // inside the drawn 64, outside 22
  EXPECT_FLOAT_EQ(HudButtonRules::hit_dist({0, 0}, {3, 4}), 5);
  struct Case {
    float d;
    bool pressed;
    const char* path;
  };
  const Case cases[] = {
      {64, false, "assets/ui/mobile/hud/hud_atq_normal.png"},  {70, true, "assets/ui/mobile/hud/hud_atq_pressed.png"},
      {40, false, "assets/ui/mobile/hud/hud_skill_normal.png"}, {63, true, "assets/ui/mobile/hud/hud_skill_pressed.png"},
      {32, false, "assets/ui/mobile/hud/hud_small_normal.png"}, {39, true, "assets/ui/mobile/hud/hud_small_pressed.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HudButtonRules::sprite_path(c.d, c.pressed), c.path);
  }
  // The glyph fills 80 % of the disc in whole steps: 64 * 0.8 = 51.2, over 24 is 2.13, cut to 2.
  // For 32 it is 25.6 / 24, cut to 1.
  EXPECT_EQ(HudButtonRules::glyph_factor(64, 24), 2);  // 51.2 / 24
  EXPECT_EQ(HudButtonRules::glyph_factor(32, 24), 1);
  EXPECT_EQ(HudButtonRules::glyph_factor(32, 64), 1);  // never below 1
  // A glyph size of zero must not reach the division; the factor falls back to 1.
  EXPECT_EQ(HudButtonRules::glyph_factor(64, 0), 1);
}

TEST(PillRules, VerbWidthGrowthAndHitBox) {
  struct Case {
    const char* action;
    const char* verb;
  };
  // The verb is the first word, with leading blanks skipped; text that is empty or all blanks
  // falls back to "Interagir".
  const Case verbs[] = {{"Abrir", "Abrir"}, {"Sintonizar Alma", "Sintonizar"}, {"  Falar  com", "Falar"},
                        {"", "Interagir"}, {"   \t", "Interagir"}};
  for (const Case& c : verbs) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(PillRules::verb(c.action), c.verb);
  }
  // "Abrir" at 12 is far below 36 units: the minimum holds.
  EXPECT_FLOAT_EQ(PillRules::width(30), 72);
  // The exact meeting point: 28 + 36 + 8 = 72, so any wider text starts to stretch the pill.
  EXPECT_FLOAT_EQ(PillRules::width(36), 72);
  EXPECT_FLOAT_EQ(PillRules::width(60.2f), 97);  // ceil(28 + 60.2 + 8)
  // Growing towards the middle: left in the right-handed layout, right when mirrored.
  EXPECT_FLOAT_EQ(PillRules::refit_x(500, 72, 97, true), 475);
  // The right edge stays put: 500 + 97 = 597 = 525 + 72. Mirrored, the left edge is the fixed one,
  // so x does not change.
  EXPECT_FLOAT_EQ(PillRules::refit_x(500, 97, 72, true), 525);
  EXPECT_FLOAT_EQ(PillRules::refit_x(20, 72, 97, false), 20);
  struct Hit {
    Vector2 p;
    bool in;
  };
  // The box reaches 4 units past the pill and its edges count as inside: x runs from 96 to 100 +
  // 72 + 4 = 176, y from 96 to 140.
  const Hit hits[] = {{{100, 100}, true}, {{96, 96}, true}, {{95.9f, 100}, false}, {{176, 140}, true},
                      {{176.1f, 140}, false}, {{150, 140.1f}, false}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message() << h.p.x << "," << h.p.y);
    EXPECT_EQ(PillRules::hit({100, 100}, 72, 1, h.p), h.in);
  }
  EXPECT_TRUE(PillRules::shown("Baú", false));
  EXPECT_FALSE(PillRules::shown("Baú", true));
  EXPECT_FALSE(PillRules::shown("", false));
}

// Writes each call as a word in order, so comparing the whole list also catches an extra or
// repeated action.
struct QuickLog : QuickActions {
  std::vector<std::string> log;
  void use_potion(int kind) override { log.push_back("potion" + std::to_string(kind)); }
  void use_quick() override { log.push_back("quick"); }
  void open_bag() override { log.push_back("bag"); }
};

TEST(QuickModel, SlotsCountsAndOpacity) {
  // Three slots of 36 with two gaps of 4: 108 + 8 = 116.
  EXPECT_FLOAT_EQ(QuickModel::width(), 116);
  struct Case {
    Vector2 p;
    float scale;
    int slot;
  };
  // Slot centres at 18, 58, 98 (scale 1) from the strip's origin (10, 10).
  const Case cases[] = {{{28, 28}, 1, 0},  {{68, 28}, 1, 1},   {{108, 28}, 1, 2}, {{50, 28}, 1, 1},
                        {{47, 28}, 1, 0},  {{130, 28}, 1, 2},  {{131, 28}, 1, -1}, {{28, 51}, 1, -1},
                        {{28, 49}, 1.5f, 0}, {{143, 37}, 1.5f, 2}};
  // The nearest centre within 22 units wins. At x 50 the local x is 40: 22 from slot 0 but 18 from
  // slot 1, so slot 1. At x 131 it is 121, 23 past the last centre, so -1. The point is divided by
  // the scale first: (28, 49) at 1.5 becomes (12, 26), 10 units from slot 0's centre.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " x" << c.scale);
    EXPECT_EQ(QuickModel::slot_at(c.p, {10, 10}, c.scale), c.slot);
  }
  // A negative count is shown as 0.
  EXPECT_EQ(QuickModel::shown_count(-3), 0);
  EXPECT_EQ(QuickModel::shown_count(4), 4);
  EXPECT_FLOAT_EQ(QuickModel::potion_alpha(0), 0.45f);
  EXPECT_FLOAT_EQ(QuickModel::potion_alpha(2), 1.0f);
  // With the flag false the slot stays fully opaque even at a count of 0; it dims only when the
  // flag is true and nothing is left.
  EXPECT_FLOAT_EQ(QuickModel::free_alpha(false, 0), 1.0f);
  EXPECT_FLOAT_EQ(QuickModel::free_alpha(true, 0), 0.45f);
  EXPECT_FLOAT_EQ(QuickModel::free_alpha(true, 3), 1.0f);
}

TEST(QuickModel, PotionsFreeSlotHoldAndCancel) {
  struct Step {
    char what;  // d down, u up, t tick
    int index, slot;
    // Passed to presses and ticks but not to releases, so a hold becomes a bag opening only
    // through a tick: 499 ms still leaves the item for the release, 500 ms opens the bag.
    int64_t ms;
  };
  struct Case {
    const char* name;
    bool has_item;
    std::vector<Step> steps;
    std::vector<std::string> log;
  };
  // Potions act on the press, as the second one, never released, shows. The filled free slot
  // waits, and while it waits a press by another finger drops it for good, whereas another
  // finger's release leaves it alone.
  const Case cases[] = {
      {"potions on tap", true, {{'d', 0, 0, 0}, {'u', 0, 0, 10}, {'d', 0, 1, 20}}, {"potion0", "potion1"}},
      {"empty free slot opens the bag at once", false, {{'d', 0, 2, 0}, {'u', 0, 0, 50}}, {"bag"}},
      {"filled free slot used on release", true, {{'d', 0, 2, 0}, {'t', 0, 0, 499}, {'u', 0, 0, 499}}, {"quick"}},
      {"held 0.5 s opens the bag, release does nothing", true,
       {{'d', 0, 2, 0}, {'t', 0, 0, 500}, {'u', 0, 0, 700}}, {"bag"}},
      {"a second finger cancels, even on a miss", true,
       {{'d', 0, 2, 0}, {'d', 1, -1, 100}, {'t', 0, 0, 600}, {'u', 0, 0, 700}}, {}},
      {"another finger's release is not the hold's", true, {{'d', 0, 2, 0}, {'u', 1, 0, 100}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuickLog log;
    QuickModel q(log);
    for (const Step& s : c.steps) {
      // The answer tells whether a slot was hit, so a press at -1 is false even though it cancels
      // a hold.
      if (s.what == 'd')
        EXPECT_EQ(q.touch_down(s.index, s.slot, c.has_item, s.ms), s.slot >= 0);
      else if (s.what == 'u')
        q.touch_up(s.index);
      else
        q.tick(s.ms);
    }
    EXPECT_EQ(log.log, c.log);
  }
}

}  // namespace
}  // namespace client
