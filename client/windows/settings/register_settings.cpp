/*
 * Gives the catalogue a factory for the OPTIONS window, which makes a new SettingsWindow on each
 * call.
 */
#include "client/windows/settings/register_settings.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/settings/settings_window.h"

namespace client {

void register_settings(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::OPTIONS, [] { return std::make_unique<SettingsWindow>(); });
}

}  // namespace client
