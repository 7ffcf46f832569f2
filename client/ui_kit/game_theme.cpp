/*
 * Makes a new theme on each call by merging the shared HUD theme in, then copying its default font
 * and size.
 */
#include "client/ui_kit/game_theme.h"

#include "client/ui_kit/hud_theme.h"

namespace client {

engine::ThemePtr GameTheme::make() {
  auto t = std::make_shared<engine::Theme>();
  if (auto hud = HudTheme::get()) {
    t->merge_with(*hud);
    t->set_default_font(hud->default_font());
    t->set_default_font_size(hud->default_font_size());
  }
  return t;
}

}  // namespace client
