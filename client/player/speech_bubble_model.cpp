/*
 * Computes the text, timing, geometry and colours of a bubble as pure functions of their
 * arguments. The prepared text feeds the duration, so the time counts what is shown and not the
 * raw link markup. Positions have y growing downwards, and a smaller value is therefore higher.
 */
#include "client/player/speech_bubble_model.h"

#include <algorithm>

#include "engine/core/utf8.h"

namespace client {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string SpeechBubbleModel::prepare(const std::string& raw, const ItemName& names) {
  size_t b = 0, e = raw.size();
  while (b < e && space(raw[b])) ++b;
  while (e > b && space(raw[e - 1])) --e;
  const std::string text = engine::utf8_sanitize(std::string_view(raw).substr(b, e - b));
  static constexpr std::string_view OPEN = "[[item:";
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, OPEN.size(), OPEN) == 0) {
      size_t j = i + OPEN.size();
      while (j < text.size() && id_char(text[j])) ++j;
      // A link needs at least one id character and its closing brackets; otherwise, as with
      // "[[item:]]", the text is copied on unchanged. Inserted names are not scanned again.
      if (j > i + OPEN.size() && text.compare(j, 2, "]]") == 0) {
        const std::string id = text.substr(i + OPEN.size(), j - i - OPEN.size());
        std::optional<std::string> name = names ? names(id) : std::nullopt;
        out += "[" + (name && !name->empty() ? *name : std::string(UNKNOWN_ITEM)) + "]";
        i = j + 2;
        continue;
      }
    }
    out += text[i++];
  }
  // Cutting after the links are replaced counts the names as shown: 85 code points become 83 and
  // the ellipsis, which makes 84.
  if (engine::utf8_length(out) > MAX_CHARS) out = engine::utf8_cut(out, MAX_CHARS - 1) + "…";
  return out;
}

double SpeechBubbleModel::duration(const std::string& prepared) {
  // 20 code points give 3.3 s, and a full 84 give 5.86 s.
  return std::clamp(2.5 + 0.04 * static_cast<double>(engine::utf8_length(prepared)), 2.5, 7.0);
}

float SpeechBubbleModel::anchor(std::optional<float> sprite_top, std::optional<float> name_y) {
  float top = sprite_top.value_or(DEFAULT_TOP);
  // The smaller y is the higher one: sprite top -60 and name -72 give -72, then -78 with the gap.
  if (name_y) top = std::min(top, *name_y);
  return top - GAP;
}

std::array<engine::Vector2, 3> SpeechBubbleModel::tail(engine::Vector2 box) {
  const float cx = box.x / 2, h = box.y;
  return {engine::Vector2{cx - TAIL_W / 2, h - 1}, engine::Vector2{cx + TAIL_W / 2, h - 1},
          engine::Vector2{cx, h + TAIL_H - 1}};
}

engine::Color SpeechBubbleModel::night_compensation(std::optional<engine::Color> tint) {
  if (!tint) return engine::Color(1, 1, 1, 1);
  // The floor of 0.2 keeps a black channel from dividing by zero. A tint of 0.5 gives 2, and 0.3
  // would give 3.33 but stops at 2.6.
  auto ch = [](float t) { return std::min(1.0f / std::max(t, 0.2f), 2.6f); };
  return engine::Color(ch(tint->r), ch(tint->g), ch(tint->b), 1);
}

engine::Vector2 SpeechBubbleModel::keep_inside(engine::Rect2 box, engine::Rect2 view) {
  auto axis = [](float at, float size, float lo, float hi) {
    lo += VIEW_MARGIN;
    hi -= VIEW_MARGIN;
    // The near edge is tested last so that it wins for a box that is too large: 120 wide in a view
    // from 0 to 100 goes to -24, then to 4.
    if (at + size > hi) at = hi - size;
    if (at < lo) at = lo;
    return at;
  };
  return engine::Vector2{axis(box.position.x, box.size.x, view.position.x, view.end().x),
                         axis(box.position.y, box.size.y, view.position.y, view.end().y)} -
         box.position;
}

}  // namespace client
