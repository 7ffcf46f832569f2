#include "client/ui/mobile/screens/npc/register_npc_screens.h"

#include <memory>

#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }

// The dialogue over the router's dialogue presenter; nothing outside a run.
class RouterDialogue : public DialogueLink {
 public:
  void start() override {
    DialogPresenter* p = _p();
    if (!p) return;
    p->start();
    stop();
    _c.emplace_back(p->npc_dialog.connect(
        [this](const std::string& name, const engine::Dict& lines) { npc_dialog.emit(name, lines); }));
    _c.emplace_back(p->bind_result.connect([this](const bool& ok, const std::string& town, const std::string& m) {
      bind_result.emit(ok, town, m);
    }));
  }
  void stop() override { _c.clear(); }
  void talk(const std::string& npc) override {
    if (DialogPresenter* p = _p()) p->talk(npc);
  }
  void bind_town(const std::string& town) override {
    if (DialogPresenter* p = _p()) p->bind_town(town);
  }

 private:
  static DialogPresenter* _p() {
    UIRouter* r = router();
    return r ? r->dialog.get() : nullptr;
  }
  std::vector<engine::ScopedConnection> _c;
};

}  // namespace

void register_npc_screens(engine::SceneRegistry& registry) {
  registry.add(DialogueScreen::PATH,
               [] { return std::make_unique<DialogueScreen>(std::make_unique<RouterDialogue>()); });
}

}  // namespace client
