/*
 * Checks how item records are parsed from JSON, written back, priced, class-checked and shown as
 * tooltips, mostly with tables of input and expected output. Most tests feed a dictionary to
 * from_dict and then read fields or call a method on the item. Parsing also draws on definitions
 * from the session object, and pricing on a shop table filled from data/shops.json. Both lookups
 * are shared between items and built on use, so a test must set its definitions and files before
 * the first call that needs them. The fixture forgets the shared tables around each test; the
 * tests without a fixture touch only functions that need no session.
 */
#include "client/game/game_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/bbcode.h"
#include "item_session_standin.h"

namespace client {
namespace {

using test::json;
using Slot = GameItem::EquipSlot;
using Strings = std::vector<std::string>;

// Adds item definitions to the base fixture. They cover an id given as text, a numeric id, fields
// of the wrong type, an entry that is not an object and one with an empty id.
class GameItemTest : public test::ItemRecordTest {
 protected:
  void SetUp() override {
    // The base step forgets the shared tables and mounts the temporary folder. A test that
    // replaces it without this call could read lookups left by an earlier one.
    ItemRecordTest::SetUp();
    // Five entries, and the number matters: the lookup test below swaps in another list of five to
    // show that the maps stay. The entry with an empty id must not match items without any id;
    // those are expected to have base value 0, not 5.
    session.definitions = json(R"([
      {"id": "def_a", "allowedClasses": ["mage", "cleric"], "baseValue": 250},
      {"templateId": 77, "baseValue": 12.9},
      {"templateId": "def_c", "allowedClasses": "mage", "baseValue": "lots"},
      "not a definition",
      {"id": "", "baseValue": 5}
    ])");
  }
};

// Each row lists the full expected result, so it pins the defaults as well as the key under test.
// With no keys at all, an item is a level 1 common "weapon" in slot "none" with 100/100
// durability.
TEST_F(GameItemTest, FromDictKeyPreferencesDefaultsAndDefinitionFallbacks) {
  struct Case {
    const char* dict;
    std::string template_id, item_type, equip_slot, rarity;
    int level_req, durability, max_durability;
    int64_t base_value;
    Strings allowed;
    bool equippable;
  };
  // Fractions are cut toward zero: levelReq 2.9 gives 2 and -2.9 gives -2, not -3. Zero counts as
  // present for durability, so "durability": 0 wins over "Durability": 70. For the base value,
  // zero and negative count as missing: 0 and -3 both end at def_a's 250. The template id falls
  // back to "id", which is how {"id": "def_a"} finds its definition. The slot text is kept as it
  // came, yet "ring_left" is not equippable while "RING" is.
  const Case cases[] = {
      {R"({"id": "x"})", "x", "weapon", "none", "common", 1, 100, 100, 0, {}, false},
      {R"({"id": "x", "templateId": 42})", "42", "weapon", "none", "common", 1, 100, 100, 0, {}, false},
      // Null and the wrong type read as absent: the next key is tried.
      {R"({"templateId": null, "template_id": "t2", "itemTypeStr": null, "item_type": "armor"})", "t2", "armor",
       "none", "common", 1, 100, 100, 0, {}, false},
      {R"({"itemTypeStr": 5, "item_type": "tool", "equipSlotStr": false, "equipSlot": "RING"})", "", "tool", "RING",
       "common", 1, 100, 100, 0, {}, true},
      {R"({"equip_slot": "ring_left", "rarity": "EPIC"})", "", "weapon", "ring_left", "EPIC", 1, 100, 100, 0, {},
       false},
      {R"({"levelReq": 2.9, "Durability": 40, "MaxDurability": 50.7})", "", "weapon", "none", "common", 2, 40, 50, 0,
       {}, false},
      {R"({"level_req": -2.9, "durability": 0, "Durability": 70})", "", "weapon", "none", "common", -2, 0, 100, 0, {},
       false},
      // The definition fills a null list and a missing base value; an empty list stays empty.
      {R"({"templateId": "def_a", "allowedClasses": null})", "def_a", "weapon", "none", "common", 1, 100, 100, 250,
       {"mage", "cleric"}, false},
      {R"({"templateId": "def_a", "allowedClasses": [], "baseValue": 0})", "def_a", "weapon", "none", "common", 1, 100,
       100, 250, {}, false},
      {R"({"templateId": "def_a", "allowedClasses": ["rogue", 7], "baseValue": 40})", "def_a", "weapon", "none",
       "common", 1, 100, 100, 40, {"rogue"}, false},
      {R"({"id": "def_a", "base_value": -3})", "def_a", "weapon", "none", "common", 1, 100, 100, 250,
       {"mage", "cleric"}, false},
      // Numeric template ids match their text; a list that is not a list and a text base value are not taken.
      {R"({"templateId": 77.0})", "77", "weapon", "none", "common", 1, 100, 100, 12, {}, false},
      {R"({"templateId": "def_c"})", "def_c", "weapon", "none", "common", 1, 100, 100, 0, {}, false},
      {R"({"templateId": "unknown", "allowedClasses": "mage"})", "unknown", "weapon", "none", "common", 1, 100, 100, 0,
       {}, false},
  };
  for (const Case& c : cases) {
    // Expectations do not stop the loop, so the trace is what ties a failure to its row.
    SCOPED_TRACE(c.dict);
    GameItem it = GameItem::from_dict(json(c.dict));
    EXPECT_EQ(it.template_id, c.template_id);
    EXPECT_EQ(it.item_type, c.item_type);
    EXPECT_EQ(it.equip_slot, c.equip_slot);
    EXPECT_EQ(it.rarity, c.rarity);
    EXPECT_EQ(it.level_req, c.level_req);
    EXPECT_EQ(it.durability, c.durability);
    EXPECT_EQ(it.max_durability, c.max_durability);
    EXPECT_EQ(it.base_value, c.base_value);
    EXPECT_EQ(it.allowed_classes, c.allowed);
    EXPECT_EQ(it.is_equippable(), c.equippable);
    // None of the rows sets a quantity or a stack limit, so these two check the defaults each
    // time.
    EXPECT_EQ(it.quantity, 1);
    EXPECT_EQ(it.max_stack, 99);
  }
}

// Parsing accepts several spellings for a key, but writing uses just one. The source therefore
// mixes in item_type, equipSlot, level_req, damage_type and template_id, and the output must carry
// itemTypeStr, equipSlotStr, levelReq, damageTypeStr and templateId.
TEST_F(GameItemTest, ToDictWritesTheWireKeysInOrderAndRoundTrips) {
  // The order is part of the check: the loop compares position by position. A new key in to_dict
  // needs an entry here at the same place.
  const char* keys[] = {"id", "name", "icon", "rarity", "itemTypeStr", "equipSlotStr", "levelReq", "physDamageMin",
                        "physDamageMax", "magicDamageMin", "magicDamageMax", "projDamageMin", "projDamageMax",
                        "damageTypeStr", "physDefense", "magicDefense", "bonusStr", "bonusAgi", "bonusDex", "bonusInt",
                        "bonusLuk", "bonusVit", "bonusMaxHp", "bonusMaxMp", "bonusHealPower", "healHp", "healMp",
                        "quantity", "maxStack", "templateId", "allowedClasses"};
  // Nearly every number differs from the others, so two swapped fields would change the text. The
  // source also holds durability, baseValue and upgradeLevel, which are not in the key list and
  // must not be written.
  const auto source = json(R"({"id": "i9", "name": "Arco Élfico", "icon": "bow", "rarity": "rare",
      "item_type": "weapon", "equipSlot": "weapon", "level_req": 12, "physDamageMin": 1, "physDamageMax": 2,
      "magicDamageMin": 3, "magicDamageMax": 4, "projDamageMin": 5, "projDamageMax": 6, "damage_type": "projectile",
      "physDefense": 7, "magicDefense": 8, "bonusStr": 9, "bonusAgi": 10, "bonusDex": 11, "bonusInt": 12,
      "bonusLuk": 13, "bonusVit": 14, "bonusMaxHp": 15, "bonusMaxMp": 16, "bonusHealPower": 17, "healHp": 18,
      "healMp": 19, "quantity": 2, "maxStack": 5, "template_id": "bow_elf", "allowedClasses": ["archer"],
      "durability": 3, "baseValue": 900, "upgradeLevel": 4})");
  const engine::Dict out = GameItem::from_dict(source).to_dict();
  // Must be an ASSERT: it ends the test on a size mismatch, before the loop could index past the
  // end of keys.
  ASSERT_EQ(out.size(), std::size(keys));
  size_t i = 0;
  for (const auto& [key, value] : out.items()) {
    SCOPED_TRACE(key);
    EXPECT_EQ(key, keys[i++]);
  }
  EXPECT_EQ(out["itemTypeStr"], "weapon");
  EXPECT_EQ(out["equipSlotStr"], "weapon");
  EXPECT_EQ(out["damageTypeStr"], "projectile");
  EXPECT_EQ(out["templateId"], "bow_elf");
  EXPECT_EQ(out["levelReq"], 12);
  EXPECT_EQ(out["allowedClasses"], json(R"(["archer"])"));
  // Parses the written form and writes it again. Equal text means each written key is also one
  // that from_dict reads, with no value altered on the way.
  EXPECT_TRUE(engine::same_text(GameItem::from_dict(out).to_dict(), out));
}

