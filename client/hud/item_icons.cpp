/*
 * Turns an item dictionary into a short icon spec by trying rules in a fixed order, then turns
 * that spec into a texture. Two pieces of state are shared: the rule files, read on first use, and
 * one texture cache that holds whole images as well as cells cut from sheets. A request runs from
 * for_item through spec_for to image_for_spec, which ends in load for a whole image or in cell for
 * a cut one. An empty string from a rule mostly means "try the next one", while slot_spec uses
 * nullopt for that.
 */
#include "client/hud/item_icons.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "client/game/dict_keys.h"
#include "engine/core/color.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"

namespace client::item_icons {

using engine::Dict;
using engine::starts_with;
using TexturePtr = std::shared_ptr<engine::Texture>;

namespace {

constexpr int MAX_TIER = 11;

struct RuleFiles {
  bool loaded = false;
  std::unordered_map<std::string, std::string> explicit_specs;
  std::unordered_map<std::string, std::vector<std::string>> index;
  std::unordered_map<std::string, int> forms;
};

// Every key in entries stands exactly once in order, and trimming relies on that. Eviction goes by
// age of insertion, since find does not move a key to the back.
struct Cache {
  std::unordered_map<std::string, TexturePtr> entries;  // null: a remembered absence
  std::deque<std::string> order;                         // insertion order

  // Three outcomes: nullptr means the key is unknown, a pointer to a null texture means the image
  // is known to be absent, and otherwise it points to the texture. The pointer leads into the map,
  // so copy the texture before a later store can erase the entry.
  const TexturePtr* find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
  }
  void store(const std::string& key, TexturePtr tex) {
    // Replacing a value keeps its old place in order; pushing the key again would leave a
    // duplicate there that could later evict a newer entry.
    if (entries.count(key)) {
      entries[key] = std::move(tex);
      return;
    }
    // At 400 entries the 100 oldest go, leaving 300, and the new one makes 301. Trimming in
    // batches keeps a full cache from evicting on each insertion.
    if (entries.size() >= CACHE_MAX) {
      for (size_t i = 0; i < CACHE_TRIM && !order.empty(); ++i) {
        entries.erase(order.front());
        order.pop_front();
      }
    }
    entries.emplace(key, std::move(tex));
    order.push_back(key);
  }
};

// State of the tree: made on first use, gone with the tree.
RuleFiles& rule_files_state() { return engine::services::state<RuleFiles>(); }
Cache& cache() { return engine::services::state<Cache>(); }

// A missing file counts as empty; one that is not a JSON object too, with
// one warning naming it.
std::optional<Dict> read_rule_file(std::string_view path) {
  auto bytes = engine::vfs::read(path);
  // A missing file gives nullopt without a warning, so all three rule files are optional.
  if (!bytes) return std::nullopt;
  std::string error;
  auto root = engine::parse_object(*bytes, &error);
  if (!root) engine::log_warning("[ItemIcons] " + std::string(path) + " ilegível, tratado como vazio: " + error);
  return root;
}

const RuleFiles& rule_files() {
  RuleFiles& r = rule_files_state();
  if (r.loaded) return r;
  // Set before reading, so a missing or broken file is not tried again on each icon request;
  // forget_all clears the flag.
  r.loaded = true;
  if (auto root = read_rule_file(ICONS_FILE))
    for (const auto& [key, spec] : root->items())
      if (spec.is_string()) r.explicit_specs.emplace(key, spec.get<std::string>());
  if (auto root = read_rule_file(INDEX_FILE)) {
    for (const auto& [name, list] : root->items()) {
      // Entries of the wrong type are skipped one by one, so a bad entry costs only itself. A list
      // left with no names is still stored, and series_pick treats it like a missing series.
      if (!list.is_array()) continue;
      std::vector<std::string> names;
      for (const Dict& e : list)
        if (e.is_string() && !e.get_ref<const std::string&>().empty()) names.push_back(e.get<std::string>());
      r.index.emplace(name, std::move(names));
    }
  }
  if (auto root = read_rule_file(FORMS_FILE)) {
    for (const auto& [form, row] : root->items()) {
      auto n = engine::as_integral(row);
      // The row is later multiplied by the cell size, so the range is bounded here: row 4096 gives
      // pixel 131072, well within range. A form with a row outside 0 to 4096 is left out, and its
      // "ls" specs then give no image.
      if (n && *n >= 0 && *n <= 4096) r.forms.emplace(form, static_cast<int>(*n));
    }
  }
  return r;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits as a number, saturating instead of overflowing.
int64_t digits_value(std::string_view s) {
  // Reading stops at the first character that is not a digit, so "12_rare" gives 12, and text
  // without leading digits gives 0. The cap is applied at each step, which keeps v * 10 far below
  // the 64-bit limit however long the text is.
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    v = std::min<int64_t>(v * 10 + (c - '0'), 1'000'000'000);
  }
  return v;
}

// Maps a tier to a table index from 0 to 10. Tier 0 gives 0 and tier 40 gives 10, which is what
// makes the unchecked indexing of the 11-cell potion and meal tables valid.
int tier_index(int tier) { return std::clamp(tier, 1, MAX_TIER) - 1; }

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

template <size_t N>
bool contains_any(std::string_view text, const std::array<std::string_view, N>& words) {
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return contains(text, w); });
}

