/*
 * Turns server item dictionaries into records and answers what the client asks of them: slot,
 * damage range, class limits, selling price and tooltip mark-up. Reading a record fills gaps in
 * its class list and base value from the definitions the session caches. Prices come from a shop
 * table first, then from the base value, then from a guess by level. Both lookup tables are shared
 * by all records, built when first needed and dropped together by the reset. The tooltip draws on
 * nearly all of this and reads a second record when it has an item to compare with.
 */
#include "client/game/game_item.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "client/game/dict_keys.h"
#include "client/game/item_session.h"
#include "engine/core/log.h"
#include "engine/core/rounding.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/text/bbcode.h"

namespace client {

using engine::Dict;

namespace {

using dict_keys::first_id;
using dict_keys::first_int;
using dict_keys::first_int64;
using dict_keys::first_text;

// Keeps the strings in their order and skips entries of other kinds.
std::vector<std::string> words_of(const Dict& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const Dict& e : list)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

// Built from the session hub's cached definitions; rebuilt when their count
// changes (a new list of the same length keeps the old maps).
struct DefinitionLookups {
  // -1 matches no list size, so the first refresh builds the maps even when there are no
  // definitions.
  int64_t count = -1;
  std::unordered_map<std::string, std::vector<std::string>> classes;
  std::unordered_map<std::string, int64_t> base_values;

  // Runs before every lookup, so definitions that arrive late are picked up without a signal.
  // Without a session the list counts as empty, which also clears maps filled earlier.
  void refresh() {
    const ItemSession* session = ItemSession::current();
    static const Dict EMPTY = Dict::array();
    const Dict& defs = session ? session->cached_item_definitions() : EMPTY;
    const int64_t n = defs.is_array() ? static_cast<int64_t>(defs.size()) : 0;
    if (n == count) return;
    count = n;
    classes.clear();
    base_values.clear();
    if (!defs.is_array()) return;
    for (const Dict& def : defs) {
      if (!def.is_object()) continue;
      // A definition without an id cannot be looked up and is left out; of two with the same id,
      // the later one overwrites the values it carries.
      std::string tid = first_id(def, {"id", "templateId"});
      if (tid.empty()) continue;
      if (const Dict* list = engine::find(def, "allowedClasses"); list && list->is_array())
        classes[tid] = words_of(*list);
      if (engine::has(def, "baseValue")) base_values[tid] = engine::get_int64(def, "baseValue", 0);
    }
  }
  // Returns a copy, so the caller's list survives the next rebuild of the maps.
  std::vector<std::string> classes_of(const std::string& tid) {
    if (tid.empty()) return {};
    refresh();
    auto it = classes.find(tid);
    return it == classes.end() ? std::vector<std::string>{} : it->second;
  }
  // 0 stands for both an unknown template and a missing value; callers treat it as "no base
  // value".
  int64_t base_value_of(const std::string& tid) {
    if (tid.empty()) return 0;
    refresh();
    auto it = base_values.find(tid);
    return it == base_values.end() ? 0 : it->second;
  }
};

// State of the tree: made on first use, gone with the tree.
DefinitionLookups& definitions() { return engine::services::state<DefinitionLookups>(); }

// Lowest known price per template, in copper. `filled` records that loading was tried, not that
// the file was read.
struct ShopTable {
  bool filled = false;
  std::unordered_map<std::string, int64_t> prices;

