/*
 * Holds the desktop colours as compile-time constants and declares the functions that choose among
 * them. Callers either use a constant directly, pass a game key or health fraction to a lookup, or
 * fetch a constant through its name as text. That last path reads a table kept beside the
 * constants, so a colour added to one must be added to the other. The lookups that take game keys
 * hand back a default for an unknown key, whereas by_name reports a miss as an empty optional.
 */
#pragma once
// The desktop interface's colours: one colour means one thing everywhere.
// A class of constants and pure lookups; it has no instance and no state.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

// Channels are fractions from 0 to 1, in the order red, green, blue, with alpha as an optional
// fourth value. Several constants share a value under different names; they are separate literals,
// so changing one leaves its twin as it was.
class Palette {
 public:
  using Color = engine::Color;

  // Deleted so that the class serves only as a scope for its static members.
  Palette() = delete;

  static constexpr Color BG_DEEPEST{0.039f, 0.043f, 0.055f};
  static constexpr Color BG_BASE{0.063f, 0.071f, 0.086f};
  static constexpr Color BG_PANEL{0.086f, 0.098f, 0.125f};
  static constexpr Color BG_ELEVATED{0.118f, 0.133f, 0.169f};
  // The same value as BG_PANEL; likewise BG_SLOT equals BG_BASE and BG_INPUT equals BG_DEEPEST.
  static constexpr Color BG_MODAL{0.086f, 0.098f, 0.125f};
  static constexpr Color BG_SLOT{0.063f, 0.071f, 0.086f};
  static constexpr Color BG_INPUT{0.039f, 0.043f, 0.055f};
  static constexpr Color GOLD_DARK{0.604f, 0.451f, 0.157f};
  // Also what role_color returns for an unknown role, so a change here shows there too.
  static constexpr Color GOLD{0.784f, 0.635f, 0.29f};
  static constexpr Color GOLD_BRIGHT{0.941f, 0.824f, 0.478f};
  // Translucent at 0.35, so the result on screen depends on what lies beneath.
  static constexpr Color GOLD_GLOW{0.992f, 0.835f, 0.247f, 0.35f};
  static constexpr Color BRONZE{0.369f, 0.231f, 0.145f};
  static constexpr Color STONE{0.239f, 0.216f, 0.188f};
  static constexpr Color STONE_DARK{0.165f, 0.149f, 0.133f};
  static constexpr Color TEXT{0.949f, 0.91f, 0.816f};
  static constexpr Color TEXT_DIM{0.722f, 0.659f, 0.533f};
  static constexpr Color TEXT_FAINT{0.478f, 0.416f, 0.322f};
  static constexpr Color PARCHMENT{0.831f, 0.769f, 0.627f};
  // Health is drawn in reds: the "green" band is a red on purpose.
  static constexpr Color HP_GREEN{0.761f, 0.227f, 0.165f};
  // The real green, for use where HP_GREEN would come out red.
  static constexpr Color SUCCESS_GREEN{0.373f, 0.706f, 0.294f};
  // With HP_GREEN and HP_RED this forms the set hp_color_for_pct picks from; the red channel falls
  // from 0.784 here to 0.478 in HP_RED.
  static constexpr Color HP_YELLOW{0.784f, 0.471f, 0.165f};
  static constexpr Color HP_RED{0.478f, 0.106f, 0.106f};
  static constexpr Color NEGATIVE{0.902f, 0.361f, 0.298f};
  static constexpr Color MP_BLUE{0.227f, 0.525f, 0.816f};
  static constexpr Color MP_BLUE_BRT{0.498f, 0.769f, 0.957f};
  static constexpr Color XP_GOLD{0.847f, 0.678f, 0.227f};
  static constexpr Color DMG_PHYS{1.0f, 0.404f, 0.255f};
  static constexpr Color DMG_CRIT{1.0f, 0.835f, 0.102f};
  static constexpr Color DMG_HEAL{0.298f, 0.882f, 0.298f};
  static constexpr Color DMG_MANA{0.298f, 0.58f, 1.0f};
  static constexpr Color DMG_MISS{0.745f, 0.745f, 0.745f};
  // Doubles as the fallback of rarity_color, so an unknown rarity cannot be told from a common one
  // by its colour.
  static constexpr Color RARITY_COMMON{0.62f, 0.62f, 0.62f};
  static constexpr Color RARITY_UNCOMMON{0.298f, 0.788f, 0.298f};
  static constexpr Color RARITY_RARE{0.298f, 0.498f, 0.949f};
  static constexpr Color RARITY_EPIC{0.686f, 0.298f, 0.882f};
  static constexpr Color RARITY_LEGENDARY{1.0f, 0.686f, 0.102f};
  static constexpr Color BUFF_GOOD{0.2f, 0.42f, 0.2f};
  static constexpr Color BUFF_BAD{0.58f, 0.18f, 0.18f};
  static constexpr Color NET_WARN{0.941f, 0.753f, 0.188f};
  static constexpr Color NET_OFF{0.45f, 0.4f, 0.38f};
  // Nearly opaque at 0.9, unlike NET_WARN and NET_OFF, which give no alpha of their own.
  static constexpr Color NET_BG{0.18f, 0.13f, 0.1f, 0.9f};
  // Shares the grey of RARITY_COMMON and is the fallback of element_color.
  static constexpr Color ELEM_NONE{0.62f, 0.62f, 0.62f};
  static constexpr Color ELEM_FIRE{0.949f, 0.298f, 0.137f};
  static constexpr Color ELEM_WATER{0.255f, 0.467f, 0.843f};
  static constexpr Color ELEM_ICE{0.467f, 0.835f, 0.949f};
  static constexpr Color ELEM_WIND{0.69f, 0.949f, 0.69f};
  static constexpr Color ELEM_EARTH{0.58f, 0.42f, 0.255f};
  static constexpr Color ELEM_LIGHTNING{0.949f, 0.835f, 0.255f};
  static constexpr Color ELEM_HOLY{1.0f, 0.949f, 0.69f};
  static constexpr Color ELEM_SHADOW{0.42f, 0.255f, 0.58f};
  static constexpr Color ELEM_POISON{0.42f, 0.745f, 0.255f};
  static constexpr Color ELEM_BLEED{0.745f, 0.137f, 0.137f};
  static constexpr Color ELEM_ARCANE{0.69f, 0.467f, 0.949f};
  // Black at 0.55 darkens without hiding: a channel of 0.8 beneath it comes out as 0.8 * 0.45 =
  // 0.36 in ordinary alpha blending.
  static constexpr Color OVERLAY{0.0f, 0.0f, 0.0f, 0.55f};
  static constexpr Color SHADOW{0.0f, 0.0f, 0.0f, 0.45f};
  static constexpr Color RANK_SILVER{0.784f, 0.803f, 0.843f};
  static constexpr Color RANK_BRONZE{0.804f, 0.498f, 0.29f};

