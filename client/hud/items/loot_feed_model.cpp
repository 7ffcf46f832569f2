/*
 * Keeps the rows of a short feed of gains, merges repeats and reports each change to the caller.
 * add_loot and add_xp both go through add_line, which adds to the row with the same key or appends
 * a new one. A row holds its pattern and its total apart, in the form format_count takes, so a
 * growing total needs no new pattern. No clock is read here: the times given to the adds and to
 * age must come from the same one.
 */
#include "client/hud/items/loot_feed_model.h"

#include <cstdint>

#include <algorithm>

#include "client/tokens/palette.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

std::string LootFeedModel::format_count(std::string_view pattern, int64_t n) {
  std::string out;
  out.reserve(pattern.size() + 8);
  for (size_t i = 0; i < pattern.size(); ++i) {
    // "%d" becomes the number and "%%" a single percent sign; a percent sign before anything else,
    // or at the very end, is copied as it stands.
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 'd') {
        out += std::to_string(n);
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string LootFeedModel::literal(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    // Doubling protects names from format_count: "50% Elixir" is stored as "50%% Elixir" and comes
    // out unchanged, and a "%d" within a name is not taken for the quantity.
    if (c == '%') out += '%';
  }
  return out;
}

const LootFeedModel::Row* LootFeedModel::find(std::string_view key) const {
  for (const Row& r : _rows)
    if (r.key == key) return &r;
  return nullptr;
}

LootFeedModel::Change LootFeedModel::add_line(std::string_view key, std::string_view pattern, int64_t quantity,
                                              engine::Color color, const engine::Dict& icon_item, double now_s) {
  Change change;
  for (Row& r : _rows)
    if (r.key == key) {
      // A server repeating the int64 limit saturates the sum instead of wrapping it.
      int64_t sum = 0;
      r.total = __builtin_add_overflow(r.total, quantity, &sum) ? (quantity > 0 ? INT64_MAX : INT64_MIN) : sum;
      // A repeat restarts the row's life but keeps its place, pattern, colour and icon.
      r.birth_s = now_s;
      change.row = &r;
      return change;
    }
  if (static_cast<int>(_rows.size()) >= MAX_ROWS) {
    // The front row is the one created first, even if a repeat has just renewed it. Its key is
    // saved before the erase destroys it.
    change.removed = _rows.front().key;
    _rows.erase(_rows.begin());
  }
  _rows.push_back(Row{std::string(key), std::string(pattern), quantity, now_s, color, icon_item});
  change.created = true;
  // The pointer leads into _rows, so use it before the next add or age, which may move or erase
  // rows.
  change.row = &_rows.back();
  return change;
}

LootFeedModel::Change LootFeedModel::add_loot(std::string_view name, int64_t quantity, std::string_view rarity,
                                              double now_s) {
  engine::Dict icon;
  for (auto it = _icons.rbegin(); it != _icons.rend(); ++it)
    if (it->first == name) {
      icon = it->second;
      break;
    }
  // The same name in two rarities gives two rows.
  const std::string key = std::string(name) + "|" + std::string(rarity);
  // A quantity below 1 counts as 1.
  return add_line(key, literal(name) + " x%d", std::max<int64_t>(1, quantity),
                  Palette::rarity_color(engine::utf8_lower(rarity)), icon, now_s);
}

LootFeedModel::Change LootFeedModel::add_xp(int64_t amount, double now_s) {
  return add_line(XP_KEY, XP_PATTERN, amount, XP_COLOR, engine::Dict(), now_s);
}

void LootFeedModel::remember_item(const engine::Dict& item) {
  if (!item.is_object()) return;
  const std::string name = engine::get_str(item, "name");
  // Dropping the old entry keeps one per name, so add_loot finds the latest record.
  std::erase_if(_icons, [&](const auto& e) { return e.first == name; });
  _icons.emplace_back(name, item);
}

LootFeedModel::Aged LootFeedModel::age(double now_s) {
  Aged out;
  std::erase_if(_rows, [&](const Row& r) {
    if (now_s - r.birth_s >= LIFE_S) {
      out.removed.push_back(r.key);
      return true;
    }
    return false;
  });
  for (const Row& r : _rows) {
    const double a = now_s - r.birth_s;
    // Opacity stays at 1 until the last FADE_S seconds, then falls in a straight line: with half
    // of FADE_S left it is 0.5.
    const float opacity =
        a >= LIFE_S - FADE_S ? static_cast<float>(std::clamp((LIFE_S - a) / FADE_S, 0.0, 1.0)) : 1.0f;
    out.opacity.emplace_back(r.key, opacity);
  }
  return out;
}

}  // namespace client