  // Keeps the lower price: after 15000, an offer of 12000 replaces it and one of 18000 changes
  // nothing.
  void offer(const std::string& tid, int64_t price) {
    auto [it, added] = prices.emplace(tid, price);
    if (!added) it->second = std::min(it->second, price);
  }
  void fill() {
    if (filled) return;
    filled = true;  // first, so a missing or bad file is never read again
    prices.clear();
    // The built-in prices go in first, so they still hold when the file is missing or does not
    // parse.
    for (const auto& p : GameItem::SHOP_CATALOG_PRICES) prices.emplace(std::string(p.template_id), p.copper);
    auto bytes = engine::vfs::read(GameItem::SHOPS_FILE);
    if (!bytes) return;
    std::string error;
    auto root = engine::parse_object(*bytes, &error);
    if (!root) {
      engine::log_warning(std::string("[GameItem] ") + std::string(GameItem::SHOPS_FILE) + " ilegível: " + error);
      return;
    }
    for (const auto& [key, shop] : root->items()) {
      // Top-level keys that start with an underscore are not treated as shops.
      if (engine::starts_with(key, "_")) continue;
      const Dict& items = engine::array_ref(shop, "items");
      for (const Dict& entry : items) {
        if (!entry.is_object()) continue;
        std::string tid = first_id(entry, {"templateId"});
        int64_t price = engine::get_int64(entry, "price", 0);
        // A price of 0 must not reach the table: it would win as the lowest and make the template
        // look unsold.
        if (tid.empty() || price <= 0) continue;
        offer(tid, price);
      }
    }
  }
};

// State of the tree: made on first use, gone with the tree.
ShopTable& shop_table() { return engine::services::state<ShopTable>(); }

// Expects a lower-case word. The result points into the constant table, not into the argument, so
// it outlives a temporary passed in; it is empty for an unknown class.
std::string_view class_pt(std::string_view lower) {
  for (const auto& c : GameItem::CLASS_PT)
    if (c.word == lower) return c.name;
  return {};
}

// The tooltip also spells some of these colours out in its fixed strings, so a change here has to
// be made there too.
constexpr std::string_view GOLD_LABEL = "#C8A86E";
constexpr std::string_view GREEN = "#16A34A";
constexpr std::string_view RED = "#DC2626";
constexpr std::string_view YELLOW = "#EAB308";

// The value goes in without escaping, so pass only numbers or fixed names, never text from the
// server.
void append_labelled(std::string& out, std::string_view label, std::string_view value) {
  out += "[color=";
  out += GOLD_LABEL;
  out += "]";
  out += label;
  out += "[/color]";
  out += value;
  out += '\n';
}

}  // namespace

// Each braces list holds the key spellings accepted for a field, and the last argument is its
// default. Most defaults repeat the member initialisers in the class, so change the two together.
GameItem GameItem::from_dict(const Dict& d) {
  GameItem it;
  it.id = first_text(d, {"id"}, "");
  it.item_name = first_text(d, {"name"}, "");
  it.icon = first_text(d, {"icon"}, "");
  it.rarity = first_text(d, {"rarity"}, "common");
  it.item_type = first_text(d, {"itemTypeStr", "item_type"}, "weapon");
  it.equip_slot = first_text(d, {"equipSlotStr", "equipSlot", "equip_slot"}, "none");
  it.level_req = first_int(d, {"levelReq", "level_req"}, 1);
  it.phys_damage_min = first_int(d, {"physDamageMin"}, 0);
  it.phys_damage_max = first_int(d, {"physDamageMax"}, 0);
  it.magic_damage_min = first_int(d, {"magicDamageMin"}, 0);
  it.magic_damage_max = first_int(d, {"magicDamageMax"}, 0);
  it.proj_damage_min = first_int(d, {"projDamageMin"}, 0);
  it.proj_damage_max = first_int(d, {"projDamageMax"}, 0);
  it.damage_type = first_text(d, {"damageTypeStr", "damage_type"}, "physical");
  it.phys_defense = first_int(d, {"physDefense"}, 0);
  it.magic_defense = first_int(d, {"magicDefense"}, 0);
  it.bonus_str = first_int(d, {"bonusStr"}, 0);
  it.bonus_agi = first_int(d, {"bonusAgi"}, 0);
  it.bonus_dex = first_int(d, {"bonusDex"}, 0);
  it.bonus_int = first_int(d, {"bonusInt"}, 0);
  it.bonus_luk = first_int(d, {"bonusLuk"}, 0);
  it.bonus_vit = first_int(d, {"bonusVit"}, 0);
  it.bonus_max_hp = first_int(d, {"bonusMaxHp"}, 0);
  it.bonus_max_mp = first_int(d, {"bonusMaxMp"}, 0);
  it.bonus_heal_power = first_int(d, {"bonusHealPower"}, 0);
  it.heal_hp = first_int(d, {"healHp"}, 0);
  it.heal_mp = first_int(d, {"healMp"}, 0);
  // Read before the class list and base value below, because both look up their definition by this
  // id.
  it.template_id = first_id(d, {"templateId", "template_id", "id"});
  // A list in the dictionary wins even when it is empty, which means no class limit; the
  // definition is asked only when there is no list at all.
  if (const Dict* list = engine::find(d, "allowedClasses"); list && list->is_array())
    it.allowed_classes = words_of(*list);
  else
    it.allowed_classes = definitions().classes_of(it.template_id);
  it.durability = first_int(d, {"durability", "Durability"}, 100);
  it.max_durability = first_int(d, {"maxDurability", "MaxDurability"}, 100);
  it.quantity = first_int(d, {"quantity"}, 1);
  it.max_stack = first_int(d, {"maxStack"}, 99);
  it.base_value = first_int64(d, {"baseValue", "base_value"}, 0);
  // Zero or less counts as not given, so the definition's value takes its place.
  if (it.base_value <= 0 && !it.template_id.empty()) it.base_value = definitions().base_value_of(it.template_id);
  return it;
}

// Uses key spellings that from_dict accepts. Reading the result back gives durability 100 of 100
// and looks the base value up again by template, since neither is carried over.
Dict GameItem::to_dict() const {
  Dict d = Dict::object();
  d["id"] = id;
  d["name"] = item_name;
  d["icon"] = icon;
  d["rarity"] = rarity;
  d["itemTypeStr"] = item_type;
  d["equipSlotStr"] = equip_slot;
  d["levelReq"] = level_req;
  d["physDamageMin"] = phys_damage_min;
  d["physDamageMax"] = phys_damage_max;
  d["magicDamageMin"] = magic_damage_min;
  d["magicDamageMax"] = magic_damage_max;
  d["projDamageMin"] = proj_damage_min;
  d["projDamageMax"] = proj_damage_max;
  d["damageTypeStr"] = damage_type;
  d["physDefense"] = phys_defense;
  d["magicDefense"] = magic_defense;
  d["bonusStr"] = bonus_str;
  d["bonusAgi"] = bonus_agi;
  d["bonusDex"] = bonus_dex;
  d["bonusInt"] = bonus_int;
  d["bonusLuk"] = bonus_luk;
  d["bonusVit"] = bonus_vit;
  d["bonusMaxHp"] = bonus_max_hp;
  d["bonusMaxMp"] = bonus_max_mp;
  d["bonusHealPower"] = bonus_heal_power;
  d["healHp"] = heal_hp;
  d["healMp"] = heal_mp;
  d["quantity"] = quantity;
  d["maxStack"] = max_stack;
  d["templateId"] = template_id;
  d["allowedClasses"] = allowed_classes;
  return d;
}

// The index found becomes the enum value, so the word table must keep the enum's order. The search
// starts at 1 because "none" ends in the same result as an unknown word.
GameItem::EquipSlot GameItem::slot_from_string(std::string_view word) {
  for (size_t i = 1; i < SLOT_WORDS.size(); ++i)
    if (engine::utf8_equal_ignore_case(word, SLOT_WORDS[i])) return static_cast<EquipSlot>(i);
  return EquipSlot::NONE;
}

// Relies on the word table following the enum's order, as the slot lookup does.
GameItem::DamageType GameItem::damage_type_from_string(std::string_view word) {
  for (size_t i = 0; i < DAMAGE_TYPE_WORDS.size(); ++i)
    if (engine::utf8_equal_ignore_case(word, DAMAGE_TYPE_WORDS[i])) return static_cast<DamageType>(i);
  return DamageType::PHYSICAL;
}

std::string GameItem::hex_color(const engine::Color& c) { return "#" + c.to_html(false); }

bool GameItem::is_consumable() const { return engine::utf8_equal_ignore_case(item_type, "consumable"); }

std::pair<int, int> GameItem::get_damage_range() const {
  switch (get_damage_type_enum()) {
    case DamageType::MAGIC: return {magic_damage_min, magic_damage_max};
    case DamageType::PROJECTILE: return {proj_damage_min, proj_damage_max};
    case DamageType::PHYSICAL: break;
  }
  return {phys_damage_min, phys_damage_max};
}

bool GameItem::class_ok(std::string_view klass) const {
  if (allowed_classes.empty()) return true;
  // Declared outside the branch because `klass` becomes a view of it and is still read in the loop
  // below.
  std::string hero;
  if (klass.empty()) {
    if (const ItemSession* session = ItemSession::current())
      hero = engine::get_str(session->current_character(), "class");
    klass = hero;
  }
  // With no session or no hero selected the class stays empty and matches no named class, so a
  // restricted item is refused.
  for (const auto& c : allowed_classes)
    if (engine::utf8_equal_ignore_case(c, klass)) return true;
  return false;
}

// Known classes appear under their Portuguese name, others as the server wrote them. Escaping is
// for mark-up output, where brackets in an unknown word would be read as tags; plain text must not
// be escaped.
std::string GameItem::classes_text(bool escape_unknown) const {
  std::string out;
  for (size_t i = 0; i < allowed_classes.size(); ++i) {
    if (i) out += ", ";
    std::string_view pt = class_pt(engine::utf8_lower(allowed_classes[i]));
    if (!pt.empty())
      out += pt;
    else
      out += escape_unknown ? engine::text::escape_bbcode(allowed_classes[i]) : allowed_classes[i];
  }
  return out;
}

std::string GameItem::allowed_classes_text() const { return classes_text(false); }

int64_t GameItem::shop_price(std::string_view template_id) {
  auto& shop = shop_table();
  shop.fill();
  auto it = shop.prices.find(std::string(template_id));
  return it == shop.prices.end() ? 0 : it->second;
}

int64_t GameItem::get_sell_price() const {
  // Records not made by from_dict may lack a template id; their own id then serves as the
  // template.
  const std::string& tmpl = template_id.empty() ? id : template_id;
  if (int64_t price = shop_price(tmpl); price > 0)
    return std::max<int64_t>(1, engine::to_int64_clamped(std::floor(static_cast<double>(price) * 0.25)));
  int64_t basis = base_value;
  // Asked again here because the definitions may have been cached after this record was read.
  if (basis <= 0 && !tmpl.empty()) basis = definitions().base_value_of(tmpl);
  if (basis <= 0) {
    // Last resort by kind: equippable items get 20 per required level, at least 10; consumables a
    // flat 10; the rest 5 per level, at least 1.
    if (is_equippable())
      basis = std::max<int64_t>(10, int64_t(level_req) * 20);
    else if (is_consumable())
      basis = 10;
    else
      basis = std::max<int64_t>(1, int64_t(level_req) * 5);
  }
  const double mult = RaritySystem::get_multiplier(get_rarity_enum());
  // Weapons and armour in a slot sell for a far smaller share. A common sword of level 5 without a
  // base value gets 100 × 100 × 1.0 × 0.005 = 50 copper, while a common potion gets 10 × 100 × 1.0
  // × 0.25 = 250.
  const double fraction = (item_type == "weapon" || item_type == "armor") && equip_slot != "none" ? 0.005 : 0.25;
  const double value = static_cast<double>(basis) * 100.0 * mult * fraction;
  return std::max<int64_t>(1, engine::to_int64_clamped(std::floor(value)));
}

// 100 copper make a silver and 100 silver a gold: 12345 reads "1 ouro 23 prata 45 cobre". Zero
// parts are dropped, so 10000 is just "1 ouro", but a total of 0 still gives "0 cobre".
std::string GameItem::format_coins(int64_t copper) {
  const int64_t gold = copper / 10000, silver = (copper / 100) % 100, rest = copper % 100;
  std::string out;
  auto part = [&](int64_t n, std::string_view word) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n);
    out += ' ';
    out += word;
  };
  if (gold != 0) part(gold, "ouro");
  if (silver != 0) part(silver, "prata");
  if (rest != 0 || out.empty()) part(rest, "cobre");
  return out;
}

