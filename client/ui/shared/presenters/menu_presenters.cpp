/*
 * Passes menu and settings actions on to the other presenters and the settings store, keeping no
 * state beyond a menu list built once.
 */
#include "client/ui/shared/presenters/menu_presenters.h"

#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/util/settings_store.h"
#include "client/windows/catalogue/window_catalogue.h"

namespace client {

const std::vector<MenuPresenter::Entry>& MenuPresenter::GROUPS() {
  // The catalogue's rows with a touch menu tile, in the menu's order.
  static const std::vector<Entry> e = [] {
    // Runs on the first call only; later calls return the same list. The entries hold the rows'
    // pointers, not copies, so the catalogue's text must outlive it.
    std::vector<Entry> out;
    for (const WindowRow* r : WindowCatalogue::menu_rows())
      out.push_back({r->menu_group, r->id, r->menu_label, r->menu_icon});
    return out;
  }();
  return e;
}

void MenuPresenter::open(const std::string& id) { _host.actions_presenter().open_panel(id); }
// Emits the request directly instead of going through open_panel as open() does.
void MenuPresenter::system(const std::string& action) { _host.actions_presenter().panel_requested.emit(action); }
bool MenuPresenter::can_quit() const { return !_host.phone(); }
int MenuPresenter::mail_unread() const { return _host.hud_presenter().mail_unread(); }

std::optional<engine::ConfigValue> SettingsPresenter::get_value(std::string_view section, std::string_view key) const {
  return SettingsStore::get_value(section, key);
}

// Applies before saving, on every call, so setting several values writes the store several times.
void SettingsPresenter::set_value(std::string_view section, std::string_view key, engine::ConfigValue value) {
  SettingsStore::set_value(section, key, std::move(value));
  SettingsStore::apply();
  SettingsStore::save();
}

void SettingsPresenter::reset() {
  SettingsStore::reset();
  SettingsStore::apply();
  SettingsStore::save();
}

}  // namespace client
