// The prediction's decisions and records, apart from any node.
#include "client/combat/cast_prediction.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

using V = CastPrediction::Verdict;

TEST(CastPrediction, DecidesWhatARequestBecomes) {
  // A request that passes every check. The rows change one or two fields of a copy, so a different
  // verdict comes from that change alone.
  CastPrediction::Ask ready;
  ready.have_skill = ready.have_player = ready.have_layer = true;
  ready.current_mana = 50;
  struct Row {
    const char* name;
    CastPrediction::Ask ask;
    V want;
  };
  auto with = [&](auto change) {
    CastPrediction::Ask a = ready;
    change(a);
    return a;
  };
  // Missing data leads to Send, which leaves the request unpredicted, while a cooldown leads to
  // Drop. The limits have some slack: 0.04 s of cooldown is let through and 0.06 s is not, and a
  // range of 280 accepts 312 px but not 313. A range of 0 means no range test, and mana equal to
  // the cost is enough.
  const Row rows[] = {
      {"an instant skill", ready, V::Instant},
      {"a cast-time skill", with([](auto& a) { a.cast_ms = 1200; }), V::StartCast},
      {"the hub switched off", with([](auto& a) { a.hub_enabled = false; }), V::Send},
      {"a skill the table lacks", with([](auto& a) { a.have_skill = false; }), V::Send},
      {"no hero", with([](auto& a) { a.have_player = false; }), V::Send},
      {"no effect layer", with([](auto& a) { a.have_layer = false; }), V::Send},
      {"0.04 s of cooldown left", with([](auto& a) { a.slot_cooldown_s = 0.04; }), V::Instant},
      {"0.06 s of cooldown left", with([](auto& a) { a.slot_cooldown_s = 0.06; }), V::Drop},
      {"25 mana against 20", with([](auto& a) { a.mana_cost = 25; a.current_mana = 20; }), V::NoMana},
      {"the cost exactly", with([](auto& a) { a.mana_cost = 50; }), V::Instant},
      {"target 312 px at range 280", with([](auto& a) { a.range = 280; a.target_dist = 312.f; }), V::Instant},
      {"target 313 px at range 280", with([](auto& a) { a.range = 280; a.target_dist = 313.f; }), V::Unchecked},
      {"no range test at range 0", with([](auto& a) { a.target_dist = 5000.f; }), V::Instant},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh object per row, so no global cooldown or running cast carries over.
    CastPrediction p;
    EXPECT_EQ(p.decide(r.ask, 1000), r.want);
  }
  CastPrediction off;
  off.on = false;
  EXPECT_EQ(off.decide(ready, 1000), V::Send) << "SKILL_PREDICT=0";
}

TEST(CastPrediction, GlobalCooldownAndARunningCastDropEverything) {
  CastPrediction p;
  CastPrediction::Ask a;
  a.have_skill = a.have_player = a.have_layer = true;
  // The cooldown ends at 1000 + 700 = 1700, and that moment is already free.
  p.predicted("fireball", 80, CastPrediction::DEFAULT_GCD_MS, 1000);
  EXPECT_EQ(p.decide(a, 1500), V::Drop) << "500 ms later, inside the default 700 ms";
  EXPECT_EQ(p.decide(a, 1700), V::Instant);
  p.cast_started("meteor");
  // At 5000 the global cooldown is long over, so only the running cast can cause this drop.
  EXPECT_EQ(p.decide(a, 5000), V::Drop) << "a local cast bar runs";
  // Taking the waiting list also empties it, which is what lets the next request through.
  EXPECT_EQ(p.take_waiting(), std::vector<std::string>{"meteor"});
  EXPECT_EQ(p.decide(a, 5000), V::Instant);
}

TEST(CastPrediction, RollBackGivesTheManaBackAndFreesTheNextSkill) {
  CastPrediction p;
  p.predicted("fireball", 73, 700, 1000);
  p.cast_started("fireball");
  // The mana is handed back to the caller in the result. The record goes with it, so a second
  // rejection of the same cast cannot refund the 73 again.
  const CastPrediction::Rollback r = p.roll_back("fireball");
  EXPECT_TRUE(r.had_record);
  EXPECT_TRUE(r.was_waiting);
  EXPECT_EQ(r.mana, 73);
  EXPECT_EQ(p.gcd_end(), 0);
  EXPECT_FALSE(p.has_record("fireball"));
  EXPECT_FALSE(p.roll_back("fireball").had_record) << "nothing twice";
}