// Appends one block after another, each ending in a line break and left out when it has nothing to
// show. Text from the server is escaped before it enters the mark-up; names from the tables and
// numbers go in as they are.
std::string GameItem::get_tooltip_bbcode(const Dict& compare) const {
  std::string out;
  out.reserve(512);
  out += "[color=" + hex_color(get_rarity_color()) + "][b]" + engine::text::escape_bbcode(item_name) +
         "[/b][/color]\n";
  out += "[color=#8B7355]";
  out += RaritySystem::rarity_name(get_rarity_enum());
  out += "[/color]\n";
  const EquipSlot slot = get_slot_enum();
  if (slot != EquipSlot::NONE) append_labelled(out, "Slot: ", slot_name(slot));
  if (level_req > 1) append_labelled(out, "Nível: ", std::to_string(level_req));
  if (slot == EquipSlot::WEAPON) {
    const DamageType dt = get_damage_type_enum();
    auto [lo, hi] = get_damage_range();
    out += "[color=" + hex_color(damage_type_color(dt)) + "]Dano ";
    out += damage_type_name(dt);
    out += ": [/color]" + std::to_string(lo) + "-" + std::to_string(hi) + "\n";
  }
  if (!allowed_classes.empty()) {
    // Called without a class, so the check is against the hero selected now and the text can
    // change with the selection.
    const bool ok = class_ok();
    out += "[color=";
    out += ok ? GOLD_LABEL : RED;
    out += "]Classe: " + classes_text(true);
    if (!ok) out += " (você não pode usar)";
    out += "[/color]\n";
  }
  if (phys_defense > 0) append_labelled(out, "Defesa Física: ", std::to_string(phys_defense));
  if (magic_defense > 0) append_labelled(out, "Defesa Mágica: ", std::to_string(magic_defense));
  if (slot != EquipSlot::NONE && max_durability > 0) {
    out += "[color=";
    // Judged by the points left, not by their share of the maximum: 31 is green, 30 and 1 are
    // yellow, 0 is red and marked broken.
    out += durability > 30 ? GREEN : durability > 0 ? YELLOW : RED;
    out += "]Durabilidade: " + std::to_string(durability) + "/" + std::to_string(max_durability);
    if (durability <= 0) out += " [b][QUEBRADO][/b]";
    out += "[/color]\n";
  }
  struct Bonus {
    int value;
    std::string_view label;
    std::string_view suffix;
  };
  const Bonus bonuses[] = {
      {bonus_str, "  FOR +", ""},          {bonus_agi, "  AGI +", ""},         {bonus_dex, "  DES +", ""},
      {bonus_int, "  INT +", ""},          {bonus_luk, "  SOR +", ""},         {bonus_vit, "  VIT +", ""},
      {bonus_max_hp, "  HP Max +", ""},    {bonus_max_mp, "  MP Max +", ""},   {bonus_heal_power, "  Poder de Cura +", "%"},
  };
  // The heading appears only when at least one bonus is positive; zero and negative ones are not
  // listed.
  if (std::any_of(std::begin(bonuses), std::end(bonuses), [](const Bonus& b) { return b.value > 0; })) {
    out += "[color=#C8A86E]——— Bônus ———[/color]\n";
    for (const Bonus& b : bonuses) {
      if (b.value <= 0) continue;
      out += b.label;
      out += std::to_string(b.value);
      out += b.suffix;
      out += '\n';
    }
  }
  if (is_consumable()) {
    if (heal_hp > 0) out += "[color=#16A34A]Recupera " + std::to_string(heal_hp) + " HP[/color]\n";
    if (heal_mp > 0) out += "[color=#0250CC]Recupera " + std::to_string(heal_mp) + " MP[/color]\n";
  }
  out += "[color=#FCD34D]Valor de venda: [/color]" + format_coins(get_sell_price()) + "\n";

  // An empty dictionary has to stop here, since from_dict would turn it into a record full of
  // defaults.
  if (compare.is_object() && !compare.empty()) {
    const GameItem other = from_dict(compare);
    // Items of different slots are not compared. Two items without a slot count as the same slot.
    if (other.get_slot_enum() == slot) {
      std::string lines;
      // Adds a line only when the values differ: 12 against 9 shows 12 and a green (+3), 9 against
      // 12 shows 9 and a red (-3). The minus comes from the number itself, so only the plus is
      // added by hand.
      auto delta = [&](std::string_view label, int64_t mine, int64_t theirs) {
        const int64_t diff = mine - theirs;
        if (diff == 0) return;
        lines += label;
        lines += ": [b]" + std::to_string(mine) + "[/b] [color=";
        lines += diff > 0 ? GREEN : RED;
        lines += "](";
        if (diff > 0) lines += '+';
        lines += std::to_string(diff) + ")[/color]\n";
      };
      if (is_weapon()) {
        auto [my_lo, my_hi] = get_damage_range();
        // Each weapon uses the range of its own damage type, so a magic one can be set against a
        // physical one.
        auto [their_lo, their_hi] = other.get_damage_range();
        delta("Dano mín", my_lo, their_lo);
        delta("Dano máx", my_hi, their_hi);
      }
      delta("Def. Física", phys_defense, other.phys_defense);
      delta("Def. Mágica", magic_defense, other.magic_defense);
      delta("FOR", bonus_str, other.bonus_str);
      delta("AGI", bonus_agi, other.bonus_agi);
      delta("DES", bonus_dex, other.bonus_dex);
      delta("INT", bonus_int, other.bonus_int);
      delta("SOR", bonus_luk, other.bonus_luk);
      delta("VIT", bonus_vit, other.bonus_vit);
      delta("HP Max", bonus_max_hp, other.bonus_max_hp);
      delta("MP Max", bonus_max_mp, other.bonus_max_mp);
      delta("Poder de Cura %", bonus_heal_power, other.bonus_heal_power);
      // Lines are gathered first so that the heading is left out when nothing differs.
      if (!lines.empty()) out += "[color=#C8A86E]——— Comparação (vs equipado) ———[/color]\n" + lines;
    }
  }
  return out;
}

// Fresh objects bring back the count of -1 and the cleared `filled` flag, which is what makes the
// next query rebuild.
void GameItem::reset_shared_tables() {
  definitions() = DefinitionLookups{};
  shop_table() = ShopTable{};
}

}  // namespace client
