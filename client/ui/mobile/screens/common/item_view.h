#pragma once
// What the touch kit shows of an item record: its type name, equipment
// slot, filter category, kit rarity tier, slot filling and the item card's
// data. Every mobile economy screen reads items through here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "engine/core/types.h"

namespace engine {
class Texture;
}

namespace client {

class MSlot;

class ItemView {
 public:
  // Doubles as the bag's filter-chip index.
  enum class Category { ALL = 0, EQUIPMENT = 1, CONSUMABLE = 2, MATERIAL = 3 };

  struct Name {
    std::string_view key, text;
  };
  static constexpr std::array<Name, 10> TYPE_PT{{{"weapon", "Arma"},
                                                 {"armor", "Armadura"},
                                                 {"helmet", "Elmo"},
                                                 {"boots", "Botas"},
                                                 {"shield", "Escudo"},
                                                 {"accessory", "Acessório"},
                                                 {"consumable", "Consumível"},
                                                 {"material", "Material"},
                                                 {"currency", "Moeda"},
                                                 {"tool", "Ferramenta"}}};
  // In display order; only the heal power reads as a percentage.
  static constexpr std::array<Name, 9> BONUS{{{"bonusStr", "FOR"},
                                              {"bonusAgi", "AGI"},
                                              {"bonusDex", "DES"},
                                              {"bonusInt", "INT"},
                                              {"bonusLuk", "SOR"},
                                              {"bonusVit", "VIT"},
                                              {"bonusMaxHp", "HP máx"},
                                              {"bonusMaxMp", "MP máx"},
                                              {"bonusHealPower", "Poder de Cura"}}};
  static constexpr std::string_view PERCENT_BONUS = "bonusHealPower";

  static std::string type_name(std::string_view type);
  // Lower case; "" when the record has none.
  static std::string item_type(const engine::Dict& d);
  // Lower case; "" for none.
  static std::string equip_slot(const engine::Dict& d);
  static Category category(const engine::Dict& d);
  // The item icon service's picture; null for none.
  static std::shared_ptr<engine::Texture> icon(const engine::Dict& d);
  static RarityTier rarity(const engine::Dict& d);
  static int64_t quantity(const engine::Dict& d);
  // The count drawn on a slot: 0 (none) for a single item.
  static int64_t shown_quantity(const engine::Dict& d);
  // An empty record clears the slot.
  static void fill_slot(MSlot& slot, const engine::Dict& d);
  // The kit card's record. "icon_spec" carries the icon service's spec
  // (the card's own "icon" is an image path, left empty).
  static engine::Dict card(const engine::Dict& d, bool with_price = false, int hero_level = 1);
};

}  // namespace client
