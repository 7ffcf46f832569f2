/*
 * Checks how item records are described, classified and loaded, and how rarity tiers map to names
 * and colours. Two tests work on ItemData values built in memory, while the demo test reads
 * shipped files through the virtual file system and counts the log lines that loading leaves
 * behind. That count depends on order: icon and warning state is cleared first, then the file
 * system is opened, and only then does the capture start. The checks run over tables of cases,
 * traced so that a failure names its row.
 */
#include "client/hud/items/item_data.h"

#include <gtest/gtest.h>

#include "client/hud/item_icons.h"
#include "client/hud/items/rarity.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client {
namespace {

using Kind = ItemData::Kind;

TEST(ItemData, AttributesTextListsThePositiveValuesInOrder) {
  struct Case {
    const char* name;
    ItemData item;
    const char* text;
  };
  ItemData potion;
  potion.heal_amount = 50;
  ItemData all;
  // Seven different values, so a line printed from the wrong field or in the wrong place changes
  // the text.
  all.bonus_health = 1, all.bonus_mana = 2, all.bonus_strength = 3, all.bonus_dexterity = 4;
  all.bonus_intelligence = 5, all.heal_amount = 6, all.mana_amount = 7;
  ItemData negative;
  // A negative bonus gives neither a line nor a blank one: -5 health beside 9 mana leaves just the
  // mana line, with no newline around it.
  negative.bonus_health = -5, negative.mana_amount = 9;
  const Case cases[] = {
      {"potion", potion, "Restaura 50 Vida"},
      {"every value", all, "+1 Vida\n+2 Mana\n+3 Força\n+4 Destreza\n+5 Inteligência\nRestaura 6 Vida\nRestaura 7 Mana"},
      {"negative skipped", negative, "Restaura 9 Mana"},
      {"none", ItemData{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.item.get_attributes_text(), c.text);
  }
}

TEST(ItemData, KindsAndStacking) {
  struct Case {
    Kind kind;
    bool equipment;
  };
  const Case cases[] = {{Kind::CONSUMIVEL, false}, {Kind::ARMA, true},      {Kind::CAPACETE, true},
                        {Kind::ARMADURA, true},    {Kind::BOTAS, true},     {Kind::ACESSORIO, true},
                        {Kind::MISCELANEA, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ItemData it;
    it.kind = c.kind;
    EXPECT_EQ(it.is_equipment(), c.equipment);
  }
  ItemData it;
  EXPECT_EQ(it.display_name, "Item");
  EXPECT_EQ(it.kind, Kind::MISCELANEA);
  EXPECT_FALSE(it.is_stackable());
  it.max_stack = 2;
  EXPECT_TRUE(it.is_stackable());
  EXPECT_EQ(ItemData::kind_from_string("ARMA"), Kind::ARMA);
  // Unknown text falls back to MISCELANEA instead of failing.
  EXPECT_EQ(ItemData::kind_from_string("sword"), Kind::MISCELANEA);
}

TEST(ItemData, DemoItemsLoadFromTheShippedResources) {
  // Icons or warn-once keys remembered from an earlier test could swallow log lines that are
  // counted below.
  item_icons::forget_all();
  engine::reset_warn_once_keys();
  ASSERT_TRUE(engine::vfs::init(""));
  engine::LogCapture log;
  struct Case {
    const char* name;
    Kind kind;
    int rarity;
    const char* attributes;
    bool stackable;
  };
  // These values mirror the shipped item files, so a change to an item there needs the same change
  // here.
  const Case cases[] = {
      {"potion_health", Kind::CONSUMIVEL, 0, "Restaura 50 Vida", true},
      {"sword_iron", Kind::ARMA, 1, "+3 Força", false},
      {"helmet_steel", Kind::CAPACETE, 2, "+25 Vida\n+1 Destreza", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto it = ItemData::load(std::string(ItemData::DEMO_FOLDER) + c.name);
    ASSERT_TRUE(it.has_value());
    EXPECT_EQ(it->id, c.name);
    EXPECT_EQ(it->kind, c.kind);
    EXPECT_EQ(it->rarity, c.rarity);
    EXPECT_EQ(it->get_attributes_text(), c.attributes);
    EXPECT_EQ(it->is_stackable(), c.stackable);
    EXPECT_FALSE(it->display_name.empty());
    EXPECT_NE(std::string(Rarity::name_of(it->rarity)), "");
  }
  // The icons are not shipped: no icon and one line per missing file.
  const size_t lines = log.entries().size();
  EXPECT_EQ(lines, 3u) << log.joined();
  // A failed load returns no value and adds exactly one log line, which names the path with the
  // .json that the argument leaves out.
  EXPECT_FALSE(ItemData::load("resources/hud/items/no_such_item").has_value());
  EXPECT_EQ(log.entries().size(), lines + 1);
  EXPECT_NE(log.joined().find("resources/hud/items/no_such_item.json"), std::string::npos);
  item_icons::forget_all();
  engine::vfs::deinit();
}

TEST(Rarity, TierNumbersOutsideTheRangeAreCommon) {
  struct Case {
    int64_t tier;
    const char* name;
    engine::Color color;
  };
  // Tiers 0 to 4 have their own name and colour. Any other number gets those of tier 0, not of the
  // nearest tier: 5 gives Comum rather than Lendária.
  const Case cases[] = {
      {0, "Comum", {0.6f, 0.6f, 0.6f}},     {1, "Incomum", {0.3f, 0.8f, 0.3f}}, {2, "Rara", {0.3f, 0.5f, 0.95f}},
      {3, "Épica", {0.7f, 0.3f, 0.9f}},     {4, "Lendária", {1.0f, 0.7f, 0.1f}}, {5, "Comum", {0.6f, 0.6f, 0.6f}},
      {9, "Comum", {0.6f, 0.6f, 0.6f}},     {-1, "Comum", {0.6f, 0.6f, 0.6f}},
      {INT64_MIN, "Comum", {0.6f, 0.6f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    EXPECT_EQ(Rarity::name_of(c.tier), c.name);
    EXPECT_EQ(Rarity::color(c.tier), c.color);
  }
}

}  // namespace
}  // namespace client
