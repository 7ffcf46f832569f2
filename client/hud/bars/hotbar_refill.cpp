/*
 * Matches the skill ids on the hotbars to entries of the skill list and gives the match both ways,
 * slot to skill and skill to slot. Both tables are written in the same step, so they agree. ids_of
 * keeps array positions, so an entry's place in the list is its place on the bar.
 */
#include "client/hud/bars/hotbar_refill.h"

#include <algorithm>

namespace client {

std::array<int, HotbarRefill::SLOTS> HotbarRefill::refill(const std::vector<std::string>& bar_ids,
                                                          const std::vector<std::vector<std::string>>& all_bars,
                                                          int rows, const std::vector<std::string>& skill_ids,
                                                          std::vector<int>& slots) {
  std::array<int, SLOTS> out;
  out.fill(-1);
  slots.assign(skill_ids.size(), -1);
  std::vector<std::vector<std::string>> bars;
  if (rows <= 1)
    bars.push_back(bar_ids);
  else
    bars = all_bars;
  // With 4 bars and rows = 5, rows is held to 24 / 8 = 3, so 3 bars are read.
  const int used = std::min<int>(int(bars.size()), std::clamp(rows, 1, SLOTS / PER_BAR));
  for (int b = 0; b < used; ++b) {
    for (int i = 0; i < PER_BAR; ++i) {
      const std::string id = size_t(i) < bars[size_t(b)].size() ? bars[size_t(b)][size_t(i)] : std::string();
      if (id.empty()) continue;
      for (size_t k = 0; k < skill_ids.size(); ++k) {
        if (skill_ids[k] != id || slots[k] != -1) continue;
        slots[k] = b * PER_BAR + i;
        out[size_t(b * PER_BAR + i)] = int(k);
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> HotbarRefill::ids_of(const engine::Dict& list, int* bad) {
  std::vector<std::string> out;
  if (!list.is_array()) {
    if (bad) ++*bad;
    return out;
  }
  for (const auto& v : list) {
    if (v.is_string()) {
      out.push_back(v.get<std::string>());
    } else {
      // The empty text keeps later entries on their own slots; refill skips it.
      out.emplace_back();
      if (bad) ++*bad;
    }
  }
  return out;
}

}  // namespace client
