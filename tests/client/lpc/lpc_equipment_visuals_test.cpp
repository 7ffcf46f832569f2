/*
 * Checks how a map of worn items, slot to item id, turns into sprite layers, weapon visuals and
 * glow. Lookups go through a table of definitions that set_definitions fills; it is static state
 * shared between tests, so the fixture fills it before a test and empties it afterwards.
 * layers_for covers armour, shields and off-hand books, while weapon_override and offhand_weapon
 * cover weapons. Further tests build the slot maps from item records and exercise the fallback
 * file, which is read only while the table is empty.
 */
#include "client/lpc/lpc_equipment_visuals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;
using V = LPCEquipmentVisuals;

// Dereferences the parse result unchecked, so it is only for texts known to be valid JSON.
Dict json(const char* text) { return *engine::parse_json(text); }

// Gives each test an empty data folder and the same definitions. Several entries lack a field on
// purpose of the cases below: dagger_t4 and bare_t1 have a colour but no visual, and sword_t1 has
// no back folder.
class EquipmentVisuals : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  void SetUp() override {
    // The file system starts over the empty temporary folder, so no fallback file exists until a
    // test writes one.
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    V::set_definitions(json(R"([
      {"id":"sword_t1","visual":"weapon/sword/longsword","visualColor":"metal_t1","visualFx":"ember","attackAnim":"thrust"},
      {"id":"great_t5","visual":"weapon/sword/great","visualBack":"weapon/sword/great_bg","hands":2},
      {"id":"shield_t3","visual":"shield/heater","visualBack":"shield/heater_bg","visualColor":"metal_t3"},
      {"id":"tome_t6","visual":"weapon/offhand/tome","visualBack":"weapon/offhand/tome_bg","visualFx":"shimmer"},
      {"id":"axe_t2","visual":"weapon/axe/hand","visualBack":"weapon/axe/hand_bg","visualColor":"iron"},
      {"id":"dagger_t4","visualColor":"steel"},
      {"id":"helm_t4","visual":"head/helm/male","visualFemale":"head/helm/female","visualColor":"metal_t4"},
      {"id":"cape_t7","visual":"cape/male","visualFemale":"cape/female","visualBack":"cape/back"},
      {"id":"chest_t6","visual":"torso/plate","visualColor":"metal_t6"},
      {"id":"boots_t2","visual":"feet/boots"},
      {"id":"ring_t1","visual":"ring/gold"},
      {"id":"bare_t1","visualColor":"metal_t2"}
    ])"));
  }
  void TearDown() override {
    // The table outlives the fixture object, so without this the definitions would carry over into
    // the next test.
    V::set_definitions(Dict::array());
    engine::vfs::deinit();
  }
};

// A two-handed main weapon drops both the shield and the off-hand item. With nothing to drop, the
// input itself comes back by reference and no copy is made; an unknown weapon counts as one-handed
// and blocks nothing.
TEST_F(EquipmentVisuals, BlockedHandsGiveACopyOnlyWhenSomethingIsDropped) {
  struct Case {
    const char* equip;
    const char* expected;
    bool same_object;
  };
  const Case cases[] = {
      {R"({"weapon":"great_t5","shield":"shield_t3","chest":"chest_t6"})", R"({"weapon":"great_t5","chest":"chest_t6"})",
       false},
      {R"({"offhand":"tome_t6","weapon":"great_t5"})", R"({"weapon":"great_t5"})", false},
      {R"({"weapon":"sword_t1","shield":"shield_t3"})", R"({"weapon":"sword_t1","shield":"shield_t3"})", true},
      {R"({"weapon":"great_t5","chest":"chest_t6"})", R"({"weapon":"great_t5","chest":"chest_t6"})", true},
      {R"({"weapon":"unknown","shield":"shield_t3"})", R"({"weapon":"unknown","shield":"shield_t3"})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equip);
    const Dict equip = json(c.equip);
    // The reduced map needs somewhere to live, since the function returns a reference. storage
    // therefore has to outlive out.
    Dict storage;
    const Dict& out = V::without_blocked_hands(equip, storage);
    // Compares addresses, not contents: equal maps at different addresses would still fail the
    // cases that expect the same object.
    EXPECT_EQ(&out == &equip, c.same_object);
    EXPECT_EQ(engine::to_compact(out), engine::to_compact(json(c.expected)));
    EXPECT_EQ(engine::to_compact(equip), engine::to_compact(json(c.equip)));  // the input stays whole
  }
  EXPECT_EQ(V::main_hands(json(R"({"weapon":"great_t5"})")), 2);
  EXPECT_EQ(V::main_hands(json(R"({"weapon":"nothing"})")), 1);
  EXPECT_EQ(V::main_hands(Dict::object()), 1);
}

TEST_F(EquipmentVisuals, LayersFollowTheMapOrderWithZBackZReplacedLayersAndFemaleFolders) {
  // Five of the nine slots give no layer: the ring slot has none although ring_t1 has a visual,
  // "unknown" has no definition, bare_t1 has no visual, and the axe and the sword are handled as
  // weapons.
  const Dict equip = json(
      R"({"cape":"cape_t7","boots":"boots_t2","ring":"ring_t1","helmet":"helm_t4","shield":"shield_t3",
          "chest":"unknown","legs":"bare_t1","offhand":"axe_t2","weapon":"sword_t1"})");
  // Entries follow the order of the equip map, not their z, and a back layer comes right after its
  // front. The cape, for example, gives 85 and then 6. The fourth value names the body layer that
  // is replaced, such as "feet" for boots; the last two are colour and effect.
  const std::vector<LayerEntry> male = {
      {"eq_cape", "cape/male", 85, "", "", ""},
      {"eq_cape_bg", "cape/back", 6, "", "", ""},
      {"eq_boots", "feet/boots", 25, "feet", "", ""},
      {"eq_helmet", "head/helm/male", 130, "", "metal_t4", ""},
      {"eq_shield", "shield/heater", 141, "", "metal_t3", ""},
      {"eq_shield_bg", "shield/heater_bg", 9, "", "metal_t3", ""},
  };
  EXPECT_EQ(V::layers_for(equip), male);
  // Only the cape and the helmet have a female folder, so boots and shield keep the paths of the
  // male list.
  std::vector<LayerEntry> female = male;
  female[0].path = "cape/female";  // the back folder has no female variant
  female[3].path = "head/helm/female";
  EXPECT_EQ(V::layers_for(equip, "female"), female);
  EXPECT_EQ(V::layers_for(json(R"({"chest":"chest_t6"})"))[0],
            (LayerEntry{"eq_chest", "torso/plate", 60, "torso", "metal_t6", ""}));
}

