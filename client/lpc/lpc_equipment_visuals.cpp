/*
 * Turns equip maps into what is drawn, by way of one table of visual definitions keyed by template
 * id. Item records become equip and enchant maps, whose ids are looked up through def_in to give
 * layers, weapon folders, hand counts and effects. Lookups fill an empty table from the fallback
 * file first, while set_definitions replaces it all. The weapon and a non-book off-hand stay out
 * of layers_for and have functions of their own.
 */
#include "client/lpc/lpc_equipment_visuals.h"

#include <unordered_map>

#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

using engine::Dict;

namespace {

// State of the tree: made on first use, gone with the tree.
struct GearVisualTable {
  // Pointers given out by definition() point into this map: adding entries leaves them valid, but
  // the clear() in set_definitions ends them.
  std::unordered_map<std::string, GearVisualDef> by_id;
};
std::unordered_map<std::string, GearVisualDef>& table() { return engine::services::state<GearVisualTable>().by_id; }

// Text members of a definition: a number or bool as its JSON text.
std::string text_of(const Dict& d, std::string_view key) {
  // A missing member, null, list or object gives empty text, which the readers take as "not set".
  const Dict* v = engine::find(d, key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return engine::to_compact(*v);
  return {};
}

const GearVisualDef* def_in(const Dict& equip, std::string_view slot) {
  LPCEquipmentVisuals::ensure_definitions();
  const std::string id = engine::get_id_str(equip, slot);
  return id.empty() ? nullptr : LPCEquipmentVisuals::definition(id);
}

// The reference points into `def`, so it lasts no longer than the table entry.
const std::string& folder_for(const GearVisualDef& def, const std::string& sex) {
  return sex == "female" && !def.visual_female.empty() ? def.visual_female : def.visual;
}

bool is_book(std::string_view folder) { return folder.starts_with(LPCEquipmentVisuals::OFFHAND_BOOK_DIR); }

// The text slot wins whenever the member is present. An item with neither member goes under the
// empty key, which matches no row of SLOTS.
std::string slot_key(const Dict& item) {
  if (engine::has(item, "equipSlotStr")) return engine::get_id_str(item, "equipSlotStr");
  if (engine::has(item, "equipSlot")) return engine::get_id_str(item, "equipSlot");
  return {};
}

}  // namespace

std::vector<std::string_view> LPCEquipmentVisuals::glow_layers(std::string_view slot) {
  std::vector<std::string_view> out;
  for (const GlowRow& row : GLOW_LAYERS)
    if (row.slot == slot)
      for (std::string_view layer : row.layers)
        if (!layer.empty()) out.push_back(layer);
  return out;
}

void LPCEquipmentVisuals::set_definitions(const Dict& items) {
  auto& t = table();
  // Cleared before the type check, so a value that is no array leaves the table empty and the next
  // lookup turns to the fallback file.
  t.clear();
  if (!items.is_array()) return;
  for (const Dict& item : items) {
    if (!item.is_object()) continue;
    const std::string id = text_of(item, "id");
    if (id.empty()) continue;
    GearVisualDef def;
    def.visual = text_of(item, "visual");
    def.visual_female = text_of(item, "visualFemale");
    def.visual_color = text_of(item, "visualColor");
    def.visual_back = text_of(item, "visualBack");
    def.visual_fx = text_of(item, "visualFx");
    def.attack_anim = text_of(item, "attackAnim");
    def.hands = static_cast<int>(engine::get_int_or_numeric_string(item, "hands", 1));
    // Of two items with the same id, the later one stands.
    t[id] = std::move(def);
  }
}

void LPCEquipmentVisuals::ensure_definitions() {
  // The table itself is the only mark of having loaded: while the file is missing or unusable,
  // each lookup tries again.
  if (!table().empty() || !engine::vfs::exists(FALLBACK_FILE)) return;
  const auto text = engine::vfs::read(FALLBACK_FILE);
  if (!text) return;
  if (auto parsed = engine::parse_json(*text); parsed && parsed->is_array()) set_definitions(*parsed);
}

const GearVisualDef* LPCEquipmentVisuals::definition(std::string_view template_id) {
  ensure_definitions();
  auto& t = table();
  auto it = t.find(std::string(template_id));
  return it == t.end() ? nullptr : &it->second;
}

// Counts what is there now, without loading the fallback.
size_t LPCEquipmentVisuals::definition_count() { return table().size(); }

// Entries follow the equip map's order, not z. A cape with a back folder gives eq_cape at z 85,
// then eq_cape_bg at z 6.
std::vector<LayerEntry> LPCEquipmentVisuals::layers_for(const Dict& equip, const std::string& sex) {
  std::vector<LayerEntry> out;
  if (!equip.is_object()) return out;
  for (auto it = equip.begin(); it != equip.end(); ++it) {
    const Slot* slot = nullptr;
    for (const Slot& s : SLOTS)
      if (s.name == it.key()) slot = &s;
    // "weapon" has no row in SLOTS and drops out here; weapon_override serves it.
    if (!slot) continue;
    const GearVisualDef* def = def_in(equip, it.key());
    if (!def) continue;
    const std::string& folder = folder_for(*def, sex);
    if (folder.empty()) continue;
    // Any other off-hand is left to offhand_weapon; listing it here as well would draw it twice.
    if (slot->name == "offhand" && !is_book(folder)) continue;
    const std::string name = "eq_" + it.key();
    out.push_back({name, folder, slot->z, std::string(slot->replaces), def->visual_color, def->visual_fx});
    // The back part replaces nothing, as the front entry already names the class layer to remove.
    // It has no female variant, and is reached only when the front has a folder.
    if (slot->back_z != NO_BACK && !def->visual_back.empty())
      out.push_back({name + "_bg", def->visual_back, slot->back_z, "", def->visual_color, def->visual_fx});
  }
  return out;
}

std::optional<WeaponVisual> LPCEquipmentVisuals::weapon_override(const Dict& equip, const std::string& sex) {
  const GearVisualDef* def = def_in(equip, "weapon");
  if (!def || folder_for(*def, sex).empty()) return std::nullopt;
  return WeaponVisual{folder_for(*def, sex), def->visual_back, def->visual_color, def->visual_fx};
}

bool LPCEquipmentVisuals::offhand_has_sprite(const Dict& equip) {
  const GearVisualDef* def = def_in(equip, "offhand");
  return def && is_book(def->visual);
}

std::optional<WeaponVisual> LPCEquipmentVisuals::offhand_weapon(const Dict& equip, const std::string& sex) {
  const std::string id = engine::get_id_str(equip, "offhand");
  if (id.empty()) return std::nullopt;
  // May be null without ending the search, since the dagger rule below needs only the id.
  const GearVisualDef* def = def_in(equip, "offhand");
  WeaponVisual out;
  if (def) out = {folder_for(*def, sex), def->visual_back, def->visual_color, def->visual_fx};
  // A dagger without art of its own is drawn with the rogue's.
  if (out.path.empty() && id.starts_with("dagger_t")) {
    // Colour and effect stay as the definition gave them, or empty without one: "dagger_t3" with
    // no definition gets just these two folders.
    out.path = "classes/rogue/weapon";
    out.back = "classes/rogue/weapon_behind";
  }
  if (out.path.empty() || is_book(out.path)) return std::nullopt;
  return out;
}

int LPCEquipmentVisuals::main_hands(const Dict& equip) {
  const GearVisualDef* def = def_in(equip, "weapon");
  // No weapon, or one without a definition, counts as one-handed, so a shield stays.
  return def ? def->hands : 1;
}

// `storage` is written only when something is removed. The result refers to `equip` or to
// `storage`, so both must outlive its use.
const Dict& LPCEquipmentVisuals::without_blocked_hands(const Dict& equip, Dict& storage) {
  if (!equip.is_object() || main_hands(equip) < 2 || (!equip.contains("shield") && !equip.contains("offhand")))
    return equip;
  storage = equip;
  storage.erase("shield");
  storage.erase("offhand");
  return storage;
}

std::string LPCEquipmentVisuals::weapon_fx(const Dict& equip) {
  const GearVisualDef* def = def_in(equip, "weapon");
  return def ? def->visual_fx : std::string();
}

std::string LPCEquipmentVisuals::attack_anim(const Dict& equip) {
  const GearVisualDef* def = def_in(equip, "weapon");
  return def ? def->attack_anim : std::string();
}

std::string LPCEquipmentVisuals::weapon_material(const Dict& equip) {
  const GearVisualDef* def = def_in(equip, "weapon");
  return def ? def->visual_color : std::string();
}

// Tested from the highest tier down, so the first match is the right one: level 9 fails 12 and 10
// and takes the tier from 7. Levels below 4 have no glow.
std::optional<GlowParams> LPCEquipmentVisuals::glow_params(int level) {
  if (level >= 12) return GlowParams{{1.0f, 0.25f, 0.12f}, 1.6f, 5.0f};
  if (level >= 10) return GlowParams{{1.0f, 0.8f, 0.2f}, 1.2f, 3.6f};
  if (level >= 7) return GlowParams{{0.72f, 0.3f, 1.0f}, 1.0f, 3.0f};
  if (level >= 4) return GlowParams{{0.3f, 0.6f, 1.0f}, 0.8f, 2.2f};
  return std::nullopt;
}

Dict LPCEquipmentVisuals::from_items(const Dict& items) {
  Dict out = Dict::object();
  if (!items.is_array()) return out;
  for (const Dict& item : items) {
    if (!item.is_object()) continue;
    const std::string id = engine::get_id_str(item, "templateId");
    // A later item in the same slot overwrites the earlier one.
    if (!id.empty()) out[slot_key(item)] = id;
  }
  return out;
}

Dict LPCEquipmentVisuals::levels_from_items(const Dict& items) {
  Dict out = Dict::object();
  if (!items.is_array()) return out;
  for (const Dict& item : items) {
    if (!item.is_object()) continue;
    const int level = engine::get_int(item, "upgradeLevel");
    // Keyed by slot_key as in from_items, so both maps name a slot alike. Levels of 0 or less are
    // left out, and a template id is not needed.
    if (level > 0) out[slot_key(item)] = level;
  }
  return out;
}

// A list is passed on as it is. An object keyed by slot becomes a list: {"helmet": {"templateId":
// "a"}} gives one record with "equipSlotStr" set to "helmet". Anything else gives an empty list.
Dict LPCEquipmentVisuals::items_of_char(const Dict& character) {
  const Dict* equipped = engine::find(character, "equippedItems");
  if (!equipped) return Dict::array();
  if (equipped->is_array()) return *equipped;
  Dict out = Dict::array();
  if (!equipped->is_object()) return out;
  for (auto it = equipped->begin(); it != equipped->end(); ++it) {
    if (!it.value().is_object()) continue;
    Dict item = it.value();
    // Without this the slot, held only in the key, would be lost in the list. A slot text the
    // record already has is kept.
    if (engine::get_str(item, "equipSlotStr").empty()) item["equipSlotStr"] = it.key();
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace client
