#include "client/ui/creation/creation_window_theme.h"

#include "client/ui_kit/game_theme.h"
#include "engine/ui/theme.h"

namespace client {

// The app has one window and its tree's root is no control, so the theme
// every control falls back to is the window's theme.
void install_creation_window_theme() { engine::Theme::set_project_default(GameTheme::make()); }

}  // namespace client