// The two off-hand kinds exclude each other here: the tome gives layers and no second weapon, the
// axe a second weapon and no layers. A caller that draws both results therefore shows either item
// once.
TEST_F(EquipmentVisuals, AnOffHandBookIsALayerAndAnOffHandWeaponIsASecondWeapon) {
  const Dict book = json(R"({"offhand":"tome_t6"})");
  EXPECT_EQ(V::layers_for(book), (std::vector<LayerEntry>{
                                     {"eq_offhand", "weapon/offhand/tome", 142, "", "", "shimmer"},
                                     {"eq_offhand_bg", "weapon/offhand/tome_bg", 9, "", "", "shimmer"},
                                 }));
  EXPECT_TRUE(V::offhand_has_sprite(book));
  EXPECT_EQ(V::offhand_weapon(book), std::nullopt);

  const Dict axe = json(R"({"offhand":"axe_t2"})");
  EXPECT_TRUE(V::layers_for(axe).empty());
  EXPECT_FALSE(V::offhand_has_sprite(axe));
  // The second weapon carries its own back folder and colour, just as a main weapon would.
  EXPECT_EQ(V::offhand_weapon(axe), (WeaponVisual{"weapon/axe/hand", "weapon/axe/hand_bg", "iron", ""}));
}

// The borrowed folders depend on the item id and not on a definition: dagger_t9 has none and still
// gets them. The colour does come from the definition, "steel" for dagger_t4 and empty for
// dagger_t9.
TEST_F(EquipmentVisuals, ADaggerOffHandWithoutArtBorrowsTheRoguesWeapon) {
  const WeaponVisual rogue{"classes/rogue/weapon", "classes/rogue/weapon_behind", "steel", ""};
  EXPECT_EQ(V::offhand_weapon(json(R"({"offhand":"dagger_t4"})")), rogue);
  // No definition at all: the same folders, no colour.
  EXPECT_EQ(V::offhand_weapon(json(R"({"offhand":"dagger_t9"})")),
            (WeaponVisual{"classes/rogue/weapon", "classes/rogue/weapon_behind", "", ""}));
  // Lacking a visual is not enough to borrow the folders, since bare_t1 is no dagger. A dagger in
  // the weapon slot does not count as an off-hand weapon either.
  EXPECT_EQ(V::offhand_weapon(json(R"({"offhand":"bare_t1"})")), std::nullopt);
  EXPECT_EQ(V::offhand_weapon(json(R"({"weapon":"dagger_t4"})")), std::nullopt);
}

