/*
 * Feeds sample data to the bank, auction, dialogue, shop and trade screens. For bank, shop and
 * trade, _make builds a sample link, keeps a raw pointer to it and moves ownership to the screen;
 * _fill then opens the screen and emits the link's signals by hand, so _make has to run first. The
 * auction screen gets no link and is filled through direct calls. The dialogue screen is also
 * tapped after a short delay.
 */
#include "client/ui/mobile/screens/previews/npc_previews.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"

namespace client {

using engine::Dict;
namespace ps = preview_samples;

// The presenters as the previews raise them by hand; calls go nowhere.
class SampleBank : public BankLink {
 public:
  void start() override {}
  void open(const std::string&) override {}
  void deposit(const std::string&, int) override {}
  void withdraw(const std::string&, int) override {}
  void deposit_gold(int64_t) override {}
  void withdraw_gold(int64_t) override {}
  // Empty here: the rows reach the screen through inventory_changed, emitted in
  // BankPreview::_fill.
  Dict items() const override { return Dict::array(); }
};

class SampleShop : public ShopLink {
 public:
  void start() override {}
  void open(const std::string&) override {}
  void buy(const std::string&, int) override {}
  void sell(const std::string&, int) override {}
  Dict items() const override { return Dict::array(); }
  // The same purse that shop_state puts in "gold"; the two should stay equal.
  int64_t gold() const override { return ps::MERCHANT_PURSE; }
  // Among the sample wares, level 4 meets the Arco de Caçador (levelReq 4) but not the Arco Longo
  // (levelReq 8).
  int level() const override { return 4; }
  Dict equipped() const override { return ps::equipped(); }
};

class SampleTrade : public TradeLink {
 public:
  void start() override {}
  bool active() const override { return true; }
  std::string partner_user() const override { return "ravi"; }
  std::string partner_char() const override { return ps::TRADE_PARTNER; }
  Dict items() const override { return Dict::array(); }
  int64_t gold() const override { return ps::PURSE; }
  void offer(const std::string&, int) override {}
  void take_back(const std::string&) override {}
  void set_gold(int64_t) override {}
  void confirm() override {}
  void cancel() override {}
};

namespace {
// Can stay local to this file because DialoguePreview keeps no pointer to it; the other sample
// links are named in the header and so have to be in namespace client itself.
class SampleDialogue : public DialogueLink {
 public:
  void start() override {}
  void stop() override {}
  void talk(const std::string&) override {}
  void bind_town(const std::string&) override {}
};
}  // namespace

// ---- bank

std::unique_ptr<MScreen> BankPreview::_make() {
  auto link = std::make_unique<SampleBank>();
  // Taken before the move below, which leaves link empty.
  _link = link.get();
  return std::make_unique<BankScreen>(std::move(link));
}

void BankPreview::_fill(BankScreen& s) {
  s.open_with(Dict{{"npc", npc}});
  _link->inventory_changed.emit(ps::bag_rows({"i1", "i3", "i5", "i6"}));
  Dict items = ps::bag_rows({"i4", "i2", "i7"});
  // bag_rows keeps the order asked for, so row 1 is i2, the mana potion: 20 of them instead of 5.
  items[size_t(1)]["quantity"] = 20;
  // The bank rows become b1, b2 and b3, ids apart from those in the bag.
  for (size_t i = 0; i < items.size(); ++i) items[i]["id"] = "b" + std::to_string(i + 1);
  _link->state_changed.emit(items, 40, int64_t(250000), ps::PURSE);
  _then([](BankScreen& s) {
    // The bag grid lists the bag in its order: the health potions first.
    if (!s.bag_slots().empty()) s.bag_slots().front()->pressed.emit();
  });
}

// ---- auction

std::unique_ptr<MScreen> AuctionPreview::_make() { return std::make_unique<AuctionScreen>(nullptr); }

void AuctionPreview::_fill(AuctionScreen& s) {
  s.set_fake(ps::auction_bag(), ps::MERCHANT_PURSE);
  s.on_results(ps::auction_results());
  s.on_mine(ps::auction_mine());
  if (variant == "sell") {
    s.set_mode(AuctionScreen::Mode::SELL);
    // b2 is the Espada Rúnica of auction_bag.
    s.pick_item("b2");
  } else if (variant == "mine") {
    s.set_mode(AuctionScreen::Mode::MINE);
    s.select(0);
  } else {
    s.select(0);
  }
}

// ---- dialogue

// The backdrop behind the screen, which is child 0.
void DialoguePreview::_draw(engine::DrawList& list) {
  list.draw_rect(engine::Rect2({0, 0}, get_size()), UITokens::SEASON_SPRING_900);
}

std::unique_ptr<MScreen> DialoguePreview::_make() {
  return std::make_unique<DialogueScreen>(std::make_unique<SampleDialogue>());
}

void DialoguePreview::_fill(DialogueScreen& s) {
  // The captain speaks both paragraphs only when long_sample is 0.
  s.open_with(long_text ? ps::captain_dialogue(long_sample == 0) : ps::priest_dialogue());
  _then([this](DialogueScreen&) {
    engine::wait_seconds(this, TAP_AFTER_S, [this] {
      // Looked up again when the wait ends, because there may be no screen by then.
      auto* d = screen();
      if (!d) return;
      for (int i = 0; i < (long_text ? 1 : 3); ++i) d->tap_box();
      _tapped = true;
    });
  });
}

// ---- shop

std::unique_ptr<MScreen> ShopPreview::_make() {
  auto link = std::make_unique<SampleShop>();
  _link = link.get();
  return std::make_unique<ShopScreen>(std::move(link));
}

void ShopPreview::_fill(ShopScreen& s) {
  s.open_with(Dict{{"npc", "armeiro"}});
  if (variant == "error") {
    // The refusal is all that is emitted: no bag and no wares follow it.
    _link->result.emit(Dict{{"action", "shop_open"}, {"ok", false}, {"reason", "too_far"}});
    return;
  }
  const bool empty = variant == "empty";
  _link->inventory_changed.emit(empty ? Dict::array() : ps::shop_bag());
  _link->state_changed.emit(ps::shop_state(empty));
  if (variant == "sell") {
    s.set_mode(ShopScreenModel::Mode::SELL);
    s.select(1);
    _link->result.emit(Dict{{"action", "shop_sell"}, {"ok", true}});
  } else if (!empty) {
    s.select(1);
  }
}

// ---- trade

std::unique_ptr<MScreen> TradePreview::_make() {
  auto link = std::make_unique<SampleTrade>();
  _link = link.get();
  return std::make_unique<TradeScreen>(std::move(link));
}

void TradePreview::_fill(TradeScreen& s) {
  s.open_with(Dict::object());
  _link->inventory_changed.emit(ps::trade_bag());
  _link->state_changed.emit(ps::trade_mine(), ps::trade_theirs(), false, true);
  _link->gold_changed.emit(MY_GOLD, THEIR_GOLD);
}

}  // namespace client