// The definition maps are shared and are compared with the list by its length alone. Code that
// edits a definition in place, or swaps in a list of equal length, keeps seeing the old values
// until the count changes or the tables are reset.
TEST_F(GameItemTest, DefinitionLookupsAreRebuiltOnlyWhenTheCountChanges) {
  const auto item = json(R"({"templateId": "def_a"})");
  // The first parse builds the maps from the fixture's five definitions; the steps below depend on
  // it having run.
  EXPECT_EQ(GameItem::from_dict(item).base_value, 250);
  // A new list of the same length keeps the old maps.
  session.definitions = json(R"([{"id": "def_a", "baseValue": 70, "allowedClasses": ["lancer"]}, 1, 2, 3, 4])");
  EXPECT_EQ(GameItem::from_dict(item).base_value, 250);
  EXPECT_EQ(GameItem::from_dict(item).allowed_classes, (Strings{"mage", "cleric"}));
  // The list grows from five to six entries, so the next parse rebuilds the maps and the new def_a
  // with 70 and "lancer" shows up. The added 5 is no definition and only serves to change the
  // length.
  session.definitions.push_back(5);
  EXPECT_EQ(GameItem::from_dict(item).base_value, 70);
  EXPECT_EQ(GameItem::from_dict(item).allowed_classes, Strings{"lancer"});
  // Without the session hub there are no definitions at all.
  engine::services::install<ItemSession>(nullptr);
  // The maps built a moment ago held 70 for this id. Getting 0 shows that they are not consulted
  // once the session is gone.
  EXPECT_EQ(GameItem::from_dict(item).base_value, 0);
  EXPECT_TRUE(GameItem::from_dict(item).allowed_classes.empty());
}

