/*
 * Works out what the character window shows, as plain functions over the session's data with no
 * state beyond constant slot tables. An equipment list first goes through equipped_map, and its
 * result of slot key and record pairs feeds the bonus summary and the doll's signature. The bag
 * list goes straight to the filter and the footer. The keys in the slot tables tie it together: a
 * worn record reaches a slot only if its key matches one of them.
 */
#include "client/windows/character/character_panel_model.h"

#include <algorithm>

#include "client/game/game_item.h"
#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {

// Listed in the order the slots are stacked on screen. The array size is part of the type declared
// in the header, so adding a slot means changing both places. Keys must be lower case, because
// equipped_map lowers the record's slot name before it is compared.
const std::array<DollSlot, 8> CharacterPanelModel::DOLL_LEFT{{
    {"helmet", "Elmo", "assets/ui/equip/helmet.png"},
    {"earring", "Brinco", "assets/ui/equip/earring.png"},
    {"amulet", "Amuleto", "assets/ui/equip/amulet.png"},
    {"shoulders", "Ombreiras", "assets/ui/equip/shoulders.png"},
    {"cape", "Capa", "assets/ui/equip/cape.png"},
    {"chest", "Peito", "assets/ui/equip/chest.png"},
    {"gloves", "Luvas", "assets/ui/equip/gloves.png"},
    {"ring_left", "Anel E", "assets/ui/equip/ring_left.png"},
}};
const std::array<DollSlot, 7> CharacterPanelModel::DOLL_RIGHT{{
    {"eyewear", "Óculos", "assets/ui/equip/eyewear.png"},
    {"wings", "Asas", "assets/ui/equip/wings.png"},
    {"legs", "Pernas", "assets/ui/equip/legs.png"},
    {"boots", "Botas", "assets/ui/equip/boots.png"},
    {"ring_right", "Anel D", "assets/ui/equip/ring_right.png"},
    {"shield", "Escudo", "assets/ui/equip/shield.png"},
    {"quiver", "Aljava", "assets/ui/equip/quiver.png"},
}};
const std::array<DollSlot, 2> CharacterPanelModel::DOLL_BOTTOM{{
    {"weapon", "Arma Principal", "assets/ui/equip/weapon.png"},
    {"offhand", "Mão Secundária", "assets/ui/equip/offhand.png"},
}};
// Tools are worn like any other item and go through the same map, so their bonuses count in the
// summary too.
const std::array<DollSlot, 4> CharacterPanelModel::DOLL_TOOLS{{
    {"tool_pickaxe", "Picareta", "assets/ui/equip/ghost_tool_pickaxe.png"},
    {"tool_hatchet", "Machado", "assets/ui/equip/ghost_tool_hatchet.png"},
    {"tool_sickle", "Foice", "assets/ui/equip/ghost_tool_sickle.png"},
    {"tool_rod", "Vara de Pesca", "assets/ui/equip/ghost_tool_rod.png"},
}};

std::vector<DollSlot> CharacterPanelModel::all_slots() {
  std::vector<DollSlot> out;
  out.insert(out.end(), DOLL_LEFT.begin(), DOLL_LEFT.end());
  out.insert(out.end(), DOLL_RIGHT.begin(), DOLL_RIGHT.end());
  out.insert(out.end(), DOLL_BOTTOM.begin(), DOLL_BOTTOM.end());
  out.insert(out.end(), DOLL_TOOLS.begin(), DOLL_TOOLS.end());
  return out;
}

// Builds the joined list on each call, but the returned view points at a string literal and stays
// valid after that list is gone. An unknown key gives an empty view.
std::string_view CharacterPanelModel::placeholder_icon(std::string_view key) {
  for (const DollSlot& s : all_slots())
    if (s.key == key) return s.placeholder;
  return {};
}

// Touch mode wins and the height is then not looked at. Otherwise the defaults hold and only the
// headings depend on height: 720 turns them off, 760 keeps them.
CharacterPanelModel::Layout CharacterPanelModel::layout_for(bool touch_compact, float screen_h) {
  Layout l;
  if (touch_compact) {
    l.headings = l.summary = l.hint = false;
    l.tab_font = 14;
    l.equip_slot = 36;
    l.bag_slot = 38;
    l.doll_w = 120;
    l.doll_h = 150;
    l.min_w = 580;
    l.min_h = 340;
    l.left_w = 230;
    l.bag_min_h = 200;
  } else if (screen_h < 760) {
    l.headings = false;
  }
  return l;
}

// Keys in the result are unique, so a reader may stop at the first match or take the last. A key
// without a doll slot is still kept in the map.
std::vector<std::pair<std::string, engine::Dict>> CharacterPanelModel::equipped_map(const engine::Dict& list) {
  std::vector<std::pair<std::string, engine::Dict>> out;
  if (!list.is_array()) return out;
  // A repeated key replaces the record in place, so the later record wins but keeps the earlier
  // one's position.
  auto put = [&out](const std::string& key, const engine::Dict& record) {
    for (auto& entry : out) {
      if (entry.first == key) {
        entry.second = record;
        return;
      }
    }
    out.emplace_back(key, record);
  };
  auto taken = [&out](std::string_view key) {
    return std::any_of(out.begin(), out.end(), [key](const auto& e) { return e.first == key; });
  };
  for (const engine::Dict& record : list) {
    if (!record.is_object()) continue;
    std::string key = engine::to_lower_ascii(GameItem::from_dict(record).equip_slot);
    // A general ring takes the left slot if it is free at that point, else the right. Three of
    // them in a row end with the first on the left and the third on the right, since the third
    // overwrites the second. An explicit "ring_left" listed earlier sends the first general ring
    // to the right.
    if (key == "ring") key = taken("ring_left") ? "ring_right" : "ring_left";
    put(key, record);
  }
  return out;
}

