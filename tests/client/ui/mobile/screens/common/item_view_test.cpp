// What the kit shows of an item record: category, tier, count and card rows.
#include <gtest/gtest.h>

#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/screens/common/item_view.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Records spell their keys in several ways, such as itemTypeStr or item_type and equipSlotStr,
// equipSlot or equip_slot, and all of these must be understood. Type and slot are compared without
// regard to case.
TEST(ItemView, TypeSlotCategoryRarityAndQuantity) {
  struct Case {
    const char* record;
    ItemView::Category category;
    const char* type_name;
    const char* slot;
  };
  // Equipment is the fallback category, for an empty record as for the unknown "gizmo", whose type
  // name is then empty. Currency counts as a material. The slot "none" reads as no slot, and
  // values that are not text, like 7 or false, are treated as absent.
  const Case cases[] = {
      {R"({"itemTypeStr":"Tool","equipSlotStr":"TOOL_PICKAXE"})", ItemView::Category::EQUIPMENT, "Ferramenta",
       "tool_pickaxe"},
      {R"({})", ItemView::Category::EQUIPMENT, "", ""},
      {R"({"item_type":"currency","equipSlot":"none"})", ItemView::Category::MATERIAL, "Moeda", ""},
      {R"({"itemTypeStr":"consumable"})", ItemView::Category::CONSUMABLE, "Consumível", ""},
      {R"({"itemTypeStr":"material","equip_slot":"none"})", ItemView::Category::MATERIAL, "Material", ""},
      {R"({"itemTypeStr":"gizmo","equipSlot":"ring"})", ItemView::Category::EQUIPMENT, "", "ring"},
      {R"({"itemTypeStr":7,"equipSlotStr":false})", ItemView::Category::EQUIPMENT, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const Dict d = *engine::parse_json(c.record);
    EXPECT_EQ(ItemView::category(d), c.category);
    EXPECT_EQ(ItemView::type_name(ItemView::item_type(d)), c.type_name);
    EXPECT_EQ(ItemView::equip_slot(d), c.slot);
  }
  struct Tier {
    const char* record;
    RarityTier tier;
  };
  // Mythic shares the legendary tier, case does not matter, and an unknown or missing rarity is
  // common.
  const Tier tiers[] = {{R"({"rarity":"mythic"})", RarityTier::LEGENDARY}, {R"({"rarity":"Rare"})", RarityTier::RARE},
                        {R"({"rarity":"weird"})", RarityTier::COMMON},     {R"({})", RarityTier::COMMON},
                        {R"({"rarity":"legendary"})", RarityTier::LEGENDARY}};
  for (const Tier& t : tiers) {
    SCOPED_TRACE(t.record);
    EXPECT_EQ(ItemView::rarity(*engine::parse_json(t.record)), t.tier);
  }
  EXPECT_EQ(ItemView::quantity(*engine::parse_json(R"({})")), 1);
  // A single item has quantity 1 but shows 0, the value for no count; from 2 on the real number is
  // shown.
  EXPECT_EQ(ItemView::shown_quantity(*engine::parse_json(R"({"quantity":1})")), 0);
  EXPECT_EQ(ItemView::shown_quantity(*engine::parse_json(R"({"quantity":2})")), 2);
}

TEST(ItemView, FillSlotSetsTierAndCountOnlyForAStack) {
  MSlot slot;
  ItemView::fill_slot(slot, *engine::parse_json(R"({"name":"Poção","rarity":"epic","quantity":2})"));
  EXPECT_EQ(slot.rarity(), RarityTier::EPIC);
  ItemView::fill_slot(slot, Dict::object());
  // An empty record stands for an empty slot and clears the tier to NONE. This differs from
  // ItemView::rarity, which answers COMMON for the same record.
  EXPECT_EQ(slot.rarity(), RarityTier::NONE);
}

// A card attribute in plain form, so expected and actual rows can be compared field by field. A
// row whose text is empty has just its number.
struct Row {
  std::string label;
  double value;
  std::string text, suffix;
};

std::vector<Row> rows_of(const Dict& card) {
  std::vector<Row> out;
  for (const Dict& r : card["attrs"])
    out.push_back({engine::get_str(r, "label"), engine::get_float(r, "value"), engine::get_str(r, "text"),
                   engine::get_str(r, "suffix")});
  return out;
}

// One overloaded bow covers the rules for which rows appear and in what order; the lighter records
// after it cover slot, requirement and heals.
TEST(ItemView, CardRowsInOrderWithDamageTextBonusesAndRequirement) {
  const Dict bow = *engine::parse_json(R"({"name":"Arco Élfico","rarity":"rare","itemTypeStr":"weapon",
      "equipSlotStr":"weapon","projDamageMin":9,"projDamageMax":15,"physDamageMin":4,"physDamageMax":0,
      "physDefense":2,"magicDefense":0,"bonusStr":-2,"bonusDex":3,"bonusHealPower":5,"bonusVit":"x",
      "healHp":10,"healMp":0,"levelReq":3,"description":"Leve."})");
  // The last argument is the character's level: 2 misses the bow's requirement of 3, while 3
  // itself meets it further down. The flag before it decides whether the card carries a price.
  const Dict c = ItemView::card(bow, false, 2);
  EXPECT_EQ(engine::get_str(c, "name"), "Arco Élfico");
  EXPECT_EQ(engine::get_str(c, "type"), "Arma");
  // The weapon slot's name is the type's: said once.
  EXPECT_FALSE(c.contains("subtype"));
  const Dict helm = ItemView::card(*engine::parse_json(R"({"itemTypeStr":"armor","equipSlotStr":"helmet"})"));
  EXPECT_EQ(engine::get_str(helm, "subtype"), "Elmo");
  EXPECT_EQ(engine::get_str(c, "description"), "Leve.");
  EXPECT_EQ(engine::get_str(c, "requirement"), "Nv 3");
  // The default is the opposite of the expected answer, so a card without the key fails the check.
  // The later check for true uses false for the same reason.
  EXPECT_FALSE(engine::get_bool(c, "requirement_met", true));
  EXPECT_FALSE(c.contains("price"));
  // Ranged damage holds the middle of its range as value, (9 + 15) / 2 = 12, and the range as
  // text. Zeros give no row, and neither do the bonus "x" or the physical damage whose maximum is
  // 0. The -2 stays, since a penalty has to be seen.
  const std::vector<Row> want = {{"Dano à distância", 12, "9\u201315", ""}, {"Def. física", 2, "", ""},
                                 {"FOR", -2, "", ""},  {"DES", 3, "", ""}, {"Poder de Cura", 5, "", "%"},
                                 {"Cura HP", 10, "", ""}};
  const std::vector<Row> got = rows_of(c);
  // Fatal, because the loop indexes both lists by the expected length.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].label);
    EXPECT_EQ(got[i].label, want[i].label);
    EXPECT_DOUBLE_EQ(got[i].value, want[i].value);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].suffix, want[i].suffix);
  }
  EXPECT_TRUE(engine::get_bool(ItemView::card(bow, false, 3), "requirement_met", false));
  EXPECT_GT(engine::get_int64(ItemView::card(bow, true, 3), "price", 0), 0);

  struct Req {
    int level_req;
    bool shown;
  };
  // Level 1 and below is no real requirement and is left off the card; 2 is the first that shows.
  for (const Req r : {Req{1, false}, Req{0, false}, Req{2, true}}) {
    SCOPED_TRACE(r.level_req);
    Dict d = Dict::object();
    d["levelReq"] = r.level_req;
    EXPECT_EQ(ItemView::card(d).contains("requirement"), r.shown);
  }
  // A plain potion: no slot, no damage, its heals.
  const Dict potion = ItemView::card(*engine::parse_json(R"({"itemTypeStr":"consumable","equipSlot":"none",
      "healHp":50,"healMp":30,"quantity":12})"));
  EXPECT_FALSE(potion.contains("subtype"));
  EXPECT_EQ(engine::get_int(potion, "quantity"), 12);
  const std::vector<Row> heals = rows_of(potion);
  ASSERT_EQ(heals.size(), 2u);
  EXPECT_EQ(heals[0].label, "Cura HP");
  EXPECT_EQ(heals[1].label, "Cura MP");
}

}  // namespace
}  // namespace client
