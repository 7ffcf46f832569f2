#pragma once
// The local item resource: a small item record shipped as a JSON file (the
// demo HUD's items, the local bag panel), with a kind, a rarity tier number
// for Rarity, an icon and attribute and healing values.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace engine {
class Texture;
}

namespace client {

class ItemData {
 public:
  enum class Kind : uint8_t { CONSUMIVEL, ARMA, CAPACETE, ARMADURA, BOTAS, ACESSORIO, MISCELANEA };
  // The words of "kind" in the resource files, by Kind.
  static constexpr std::array<std::string_view, 7> KIND_WORDS{"consumivel", "arma",      "capacete",  "armadura",
                                                              "botas",      "acessorio", "miscelanea"};
  static constexpr std::string_view DEMO_FOLDER = "resources/hud/items/";

  std::string id;
  std::string display_name = "Item";
  std::string description;
  Kind kind = Kind::MISCELANEA;
  int rarity = 0;
  std::shared_ptr<engine::Texture> icon;
  int max_stack = 1;
  int price = 0;
  // Attributes
  int bonus_health = 0;
  int bonus_mana = 0;
  int bonus_strength = 0;
  int bonus_dexterity = 0;
  int bonus_intelligence = 0;
  // Consumable
  int heal_amount = 0;
  int mana_amount = 0;

  bool is_equipment() const;
  bool is_stackable() const { return max_stack > 1; }
  // The non-zero values, one per line ("+%d Vida", …, "Restaura %d Mana").
  std::string get_attributes_text() const;

  // Fields from a record; missing or mistyped keys keep their defaults. The
  // icon is an asset path loaded through the item icon cache.
  static ItemData from_dict(const engine::Dict& d);
  // `resource` names the file without its extension
  // ("resources/hud/items/potion_health"); nullopt and one log line when it
  // is missing or not a JSON object.
  static std::optional<ItemData> load(std::string_view resource);
  static Kind kind_from_string(std::string_view word);
};

}  // namespace client
