/*
 * Passes the economy screens' requests to the network client or the session, and their answers
 * back as signals. The auction, bank and shop presenters remember the NPC given to open(), and
 * later trades are sent in that NPC's name, so open() comes first. Only the bank keeps state from
 * the answers, because its items, capacity and gold can arrive in separate messages. Each start()
 * connects its handlers once, and a request without its service is dropped silently.
 */
#include "client/ui/shared/presenters/economy_presenters.h"

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// ---- AuctionPresenter

void AuctionPresenter::search(const engine::Dict& filters) {
  if (auto* net = get<NetworkClient>()) net->send_auction_search(filters);
}
// Uses the npc_id stored by open(), as do bid, buyout and cancel; search and request_mine need no
// NPC.
void AuctionPresenter::list_item(const std::string& item_id, int qty, int64_t start_price, int64_t buyout,
                                 int hours) {
  if (auto* net = get<NetworkClient>()) net->send_auction_list(npc_id, item_id, qty, start_price, buyout, hours);
}
void AuctionPresenter::bid(const engine::Dict& listing_id, int64_t amount) {
  if (auto* net = get<NetworkClient>()) net->send_auction_bid(npc_id, listing_id, amount);
}
void AuctionPresenter::buyout(const engine::Dict& listing_id) {
  if (auto* net = get<NetworkClient>()) net->send_auction_buyout(npc_id, listing_id);
}
void AuctionPresenter::cancel(const engine::Dict& listing_id) {
  if (auto* net = get<NetworkClient>()) net->send_auction_cancel(npc_id, listing_id);
}
void AuctionPresenter::request_mine() {
  if (auto* net = get<NetworkClient>()) net->send_auction_mine();
}
void AuctionPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->auction_message_received.connect(this, [this](const std::string& type, const engine::Dict& msg) {
      // "auction_results" and "auction_result" differ by one letter but feed different signals, so
      // compare the full name. Other types are ignored.
      if (type == "auction_results")
        results.emit(msg);
      else if (type == "auction_mine")
        mine.emit(msg);
      else if (type == "auction_result")
        result.emit(msg);
    });
  }
}

// ---- BankPresenter

void BankPresenter::open(const std::string& npc) {
  // Stored before the request, because npc_id also decides where every later deposit and
  // withdrawal goes: empty means the stash through the session, anything else a bank through the
  // network client.
  npc_id = npc;
  if (npc.empty()) {
    if (auto* auth = get<AuthManager>()) auth->stash_open();
  } else if (auto* net = get<NetworkClient>()) {
    net->send_bank_open(npc);
  }
}

void BankPresenter::deposit(const std::string& item_id, int qty) {
  if (npc_id.empty()) {
    // The stash moves the whole stack.
    if (auto* auth = get<AuthManager>()) auth->stash_deposit(item_id);
  } else if (auto* net = get<NetworkClient>()) {
    net->send_bank_deposit(npc_id, item_id, qty);
  }
}

void BankPresenter::withdraw(const std::string& item_id, int qty) {
  if (npc_id.empty()) {
    // The quantity has no effect here either; the stash call takes only the item.
    if (auto* auth = get<AuthManager>()) auth->stash_withdraw(item_id);
  } else if (auto* net = get<NetworkClient>()) {
    net->send_bank_withdraw(npc_id, item_id, qty);
  }
}

// Unlike stash items, stash gold goes through the network client, so that one service covers both
// cases. The last argument of send_bank_gold is the direction: true deposits, false withdraws.
void BankPresenter::deposit_gold(int64_t copper) {
  auto* net = get<NetworkClient>();
  if (!net) return;
  if (npc_id.empty())
    net->send_stash_deposit_gold(copper);
  else
    net->send_bank_gold(npc_id, copper, true);
}

void BankPresenter::withdraw_gold(int64_t copper) {
  auto* net = get<NetworkClient>();
  if (!net) return;
  if (npc_id.empty())
    net->send_stash_withdraw_gold(copper);
  else
    net->send_bank_gold(npc_id, copper, false);
}

