/*
 * Turns an item's JSON file into an ItemData and derives the equipment test and the attribute text
 * from its fields. load reads the bytes, parses them and hands the object to from_dict, which
 * fills the fields key by key and sends the kind word through kind_from_string. A file that is
 * absent or does not parse gives nullopt and a warning, while a missing key or an unknown kind
 * word only falls back to a default.
 */
#include "client/hud/items/item_data.h"

#include "client/hud/item_icons.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

bool ItemData::is_equipment() const {
  // With no default case, a compiler can warn about a Kind added later; until it gets a case it
  // counts as not equipment.
  switch (kind) {
    case Kind::ARMA:
    case Kind::CAPACETE:
    case Kind::ARMADURA:
    case Kind::BOTAS:
    case Kind::ACESSORIO: return true;
    case Kind::CONSUMIVEL:
    case Kind::MISCELANEA: break;
  }
  return false;
}

std::string ItemData::get_attributes_text() const {
  struct Part {
    int value;
    std::string_view before, after;
  };
  const Part parts[] = {
      {bonus_health, "+", " Vida"},          {bonus_mana, "+", " Mana"},
      {bonus_strength, "+", " Força"},       {bonus_dexterity, "+", " Destreza"},
      {bonus_intelligence, "+", " Inteligência"}, {heal_amount, "Restaura ", " Vida"},
      {mana_amount, "Restaura ", " Mana"},
  };
  std::string out;
  for (const Part& p : parts) {
    // Only values above zero get a line. The line feed goes before every part but the first, so
    // none trails: health 10 and mana 5 give "+10 Vida", a line feed, "+5 Mana".
    if (p.value <= 0) continue;
    if (!out.empty()) out += '\n';
    out += p.before;
    out += std::to_string(p.value);
    out += p.after;
  }
  return out;
}

ItemData::Kind ItemData::kind_from_string(std::string_view word) {
  const std::string lower = engine::utf8_lower(word);
  // The index found is cast straight to Kind, so KIND_WORDS must keep the enum's order: "Arma" is
  // lowered to "arma", found at 1, and becomes Kind::ARMA.
  for (size_t i = 0; i < KIND_WORDS.size(); ++i)
    if (KIND_WORDS[i] == lower) return static_cast<Kind>(i);
  return Kind::MISCELANEA;
}

ItemData ItemData::from_dict(const engine::Dict& d) {
  using engine::get_int;
  using engine::get_str;
  ItemData it;
  it.id = get_str(d, "id", "");
  it.display_name = get_str(d, "display_name", "Item");
  it.description = get_str(d, "description", "");
  it.kind = kind_from_string(get_str(d, "kind", KIND_WORDS.back()));
  it.rarity = get_int(d, "rarity", 0);
  // Without an icon path nothing is loaded and the pointer stays null.
  if (std::string icon = get_str(d, "icon", ""); !icon.empty()) it.icon = item_icons::load(icon);
  it.max_stack = get_int(d, "max_stack", 1);
  it.price = get_int(d, "price", 0);
  it.bonus_health = get_int(d, "bonus_health", 0);
  it.bonus_mana = get_int(d, "bonus_mana", 0);
  it.bonus_strength = get_int(d, "bonus_strength", 0);
  it.bonus_dexterity = get_int(d, "bonus_dexterity", 0);
  it.bonus_intelligence = get_int(d, "bonus_intelligence", 0);
  it.heal_amount = get_int(d, "heal_amount", 0);
  it.mana_amount = get_int(d, "mana_amount", 0);
  return it;
}

std::optional<ItemData> ItemData::load(std::string_view resource) {
  const std::string path = std::string(resource) + ".json";
  auto bytes = engine::vfs::read(path);
  if (!bytes) {
    engine::log_warning("[ItemData] recurso ausente: " + path);
    return std::nullopt;
  }
  std::string error;
  auto d = engine::parse_object(*bytes, &error);
  if (!d) {
    engine::log_warning("[ItemData] recurso ilegível: " + path + " (" + error + ")");
    return std::nullopt;
  }
  return from_dict(*d);
}

}  // namespace client
