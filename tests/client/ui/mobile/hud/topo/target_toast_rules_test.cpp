// The target frame's colours, ring and inspect tap; the request toast's
// labels, time bar, answer spell and fade.
#include "client/ui/mobile/hud/topo/target_toast_rules.h"

#include <gtest/gtest.h>

#include "client/tokens/ui_tokens.h"
#include "engine/core/clock.h"

namespace client {
namespace {

// Elite outranks rank, and rank outranks kind: the first row is elite, boss and hostile at once
// and must still give NP_ELITE. The name colour depends on the kind alone, so both bosses keep
// NP_ENEMY. A kind the rules do not know, such as "vendor", falls back to the bronze ring and the
// NPC name colour.
TEST(TargetRules, RingByRankThenKindAndNameColours) {
  struct Case {
    const char* name;
    bool elite;
    const char* rank;
    const char* kind;
    engine::Color ring, name_color;
  };
  const Case cases[] = {
      {"elite boss", true, "boss", "hostile", UITokens::NP_ELITE, UITokens::NP_ENEMY},
      {"boss", false, "boss", "hostile", UITokens::NP_BOSS, UITokens::NP_ENEMY},
      {"hostile", false, "", "hostile", UITokens::NP_ENEMY, UITokens::NP_ENEMY},
      {"player", false, "", "player", UITokens::BRONZE_500, UITokens::NP_PLAYER},
      {"ally", false, "", "ally", UITokens::BRONZE_500, UITokens::NP_PARTY},
      {"npc", false, "", "npc", UITokens::BRONZE_500, UITokens::NP_NPC},
      {"unknown kind", false, "", "vendor", UITokens::BRONZE_500, UITokens::NP_NPC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TargetRules::ring_color(c.elite, c.rank, c.kind), c.ring);
    EXPECT_EQ(TargetRules::kind_color(c.kind), c.name_color);
  }
  EXPECT_EQ(TargetRules::level_text(7), "Nv 7");
  EXPECT_EQ(TargetRules::level_text(0), "");
  EXPECT_FALSE(TargetRules::hp_shown(-1));
  EXPECT_FALSE(TargetRules::hp_shown(0));
  EXPECT_TRUE(TargetRules::hp_shown(1));
  // A finger may drift up to and including 8 units. The next pair moves 6 on each axis, about 8.5
  // in a straight line, so checking the axes separately would wrongly accept it.
  EXPECT_TRUE(TargetRules::inspect_tap({100, 20}, {108, 20}));
  EXPECT_FALSE(TargetRules::inspect_tap({100, 20}, {106, 26}));  // 8.5 away
}

TEST(RequestToastModel, LabelsAndTimeBar) {
  struct Case {
    const char* kind;
    size_t pending;
    const char* label;
  };
  // The suffix counts the requests behind the visible card, so 3 pending reads +2 and 1 pending
  // has no suffix. Kinds without a label of their own, here "duel" and the empty one, share
  // PEDIDO.
  const Case cases[] = {{"trade", 1, "TROCA"},          {"trade", 3, "TROCA  +2 pedido"}, {"party", 2, "GRUPO  +1 pedido"},
                        {"guild", 1, "GUILDA"},         {"friend", 1, "AMIZADE"},         {"duel", 1, "PEDIDO"},
                        {"", 6, "PEDIDO  +5 pedido"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RequestToastModel::type_label(c.kind, c.pending), c.label);
  }
  EXPECT_FLOAT_EQ(RequestToastModel::time_ratio(15, 30), 0.5f);
  EXPECT_FLOAT_EQ(RequestToastModel::time_ratio(-2, 30), 0);
  EXPECT_FLOAT_EQ(RequestToastModel::time_ratio(40, 30), 1);
  // A total of zero must give a full bar rather than the result of a division by zero.
  EXPECT_FLOAT_EQ(RequestToastModel::time_ratio(1, 0), 1);
}

class RequestToastFlow : public ::testing::Test {
 protected:
  engine::FakeClock clock;
  // Declared after the clock it uses, so it is destroyed before it.
  engine::ClockOverride use{clock};
  RequestToastModel toast;
  const SocialRequest trade{"trade", "Beatriz quer negociar", 30, 30};
  // The last two numbers are the total time and the time left; this card therefore starts at 20 of
  // 30.
  const SocialRequest party{"party", "Caio convida para o grupo", 30, 20};
};

TEST_F(RequestToastFlow, OneAnswerUntilThreeSecondsOrANewSignature) {
  toast.set_requests({trade});
  EXPECT_TRUE(toast.answer());
  EXPECT_FALSE(toast.answer());  // the second quick press sends nothing
  clock.advance_sec(2.9);
  EXPECT_FALSE(toast.answer());
  // This brings the wait to 3.0 s, the moment at which an answer is accepted again. That answer
  // starts a new spell, which the checks below rely on, since the clock does not move any more.
  clock.advance_sec(0.1);
  EXPECT_TRUE(toast.answer());

  // The same first card again keeps the spell; a changed list lifts it.
  toast.set_requests({trade});
  EXPECT_TRUE(toast.busy());
  // The trade card is still first, but the longer list alone is enough to end the spell.
  toast.set_requests({trade, party});
  EXPECT_FALSE(toast.busy());
  EXPECT_EQ(toast.label(), "TROCA  +1 pedido");
  EXPECT_TRUE(toast.answer());
  toast.set_requests({party});
  EXPECT_FALSE(toast.busy());
  EXPECT_EQ(toast.text(), "Caio convida para o grupo");
  EXPECT_FLOAT_EQ(toast.ratio(), 20.0f / 30);
}

TEST_F(RequestToastFlow, FadesInOnlyWhenItAppears) {
  RequestToastModel::Update u = toast.set_requests({trade});
  EXPECT_TRUE(u.visible && u.visibility_changed && u.fade_in);
  u = toast.set_requests({trade, party});
  EXPECT_TRUE(u.visible);
  EXPECT_FALSE(u.visibility_changed || u.fade_in);
  // Hiding counts as a change of visibility but has no fade in; emptying an empty list reports no
  // change.
  u = toast.set_requests({});
  EXPECT_FALSE(u.visible || u.fade_in);
  EXPECT_TRUE(u.visibility_changed);
  u = toast.set_requests({});
  EXPECT_FALSE(u.visibility_changed);
  u = toast.set_requests({party});
  EXPECT_TRUE(u.fade_in);
}

}  // namespace
}  // namespace client
