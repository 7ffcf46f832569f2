/*
 * Carries the settings to the app's window and frame limiter.
 */
#include "client/app/app_window_settings.h"

#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace client {

bool AppWindowSettings::is_fullscreen() const { return _app.is_fullscreen(); }

void AppWindowSettings::set_fullscreen(bool on) {
  // Returning early without a window keeps a headless run from logging a failed mode change.
  if (!_app.window()) return;
  std::string why;
  // A refusal is only logged; is_fullscreen() gives the actual state.
  if (!_app.set_fullscreen(on, &why)) engine::log_warning("[Settings] modo de janela não mudou: " + why);
}

void AppWindowSettings::set_vsync(bool on) { _app.set_vsync(on); }

void AppWindowSettings::set_max_fps(int fps) { _app.set_max_fps(fps); }

}  // namespace client
