// The attribute draft: costs, bounds, lines, the bar and the apply protocol
// on a fake clock with the server's stepwise answers.
#include <gtest/gtest.h>

#include "client/ui/mobile/screens/character/personagem/attribute_draft.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Puts all six attributes at the same value, so a test that needs an uneven character overwrites a
// single key afterwards. The level stays at 4 and matters only to the level-up step of the apply
// test.
Dict stats_at(int each, int free_points) {
  Dict s = Dict::object();
  for (const char* k : {"str", "agi", "dex", "int", "luk", "vit"}) s[k] = each;
  s["stat_points"] = free_points;
  s["level"] = 4;
  return s;
}

// Overwrites the keys named in changes and keeps the rest, which turns a short change list into
// the full stats that on_stats is given.
Dict with(Dict s, const Dict& changes) {
  for (const auto& [k, v] : changes.items()) s[k] = v;
  return s;
}

// The draft sees the outside world through two seams here, the clock and the Send callback. Server
// answers are played by calling on_stats by hand.
class AttributeDraftTest : public ::testing::Test {
 protected:
  // Stands still until a test advances it, so the timeout can be probed to the millisecond. It is
  // declared before the draft because members are built in order and the draft is constructed from
  // it.
  engine::FakeClock clock{5'000'000};
  AttributeDraft draft{clock};
  std::vector<Dict> sent;
  // Records what went out and answers nothing, which leaves the draft in its applying state until
  // the test feeds it new stats.
  AttributeDraft::Send server = [this](const Dict& d) { sent.push_back(d); };
};

// A point costs one more for each full ten already in the attribute: from 9 it costs 1, from 10 to
// 19 it costs 2, from 20 it costs 3. Three points on 9 are therefore 1 + 2 + 2 = 5, and two on 19
// are 2 + 3 = 5.
TEST_F(AttributeDraftTest, CostSumsTheRisingPriceOfEachPoint) {
  struct Case {
    int base, points, cost;
  };
  for (const Case c : {Case{9, 3, 1 + 2 + 2}, Case{10, 2, 4}, Case{0, 0, 0}, Case{19, 2, 2 + 3}, Case{5, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.base) + "+" + std::to_string(c.points));
    EXPECT_EQ(AttributeDraft::cost(c.base, c.points), c.cost);
  }
}

// Two points from 10 cost 2 each, so 4 of the 5 are planned and 1 is left. The next point would
// cost 2 again, which is why the counter's maximum stops at the planned 12.
TEST_F(AttributeDraftTest, TwoPointsOnStrengthFromTenWithFiveFree) {
  draft.on_stats(stats_at(10, 5));
  EXPECT_EQ(draft.badge(), "5 pontos livres");
  EXPECT_TRUE(draft.on_counter("str", 12));
  EXPECT_EQ(draft.draft_dict(), *engine::parse_json(R"({"str":2})"));
  EXPECT_EQ(draft.draft_cost(), 4);
  EXPECT_EQ(draft.left(), 1);
  EXPECT_EQ(draft.badge(), "1 ponto livre");
  EXPECT_EQ(draft.bar().text, "Gastar 2 pontos · restam 1");
  EXPECT_TRUE(draft.bar().buttons);
  const auto c = draft.counter("str");
  EXPECT_EQ(c.min, 10);
  EXPECT_EQ(c.max, 12);
  EXPECT_EQ(c.value, 12);
  EXPECT_EQ(draft.cost_line("str"), "+2 pendente · Sem pontos livres");
  EXPECT_TRUE(draft.cost_pending("str"));
  EXPECT_EQ(draft.effect_line("str"), "+18 de dano físico");
  // Every other attribute could still take no point for the one left.
  for (const char* k : {"agi", "dex", "int", "luk", "vit"}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(draft.extra(k), 0);
    EXPECT_EQ(draft.cost_line(k), "Sem pontos livres");
    EXPECT_FALSE(draft.cost_pending(k));
  }
}

