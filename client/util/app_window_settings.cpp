#include "client/util/app_window_settings.h"

#include <SDL2/SDL.h>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace client {

bool AppWindowSettings::is_fullscreen() const {
  SDL_Window* w = _app.window();
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
}

void AppWindowSettings::set_fullscreen(bool on) {
  SDL_Window* w = _app.window();
  if (!w) return;
  if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    engine::log_warning(std::string("[Settings] modo de janela não mudou: ") + SDL_GetError());
}

void AppWindowSettings::set_vsync(bool on) {
  // Where the driver refuses or ignores it, the app paces the loop itself.
  _app.set_vsync(on);
}

void AppWindowSettings::set_max_fps(int fps) { _app.set_max_fps(fps); }

}  // namespace client
