#pragma once
// The item record of the whole client: the typed view of one server item
// dictionary, with its slot and damage names, predicates, sell price,
// tooltip mark-up and coin text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/game/rarity_system.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class GameItem {
 public:
  enum class ItemType : uint8_t { WEAPON, ARMOR, HELMET, BOOTS, SHIELD, ACCESSORY, CONSUMABLE, MATERIAL, CURRENCY, TOOL };
  enum class DamageType : uint8_t { PHYSICAL, MAGIC, PROJECTILE };
  enum class EquipSlot : uint8_t {
    NONE,
    WEAPON,
    HELMET,
    CHEST,
    LEGS,
    BOOTS,
    RING,
    AMULET,
    SHIELD,
    GLOVES,
    SHOULDERS,
    CAPE,
    EARRING,
    EYEWEAR,
    WINGS,
    OFFHAND,
    QUIVER,
    TOOL_PICKAXE,
    TOOL_HATCHET,
    TOOL_SICKLE,
    TOOL_ROD,
  };
  static constexpr int SLOT_COUNT = 21;

  static constexpr std::array<std::string_view, 10> ITEM_TYPE_WORDS{
      "weapon", "armor", "helmet", "boots", "shield", "accessory", "consumable", "material", "currency", "tool"};
  static constexpr std::array<std::string_view, 3> DAMAGE_TYPE_WORDS{"physical", "magic", "projectile"};
  static constexpr std::array<std::string_view, 3> DAMAGE_TYPE_NAMES{"Físico", "Mágico", "Projetil"};
  static constexpr std::array<engine::Color, 3> DAMAGE_TYPE_COLORS{{
      {0.86f, 0.4f, 0.2f},
      {0.4f, 0.6f, 1.0f},
      {0.3f, 0.9f, 0.4f},
  }};
  // By EquipSlot; NONE's word is "none".
  static constexpr std::array<std::string_view, SLOT_COUNT> SLOT_WORDS{
      "none",     "weapon",    "helmet", "chest",   "legs",    "boots",  "ring",
      "amulet",   "shield",    "gloves", "shoulders", "cape",  "earring", "eyewear",
      "wings",    "offhand",   "quiver", "tool_pickaxe", "tool_hatchet", "tool_sickle", "tool_rod"};
  static constexpr std::array<std::string_view, SLOT_COUNT> SLOT_NAMES{
      "—",         "Arma",      "Elmo",     "Peito",    "Pernas", "Botas",  "Anel",
      "Amuleto",   "Escudo",    "Luvas",    "Ombreiras", "Capa",  "Brinco", "Óculos",
      "Asas",      "Mão esquerda", "Aljava", "Picareta", "Machado", "Foice", "Vara de Pesca"};

  struct Price {
    std::string_view template_id;
    int64_t copper;
  };
  static constexpr std::array<Price, 28> SHOP_CATALOG_PRICES{{
      {"sword_iron", 15000},           {"dagger_t1", 6000},
      {"dagger_t2", 12000},            {"bow_elf", 18000},
      {"wand_t1", 8000},               {"book_t1", 7000},
      {"holy_book_t1", 7000},          {"staff_mystic", 21000},
      {"shield_iron", 10500},          {"helmet_steel", 9000},
      {"armor_leather", 7500},         {"gloves_leather", 5000},
      {"boots_elf", 6000},             {"pauldrons_iron", 10000},
      {"cape_wool", 4000},             {"ring_power", 12000},
      {"amulet_mystic", 13500},        {"potion_health", 3000},
      {"potion_mana", 3000},           {"pet_bait_carnivore_t1", 4000},
      {"pet_bait_herbivore_t1", 4000}, {"pet_bait_omnivore_t1", 4000},
      {"pet_collar_t1_basic", 8000},   {"pet_food_carnivore_t1", 2500},
      {"pet_food_herbivore_t1", 2500}, {"pet_food_omnivore_t1", 2500},
      {"earring_stud", 9000},          {"glasses_round", 9000},
  }};
  static constexpr std::string_view SHOPS_FILE = "data/shops.json";

  struct ClassName {
    std::string_view word;
    std::string_view name;
  };
  static constexpr std::array<ClassName, 9> CLASS_PT{{
      {"warrior", "Guerreiro"},
      {"paladin", "Paladino"},
      {"barbarian", "Bárbaro"},
      {"lancer", "Lanceiro"},
      {"archer", "Arqueiro"},
      {"rogue", "Assassino"},
      {"assassin", "Assassino"},
      {"mage", "Mago"},
      {"cleric", "Clérigo"},
  }};

  std::string id;
  std::string item_name;
  std::string icon;
  std::string rarity = "common";
  std::string item_type = "weapon";
  std::string equip_slot = "none";
  int level_req = 1;
  int phys_damage_min = 0, phys_damage_max = 0;
  int magic_damage_min = 0, magic_damage_max = 0;
  int proj_damage_min = 0, proj_damage_max = 0;
  std::string damage_type = "physical";
  int phys_defense = 0;
  int magic_defense = 0;
  int bonus_str = 0, bonus_agi = 0, bonus_dex = 0, bonus_int = 0, bonus_luk = 0, bonus_vit = 0;
  int bonus_max_hp = 0, bonus_max_mp = 0;
  int bonus_heal_power = 0;
  int heal_hp = 0, heal_mp = 0;
  std::string template_id;
  std::vector<std::string> allowed_classes;
  int durability = 100, max_durability = 100;
  int quantity = 1;
  int max_stack = 99;
  int64_t base_value = 0;

  static GameItem from_dict(const engine::Dict& d);
  // Exactly the 31 keys of the wire form, in order (durability and base
  // value are not written).
  engine::Dict to_dict() const;

  RaritySystem::Tier get_rarity_enum() const { return RaritySystem::from_string(rarity); }
  engine::Color get_rarity_color() const { return RaritySystem::get_color(get_rarity_enum()); }
  EquipSlot get_slot_enum() const { return slot_from_string(equip_slot); }
  DamageType get_damage_type_enum() const { return damage_type_from_string(damage_type); }
  bool is_equippable() const { return get_slot_enum() != EquipSlot::NONE; }
  bool is_weapon() const { return get_slot_enum() == EquipSlot::WEAPON; }
  bool is_consumable() const;
  // (minimum, maximum) of the range the damage type picks.
  std::pair<int, int> get_damage_range() const;

  // An empty class means the selected hero's class.
  bool class_ok(std::string_view klass = {}) const;
  std::string allowed_classes_text() const;
  // Copper for one unit; at least 1.
  int64_t get_sell_price() const;
  // `compare` is the item to compare with (usually the one equipped in the
  // same slot); empty for none.
  std::string get_tooltip_bbcode(const engine::Dict& compare = engine::Dict()) const;
  static std::string format_coins(int64_t copper);

  // Any case; any other word is NONE / PHYSICAL.
  static EquipSlot slot_from_string(std::string_view word);
  static DamageType damage_type_from_string(std::string_view word);
  static std::string_view slot_name(EquipSlot slot) { return SLOT_NAMES[static_cast<size_t>(slot)]; }
  static std::string_view damage_type_name(DamageType t) { return DAMAGE_TYPE_NAMES[static_cast<size_t>(t)]; }
  static engine::Color damage_type_color(DamageType t) { return DAMAGE_TYPE_COLORS[static_cast<size_t>(t)]; }
  // "#rrggbb", lower case, each channel rounded to the nearest of 255 steps.
  static std::string hex_color(const engine::Color& c);

  // The lowest shop buying price of a template (the built-in catalogue and
  // data/shops.json, read once per run), or 0 when no shop sells it.
  static int64_t shop_price(std::string_view template_id);
  // Forgets the shared tables (definition lookups, shop prices) so the next
  // query builds them again; for tests.
  static void reset_shared_tables();

 private:
  std::string classes_text(bool escape_unknown) const;
};

}  // namespace client
