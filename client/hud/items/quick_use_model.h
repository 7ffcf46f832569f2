#pragma once
// The rules of the quick-use bar (F1, F2): which bag items may sit on it,
// counts, the per-character file that remembers the two slots, and where
// the bar sits. No widgets here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client {

class QuickUseModel {
 public:
  static constexpr engine::Vector2 SIZE{86, 40};
  static constexpr float SLOT = 40, STEP = 46;
  static constexpr size_t MAX_FILE_NAME = 100;
  static constexpr std::string_view DEFAULT_KEY = "_default";

  static std::string template_of(const engine::Dict& item);
  // "bait", "food", "potion" or "" (no quick use).
  static std::string quick_kind(const engine::Dict& item);
  static int64_t count(const engine::Dict& bag, std::string_view template_id);
  // The first bag entry of a template, or an empty dictionary.
  static engine::Dict find(const engine::Dict& bag, std::string_view template_id);

  // Whose file: the hero's "id" as text, else its "name", else "_default".
  static std::string save_key(const engine::Dict& character);
  // "quickbar_%s.json" with characters a file name may not hold replaced by
  // "_", control characters and a leading "." too; a name past 100 bytes is
  // cut and marked with a hash of the whole key.
  static std::string file_name(std::string_view key);
  // The first two entries of a JSON array, as text; anything else: both "".
  static std::array<std::string, 2> parse_slots(std::string_view text);
  static std::string write_slots(const std::array<std::string, 2>& slots);

  static engine::Vector2 place(std::optional<engine::Rect2> ability_bar, engine::Vector2 viewport);
};

}  // namespace client
