// The rules of showing a cast: the record's defaults, repeats, intensity,
// the numbers and the basic attack's form.
#include "client/combat/cast_display.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client::cast_display {
namespace {

// Takes the parsed value without a check, so the literals in the tests must be valid JSON.
engine::Dict J(const char* text) { return engine::parse_json(text).value(); }

// Wrong types are not converted: the string "9" gives damage 0 and not 9, the number 1 is no crit,
// and a text targetX counts as absent. With no caster the repeat key keeps its colon, ":fireball".
TEST(CastDisplay, TheRecordTakesItsDefaultsForMissingOrWrongFields) {
  const CastRecord r = CastRecord::from(J(R"({"skillId": "fireball", "damage": "9", "isCrit": 1, "targetX": "x"})"));
  EXPECT_EQ(r.skill_id, "fireball");
  EXPECT_EQ(r.target_type, "monster");
  EXPECT_EQ(r.damage, 0);
  EXPECT_FALSE(r.crit);
  EXPECT_FALSE(r.has_target_x);
  EXPECT_FALSE(r.buff_ms.has_value());
  EXPECT_FALSE(r.caster_point.has_value());
  EXPECT_EQ(r.repeat_key(), ":fireball");
  struct Row {
    const char* json;
    bool counts;
  };
  // A point counts with both coordinates given, unless the target is the caster. The pair 0, 0 is
  // treated as no point, and a missing targetType falls back to "monster", which counts.
  const Row points[] = {
      {R"({"targetX": 10, "targetY": 20})", true},
      {R"({"targetX": 10, "targetY": 20, "targetType": "ground"})", true},
      {R"({"targetX": 10, "targetY": 20, "targetType": "self"})", false},
      {R"({"targetX": 0, "targetY": 0})", false},
      {R"({"targetY": 20})", false},
  };
  for (const Row& p : points) {
    SCOPED_TRACE(p.json);
    EXPECT_EQ(CastRecord::from(J(p.json)).ground_point_counts(), p.counts);
  }
}

TEST(CastDisplay, Intensity) {
  struct Row {
    const char* json;
    double k;
  };
  // Without a max HP there is no share to measure and 50 damage gives 0.4; against 400 HP it gives
  // 0.5. A crit lifts that by 0.35 to 0.85, and the result is capped at 1.0, so 500 against 400 HP
  // is the same with or without a crit.
  const Row rows[] = {{R"({"damage": 50})", 0.4},
                      {R"({"damage": 50, "targetMaxHp": 400})", 0.5},
                      {R"({"damage": 500, "targetMaxHp": 400})", 1.0},
                      {R"({"damage": 50, "targetMaxHp": 400, "isCrit": true})", 0.85},
                      {R"({"damage": 500, "targetMaxHp": 400, "isCrit": true})", 1.0},
                      {R"({"damage": 3, "targetMaxHp": 2})", 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    EXPECT_NEAR(intensity(CastRecord::from(J(r.json))), r.k, 1e-9);
  }
}

TEST(CastDisplay, AnAreaCastRepeatsWithin350MsPerCasterAndSkill) {
  RecentCasts recent;
  EXPECT_FALSE(recent.repeat("Ana:nova", 1000));
  // 349 ms after the first cast is still a repeat. The caster is part of the key, so Bia's cast at
  // the same moment is not.
  EXPECT_TRUE(recent.repeat("Ana:nova", 1349));
  EXPECT_FALSE(recent.repeat("Bia:nova", 1349));
  EXPECT_FALSE(recent.repeat("Ana:nova", 1700)) << "350 ms after the last display";
  // All 300 keys carry the same time, so dropping old entries cannot make room among them; the
  // table has to be bounded by count as well.
  for (int i = 0; i < 300; ++i) recent.repeat("k" + std::to_string(i), 2000);
  EXPECT_LE(recent.size(), RECENT_MAX + 1);
}

TEST(CastDisplay, TheNumbersACastShows) {
  const engine::Color c1(1, 0, 0);
  struct Row {
    const char* name;
    const char* json;
    bool own, target;
    const char* category;
    const char* kind;
    const char* text;
    bool shake;
    const char* heal;
  };
  // Two empty strings for kind and text mean that no damage number is shown. Zero damage reads as
  // a miss only for a damage category without a DoT laid, and an evaded hit is a miss whatever its
  // category. Heals need no target. The 18 of 100 HP shakes only for the player's own cast.
  const Row rows[] = {
      {"a hit", R"({"damage": 12})", true, true, "magic", "dmg", "12", false, ""},
      {"a critical hit shakes", R"({"damage": 12, "isCrit": true})", true, true, "magic", "crit", "12!", true, ""},
      {"a big hit shakes", R"({"damage": 18, "targetMaxHp": 100})", true, true, "magic", "dmg", "18", true, ""},
      {"another's big hit does not", R"({"damage": 18, "targetMaxHp": 100})", false, true, "magic", "dmg", "18",
       false, ""},
      {"an evaded hit misses", R"({"damage": 12, "evaded": true})", true, true, "buff", "miss", "miss", false, ""},
      {"no damage from a damage skill", R"({"damage": 0})", true, true, "physical", "miss", "miss", false, ""},
      {"no damage from a buff", R"({"damage": 0})", true, true, "buff", "", "", false, ""},
      {"a DoT laid", R"({"damage": 0, "dotApplied": true})", true, true, "magic", "", "", false, ""},
      {"no target", R"({"damage": 12})", true, false, "magic", "", "", false, ""},
      {"a heal", R"({"heal": 30})", true, false, "heal", "", "", false, "+30"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CastRecord rec = CastRecord::from(J(r.json));
    // Intensity is worked out from the same record, as the caller has to do before asking for the
    // numbers.
    const Numbers n = numbers(rec, r.own, r.target, r.category, c1, intensity(rec));
    EXPECT_EQ(n.damage ? n.damage->kind : "", r.kind);
    EXPECT_EQ(n.damage ? n.damage->text : "", r.text);
    EXPECT_EQ(n.shake, r.shake);
    EXPECT_EQ(n.heal ? n.heal->text : "", r.heal);
  }
  // The strong end of the scale: a crit for 90 of 100 HP. These values pin the shake, the text
  // size and the rise that such a hit gets.
  const CastRecord crit = CastRecord::from(J(R"({"damage": 90, "targetMaxHp": 100, "isCrit": true})"));
  const Numbers big = numbers(crit, true, true, "magic", c1, intensity(crit));
  EXPECT_DOUBLE_EQ(big.shake_amp, 3.0);
  EXPECT_TRUE(big.pulse);
  EXPECT_DOUBLE_EQ(big.damage->size, 1.35);
  EXPECT_FLOAT_EQ(big.damage->raise, 34);
}

TEST(CastDisplay, TheBasicAttackSkillOfEachClass) {
  // The class "bard" has no entry and gives an empty skill, so a caller must be ready for "".
  const std::pair<const char*, const char*> rows[] = {
      {"mage", "arcane_missile"}, {"cleric", "holy_light"},      {"archer", "power_shot"}, {"warrior", "slash"},
      {"barbarian", "barbarian_slash"}, {"paladin", "holy_strike"}, {"lancer", "thrust"},  {"rogue", "backstab"},
      {"bard", ""}};
  for (const auto& [k, skill] : rows) {
    SCOPED_TRACE(k);
    EXPECT_EQ(basic_icon(k), skill);
  }
}

TEST(CastDisplay, TheBasicFormDropsScreenLayersAndShrinksTheRest) {
  // Seven of the fifteen layers (shake, screen_pulse, hitstop, shock, sigil, squash and zoom) must
  // go, and the other eight must keep their order. The projectile carries nested layers, so the
  // same rules have to reach into its impact list.
  const engine::Dict t = J(R"({"windup": 0.6, "anim": "melee", "layers": [
    {"type": "shake", "intensity": 2}, {"type": "screen_pulse"}, {"type": "hitstop"}, {"type": "shock"},
    {"type": "sigil"}, {"type": "squash"}, {"type": "zoom"},
    {"type": "sprite"}, {"type": "glow", "r": 20, "len": 9, "span": 3}, {"type": "ring", "r": 10},
    {"type": "flash", "r": 10}, {"type": "arc", "r": 10}, {"type": "blade", "r": 20}, {"type": "burst", "r": 10},
    {"type": "projectile", "count": 4, "impact": [{"type": "shake"}, {"type": "sprite", "scale": 2}]}
  ]})");
  const engine::Dict b = basic_form(t);
  // The fallback -1 tells a windup set to 0 from one that is missing.
  EXPECT_EQ(engine::get_float(b, "windup", -1), 0);
  EXPECT_EQ(engine::get_str(b, "anim"), "melee");
  const engine::Dict& L = engine::array_ref(b, "layers");
  // ASSERT, because the rows below index up to L[7].
  ASSERT_EQ(L.size(), 8u);
  struct Row {
    size_t at;
    const char* type;
    const char* key;
    double value;
  };
  // Each type has its own factor: glow and ring 0.6 (20 to 12, 10 to 6), flash and arc 0.8, blade
  // 0.85 (20 to 17), while burst keeps its 10. Only the radius of the glow shrinks; len and span
  // stay. The sprite has no scale in the data and still gets 0.4, and a projectile with no size
  // gets 5.1.
  const Row rows[] = {{0, "sprite", "scale", 0.4}, {1, "glow", "r", 12},   {1, "glow", "len", 9},
                      {1, "glow", "span", 3},     {2, "ring", "r", 6},      {3, "flash", "r", 8},
                      {4, "arc", "r", 8},         {5, "blade", "r", 17},    {6, "burst", "r", 10},
                      {7, "projectile", "count", 1}, {7, "projectile", "size", 5.1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type) + "." + r.key);
    EXPECT_EQ(engine::get_str(L[r.at], "type"), r.type);
    EXPECT_NEAR(engine::get_float(L[r.at], r.key, -1), r.value, 1e-9);
  }
  const engine::Dict& impact = engine::array_ref(L[7], "impact");
  // The shake inside the impact is gone and the sprite's scale of 2 becomes 2 * 0.4 = 0.8.
  ASSERT_EQ(impact.size(), 1u);
  EXPECT_NEAR(engine::get_float(impact[0], "scale"), 0.8, 1e-9);
  // The basic form must be built on its own copy; shrinking the shared data in place would make
  // the next basic attack smaller still.
  EXPECT_EQ(engine::array_ref(t, "layers").size(), 15u) << "the data is not changed";
}

}  // namespace
}  // namespace client::cast_display
