#pragma once
// The icon of an item dictionary. A fixed order of rules (explicit map,
// life-skill items, equipment slots with icon series picked by tier,
// consumables, material words) turns the dictionary into an icon spec, a
// short text naming one image or one 32 × 32 cell of a sheet or atlas; the
// image is then loaded or cut and kept in a bounded cache.
//
// Specs: "sheet:NAME:CELL", "atlas:NAME:COLUMN:ROW", "ls:FORM:COLUMN",
// "equip:NAME", "item:NAME"; any other text gives no image.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace engine {
class Texture;
}

namespace client::item_icons {

inline constexpr std::string_view ICONS_FILE = "data/item_icons.json";
inline constexpr std::string_view INDEX_FILE = "data/item_icon_index.json";
inline constexpr std::string_view FORMS_FILE = "data/item_icon_forms.json";
inline constexpr int CELL = 32;
inline constexpr size_t CACHE_MAX = 400;
inline constexpr size_t CACHE_TRIM = 100;

struct Entry {
  std::string_view key;
  int value;
};
inline constexpr std::array<Entry, 4> TOOL_ROW{{{"pickaxe", 0}, {"hatchet", 1}, {"sickle", 2}, {"rod", 3}}};
inline constexpr std::array<Entry, 6> ORE_SPECIES_COL{{
    {"copper_tin", 0}, {"iron", 1}, {"silver", 2}, {"bog_iron", 11}, {"sandstone_gold", 12}, {"obsidian", 13}}};
// Cells of the "potions" sheet by tier 1..11.
inline constexpr std::array<int, 11> POTION_HEALTH_CELLS{24, 17, 0, 8, 10, 33, 41, 51, 26, 42, 47};
inline constexpr std::array<int, 11> POTION_MANA_CELLS{36, 1, 9, 18, 34, 45, 25, 19, 60, 35, 13};
inline constexpr std::array<int, 11> MEAL_CELLS{4, 15, 23, 31, 32, 50, 53, 59, 46, 6, 29};

struct ExactForm {
  std::string_view key, form;
  int column;
};
inline constexpr std::array<ExactForm, 5> LS_EXACT{{
    {"pet_stable_slot", "pet_stable_slot", 0},
    {"pet_name_tag", "pet_name_tag", 0},
    {"craft_xp_lamp_small", "lamp", 0},
    {"craft_xp_lamp_medium", "lamp", 3},
    {"craft_xp_lamp_large", "lamp", 8},
}};
struct PrefixForm {
  std::string_view prefix, form;
};
// Tried in this order (longer prefixes before the ones they contain).
inline constexpr std::array<PrefixForm, 18> LS_PREFIX{{
    {"scroll_enchant_protect_t", "scroll_protect"},
    {"scroll_enchant_t", "scroll_enchant"},
    {"schematic_common_t", "schematic_common"},
    {"schematic_master_t", "schematic_master"},
    {"gem_raw_t", "gem_raw"},
    {"gem_t", "gem"},
    {"plank_t", "plank"},
    {"fiber_t", "fiber"},
    {"meat_t", "meat"},
    {"core_t", "core"},
    {"pelt_t", "pelt"},
    {"leather_t", "leather"},
    {"cloth_t", "cloth"},
    {"bar_t", "bar"},
    {"pet_bait_", "pet_bait"},
    {"pet_food_", "pet_food"},
    {"pet_collar_", "pet_collar"},
    {"pet_revive_t", "pet_revive"},
}};

// The icon of an item dictionary, or null.
std::shared_ptr<engine::Texture> for_item(const engine::Dict& item);
// The same operation under its Portuguese name.
std::shared_ptr<engine::Texture> para_item(const engine::Dict& item);
// The icon spec of an item dictionary ("" when no rule applies).
std::string spec_for(const engine::Dict& item);
// The image a spec names, or null.
std::shared_ptr<engine::Texture> image_for_spec(std::string_view spec);
// The cached image loader: an asset path to its image, or null (a missing
// file is remembered and logged once).
std::shared_ptr<engine::Texture> load(std::string_view path);

// The item's tier: the number after the first "_t" followed by digits in
// the lower-cased key, else max(1, levelReq div 10 + 1).
int tier_of(std::string_view key, int level_req);
// 0..63, the same for the same key in every run.
int hash_cell(std::string_view key);

size_t cache_size();
bool cache_has(std::string_view key);
// Drops the cache and the rule files, so the next request reads them again
// (tests, and after mounting a pack that brings new ones).
void forget_all();

}  // namespace client::item_icons