// Spreads the 11 tiers evenly over however many icons the series has. With 5 icons, tier 1 gives 0
// * 5 / 11 = 0, tier 6 gives 25 / 11 = 2 and tier 11 gives 50 / 11 = 4, the last one. An unknown
// or empty series gives "".
std::string series_pick(const RuleFiles& files, const std::string& series, int tier) {
  auto it = files.index.find(series);
  if (it == files.index.end() || it->second.empty()) return {};
  const auto& list = it->second;
  const size_t n = list.size();
  const size_t i = std::min(static_cast<size_t>(tier_index(tier)) * n / MAX_TIER, n - 1);
  return "item:" + list[i];
}

// Matches the lower-cased key by prefix, and the order of the tests matters where prefixes
// overlap. Returning "" sends spec_for on to the slot, consumable and material rules.
std::string life_skill_spec(const RuleFiles& files, const std::string& key, int tier) {
  const int t = tier_index(tier);
  if (starts_with(key, "tame_")) return "item:tame_item";
  for (const auto& tool : TOOL_ROW) {
    const std::string head = std::string(tool.key) + "_t";
    // The whole tail has to be digits: "pickaxe_t4" gives "atlas:tool:3:0", while "pickaxe_t4_old"
    // is not taken here. The column comes from the key's own number, clamped, so "hatchet_t20"
    // gives column 10 in row 1.
    if (starts_with(key, head) && all_digits(std::string_view(key).substr(head.size()))) {
      const int64_t n = digits_value(std::string_view(key).substr(head.size()));
      const int column = static_cast<int>(std::clamp<int64_t>(n, 1, MAX_TIER)) - 1;
      return "atlas:tool:" + std::to_string(column) + ":" + std::to_string(tool.value);
    }
  }
  if (starts_with(key, "herb_t")) return "atlas:herb:" + std::to_string(t) + ":0";
  // The digit test separates tiers from species that begin with t: "ore_t3" becomes column 2,
  // while a name such as "ore_tin" goes on to the species table below.
  if (starts_with(key, "ore_t") && all_digits(std::string_view(key).substr(5)))
    return "atlas:ore:" + std::to_string(t) + ":0";
  // A species that is not in the table falls through the remaining rules, so an ore with an
  // unlisted name can still be recognised by its words in material_spec.
  if (starts_with(key, "ore_")) {
    const std::string_view species = std::string_view(key).substr(4);
    for (const auto& ore : ORE_SPECIES_COL)
      if (ore.key == species) return "atlas:ore:" + std::to_string(ore.value) + ":0";
  }
  // For example, "potion_health_t2" has index 1 and takes cell 17, which image_for_spec cuts from
  // column 1, row 2 of the sheet.
  if (starts_with(key, "potion_health_t")) return "sheet:potions:" + std::to_string(POTION_HEALTH_CELLS[t]);
  if (starts_with(key, "potion_mana_t")) return "sheet:potions:" + std::to_string(POTION_MANA_CELLS[t]);
  if (starts_with(key, "meal_t")) return "sheet:potions:" + std::to_string(MEAL_CELLS[t]);
  if (starts_with(key, "grilled_fish_t")) return series_pick(files, "I_C_Fish", tier);
  if (starts_with(key, "fish_t")) return series_pick(files, "I_C_RawFish", tier);
  if (starts_with(key, "wood_") || starts_with(key, "log_t")) return series_pick(files, "E_Wood", tier);
  for (const auto& e : LS_EXACT)
    if (e.key == key) return "ls:" + std::string(e.form) + ":" + std::to_string(e.column);
  // These keys are looked up whole, tier suffix included, as form names of their own, so the
  // column stays 0. Without a row in the forms file the result is "" and the later rules get their
  // turn.
  if (starts_with(key, "stone_") || starts_with(key, "essence_"))
    return files.forms.count(key) ? "ls:" + key + ":0" : std::string();
  for (const auto& p : LS_PREFIX)
    if (starts_with(key, p.prefix)) return "ls:" + std::string(p.form) + ":" + std::to_string(t);
  return {};
}

