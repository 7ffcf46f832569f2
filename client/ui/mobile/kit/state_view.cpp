/*
 * Translates a state's kind and texts into a full description of what to show, computed afresh
 * from the input on each call. Flags say which parts appear and the other fields say how they
 * look, so a text can be filled in while its flag is off. The icon scale, spinner cell and loading
 * text are separate helpers.
 */
#include "client/ui/mobile/kit/state_view.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "engine/core/format.h"

namespace client {

StateView::View StateView::view(const Input& in) {
  View v;
  const bool loading = in.kind == Kind::LOADING;
  // Until the delay has run out, a loading state shows nothing at all; its title below follows the
  // same flag.
  v.skeleton = v.spinner = loading && in.loading_visible;
  v.icon = in.kind == Kind::EMPTY || in.kind == Kind::ERROR;
  if (!in.custom_icon) v.icon_path = in.kind == Kind::ERROR ? ERROR_ICON : EMPTY_ICON;
  v.icon_tinted = in.kind == Kind::ERROR && !in.custom_icon;
  v.icon_opacity = in.kind == Kind::EMPTY ? UITokens::OPACITY_DISABLED : 1.0f;
  v.slot_style = in.kind == Kind::ERROR ? "MSlotError" : in.kind == Kind::EMPTY ? "MSlotEmpty" : "MSlotFilled";
  switch (in.kind) {
    case Kind::LOADING:
      v.title = in.loading_visible;
      v.title_text = loading_text(in.loading_what);
      v.title_style = TitleStyle::LABEL;
      break;
    case Kind::HINT:
      v.message = true;
      // A hint has a single line, and the title wins over the message when both are given.
      v.message_text = in.title.empty() ? in.message : in.title;
      v.message_muted = true;
      break;
    case Kind::EMPTY:
    case Kind::ERROR:
      v.title = true;
      v.title_text = in.title;
      v.message = !in.message.empty();
      v.message_text = in.message;
      v.button_retries = in.kind == Kind::ERROR && in.retries;
      // Retry takes precedence over action_text. With retries off, an error falls back to that
      // text, and an empty one means no button.
      v.button_text = v.button_retries ? RETRY : in.action_text;
      v.button = !v.button_text.empty();
      break;
  }
  return v;
}

int StateView::icon_scale(int image_width) {
  if (image_width <= 0) return 1;
  // An image wider than ICON_MD divides to 0, which the max lifts to 1.
  return std::max(1, UITokens::ICON_MD / image_width);
}

int StateView::spinner_head(double clock) {
  // Written as a negation so that NaN also lands on cell 0.
  if (!(clock > 0)) return 0;
  // The wrap happens before the int conversion, so a long-running clock doesn't overflow it. At
  // 0.5 s, 3 steps have passed and cell 3 leads; at 0.7 s it is 4, back to cell 0.
  return int(std::fmod(std::floor(clock / SPINNER_STEP), 4.0));
}

std::string StateView::loading_text(const std::string& what) {
  return what.empty() ? std::string("Carregando…") : engine::format("Carregando %s…", {what});
}

}  // namespace client
