/*
 * Tests the model behind the character window: spending attribute points, the cards, the head
 * texts and the tab state. A stats record sets the base values; plus and minus change a pending
 * layer over it, and apply hands that layer out as a list of keys to send. A new record or undo
 * drops the layer. Costs rise with the value, so free points depend on the order of the presses.
 */
#include "client/windows/character/attribute_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;

TEST(AttributeModel, PointsArePendingOnlyWhenAffordable) {
  struct Case {
    const char* name;
    Dict stats;
    std::vector<std::string> presses;
    std::vector<int> took;  // 1 when the press took a point
    int64_t free_after;
  };
  // The next point costs value / 10 + 1, rounded down. From 9 to 12 that is 1 + 2 + 2 = 5, so the
  // fourth press finds nothing left. For 30'000'000'000 it is 3'000'000'001, which needs 64-bit
  // arithmetic.
  const std::vector<Case> cases = {
      {"1 point, str 10 costs 2", Dict{{"stat_points", 1}, {"str", 10}, {"luk", 9}}, {"str", "luk", "luk"}, {0, 1, 0}, 0},
      {"str 9 to 12 costs 5", Dict{{"statPoints", 5}, {"str", 9}}, {"str", "str", "str", "str"}, {1, 1, 1, 0}, 0},
      {"no points", Dict{{"str", 1}}, {"str"}, {0}, 0},
      {"huge values do not overflow", Dict{{"stat_points", int64_t{40'000'000'000}}, {"vit", int64_t{30'000'000'000}}},
       {"vit"}, {1}, 40'000'000'000 - 3'000'000'001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributeModel m;
    m.set_stats(c.stats);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(m.plus(c.presses[i]), c.took[i] == 1);
    }
    EXPECT_EQ(m.free_points(), c.free_after);
  }
}

TEST(AttributeModel, CardsShowPendingValuesAndTheNextCost) {
  AttributeModel m;
  m.set_stats(Dict{{"statPoints", 5}, {"str", 9}, {"agi", 4}});
  // These presses use up all 5 points: the cards below show the value with the pending part added,
  // and the cost counts from that raised value, 12 / 10 + 1 = 2.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.plus("str"));
  const auto str = m.card("str");
  EXPECT_EQ(str.value, "12 (+3)");
  EXPECT_EQ(str.value_color, Palette::GOLD_BRIGHT);
  EXPECT_EQ(str.effect, "+18 de dano físico  ·  +1: 2 pt");
  EXPECT_TRUE(str.minus_enabled);
  EXPECT_FALSE(str.plus_enabled);  // no free point left
  const auto agi = m.card("agi");
  EXPECT_EQ(agi.value, "4");
  EXPECT_EQ(agi.value_color, Palette::TEXT);
  EXPECT_FALSE(agi.minus_enabled);
  EXPECT_EQ(m.points_text(), "Pontos: 0");

  // One point left and strength at 10: "+" stays enabled and does nothing.
  AttributeModel one;
  // The button's state looks at whether any point is free, while plus also compares the cost: 10 /
  // 10 + 1 = 2 is more than the 1 point left.
  one.set_stats(Dict{{"stat_points", 1}, {"str", 10}});
  EXPECT_TRUE(one.card("str").plus_enabled);
  EXPECT_FALSE(one.plus("str"));
  EXPECT_EQ(one.card("str").value, "10");
}

