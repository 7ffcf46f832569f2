#include "client/ui/shared/presenters/menu_presenters.h"

#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/util/settings_store.h"

namespace client {

const std::array<MenuPresenter::Entry, 12> MenuPresenter::GROUPS = {{
    {"Personagem", "character", "Status", "menu_character"},
    {"Personagem", "skills", "Habilidades", "menu_skills"},
    {"Personagem", "crafting", "Ofícios", "menu_crafting"},
    {"Personagem", "pets", "Pets", "menu_pets"},
    {"Personagem", "quests", "Missões", "menu_quests"},
    {"Personagem", "map", "Mapa", "menu_map"},
    {"Social e sistema", "friends", "Amigos", "menu_friends"},
    {"Social e sistema", "guild", "Guilda", "menu_guild"},
    {"Social e sistema", "mail", "Correio", "menu_mail"},
    {"Social e sistema", "ranking", "Ranking", "menu_ranking"},
    {"Social e sistema", "bestiary", "Bestiário", "menu_bestiary"},
    {"Social e sistema", "options", "Config", "menu_settings"},
}};

void MenuPresenter::open(const std::string& id) { _host.actions_presenter().open_panel(id); }
void MenuPresenter::system(const std::string& action) { _host.actions_presenter().panel_requested.emit(action); }
bool MenuPresenter::can_quit() const { return !_host.phone(); }
int MenuPresenter::mail_unread() const { return _host.hud_presenter().mail_unread(); }

std::optional<engine::ConfigValue> SettingsPresenter::get_value(std::string_view section, std::string_view key) const {
  return SettingsStore::get_value(section, key);
}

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
