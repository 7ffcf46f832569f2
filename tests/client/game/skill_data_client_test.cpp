/*
 * Feeds dictionaries and JSON texts to SkillDataClient::from_dict and checks the record that comes
 * out: first its defaults, then how numbers and wrong-typed values are read, then what its queries
 * derive from the fields. Queries such as is_ready, cooldown_progress and the kind tests are asked
 * of a freshly built record, so no state passes from one case to the next. Most tests are tables
 * of a JSON text with its expected results, and the text is added to the trace so that a failure
 * names its row.
 */
#include "client/game/skill_data_client.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

// The parse result is dereferenced without a check, so the text must be well-formed JSON.
engine::Dict json(std::string_view text) { return *engine::parse_json(text); }

TEST(SkillDataClient, EmptyDictionaryGivesTheDefaults) {
  const SkillDataClient s = SkillDataClient::from_dict(engine::Dict::object());
  // A default-constructed Dict is no object at all, yet it must load like an empty one; both
  // records go through the same checks below.
  const SkillDataClient from_null = SkillDataClient::from_dict(engine::Dict());
  for (const SkillDataClient* r : {&s, &from_null}) {
    EXPECT_EQ(r->id, "");
    EXPECT_EQ(r->name, "");
    EXPECT_EQ(r->type, "active");
    EXPECT_EQ(r->category, "magic");
    EXPECT_EQ(r->element, "none");
    EXPECT_EQ(r->target, "enemy_monster");
    EXPECT_EQ(r->damage_type, "magic");
    EXPECT_EQ(r->mana_cost, 0);
    EXPECT_EQ(r->cooldown_ms, 1000);
    EXPECT_EQ(r->range, 200);
    EXPECT_EQ(r->slot, 0);
    EXPECT_EQ(r->required_level, 1);
    EXPECT_EQ(r->required_skill_level, 1);
    EXPECT_EQ(r->dot_tick_interval_ms, 1000);
    EXPECT_EQ(r->dot_duration_ms, 5000);
    EXPECT_EQ(r->buff_duration_ms, 5000);
    EXPECT_EQ(r->debuff_duration_ms, 5000);
    EXPECT_EQ(r->dot_max_stacks, 3);
    // The _pct suffix does not tell the default: these seven start at 1.0, while the crit _pct
    // fields in the next list start at 0.0. A new field has to go in the list that matches its
    // default.
    for (double v : {r->buff_attack_speed_pct, r->buff_cast_speed_pct, r->buff_move_speed_pct,
                     r->debuff_move_speed_pct, r->debuff_defense_pct, r->debuff_attack_speed_pct,
                     r->debuff_cast_speed_pct})
      EXPECT_EQ(v, 1.0);
    for (double v : {r->str_scale, r->int_scale, r->dex_scale, r->agi_scale, r->luk_scale, r->vit_scale,
                     r->dot_str_scale, r->dot_int_scale, r->dot_dex_scale, r->dot_agi_scale, r->buff_crit_rate_pct,
                     r->buff_crit_dmg_pct, r->debuff_crit_rate_pct})
      EXPECT_EQ(v, 0.0);
    for (int v : {r->base_damage, r->base_heal, r->awakening_level, r->dot_damage_per_tick, r->buff_str, r->buff_vit,
                  r->buff_max_hp, r->buff_max_mp, r->debuff_str, r->debuff_vit, r->cooldown_remaining_ms})
      EXPECT_EQ(v, 0);
    // Checked outside the int list above because the field holds values past 32 bits, and a braced
    // list needs a single element type.
    EXPECT_EQ(r->last_used_ms, 0);
    EXPECT_TRUE(r->is_ready());
    EXPECT_FALSE(r->is_combo() || r->is_dot() || r->is_buff() || r->is_debuff() || r->is_passive() ||
                 r->is_awakening());
  }
}