// Returns copies in bag order, without the entries that are not records.
std::vector<engine::Dict> CharacterPanelModel::filtered(const engine::Dict& bag, std::string_view filter) {
  std::vector<engine::Dict> out;
  if (!bag.is_array()) return out;
  for (const engine::Dict& record : bag) {
    if (!record.is_object()) continue;
    const GameItem item = GameItem::from_dict(record);
    const std::string type = engine::to_lower_ascii(item.item_type);
    // Starts as true, so "all" and any unknown filter word let each record through.
    bool keep = true;
    if (filter == "equip")
      keep = item.is_equippable();
    else if (filter == "consum")
      keep = item.is_consumable();
    else if (filter == "mat")
      keep = type == "material" || type == "tool";
    if (keep) out.push_back(record);
  }
  return out;
}

// The count is not capped: 35 records give "Espaço 35/36" in the normal colour, 36 turn it to the
// negative one, and 40 would read 40/36.
CharacterPanelModel::Footer CharacterPanelModel::footer(const engine::Dict& bag) {
  int count = 0;
  if (bag.is_array())
    for (const engine::Dict& record : bag) count += record.is_object() ? 1 : 0;
  return {engine::format("Espaço %d/%d", {count, BAG_SLOTS}), count >= BAG_SLOTS ? Palette::NEGATIVE : Palette::TEXT};
}

std::vector<CharacterPanelModel::Line> CharacterPanelModel::bonus_summary(
    const engine::Dict& character, const std::vector<std::pair<std::string, engine::Dict>>& equipped) {
  if (!character.is_object() || character.empty()) return {{{"Sem personagem", Palette::TEXT_DIM}}};
  // The position in this array is the only link between a bonus, its sum and its caption. Entries
  // 0 to 8 match CHIPS one by one, while 9 and 10 are the two defences with a line of their own.
  // The sums are 64-bit so that adding many int values does not overflow.
  int64_t sums[11] = {};
  for (const auto& entry : equipped) {
    const GameItem it = GameItem::from_dict(entry.second);
    const int values[11] = {it.bonus_str, it.bonus_agi, it.bonus_dex, it.bonus_int, it.bonus_luk, it.bonus_vit,
                            it.bonus_max_hp, it.bonus_max_mp, it.bonus_heal_power, it.phys_defense, it.magic_defense};
    for (int i = 0; i < 11; ++i) sums[i] += values[i];
  }
  std::vector<Line> lines;
  lines.push_back({{"Bônus do equipamento", Palette::GOLD_BRIGHT}});
  lines.push_back({{"Def Fís: ", Palette::GOLD},
                   {std::to_string(sums[9]), Palette::TEXT},
                   {"  ", Palette::TEXT},
                   {"Def Mág: ", Palette::GOLD},
                   {std::to_string(sums[10]), Palette::TEXT}});
  static constexpr const char* CHIPS[9] = {"FOR +%d", "AGI +%d", "DES +%d", "INT +%d", "SOR +%d",
                                           "VIT +%d", "HP +%d",  "MP +%d",  "Cura +%d%%"};
  Line chips;
  for (int i = 0; i < 9; ++i) {
    // The captions have a fixed plus sign, so sums of zero or less get no chip. The defences above
    // are shown even at zero.
    if (sums[i] <= 0) continue;
    // Only the healing entry is capped, and only after adding up: items with 30 and 35 sum to 65
    // and show as "Cura +50%".
    const int64_t shown = i == 8 ? std::min<int64_t>(sums[i], HEAL_CHIP_CAP) : sums[i];
    chips.push_back({engine::format(CHIPS[i], {shown}) + " ", Palette::SUCCESS_GREEN});
  }
  if (chips.empty()) chips.push_back({"Sem bônus de atributo", Palette::TEXT_FAINT});
  lines.push_back(std::move(chips));
  return lines;
}

std::string CharacterPanelModel::doll_signature(const engine::Dict& character,
                                                const std::vector<std::pair<std::string, engine::Dict>>& equipped) {
  std::string contents;
  // The slot key is part of the hashed text, so moving the same record to another slot changes the
  // signature. The order of the entries counts as well, so a reordered list leads to a new build.
  for (const auto& entry : equipped) contents += entry.first + "=" + engine::to_sorted_compact(entry.second) + ";";
  return engine::get_str(character, "name") + "|" + std::to_string(engine::fnv1a_64(contents));
}

// For these classes and subclasses the empty offhand slot shows the weapon picture. Both words are
// lowered first, so "Rogue" matches; either one is enough.
std::string_view CharacterPanelModel::placeholder_for(std::string_view key, const engine::Dict& character) {
  if (key == "offhand") {
    const std::string klass = engine::to_lower_ascii(engine::get_str(character, "class"));
    const std::string sub = engine::to_lower_ascii(engine::get_str(character, "subclass"));
    if (klass == "rogue" || klass == "barbarian" || sub == "duelist" || sub == "berserker" || sub == "bloodthirster")
      return placeholder_icon("weapon");
  }
  return placeholder_icon(key);
}

// The level is handed in by the caller and is not read from the character record.
std::string CharacterPanelModel::name_line(const engine::Dict& character, int level) {
  return engine::format("%s  Nv. %d", {engine::get_str(character, "name"), level});
}

}  // namespace client
