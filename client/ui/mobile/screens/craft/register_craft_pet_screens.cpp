/*
 * Registers the crafting and pet screens, each built around a link object that stands between the
 * screen and the presenters held by the router. Commands go down through the link and do nothing
 * when the router or the presenter is absent. Signals come back up once start() has connected
 * them, and the link emits them again as its own. The links hold no game data, only flags for what
 * is already connected, and they look the presenter up again on each call.
 */
#include "client/ui/mobile/screens/craft/register_craft_pet_screens.h"

#include <memory>

#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

UIRouter* router() { return engine::services::get<UIRouter>(); }

// Null when there is no router or it holds no inventory presenter, so callers test the result
// before using it.
InventoryPresenter* inventory() {
  UIRouter* r = router();
  return r ? r->inventory.get() : nullptr;
}

// The crafting screen over the router's crafting and inventory presenters.
class RouterCraftLink : public CraftLink {
 public:
  void start() override {
    CraftingPresenter* p = presenter();
    // The crafting and inventory presenters have separate flags because one may exist while the
    // other does not. A later start() then connects just the one that was absent before. Without
    // the flags, a repeated start() would start the presenter and connect the handlers again.
    if (p && !_hooked) {
      _hooked = true;
      p->start();
      p->message.connect(this, [this](const std::string& t, const engine::Dict& d) { message.emit(t, d); });
      p->station_requested.connect(this, [this](const std::string& c) { station_requested.emit(c); });
    }
    if (InventoryPresenter* i = inventory(); i && !_bag_hooked) {
      _bag_hooked = true;
      i->start();
      i->inventory_changed.connect(this, [this](const engine::Dict& d) { inventory_changed.emit(d); });
    }
  }
  void request_recipes() override {
    if (CraftingPresenter* p = presenter()) p->request_recipes();
  }
  void request_path(const std::vector<std::string>& ids) override {
    if (CraftingPresenter* p = presenter()) p->request_path(ids);
  }
  void craft(const std::string& recipe_id, int count) override {
    if (CraftingPresenter* p = presenter()) p->craft(recipe_id, count);
  }
  void enchant(const std::string& item_id, bool protect) override {
    if (CraftingPresenter* p = presenter()) p->enchant(item_id, protect);
  }
  void imbue(const std::string& item_id, const std::string& element) override {
    if (CraftingPresenter* p = presenter()) p->imbue(item_id, element);
  }
  void disassemble(const std::string& item_id) override {
    if (CraftingPresenter* p = presenter()) p->disassemble(item_id);
  }
  // The fallbacks keep the container kind, an empty array for the bag and an empty object for the
  // equipment, so a screen can walk either one without first asking whether a presenter exists.
  engine::Dict items() const override { return inventory() ? inventory()->items() : engine::Dict::array(); }
  engine::Dict equipped() const override { return inventory() ? inventory()->equipped() : engine::Dict::object(); }

 private:
  static CraftingPresenter* presenter() {
    UIRouter* r = router();
    return r ? r->crafting.get() : nullptr;
  }
  // Kept per link, so a new screen with a new link makes its own connections even if an earlier
  // screen already started the same presenters.
  bool _hooked = false, _bag_hooked = false;
};

// The pet screen over the router's pets and inventory presenters.
class RouterPetLink : public PetLink {
 public:
  void start() override {
    PetsPresenter* p = presenter();
    if (p && !_hooked) {
      _hooked = true;
      p->start();
      // Connected after start(), so what the presenter emits while starting does not pass through
      // this link. The state at that point is read through loaded(), pets() and the other getters.
      p->changed.connect(this, [this](const engine::Dict& pets, const std::string& active, const int& n) {
        changed.emit(pets, active, n);
      });
      p->message.connect(this, [this](const std::string& t, const engine::Dict& d) { message.emit(t, d); });
    }
    if (InventoryPresenter* i = inventory(); i && !_bag_hooked) {
      _bag_hooked = true;
      i->start();
      i->inventory_changed.connect(this, [this](const engine::Dict& d) { inventory_changed.emit(d); });
    }
  }
  // An absent presenter reads as "not loaded" with no pets, the same picture as a list that has
  // yet to arrive.
  bool loaded() const override { return presenter() && presenter()->loaded; }
  engine::Dict pets() const override { return presenter() ? presenter()->pets : engine::Dict::array(); }
  std::string active_id() const override { return presenter() ? presenter()->active_id : std::string(); }
  int max_pets() const override {
    return presenter() ? presenter()->max_pets : PetsPresenter::DEFAULT_MAX_PETS;
  }
  engine::Dict items() const override { return inventory() ? inventory()->items() : engine::Dict::array(); }
  void refresh() override {
    if (PetsPresenter* p = presenter()) p->refresh();
  }
  void summon(const std::string& id) override {
    if (PetsPresenter* p = presenter()) p->summon(id);
  }
  void dismiss() override {
    if (PetsPresenter* p = presenter()) p->dismiss();
  }
  void rename(const std::string& id, const std::string& name) override {
    if (PetsPresenter* p = presenter()) p->rename(id, name, "");
  }
  void feed(const std::string& pet, const std::string& item) override {
    if (PetsPresenter* p = presenter()) p->feed(pet, item);
  }
  void stance(const std::string& s) override {
    if (PetsPresenter* p = presenter()) p->stance(s);
  }
  void skill_mode(const std::string& m) override {
    if (PetsPresenter* p = presenter()) p->skill_mode(m);
  }
  void use_skill(const std::string& id) override {
    if (PetsPresenter* p = presenter()) p->use_skill(id);
  }
  void use_stable_slot(const std::string& id) override {
    if (PetsPresenter* p = presenter()) p->use_stable_slot(id);
  }

 private:
  static PetsPresenter* presenter() {
    UIRouter* r = router();
    return r ? r->pets.get() : nullptr;
  }
  bool _hooked = false, _bag_hooked = false;
};

}  // namespace

void register_craft_pet_screens(engine::SceneRegistry& registry) {
  // Once at start-up: the shown costs lean on the server's rounding.
  EnchantCosts::self_check();
  // Each factory call builds a new screen that owns a new link, so the hook flags begin false.
  // Creating the link touches neither router nor presenters; they are looked up when its methods
  // run.
  registry.add(CraftScreen::PATH, [] { return std::make_unique<CraftScreen>(std::make_unique<RouterCraftLink>()); });
  registry.add(PetScreen::PATH, [] { return std::make_unique<PetScreen>(std::make_unique<RouterPetLink>()); });
  register_craft_pet_previews(registry);
}

}  // namespace client
