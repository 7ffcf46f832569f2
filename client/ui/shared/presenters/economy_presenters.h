/*
 * Four independent presenters share one pattern: construct, call start() once the services exist,
 * listen to the signals, then send requests. Requests return nothing, so success and failure show
 * only through the signals. The host argument is not stored in any of them.
 */
#pragma once
// The economy between the mobile economy screens and the network client:
// auction house, personal stash and NPC bank, NPC shops, crafting.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

class PresenterHost;

// Besides the NPC it keeps no auction data; each answer is handed on whole.
class AuctionPresenter : public engine::Object {
 public:
  explicit AuctionPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> results;
  engine::Signal<engine::Dict> mine;
  engine::Signal<engine::Dict> result;
  std::string npc_id;

  // Only remembers the NPC and sends nothing; the screen asks for listings itself.
  void open(const std::string& npc) { npc_id = npc; }
  void search(const engine::Dict& filters);
  void list_item(const std::string& item_id, int qty, int64_t start_price, int64_t buyout, int hours);
  // Listing ids go back as the server gave them (number or text).
  void bid(const engine::Dict& listing_id, int64_t amount);
  void buyout(const engine::Dict& listing_id);
  void cancel(const engine::Dict& listing_id);
  void request_mine();
  void start();

 private:
  bool _started = false;
};

// One interface for two stores, chosen by npc_id. Its fields mirror the last answers and are not
// changed when a request is sent.
class BankPresenter : public engine::Object {
 public:
  static constexpr int DEFAULT_CAPACITY = 40;
  explicit BankPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict, int, int64_t, int64_t> state_changed;  // items, capacity, bank, character copper
  engine::Signal<std::string> error;

  // "" is the personal stash.
  std::string npc_id;
  // The array is replaced as a whole on each update, never edited in place.
  engine::Dict items = engine::Dict::array();
  int capacity = DEFAULT_CAPACITY;
  int64_t bank_copper = 0;
  int64_t char_copper = 0;

  void open(const std::string& npc = "");
  void deposit(const std::string& item_id, int qty);
  void withdraw(const std::string& item_id, int qty);
  void deposit_gold(int64_t copper);
  void withdraw_gold(int64_t copper);
  void start();

 private:
  // Sends all four values every time, so a listener can redraw without remembering earlier
  // signals.
  void _emit_state() { state_changed.emit(items, capacity, bank_copper, char_copper); }
  void _on_bank(const std::string& type, const engine::Dict& msg);
  bool _started = false;
};

// Keeps only the NPC; goods and prices live in the emitted messages.
class ShopPresenter : public engine::Object {
 public:
  explicit ShopPresenter(PresenterHost&) {}

  engine::Signal<engine::Dict> state_changed;
  engine::Signal<engine::Dict> result;
  std::string npc_id;

  void open(const std::string& npc);
  void buy(const std::string& template_id, int qty);
  void sell(const std::string& item_id, int qty);
  void start();

 private:
  bool _started = false;
};

// Holds no NPC and no recipes, so its requests can be made in any order.
class CraftingPresenter : public engine::Object {
 public:
  explicit CraftingPresenter(PresenterHost&) {}

  engine::Signal<std::string, engine::Dict> message;
  engine::Signal<std::string> station_requested;

  // With no argument an empty craft name is sent on as it is.
  void request_recipes(const std::string& craft = "");
  void request_path(const std::vector<std::string>& ids);
  void craft(const std::string& recipe_id, int count = 1);
  void enchant(const std::string& item_id, bool protect = false);
  void imbue(const std::string& item_id, const std::string& element);
  void disassemble(const std::string& item_id);
  void start();

 private:
  bool _started = false;
};

}  // namespace client