// Prices from the file are merged with a built-in list, and the lower one wins for each template
// id. Entries without a usable id or with a price of zero or less are left out, and an id found
// nowhere is priced 0.
TEST_F(GameItemTest, ShopTableTakesTheLowestPriceAndSkipsBadEntries) {
  // The file has to be written before the first price lookup, because that lookup fills the table.
  // The group "_notes" offers sword_iron for 100, and the expected 12000 shows that this group is
  // passed over.
  put("data/shops.json", R"({
    "_notes": {"items": [{"templateId": "sword_iron", "price": 100}]},
    "smith": {"items": [
      {"templateId": "sword_iron", "price": 12000},
      {"templateId": "helmet_steel", "price": 20000},
      {"templateId": "lantern", "price": 801},
      {"templateId": "", "price": 5},
      {"templateId": "freebie", "price": 0},
      {"templateId": "debt", "price": -5},
      "junk",
      {"price": 10}
    ]},
    "market": {"items": [{"templateId": "lantern", "price": 900}, {"templateId": 501, "price": 40}]},
    "broken": {"items": "none"},
    "odd": 5
  })");
  struct Case {
    const char* template_id;
    int64_t shop_price;
  };
  // sword_iron: the file's 12000 beats the built-in 15000. helmet_steel: the built-in 9000 beats
  // the file's 20000. lantern: 801 from one shop beats 900 from another. The numeric id 501 is
  // found by its text, and potion_mana is not in the file, so its built-in 3000 stands.
  const Case cases[] = {
      {"sword_iron", 12000}, {"helmet_steel", 9000}, {"lantern", 801}, {"501", 40},
      {"freebie", 0},        {"debt", 0},            {"potion_mana", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.template_id);
    EXPECT_EQ(GameItem::shop_price(c.template_id), c.shop_price);
  }
  // A shop price overrides the item's own data: 12000 / 4 = 3000, with neither the legendary
  // rarity nor the base value of 99999 taking part.
  EXPECT_EQ(GameItem::from_dict(json(R"({"templateId": "sword_iron", "rarity": "legendary", "baseValue": 99999})"))
                .get_sell_price(),
            3000);
  // The quarter is rounded down to whole copper: 801 / 4 = 200.25 gives 200.
  EXPECT_EQ(GameItem::from_dict(json(R"({"templateId": "lantern"})")).get_sell_price(), 200);
}

