#pragma once
// The bank and the personal stash without widgets: the mode by the banker's
// id, the moves of items and gold, the enabled flags, the labels and the
// refusals' texts. Nothing changes before the server answers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"

namespace client {

class NetRequests;

namespace stash {

inline constexpr int DEFAULT_SLOTS = 40;
inline constexpr int GRID_COLUMNS = 5;
inline constexpr int GRID_MIN_SLOTS = 30;
inline constexpr int64_t AMOUNT_MAX = 2'147'483'647;

// The "bank_result" failure text, "%d" filled with the capacity; an
// unlisted code as itself, an empty one as "Falhou".
std::string bank_reason(std::string_view code, int capacity);

struct Status {
  std::string text;
  bool ok = false;
  bool notice = false;  // also an important HUD notice (the window was hidden)
};

// The asks a stash mode makes of the session hub (the personal stash's
// requests go through it).
class StashSession {
 public:
  virtual ~StashSession() = default;
  virtual void stash_open() = 0;
  virtual void stash_deposit(const std::string& item_id) = 0;
  virtual void stash_withdraw(const std::string& item_id) = 0;
};

class StashModel {
 public:
  StashModel(NetRequests& net, StashSession& session) : _net(net), _session(session) {}

  void open_for_npc(const std::string& npc_id);
  void open_stash();
  bool bank_mode() const { return !_npc.empty(); }
  const std::string& npc_id() const { return _npc; }

  // "bank_state" and the stash's items replace the stored list; the
  // stash's gold pair comes apart (only when the update had "gold").
  void on_bank_state(const engine::Dict& state);
  void on_stash_items(const engine::Dict& items);
  void on_gold(int64_t stored, int64_t bag);
  void on_bag(const engine::Dict& items);
  // "bank_result" and "stash_error"; `visible`: the window shows.
  Status on_bank_result(const engine::Dict& result, bool visible);
  Status on_stash_error(const std::string& reason, bool visible);

  void select_stored(int slot);
  void select_bag(int slot);
  // The grids' selections after a list changed, the grid touched last kept.
  void keep_selection(int stored_slot, int bag_slot);
  void withdraw();
  void deposit();
  void set_quantity(int64_t v);
  void max_pressed() { set_quantity(max_quantity()); }
  void set_amount(int64_t v);
  void deposit_gold();
  void withdraw_gold();

  bool withdraw_enabled() const { return stored_item(_stored_sel) != nullptr; }
  bool deposit_enabled() const { return bag_item(_bag_sel) != nullptr; }
  int quantity() const { return _qty; }
  int max_quantity() const;
  int64_t amount() const { return _amount; }
  const engine::Dict& stored() const { return _stored; }
  const engine::Dict& bag() const { return _bag; }
  int capacity() const { return _capacity; }
  int grid_slots() const;
  std::string slots_label() const;
  std::string gold_label() const;
  int stored_version() const { return _stored_version; }
  int bag_version() const { return _bag_version; }

 private:
  const engine::Dict* stored_item(int slot) const;
  const engine::Dict* bag_item(int slot) const;

  NetRequests& _net;
  StashSession& _session;
  std::string _npc;
  engine::Dict _stored = engine::Dict::array();
  engine::Dict _bag = engine::Dict::array();
  int _capacity = DEFAULT_SLOTS;
  int _used = 0;
  int64_t _stored_gold = 0, _bag_gold = 0;
  int _stored_sel = -1, _bag_sel = -1;
  bool _bag_last = false;  // the quantity's bound follows the grid touched last
  int _qty = 1;
  int64_t _amount = 0;
  int _stored_version = 0, _bag_version = 0;
};

}  // namespace stash
}  // namespace client