// Extra walks the rising price until the budget runs out. With 7 free, agility at 8 takes 1 + 1 +
// 2 + 2 = 6 and the fifth point would need 2 more, hence 4. Luck at 29 takes 3 + 4 = 7, hence 2.
TEST_F(AttributeDraftTest, ExtraIsCountedAsIfAllOfLeftWentToThatAttributeAlone) {
  Dict s = stats_at(10, 7);
  s["agi"] = 8;   // 1 + 1 + 2 + 2 ...
  s["luk"] = 29;  // 3 then 4
  draft.on_stats(s);
  struct Case {
    const char* key;
    int extra;
    const char* line;
  };
  const Case cases[] = {{"agi", 4, "+1 custa 1 pt"}, {"str", 3, "+1 custa 2 pt"}, {"luk", 2, "+1 custa 3 pt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(draft.extra(c.key), c.extra);
    EXPECT_EQ(draft.cost_line(c.key), c.line);
  }
  draft.on_counter("agi", 9);
  EXPECT_EQ(draft.cost_line("agi"), "+1 pendente · +1 custa 1 pt");
  // Bringing a counter back to the server's value removes its entry instead of leaving a zero, so
  // the draft is empty and the bar hides.
  draft.on_counter("agi", 8);
  EXPECT_TRUE(draft.draft().empty());
  EXPECT_FALSE(draft.bar().visible);
}

TEST_F(AttributeDraftTest, EffectLinesUseADecimalComma) {
  Dict s = stats_at(10, 0);
  s["agi"] = 100;
  s["luk"] = 3;
  draft.on_stats(s);
  EXPECT_EQ(draft.effect_line("agi"), "Ataque a cada 300 ms · crítico +10,0%");
  EXPECT_EQ(draft.effect_line("luk"), "Crítico +0,9% · esquiva +1,5");
  // A dot becomes a comma only with a digit on both sides. The full stop after "a", the dot that
  // leads ".5" and the one that ends "3." stay as they are.
  EXPECT_EQ(AttributeDraft::decimal_comma("v1.2 a. .5 3."), "v1,2 a. .5 3.");
}

TEST_F(AttributeDraftTest, NoFreePointsNoBadgeAndEveryCounterAtItsValue) {
  draft.on_stats(stats_at(12, 0));
  EXPECT_EQ(draft.badge(), "");
  for (const char* k : {"str", "agi", "dex", "int", "luk", "vit"}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(draft.counter(k).max, 12);
    EXPECT_EQ(draft.cost_line(k), "Sem pontos livres");
  }
  // An empty draft is refused before the callback is reached, so the send count stays at zero.
  EXPECT_FALSE(draft.apply(server));
  EXPECT_EQ(draft.sends(), 0);
}

// The server raises attributes in several answers, so the draft keeps its targets (strength 12)
// and measures what is missing from each new set of stats. It ends when the attributes arrive
// there, whatever the free points do in between.
TEST_F(AttributeDraftTest, ApplySendsOnceAndEndsOnlyWhenEveryTargetIsReached) {
  const Dict base = stats_at(10, 5);
  draft.on_stats(base);
  draft.on_counter("str", 12);
  draft.on_counter("vit", 10);  // back to its value: not in the draft
  ASSERT_TRUE(draft.apply(server));
  EXPECT_FALSE(draft.apply(server));
  EXPECT_EQ(draft.sends(), 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], *engine::parse_json(R"({"str":2})"));
  EXPECT_TRUE(draft.counter("str").disabled);
  EXPECT_EQ(draft.bar().text, "Aplicando 2 pontos…");
  EXPECT_FALSE(draft.bar().buttons_enabled);
  // While the apply is in flight the counters are locked, and the refused change must leave the
  // plan that was sent untouched.
  EXPECT_FALSE(draft.on_counter("str", 13));
  EXPECT_EQ(draft.draft_dict(), *engine::parse_json(R"({"str":2})"));

  struct Step {
    const char* changes;
    bool applying;
    int planned;
  };
  // Strength 11 leaves 1 of the 2 points to come, and the free points fall from 5 to 3. The
  // level-up then adds 5 points without moving strength, which must not pass for completion. The
  // last answer spends 2 of the 8 and reaches 12.
  const Step steps[] = {
      {R"({"str":11,"stat_points":3})", true, 1},
      {R"({"level":5,"stat_points":8})", true, 1},
      {R"({"str":12,"stat_points":6})", false, 0},
  };
  // Carries the stats from step to step, so the second answer still has strength at 11 although
  // its change list does not name it.
  Dict s = base;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.changes);
    s = with(s, *engine::parse_json(st.changes));
    draft.on_stats(s);
    EXPECT_EQ(draft.applying(), st.applying);
    EXPECT_EQ(draft.draft_points(), st.planned);
  }
  EXPECT_TRUE(draft.draft().empty());
  EXPECT_EQ(draft.notice(), "");
  EXPECT_FALSE(draft.bar().visible);
  EXPECT_EQ(draft.sends(), 1);
}