// The table is filled on the first lookup and kept, even when the file was absent then. A missing
// file is normal and logs nothing; one that cannot be parsed logs a warning, and the built-in
// prices still apply.
TEST_F(GameItemTest, ShopTableIsFilledOnceAndAMalformedFileWarnsOnce) {
  {
    // Captured in its own block, so that this log ends before the malformed file is tried.
    engine::LogCapture log;
    EXPECT_EQ(GameItem::shop_price("sword_iron"), 15000);  // no file: silent
    EXPECT_TRUE(log.entries().empty());
  }
  put("data/shops.json", R"({"smith": {"items": [{"templateId": "sword_iron", "price": 10}]}})");
  EXPECT_EQ(GameItem::shop_price("sword_iron"), 15000);  // not read again this run

  // Without the reset the broken file below would never be opened, since the table already counts
  // as filled.
  GameItem::reset_shared_tables();
  put("data/shops.json", "{\"smith\": [");
  // Has to exist before the next lookup, as the warning is logged while the table is being filled.
  engine::LogCapture log;
  // The item has only an "id", which also serves as its template id, so the built-in 15000 is
  // found: 15000 / 4 = 3750.
  EXPECT_EQ(GameItem::from_dict(json(R"({"id": "sword_iron"})")).get_sell_price(), 3750);
  EXPECT_EQ(GameItem::shop_price("potion_health"), 3000);
  // Two lookups have run by now; a single entry shows that the failed read is not repeated.
  EXPECT_EQ(log.count("data/shops.json"), 1u);
}

// The price of an item outside the shop table is its basis times a fraction times the rarity
// multiplier. The basis is the base value, then the definition's, then an estimate from the item's
// kind and level.
TEST_F(GameItemTest, SellPriceByBasisFractionAndRarity) {
  struct Case {
    const char* dict;
    int64_t price;
  };
  // The fraction is 0.5 for weapons and armour in a slot and 25 for the rest: 40 * 0.5 = 20, but
  // 40 * 25 = 1000, and rare makes that 1000 * 1.7 = 1700. Level estimates: the level 7 weapon has
  // basis 7 * 20 = 140 and sells for 70; the level 1 material has 5 and sells for 125. Level 0
  // gear still gets basis 10, and a level of -4 gives basis 1, hence 25. A base value of 1 at half
  // still sells for 1, and 1e300 stops at the largest int64.
  const Case cases[] = {
      {R"({"templateId": "x", "itemTypeStr": "weapon", "equipSlotStr": "weapon", "baseValue": 40})", 20},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "rare", "baseValue": 40})", 1700},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "uncommon", "baseValue": 40})", 1300},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "Epic", "baseValue": 40})", 2200},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "legendary", "baseValue": 40})", 3000},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "mythic", "baseValue": 40})", 1000},
      // Basis fallbacks: equippable by level, consumable 10, anything else by level.
      {R"({"templateId": "x", "itemTypeStr": "helmet", "equipSlotStr": "helmet", "levelReq": 0})", 250},
      {R"({"templateId": "x", "itemTypeStr": "helmet", "equipSlotStr": "helmet"})", 500},
      {R"({"templateId": "x", "itemTypeStr": "weapon", "equipSlotStr": "weapon", "levelReq": 7})", 70},
      {R"({"templateId": "x", "itemTypeStr": "consumable", "levelReq": 30})", 250},
      {R"({"templateId": "x", "itemTypeStr": "material"})", 125},
      {R"({"templateId": "x", "itemTypeStr": "material", "levelReq": -4})", 25},
      // The small fraction only for exactly "weapon"/"armor" in a slot other than exactly "none".
      {R"({"templateId": "x", "itemTypeStr": "armor", "equipSlotStr": "chest", "baseValue": 40})", 20},
      {R"({"templateId": "x", "itemTypeStr": "armor", "equipSlotStr": "none", "baseValue": 40})", 1000},
      {R"({"templateId": "x", "itemTypeStr": "Weapon", "equipSlotStr": "weapon", "baseValue": 40})", 1000},
      {R"({"templateId": "x", "itemTypeStr": "weapon", "equipSlotStr": "ring_left", "baseValue": 40})", 20},
      // Shop items sell for a quarter of the shop price whatever else they say.
      {R"({"templateId": "sword_iron", "rarity": "rare", "baseValue": 5})", 3750},
      {R"({"id": "potion_health", "templateId": ""})", 750},
      {R"({"templateId": "def_a", "itemTypeStr": "material"})", 6250},
      {R"({"templateId": "x", "itemTypeStr": "weapon", "equipSlotStr": "weapon", "baseValue": 1})", 1},
      {R"({"templateId": "x", "itemTypeStr": "material", "rarity": "legendary", "baseValue": 1e300})", INT64_MAX},
  };
  // Replaces the fixture's list before the first parse, so the maps are built from this one entry.
  session.definitions = json(R"([{"id": "def_a", "baseValue": 250}])");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    EXPECT_EQ(GameItem::from_dict(json(c.dict)).get_sell_price(), c.price);
  }
  // A base value set after parsing still falls back to the definition.
  GameItem it = GameItem::from_dict(json(R"({"templateId": "def_a", "itemTypeStr": "material"})"));
  // Clears the 250 that parsing had copied in from the definition. The price is still 250 * 25 =
  // 6250, so get_sell_price looks the definition up itself instead of relying on the field.
  it.base_value = 0;
  EXPECT_EQ(it.get_sell_price(), 6250);
}

