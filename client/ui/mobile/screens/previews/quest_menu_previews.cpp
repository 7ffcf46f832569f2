/*
 * Builds the quests, menu and settings screens for preview. The quests screen is fed sample
 * records, the menu is shown as built, and the settings screen owns a StoredSettings link it reads
 * and writes through. That link lays a private map of changes over the router's settings.
 */
#include "client/ui/mobile/screens/previews/quest_menu_previews.h"

#include <map>
#include <utility>

#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

namespace ps = preview_samples;

namespace {

// The stored settings, read through the running router when there is one;
// a change is kept here only, so a preview writes nothing.
class StoredSettings : public ConfiguracoesLink {
 public:
  std::optional<engine::ConfigValue> get_value(const std::string& section, const std::string& key) const override {
    // A value changed in this preview hides the stored one.
    if (auto it = _changed.find({section, key}); it != _changed.end()) return it->second;
    UIRouter* r = engine::services::get<UIRouter>();
    // Without a router, or with one that has no settings, the key simply has no value.
    return r && r->settings ? r->settings->get_value(section, key) : std::nullopt;
  }
  void set_value(const std::string& section, const std::string& key, engine::ConfigValue value) override {
    _changed[{section, key}] = std::move(value);
  }
  // Drops only the changes made here, so reads fall back to the stored values, not to defaults.
  void reset() override { _changed.clear(); }
  void system(const std::string&) override {}
  bool is_mobile() const override { return true; }
  bool is_phone() const override { return UIRouter::is_phone(); }

 private:
  std::map<std::pair<std::string, std::string>, engine::ConfigValue> _changed;
};

}  // namespace

std::unique_ptr<MScreen> QuestsPreview::_make() { return std::make_unique<MissoesScreen>(nullptr); }

void QuestsPreview::_fill(MissoesScreen& s) {
  s.set_tracked(ps::tracked());
  s.set_completed(ps::completed_quests());
  s.set_quests(ps::quests());
  // Tabs count from 0, so 2 is the third.
  if (completed) s.tabs().set_active(2, true);
}

std::unique_ptr<MScreen> MenuPreview::_make() { return std::make_unique<MenuScreen>(nullptr); }

std::unique_ptr<MScreen> SettingsPreview::_make() {
  return std::make_unique<ConfiguracoesScreen>(std::make_unique<StoredSettings>());
}

}  // namespace client
