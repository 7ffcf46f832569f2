/*
 * Turns short outfit lists into dressed characters. An outfit names pieces by key and gives each a
 * material; wardrobe_dress() looks the keys up in WARDROBE_PIECES and produces two matching
 * halves, the visual definitions and a slot-to-id equip map. make() installs the definitions first
 * and then builds the character from the equip map, whose ids mean nothing without them. The two
 * outfit tables are plain data whose order also decides where the gallery puts each figure.
 */
#include "client/dev/world/wardrobe_presets.h"

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_registry.h"
#include "engine/core/dict_value.h"
#include "engine/core/log.h"

namespace client::dev {

// Each row is key, slot, male sheet, female sheet. Keys must be unique, since the lookup stops at
// the first match. An empty female sheet marks a piece with one sheet for both sexes, as with the
// "adult" helmets; it must be "" and not null, because wardrobe_dress() builds a std::string from
// it. The array size is part of the type: a row added without raising 30 here and in the header
// does not compile, and a row removed without lowering it leaves a null key for the lookup to
// compare.
const std::array<WardrobePiece, 30> WARDROBE_PIECES = {{
    {"leather", "chest", "torso/armour/leather/male", "torso/armour/leather/female"},
    {"leather_deco", "chest", "torso/armour/leather_deco/male", "torso/armour/leather_deco/female"},
    {"plate", "chest", "torso/armour/plate/male", "torso/armour/plate/female"},
    {"legion", "chest", "torso/armour/legion/male", "torso/armour/legion/female"},
    {"chain", "chest", "torso/chainmail/male", "torso/chainmail/female"},
    {"tunic", "chest", "torso/clothes/longsleeve/longsleeve2/male", "torso/clothes/longsleeve/longsleeve2/female"},
    {"tunic_deco", "chest", "torso/clothes/longsleeve/longsleeve2_deco/male", "torso/clothes/longsleeve/longsleeve2_deco/female"},
    {"pants", "legs", "legs/pants/male", "legs/pants/thin"},
    {"leggings", "legs", "legs/leggings/male", "legs/leggings/thin"},
    {"plate_legs", "legs", "legs/armour/plate/male", "legs/armour/plate/thin"},
    {"boots", "boots", "feet/boots/basic/male", "feet/boots/basic/thin"},
    {"boots_rim", "boots", "feet/boots/rimmed/male", "feet/boots/rimmed/thin"},
    {"slippers", "boots", "feet/slippers/male", "feet/slippers/thin"},
    {"plate_boots", "boots", "feet/armour/plate/male", "feet/armour/plate/thin"},
    {"kettle", "helmet", "hat/helmet/kettle/adult", ""},
    {"nasal", "helmet", "hat/helmet/nasal/adult", ""},
    {"legion_h", "helmet", "hat/helmet/legion/adult", ""},
    {"horned", "helmet", "hat/helmet/horned/adult", ""},
    {"viking", "helmet", "hat/helmet/barbarian_viking/adult", ""},
    {"spangen", "helmet", "hat/helmet/spangenhelm/adult", ""},
    {"greathelm", "helmet", "hat/helmet/greathelm/male", "hat/helmet/greathelm/female"},
    {"hood", "helmet", "hat/cloth/hood/adult", ""},
    {"bandana", "helmet", "hat/cloth/bandana/adult", ""},
    {"cap", "helmet", "hat/cloth/leather_cap/adult", ""},
    {"headband", "helmet", "hat/headband/thick/adult", ""},
    {"celestial", "helmet", "hat/magic/celestial/adult", ""},
    {"tophat", "helmet", "hat/formal/tophat/adult", ""},
    {"gloves", "gloves", "arms/hands/gloves/male", "arms/hands/gloves/thin"},
    {"pauldrons", "shoulders", "shoulders/pauldrons/male", "shoulders/pauldrons/thin"},
    {"cape", "cape", "cape/solid/fg", "cape/solid/fg"},
}};

// Rows of one class must stay next to each other, because the gallery opens a new row of figures
// each time `who` changes. Labels are not unique ("Legião" is both a Warrior and a Lancer outfit),
// so an outfit is identified by its index, and inserting a row shifts the index of those after it.
// A misspelt piece key still compiles and shows up only as a warning when the outfit is dressed.
const std::vector<WardrobeOutfit>& class_outfits() {
  // Built once, on the first call, and kept until the program ends, so callers may hold the
  // returned reference.
  static const std::vector<WardrobeOutfit> rows = {
      {"Warrior", "Aço", {{"plate", "metal_t2"}, {"plate_legs", "metal_t2"}, {"plate_boots", "metal_t2"}, {"kettle", "metal_t2"}}},
      {"Warrior", "Malha", {{"chain", "metal_t1"}, {"pants", "cloth_t2"}, {"boots", "leather_t2"}, {"nasal", "metal_t1"}}},
      {"Warrior", "Legião", {{"legion", "metal_t3"}, {"pants", "leather_t2"}, {"boots_rim", "leather_t3"}, {"legion_h", "metal_t3"}}},
      {"Warrior", "Mercenário", {{"leather", "leather_t2"}, {"pants", "leather_t1"}, {"boots", "leather_t1"}, {"bandana", "cloth_t7"}}},
      {"Warrior", "Cavaleiro azul", {{"plate", "metal_t6"}, {"pants", "cloth_t3"}, {"plate_boots", "metal_t6"}, {"greathelm", "metal_t6"}}},
      {"Archer", "Caçador", {{"leather", "leather_t4"}, {"pants", "leather_t2"}, {"boots", "leather_t2"}, {"hood", "cloth_t4"}}},
      {"Archer", "Patrulheiro", {{"leather_deco", "leather_t2"}, {"leggings", "leather_t1"}, {"boots_rim", "leather_t2"}, {"cap", "leather_t2"}}},
      {"Archer", "Neve", {{"leather", "leather_t8"}, {"pants", "cloth_t8"}, {"boots", "leather_t8"}, {"hood", "cloth_t8"}}},
      {"Archer", "Silvestre", {{"tunic", "cloth_t4"}, {"leggings", "cloth_t4"}, {"slippers", "leather_t2"}, {"headband", "cloth_t10"}}},
      {"Archer", "Sombra", {{"leather", "leather_t11"}, {"pants", "leather_t11"}, {"boots", "leather_t11"}, {"hood", "cloth_t11"}}},
      {"Mage", "Aprendiz", {{"tunic", "cloth_t3"}, {"pants", "cloth_t2"}, {"slippers", "leather_t1"}}},
      {"Mage", "Vermelho", {{"tunic_deco", "cloth_t7"}, {"leggings", "cloth_t7"}, {"slippers", "leather_t7"}, {"celestial", "cloth_t7"}}},
      {"Mage", "Celestial", {{"tunic_deco", "cloth_t8"}, {"leggings", "cloth_t8"}, {"slippers", "leather_t8"}, {"celestial", "cloth_t10"}}},
      {"Mage", "Necromante", {{"tunic", "cloth_t11"}, {"pants", "cloth_t11"}, {"slippers", "leather_t11"}, {"hood", "cloth_t11"}}},
      {"Mage", "Druida", {{"tunic", "cloth_t4"}, {"leggings", "cloth_t4"}, {"boots", "leather_t2"}, {"cap", "leather_t4"}}},
      {"Rogue", "Ladino", {{"leather", "leather_t8"}, {"pants", "leather_t1"}, {"boots", "leather_t1"}, {"hood", "cloth_t9"}}},
      {"Rogue", "Assassino", {{"leather_deco", "leather_t11"}, {"leggings", "leather_t11"}, {"boots_rim", "leather_t11"}, {"bandana", "cloth_t11"}}},
      {"Rogue", "Batedor", {{"leather", "leather_t2"}, {"pants", "cloth_t2"}, {"boots", "leather_t3"}, {"cap", "leather_t2"}}},
      {"Rogue", "Ladrão de rua", {{"tunic", "cloth_t2"}, {"pants", "leather_t1"}, {"boots", "leather_t1"}, {"bandana", "cloth_t7"}}},
      {"Rogue", "Corsário", {{"tunic_deco", "cloth_t7"}, {"pants", "leather_t1"}, {"boots_rim", "leather_t2"}, {"bandana", "cloth_t3"}}},
      {"Paladin", "Sagrado", {{"plate", "metal_t5"}, {"plate_legs", "metal_t5"}, {"plate_boots", "metal_t5"}, {"greathelm", "metal_t5"}}},
      {"Paladin", "Prata", {{"plate", "metal_t4"}, {"plate_legs", "metal_t4"}, {"plate_boots", "metal_t4"}, {"kettle", "metal_t4"}}},
      {"Paladin", "Legionário", {{"legion", "metal_t4"}, {"pants", "cloth_t3"}, {"boots_rim", "leather_t3"}, {"legion_h", "metal_t4"}}},
      {"Paladin", "Templário", {{"chain", "metal_t2"}, {"pants", "cloth_t3"}, {"boots", "leather_t2"}, {"greathelm", "metal_t2"}, {"cape", "cloth_t3"}}},
      {"Paladin", "Clérigo", {{"tunic_deco", "cloth_t8"}, {"pants", "cloth_t8"}, {"boots", "leather_t8"}, {"pauldrons", "metal_t5"}}},
      {"Barbarian", "Nórdico", {{"leather_deco", "leather_t2"}, {"pants", "leather_t1"}, {"boots_rim", "leather_t2"}, {"viking", "metal_t3"}}},
      {"Barbarian", "Chifres", {{"leather", "leather_t1"}, {"leggings", "leather_t1"}, {"boots", "leather_t1"}, {"horned", "metal_t1"}}},
      {"Barbarian", "Gelo", {{"leather", "leather_t8"}, {"pants", "cloth_t8"}, {"boots", "leather_t8"}, {"viking", "metal_t2"}, {"cape", "cloth_t8"}}},
      {"Barbarian", "Sem armadura", {{"pants", "leather_t2"}, {"boots", "leather_t1"}, {"gloves", "leather_t2"}, {"horned", "metal_t3"}}},
      {"Barbarian", "Domador", {{"leather_deco", "leather_t10"}, {"pants", "leather_t2"}, {"boots", "leather_t2"}, {"pauldrons", "leather_t2"}}},
      {"Lancer", "Legião", {{"legion", "metal_t1"}, {"pants", "cloth_t2"}, {"boots_rim", "leather_t2"}, {"spangen", "metal_t1"}}},
      {"Lancer", "Vermelho", {{"legion", "metal_t9"}, {"pants", "cloth_t7"}, {"boots", "leather_t7"}, {"spangen", "metal_t9"}}},
      {"Lancer", "Cavalaria", {{"chain", "metal_t2"}, {"pants", "cloth_t3"}, {"boots_rim", "leather_t2"}, {"nasal", "metal_t2"}, {"cape", "cloth_t7"}}},
      {"Lancer", "Guarda real", {{"plate", "metal_t4"}, {"plate_legs", "metal_t4"}, {"boots", "leather_t2"}, {"greathelm", "metal_t4"}, {"cape", "cloth_t3"}}},
      {"Lancer", "Escudeiro", {{"leather_deco", "leather_t3"}, {"pants", "leather_t2"}, {"boots", "leather_t2"}, {"kettle", "metal_t1"}}},
  };
  return rows;
}

// Here `who` is "male" or "female" and is handed on as the body's sex, so it must match a sex the
// character builder accepts. The gallery fills its block four to a row from this order: index 5,
// "Guarda do portão", lands in column 1 of row 1. "Nobre" appears twice, once for each sex.
const std::vector<WardrobeOutfit>& townsfolk_outfits() {
  static const std::vector<WardrobeOutfit> rows = {
      {"male", "Aldeão", {{"tunic", "cloth_t2"}, {"pants", "leather_t1"}, {"boots", "leather_t1"}}},
      {"female", "Aldeã", {{"tunic_deco", "cloth_t7"}, {"leggings", "cloth_t2"}, {"slippers", "leather_t2"}, {"headband", "cloth_t2"}}},
      {"male", "Mercador", {{"tunic_deco", "cloth_t10"}, {"pants", "cloth_t2"}, {"boots", "leather_t2"}, {"tophat", "cloth_t8"}}},
      {"female", "Mercadora", {{"tunic_deco", "cloth_t3"}, {"leggings", "cloth_t3"}, {"boots", "leather_t2"}, {"bandana", "cloth_t7"}}},
      {"male", "Guarda", {{"chain", "metal_t1"}, {"pants", "cloth_t3"}, {"boots", "leather_t1"}, {"kettle", "metal_t1"}, {"cape", "cloth_t3"}}},
      {"male", "Guarda do portão", {{"plate", "metal_t2"}, {"plate_legs", "metal_t2"}, {"plate_boots", "metal_t2"}, {"greathelm", "metal_t2"}}},
      {"male", "Sacerdote", {{"tunic_deco", "cloth_t8"}, {"pants", "cloth_t8"}, {"slippers", "leather_t8"}}},
      {"female", "Sacerdotisa", {{"tunic_deco", "cloth_t8"}, {"leggings", "cloth_t8"}, {"slippers", "leather_t8"}, {"headband", "cloth_t10"}}},
      {"male", "Ferreiro", {{"leather", "leather_t1"}, {"pants", "leather_t1"}, {"boots", "leather_t1"}, {"gloves", "leather_t2"}}},
      {"female", "Artesã", {{"tunic", "cloth_t4"}, {"leggings", "leather_t2"}, {"boots", "leather_t2"}, {"cap", "leather_t2"}}},
      {"male", "Estalajadeiro", {{"tunic", "cloth_t7"}, {"pants", "leather_t2"}, {"boots", "leather_t2"}}},
      {"male", "Erudito", {{"tunic_deco", "cloth_t6"}, {"pants", "cloth_t6"}, {"slippers", "leather_t6"}}},
      {"male", "Caçador", {{"leather", "leather_t4"}, {"pants", "leather_t2"}, {"boots", "leather_t2"}, {"hood", "cloth_t4"}}},
      {"male", "Mendigo", {{"tunic", "cloth_t1"}, {"pants", "cloth_t1"}}},
      {"female", "Nobre", {{"tunic_deco", "cloth_t10"}, {"leggings", "cloth_t5"}, {"slippers", "leather_t10"}, {"headband", "cloth_t5"}}},
      {"male", "Nobre", {{"tunic_deco", "cloth_t5"}, {"pants", "cloth_t5"}, {"boots", "leather_t10"}, {"tophat", "cloth_t5"}}},
  };
  return rows;
}

// Compares whole keys, case included, in table order. The pointer returned points into the
// constant table, so it stays valid for the whole run and must not be deleted; an unknown key
// gives null, which the caller has to check.
const WardrobePiece* wardrobe_piece(std::string_view key) {
  for (const WardrobePiece& p : WARDROBE_PIECES)
    if (key == p.key) return &p;
  return nullptr;
}

// Builds one definition per known piece and points the piece's slot at it. For {"tunic",
// "cloth_t1"}, {"pants", "cloth_t1"} the definitions are wr_0 and wr_1, and equip holds chest →
// wr_0 and legs → wr_1. A slot that no piece fills has no entry in equip, and an empty list gives
// an empty array and an empty object.
WardrobeDress wardrobe_dress(const WardrobePieces& pieces) {
  WardrobeDress out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const auto& [key, material] = pieces[i];
    const WardrobePiece* p = wardrobe_piece(key);
    if (!p) {
      engine::log_warning("[WardrobeTest] peça desconhecida: " + key);
      continue;
    }
    // The id comes from the position in the list, not from the number of definitions so far: if
    // the second of three keys is unknown, the ids are wr_0 and wr_2. Ids start again at wr_0 for
    // each outfit, so they identify a piece only together with the definitions made in the same
    // call.
    const std::string id = "wr_" + std::to_string(i);
    engine::Dict def = {{"id", id},
                        {"visual", p->male},
                        {"visualFemale", std::string(p->female) == p->male ? "" : p->female},
                        {"visualColor", material}};
    // A cape has a second sheet besides its front one. The test is on the slot, so any further
    // piece put in the "cape" slot would get this same back sheet.
    if (std::string_view(p->slot) == "cape") def["visualBack"] = CAPE_BACK;
    out.definitions.push_back(std::move(def));
    // A later piece in the same slot overwrites the earlier id, while the earlier definition stays
    // in the array with no slot pointing at it.
    out.equip[p->slot] = id;
  }
  return out;
}

