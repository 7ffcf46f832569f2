#pragma once
// The speech bubble's rules without widgets: the text pipeline (trim, item
// links by name, the cut), how long it stays, where its tail tip goes, its
// box and tail geometry, and the night compensation of its colours.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class SpeechBubbleModel {
 public:
  static constexpr float MARGIN_X = 9, MARGIN_Y = 5;
  static constexpr float TAIL_H = 6.0f, TAIL_W = 10.0f;
  static constexpr float MAX_W = 170.0f;
  static constexpr float WRAP_W = MAX_W - 2 * MARGIN_X;  // 152
  static constexpr size_t MAX_CHARS = 84;
  static constexpr double FADE_TIME = 0.3;
  static constexpr double POP_TIME = 0.18;
  static constexpr float POP_FROM = 0.85f;
  static constexpr float GAP = 6.0f;
  static constexpr float RADIUS = 6.0f;
  static constexpr float DEFAULT_TOP = -60.0f;
  static constexpr int FONT_SIZE = 14;
  static constexpr int MEASURE_SIZE = 13;
  static constexpr int MAX_LINES = 3;
  static constexpr int Z = 100;
  static constexpr int EMOJI_PX = 16;
  static constexpr engine::Color FILL{0.96f, 0.89f, 0.68f, 0.97f};
  static constexpr engine::Color BORDER{0.36f, 0.22f, 0.09f, 1.0f};
  static constexpr engine::Color TEXT{0.15f, 0.09f, 0.04f, 1.0f};
  static constexpr const char* UNKNOWN_ITEM = "item";

  // An item's name from its link record, or none.
  using ItemName = std::function<std::optional<std::string>(const std::string& id)>;

  // Trimmed, item links "[[item:id]]" replaced by "[name]" (or "[item]"),
  // then cut to 83 code points and "…" when longer than 84.
  static std::string prepare(const std::string& raw, const ItemName& names);
  // clamp(2.5 + 0.04 × code points, 2.5, 7.0) seconds.
  static double duration(const std::string& prepared);
  // The tail tip's y in the actor's space: −60, or the drawn top of a
  // visible layered character; above a visible name label when that is
  // higher; then the gap.
  static float anchor(std::optional<float> sprite_top, std::optional<float> name_y);
  // Box size for a text size (margins added).
  static engine::Vector2 box_size(engine::Vector2 text_size) { return text_size + engine::Vector2{18, 10}; }
  // Top-left of the box so the tail tip touches the anchor.
  static engine::Vector2 box_position(engine::Vector2 box, float anchor) { return {-box.x / 2, anchor - box.y - GAP}; }
  // The tail's corners: left, right, tip.
  static std::array<engine::Vector2, 3> tail(engine::Vector2 box);
  // How far a box at `box` (in view units) must move to lie `VIEW_MARGIN`
  // inside `view`; a box wider or taller than the view keeps its top-left
  // edge in. A bubble cut by the window's edge reads as nothing.
  static engine::Vector2 keep_inside(engine::Rect2 box, engine::Rect2 view);
  static constexpr float VIEW_MARGIN = 4.0f;
  // Each channel 1 / max(tint, 0.2), at most 2.6; white without a tint.
  static engine::Color night_compensation(std::optional<engine::Color> tint);
};

}  // namespace client
