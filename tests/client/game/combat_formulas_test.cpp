/*
 * Checks the damage formula and the sums taken from equipped items, with stats and items given as
 * JSON. Random results are made testable in two ways: by inputs whose chances are zero or certain,
 * so that every counted seed must agree, and by a second generator with the same seed that repeats
 * the draws in the expected order. The equipment tests end where the two parts meet, with an
 * attack that takes its range and type from the equipped weapon and yields a damage result.
 */
#include <gtest/gtest.h>

#include "client/game/damage_system.h"
#include "client/game/equipment_system.h"
#include "engine/core/random.h"
#include "item_session_standin.h"

namespace client {
namespace {

using test::json;
using Type = DamageSystem::DamageType;
using Result = DamageSystem::DamageResult;

constexpr int SEEDS = 300;

TEST(DamageSystem, WorkedExamplesAndEdges) {
  struct Case {
    const char* name;
    const char* attacker;
    const char* defender;
    std::pair<int, int> range, defences;
    Type type;
    int amount;
    bool critical, evaded;
  };
  // Equal range ends fix the base, and large unrelated values expose a wrong stat or defence.
  // Magic: 5 + 18 from intelligence 10, less defence 4 and 3 for the defender's intelligence 10,
  // is 16; strength 50, vitality 90 and physical defence 90 play no part. At 0.3 % evasion a
  // point, agility 334 gives 1.002, above any draw; at 0.5 % a point, luck 201 gives 1.005, and
  // luck -1 rules out a critical hit.
  const Case cases[] = {
      {"strength against vitality", R"({"str": 3})", R"({"vit": 3})", {10, 10}, {5, 0}, Type::PHYSICAL, 8, false,
       false},
      {"floor of one", "{}", "{}", {5, 5}, {20, 20}, Type::PHYSICAL, 1, false, false},
      {"magic uses intelligence both ways", R"({"int": 10, "str": 50})", R"({"int": 10, "vit": 90})", {5, 5}, {90, 4},
       Type::MAGIC, 16, false, false},
      {"projectile uses dexterity and agility", R"({"dex": 3})", R"({"agi": 10, "vit": 90})", {6, 6}, {2, 90},
       Type::PROJECTILE, 5, false, false},
      {"agility 334 always evades", R"({"str": 99})", R"({"agi": 334})", {10, 10}, {0, 0}, Type::PHYSICAL, 0, false,
       true},
      {"luck 201 always doubles", R"({"luk": 201, "str": 2})", "{}", {10, 10}, {3, 0}, Type::PHYSICAL, 23, true,
       false},
      {"fractions cut toward zero", R"({"str": 1, "luk": -1})", R"({"vit": 1})", {2, 2}, {0, 0}, Type::PHYSICAL, 3,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint64_t seed = 0; seed < SEEDS; ++seed) {
      engine::Rng rng(seed);
      // The projectile case has a 3 % evasion chance: only seeds whose first draw clears it count.
      engine::Rng probe(seed);
      if (c.type == Type::PROJECTILE && probe.randf() < 0.03) continue;
      Result r = DamageSystem::calculate(json(c.attacker), json(c.defender), c.range, c.defences, c.type, &rng);
      ASSERT_EQ(r.amount, c.amount) << seed;
      ASSERT_EQ(r.is_critical, c.critical) << seed;
      ASSERT_EQ(r.evaded, c.evaded) << seed;
      ASSERT_EQ(r.damage_type, c.type);
    }
  }
}

// Repeats the draws on a twin generator. If calculate drew in another order, or drew once more
// before the critical roll, the two would drift apart and the amounts would stop matching. No
// strength, vitality or defence is given, so the amount is the bare base, doubled on a critical
// hit: 17 becomes 34.
TEST(DamageSystem, DrawsComeInTheOrderEvasionBaseCritical) {
  const auto attacker = json(R"({"luk": 100})");   // critical chance 0.5
  const auto defender = json(R"({"agi": 100})");   // evasion chance 0.3
  int evaded = 0, critical = 0;
  for (uint64_t seed = 0; seed < SEEDS; ++seed) {
    SCOPED_TRACE(seed);
    engine::Rng rng(seed), probe(seed);
    const Result r = DamageSystem::calculate(attacker, defender, {1, 40}, {0, 0}, Type::PHYSICAL, &rng);
    const bool evade = probe.randf() < 0.3;
    ASSERT_EQ(r.evaded, evade);
    // An evaded hit leaves nothing more to compare: the amount is 0 and it can't be critical.
    if (evade) {
      EXPECT_EQ(r.amount, 0);
      EXPECT_FALSE(r.is_critical);
      ++evaded;
      continue;
    }
    const int64_t base = probe.randi_range(1, 40);
    const bool crit = probe.randf() < 0.5;
    ASSERT_EQ(r.is_critical, crit);
    ASSERT_EQ(r.amount, crit ? base * 2 : base);
    critical += crit;
  }
  // Make sure the seeds reached both branches, so that the checks inside them really ran.
  EXPECT_GT(evaded, 0);
  EXPECT_GT(critical, 0);
}

TEST(DamageSystem, SpellBaseNeverVariesAndUsesMagic) {
  for (uint64_t seed = 0; seed < 50; ++seed) {
    engine::Rng rng(seed);
    const Result r = DamageSystem::calculate_spell(json(R"({"int": 5})"), json(R"({"int": 10})"), 12, {40, 2}, &rng);
    // 12 base + 9 from intelligence 5 - 2 magic defence - 3 for the defender's intelligence 10 =
    // 16. The physical defence of 40 is not used.
    ASSERT_EQ(r.amount, 12 + 9 - 2 - 3) << seed;
    ASSERT_EQ(r.damage_type, Type::MAGIC);
  }
  // Without an injected generator the formula still holds.
  EXPECT_EQ(DamageSystem::calculate_spell({}, {}, 12, {0, 0}).amount, 12);
}

TEST(DamageSystem, WordsNamesAndTextForm) {
  struct Case {
    const char* word;
    Type type;
    const char* name;
  };
  // Case doesn't matter, and an unknown or empty word falls back to physical.
  const Case cases[] = {{"physical", Type::PHYSICAL, "Físico"}, {"Magic", Type::MAGIC, "Mágico"},
                        {"PROJECTILE", Type::PROJECTILE, "Projetil"}, {"fire", Type::PHYSICAL, "Físico"},
                        {"", Type::PHYSICAL, "Físico"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(DamageSystem::damage_type_from_string(c.word), c.type);
    EXPECT_EQ(DamageSystem::damage_type_name(c.type), c.name);
  }
  EXPECT_EQ(DamageSystem::damage_type_color(Type::MAGIC), engine::Color(0.4f, 0.6f, 1.0f));
  Result r;
  EXPECT_EQ(r.to_string(), "DamageResult(amount=0, type=0, crit=false, evaded=false)");
  r = Result{8, Type::PROJECTILE, true, false};
  EXPECT_EQ(r.to_string(), "DamageResult(amount=8, type=2, crit=true, evaded=false)");
}

class EquipmentSystemTest : public test::ItemRecordTest {};

TEST_F(EquipmentSystemTest, SumsOfBonusesDefencesAndResources) {
  const auto items = json(R"([
    {"bonusStr": 2, "bonusAgi": 1, "physDefense": 4, "magicDefense": 1, "bonusMaxHp": 30},
    {"bonusStr": 3, "bonusVit": 4, "bonusLuk": 1, "physDefense": 6, "bonusMaxMp": 10, "bonusDex": -1},
    "junk", null
  ])");
  // Strength is 5 + 2 + 3 = 10. Each attribute is present in the result even if nothing gave it a
  // value, a sum may be negative, and other keys pass through unchanged. The entries that are not
  // objects are skipped, and bonusMaxHp doesn't touch hp.
  const engine::Dict stats = EquipmentSystem::get_effective_stats(json(R"({"str": 5, "hp": 99, "class": "mage"})"), items);
  EXPECT_EQ(stats, json(R"({"str": 10, "hp": 99, "class": "mage", "agi": 1, "dex": -1, "int": 0, "luk": 1, "vit": 4})"));
  EXPECT_EQ(EquipmentSystem::get_effective_defense(items), (std::pair<int, int>{10, 1}));
  struct Case {
    const char* base;
    const char* items;
    std::pair<int, int> resources;
  };
  // Health is 40 + 10 per vitality and mana 10 + 5 per intelligence, plus the items' maximum
  // bonuses: 40 + 50 + 30 = 120 and 10 + 40 + 10 = 60. The items' bonusVit and bonusInt are not
  // counted here. A missing stat counts as 10, giving 140 and 60, while an explicit 0 stays 0.
  const Case cases[] = {
      {"{}", "[]", {140, 60}},
      {R"({"vit": 5, "int": 8})", R"([{"bonusMaxHp": 30, "bonusMaxMp": 10, "bonusVit": 50, "bonusInt": 50}])",
       {120, 60}},
      {R"({"vit": 0, "int": 0})", "[]", {40, 10}},
      {"{}", "null", {140, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(EquipmentSystem::get_effective_max_resources(json(c.base), json(c.items)), c.resources);
  }
}

TEST_F(EquipmentSystemTest, AttackUsesTheFirstWeaponElseTheGivenWord) {
  // The helmet has damage values but the wrong slot, and the sword comes after the staff, so
  // neither may be picked. "Weapon" also shows that the slot's case is ignored.
  const auto weapons = json(R"([
    {"equipSlotStr": "helmet", "magicDamageMin": 50, "magicDamageMax": 50},
    {"id": "staff", "equipSlotStr": "Weapon", "damageTypeStr": "magic", "magicDamageMin": 10, "magicDamageMax": 10},
    {"id": "sword", "equipSlotStr": "weapon", "physDamageMin": 90, "physDamageMax": 90}
  ])");
  auto weapon = EquipmentSystem::get_equipped_weapon(weapons);
  ASSERT_TRUE(weapon.has_value());
  EXPECT_EQ(weapon->id, "staff");
  EXPECT_FALSE(EquipmentSystem::get_equipped_weapon(json(R"([{"equipSlotStr": "ring"}])")).has_value());

  const auto guard = json(R"([{"physDefense": 100, "magicDefense": 3}])");
  for (uint64_t seed = 0; seed < 50; ++seed) {
    SCOPED_TRACE(seed);
    engine::Rng rng(seed);
    Result r = EquipmentSystem::calculate_attack_damage({}, weapons, {}, guard, "projectile", &rng);
    EXPECT_EQ(r.damage_type, Type::MAGIC);
    // 10 from the staff - 3 magic defence. The weapon's type overrides the word "projectile", so
    // the physical defence of 100 doesn't apply.
    EXPECT_EQ(r.amount, 7);
    // Bare hands: the word picks the type, the range is 1 to 3, the magic defence applies.
    engine::Rng bare(seed), probe(seed);
    r = EquipmentSystem::calculate_attack_damage({}, json("[]"), {}, json(R"([{"physDefense": 100}])"), "Magic", &bare);
    // Discards the evasion draw, which is made even at a chance of zero; without this the range
    // draw below would be one step behind.
    probe.randf();
    EXPECT_EQ(r.damage_type, Type::MAGIC);
    EXPECT_EQ(r.amount, probe.randi_range(1, 3));
  }
}

}  // namespace
}  // namespace client
