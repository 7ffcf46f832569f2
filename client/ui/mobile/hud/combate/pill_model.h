#pragma once
// The interact pill's rules without widgets: the verb it shows, its width
// from the verb's first word, which way it grows, and its touch box.
#include <string>
#include <string_view>

#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

struct PillRules {
  static constexpr float MIN_W = UITokens::HUD_INTERACT_W;
  static constexpr float H = UITokens::HUD_ITEM;
  static constexpr float NAME_H = 14;
  static constexpr float PILL_MARGIN = 17;
  static constexpr float VERB_X = 8 + UITokens::ICON_SM + 4;  // after the marker
  static constexpr float VERB_END = 4;                         // before the right end
  static constexpr float HIT_GROW = (UITokens::TOUCH_MIN - UITokens::HUD_ITEM) / 2.0f;
  static constexpr float NAME_WIDER = 8;                       // each side
  static constexpr double PRESS_S = UITokens::DUR_FAST;
  static constexpr const char* DEFAULT_VERB = "Interagir";

  // The first word of the trimmed action; "Interagir" when nothing is left.
  static std::string verb(std::string_view action);
  // From the width of the verb at the label size.
  static float width(float verb_width);
  // The new left edge when the width changes: growing left keeps the right end.
  static float refit_x(float x, float old_w, float new_w, bool grow_left);
  static bool shown(std::string_view text, bool suppressed) { return !text.empty() && !suppressed; }
  // The pill at its position and scale, grown by HIT_GROW on every side.
  static bool hit(engine::Vector2 pos, float w, float scale, engine::Vector2 p);
};

}  // namespace client
