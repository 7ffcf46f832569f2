#pragma once
// The rules of the two potion slots (health on Z, mana on X): which bag
// entry is the best potion of a kind, the counts, the server's answers to
// any item use (notices and cooldowns) and where the slots sit. No widgets.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client {

class PotionSlotsModel {
 public:
  enum Kind { HEALTH = 0, MANA = 1 };
  static constexpr int DEFAULT_COOLDOWN_MS = 8000;
  static constexpr float SLOT = 44, STEP = 50;
  static constexpr engine::Vector2 SIZE{94, 44};

  struct Notice {
    std::string text;
    engine::Color color;
  };

  static bool is_potion(const engine::Dict& entry, Kind kind);
  // The bag index of the best potion of a kind: highest score, the first on a tie.
  static std::optional<size_t> choose(const engine::Dict& bag, Kind kind);
  static int64_t count(const engine::Dict& bag, Kind kind);

  // "item_used": cooldowns from the answer, and the notices to give.
  std::vector<Notice> item_used(const engine::Dict& payload, int64_t now_ms);
  // "item_error": the kind from the bag entry of "itemId" (health without one).
  Notice item_error(const engine::Dict& payload, const engine::Dict& bag, int64_t now_ms);
  // The notice when a kind has no potion.
  static Notice none_of(Kind kind);

  int64_t time_left_ms(Kind kind, int64_t now_ms) const;
  // Share of the last full length still to run, 0..1.
  float shade_fraction(Kind kind, int64_t now_ms) const;
  int64_t cooldown_end(Kind kind) const { return _end[kind]; }
  int64_t cooldown_length(Kind kind) const { return _length[kind]; }
  // Redraw every frame until then.
  int64_t redraw_until() const;

  // Top left of the control on the desktop interface.
  static engine::Vector2 place(std::optional<engine::Rect2> ability_bar, bool touch_controls, engine::Vector2 viewport);

 private:
  std::array<int64_t, 2> _end{0, 0};
  std::array<int64_t, 2> _length{DEFAULT_COOLDOWN_MS, DEFAULT_COOLDOWN_MS};
};

}  // namespace client