TEST_F(EquipmentVisuals, TheMainWeaponsOverrideEffectAnimationAndMaterial) {
  const Dict sword = json(R"({"weapon":"sword_t1"})");
  EXPECT_EQ(V::weapon_override(sword), (WeaponVisual{"weapon/sword/longsword", "", "metal_t1", "ember"}));
  EXPECT_EQ(V::weapon_fx(sword), "ember");
  EXPECT_EQ(V::attack_anim(sword), "thrust");
  EXPECT_EQ(V::weapon_material(sword), "metal_t1");
  // Three ways to have no override: a definition without a visual, an id without a definition, and
  // no weapon at all. The attack animation is then empty text.
  for (const char* equip : {R"({"weapon":"bare_t1"})", R"({"weapon":"nope"})", "{}"}) {
    SCOPED_TRACE(equip);
    EXPECT_EQ(V::weapon_override(json(equip)), std::nullopt);
    EXPECT_EQ(V::attack_anim(json(equip)), "");
  }
}

TEST_F(EquipmentVisuals, GlowRowsByTheFirstBoundReached) {
  struct Case {
    int level;
    bool lit;
    float r, g, b, intensity, speed;
  };
  // Rows start at levels 4, 7, 10 and 12, and a level uses the highest start it has reached. Level
  // 11 still has the look of 10, level 40 that of 12, and level 3 has no glow.
  const Case cases[] = {
      {0, false, 0, 0, 0, 0, 0},           {3, false, 0, 0, 0, 0, 0},
      {4, true, 0.3f, 0.6f, 1.0f, 0.8f, 2.2f}, {7, true, 0.72f, 0.3f, 1.0f, 1.0f, 3.0f},
      {10, true, 1.0f, 0.8f, 0.2f, 1.2f, 3.6f}, {11, true, 1.0f, 0.8f, 0.2f, 1.2f, 3.6f},
      {12, true, 1.0f, 0.25f, 0.12f, 1.6f, 5.0f}, {40, true, 1.0f, 0.25f, 0.12f, 1.6f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto glow = V::glow_params(c.level);
    ASSERT_EQ(glow.has_value(), c.lit);
    // An unlit level has no value, so the comparisons below must not dereference it.
    if (!c.lit) continue;
    EXPECT_EQ(glow->color, engine::Color(c.r, c.g, c.b));
    EXPECT_FLOAT_EQ(glow->intensity, c.intensity);
    EXPECT_FLOAT_EQ(glow->speed, c.speed);
  }
  // One weapon glow covers the main hand and the off hand, front and back. The shield's names
  // match the layer names that layers_for gives, so renaming them there has to be followed here.
  EXPECT_EQ(V::glow_layers("weapon"),
            (std::vector<std::string_view>{"weapon", "weapon_behind", "offhand", "offhand_behind"}));
  EXPECT_EQ(V::glow_layers("shield"), (std::vector<std::string_view>{"eq_shield", "eq_shield_bg"}));
  EXPECT_TRUE(V::glow_layers("ring").empty());
}

TEST_F(EquipmentVisuals, EquipAndEnchantMapsFromItemRecords) {
  const Dict items = json(R"([
    {"templateId":"sword_t1","equipSlotStr":"weapon","upgradeLevel":3},
    {"templateId":"helm_t4","equipSlot":"helmet","upgradeLevel":0},
    {"templateId":"cape_t7","equipSlotStr":"cape","equipSlot":"helmet","upgradeLevel":12},
    {"templateId":"","equipSlotStr":"boots","upgradeLevel":5},
    {"templateId":77,"equipSlotStr":"ring"},
    {"templateId":"axe_t2","equipSlotStr":"weapon"},
    "junk"
  ])");
  // The axe comes after the sword in the same slot and replaces it, but the key keeps its first
  // position. equipSlotStr wins over equipSlot, so the cape does not land on the helmet. The
  // numeric id 77 becomes text, and the empty id and the "junk" entry are left out.
  EXPECT_EQ(engine::to_compact(V::from_items(items)),
            R"({"weapon":"axe_t2","helmet":"helm_t4","cape":"cape_t7","ring":"77"})");
  // Levels are collected apart from ids: the axe has no level, so the sword's 3 stays under
  // "weapon". The boots keep 5 despite their empty id, and the helmet's 0 is left out.
  EXPECT_EQ(engine::to_compact(V::levels_from_items(items)), R"({"weapon":3,"cape":12,"boots":5})");
  // An item that names no slot is stored under the empty key, not dropped.
  EXPECT_EQ(engine::to_compact(V::from_items(json(R"([{"templateId":"x"}])"))), R"({"":"x"})");
  EXPECT_TRUE(V::from_items(json("{}")).empty());
}