TEST(AttributeModel, ApplySendsEachPointInEntryOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, std::string>> steps;  // '+' or '-'
    std::vector<std::string> wire;
  };
  // Keys are grouped by attribute, in the order each became pending. So vit, str, vit is sent as
  // vit, vit, str. Taking an attribute back to zero gives up its place, which is why agi comes
  // first in the second case.
  const std::vector<Case> cases = {
      {"str, str, vit", {{'+', "str"}, {'+', "str"}, {'+', "vit"}}, {"str", "str", "vit"}},
      {"str removed, then agi and str", {{'+', "str"}, {'-', "str"}, {'+', "agi"}, {'+', "str"}}, {"agi", "str"}},
      {"interleaved keeps the first entry", {{'+', "vit"}, {'+', "str"}, {'+', "vit"}}, {"vit", "vit", "str"}},
      {"a minus with nothing pending", {{'-', "dex"}, {'+', "dex"}}, {"dex"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributeModel m;
    m.set_stats(Dict{{"stat_points", 20}, {"str", 1}, {"agi", 1}, {"vit", 1}, {"dex", 1}});
    // plus returns a bool and minus returns nothing, so the cast gives both branches the same
    // type.
    for (const auto& s : c.steps) s.first == '+' ? (void)m.plus(s.second) : m.minus(s.second);
    EXPECT_EQ(m.apply(), c.wire);
    EXPECT_FALSE(m.has_pending());
    // A second apply must be empty, or a double click would send the same points twice.
    EXPECT_TRUE(m.apply().empty());
  }
}

TEST(AttributeModel, AStatsRecordOrUndoDiscardsThePending) {
  AttributeModel m;
  m.set_stats(Dict{{"stat_points", 3}, {"str", 1}});
  m.plus("str");
  // The points and strength are the same as before, yet the pending point goes: any stats record
  // replaces the whole state, without a comparison.
  m.set_stats(Dict{{"stat_points", 3}, {"str", 1}, {"current_hp", 5}});
  EXPECT_FALSE(m.has_pending());
  EXPECT_EQ(m.free_points(), 3);
  m.plus("str");
  m.undo();
  EXPECT_FALSE(m.has_pending());
  for (const auto& a : AttributeModel::ATTRIBUTES) {
    SCOPED_TRACE(a.key);
    EXPECT_FALSE(m.card(a.key).minus_enabled);
  }
}

TEST(AttributeModel, HeadTextsTakeTheFirstKeyPresent) {
  struct Case {
    const char* name;
    Dict stats;
    Dict character;
    const char* head;
    const char* line;
    const char* hp;
    int64_t hp_value, hp_max;
    const char* summary;
  };
  // Snake and camel spellings are both read. The character's name wins over the one in the stats,
  // so Ana hides Stats. With 120/100 the text keeps the real numbers while the bar value is held
  // at 100, and an empty record gets a maximum of 1. Healing power is listed when the stats have
  // it.
  const std::vector<Case> cases = {
      {"snake keys, heal power", Dict{{"current_hp", 50}, {"max_hp", 80}, {"level", 4}, {"attack_cooldown_ms", 600},
                                      {"cast_speed_mult", 0.9}, {"healPower", 12}, {"name", "Stats"}},
       Dict{{"name", "Ana"}, {"class", "mage"}}, "Ana", "Mago  Nv 4", "50/80", 50, 80,
       "Ataque a cada 600 ms   Conjuração x0.90   Custo de mana x1.00   Poder de cura +12%"},
      {"camel keys, names from the record", Dict{{"currentHp", 120}, {"maxHp", 100}, {"name", "Bia"}, {"class", "warrior"},
                                                 {"attackCooldownMs", 450}, {"manaCostMult", 1.25}},
       Dict::object(), "Bia", "Guerreiro  Nv 1", "120/100", 100, 100,
       "Ataque a cada 450 ms   Conjuração x1.00   Custo de mana x1.25"},
      {"empty", Dict::object(), Dict::object(), "-", "  Nv 1", "0/1", 0, 1,
       "Ataque a cada 0 ms   Conjuração x1.00   Custo de mana x1.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributeModel m;
    m.set_character(c.character);
    m.set_stats(c.stats);
    EXPECT_EQ(m.name(), c.head);
    EXPECT_EQ(m.class_line(), c.line);
    EXPECT_EQ(m.hp().text, c.hp);
    EXPECT_EQ(m.hp().value, c.hp_value);
    EXPECT_EQ(m.hp().max, c.hp_max);
    EXPECT_EQ(m.combat_summary(), c.summary);
  }
}

TEST(AttributeModel, EveryShowingOfTheCombatTabAsksAgain) {
  // show_tab returns whether the stats should be requested. Showing the combat tab twice in a row
  // must give true twice, so the sum is 2 and the numbers are not left stale.
  AttributeModel m;
  int asks = 0;
  asks += m.show_tab(AttributeModel::Tab::COMBAT);
  asks += m.show_tab(AttributeModel::Tab::COMBAT);
  EXPECT_EQ(asks, 2);
  EXPECT_TRUE(m.opened());
  EXPECT_FALSE(m.show_tab(AttributeModel::Tab::ATTRIBUTES));
  EXPECT_FALSE(m.opened());
}

}  // namespace
}  // namespace client
