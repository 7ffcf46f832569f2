/*
 * Works out tiers, slots, prices and odds with static functions that keep no state. An item's
 * fields give a tier and a slot, those select table entries, and the product is rounded to a whole
 * amount. The odds and the recovery share come from the crafting windows' page models.
 */
#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"

#include <algorithm>
#include <cmath>

#include "client/windows/crafting/disassembly_page_model.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

int EnchantCosts::tier_of(std::string_view id) {
  // In "iron_two_t12" the first "_t" has no digits after it, so the search moves on; the second
  // gives 12, which is clamped to 11.
  for (size_t at = id.find("_t"); at != std::string_view::npos; at = id.find("_t", at + 1)) {
    size_t end = at + 2;
    int value = 0;
    while (end < id.size() && id[end] >= '0' && id[end] <= '9') {
      // The cap also keeps a long run of digits from overflowing int.
      value = std::min(value * 10 + (id[end] - '0'), 1000);  // clamped below anyway
      ++end;
    }
    if (end == at + 2) continue;
    if (end == id.size() || id[end] == '_') return std::clamp(value, 1, MAX_TIER);
  }
  return 1;
}

std::string EnchantCosts::template_of(const engine::Dict& item) {
  std::string t = engine::get_str(item, "templateId");
  return t.empty() ? engine::get_str(item, "id") : t;
}

std::string EnchantCosts::slot_of(const engine::Dict& item) {
  std::string slot = engine::get_str(item, "equipSlotStr");
  if (slot.empty()) slot = engine::get_str(item, "equipSlot");
  slot = engine::to_lower_ascii(slot);
  return slot == "none" ? std::string() : slot;
}

double EnchantCosts::round_half_even(double x) {
  const double f = std::floor(x);
  const double frac = x - f;
  if (frac > 0.5) return f + 1;
  if (frac < 0.5) return f;
  // An even floor keeps the tie, so 2.5 gives 2; an odd one moves up, so 3.5 gives 4.
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1;
}

double EnchantCosts::slot_weight(std::string_view slot) {
  static constexpr std::pair<std::string_view, double> WEIGHTS[] = {
      {"chest", 1.0}, {"legs", 0.7}, {"helmet", 0.6}, {"shoulders", 0.5},
      {"boots", 0.4}, {"gloves", 0.4}, {"cape", 0.3},   {"shield", 1.0}};
  for (const auto& [name, weight] : WEIGHTS)
    if (name == slot) return weight;
  // An unknown or empty slot weighs as much as a chest.
  return 1.0;
}

// Tier 3 shoulders: (2 + 3) × 0.5 = 2.5, rounded to 2 essences.
int EnchantCosts::imbue_cost(int tier, std::string_view slot) {
  const double raw = (2.0 + std::clamp(tier, 1, MAX_TIER)) * slot_weight(slot);
  return std::max(1, static_cast<int>(round_half_even(raw)));
}

int EnchantCosts::target_of(int upgrade_level) {
  return std::clamp(upgrade_level + 1, 1, MAX_LEVEL);
}

// From level 5 the target is 6 and the factor 0.55; 3000 × 0.55 lands just above 1650 as a double,
// hence 1651 for tier 1.
int64_t EnchantCosts::enchant_gold(int tier, int upgrade_level) {
  const double chest = static_cast<double>(TIER_CHEST_VALUE[std::clamp(tier, 1, MAX_TIER) - 1]);
  const double factor = UPGRADE_GOLD_FACTOR[target_of(upgrade_level)];
  return static_cast<int64_t>(std::ceil(chest * factor));
}

static const ChanceRow& chance_row(int target) {
  const auto& rows = EnchantPageModel::chances();
  for (const ChanceRow& r : rows)
    if (r.target == target) return r;
  // The last row is the fallback, so the table must hold at least one row.
  return rows.back();
}

int EnchantCosts::chance_percent(int target) { return chance_row(target).percent; }

const char* EnchantCosts::fail_line(int target) { return chance_row(target).fail; }

int EnchantCosts::recover_amount(int need) { return DisassemblyPageModel::recover_amount(need); }

bool EnchantCosts::self_check() {
  const bool ok = round_half_even(2.5) == 2 && round_half_even(3.5) == 4 && round_half_even(4.4) == 4;
  if (!ok) engine::log_error("[Ofícios] half-to-even rounding is wrong here; costs shown may differ from the server's");
  return ok;
}

}  // namespace client