TEST_F(AttributeDraftTest, TimeOutGivesUpWithANoticeAndALateAnswerChangesNothing) {
  draft.on_stats(stats_at(10, 6));
  draft.on_counter("str", 11);
  ASSERT_TRUE(draft.apply(server));
  // The wait is six seconds with the limit included: at 5999 ms it still holds, and one
  // millisecond more ends it.
  clock.advance_msec(5999);
  EXPECT_FALSE(draft.check_timeout());
  clock.advance_msec(1);
  EXPECT_TRUE(draft.check_timeout());
  EXPECT_FALSE(draft.applying());
  EXPECT_TRUE(draft.draft().empty());
  EXPECT_EQ(draft.notice(), "Não deu para confirmar. Confira seus atributos.");
  EXPECT_TRUE(draft.bar().visible);
  EXPECT_FALSE(draft.bar().buttons);
  EXPECT_EQ(draft.bar().text, draft.notice());
  // The confirmation arrives after the draft gave up: one point from 10 cost 2 of the 6. It is
  // taken as plain new stats and neither restarts the apply nor sends again.
  draft.on_stats(with(stats_at(10, 4), *engine::parse_json(R"({"str":11})")));
  EXPECT_FALSE(draft.applying());
  EXPECT_EQ(draft.sends(), 1);
  EXPECT_EQ(sent.size(), 1u);
  // The notice stays until a counter is touched.
  EXPECT_EQ(draft.notice(), "Não deu para confirmar. Confira seus atributos.");
  draft.on_counter("agi", 11);
  EXPECT_EQ(draft.notice(), "");
}

TEST_F(AttributeDraftTest, ADraftTheFreePointsNoLongerCoverIsDropped) {
  draft.on_stats(stats_at(10, 5));
  draft.on_counter("str", 12);
  // The plan costs 4 and 3 are left, so the whole draft goes rather than being trimmed to the one
  // point that would still fit.
  draft.on_stats(stats_at(10, 3));  // points spent elsewhere
  EXPECT_TRUE(draft.draft().empty());
  EXPECT_FALSE(draft.bar().visible);
  // An unaffordable draft at "Aplicar" is dropped and nothing goes out.
  draft.on_stats(stats_at(10, 5));
  draft.on_counter("str", 14);  // beyond the counter's bound: 8 of 5
  EXPECT_FALSE(draft.apply(server));
  EXPECT_TRUE(draft.draft().empty());
  EXPECT_EQ(draft.sends(), 0);
  // Stats values arrive as reals too.
  draft.on_stats(*engine::parse_json(R"({"str":12.0,"stat_points":2.0})"));
  EXPECT_EQ(draft.value("str"), 12);
  EXPECT_EQ(draft.free_points(), 2);
}

}  // namespace
}  // namespace client
