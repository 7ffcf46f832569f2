/*
 * Binds each NPC screen's abstract link to the running router's presenters and registers the
 * screens' factories. A screen calls its link, the link looks up the router and passes the call to
 * a presenter, and the presenter's signals are emitted again as the link's own. The dialogue link
 * connects between `start` and `stop`, while the others connect in their constructors. Presenters
 * are looked up for each call and never stored, so with no router or presenter a call does nothing
 * and a getter returns a neutral value.
 */
#include "client/ui/mobile/screens/npc/register_npc_screens.h"

#include <memory>
#include <type_traits>
#include <utility>

#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"

namespace client {

namespace {

// Asked for anew by each caller and checked for null there, so no link holds a router pointer
// between calls.
UIRouter* router() { return engine::services::get<UIRouter>(); }

// The dialogue over the router's dialogue presenter; nothing outside a run.
class RouterDialogue : public DialogueLink {
 public:
  // The presenter starts before the connections are made, so a signal emitted inside its `start()`
  // is not passed on. With no presenter the method returns early and leaves existing connections
  // as they were.
  void start() override {
    DialogPresenter* p = _p();
    if (!p) return;
    p->start();
    // Drops the connections of an earlier run first; without this a second `start` would emit each
    // dialogue and each bind result twice.
    stop();
    _c.emplace_back(p->npc_dialog.connect(
        [this](const std::string& name, const engine::Dict& lines) { npc_dialog.emit(name, lines); }));
    _c.emplace_back(p->bind_result.connect([this](const bool& ok, const std::string& town, const std::string& m) {
      bind_result.emit(ok, town, m);
    }));
  }
  // The connections are scoped, so emptying the vector disconnects them. The presenter itself is
  // not told to stop.
  void stop() override { _c.clear(); }
  void talk(const std::string& npc) override {
    if (DialogPresenter* p = _p()) p->talk(npc);
  }
  void bind_town(const std::string& town) override {
    if (DialogPresenter* p = _p()) p->bind_town(town);
  }

 private:
  // Null both when there is no router and when the router holds no dialogue presenter, so callers
  // need one check only.
  static DialogPresenter* _p() {
    UIRouter* r = router();
    return r ? r->dialog.get() : nullptr;
  }
  std::vector<engine::ScopedConnection> _c;
};

// A link over the router's presenter of one service (`Member`) and its
// inventory presenter: the service starts first, then the bag.
template <class Link, auto Member>
class RouterLink : public Link {
 public:
  using Service = typename std::remove_reference_t<decltype(std::declval<UIRouter&>().*Member)>::element_type;

  // The bag signal is hooked here and nowhere later, so the link has to be built while the router
  // and its inventory presenter exist. Being connected before `start`, it also passes on what the
  // presenters emit while starting.
  RouterLink() {
    if (InventoryPresenter* p = _inv())
      p->inventory_changed.connect(this, [this](const engine::Dict& d) { this->inventory_changed.emit(d); });
  }
  // Each presenter is checked on its own: a missing service does not keep the bag from starting.
  void start() override {
    if (Service* p = _service()) p->start();
    if (InventoryPresenter* p = _inv()) p->start();
  }
  // Without an inventory presenter this is an empty array, so a caller can walk it as it would an
  // empty bag.
  engine::Dict items() const override { return _inv() ? _inv()->items() : engine::Dict::array(); }

