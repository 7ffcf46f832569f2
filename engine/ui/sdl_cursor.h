#pragma once
#include "engine/ui/control.h"

namespace engine {

// Shows `shape` as the system mouse cursor (SDL system cursors, made once
// each). Does nothing without an SDL video subsystem, so headless runs are
// unaffected. The app connects it: gui.cursor_changed = apply_sdl_cursor.
void apply_sdl_cursor(CursorShape shape);

}  // namespace engine
