#pragma once
// The HUD gallery's rules, free of widgets: its seventeen pages, which page an
// index or a key shows, and the sample records each page feeds its windows
// (the same shapes the server's messages have).
#include <optional>
#include <span>
#include <string_view>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client::dev::hud_gallery {

inline constexpr const char* HUD_GALLERY_SCENE = "scripts/hud/hud_gallery";

enum class Page {
  Pet,
  PetExtras,
  Menu,
  Stats,
  Character,
  AbilityBar,
  QuickUse,
  SkillTree,
  Monsters,
  Crafting,
  TopBar,
  Enchanting,
  Telegraphs,
  Shop,
  Auction,
  Bank,
  Trade,
};
inline constexpr int PAGE_COUNT = 17;

// How long the telegraph page waits before its two casts lock.
inline constexpr double LOCK_AFTER_S = 3.5;

// Short names of the pages in order, for logs and the page caption.
std::span<const std::string_view> page_titles();

// Any index lands on a page: below the first gives the first, past the last
// gives the last.
int clamp_page(int index);

// Keys 1 to 9 show the first nine pages; any other key none.
std::optional<int> page_for_key(int keycode);

// PageUp and PageDown step one page back or on, stopping at the ends; other
// keys none.
std::optional<int> page_for_step(int current, int keycode);

inline constexpr int KEY_PAGE_UP = 75 | (1 << 30);
inline constexpr int KEY_PAGE_DOWN = 78 | (1 << 30);

// ---- sample records

engine::Dict sample_pet();
// Three pets for the stable, the first the active one.
engine::Dict stable_pets();
inline constexpr const char* ACTIVE_PET = "p1";
engine::Dict capture_target();

engine::Dict stats_record();
// The character the session hub holds when it holds none.
engine::Dict sample_character();
engine::Dict character_bag();
engine::Dict character_equipment();

// Mana the ability bar page sets on the HUD hub, and its five skills.
inline constexpr int ABILITY_MANA = 30, ABILITY_MANA_MAX = 100;
engine::Dict ability_skills();
// One frame after the bar is built: which slot cools down, which is greyed
// and which is lit.
inline constexpr int COOLDOWN_SLOT = 1, UNAVAILABLE_SLOT = 3, ACTIVE_SLOT = 4;
inline constexpr double COOLDOWN_S = 8.0;

engine::Dict quick_items();
// The template ids bound to the quick slots in order ("" empty).
std::span<const std::string_view> quick_slots();

engine::Dict skill_tree();
engine::Dict monsters();
// The holder position of the i-th monster.
engine::Vector2 monster_spot(int i);

engine::Dict crafting_data();
engine::Dict enchant_items();
inline constexpr const char* ENCHANT_SELECTED = "s1";

// The six cast starts of the telegraph page and the two locks after.
engine::Dict telegraph_starts();
engine::Dict telegraph_locks();

// The eight rows of the merchants' pages.
struct ShopRow {
  std::string_view template_id, name, rarity;
  int64_t price;
  std::string_view description, type, slot;
};
std::span<const ShopRow> shop_rows();

inline constexpr const char* SHOP_NPC = "capital_npc_03";
engine::Dict shop_state();
engine::Dict auction_results();
// Bag items made from rows `from`..`to` (the end clipped to the table).
engine::Dict bag_items(int from, int to);

inline constexpr int64_t BANK_GOLD = 125430, BAG_GOLD = 2530;
engine::Dict bank_items();

inline constexpr const char* TRADE_PARTNER_USER = "lia_arqueira";
inline constexpr const char* TRADE_PARTNER_NAME = "Lia";
inline constexpr int64_t TRADE_GOLD_MINE = 500, TRADE_GOLD_PARTNER = 12000;
engine::Dict trade_offer_mine();
engine::Dict trade_offer_partner();

}  // namespace client::dev::hud_gallery
