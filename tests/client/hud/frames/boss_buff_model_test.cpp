/*
 * Checks the rules behind the buff icons and the boss bar without a scene, mostly as tables of
 * cases. The buff part turns stacks and harm into a look and counts a duration down by frame time.
 * The boss part parses phases and enrage thresholds into BossData, binds a model to a target, and
 * reads texts, ticks and the cast line back from it. A model must be bound before refresh, ticks
 * or casts mean anything, and the caller runs the cast timer with the seconds that on_cast
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/frames/boss_bar_model.h"
#include "client/hud/bars/buff_model.h"
#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

TEST(BuffModel, LookFollowsStacksAndHarm) {
  struct Case {
    const char* name;
    int stacks;
    bool debuff;
    const char* text;
    engine::Color color;
  };
  // The number appears from two stacks up or so, never for one or none; the colour depends on harm
  // alone.
  const std::vector<Case> cases = {
      {"three stacks, good", 3, false, "3", Palette::BUFF_GOOD},
      {"one stack, harmful", 1, true, "", Palette::BUFF_BAD},
      {"no stacks", 0, false, "", Palette::BUFF_GOOD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuffData b;
    b.stacks = c.stacks;
    b.is_debuff = c.debuff;
    const BuffLook look = buff_look(b);
    EXPECT_EQ(look.stack_text, c.text);
    EXPECT_EQ(look.color, c.color);
    // Both shades derive from the same base colour, so a new base carries through to the square
    // and the frame.
    EXPECT_EQ(look.square, c.color.darkened(0.5f));
    EXPECT_EQ(look.frame_tint, c.color.lightened(0.6f));
  }
}

TEST(BuffModel, TheRingShrinksWithTheFrameTime) {
  struct Case {
    const char* name;
    double duration;
    std::vector<double> steps;
    double fraction;
    bool expired;
    int expiries;
  };
  // Two steps of 2.5 out of 10 leave half the ring. In the long frame case 4 leaves 0.6, 30
  // overshoots and is held at 0, and the last step must not report the end again. A duration of 0
  // or less means no countdown.
  const std::vector<Case> cases = {
      {"half way", 10, {2.5, 2.5}, 0.5, false, 0},
      {"gone at 10 s", 10, {5, 5}, 0, true, 1},
      {"a long frame past the end", 10, {4, 30, 1}, 0, true, 1},
      {"duration 0 stays full", 0, {100, 100}, 1, false, 0},
      {"negative duration stays full", -3, {1}, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuffCountdown t;
    t.start(c.duration);
    EXPECT_DOUBLE_EQ(t.fraction(), 1.0);
    int expiries = 0;
    // step gives 1 on the step that ends the buff and 0 otherwise, so the sum counts the ends.
    for (double dt : c.steps) expiries += t.step(dt);
    EXPECT_NEAR(t.fraction(), c.fraction, 1e-9);
    EXPECT_EQ(t.expired(), c.expired);
    EXPECT_EQ(expiries, c.expiries);
  }
}

// The shared boss data. The bare 7 among the phases and the 5 among the bosses are not
// dictionaries and must be skipped. "solo" has no stats and "edge" no boss entry, so both fall
// back to the default enrage. The two dictionaries die on return, so the result must not depend on
// them.
BossData camp_data() {
  const Dict ai{{"boss_kits",
                 Dict{{"camp_boss", Dict{{"phases", Dict::array({Dict{{"hp_from", 1.0}, {"hp_to", 0.66}},
                                                                   Dict{{"hp_from", 0.66}, {"hp_to", 0.33}}, 7,
                                                                   Dict{{"hp_from", 0.33}, {"hp_to", 0.0}}})}}},
                      {"solo", Dict{{"phases", Dict::array({Dict{{"hp_from", 1.0}, {"hp_to", 0.0}}})}}},
                      {"edge", Dict{{"phases", Dict::array({Dict{{"hp_to", 0.0005}}, Dict{{"hp_to", 0.9995}},
                                                              Dict{{"hp_to", 0.5}}})}}}}}};
  const Dict bosses = Dict::array({Dict{{"id", "camp_boss"}, {"stats", Dict{{"enrage_hp_pct", 0.2}}}}, 5,
                                   Dict{{"id", "solo"}}});
  return BossData::parse(&ai, &bosses);
}

// Builds a living target; its state keeps the default, and tests that need a dead one set it.
BossTarget target(const char* tmpl, const char* rank, int64_t hp, int64_t max, int64_t shield = 0) {
  BossTarget t;
  t.id = "m1";
  t.template_id = tmpl;
  t.monster_name = "Chefe";
  t.level = 12;
  t.rank = rank;
  t.current_hp = hp;
  t.max_hp = max;
  t.shield_hp = shield;
  return t;
}

TEST(BossBarModel, BossesByRankOrKit) {
  const BossData data = camp_data();
  struct Case {
    const char* name;
    const char* tmpl;
    const char* rank;
    bool boss;
    engine::Color fill;
  };
  const engine::Color orange(0.85f, 0.42f, 0.05f), red(0.78f, 0.16f, 0.13f);
  // Either the rank or a kit is enough: camp_boss counts with a normal rank because the data has a
  // kit for it. Orange belongs to the rank Boss, the others are red.
  const std::vector<Case> cases = {
      {"MiniBoss", "wolf", "MiniBoss", true, red},
      {"Boss", "wolf", "Boss", true, orange},
      {"a kit", "camp_boss", "normal", true, red},
      {"none", "wolf", "elite", false, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BossTarget t = target(c.tmpl, c.rank, 10, 10);
    EXPECT_EQ(BossBarModel::is_boss(&t, data), c.boss);
    BossBarModel bar;
    EXPECT_EQ(bar.bind(&t, data), c.boss);
    if (c.boss) {
      EXPECT_EQ(bar.fill(t), c.fill);
      EXPECT_EQ(bar.name_line(t), "Chefe   Nv. 12");
    }
  }
  EXPECT_FALSE(BossBarModel::is_boss(nullptr, data));
}

TEST(BossBarModel, CompactAmounts) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // Amounts stay whole up to 9999 and get one decimal from 10000 on: 15200 reads 15.2k.
  for (const Case& c : std::vector<Case>{{9999, "9999"}, {10000, "10.0k"}, {15200, "15.2k"}, {2'500'000, "2.5M"}, {0, "0"}}) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(BossBarModel::compact(c.n), c.text);
  }
}

TEST(BossBarModel, PhaseEnrageAndShieldFromTheHealth) {
  const BossData data = camp_data();
  struct Case {
    const char* name;
    const char* tmpl;
    int64_t hp, max, shield;
    const char* phase;
    bool enraged;
    const char* text;
    int64_t shown_shield;
  };
  // Both limits are inclusive: 660 of 1000 is exactly 0.66 and already phase 2, and 200 of 1000 is
  // exactly 0.2 and enraged. The shield's text gives the full 25000 while its bar stops at the
  // maximum of 1000. A maximum of 0 counts as 1, which avoids dividing by zero and gives a health
  // share of 0.
  const std::vector<Case> cases = {
      {"full", "camp_boss", 1000, 1000, 0, "Fase 1/3", false, "1000 / 1000", 0},
      {"at the first boundary: the later phase", "camp_boss", 660, 1000, 0, "Fase 2/3", false, "660 / 1000", 0},
      {"enraged at its threshold", "camp_boss", 200, 1000, 0, "Fase 3/3", true, "200 / 1000", 0},
      {"shield above the maximum", "camp_boss", 500, 1000, 25000, "Fase 2/3", false, "500 / 1000   +25.0k escudo", 1000},
      {"one phase: no text", "solo", 100, 1000, 0, "", true, "100 / 1000", 0},
      {"no kit, default enrage", "wolf", 250, 1000, 0, "", true, "250 / 1000", 0},
      {"a maximum of 0 reads 1", "camp_boss", 0, 0, 0, "Fase 3/3", true, "0 / 1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossTarget t = target(c.tmpl, "boss", c.hp, c.max, c.shield);
    BossBarModel bar;
    // "wolf" has no kit, so its row binds by rank alone; the lower-case "boss" must count as well.
    ASSERT_TRUE(bar.bind(&t, data));
    const auto v = bar.refresh(&t);
    EXPECT_TRUE(v.visible);
    EXPECT_EQ(v.phase_text, c.phase);
    EXPECT_EQ(v.enraged, c.enraged);
    EXPECT_EQ(v.hp_text, c.text);
    EXPECT_EQ(v.shield, c.shown_shield);
    EXPECT_EQ(v.shield_visible, c.shield > 0);
  }
}

TEST(BossBarModel, TicksOnlyStrictlyInsideTheBar) {
  const BossData data = camp_data();
  struct Case {
    const char* tmpl;
    std::vector<double> fractions;
  };
  // The marks are the phases' hp_to values followed by the enrage threshold. camp_boss drops its
  // 0.0 at the end of the bar; "edge" also drops 0.0005 and 0.9995, which lie too near the ends,
  // and keeps 0.5 and the default 0.25.
  const std::vector<Case> cases = {
      {"camp_boss", {0.66, 0.33, 0.2}},
      {"solo", {0.25}},
      {"edge", {0.5, 0.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    BossTarget t = target(c.tmpl, "boss", 1, 1);
    BossBarModel bar;
    bar.bind(&t, data);
    std::vector<double> got;
    for (const auto& tick : bar.ticks()) got.push_back(tick.fraction);
    // Compared exactly and in order, so the fractions must come through unrounded.
    EXPECT_EQ(got, c.fractions);
  }
}

TEST(BossBarModel, ADeadOrNormalTargetHidesTheBarAndClearsTheCast) {
  const BossData data = camp_data();
  BossTarget boss = target("camp_boss", "boss", 10, 10);
  BossBarModel bar;
  ASSERT_TRUE(bar.bind(&boss, data));
  bar.on_cast("mob_cast_start", Dict{{"mobId", "m1"}, {"name", "Rugido"}});
  ASSERT_EQ(bar.cast_line(), "Rugido");
  struct Case {
    const char* name;
    BossTarget t;
  };
  // A copy, so that the original stays alive for the first bind of each case.
  BossTarget dead = boss;
  dead.state = "dead";
  const std::vector<Case> cases = {{"dead boss", dead}, {"normal", target("wolf", "normal", 1, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossBarModel b;
    b.bind(&boss, data);
    b.on_cast("mob_cast_start", Dict{{"mobId", "m1"}, {"name", "Rugido"}});
    // Binding to a target that is no living boss fails and also drops the cast of the one before.
    EXPECT_FALSE(b.bind(&c.t, data));
    EXPECT_EQ(b.cast_line(), "");
    EXPECT_FALSE(b.refresh(&c.t).visible);
  }
  // A boss that dies while bound: the next refresh hides the bar for good.
  boss.state = "dead";
  EXPECT_FALSE(bar.refresh(&boss).visible);
  // Being alive again does not bring the bar back: the refresh above let go of the target, and it
  // takes a new bind to show one.
  boss.state = "";
  EXPECT_FALSE(bar.refresh(&boss).visible);
  EXPECT_FALSE(bar.refresh(nullptr).visible);
}

TEST(BossBarModel, TheCastTimerClearsOnlyTheSameName) {
  const BossData data = camp_data();
  BossTarget boss = target("camp_boss", "boss", 10, 10);
  boss.id = "7";
  struct Case {
    const char* name;
    std::vector<Dict> starts;  // each a mob_cast_start
    size_t timer_of;           // whose timer fires
    const char* line;
  };
  // A timer knows its cast by name. An old "Rugido" timer leaves a newer "Chama" alone, but it
  // does clear a newer "Rugido". Ids match as number or text, and the cast of monster 8 never
  // reaches the line.
  const std::vector<Case> cases = {
      {"own timer", {Dict{{"mobId", 7}, {"name", "Rugido"}}}, 0, ""},
      {"older timer, different newer name", {Dict{{"mobId", "7"}, {"name", "Rugido"}}, Dict{{"mobId", 7}, {"name", "Chama"}}}, 0, "Chama"},
      {"older timer, same newer name", {Dict{{"mobId", 7}, {"name", "Rugido"}}, Dict{{"mobId", 7}, {"name", "Rugido"}}}, 0, ""},
      {"another monster's cast", {Dict{{"mobId", 8}, {"name", "Outro"}}}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossBarModel bar;
    bar.bind(&boss, data);
    std::vector<std::string> names;
    for (const Dict& s : c.starts) {
      bar.on_cast("mob_cast_start", s);
      names.push_back(engine::get_str(s, "name"));
    }
    bar.cast_timer_done(names[c.timer_of]);
    EXPECT_EQ(bar.cast_line(), c.line);
  }
  BossBarModel bar;
  bar.bind(&boss, data);
  // The returned seconds have a floor: 200 ms gives 0.6 and not 0.2. Without castMs it is 1.5, and
  // 2500 ms gives 2.5.
  EXPECT_EQ(bar.on_cast("mob_cast_start", Dict{{"mobId", 7}, {"name", "A"}, {"castMs", 200}}), 0.6);
  EXPECT_EQ(bar.on_cast("mob_cast_start", Dict{{"mobId", 7}, {"name", "A"}}), 1.5);
  EXPECT_EQ(bar.on_cast("mob_cast_start", Dict{{"mobId", 7}, {"castMs", 2500}}), 2.5);
  // The last start had no name, so it leaves an empty line in place of "A".
  EXPECT_EQ(bar.cast_line(), "");
  bar.on_cast("mob_cast_start", Dict{{"mobId", 7}, {"name", "B"}});
  // A lock leaves the name standing; a cancel clears it.
  bar.on_cast("mob_cast_lock", Dict{{"mobId", 7}});
  EXPECT_EQ(bar.cast_line(), "B");
  bar.on_cast("mob_cast_cancel", Dict{{"mobId", 7}});
  EXPECT_EQ(bar.cast_line(), "");
}

TEST(BossData, MissingOrMalformedFilesGiveTheFallback) {
  const Dict bad_kits{{"boss_kits", 5}};
  const Dict bad_list{{"id", "x"}};
  // Null for a missing file, and the wrong shape for a malformed one: a number where the kits
  // belong, a dictionary where the list belongs. Both give no kits and an enrage of 0.25.
  for (const auto& pair : std::vector<std::pair<const Dict*, const Dict*>>{{nullptr, nullptr}, {&bad_kits, &bad_list}}) {
    const BossData d = BossData::parse(pair.first, pair.second);
    EXPECT_FALSE(d.has_kit("camp_boss"));
    EXPECT_EQ(d.enrage("camp_boss"), 0.25);
  }
  const BossData d = camp_data();
  EXPECT_EQ(d.enrage("camp_boss"), 0.2);
  // Listed among the bosses but without stats, so it gets the same default.
  EXPECT_EQ(d.enrage("solo"), 0.25);
  EXPECT_EQ(d.phases("camp_boss").size(), 3u);  // the number 7 skipped
}

}  // namespace
}  // namespace client