 protected:
  // Applies the member pointer to the live router: with `&UIRouter::shop` it reads `r->shop` and
  // returns the presenter held there. `Service` comes from that same member, so the pointer type
  // follows the template argument.
  static Service* _service() {
    UIRouter* r = router();
    return r ? ((*r).*Member).get() : nullptr;
  }
  static InventoryPresenter* _inv() {
    UIRouter* r = router();
    return r ? r->inventory.get() : nullptr;
  }
};

// As RouterLink, with the purse of the inventory presenter.
template <class Link, auto Member>
class RouterPurse : public RouterLink<Link, Member> {
 public:
  // Runs after the RouterLink constructor has hooked the bag. `this->` is required because the
  // base depends on template parameters and its members are not found by plain name.
  RouterPurse() {
    if (InventoryPresenter* p = this->_inv())
      p->gold_changed.connect(this, [this](const int64_t& g) { this->gold_changed.emit(g); });
  }
  int64_t gold() const override { return this->_inv() ? this->_inv()->gold() : 0; }
};

// Shop calls go to the shop presenter, while level, equipment, bag and purse are read from the
// inventory presenter. The constructor hooks only the shop's own signals, as the two bases have
// already hooked bag and gold.
class RouterShop : public RouterPurse<ShopLink, &UIRouter::shop> {
 public:
  RouterShop() {
    if (ShopPresenter* p = _service()) {
      p->state_changed.connect(this, [this](const engine::Dict& d) { state_changed.emit(d); });
      p->result.connect(this, [this](const engine::Dict& d) { result.emit(d); });
    }
  }
  void open(const std::string& npc) override {
    if (ShopPresenter* p = _service()) p->open(npc);
  }
  void buy(const std::string& t, int q) override {
    if (ShopPresenter* p = _service()) p->buy(t, q);
  }
  void sell(const std::string& id, int q) override {
    if (ShopPresenter* p = _service()) p->sell(id, q);
  }
  // Falls back to level 1, not 0, when there is no inventory presenter.
  int level() const override { return _inv() ? _inv()->level() : 1; }
  // The fallback is an empty object, unlike the empty array of `items()`, so lookups by key stay
  // valid on it.
  engine::Dict equipped() const override { return _inv() ? _inv()->equipped() : engine::Dict::object(); }
};

// Built on RouterLink and not RouterPurse because a trade's `gold_changed` carries two amounts,
// one for each side, where RouterPurse emits a single purse value. The purse is read through
// `gold()` instead, and a change of it is not signalled here.
class RouterTrade : public RouterLink<TradeLink, &UIRouter::trade> {
 public:
  RouterTrade() {
    if (TradePresenter* p = _service()) {
      p->started.connect(this, [this](const std::string& u, const std::string& c) { started.emit(u, c); });
      p->state_changed.connect(this, [this](const engine::Dict& m, const engine::Dict& t, const bool& a,
                                           const bool& b) { state_changed.emit(m, t, a, b); });
      p->gold_changed.connect(this, [this](const int64_t& m, const int64_t& t) { gold_changed.emit(m, t); });
      p->finished.connect(this, [this](const bool& ok, const std::string& r) { finished.emit(ok, r); });
    }
  }
  // The null check has to stand first: it short-circuits, so with no presenter the answer is false
  // and nothing is dereferenced.
  bool active() const override { return _service() && _service()->active; }
  std::string partner_user() const override { return _service() ? _service()->partner_user : ""; }
  std::string partner_char() const override { return _service() ? _service()->partner_char : ""; }
  int64_t gold() const override { return _inv() ? _inv()->gold() : 0; }
  void offer(const std::string& id, int q) override {
    if (TradePresenter* p = _service()) p->offer(id, q);
  }
  void take_back(const std::string& id) override {
    if (TradePresenter* p = _service()) p->take_back(id);
  }
  void set_gold(int64_t c) override {
    if (TradePresenter* p = _service()) p->set_gold(c);
  }
  void confirm() override {
    if (TradePresenter* p = _service()) p->confirm();
  }
  void cancel() override {
    if (TradePresenter* p = _service()) p->cancel();
  }
};

// Both gold amounts arrive with the items and the capacity in one `state_changed`, so this link
// needs no purse base. Refusals travel apart from it, through `error`.
class RouterBank : public RouterLink<BankLink, &UIRouter::bank> {
 public:
  RouterBank() {
    if (BankPresenter* p = _service()) {
      p->state_changed.connect(this, [this](const engine::Dict& items, const int& cap, const int64_t& bank,
                                           const int64_t& mine) { state_changed.emit(items, cap, bank, mine); });
      p->error.connect(this, [this](const std::string& r) { error.emit(r); });
    }
  }
  void open(const std::string& npc) override {
    if (BankPresenter* p = _service()) p->open(npc);
  }
  void deposit(const std::string& id, int q) override {
    if (BankPresenter* p = _service()) p->deposit(id, q);
  }
  void withdraw(const std::string& id, int q) override {
    if (BankPresenter* p = _service()) p->withdraw(id, q);
  }
  void deposit_gold(int64_t c) override {
    if (BankPresenter* p = _service()) p->deposit_gold(c);
  }
  void withdraw_gold(int64_t c) override {
    if (BankPresenter* p = _service()) p->withdraw_gold(c);
  }
};

// Three signals are kept apart: `results`, `mine` and `result` each reach the signal of the same
// name. Auction ids are Dicts handed on untouched, while `list_item` takes a bag item's id as a
// string.
class RouterAuction : public RouterPurse<AuctionLink, &UIRouter::auction> {
 public:
  RouterAuction() {
    if (AuctionPresenter* p = _service()) {
      p->results.connect(this, [this](const engine::Dict& d) { results.emit(d); });
      p->mine.connect(this, [this](const engine::Dict& d) { mine.emit(d); });
      p->result.connect(this, [this](const engine::Dict& d) { result.emit(d); });
    }
  }
  void open(const std::string& npc) override {
    if (AuctionPresenter* p = _service()) p->open(npc);
  }
  void search(const engine::Dict& f) override {
    if (AuctionPresenter* p = _service()) p->search(f);
  }
  void request_mine() override {
    if (AuctionPresenter* p = _service()) p->request_mine();
  }
  void list_item(const std::string& id, int q, int64_t start, int64_t buyout, int hours) override {
    if (AuctionPresenter* p = _service()) p->list_item(id, q, start, buyout, hours);
  }
  void bid(const engine::Dict& id, int64_t amount) override {
    if (AuctionPresenter* p = _service()) p->bid(id, amount);
  }
  void buyout(const engine::Dict& id) override {
    if (AuctionPresenter* p = _service()) p->buyout(id);
  }
  void cancel(const engine::Dict& id) override {
    if (AuctionPresenter* p = _service()) p->cancel(id);
  }
};

}  // namespace

// Registers factories and builds nothing yet. Each factory call makes a fresh link that its screen
// then owns, so the router has to exist when a screen is built, not when this runs.
void register_npc_screens(engine::SceneRegistry& registry) {
  registry.add(DialogueScreen::PATH,
               [] { return std::make_unique<DialogueScreen>(std::make_unique<RouterDialogue>()); });
  registry.add(ShopScreen::PATH, [] { return std::make_unique<ShopScreen>(std::make_unique<RouterShop>()); });
  registry.add(BankScreen::PATH, [] { return std::make_unique<BankScreen>(std::make_unique<RouterBank>()); });
  registry.add(AuctionScreen::PATH,
               [] { return std::make_unique<AuctionScreen>(std::make_unique<RouterAuction>()); });
  registry.add(TradeScreen::PATH, [] { return std::make_unique<TradeScreen>(std::make_unique<RouterTrade>()); });
}

}  // namespace client
