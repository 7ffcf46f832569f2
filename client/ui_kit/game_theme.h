#pragma once
#include "engine/ui/theme.h"

namespace client {

// The hero-creation screens' window theme: a copy of every item of the HUD
// theme, nothing of its own, so dialogs opened from those screens look like
// the rest of the interface.
class GameTheme {
 public:
  static engine::ThemePtr make();
};

}  // namespace client
