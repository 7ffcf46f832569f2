/*
 * Answers questions about bag data, the saved shortcut file and the bar's position without keeping
 * any state. template_of is the shared key: quick_kind, count and find all judge an entry by it,
 * so an id stored from one item matches later stacks of the same template.
 */
#include "client/hud/items/quick_use_model.h"

#include <algorithm>
#include <cstdio>

#include "client/game/dict_keys.h"
#include "engine/core/hash.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

std::string QuickUseModel::template_of(const engine::Dict& item) { return dict_keys::first_id(item, {"templateId", "id"}); }

// The id prefix wins over the item type, so a tame_ item is bait even if marked consumable. A
// potion must be a consumable with at least one healing value above zero; healHp 0 with healMpPct
// 10 is enough.
std::string QuickUseModel::quick_kind(const engine::Dict& item) {
  if (!item.is_object()) return "";
  const std::string tid = template_of(item);
  if (engine::starts_with(tid, "tame_") || engine::starts_with(tid, "pet_bait_")) return "bait";
  if (engine::starts_with(tid, "pet_food_")) return "food";
  const std::string type = engine::utf8_lower(dict_keys::first_text(item, {"itemTypeStr", "item_type"}));
  if (type == "consumable")
    for (const char* key : {"healHp", "healHpPct", "healMp", "healMpPct"})
      if (engine::get_float(item, key) > 0) return "potion";
  return "";
}

// Adds up all stacks of the template, taking an entry without a quantity as one: stacks of 5 and 3
// and one bare entry give 9.
int64_t QuickUseModel::count(const engine::Dict& bag, std::string_view tid) {
  int64_t n = 0;
  if (!bag.is_array() || tid.empty()) return 0;
  for (const engine::Dict& e : bag)
    if (e.is_object() && template_of(e) == tid) n += engine::get_int64(e, "quantity", 1);
  return n;
}

engine::Dict QuickUseModel::find(const engine::Dict& bag, std::string_view tid) {
  if (bag.is_array() && !tid.empty())
    for (const engine::Dict& e : bag)
      if (e.is_object() && template_of(e) == tid) return e;
  return engine::Dict::object();
}

std::string QuickUseModel::save_key(const engine::Dict& character) {
  if (!character.is_object() || character.empty()) return std::string(DEFAULT_KEY);
  if (std::string id = engine::get_id_str(character, "id"); !id.empty()) return id;
  if (std::string name = engine::get_str(character, "name"); !name.empty()) return name;
  return std::string(DEFAULT_KEY);
}

std::string QuickUseModel::file_name(std::string_view key) {
  std::string safe;
  for (char c : key) {
    const bool bad = std::string_view(":/\\?*\"|%<>").find(c) != std::string_view::npos ||
                     static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    safe += bad ? '_' : c;
  }
  if (!safe.empty() && safe.front() == '.') safe.front() = '_';
  std::string name = "quickbar_" + safe + ".json";
  if (name.size() <= MAX_FILE_NAME) return name;
  char hash[16];
  // Hashing the whole key, not the cut text, tells long keys apart when their first 77 bytes agree
  // (100 less 9, 1, 8 and 5).
  std::snprintf(hash, sizeof hash, "%08x", engine::fnv1a_32(key));
  // Room for the prefix, "_", the hash and ".json"; never split a character.
  const size_t keep = MAX_FILE_NAME - std::string_view("quickbar_").size() - 1 - 8 - 5;
  return "quickbar_" + engine::utf8_cut(safe, engine::utf8_length(safe.substr(0, keep))) + "_" + hash + ".json";
}

std::array<std::string, 2> QuickUseModel::parse_slots(std::string_view text) {
  std::array<std::string, 2> slots;
  auto d = engine::parse_json(text);
  if (!d || !d->is_array()) return slots;
  for (size_t i = 0; i < 2 && i < d->size(); ++i) {
    const engine::Dict& v = (*d)[i];
    if (v.is_string())
      slots[i] = v.get<std::string>();
    else if (auto t = engine::id_text(v))
      slots[i] = *t;
  }
  return slots;
}

// QuickUseBar::load compares a file with this exact text for two empty slots, so a change of
// format would make old empty files log a warning.
std::string QuickUseModel::write_slots(const std::array<std::string, 2>& slots) {
  return engine::to_compact(engine::Dict::array({slots[0], slots[1]}));
}

engine::Vector2 QuickUseModel::place(std::optional<engine::Rect2> bar, engine::Vector2 viewport) {
  // Keeps hi from dropping below the lower limit of 8, which std::clamp requires: a viewport 90
  // wide would give -4.
  const float hi = std::max(8.0f, viewport.x - SIZE.x - 8);
  // Centred over the ability bar: at x 400 and 480 wide, 400 + (480 - 86) / 2 = 597. Being 40 tall
  // and placed 50 higher, the slots leave a gap of 10.
  if (bar) return {std::clamp(bar->position.x + (bar->size.x - SIZE.x) / 2, 8.0f, hi), bar->position.y - 50};
  return {std::clamp(viewport.x / 2 - SIZE.x / 2, 8.0f, hi), viewport.y - 110};
}

}  // namespace client