TEST_F(EquipmentVisuals, ItemsOfACharacterFromAListOrAnObjectKeyedBySlot) {
  const Dict listed = json(R"({"equippedItems":[{"templateId":"a"},{"templateId":"b","equipSlotStr":""}]})");
  // Items already in a list have no key to take a slot from, so the empty equipSlotStr of "b"
  // stays empty.
  EXPECT_EQ(V::items_of_char(listed), listed["equippedItems"]);  // unchanged

  const Dict keyed = json(R"({"equippedItems":{"weapon":{"templateId":"a"},
                                               "helmet":{"templateId":"b","equipSlotStr":""},
                                               "cape":{"templateId":"c","equipSlotStr":"wings"},
                                               "bad":3}})");
  const Dict before = keyed;
  // The object's key fills in a slot that is missing or empty, as for "a" and "b". A slot that is
  // already named wins over the key, so "c" stays "wings", and the value 3 is dropped because it
  // is not an object.
  EXPECT_EQ(engine::to_compact(V::items_of_char(keyed)),
            R"([{"templateId":"a","equipSlotStr":"weapon"},{"templateId":"b","equipSlotStr":"helmet"},)"
            R"({"templateId":"c","equipSlotStr":"wings"}])");
  EXPECT_EQ(keyed, before);

  // A missing, null or textual equippedItems gives an empty list, and so does a character record
  // that is itself an array.
  for (const char* other : {R"({"equippedItems":"x"})", "{}", "[]", R"({"equippedItems":null})"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(V::items_of_char(json(other)), Dict::array());
  }
}

TEST_F(EquipmentVisuals, DefinitionsTakeTextOfAnyScalarAndSkipEntriesWithoutId) {
  V::set_definitions(json(R"([{"id":5,"visual":"a","hands":"2"},{"id":"","visual":"b"},{"visual":"c"},
                              {"id":"x","visual":7,"visualFx":true,"hands":null}, 3])"));
  // Of the five entries only ids 5 and "x" remain: one has an empty id, one has none, and the last
  // is not an object.
  EXPECT_EQ(V::definition_count(), 2u);
  ASSERT_NE(V::definition("5"), nullptr);
  // The number of hands may come as text: "2" is read as 2. A null falls back to 1, as the last
  // check shows.
  EXPECT_EQ(V::definition("5")->hands, 2);
  EXPECT_EQ(V::definition("x")->visual, "7");
  EXPECT_EQ(V::definition("x")->visual_fx, "true");
  EXPECT_EQ(V::definition("x")->hands, 1);
}

TEST_F(EquipmentVisuals, TheFallbackFileIsReadOnlyWhileTheTableIsEmpty) {
  ASSERT_TRUE(tmp.put("data/gear_showcase_defs.json", R"([{"id":"fallback_sword","visual":"weapon/fb"}])"));
  // The table holds definitions: the file is not looked at.
  EXPECT_EQ(V::definition("fallback_sword"), nullptr);
  V::set_definitions(Dict::array());
  // No explicit load is needed: the lookup itself finds the table empty and reads the file.
  EXPECT_EQ(V::weapon_override(json(R"({"weapon":"fallback_sword"})"))->path, "weapon/fb");
  // The server's list replaces it completely and no later read happens.
  V::set_definitions(json(R"([{"id":"server_sword","visual":"weapon/srv"}])"));
  EXPECT_EQ(V::definition("fallback_sword"), nullptr);
  // A count of 1 shows that the new list replaced the fallback entry and was not added to it.
  EXPECT_EQ(V::definition_count(), 1u);

  // An object in place of a list, a cut-off list and an empty file each leave the table empty.
  for (const char* broken : {"{\"id\":\"x\"}", "[{\"id\":", ""}) {
    SCOPED_TRACE(broken);
    V::set_definitions(Dict::array());
    ASSERT_TRUE(tmp.put("data/gear_showcase_defs.json", broken));
    // Loading is requested directly here, after the file has been rewritten, so that each text
    // gets a read of its own.
    V::ensure_definitions();
    EXPECT_EQ(V::definition_count(), 0u);
  }
}

// Runs without the fixture, over the real source tree, so it starts the file system and empties
// the shared table itself. QUINTARRA_SOURCE_DIR names the root, with the current folder as the
// fallback.
TEST(ShippedGearDefinitions, TheFallbackFileParses) {
  // Tests run in the source tree.
  const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
  const std::string root = env ? env : ".";
  ASSERT_TRUE(engine::vfs::init(root));
  V::set_definitions(Dict::array());
  V::ensure_definitions();
  // A lower bound, not an exact count, lets the file gain entries without a change here.
  EXPECT_GE(V::definition_count(), 10u);
  EXPECT_EQ(V::offhand_weapon(json(R"({"offhand":"dagger_t2"})"))->path, "classes/rogue/weapon");
  // An unknown id would give 1, so this also shows that the file defines greatsword_t5 as
  // two-handed.
  EXPECT_EQ(V::main_hands(json(R"({"weapon":"greatsword_t5"})")), 2);
  V::set_definitions(Dict::array());
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::test