struct SlotWord {
  std::string_view word, slot;
};
// Searched in this order as substrings of key and name, and the first hit decides. The weapon
// words all lead to the one slot "weapon"; weapon_series then reads the same text again to tell
// them apart.
constexpr std::array<SlotWord, 19> GEAR_SLOT_WORDS{{
    {"helm", "helmet"},   {"chest", "chest"},     {"leg", "legs"},     {"boot", "boots"}, {"glove", "gloves"},
    {"shoulder", "shoulders"}, {"cape", "cape"},  {"ring", "ring"},    {"amulet", "amulet"}, {"shield", "shield"},
    {"sword", "weapon"},  {"dagger", "weapon"},   {"bow", "weapon"},   {"staff", "weapon"}, {"wand", "weapon"},
    {"spear", "weapon"},  {"axe", "weapon"},      {"mace", "weapon"},  {"hammer", "weapon"},
}};

// The first matching test wins, so a dagger word outranks the damage type, and "projectile" gives
// a bow even when the text says spear. A weapon that matches nothing gets the sword series.
std::string weapon_series(std::string_view text, std::string_view damage_word) {
  using W = std::array<std::string_view, 2>;
  if (contains_any(text, W{"dagger", "adaga"})) return "W_Dagger";
  if (contains_any(text, W{"bow", "arco"}) || damage_word == "projectile") return "W_Bow";
  if (contains_any(text, std::array<std::string_view, 3>{"staff", "cajado", "wand"}) || damage_word == "magic")
    return "W_Staff";
  if (contains_any(text, W{"spear", "lan"})) return "W_Spear";
  if (contains_any(text, W{"axe", "machado"})) return "W_Axe";
  if (contains_any(text, std::array<std::string_view, 3>{"mace", "maça", "martelo"})) return "W_Mace";
  return "W_Sword";
}

// nullopt: the slot is not one of the table's, resolution goes on.
std::optional<std::string> slot_spec(const RuleFiles& files, std::string slot, const std::string& key,
                                     std::string_view text, std::string_view damage_word, int tier) {
  // Only keys beginning with "gear_" have their slot guessed from words, and only when the item
  // states none; a stated slot is taken as it is.
  if (slot == "none" && starts_with(key, "gear_")) {
    for (const auto& g : GEAR_SLOT_WORDS)
      if (contains(text, g.word)) {
        slot = g.slot;
        break;
      }
  }
  // Sheets without a tier order get a cell from the key's hash, so different items tend to look
  // different while one item keeps its picture.
  const auto hash_sheet = [&](std::string_view sheet) {
    return "sheet:" + std::string(sheet) + ":" + std::to_string(hash_cell(key));
  };
  struct Series {
    std::string_view slot, series;
  };
  static constexpr std::array<Series, 12> SERIES{{
      {"helmet", "C_Elm"},
      {"chest", "A_Armour"},
      {"cape", "A_Clothing"},
      {"ring", "Ac_Ring"},
      {"ring_left", "Ac_Ring"},
      {"ring_right", "Ac_Ring"},
      {"earring", "Ac_Medal"},
      {"shield", "S_Shield"},
      {"eyewear", "Ac_Eyewear"},
      {"wings", "Ac_Wings"},
      {"offhand", "Ac_Offhand"},
      {"quiver", "Ac_Quiver"},
  }};
  // A known slot settles the matter even if its series is missing from the index: the optional
  // then holds "", and spec_for returns that instead of trying the material rules.
  if (slot == "weapon") return series_pick(files, weapon_series(text, damage_word), tier);
  for (const auto& s : SERIES)
    if (s.slot == slot) return series_pick(files, std::string(s.series), tier);
  if (slot == "legs") return std::string("equip:legs");
  if (slot == "shoulders") return std::string("equip:shoulders");
  if (slot == "boots") return hash_sheet("boots");
  if (slot == "gloves") return hash_sheet("gloves");
  if (slot == "amulet") return hash_sheet("ammies");
  return std::nullopt;
}

