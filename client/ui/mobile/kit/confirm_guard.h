#pragma once
// The rules of MConfirm without its widgets: the dialog's width, the title
// colour, the hint, and the guard that unlocks the action only for the
// exact name (case kept, nothing trimmed).
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

class ConfirmGuard {
 public:
  static constexpr const char* CANCEL_TEXT = "Cancelar";
  static constexpr const char* ACTION_TEXT = "Confirmar";
  static constexpr const char* HINT = "Digite %s para confirmar";

  // The whole-number mean of the narrowest and widest dialog.
  static int default_width();
  static int width(int panel_width);
  static bool irreversible(std::string_view confirm_name) { return !confirm_name.empty(); }
  static engine::Color title_color(bool irreversible);
  static bool danger_action(bool destructive, bool irreversible) { return destructive || irreversible; }
  static std::string hint(std::string_view confirm_name);
  static bool unlocked(std::string_view typed, std::string_view confirm_name);
};

}  // namespace client
