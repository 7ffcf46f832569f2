/*
 * Stateless rules that size, colour and word the dialog and compare the typed name.
 */
#include "client/ui/mobile/kit/confirm_guard.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"

namespace client {

using M = MobileTheme;

int ConfirmGuard::default_width() { return (M::CONFIRM_W_MIN + M::CONFIRM_W_MAX) / 2; }

int ConfirmGuard::width(int panel_width) { return std::clamp(panel_width, M::CONFIRM_W_MIN, M::CONFIRM_W_MAX); }

engine::Color ConfirmGuard::title_color(bool irreversible) {
  return irreversible ? UITokens::DANGER : UITokens::GOLD_500;
}

std::string ConfirmGuard::hint(std::string_view confirm_name) {
  std::string h = HINT;
  // HINT must contain %s, or replace would throw. Only that first %s is filled, so one inside the
  // name stays as typed.
  h.replace(h.find("%s"), 2, confirm_name);
  return h;
}

bool ConfirmGuard::unlocked(std::string_view typed, std::string_view confirm_name) { return typed == confirm_name; }

}  // namespace client
