/*
 * Turns the game's words (weapon, element, craft, class, biome number, context) into sound names,
 * decibel offsets and cool-downs by looking them up in constant tables. Text keys go through one
 * linear search and biome numbers through one clamp, so an unknown input ends in a fallback and
 * not in an error. Some lookups feed others: a class gives a weapon, which then gives a swing and
 * a hit. Nothing here changes at run time, and the returned views of table text stay valid for the
 * whole run. Two small conversions, for loop length and volume, close the file.
 */
#include "client/audio/audio_tables.h"

#include <array>
#include <cmath>
#include <utility>

namespace client::audio {
namespace {

// Matches the whole key, case included, and returns the first row that fits, or null. The pointer
// leads into the table itself, so the table must outlive it; the constants below do. If a table's
// written size exceeds its rows, the rest are filled with empty keys that a lookup of an empty key
// would match, so change the size together with the rows.
template <class V, size_t N>
const V* find(const std::array<std::pair<std::string_view, V>, N>& table, std::string_view key) {
  for (const auto& row : table)
    if (row.first == key) return &row.second;
  return nullptr;
}

// Cool-downs in milliseconds, keyed by the full sound name with its folder. Only exceptions need a
// row: "sfx/ui/error" gives 250, while "sfx/ui/click" has none and gets MIN_GAP_MS.
constexpr std::array<std::pair<std::string_view, int>, 40> GAP = {{
    {"sfx/combat/hurt", 140},
    {"sfx/combat/monster_growl", 900},
    {"sfx/combat/monster_die", 120},
    {"sfx/combat/crit", 90},
    {"sfx/ui/quest", 1500},
    {"sfx/ui/coin", 120},
    {"sfx/ui/levelup", 1500},
    {"sfx/ui/levelup_remote", 1500},
    {"sfx/ui/error", 250},
    {"sfx/ui/equip", 150},
    {"sfx/ui/notify", 300},
    {"sfx/ui/potion", 300},
    {"sfx/ui/pickup", 90},
    {"sfx/ui/craft_levelup", 2000},
    {"sfx/world/bell", 4000},
    {"sfx/world/anvil", 500},
    {"sfx/world/door", 400},
    {"sfx/world/chest", 400},
    {"sfx/world/gather_hit_ore", 150},
    {"sfx/world/gather_hit_tree", 150},
    {"sfx/world/gather_hit_herb", 150},
    {"sfx/world/gather_hit_fish", 150},
    {"sfx/world/gather_perfect", 300},
    {"sfx/world/gather_depleted_ore", 800},
    {"sfx/world/gather_depleted_tree", 800},
    {"sfx/world/gather_depleted_fish", 800},
    {"sfx/world/gather_depleted_herb", 800},
    {"sfx/skill/heal_bloom", 120},
    {"sfx/skill/resurrection", 1500},
    {"sfx/skill/holy_hammer", 100},
    {"sfx/skill/holy_lance", 80},
    {"sfx/skill/war_banner", 600},
    {"sfx/skill/vanish_smoke", 150},
    {"sfx/skill/stun_stars", 200},
    {"sfx/skill/armor_break", 120},
    {"sfx/skill/fire_nova", 200},
    {"sfx/skill/lightning_bolt", 150},
    {"sfx/skill/poison_cloud", 300},
    {"sfx/aura/equip_gold", 5000},
    {"sfx/aura/equip_red", 5000},
}};

// Decibel offsets by bare family name. The same names stand under "sfx/skill/" in GAP and
// ALL_SOUNDS, so a new family needs its sound listed there too.
constexpr std::array<std::pair<std::string_view, float>, 11> SKILL_FAMILY = {{
    {"heal_bloom", -8},
    {"resurrection", -6},
    {"holy_hammer", -3},
    {"holy_lance", -4},
    {"war_banner", -7},
    {"vanish_smoke", -7},
    {"stun_stars", -6},
    {"armor_break", -3},
    {"fire_nova", -4},
    {"lightning_bolt", -4},
    {"poison_cloud", -9},
}};

// Folds many elements into the seven that have a sound under "sfx/spell/": both "frost" and
// "water" become "ice".
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> ELEMENT_SPELL = {{
    {"fire", "fire"},
    {"ice", "ice"},
    {"frost", "ice"},
    {"lightning", "lightning"},
    {"thunder", "lightning"},
    {"holy", "holy"},
    {"light", "holy"},
    {"dark", "dark"},
    {"shadow", "dark"},
    {"arcane", "arcane"},
    {"nature", "nature"},
    {"poison", "nature"},
    {"earth", "nature"},
    {"water", "ice"},
    {"wind", "arcane"},
    {"physical", "arcane"},
}};

// The values are bare names from two folders: "arcane" for the staff is listed under "sfx/spell/",
// the others under "sfx/combat/". A caller has to pick the folder to match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> WEAPON_SWING = {{
    {"sword", "swing"},
    {"dagger", "swing"},
    {"spear", "swing"},
    {"axe", "swing_heavy"},
    {"mace", "swing_heavy"},
    {"blunt", "swing_heavy"},
    {"bow", "bow_shot"},
    {"staff", "arcane"},
}};