TEST(CastPrediction, AConfirmationCountsOnlyInsideTheWindowAndConsumesTheRecord) {
  struct Row {
    int64_t after_ms;
    bool echo;
  };
  // The window is 3000 ms with its end excluded: 2999 still counts as the echo of the prediction.
  // A late confirmation returns false but removes the record all the same, so it cannot match a
  // later cast.
  for (const Row& r : {Row{0, true}, Row{2999, true}, Row{3000, false}, Row{9000, false}}) {
    SCOPED_TRACE(r.after_ms);
    CastPrediction p;
    p.predicted("fireball", 50, 700, 1000);
    EXPECT_EQ(p.confirm("fireball", 1000 + r.after_ms), r.echo);
    EXPECT_FALSE(p.has_record("fireball"));
    EXPECT_FALSE(p.confirm("fireball", 1000 + r.after_ms));
  }
}

TEST(CastPrediction, TheSameNoticeShowsOncePer450Ms) {
  CastPrediction p;
  EXPECT_TRUE(p.may_notice("Mana insuficiente", 1000));
  // A refused notice does not restart the wait. If it did, the try at 1450 would fail too, only 1
  // ms after this one.
  EXPECT_FALSE(p.may_notice("Mana insuficiente", 1449));
  EXPECT_TRUE(p.may_notice("Habilidade em recarga", 1449)) << "another text is not held back";
  EXPECT_TRUE(p.may_notice("Mana insuficiente", 1450));
}

TEST(CastPrediction, ReasonsAndCancelTexts) {
  struct Row {
    const char* reason;
    const char* text;
    bool cooldown;
  };
  // Four known codes are translated; other text goes into the brackets as it came, with its case
  // kept. The cooldown test ignores case and looks for the word inside the text, in Portuguese or
  // English.
  const Row rows[] = {
      {"moved", "Cast cancelado (movimento)", false},       {"cancelled", "Cast cancelado (cancelado)", false},
      {"control", "Cast cancelado (controle)", false},      {"dead", "Cast cancelado (morte)", false},
      {"interrompido", "Cast cancelado (interrompido)", false}, {"Em Recarga", "Cast cancelado (Em Recarga)", true},
      {"on_COOLDOWN", "Cast cancelado (on_COOLDOWN)", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reason);
    EXPECT_EQ(CastPrediction::cancel_reason(r.reason), r.text);
    EXPECT_EQ(CastPrediction::cooldown_reason(r.reason), r.cooldown);
  }
}

TEST(CastPrediction, SkillListCooldownsAreRestoredBetween250MsAnd300S) {
  const engine::Dict list = engine::parse_json(R"([
    {"id": "a", "cooldownRemainingMs": 400},
    {"id": "b", "cooldownRemainingMs": 200},
    {"id": "c", "cooldownRemainingMs": 250},
    {"id": "d", "cooldownRemainingMs": 9000, "cooldownMs": 1500},
    {"id": "e", "cooldownRemainingMs": 300001},
    {"id": "f", "cooldownRemainingMs": "lots"},
    7
  ])").value();
  const auto got = CastPrediction::restored_cooldowns(list);
  // Only two entries survive. 400 ms becomes 0.4 s, and the 9000 of "d" is cut to its own
  // cooldownMs of 1500, or 1.5 s. 200 and exactly 250 are too short to restore, 300001 is past the
  // upper limit, and the text value and the bare 7 are skipped without spoiling the rest.
  const std::vector<std::pair<std::string, double>> want = {{"a", 0.4}, {"d", 1.5}};
  EXPECT_EQ(got, want);
  // An object in place of the list gives an empty result and not an error.
  EXPECT_TRUE(CastPrediction::restored_cooldowns(engine::Dict::object()).empty());
}

}  // namespace
}  // namespace client