// Splits at each code point that is not a letter, so underscores, digits and spaces all separate:
// "iron_bar_t3" gives "iron", "bar" and "t". Working on code points keeps accented words such as
// "minério" in one piece.
std::vector<std::string> letter_words(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  engine::utf8_for_each(text, [&](char32_t cp) {
    if (engine::is_letter(cp)) {
      engine::utf8_append(current, cp);
    } else if (!current.empty()) {
      words.push_back(std::move(current));
      current.clear();
    }
  });
  // Text that ends in a letter has its last word still pending here.
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

struct Words {
  std::vector<std::string> list;
  // A word equal to the needle, or, for needles of 4 code points or more,
  // beginning with it.
  bool match(std::string_view needle) const {
    // Short needles have to match a whole word, so "ore" is not found in "oregano" and "bar" not
    // in "bard". Longer ones also accept endings: "barra" finds "barras".
    const bool prefix_ok = engine::utf8_length(needle) >= 4;
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& w) { return w == needle || (prefix_ok && starts_with(w, needle)); });
  }
  template <size_t N>
  bool any(const std::array<std::string_view, N>& needles) const {
    return std::any_of(needles.begin(), needles.end(), [&](std::string_view n) { return match(n); });
  }
};

struct Group {
  std::array<std::string_view, 5> needles;  // unused places are empty
  std::string_view result;
};

// The order of the groups decides, not the order of words in the text: among METAL_BARS, a text
// with both "iron" and "gold" gives the gold bar.
template <size_t N>
std::string_view first_group(const Words& words, const std::array<Group, N>& groups) {
  for (const auto& g : groups)
    for (std::string_view n : g.needles)
      if (!n.empty() && words.match(n)) return g.result;
  return {};
}

// Goes from specific to general: coal, bars by metal, ores by metal, then plain material words.
// The order matters, because "iron" alone says nothing until a bar or ore word has been found.
std::string material_spec(const RuleFiles& files, std::string_view text, int tier) {
  const Words words{letter_words(text)};
  if (words.any(std::array<std::string_view, 3>{"carvão", "carvao", "coal"})) return "item:I_Coal";
  if (words.any(std::array<std::string_view, 4>{"barra", "lingote", "ingot", "bar"})) {
    static constexpr std::array<Group, 4> METAL_BARS{{
        {{"ouro", "gold"}, "I_GoldBar"},
        {{"prata", "silver"}, "I_SilverBar"},
        {{"bronze", "cobre", "copper"}, "I_BronzeBar"},
        {{"ferro", "iron", "aço", "aco", "steel"}, "I_IronBar"},
    }};
    std::string_view bar = first_group(words, METAL_BARS);
    // A bar with no known metal word gets the iron picture.
    return "item:" + std::string(bar.empty() ? "I_IronBar" : bar);
  }
  if (words.any(std::array<std::string_view, 3>{"minério", "minerio", "ore"})) {
    static constexpr std::array<Group, 5> ORES{{
        {{"cobre", "copper"}, "Copper"},
        {{"estanho", "tin"}, "Tin"},
        {{"prata", "silver"}, "Silver"},
        {{"ouro", "gold"}, "Gold"},
        {{"ferro", "iron"}, "Iron"},
    }};
    // An ore without a known metal does not stop here; it falls to the first MATERIALS entry,
    // which repeats the ore words and gives a rock.
    if (std::string_view metal = first_group(words, ORES); !metal.empty()) return "item:I_Ore_" + std::string(metal);
  }
  static constexpr std::array<Group, 9> MATERIALS{{
      {{"minério", "minerio", "ore"}, "I_Rock01"},
      {{"tora", "wood", "madeira", "log"}, "E_Wood"},
      {{"couro", "leather", "pele"}, "I_WolfFur"},
      {{"tecido", "pano", "cloth", "fabric"}, "I_Fabric"},
      {{"osso", "bone"}, "I_Bone"},
      {{"gema", "gem"}, "I_Ruby"},
      {{"cristal", "crystal", "essência", "essencia", "essence"}, "I_Crystal"},
      {{"esquema", "schematic"}, "I_Scroll"},
      {{"núcleo", "nucleo", "core"}, "I_Eye"},
  }};
  if (std::string_view name = first_group(words, MATERIALS); !name.empty()) {
    auto it = files.index.find(std::string(name));
    if (it != files.index.end() && !it->second.empty()) {
      // Unlike series_pick this does not spread the tiers: each tier takes the next icon, and the
      // last one repeats. With 3 icons, tier 2 gives index 1 and tier 7 gives index 2.
      const size_t i = std::min(static_cast<size_t>(tier_index(tier)), it->second.size() - 1);
      return "item:" + it->second[i];
    }
    // Without an index entry the name itself is used as the image name.
    return "item:" + std::string(name);
  }
  return files.index.count("I_Rock") ? "item:I_Rock01" : std::string();
}

