/*
 * Checks the scaling arithmetic as pure functions, with no scene tree, and then the small state
 * object that remembers the last result. The fit turns window size, player step, new-HUD flag and
 * touch into a number of half steps, a scale, a factor and a mode. The state object takes such a
 * fit and answers whether anything changed, which lets its caller skip needless writes and logs.
 */
#include "client/hud/ui_scale_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/hud/ui_scale_state.h"
#include "engine/core/log.h"

namespace client {
namespace {

// One row of inputs and the expected fit: k counts half steps, scale is k / 2, and factor is the
// scale relative to how often the 1280x720 base fits into the window.
struct ScaleCase {
  int w, h, step;
  bool touch, new_hud;
  int k;
  double scale;
  double factor;
  const char* mode;
};

// The steps add up after rounding. 1280x720 starts at 2, the player's +1 and the touch boost each
// add one, and k becomes 4. For 300x200 the base fits 0.234 times, doubled that is 0.47 and rounds
// to 0, the step takes it to -1, and the lower limit lifts it to 1.
TEST(UIScaleRules, ScaleTableAcrossWindowsStepsAndTouch) {
  const std::vector<ScaleCase> cases = {
      {1280, 720, 0, false, false, 2, 1.0, 1.0, "compact"},
      {1366, 768, 0, false, false, 2, 1.0, 0.9375, "compact"},
      {1920, 1080, 0, false, false, 3, 1.5, 1.0, "full"},
      {2560, 1440, 0, false, false, 4, 2.0, 1.0, "full"},
      {1920, 1080, 1, false, false, 4, 2.0, 4.0 / 3.0, "full"},
      {1920, 1080, -1, false, false, 2, 1.0, 2.0 / 3.0, "full"},
      {1920, 1080, 0, true, false, 4, 2.0, 4.0 / 3.0, "full"},
      {1280, 720, 1, true, false, 4, 2.0, 2.0, "compact"},
      {1366, 768, -1, false, false, 1, 0.5, 0.46875, "compact"},
      // The new mobile HUD ignores the player's step, not the touch boost.
      {1920, 1080, 1, true, true, 4, 2.0, 4.0 / 3.0, "full"},
      {1920, 1080, -1, false, true, 3, 1.5, 1.0, "full"},
      // Far too small still gets one half step.
      {300, 200, -1, false, false, 1, 0.5, 1.0 / (2.0 * (300.0 / 1280.0)), "compact"},
  };
  for (const auto& c : cases) {
    // The aggregate takes the new-HUD flag before touch, the reverse of their order in ScaleCase.
    ScaleInput in{c.w, c.h, c.step, c.new_hud, c.touch};
    const ScaleFit f = UIScaleRules::fit(in);
    const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h) + " step " + std::to_string(c.step) +
                              (c.touch ? " touch" : "") + (c.new_hud ? " new-hud" : "");
    EXPECT_EQ(f.steps, c.k) << label;
    EXPECT_DOUBLE_EQ(f.scale, c.scale) << label;
    EXPECT_NEAR(f.factor, c.factor, 1e-9) << label;
    EXPECT_EQ(f.mode, c.mode) << label;
  }
}

TEST(UIScaleRules, HalfStepsRoundAwayFromZeroAndStepsClamp) {
  // 2·s = 2.5 exactly (1600×900) rounds up to 3.
  EXPECT_EQ(UIScaleRules::steps(1.25, 0, 0), 3);
  EXPECT_EQ(UIScaleRules::fit({1600, 900, 0, false, false}).steps, 3);
  // A step of 5 counts as +1.
  EXPECT_EQ(UIScaleRules::fit({1280, 720, 5, false, false}).steps, 3);
  EXPECT_EQ(UIScaleRules::clamp_ui_size(-7), -1);
  // A zero-sized window does not divide by zero.
  const ScaleFit z = UIScaleRules::fit({0, 0, 0, false, false});
  // The lower limit of one half step holds here too, so even an empty window yields a usable
  // scale.
  EXPECT_EQ(z.steps, 1);
  EXPECT_TRUE(std::isfinite(z.factor));
}

// The breakpoint depends on width alone, and 1400 already belongs to full. Touch enlarges the
// ability slots only in compact mode, from 46 to 48; in full mode the size is 52 with touch as
// well.
TEST(UIScaleRules, CompactBreakpointAndModeSizes) {
  EXPECT_EQ(UIScaleRules::mode_for_width(1399), "compact");
  EXPECT_EQ(UIScaleRules::mode_for_width(1400), "full");
  EXPECT_EQ(UIScaleRules::panel_margin(true), 12);
  EXPECT_EQ(UIScaleRules::panel_margin(false), 16);
  EXPECT_EQ(UIScaleRules::separation(true), 4);
  EXPECT_EQ(UIScaleRules::slot_size(false), 56);
  EXPECT_EQ(UIScaleRules::ability_slot_size(true, false), 46);
  EXPECT_EQ(UIScaleRules::ability_slot_size(true, true), 48);
  EXPECT_EQ(UIScaleRules::ability_slot_size(false, true), 52);
}

// On a touch device any window taller than wide counts, whatever its size, as 1080x1920 shows.
// Without touch the window must also be small: 500x800 qualifies through its shorter side, 700x900
// does not.
TEST(UIScaleRules, RotateNoticeOnlyForAnUprightPhone) {
  EXPECT_TRUE(UIScaleRules::is_upright(false, 500, 800));   // small desktop window counts as a phone
  EXPECT_FALSE(UIScaleRules::is_upright(false, 800, 500));  // widened: hidden again
  EXPECT_FALSE(UIScaleRules::is_upright(false, 700, 900));  // both sides ≥ 560: not a phone
  EXPECT_TRUE(UIScaleRules::is_upright(true, 1080, 1920));
  EXPECT_FALSE(UIScaleRules::is_upright(true, 1920, 1080));
  EXPECT_FALSE(UIScaleRules::is_upright(true, 800, 800));  // square is not upright
}

// Either of the first two arguments is enough to turn the keys on, and the third, touch, overrules
// both.
TEST(UIScaleRules, DebugKeysNeverOnTouch) {
  EXPECT_TRUE(UIScaleRules::debug_keys(false, true, false));
  EXPECT_TRUE(UIScaleRules::debug_keys(true, false, false));
  EXPECT_FALSE(UIScaleRules::debug_keys(true, true, true));
  EXPECT_FALSE(UIScaleRules::debug_keys(false, false, false));
}

// Six fits contain two flips, at 1400 and at 1000, and each flip must give one log line and one
// true result.
TEST(UIScaleState, LogsAndReportsOnlyWhenTheModeFlips) {
  engine::LogCapture log;
  UIScaleState st;
  struct Step {
    int w, h;
    bool changed;
  };
  // Starts "compact": the first compact fit says nothing.
  const std::vector<Step> steps = {{1280, 720, false}, {1399, 800, false}, {1400, 800, true},
                                   {1920, 1080, false}, {1000, 700, true},  {1200, 700, false}};
  for (const auto& s : steps) {
    const ScaleFit f = UIScaleRules::fit({s.w, s.h, 0, false, false});
    EXPECT_EQ(st.take_mode(f, s.w, s.h), s.changed) << s.w;
    // The fit for 1920x1080 has a scale of 1.5, yet the state still reports 1.0: taking the mode
    // does not take the scale along.
    EXPECT_DOUBLE_EQ(st.scale(), 1.0);
  }
  EXPECT_EQ(log.count("[UIScaleManager] Modo:"), 2u);
  EXPECT_TRUE(log.contains("[UIScaleManager] Modo: full (window=1400x800)"));
  EXPECT_TRUE(log.contains("[UIScaleManager] Modo: compact (window=1000x700)"));
}

// The state starts at a factor of 1.0, so a first fit with the same factor asks for no write.
// 1366x768 brings 0.9375, which is reported once and not when it is repeated.
TEST(UIScaleState, FactorWrittenOnlyWhenItChanges) {
  UIScaleState st;
  EXPECT_FALSE(st.take_factor(UIScaleRules::fit({1280, 720, 0, false, false})));  // 1.0 already
  EXPECT_TRUE(st.take_factor(UIScaleRules::fit({1366, 768, 0, false, false})));
  EXPECT_DOUBLE_EQ(st.factor(), 0.9375);
  EXPECT_FALSE(st.take_factor(UIScaleRules::fit({1366, 768, 0, false, false})));
  // Returns the step as stored after clamping to the range -1 to 1, not the value passed in.
  EXPECT_EQ(st.set_ui_size(5), 1);
  EXPECT_EQ(st.set_ui_size(-3), -1);
}

}  // namespace
}  // namespace client
