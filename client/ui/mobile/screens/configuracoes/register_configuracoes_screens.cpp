/*
 * Registers a factory that gives each new settings screen its own link to the running router. The
 * link stores no router pointer but asks the service registry on every call, so it follows
 * whichever router is registered at that moment.
 */
#include "client/ui/mobile/screens/configuracoes/register_configuracoes_screens.h"

#include <memory>

#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

// The running router's settings and menu presenters; inert outside a run.
class RouterSettingsLink : public ConfiguracoesLink {
 public:
  std::optional<engine::ConfigValue> get_value(const std::string& section, const std::string& key) const override {
    UIRouter* r = router();
    // With no router or no settings presenter this reads as nothing stored, and the rows then fall
    // back to their own defaults or first choice.
    return r && r->settings ? r->settings->get_value(section, key) : std::nullopt;
  }
  void set_value(const std::string& section, const std::string& key, engine::ConfigValue value) override {
    if (UIRouter* r = router(); r && r->settings) r->settings->set_value(section, key, std::move(value));
  }
  void reset() override {
    if (UIRouter* r = router(); r && r->settings) r->settings->reset();
  }
  void system(const std::string& action) override {
    if (UIRouter* r = router(); r && r->menu) r->menu->system(action);
  }
  // Without a router the answer is false, which hides the rows marked MOBILE.
  bool is_mobile() const override {
    UIRouter* r = router();
    return r && r->is_mobile();
  }
  // Static on the router class, so it needs no running instance.
  bool is_phone() const override { return UIRouter::is_phone(); }

 private:
  static UIRouter* router() { return engine::services::get<UIRouter>(); }
};

}  // namespace

void register_configuracoes_screens(engine::SceneRegistry& registry) {
  registry.add(ConfiguracoesScreen::PATH,
               [] { return std::make_unique<ConfiguracoesScreen>(std::make_unique<RouterSettingsLink>()); });
}

}  // namespace client