// Without an argument class_ok asks the session for the hero's class each time, so the same item
// changes its answer as the character changes. Class names match in any case.
TEST_F(GameItemTest, ClassRestrictionFollowsTheSelectedHero) {
  const GameItem it = GameItem::from_dict(json(R"({"allowedClasses": ["Mage", "cleric"]})"));
  const GameItem anyone = GameItem::from_dict(json(R"({"allowedClasses": []})"));
  struct Case {
    const char* hero;
    bool ok;
  };
  // A character with no class, or a null one, is refused by a restricted item. An item with an
  // empty list accepts even that.
  const Case cases[] = {{"{}", false}, {R"({"class": "MAGE"})", true}, {R"({"class": "warrior"})", false},
                        {R"({"class": null})", false}, {R"({"class": "Cleric"})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hero);
    session.character = json(c.hero);
    EXPECT_EQ(it.class_ok(), c.ok);
    // A class passed in is judged on its own, so these two answers must stay the same whichever
    // hero is selected.
    EXPECT_TRUE(it.class_ok("mage"));
    EXPECT_FALSE(it.class_ok("rogue"));
    EXPECT_TRUE(anyone.class_ok());
  }
  // Known classes are shown by their display names, whatever their case. Rogue and assassin share
  // one, and the repeat is kept; "druid" has none and is shown as it came.
  const GameItem mixed = GameItem::from_dict(json(R"({"allowedClasses": ["MAGE", "rogue", "assassin", "druid"]})"));
  EXPECT_EQ(mixed.allowed_classes_text(), "Mago, Assassino, Assassino, druid");
}

// 100 copper make a silver and 100 silver a gold. Parts that are zero are dropped, except that 0
// itself still prints "0 cobre".
TEST(GameItemCoins, FormatCoins) {
  struct Case {
    int64_t copper;
    const char* text;
  };
  // 1234567 splits into 123 * 10000, 45 * 100 and 67. 10050 has no silver part, so gold is
  // followed directly by copper.
  const Case cases[] = {{0, "0 cobre"},       {1, "1 cobre"},       {100, "1 prata"},
                        {10000, "1 ouro"},    {10050, "1 ouro 50 cobre"}, {10101, "1 ouro 1 prata 1 cobre"},
                        {990099, "99 ouro 99 cobre"}, {1234567, "123 ouro 45 prata 67 cobre"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    EXPECT_EQ(GameItem::format_coins(c.copper), c.text);
  }
}

// Unknown words do not fail: a slot becomes NONE and a damage type PHYSICAL. "ring_left" is such a
// word here, which is why an item carrying it is not equippable.
TEST(GameItemWords, SlotAndDamageWordsAnyCase) {
  struct SlotCase {
    const char* word;
    Slot slot;
  };
  const SlotCase slots[] = {{"RING", Slot::RING},        {"ring_left", Slot::NONE}, {"none", Slot::NONE},
                            {"", Slot::NONE},            {"Tool_Rod", Slot::TOOL_ROD}, {"offhand", Slot::OFFHAND},
                            {"eyewear", Slot::EYEWEAR}};
  for (const SlotCase& c : slots) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(GameItem::slot_from_string(c.word), c.slot);
  }
  EXPECT_EQ(GameItem::slot_name(Slot::NONE), "—");
  EXPECT_EQ(GameItem::slot_name(Slot::OFFHAND), "Mão esquerda");
  EXPECT_EQ(GameItem::slot_name(Slot::TOOL_ROD), "Vara de Pesca");
  EXPECT_EQ(GameItem::damage_type_from_string("MAGIC"), GameItem::DamageType::MAGIC);
  EXPECT_EQ(GameItem::damage_type_from_string("fire"), GameItem::DamageType::PHYSICAL);
}

TEST(GameItemColors, HexChannelsRoundToTheNearestStep) {
  struct Case {
    engine::Color color;
    const char* hex;
  };
  const Case cases[] = {
      {RaritySystem::RARITY_COLORS[0], "#e6e6e6"}, {RaritySystem::RARITY_COLORS[1], "#1fff00"},
      {RaritySystem::RARITY_COLORS[2], "#0070de"}, {RaritySystem::RARITY_COLORS[3], "#a336ed"},
      {RaritySystem::RARITY_COLORS[4], "#ff8000"}, {GameItem::DAMAGE_TYPE_COLORS[0], "#db6633"},
      {GameItem::DAMAGE_TYPE_COLORS[1], "#6699ff"}, {GameItem::DAMAGE_TYPE_COLORS[2], "#4de666"},
      {engine::Color(0.502f, 0.0f, 1.0f), "#8000ff"}, {engine::Color(0.5f / 255.0f, 0.0f, 0.0f), "#010000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(GameItem::hex_color(c.color), c.hex);
  }
}

// Unlike the fixture above, this one leaves the definitions empty, so a tooltip shows only what
// its own dictionary and the defaults supply.
class GameItemTooltipTest : public test::ItemRecordTest {};

// Compares whole tooltips, so a line that appears when it should not fails as surely as a missing
// one. Damage shows only the range of the item's damage type, healing lines need a consumable,
// bonuses must be above zero (bonusAgi -2 is absent), and level 1 gets no level line.
TEST_F(GameItemTooltipTest, LinesByKindOfItem) {
  session.character = json(R"({"class": "warrior"})");
  struct Case {
    const char* dict;
    std::string tooltip;
  };
  // Durability is coloured by points left, not by share: 31/80 is green, 30/60 yellow, and 0 red
  // with the broken mark. A maximum of 0 hides the line. The sale values follow the pricing rules:
  // the uncommon sword gives 200 * 0.5 * 1.3 = 130 copper, shown as 1 prata 30 cobre, and the rare
  // chest piece 100 * 0.5 * 1.7 = 85. "Consumable" is matched in any case: the elixir gets basis
  // 10 and sells for 250, where the level estimate would give 125.
  const Case cases[] = {
      {R"({"id": "w1", "name": "Espada Curta", "rarity": "uncommon", "itemTypeStr": "weapon",
          "equipSlotStr": "weapon", "levelReq": 5, "physDamageMin": 4, "physDamageMax": 9, "magicDamageMax": 50,
          "bonusStr": 2, "bonusLuk": 1, "baseValue": 200, "allowedClasses": ["warrior"]})",
       "[color=#1fff00][b]Espada Curta[/b][/color]\n"
       "[color=#8B7355]Incomum[/color]\n"
       "[color=#C8A86E]Slot: [/color]Arma\n"
       "[color=#C8A86E]Nível: [/color]5\n"
       "[color=#db6633]Dano Físico: [/color]4-9\n"
       "[color=#C8A86E]Classe: Guerreiro[/color]\n"
       "[color=#16A34A]Durabilidade: 100/100[/color]\n"
       "[color=#C8A86E]——— Bônus ———[/color]\n"
       "  FOR +2\n"
       "  SOR +1\n"
       "[color=#FCD34D]Valor de venda: [/color]1 prata 30 cobre\n"},
      {R"({"id": "w2", "name": "Cajado", "equipSlotStr": "weapon", "damageTypeStr": "Magic", "magicDamageMin": 7,
          "magicDamageMax": 11, "physDamageMax": 99, "baseValue": 40, "allowedClasses": ["mage", "Druid"]})",
       "[color=#e6e6e6][b]Cajado[/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#C8A86E]Slot: [/color]Arma\n"
       "[color=#6699ff]Dano Mágico: [/color]7-11\n"
       "[color=#DC2626]Classe: Mago, Druid (você não pode usar)[/color]\n"
       "[color=#16A34A]Durabilidade: 100/100[/color]\n"
       "[color=#FCD34D]Valor de venda: [/color]20 cobre\n"},
      {R"({"id": "a1", "name": "Peitoral de Couro", "rarity": "rare", "itemTypeStr": "armor",
          "equipSlotStr": "chest", "physDefense": 12, "magicDefense": 3, "bonusVit": 4, "bonusMaxHp": 30,
          "bonusHealPower": 5, "bonusAgi": -2, "durability": 31, "maxDurability": 80, "baseValue": 100})",
       "[color=#0070de][b]Peitoral de Couro[/b][/color]\n"
       "[color=#8B7355]Raro[/color]\n"
       "[color=#C8A86E]Slot: [/color]Peito\n"
       "[color=#C8A86E]Defesa Física: [/color]12\n"
       "[color=#C8A86E]Defesa Mágica: [/color]3\n"
       "[color=#16A34A]Durabilidade: 31/80[/color]\n"
       "[color=#C8A86E]——— Bônus ———[/color]\n"
       "  VIT +4\n"
       "  HP Max +30\n"
       "  Poder de Cura +5%\n"
       "[color=#FCD34D]Valor de venda: [/color]85 cobre\n"},
      {R"({"id": "p1", "templateId": "elixir_x", "name": "Elixir Vital", "itemTypeStr": "Consumable",
          "healHp": 80, "healMp": 20, "quantity": 3, "equipSlotStr": "none"})",
       "[color=#e6e6e6][b]Elixir Vital[/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#16A34A]Recupera 80 HP[/color]\n"
       "[color=#0250CC]Recupera 20 MP[/color]\n"
       "[color=#FCD34D]Valor de venda: [/color]2 prata 50 cobre\n"},
      {R"({"id": "b1", "name": "Botas Gastas", "itemTypeStr": "boots", "equipSlotStr": "boots", "durability": 30,
          "maxDurability": 60, "baseValue": 8, "healHp": 10})",
       "[color=#e6e6e6][b]Botas Gastas[/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#C8A86E]Slot: [/color]Botas\n"
       "[color=#EAB308]Durabilidade: 30/60[/color]\n"
       "[color=#FCD34D]Valor de venda: [/color]2 prata\n"},
      {R"({"id": "b2", "name": "Botas Gastas", "itemTypeStr": "boots", "equipSlotStr": "boots", "durability": 0,
          "maxDurability": 60, "baseValue": 8})",
       "[color=#e6e6e6][b]Botas Gastas[/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#C8A86E]Slot: [/color]Botas\n"
       "[color=#DC2626]Durabilidade: 0/60 [b][QUEBRADO][/b][/color]\n"
       "[color=#FCD34D]Valor de venda: [/color]2 prata\n"},
      {R"({"id": "r1", "name": "Anel", "itemTypeStr": "accessory", "equipSlotStr": "ring", "maxDurability": 0,
          "durability": 0, "baseValue": 4})",
       "[color=#e6e6e6][b]Anel[/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#C8A86E]Slot: [/color]Anel\n"
       "[color=#FCD34D]Valor de venda: [/color]1 prata\n"},
      {R"({"id": "x"})",
       "[color=#e6e6e6][b][/b][/color]\n"
       "[color=#8B7355]Comum[/color]\n"
       "[color=#FCD34D]Valor de venda: [/color]1 prata 25 cobre\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    EXPECT_EQ(GameItem::from_dict(json(c.dict)).get_tooltip_bbcode(), c.tooltip);
  }
}