// Dresses, builds, strips and poses one character, and passes ownership to the caller. The race
// and class must be names the registry knows, since both lookups are dereferenced straight away.
std::unique_ptr<LPCCharacter> make(const std::string& cls, const std::string& race, const std::string& sex,
                                   const WardrobePieces& pieces, const std::string& hair, const std::string& hair_col,
                                   bool armed, const DefinitionsTable& table) {
  WardrobeDress dress = wardrobe_dress(pieces);
  // The definitions have to be in place before the build, which receives only slots and ids. When
  // a callback is given it receives them instead, and this function leaves the shared table as it
  // was, so the build does not get this outfit's definitions from here.
  if (table) table(dress.definitions);
  else LPCEquipmentVisuals::set_definitions(dress.definitions);
  auto character = std::make_unique<LPCCharacter>();
  LPCBuilder::build(*character, *LPCRegistry::get_race(race), *LPCRegistry::get_lpc_class(cls), sex,
                    LPCCustomization::create(hair, hair_col, "none"), dress.equip);
  // Taking the arms off has to follow the build, which is what fills the character with layers;
  // before it there would be nothing to remove.
  if (!armed)
    for (const char* layer : ARMS_LAYERS) character->remove_layer(layer);
  // Every figure starts in the same animation and direction, so outfits can be compared side by
  // side.
  character->play("idle", "down");
  return character;
}

}  // namespace client::dev