// Grouped differently from the swings: an axe swings as "swing_heavy" but lands as "hit_metal",
// while a mace is "swing_heavy" and "hit_blunt".
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> WEAPON_HIT = {{
    {"sword", "hit_metal"},
    {"dagger", "hit_metal"},
    {"spear", "hit_metal"},
    {"axe", "hit_metal"},
    {"mace", "hit_blunt"},
    {"blunt", "hit_blunt"},
    {"staff", "hit_blunt"},
    {"bow", "arrow_hit"},
}};

// Brings the different words for a craft down to four kinds: ore, tree, fish and herb. The volume
// and event tables know only those kinds, so "mining" must pass through here first; given directly
// to gather_db it finds no row and yields 0 dB.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> GATHER_CRAFT = {{
    {"ore", "ore"},
    {"mining", "ore"},
    {"mine", "ore"},
    {"tree", "tree"},
    {"woodcut", "tree"},
    {"chop", "tree"},
    {"fish", "fish"},
    {"fishing", "fish"},
    {"herb", "herb"},
    {"herbalism", "herb"},
}};

constexpr std::array<std::pair<std::string_view, float>, 4> GATHER_DB = {{
    {"ore", -4},
    {"tree", -4},
    {"herb", -8},
    {"fish", -7},
}};
constexpr std::array<std::pair<std::string_view, float>, 4> GATHER_DEPLETED_DB = {{
    {"ore", -3},
    {"tree", -3},
    {"herb", -8},
    {"fish", -5},
}};

// Takes the kind or the craft's name and gives the ending used by the "sfx/ui/craft_levelup_"
// sounds, so "ore" and "mining" both give "mining". It accepts fewer words than GATHER_CRAFT:
// "mine" and "chop" have no row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> CRAFT_LV = {{
    {"ore", "mining"},
    {"mining", "mining"},
    {"tree", "woodcut"},
    {"woodcut", "woodcut"},
    {"fish", "fishing"},
    {"fishing", "fishing"},
    {"herb", "herb"},
    {"herbalism", "herb"},
}};

constexpr std::array<std::string_view, 8> AURA_STYLES = {"fire", "water", "lightning", "shadow",
                                                          "holy", "nature", "blood", "wind"};
constexpr std::array<std::string_view, 7> TERRAIN_STEP = {"", "", "", "", "", "stone", "stone"};
// This table and the next two are parallel, with the biome number as the index: 5 gives "marsh",
// "ambient/swamp" and "music/swamp". Reordering one without the others would mix the sounds of
// different biomes.
constexpr std::array<std::string_view, 7> BIOME_STEP = {"grass", "dirt", "snow", "dirt", "grass", "marsh", "sand"};
constexpr std::array<std::string_view, 7> BIOME_AMBIENT = {"ambient/spring", "ambient/autumn", "ambient/winter",
                                                            "ambient/dark",   "ambient/summer", "ambient/swamp",
                                                            "ambient/desert"};
constexpr std::array<std::string_view, 7> BIOME_MUSIC = {"music/field_day", "music/field_day", "music/winter",
                                                          "music/dark_zone", "music/field_day", "music/swamp",
                                                          "music/desert"};

// The first row doubles as the fallback of context_row, so it has to stay first.
constexpr std::array<ContextRow, 4> CONTEXTS = {{
    {"", "", "", 16000, true, false},
    {"village", "ambient/village", "music/village", 16000, true, false},
    {"cave", "ambient/cave", "music/cave", 9000, false, true},
    {"interior", "ambient/interior", "music/village", 2500, false, true},
}};