  // One row of the table below. The table has to follow the colour constants, since a static
  // member's initializer can use only names already declared. Its size is written out: a new
  // colour needs its constant, its row and the count raised from 57, and a row beyond the count
  // does not compile.
  struct NamedColor {
    // Must repeat the constant's spelling exactly, because by_name compares with case and a
    // misspelt row would simply never be found.
    std::string_view name;
    Color color;
  };

  // Every named colour, in its canonical order, for fetching by constant name.
  static constexpr std::array<NamedColor, 57> NAMED_COLORS{{
      {"BG_DEEPEST", BG_DEEPEST},
      {"BG_BASE", BG_BASE},
      {"BG_PANEL", BG_PANEL},
      {"BG_ELEVATED", BG_ELEVATED},
      {"BG_MODAL", BG_MODAL},
      {"BG_SLOT", BG_SLOT},
      {"BG_INPUT", BG_INPUT},
      {"GOLD_DARK", GOLD_DARK},
      {"GOLD", GOLD},
      {"GOLD_BRIGHT", GOLD_BRIGHT},
      {"GOLD_GLOW", GOLD_GLOW},
      {"BRONZE", BRONZE},
      {"STONE", STONE},
      {"STONE_DARK", STONE_DARK},
      {"TEXT", TEXT},
      {"TEXT_DIM", TEXT_DIM},
      {"TEXT_FAINT", TEXT_FAINT},
      {"PARCHMENT", PARCHMENT},
      {"HP_GREEN", HP_GREEN},
      {"SUCCESS_GREEN", SUCCESS_GREEN},
      {"HP_YELLOW", HP_YELLOW},
      {"HP_RED", HP_RED},
      {"NEGATIVE", NEGATIVE},
      {"MP_BLUE", MP_BLUE},
      {"MP_BLUE_BRT", MP_BLUE_BRT},
      {"XP_GOLD", XP_GOLD},
      {"DMG_PHYS", DMG_PHYS},
      {"DMG_CRIT", DMG_CRIT},
      {"DMG_HEAL", DMG_HEAL},
      {"DMG_MANA", DMG_MANA},
      {"DMG_MISS", DMG_MISS},
      {"RARITY_COMMON", RARITY_COMMON},
      {"RARITY_UNCOMMON", RARITY_UNCOMMON},
      {"RARITY_RARE", RARITY_RARE},
      {"RARITY_EPIC", RARITY_EPIC},
      {"RARITY_LEGENDARY", RARITY_LEGENDARY},
      {"BUFF_GOOD", BUFF_GOOD},
      {"BUFF_BAD", BUFF_BAD},
      {"NET_WARN", NET_WARN},
      {"NET_OFF", NET_OFF},
      {"NET_BG", NET_BG},
      {"ELEM_NONE", ELEM_NONE},
      {"ELEM_FIRE", ELEM_FIRE},
      {"ELEM_WATER", ELEM_WATER},
      {"ELEM_ICE", ELEM_ICE},
      {"ELEM_WIND", ELEM_WIND},
      {"ELEM_EARTH", ELEM_EARTH},
      {"ELEM_LIGHTNING", ELEM_LIGHTNING},
      {"ELEM_HOLY", ELEM_HOLY},
      {"ELEM_SHADOW", ELEM_SHADOW},
      {"ELEM_POISON", ELEM_POISON},
      {"ELEM_BLEED", ELEM_BLEED},
      {"ELEM_ARCANE", ELEM_ARCANE},
      {"OVERLAY", OVERLAY},
      {"SHADOW", SHADOW},
      {"RANK_SILVER", RANK_SILVER},
      {"RANK_BRONZE", RANK_BRONZE},
  }};

  // Text lookups compare their argument in ASCII lower case; none fails.
  static Color rarity_color(std::string_view rarity);    // else RARITY_COMMON
  static Color element_color(std::string_view element);  // else ELEM_NONE
  // Returns an owned string, so the caller may keep it or build on it without regard to the
  // tables.
  static std::string element_name(std::string_view element);    // else "—"
  // A category without a row still yields readable text, made from its own key rather than
  // translated.
  static std::string category_name(std::string_view category);  // else the category as words
  // The known roles are "dps", "tank", "support" and "control".
  static Color role_color(std::string_view role);               // else GOLD
  // Desktop health bands: above 0.5, above 0.25, the rest.
  static Color hp_color_for_pct(double pct);

  // A named colour by its exact constant name ("ELEM_WIND"); none for a name
  // that is not one of NAMED_COLORS.
  static std::optional<Color> by_name(std::string_view name);

  // An identifier written as capitalised words: "auto_attackRanged2x" gives
  // "Auto Attack Ranged 2x". Also names class icons.
  static std::string as_words(std::string_view text);
};

}  // namespace client