// Accepts 0 to 1,000,000. Negative numbers would cut outside the sheet, and the upper limit keeps
// the multiplication by the cell size small.
std::optional<int64_t> whole(std::string_view field) {
  auto n = engine::parse_int64(field);
  if (!n || *n < 0 || *n > 1'000'000) return std::nullopt;
  return n;
}

// Cuts one cell and caches it under its own key, beside the sheet, which load caches under its
// path. x and y count cells, not pixels: cell (1, 2) starts at pixel (32, 64).
TexturePtr cell(const std::string& key, const std::string& sheet_path, int64_t x, int64_t y) {
  if (const TexturePtr* hit = cache().find(key)) return *hit;
  TexturePtr sheet = load(sheet_path);
  // The failure is not stored under the cell's key; load already remembers it under the sheet's
  // path, so a repeat costs two lookups and no file access.
  if (!sheet) return nullptr;
  TexturePtr region = engine::Texture::create_region(
      sheet, engine::Rect2(static_cast<float>(x * CELL), static_cast<float>(y * CELL), CELL, CELL));
  cache().store(key, region);
  return region;
}

}  // namespace

// The first "_t" that has a digit right after it counts: "bar_t3" gives 3, and the "_t" in
// "iron_tower_t5" is passed over. Without one, level 25 gives 25 / 10 + 1 = 3. The result has no
// upper bound, so users of it go through tier_index.
int tier_of(std::string_view key, int level_req) {
  for (size_t i = 0; i + 2 < key.size(); ++i)
    if (key[i] == '_' && key[i + 1] == 't' && key[i + 2] >= '0' && key[i + 2] <= '9')
      return static_cast<int>(digits_value(key.substr(i + 2)));
  return std::max(1, level_req / 10 + 1);
}

// The 64 values match the 8 × 8 cells that image_for_spec addresses on a sheet.
int hash_cell(std::string_view key) { return static_cast<int>(engine::fnv1a_32(key) % 64u); }

std::string spec_for(const Dict& item) {
  const RuleFiles& files = rule_files();
  const std::string key = engine::utf8_lower(dict_keys::first_id(item, {"templateId", "id"}));
  // The explicit map comes first and its value is returned unchecked, so it can override the rules
  // below for a key, even with an empty spec that gives no image.
  if (auto it = files.explicit_specs.find(key); it != files.explicit_specs.end()) return it->second;
  const int tier = tier_of(key, engine::get_int(item, "levelReq", 1));
  if (std::string s = life_skill_spec(files, key, tier); !s.empty()) return s;

  const std::string slot = engine::utf8_lower(dict_keys::first_text(item, {"equipSlotStr", "equipSlot"}, "none"));
  // Key and name are joined so that a word in either one is enough for the text rules that follow.
  const std::string text = key + " " + engine::utf8_lower(engine::get_str(item, "name"));
  const std::string damage_word = engine::utf8_lower(dict_keys::first_text(item, {"damageTypeStr", "damageType"}));
  if (auto s = slot_spec(files, slot, key, text, damage_word, tier)) return *s;

  const std::string type_word = engine::utf8_lower(dict_keys::first_text(item, {"itemTypeStr", "itemType"}));
  if (type_word == "consumable" || contains(text, "pot") || contains(text, "elixir")) {
    // Mana is tested before health, so a potion that names both gets the mana picture. Consumables
    // that name neither get a cell by hash.
    if (contains(text, "mana") || contains(text, "mp")) return "sheet:potions:9";
    if (contains_any(text, std::array<std::string_view, 3>{"health", "vida", "hp"})) return "sheet:potions:10";
    return "sheet:potions:" + std::to_string(hash_cell(key));
  }
  return material_spec(files, text, tier);
}

