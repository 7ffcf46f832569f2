#pragma once
// The rules of MState without its widgets: what each kind shows, its
// texts and looks, how a default icon is scaled, and which spinner cell
// leads at a given time.
#include <string>

#include "engine/core/color.h"

namespace client {

class StateView {
 public:
  enum class Kind { EMPTY, LOADING, ERROR, HINT };

  static constexpr const char* ERROR_ICON = "assets/ui/mobile/icons/alert.png";
  static constexpr const char* EMPTY_ICON = "assets/ui/mobile/icons/state_empty.png";
  static constexpr double LOADING_DELAY = 0.3;
  static constexpr int SKELETON_ROWS = 2;
  static constexpr float SKELETON_SHORT_FRAC[2] = {0.35f, 0.5f};
  static constexpr double SPINNER_STEP = 0.15;
  static constexpr const char* RETRY = "Tentar de novo";

  struct Input {
    Kind kind = Kind::EMPTY;
    bool loading_visible = false;  // the delay has run out
    std::string title, message, loading_what, action_text;
    bool custom_icon = false;
    // False for a failure nothing can undo: no retry, the action if given.
    bool retries = true;
  };
  enum class TitleStyle { BODY_STRONG, LABEL };

  struct View {
    bool skeleton = false, spinner = false, icon = false;
    bool title = false, message = false, button = false;
    std::string title_text, message_text, button_text;
    TitleStyle title_style = TitleStyle::BODY_STRONG;
    bool message_muted = false;  // TEXT_300 instead of the style's colour
    const char* icon_path = nullptr;  // the default icon, or null for the custom one
    bool icon_tinted = false;  // DANGER over a default error icon
    float icon_opacity = 1;
    const char* slot_style = "MSlotFilled";
    bool button_retries = false;  // the button emits retry, else action_pressed
  };
  static View view(const Input& in);

  // The whole-number scale of a default icon: a 16-wide image shows at 32.
  static int icon_scale(int image_width);
  // The leading spinner cell, clockwise from the top left.
  static int spinner_head(double clock);
  static std::string loading_text(const std::string& what);
};

}  // namespace client
