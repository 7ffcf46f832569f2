// The gear activities' prices against the server's figures: tiers from
// template ids, half-to-even rounding, imbue essences, enchant gold with its
// extra copper, the odds and failure lines, and the disassembly share.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using C = EnchantCosts;

// Checks the pricing functions one at a time against tables of inputs and expected figures. They
// are called directly on the class, so no state or call order links the tests. Item records give a
// tier and a slot, and the imbue and enchant prices are then computed from such values. Many rows
// sit on a limit or a rounding tie, where a small change of formula would show first.
TEST(EnchantCosts, TierComesFromTheFirstWholeTierPartClamped) {
  // A part counts when it is t followed by digits alone: x_t3y_t5 skips t3y and gives 5, and
  // x_t_t4_ skips the bare t. Zero rises to 1, numbers above 11 fall to 11 even when too long for
  // an int, and an id without a tier gives 1.
  struct Case {
    const char* id;
    int tier;
  } cases[] = {
      {"sword_t2_iron", 2}, {"helm_t12", 11},      {"plain_ring", 1},   {"cape_t0", 1},
      {"boots_t7", 7},      {"x_t3y_t5", 5},       {"x_t_t4_", 4},      {"mail_t99999999999", 11},
      {"x_t", 1},           {"legs_t03_steel", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(C::tier_of(c.id), c.tier);
  }
}

TEST(EnchantCosts, ItemTierReadsTheTemplateElseTheId) {
  EXPECT_EQ(C::tier_of_item(engine::Dict::parse(R"({"id": "a1", "templateId": "chest_t4"})")), 4);
  EXPECT_EQ(C::tier_of_item(engine::Dict::parse(R"({"id": "legs_t6"})")), 6);
  EXPECT_EQ(C::slot_of(engine::Dict::parse(R"({"equipSlot": "Legs"})")), "legs");
  // equipSlotStr wins over equipSlot when both are present, and its "none" becomes an empty slot
  // instead of falling through to chest.
  EXPECT_EQ(C::slot_of(engine::Dict::parse(R"({"equipSlotStr": "none", "equipSlot": "chest"})")), "");
}

TEST(EnchantCosts, RoundsHalfToEven) {
  struct Case {
    double x, rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {4.4, 4}, {4.6, 5}, {0.5, 0}, {1.5, 2}, {7.0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(C::round_half_even(c.x), c.rounded);
  }
  EXPECT_TRUE(C::self_check());
}

TEST(EnchantCosts, ImbueCostWeighsTheSlot) {
  // The ties tell the rounding apart: tier 3 shoulders weigh 2.5 and cost 2, where rounding half
  // up would ask 3.
  struct Case {
    int tier;
    const char* slot;
    int cost;
  } cases[] = {
      {3, "legs", 4},      // 3.5
      {3, "shoulders", 2}, // 2.5
      {7, "shoulders", 4}, // 4.5
      {1, "cape", 1},      // 0.9
      {2, "chest", 4},     {1, "ring", 3}, {11, "gloves", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tier) + " " + c.slot);
    EXPECT_EQ(C::imbue_cost(c.tier, c.slot), c.cost);
  }
}

TEST(EnchantCosts, EnchantGoldIsTheCeilingOfChestTimesFactor) {
  // The first row depends on double arithmetic: the product is slightly over 1650 and the ceiling
  // makes it 1651, while whole-number arithmetic would give 1650. A level below zero is priced as
  // level 0.
  struct Case {
    int tier, level;
    int64_t gold;
  } cases[] = {
      {1, 5, 1651},    // 3000 × 0.55 lands just above 1650
      {1, 0, 300},     {1, 4, 1200}, {1, 9, 5100}, {1, 10, 5100},  // +10 asks for +10 again
      {2, 5, 5776},    {4, 5, 22275}, {11, 9, 515100}, {1, -3, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tier) + " at +" + std::to_string(c.level));
    EXPECT_EQ(C::enchant_gold(c.tier, c.level), c.gold);
  }
}

TEST(EnchantCosts, OddsAndFailureLinesByTarget) {
  struct Case {
    int target, percent;
    const char* fail;
  } cases[] = {
      {3, 100, "Falha: sem perda."}, {4, 70, "Falha: volta para +0."},
      {7, 40, "Falha: o item quebra."}, {10, 25, "Falha: o item quebra."},
      {14, 25, "Falha: o item quebra."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(C::chance_percent(c.target), c.percent);
    EXPECT_STREQ(C::fail_line(c.target), c.fail);
  }
  EXPECT_FALSE(C::fail_warns(3));
  EXPECT_TRUE(C::fail_warns(4));
}

TEST(EnchantCosts, DisassemblyGivesBackFortyPercentAtLeastOne) {
  // The share is rounded up, not to the nearest: 3 gives 1.2 and so 2, while 5 gives exactly 2. A
  // need of 0 still returns 1.
  struct Case {
    int need, back;
  } cases[] = {{1, 1}, {3, 2}, {10, 4}, {0, 1}, {5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    EXPECT_EQ(C::recover_amount(c.need), c.back);
  }
}

}  // namespace
}  // namespace client
