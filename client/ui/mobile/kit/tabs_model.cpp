/*
 * Reads loosely typed item records into plain items and answers layout and selection questions
 * about them, keeping no state. Badge and count become text once, on reading, so later checks only
 * ask whether the string is empty. Corner, hint line, height and activation all depend on the kind
 * together with the item's own fields.
 */
#include "client/ui/mobile/kit/tabs_model.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"

namespace client {

using T = UITokens;

std::string TabsModel::shown(const engine::Dict& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Must come before the general number test, which is also true for integers; dumping keeps large
  // ones exact instead of passing them through a double.
  if (v.is_number_integer()) return v.dump();
  if (v.is_number()) {
    const double d = v.get<double>();
    // 3.0 reads "3", while 2.5 goes on to dump(). The bound keeps the cast well inside int64_t,
    // and doubles of that size still hold whole numbers exactly.
    if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15) return std::to_string(int64_t(d));
    return v.dump();
  }
  return engine::to_compact(v);
}

TabsModel::Item TabsModel::item_of(const engine::Dict& r) {
  Item it;
  it.text = engine::get_str(r, "text");
  it.locked = engine::get_bool(r, "locked");
  it.hint = engine::get_str(r, "hint");
  // A badge of 0 becomes "0" and is shown; an absent or null one stays empty and hides it.
  if (const engine::Dict* b = engine::find(r, "badge")) it.badge = shown(*b);
  if (const engine::Dict* c = engine::find(r, "count")) it.count = shown(*c);
  return it;
}

std::vector<TabsModel::Item> TabsModel::items_of(const std::vector<engine::Dict>& records) {
  std::vector<Item> out;
  for (const engine::Dict& r : records)
    if (r.is_object()) out.push_back(item_of(r));
  return out;
}

TabsModel::Layout TabsModel::layout(Kind kind) {
  switch (kind) {
    case Kind::RAIL: return {T::SPACE_1, T::RAIL_W, "MRailTab", T::RAIL_ITEM_H, true};
    case Kind::SEGMENTED: return {T::SPACE_0, 0, "MSegment", T::BTN_MD, true};
    case Kind::TABS: return {T::SPACE_1, 0, "MRailTab", T::BTN_MD, true};
    case Kind::CHIPS: break;
  }
  // Chips are the one kind with one_of_many off, which matches can_activate() refusing them.
  return {T::SPACE_2, 0, "MChip", MobileTheme::CHIP_H, false};
}

std::optional<std::string> TabsModel::warning(Kind kind, size_t count) {
  // An empty rail gives no warning, so a component not yet filled stays quiet. For segments, 3
  // passes and 4 warns.
  if (kind == Kind::RAIL && (count == 1 || count == 2)) return std::string(RAIL_FEW);
  if (kind == Kind::SEGMENTED && count > 3) return std::string(SEGMENTED_MANY);
  return std::nullopt;
}

TabsModel::Corner TabsModel::corner(Kind kind, const Item& item) {
  if (kind != Kind::RAIL && kind != Kind::TABS) return Corner::NONE;
  if (!item.badge.empty()) return Corner::BADGE;
  if (!item.count.empty()) return Corner::COUNT;
  return Corner::NONE;
}

bool TabsModel::hint_line(Kind kind, const Item& item) {
  return kind == Kind::RAIL && item.locked && !item.hint.empty();
}

int TabsModel::item_height(Kind kind, const Item& item) {
  // Uses the same test as the hint line itself, so the taller row and the second line can't
  // disagree.
  return hint_line(kind, item) ? T::ROW_2 : layout(kind).item_h;
}

bool TabsModel::can_activate(Kind kind, const std::vector<Item>& items, int index) {
  // Negative indexes are rejected before the cast to size_t, which would turn them into huge
  // values.
  if (kind == Kind::CHIPS || index < 0 || size_t(index) >= items.size()) return false;
  return !items[size_t(index)].locked;
}

}  // namespace client
