/*
 * Turns a loosely typed dictionary into an ItemCardRecord, and that record into display strings.
 * The helpers read one key each and fall back when it is missing or of the wrong type, so from
 * always yields a usable record and the row code needs no type checks.
 */
#include "client/ui/mobile/kit/item_card_rows.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "client/ui/mobile/kit/coin_rules.h"
#include "engine/core/number_format.h"

namespace client {
namespace {

std::string text_of(const engine::Dict& d, const char* key, std::string fallback = {}) {
  const auto it = d.find(key);
  return it != d.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double number_of(const engine::Dict& d, const char* key) {
  const auto it = d.find(key);
  if (it == d.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0;
}

int64_t integer_of(const engine::Dict& d, const char* key, int64_t fallback) {
  const auto it = d.find(key);
  if (it == d.end()) return fallback;
  // An unsigned value above INT64_MAX would turn negative when read as signed, so it is capped.
  if (it->is_number_integer()) return it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX)
                                          ? INT64_MAX
                                          : it->get<int64_t>();
  if (it->is_number_float()) {
    const double v = it->get<double>();
    if (!std::isfinite(v)) return fallback;
    // Just inside the 64-bit limits, because casting a double beyond them is undefined. In range,
    // the cast drops the fraction: 2.9 gives 2.
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return int64_t(v);
  }
  return fallback;
}

RarityTier tier_of(const engine::Dict& d) {
  const auto it = d.find("rarity");
  if (it == d.end()) return RarityTier::COMMON;
  if (it->is_string()) return tier_of_word(it->get<std::string>());
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    // The range is tested before the cast, so a number outside the tiers ends as COMMON.
    if (v >= 0 && v <= int64_t(RarityTier::LEGENDARY)) return RarityTier(v);
  }
  return RarityTier::COMMON;
}

}  // namespace

ItemCardRecord ItemCardRecord::from(const engine::Dict& d) {
  ItemCardRecord r;
  if (!d.is_object()) return r;
  // Even one unknown key makes the record non-empty, and rows then compares against it.
  r.empty = d.empty();
  r.name = text_of(d, "name");
  r.icon = text_of(d, "icon");
  r.quantity = integer_of(d, "quantity", 0);
  r.rarity = tier_of(d);
  r.type = text_of(d, "type");
  r.subtype = text_of(d, "subtype");
  r.requirement = text_of(d, "requirement");
  if (const auto it = d.find("requirement_met"); it != d.end() && it->is_boolean()) r.requirement_met = it->get<bool>();
  if (const auto it = d.find("attrs"); it != d.end() && it->is_array())
    for (const auto& a : *it) {
      if (!a.is_object()) continue;
      r.attrs.push_back({text_of(a, "label"), number_of(a, "value"), text_of(a, "text"), text_of(a, "suffix")});
    }
  r.description = text_of(d, "description");
  // A missing price reads -1, which keeps it apart from a price of 0.
  r.price = integer_of(d, "price", -1);
  r.price_label = text_of(d, "price_label", DEFAULT_PRICE_LABEL);
  return r;
}

std::string ItemCardRows::number(double v) {
  if (!std::isfinite(v)) v = 0;
  // The size test keeps the cast in range. 1234 gives "1.234", while 2.04 goes on to the decimal
  // branch and gives "2,0".
  if (v == std::round(v) && std::fabs(v) < 9.2e18) return CoinRules::group_thousands(int64_t(v));
  return engine::decimal_comma(std::round(v * 10) / 10, 1);
}

std::string ItemCardRows::tier_line(const ItemCardRecord& r) {
  std::string out = rarity_name(r.rarity);
  for (const std::string* part : {&r.type, &r.subtype}) {
    if (part->empty()) continue;
    // Added only between parts that have text, so a missing type leaves no doubled separator.
    if (!out.empty()) out += SEPARATOR;
    out += *part;
  }
  return out;
}

std::string ItemCardRows::requirement_line(const ItemCardRecord& r) {
  return std::string(r.requirement_met ? "✓" : "✕") + " " + r.requirement;
}

std::vector<ItemCardRows::Row> ItemCardRows::rows(const ItemCardRecord& item, const ItemCardRecord& equipped) {
  std::vector<Row> out;
  // Follows the item's attributes alone; one found only on the equipped item gets no row.
  for (const auto& a : item.attrs) {
    Row row;
    row.label = a.label;
    // A given text replaces both number and suffix, yet the difference below still uses the value.
    row.shown = a.text.empty() ? number(a.value) + a.suffix : a.text;
    if (!equipped.empty) {
      // Stays 0 when the equipped item lacks the label, so a value of 5 shows as a gain of 5.
      double other = 0;
      for (const auto& e : equipped.attrs)
        if (e.label == a.label) other = e.value;  // the last one counts
      const double diff = a.value - other;
      if (diff > 0) {
        row.diff = Diff::UP;
        row.diff_text = "▲ +" + number(diff);
      } else if (diff < 0) {
        row.diff = Diff::DOWN;
        // The sign comes from the literal, so number gets the positive amount: 12 against 15
        // passes 3.
        row.diff_text = "▼ \u2212" + number(-diff);
      } else {
        row.diff = Diff::SAME;
        row.diff_text = "=";
      }
    }
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace client
