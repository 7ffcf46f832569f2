/*
 * Supplies fixed data by parsing two JSON literals anew on each call and returning the result by
 * value, so no state is shared between callers. The bag is an array of rows, while the worn set is
 * an object whose keys are slot names. Ids do not overlap between the two, which lets a selection
 * by id point at one item.
 */
#include "client/ui/mobile/screens/character/mochila/bag_samples.h"

#include "engine/io/dict.h"

namespace client {

// The literal must stay valid JSON, since the parse result is dereferenced directly. The
// quantities cover both discard paths: the potion row with 12 leads DiscardFlow::ask to the
// quantity picker, the bow with 1 straight to the confirmation.
engine::Dict BagSamples::bag() {
  return *engine::parse_json(R"([
    {"id":"i1","name":"Poção de Vida","icon":"blank","rarity":"common","itemTypeStr":"consumable",
     "equipSlot":"none","healHp":50,"maxStack":99,"description":"Recupera 50 de vida na hora.",
     "templateId":"potion_health","quantity":12},
    {"id":"i2","name":"Poção de Mana","icon":"blank","rarity":"common","itemTypeStr":"consumable",
     "equipSlot":"none","healMp":30,"templateId":"potion_mana","quantity":5},
    {"id":"i3","name":"Arco Élfico","icon":"bow","rarity":"rare","itemTypeStr":"weapon","equipSlotStr":"weapon",
     "damageTypeStr":"projectile","projDamageMin":9,"projDamageMax":15,"levelReq":3,"bonusDex":3,
     "templateId":"bow_elf","quantity":1},
    {"id":"i4","name":"Elmo de Aço","icon":"helmet","rarity":"uncommon","itemTypeStr":"armor",
     "equipSlotStr":"helmet","physDefense":5,"levelReq":2,"templateId":"helmet_steel","quantity":1},
    {"id":"i5","name":"Minério de Ferro","icon":"blank","rarity":"common","itemTypeStr":"material",
     "equipSlot":"none","templateId":"ore_iron","quantity":8},
    {"id":"i6","name":"Couro Curtido","icon":"blank","rarity":"common","itemTypeStr":"material",
     "equipSlot":"none","templateId":"leather_tanned","quantity":7},
    {"id":"i7","name":"Anel de Poder","icon":"ring","rarity":"epic","itemTypeStr":"accessory",
     "equipSlotStr":"ring","bonusStr":3,"bonusVit":2,"levelReq":6,"templateId":"ring_power","quantity":1}
  ])");
}

// Each key repeats the equipSlotStr of the item under it, so a key changed here has to change in
// the item too.
engine::Dict BagSamples::equipped() {
  return *engine::parse_json(R"({
    "weapon":{"id":"e1","name":"Espada de Ferro","icon":"sword","rarity":"uncommon","itemTypeStr":"weapon",
      "equipSlotStr":"weapon","physDamageMin":8,"physDamageMax":14,"bonusStr":2,"levelReq":1,
      "templateId":"sword_iron","quantity":1},
    "chest":{"id":"e2","name":"Couraça de Placas","icon":"chest","rarity":"rare","itemTypeStr":"armor",
      "equipSlotStr":"chest","physDefense":8,"magicDefense":2,"bonusVit":3,"levelReq":5,
      "templateId":"armor_plate","quantity":1},
    "boots":{"id":"e3","name":"Botas Élficas","icon":"boots","rarity":"common","itemTypeStr":"armor",
      "equipSlotStr":"boots","physDefense":2,"templateId":"boots_elf","quantity":1}
  })");
}

}  // namespace client