// Fields beyond those a kind needs are ignored; too few fields, an unknown kind or an unusable
// number give null.
TexturePtr image_for_spec(std::string_view spec) {
  const std::vector<std::string> f = engine::split(spec, ":");
  if (f.empty()) return nullptr;
  const std::string& kind = f[0];
  if (kind == "sheet" && f.size() >= 3) {
    auto n = whole(f[2]);
    if (!n) return nullptr;
    // Sheet cells are numbered row by row, 8 to a row: cell 10 is column 2, row 1.
    return cell(f[1] + ":" + std::to_string(*n), "assets/ui/equipment/" + f[1] + ".png", *n % 8, *n / 8);
  }
  if (kind == "atlas" && f.size() >= 4) {
    auto col = whole(f[2]), row = whole(f[3]);
    if (!col || !row) return nullptr;
    // The "g:" and "ls:" prefixes keep these keys apart from sheet cells, which share the same
    // cache.
    return cell("g:" + f[1] + ":" + std::to_string(*col) + ":" + std::to_string(*row),
                "assets/world/gather/" + f[1] + "_atlas.png", *col, *row);
  }
  if (kind == "ls" && f.size() >= 3) {
    const auto& forms = rule_files().forms;
    auto form = forms.find(f[1]);
    auto col = engine::parse_int64(f[2]);
    if (form == forms.end() || !col) return nullptr;
    // The column is clamped rather than refused, so an "ls" spec with a column of 15 shows the
    // last one, 10. The row comes from the forms file, and forms given the same row share cache
    // entries.
    const int64_t c = std::clamp<int64_t>(*col, 0, MAX_TIER - 1);
    return cell("ls:" + std::to_string(form->second) + ":" + std::to_string(c), "assets/ui/items/ls_atlas.png", c,
                form->second);
  }
  if (kind == "equip" && f.size() >= 2) return load("assets/ui/equip/" + f[1] + ".png");
  if (kind == "item" && f.size() >= 2) return load("assets/ui/items/" + f[1] + ".png");
  return nullptr;
}

// Only textures are cached, not specs, so the rules run again on each call.
TexturePtr for_item(const Dict& item) { return image_for_spec(spec_for(item)); }
TexturePtr para_item(const Dict& item) { return for_item(item); }

TexturePtr load(std::string_view path) {
  const std::string key(path);
  // The cache is asked with the path as given, before it is normalised, so two spellings of one
  // path are held as two entries.
  if (const TexturePtr* hit = cache().find(key)) return *hit;
  // Loose files beside the program are looked for only under our own asset
  // folders; anything else is read from the mounted file system alone.
  std::optional<std::string> bytes;
  auto clean = engine::vfs::normalise(path);
  if (clean && (starts_with(*clean, "assets/") || starts_with(*clean, "resources/")))
    bytes = engine::vfs::read_disk_fallback(*clean);
  else if (clean)
    bytes = engine::vfs::read(*clean);
  TexturePtr tex;
  // A path that cannot be normalised ends up here too and is reported like a missing image.
  if (!bytes) {
    engine::log_warning_once("ItemIcons:" + key, "[ItemIcons] imagem ausente: " + key);
  } else if (auto img = engine::Image::decode(*bytes, key)) {
    img->set_identity(key);
    tex = engine::Texture::create_from_image(std::move(*img), engine::TextureFilter::Inherit);
    if (tex) tex->set_path(key);
  }
  // A null is stored as well, whether the file was missing or did not decode, so the file is not
  // read again while the entry lasts.
  cache().store(key, tex);
  return tex;
}

size_t cache_size() { return cache().entries.size(); }
// Also true for a remembered absence, so it does not promise an image.
bool cache_has(std::string_view key) { return cache().find(std::string(key)) != nullptr; }

// Both parts go together: new rules with the old cache would still meet remembered absences for
// images that now exist. Textures already handed out live on through their shared pointers.
void forget_all() {
  cache() = Cache{};
  rule_files_state() = RuleFiles{};
}

}  // namespace client::item_icons
