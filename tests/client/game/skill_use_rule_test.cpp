// The skill-use rule: lengths held to 0..300 s, the countdown on the engine
// clock, the refusal while cooling, early ends and the server's refusals.
#include "client/game/skill_use_rule.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

// Member order matters here: the clock is built before the override that takes it, and the rule
// comes last, so the rule is both created and destroyed while the override is in place.
class SkillUseRuleTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{5'000'000};
  engine::ClockOverride guard{clock};
  SkillUseRule rule;
};

TEST_F(SkillUseRuleTest, LengthsAreHeldAndCountDownOnTheClock) {
  struct Case {
    double start;
    double total;
  };
  // 500 s is cut to 300 and -2 s is raised to 0; a total of 0 means the skill is not cooling at
  // all.
  const Case cases[] = {{8.0, 8.0}, {500.0, 300.0}, {0.0, 0.0}, {-2.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SkillUseRule r;
    r.start("bolt", c.start);
    EXPECT_DOUBLE_EQ(r.cooldown("bolt").total, c.total);
    EXPECT_EQ(r.cooldown("bolt").running(), c.total > 0);
  }
  rule.start("bolt", 8.0);
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").remaining, 8.0);
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").fraction(), 1.0);
  // The fraction is what remains of the total: 6 of 8 seconds gives 0.75.
  clock.advance_sec(2.0);
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").remaining, 6.0);
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").fraction(), 0.75);
  // 7.95 s have now passed, so 0.05 s remain and the countdown still runs. The next 0.1 s
  // overshoots the end, and the remaining time must read 0, not -0.05.
  clock.advance_sec(5.95);
  EXPECT_TRUE(rule.cooldown("bolt").running());
  clock.advance_sec(0.1);
  EXPECT_FALSE(rule.cooldown("bolt").running());
  EXPECT_DOUBLE_EQ(rule.cooldown("bolt").remaining, 0.0);
  EXPECT_FALSE(rule.cooldown("other").running()) << "a skill never started is ready";
  // A running cooldown is ended by a new length of 0, or by an early end.
  rule.start("bolt", 5);
  rule.start("bolt", 0);
  EXPECT_FALSE(rule.cooldown("bolt").running());
  rule.start("bolt", 5);
  rule.end("bolt");
  EXPECT_FALSE(rule.cooldown("bolt").running());
}

TEST_F(SkillUseRuleTest, ACoolingSkillIsRefusedUntilItsLastFiftyMilliseconds) {
  EXPECT_TRUE(rule.may_use("bolt"));
  rule.start("bolt", 1.0);
  rule.start("nova", 3.0);
  struct Case {
    double at_s;  // since the start
    bool bolt, nova;
  };
  // For bolt's 1 s cooldown, 0.94 s leaves 60 ms and is refused, while 0.951 s leaves 49 ms and is
  // allowed. At 1.0 s nova still has 2 s to go.
  const Case cases[] = {{0, false, false}, {0.94, false, false}, {0.951, true, false}, {1.0, true, false}};
  double now = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at_s);
    // The clock moves by steps, so each row's time is turned into the difference from the row
    // before; the rows must stay in ascending order.
    clock.advance_sec(c.at_s - now);
    now = c.at_s;
    EXPECT_EQ(rule.may_use("bolt"), c.bolt);
    EXPECT_EQ(rule.may_use("nova"), c.nova) << "each skill cools on its own";
  }
}

TEST_F(SkillUseRuleTest, ARefusalEndsThePredictedCooldownUnlessItIsTheCooldown) {
  struct Case {
    const char* reason;
    bool still_cooling;
  };
  // The reason's text decides: a refusal that speaks of the cooldown leaves it running, and any
  // other reason here, even an empty one, ends it.
  const Case cases[] = {{"Mana insuficiente", false},
                        {"Sem alvo", false},
                        {"Habilidade em recarga", true},
                        {"COOLDOWN", true},
                        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    rule.start("bolt", 4.0);
    // Read after start(), so the comparison below sees only what the refusal itself changed.
    const uint64_t before = rule.serial();
    rule.refused("bolt", c.reason);
    EXPECT_EQ(rule.cooldown("bolt").running(), c.still_cooling);
    EXPECT_EQ(rule.serial() != before, !c.still_cooling) << "readers look again only after a change";
  }
  const uint64_t before = rule.serial();
  rule.refused("never_used", "Sem alvo");
  EXPECT_EQ(rule.serial(), before);
}

TEST(SkillUseRuleOfRun, OneRulePerTreeAndAFreshTreeStartsClean) {
  engine::FakeClock clock{1'000'000};
  engine::ClockOverride guard{clock};
  {
    engine::SceneTree tree;
    SkillUseRule& rule = SkillUseRule::of(&tree);
    EXPECT_EQ(&rule, &SkillUseRule::of(nullptr)) << "the current tree's";
    rule.start("bolt", 10);
  }
  // The clock has not moved, so the 10 s cooldown would still be running if it had outlived its
  // tree. The new tree may even sit at the old one's address, which must not bring the old rule
  // back.
  engine::SceneTree next;
  EXPECT_FALSE(SkillUseRule::of(&next).cooldown("bolt").running());
}

}  // namespace
}  // namespace client
