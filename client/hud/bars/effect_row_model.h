#pragma once
// The effect row without its chips: reading the server's effect records,
// how many chips fit a width, and the countdown tooltips.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace client {

struct EffectRecord {
  std::string name;
  bool debuff = false;
  std::string icon;  // "skill:" and a skill id, or empty
  int stacks = 1;
  int64_t remaining_ms = 0;  // 0 or less: no countdown

  static EffectRecord from_dict(const engine::Dict& d);
  // The skill id of a "skill:" icon, or empty.
  std::string skill_id() const;
  // The chip's letter when there is no picture: the first letter of the
  // name in capitals, or "?".
  std::string letter() const;
};

struct EffectRowLayout {
  int shown = 0;     // effect chips
  int overflow = 0;  // effects folded into the "+N" chip
  bool visible = false;
};

class EffectRowModel {
 public:
  static constexpr int ICON_PX = 28;
  static constexpr int MAX_SHOWN = 12;
  static constexpr int SPACING = 3;
  static constexpr double REFRESH_S = 0.5;

  // Records of an "effects" array; entries that are not objects are skipped.
  static std::vector<EffectRecord> parse(const engine::Dict& effects);
  // How many chips fit `max_width` (0 = no limit) at `chip` px.
  static EffectRowLayout layout(int count, int chip, int max_width);
  static std::string overflow_text(int overflow);
  // The names of the effects from `first` on, one per line.
  static std::string overflow_tooltip(const std::vector<EffectRecord>& effects, int first);
  // The tooltip after `elapsed_ms` since the list arrived, or none when the
  // effect has run out (the chip is hidden).
  static std::optional<std::string> countdown_tooltip(const EffectRecord& e, int64_t elapsed_ms);
};

}  // namespace client
