/*
 * Maps the engine's cursor shapes to SDL system cursors and sets them, creating each on first use
 * and keeping it in a table for later calls.
 */
#include "engine/ui/sdl_cursor.h"

#include <SDL2/SDL.h>

#include <array>

namespace engine {

namespace {

// Several shapes share one SDL cursor, and a shape without a case gets the arrow.
SDL_SystemCursor system_cursor(CursorShape s) {
  switch (s) {
    case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::PointingHand: return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::Busy: return SDL_SYSTEM_CURSOR_WAITARROW;
    case CursorShape::Drag:
    case CursorShape::Move: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorShape::CanDrop: return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::Forbidden: return SDL_SYSTEM_CURSOR_NO;
    case CursorShape::VSize:
    case CursorShape::VSplit: return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::HSize:
    case CursorShape::HSplit: return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::BDiagSize: return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::FDiagSize: return SDL_SYSTEM_CURSOR_SIZENWSE;
    default: return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

void apply_sdl_cursor(CursorShape shape) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // Kept for the process: SDL frees cursors at quit, and they are few.
  static std::array<SDL_Cursor*, SDL_NUM_SYSTEM_CURSORS> cursors{};
  SDL_SystemCursor id = system_cursor(shape);
  // The table is indexed by SDL id, so Drag and Move share an entry. A failed creation leaves
  // null: the current cursor stays and the next call tries again.
  if (!cursors[id]) cursors[id] = SDL_CreateSystemCursor(id);
  if (cursors[id]) SDL_SetCursor(cursors[id]);
}

}  // namespace engine
