#pragma once
// Fills the ability bar from the active hotbar: which skill of the skill
// list stands in which of the 24 slots.
#include <array>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class HotbarRefill {
 public:
  static constexpr int SLOTS = 24;
  static constexpr int PER_BAR = 8;

  // `slots` holds each skill's slot, parallel to `skill_ids`: every one is
  // reset to -1, then a skill named on a bar takes b × 8 + i (the first
  // position only, when named twice). The result gives, per ability slot,
  // the index of its skill in the list, or -1 for an empty slot. `rows` is
  // the ability bar's row count: one row uses the active bar alone.
  static std::array<int, SLOTS> refill(const std::vector<std::string>& bar_ids,
                                       const std::vector<std::vector<std::string>>& all_bars, int rows,
                                       const std::vector<std::string>& skill_ids, std::vector<int>& slots);

  // Skill ids from a list of texts; an entry of another type reads as an
  // empty position and counts once in `bad` (the caller logs once per kind).
  static std::vector<std::string> ids_of(const engine::Dict& list, int* bad = nullptr);
};

}  // namespace client