TEST(SkillDataClient, NumbersTruncateTowardZeroRealsStayAndBadTypesDefault) {
  const SkillDataClient s = SkillDataClient::from_dict(json(R"({
    "manaCost": 2.9, "cooldownMs": -2.9, "range": "far", "slot": null, "baseDamage": 1e12,
    "strScale": 0.35, "buffMoveSpeedPct": 1.25, "debuffDefensePct": "x", "requiredClass": 5,
    "lastUsedMs": 1767139200123, "dotMaxStacks": true
  })"));
  EXPECT_EQ(s.mana_cost, 2);
  // Truncation drops the fraction, so -2.9 gives -2 where rounding down would give -3. The
  // negative length is also kept as it is, not raised to 0 or replaced by the default 1000.
  EXPECT_EQ(s.cooldown_ms, -2);
  EXPECT_EQ(s.range, 200);
  EXPECT_EQ(s.slot, 0);
  // 1e12 is far above the largest int, 2147483647, and is held at that limit instead of wrapping.
  EXPECT_EQ(s.base_damage, INT32_MAX);
  EXPECT_DOUBLE_EQ(s.str_scale, 0.35);
  EXPECT_DOUBLE_EQ(s.buff_move_speed_pct, 1.25);
  EXPECT_EQ(s.debuff_defense_pct, 1.0);
  EXPECT_EQ(s.required_class, "");
  EXPECT_EQ(s.last_used_ms, 1767139200123);  // a server clock, past 32 bits
  // A boolean is not taken as a number: true leaves the default 3 and does not become 1.
  EXPECT_EQ(s.dot_max_stacks, 3);
}

TEST(SkillDataClient, CooldownProgressAndReadiness) {
  struct Case {
    const char* dict;
    double progress;
    bool ready;
  };
  // Progress is remaining over total, held to 0..1: 2000 / 8000 gives 0.25, 5000 / 1000 is cut to
  // 1.0 and -300 is raised to 0. A total of 0 or less gives 0.0, which avoids the division.
  // Readiness looks at the remaining time alone, so those rows have progress 0.0 and still are not
  // ready.
  const Case cases[] = {
      {R"({"cooldownMs": 8000, "cooldownRemainingMs": 2000})", 0.25, false},
      {R"({"cooldownMs": 0, "cooldownRemainingMs": 2000})", 0.0, false},
      {R"({"cooldownMs": -5, "cooldownRemainingMs": 2000})", 0.0, false},
      {R"({"cooldownMs": 1000, "cooldownRemainingMs": 5000})", 1.0, false},
      {R"({"cooldownMs": 1000, "cooldownRemainingMs": -300})", 0.0, true},
      {R"({"cooldownMs": 1000, "cooldownRemainingMs": 0})", 0.0, true},
      {R"({"cooldownMs": 1000, "cooldownRemainingMs": 1000})", 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    const SkillDataClient s = SkillDataClient::from_dict(json(c.dict));
    EXPECT_DOUBLE_EQ(s.cooldown_progress(), c.progress);
    EXPECT_EQ(s.is_ready(), c.ready);
  }
}

TEST(SkillDataClient, KindTestsIgnoreCase) {
  struct Case {
    const char* dict;
    bool awakening, combo, dot, buff, debuff, passive;
  };
  // Each kind depends on its own field: buff, debuff and dot on the category, passive on the type,
  // so a type of "buff" makes no buff. The whole word must match ("buffs" does not), a combo needs
  // both elements, and awakening needs a level above 0.
  const Case cases[] = {
      {R"({"category": "Buff"})", false, false, false, true, false, false},
      {R"({"category": "DoT"})", false, false, true, false, false, false},
      {R"({"category": "DEBUFF", "type": "Passive"})", false, false, false, false, true, true},
      {R"({"comboElement1": "fire"})", false, false, false, false, false, false},
      {R"({"comboElement1": "fire", "comboElement2": "ice"})", false, true, false, false, false, false},
      {R"({"awakeningLevel": 1, "category": "buffs"})", true, false, false, false, false, false},
      {R"({"awakeningLevel": -1, "type": "buff"})", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    const SkillDataClient s = SkillDataClient::from_dict(json(c.dict));
    EXPECT_EQ(s.is_awakening(), c.awakening);
    EXPECT_EQ(s.is_combo(), c.combo);
    EXPECT_EQ(s.is_dot(), c.dot);
    EXPECT_EQ(s.is_buff(), c.buff);
    EXPECT_EQ(s.is_debuff(), c.debuff);
    EXPECT_EQ(s.is_passive(), c.passive);
  }
}

TEST(SkillDataClient, PortugueseNameWinsOverTheServers) {
  struct Case {
    const char* dict;
    const char* name;
  };
  // The id is looked up exactly as written, so "FIREBALL" finds no translation and keeps the
  // server's name, as an unknown or absent id does.
  const Case cases[] = {
      {R"({"id": "fireball", "name": "Fireball"})", "Bola de Fogo"},
      {R"({"id": "fireball"})", "Bola de Fogo"},
      {R"({"id": "unknown_skill_x", "name": "Golpe Novo"})", "Golpe Novo"},
      {R"({"id": "FIREBALL", "name": "Server"})", "Server"},
      {R"({"name": "Sem Id"})", "Sem Id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    EXPECT_EQ(SkillDataClient::from_dict(json(c.dict)).name, c.name);
  }
}

}  // namespace
}  // namespace client