// The fixture's character starts as an empty object, which stands for no hero selected. The
// tooltip asks again on each call, so the same item turns from red to normal once a matching hero
// is set.
TEST_F(GameItemTooltipTest, ClassLineIsRedBeforeAHeroIsSelected) {
  const GameItem it = GameItem::from_dict(json(R"({"allowedClasses": ["warrior"]})"));
  EXPECT_NE(it.get_tooltip_bbcode().find("[color=#DC2626]Classe: Guerreiro (você não pode usar)[/color]\n"),
            std::string::npos);
  session.character = json(R"({"class": "Warrior"})");
  EXPECT_NE(it.get_tooltip_bbcode().find("[color=#C8A86E]Classe: Guerreiro[/color]\n"), std::string::npos);
}

// Names and unknown class words come from data and may contain brackets. The tooltip has to escape
// them so that they show as text.
TEST_F(GameItemTooltipTest, OutsideTextCannotAddMarkup) {
  const auto d = json(R"({"name": "[url=x][color=#ff0000]Lâmina[/color]", "allowedClasses": ["[b]mage", "mage"]})");
  const std::string tip = GameItem::from_dict(d).get_tooltip_bbcode();
  // Stripping removes live tags and leaves escaped brackets as visible text. If the name had been
  // inserted raw, its [url=x] would vanish here and the search below would fail.
  const std::string shown = engine::text::strip_bbcode(tip);
  EXPECT_NE(shown.find("[url=x][color=#ff0000]Lâmina[/color]"), std::string::npos) << tip;
  EXPECT_NE(shown.find("Classe: [b]mage, Mago"), std::string::npos) << tip;
  // The plain allowed-class text is not mark-up and stays as it came.
  EXPECT_EQ(GameItem::from_dict(d).allowed_classes_text(), "[b]mage, Mago");
}

// Deltas are this item minus the equipped one, green when positive and red when negative. Slots
// are compared in any case, and a different slot or no deltas at all leaves out the heading too.
TEST_F(GameItemTooltipTest, ComparisonBlockOnlyForTheSameSlotAndNonZeroDeltas) {
  // Serves both as the item shown and, in one row, as the equipped item, where all deltas are
  // zero.
  const char* mine = R"({"name": "A", "equipSlotStr": "weapon", "physDamageMin": 4, "physDamageMax": 9,
      "bonusStr": 2, "bonusHealPower": 3})";
  struct Case {
    const char* other;
    std::string block;
  };
  const std::string head = "[color=#C8A86E]——— Comparação (vs equipado) ———[/color]\n";
  // First row: maximum damage 9 - 12 = -3, defence 0 - 1 = -1, strength 2 - 0 = +2, healing 3 - 1
  // = +2; minimum damage is 4 on both sides, so it has no line. Second row: the equipped item's
  // magic range 1-9 is set against 4-9, leaving only 4 - 1 = +3.
  const Case cases[] = {
      {R"({"name": "B", "equipSlotStr": "WEAPON", "physDamageMin": 4, "physDamageMax": 12, "physDefense": 1,
          "bonusHealPower": 1})",
       head + "Dano máx: [b]9[/b] [color=#DC2626](-3)[/color]\n"
              "Def. Física: [b]0[/b] [color=#DC2626](-1)[/color]\n"
              "FOR: [b]2[/b] [color=#16A34A](+2)[/color]\n"
              "Poder de Cura %: [b]3[/b] [color=#16A34A](+2)[/color]\n"},
      // Each item's own range: the other's magic range counts for a magic weapon.
      {R"({"equipSlotStr": "weapon", "damageTypeStr": "magic", "magicDamageMin": 1, "magicDamageMax": 9,
          "bonusStr": 2, "bonusHealPower": 3})",
       head + "Dano mín: [b]4[/b] [color=#16A34A](+3)[/color]\n"},
      {mine, ""},
      {R"({"equipSlotStr": "helmet", "physDefense": 50})", ""},
      {"{}", ""},
  };
  const GameItem it = GameItem::from_dict(json(mine));
  const std::string plain = it.get_tooltip_bbcode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    // The block must come after the full normal tooltip, with nothing before it changed by the
    // comparison.
    EXPECT_EQ(it.get_tooltip_bbcode(json(c.other)), plain + c.block);
  }
  // Armour compares without the damage lines.
  const GameItem helm = GameItem::from_dict(json(R"({"equipSlotStr": "helmet", "magicDefense": 2})"));
  EXPECT_EQ(helm.get_tooltip_bbcode(json(R"({"equipSlotStr": "helmet", "magicDefense": 5, "physDamageMax": 9})")),
            helm.get_tooltip_bbcode() + head + "Def. Mágica: [b]2[/b] [color=#DC2626](-3)[/color]\n");
}

}  // namespace
}  // namespace client