// A state message replaces the items and updates the numbers before one common signal goes out. A
// result message changes nothing stored and matters only when it reports a failure.
void BankPresenter::_on_bank(const std::string& type, const engine::Dict& msg) {
  if (type == "bank_state") {
    items = engine::get_array(msg, "items");
    // "maxSlots" takes precedence over "slots"; with neither, the capacity becomes 40.
    if (engine::has(msg, "maxSlots"))
      capacity = engine::get_int(msg, "maxSlots", DEFAULT_CAPACITY);
    else
      capacity = engine::get_int(msg, "slots", DEFAULT_CAPACITY);
    // The old value is the fallback, so a missing field leaves the amount alone. With 500 in the
    // bank, a message holding only characterGold 20 gives 500 and 20.
    bank_copper = engine::get_int64(msg, "gold", bank_copper);
    char_copper = engine::get_int64(msg, "characterGold", char_copper);
    _emit_state();
  } else if (type == "bank_result") {
    // A result without "ok" counts as success, and success emits nothing here.
    if (!engine::get_bool(msg, "ok", true)) error.emit(engine::get_str(msg, "reason"));
  }
}

void BankPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* auth = get<AuthManager>()) {
    // This update brings only items, so the signal repeats the last known capacity and gold beside
    // them. An answer that is not an array empties the list.
    auth->stash_update_received.connect(this, [this](const engine::Dict& list) {
      items = list.is_array() ? list : engine::Dict::array();
      _emit_state();
    });
    auth->stash_error.connect(this, [this](const std::string& r) { error.emit(r); });
  }
  if (auto* net = get<NetworkClient>()) {
    // The counterpart for stash gold: both amounts change and the stored items are sent along
    // again.
    net->stash_gold_received.connect(this, [this](const int64_t& bank, const int64_t& own) {
      bank_copper = bank;
      char_copper = own;
      _emit_state();
    });
    net->bank_message_received.connect(this, &BankPresenter::_on_bank);
  }
}

// ---- ShopPresenter

void ShopPresenter::open(const std::string& npc) {
  // buy and sell send this id, so it must name the shop now on screen.
  npc_id = npc;
  if (auto* net = get<NetworkClient>()) net->send_shop_open(npc);
}
void ShopPresenter::buy(const std::string& template_id, int qty) {
  if (auto* net = get<NetworkClient>()) net->send_shop_buy(npc_id, template_id, qty);
}
void ShopPresenter::sell(const std::string& item_id, int qty) {
  if (auto* net = get<NetworkClient>()) net->send_shop_sell(npc_id, item_id, qty);
}
// Nothing is cached: state and results go straight to the screen, which must be listening when
// they arrive.
void ShopPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->shop_state_received.connect(this, [this](const engine::Dict& d) { state_changed.emit(d); });
    net->shop_result_received.connect(this, [this](const engine::Dict& d) { result.emit(d); });
  }
}

// ---- CraftingPresenter

void CraftingPresenter::request_recipes(const std::string& craft) {
  if (auto* net = get<NetworkClient>()) net->send_craft_recipes_request(craft);
}
void CraftingPresenter::request_path(const std::vector<std::string>& ids) {
  if (auto* net = get<NetworkClient>()) net->send_craft_path_request(ids);
}
void CraftingPresenter::craft(const std::string& recipe_id, int count) {
  if (auto* net = get<NetworkClient>()) net->send_craft_start(recipe_id, count);
}
void CraftingPresenter::enchant(const std::string& item_id, bool protect) {
  if (auto* net = get<NetworkClient>()) net->send_enchant_item(item_id, protect);
}
void CraftingPresenter::imbue(const std::string& item_id, const std::string& element) {
  if (auto* net = get<NetworkClient>()) net->send_imbue_item(item_id, element);
}
void CraftingPresenter::disassemble(const std::string& item_id) {
  if (auto* net = get<NetworkClient>()) net->send_disassemble_item(item_id);
}
// Answers of every crafting kind leave through one signal with their type in front, so the
// listener sorts them. Station requests come from the HUD rather than the network.
void CraftingPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>())
    net->craft_message_received.connect(this,
                                        [this](const std::string& t, const engine::Dict& m) { message.emit(t, m); });
  if (auto* hud = get<HUDManager>())
    hud->craft_station_requested.connect(this, [this](const std::string& c) { station_requested.emit(c); });
}

}  // namespace client
