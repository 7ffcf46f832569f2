/*
 * Registers factories for the bag, character and pause screens, giving each new screen its own
 * link to the running router's presenters. A link looks the router up on every call and falls back
 * to a neutral value or does nothing when the router or presenter is absent. Signals work
 * differently: the bag and character links connect them once, in their constructors, and emit them
 * again as their own.
 */
#include "client/ui/mobile/screens/character/register_character_screens.h"

#include <memory>

#include "client/ui/mobile/screens/character/character_previews.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }

// The bag over the router's inventory presenter; nothing outside a run.
class RouterBagLink : public BagLink {
 public:
  // The connections are made only if the presenter exists at this moment. A link built earlier can
  // still reach the presenter through its methods, since inv() looks again each time, but it gets
  // no change signals.
  RouterBagLink() {
    if (InventoryPresenter* p = inv()) {
      p->inventory_changed.connect(this, [this](const engine::Dict& d) { inventory_changed.emit(d); });
      p->equipped_changed.connect(this, [this](const engine::Dict& d) { equipped_changed.emit(d); });
      p->gold_changed.connect(this, [this](const int64_t& g) { gold_changed.emit(g); });
      p->discard_result.connect(this, [this](const bool& ok, const std::string& r, const std::string& id,
                                             const int& q) { discard_result.emit(ok, r, id, q); });
    }
  }
  void start() override {
    if (InventoryPresenter* p = inv()) p->start();
  }
  // The fallback is an empty array here and an empty object for equipped(), so each keeps the
  // container kind its caller reads.
  engine::Dict items() const override { return inv() ? inv()->items() : engine::Dict::array(); }
  engine::Dict equipped() const override { return inv() ? inv()->equipped() : engine::Dict::object(); }
  int64_t gold() const override { return inv() ? inv()->gold() : 0; }
  int level() const override { return inv() ? inv()->level() : 1; }
  // This comes from the router's character presenter, not from the inventory presenter that serves
  // the rest of this link.
  engine::Dict character() const override {
    UIRouter* r = router();
    return r && r->character ? r->character->character() : engine::Dict::object();
  }
  void equip(const std::string& id, const std::string& slot) override {
    if (InventoryPresenter* p = inv()) p->equip(id, slot);
  }
  void unequip(const std::string& slot) override {
    if (InventoryPresenter* p = inv()) p->unequip(slot);
  }
  void use(const std::string& id) override {
    if (InventoryPresenter* p = inv()) p->use(id);
  }
  void link(const std::string& id) override {
    if (InventoryPresenter* p = inv()) p->link(id);
  }
  bool can_quick(const engine::Dict& item) const override { return inv() && inv()->can_quick(item); }
  // Without a presenter the answer is false and nothing is assigned.
  bool assign_quick(int index, const engine::Dict& item) override { return inv() && inv()->assign_quick(index, item); }
  std::string discard(const std::string& id, int qty, const std::string& rid) override {
    // With no presenter nothing is discarded, no discard_result is emitted, and the caller gets
    // its own rid back unchanged.
    return inv() ? inv()->discard(id, qty, rid) : rid;
  }

 private:
  // The pointer is borrowed from the router, so it is fetched for each use and not stored in the
  // link.
  static InventoryPresenter* inv() {
    UIRouter* r = router();
    return r ? r->inventory.get() : nullptr;
  }
};

// The pause over the router's actions and menu presenters.
class RouterPauseLink : public PauseLink {
 public:
  void open_settings() override {
    if (UIRouter* r = router(); r && r->actions) r->actions->open_panel("options");
  }
  void system(const std::string& action) override {
    if (UIRouter* r = router(); r && r->menu) r->menu->system(action);
  }
  // True only when the router and its menu presenter both exist and the presenter agrees, so the
  // default is that quitting is not offered.
  bool can_quit() const override {
    UIRouter* r = router();
    return r && r->menu && r->menu->can_quit();
  }
};

// The character screen over the router's character presenter.
class RouterCharacterLink : public CharacterLink {
 public:
  // As with the bag, the presenter must exist when the link is built, or these two signals never
  // reach the screen.
  RouterCharacterLink() {
    if (CharacterPresenter* p = presenter()) {
      p->stats_changed.connect(this, [this](const engine::Dict& d) { stats_changed.emit(d); });
      p->combat_sheet_received.connect(this, [this](const engine::Dict& d) { combat_sheet_received.emit(d); });
    }
  }
  void start() override {
    if (CharacterPresenter* p = presenter()) p->start();
  }
  engine::Dict stats() const override { return presenter() ? presenter()->stats() : engine::Dict::object(); }
  engine::Dict character() const override {
    return presenter() ? presenter()->character() : engine::Dict::object();
  }
  // Equipment is read from the inventory presenter. Neither signal connected above comes from
  // there, so a change of equipment is not announced by this link.
  engine::Dict equipped() const override {
    UIRouter* r = router();
    return r && r->inventory ? r->inventory->equipped() : engine::Dict::object();
  }
  // The pending points go on as they are. Without a presenter the call does nothing and reports no
  // error, so the caller cannot tell from it whether anything was sent.
  void apply(const engine::Dict& pending) override {
    if (CharacterPresenter* p = presenter()) p->apply(pending);
  }
  void request_combat_sheet() override {
    if (CharacterPresenter* p = presenter()) p->request_combat_sheet();
  }
  // Opening the panel goes through the router's actions, not through the character presenter.
  void open_equipment() override {
    if (UIRouter* r = router(); r && r->actions) r->actions->open_panel("equipment");
  }

 private:
  static CharacterPresenter* presenter() {
    UIRouter* r = router();
    return r ? r->character.get() : nullptr;
  }
};

}  // namespace

// Each factory call makes a fresh screen that takes ownership of a fresh link. DraftCheck creates
// the character screen by its path from the global registry, so that path has to be registered
// there before the check runs.
void register_character_screens(engine::SceneRegistry& registry) {
  registry.add(BagScreen::PATH, [] { return std::make_unique<BagScreen>(std::make_unique<RouterBagLink>()); });
  registry.add(CharacterScreen::PATH,
               [] { return std::make_unique<CharacterScreen>(std::make_unique<RouterCharacterLink>()); });
  registry.add(PauseModal::PATH, [] { return std::make_unique<PauseModal>(std::make_unique<RouterPauseLink>()); });
  register_character_previews(registry);
}

}  // namespace client