// Each weapon named here has a row in both weapon tables: "paladin" gives "mace", which swings as
// "swing_heavy" and hits as "hit_blunt".
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> CLASS_WEAPON = {{
    {"warrior", "sword"},
    {"archer", "bow"},
    {"mage", "staff"},
    {"rogue", "dagger"},
    {"paladin", "mace"},
    {"barbarian", "axe"},
    {"lancer", "spear"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> WEATHER_BY_BIOME = {{
    {"winter", "wind"},
    {"desert", "wind"},
    {"rocky", "wind"},
    {"swamp", "rain"},
    {"undead", "wind"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> GATHER_EVENT = {{
    {"ore", "mine"},
    {"tree", "chop"},
    {"fish", "fish"},
    {"herb", "herb"},
}};

// Kept by hand, without file endings; nothing here checks it against the tables above, so a sound
// added there must be added here and the size raised.
constexpr std::array<std::string_view, 126> ALL_SOUNDS = {
    "sfx/combat/hurt", "sfx/combat/monster_growl", "sfx/combat/monster_die", "sfx/combat/death",
    "sfx/combat/crit", "sfx/combat/block", "sfx/combat/hit_flesh", "sfx/combat/hit_metal", "sfx/combat/hit_blunt",
    "sfx/combat/arrow_hit", "sfx/combat/swing", "sfx/combat/swing_heavy", "sfx/combat/bow_shot",
    "sfx/spell/fire", "sfx/spell/ice", "sfx/spell/lightning", "sfx/spell/holy", "sfx/spell/dark",
    "sfx/spell/nature", "sfx/spell/arcane", "sfx/spell/heal", "sfx/spell/buff", "sfx/spell/debuff",
    "sfx/spell/explosion",
    "sfx/skill/heal_bloom", "sfx/skill/resurrection", "sfx/skill/holy_hammer", "sfx/skill/holy_lance",
    "sfx/skill/war_banner", "sfx/skill/vanish_smoke", "sfx/skill/stun_stars", "sfx/skill/armor_break",
    "sfx/skill/fire_nova", "sfx/skill/lightning_bolt", "sfx/skill/poison_cloud",
    "sfx/ui/click", "sfx/ui/open", "sfx/ui/close", "sfx/ui/notify", "sfx/ui/error", "sfx/ui/pickup", "sfx/ui/coin",
    "sfx/ui/equip", "sfx/ui/quest", "sfx/ui/potion", "sfx/ui/levelup", "sfx/ui/levelup_remote",
    "sfx/ui/craft_levelup", "sfx/ui/craft_levelup_mining", "sfx/ui/craft_levelup_woodcut",
    "sfx/ui/craft_levelup_fishing", "sfx/ui/craft_levelup_herb",
    "sfx/world/chest", "sfx/world/door", "sfx/world/mine", "sfx/world/chop", "sfx/world/splash", "sfx/world/anvil",
    "sfx/world/bell", "sfx/world/thunder", "sfx/world/gather_hit_ore", "sfx/world/gather_hit_tree",
    "sfx/world/gather_hit_herb", "sfx/world/gather_hit_fish", "sfx/world/gather_perfect",
    "sfx/world/gather_depleted_ore", "sfx/world/gather_depleted_tree", "sfx/world/gather_depleted_herb",
    "sfx/world/gather_depleted_fish",
    "sfx/step/grass", "sfx/step/dirt", "sfx/step/snow", "sfx/step/marsh", "sfx/step/sand", "sfx/step/stone",
    "sfx/step/wood",
    "sfx/aura/in_fire", "sfx/aura/in_water", "sfx/aura/in_lightning", "sfx/aura/in_shadow", "sfx/aura/in_holy",
    "sfx/aura/in_nature", "sfx/aura/in_blood", "sfx/aura/in_wind",
    "sfx/aura/out_fire", "sfx/aura/out_water", "sfx/aura/out_lightning", "sfx/aura/out_shadow", "sfx/aura/out_holy",
    "sfx/aura/out_nature", "sfx/aura/out_blood", "sfx/aura/out_wind",
    "sfx/aura/loop_fire", "sfx/aura/loop_water", "sfx/aura/loop_lightning", "sfx/aura/loop_shadow",
    "sfx/aura/loop_holy", "sfx/aura/loop_nature", "sfx/aura/loop_blood", "sfx/aura/loop_wind",
    "sfx/aura/equip_gold", "sfx/aura/equip_red",
    "ambient/spring", "ambient/autumn", "ambient/winter", "ambient/dark", "ambient/summer", "ambient/swamp",
    "ambient/desert", "ambient/village", "ambient/cave", "ambient/interior", "ambient/night", "ambient/wind",
    "ambient/rain", "ambient/storm",
    "music/field_day", "music/winter", "music/dark_zone", "music/swamp", "music/desert", "music/village",
    "music/cave", "music/night", "music/combat", "music/boss",
};

}  // namespace

int gap_ms(std::string_view name) {
  const int* g = find(GAP, name);
  return g ? *g : MIN_GAP_MS;
}
int gap_count() { return static_cast<int>(GAP.size()); }

// An empty optional means an unknown family, which a plain 0 could not tell apart from a real
// offset of 0 dB.
std::optional<float> skill_family_db(std::string_view family) {
  const float* v = find(SKILL_FAMILY, family);
  return v ? std::optional<float>(*v) : std::nullopt;
}
int skill_family_count() { return static_cast<int>(SKILL_FAMILY.size()); }

std::string_view element_spell(std::string_view element) { return element_spell(element, "arcane"); }
// Lets the caller choose the answer for an unknown element and so notice it. That fallback is
// returned as the same view, so its text must outlive the result.
std::string_view element_spell(std::string_view element, std::string_view otherwise) {
  const auto* v = find(ELEMENT_SPELL, element);
  return v ? *v : otherwise;
}
std::string_view weapon_swing(std::string_view weapon) {
  const auto* v = find(WEAPON_SWING, weapon);
  return v ? *v : "swing";
}
std::string_view weapon_hit(std::string_view weapon) {
  const auto* v = find(WEAPON_HIT, weapon);
  return v ? *v : "hit_flesh";
}
std::string_view gather_craft(std::string_view craft) {
  const auto* v = find(GATHER_CRAFT, craft);
  return v ? *v : "";
}
float gather_db(std::string_view kind) {
  const float* v = find(GATHER_DB, kind);
  return v ? *v : 0.0f;
}
float gather_depleted_db(std::string_view kind) {
  const float* v = find(GATHER_DEPLETED_DB, kind);
  return v ? *v : 0.0f;
}
std::string_view craft_lv(std::string_view craft) {
  const auto* v = find(CRAFT_LV, craft);
  return v ? *v : "";
}
bool is_aura_style(std::string_view style) {
  for (auto s : AURA_STYLES)
    if (s == style) return true;
  return false;
}
// Keeps the four lookups below inside their arrays: -1 becomes 0, where the cast to size_t alone
// would make it a huge index. Terrain classes share this limit, so TERRAIN_STEP too needs at least
// BIOME_COUNT entries.
int clamp_biome(int biome) { return biome < 0 ? 0 : (biome >= BIOME_COUNT ? BIOME_COUNT - 1 : biome); }
std::string_view terrain_step(int terrain_class) { return TERRAIN_STEP[static_cast<size_t>(clamp_biome(terrain_class))]; }
std::string_view biome_step(int biome) { return BIOME_STEP[static_cast<size_t>(clamp_biome(biome))]; }
std::string_view biome_ambient(int biome) { return BIOME_AMBIENT[static_cast<size_t>(clamp_biome(biome))]; }
std::string_view biome_music(int biome) { return BIOME_MUSIC[static_cast<size_t>(clamp_biome(biome))]; }

const ContextRow& context_row(std::string_view context) {
  for (const auto& row : CONTEXTS)
    if (row.name == context) return row;
  return CONTEXTS[0];
}

std::string_view class_weapon(std::string_view lowered_class) {
  const auto* v = find(CLASS_WEAPON, lowered_class);
  return v ? *v : "sword";
}
std::string_view weather_by_biome(std::string_view biome) {
  const auto* v = find(WEATHER_BY_BIOME, biome);
  return v ? *v : "";
}
std::string_view gather_event(std::string_view kind) {
  const auto* v = find(GATHER_EVENT, kind);
  return v ? *v : "";
}

std::span<const std::string_view> all_sound_names() { return ALL_SOUNDS; }

// Converts a byte count of sample data into whole frames, one frame holding a sample for each
// channel. With 16 bits and 2 channels a frame is 4 bytes, so 176400 bytes give 44100 frames. Any
// other depth counts as one byte and any other channel count as mono; an incomplete last frame is
// dropped.
long long loop_end_frame(long long data_bytes, int bits_per_sample, int channels) {
  const long long per_sample = bits_per_sample == 16 ? 2 : 1;
  const long long per_frame = per_sample * (channels == 2 ? 2 : 1);
  return data_bytes / per_frame;
}

// Amplitude to decibels: 1 gives 0 dB and 0.5 about -6 dB. The floor of 0.0001 keeps zero and
// negative values away from the logarithm, so silence becomes -80 dB and not minus infinity.
// Values above 1 are not capped and come out positive.
float volume_to_db(double v) { return static_cast<float>(20.0 * std::log10(v > 0.0001 ? v : 0.0001)); }

}  // namespace client::audio
