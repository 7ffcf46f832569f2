/*
 * Turns bank and bag snapshots and the player's choices into what the bank screen shows and the
 * move it sends. Each snapshot replaces a whole list, after which the selection and its count are
 * fitted to what is left. The mode picks the list the selection is looked up in, so the two change
 * together. The bar and the texts are worked out from that state on request.
 */
#include "client/ui/mobile/screens/npc/banco/bank_screen_model.h"

#include <algorithm>

#include <fmt/printf.h>

#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/mobile/screens/npc/common/npc_records.h"
#include "engine/io/dict.h"

namespace client {

using npc_records::records;

// The lists and copper of the last opening stay in place; _loaded marks them as stale, and bar()
// stays hidden until on_state sets it.
void BankScreenModel::open(const std::string& npc) {
  _npc = npc;
  _loaded = false;
  _failed = false;
  _reason.clear();
  _selected.clear();
  _message.clear();
}

void BankScreenModel::on_state(const engine::Dict& items, int capacity, int64_t bank_copper, int64_t char_copper) {
  _bank = records(items);
  _capacity = std::max(0, capacity);
  _bank_copper = std::max<int64_t>(0, bank_copper);
  _char_copper = std::max<int64_t>(0, char_copper);
  _loaded = true;
  _failed = false;
  _fix_selection();
}

void BankScreenModel::on_error(const std::string& reason) {
  // Once a state has come, an error is a message beside the grids; before that it means the
  // opening itself failed.
  if (_loaded) {
    _message = reason;
    return;
  }
  _failed = true;
  _reason = reason;
}

void BankScreenModel::set_bag(const engine::Dict& items) {
  _bag = records(items);
  _fix_selection();
}

void BankScreenModel::set_mode(Mode m) {
  _mode = m;
  _selected.clear();
  _message.clear();
}

std::string BankScreenModel::slots_text() const {
  return fmt::sprintf(SLOTS, static_cast<int>(_bank.size()), _capacity);
}

int BankScreenModel::bank_padding() const { return std::max(0, _capacity - static_cast<int>(_bank.size())); }

int BankScreenModel::bag_padding() const {
  return banker() ? 0 : std::max(0, BAG_CAPACITY - static_cast<int>(_bag.size()));
}

engine::Dict BankScreenModel::_selected_item() const {
  if (_selected.empty()) return engine::Dict::object();
  for (const engine::Dict& it : _list())
    if (engine::get_id_str(it, "id") == _selected) return it;
  return engine::Dict::object();
}

// At least 1 even with nothing selected, as std::clamp needs an upper bound that is not below its
// lower one.
int64_t BankScreenModel::_stack() const { return std::max<int64_t>(1, ItemView::quantity(_selected_item())); }

// Drops a selection whose item has left the current list and fits the count to the stack: 8 chosen
// from a stack now down to 5 becomes 5.
void BankScreenModel::_fix_selection() {
  if (!_selected.empty() && _selected_item().empty()) _selected.clear();
  if (!_selected.empty()) _qty = std::clamp<int64_t>(_qty, 1, _stack());
}

void BankScreenModel::select(Mode side, const std::string& id) {
  // The mode goes first because _list() reads it: the id is checked against the side just touched,
  // and one not found there ends as no selection with a count of 1.
  _mode = side;
  _selected = id;
  _message.clear();
  _fix_selection();
  _qty = _selected.empty() ? 1 : _stack();
}

void BankScreenModel::less() { _qty = std::max<int64_t>(1, _qty - 1); }
void BankScreenModel::more() { _qty = std::min(_stack(), _qty + 1); }
void BankScreenModel::all() { _qty = _stack(); }

BankScreenModel::Bar BankScreenModel::bar() const {
  Bar b;
  const engine::Dict it = _selected_item();
  if (it.empty() || !_loaded) return b;
  b.visible = true;
  const int64_t stack = _stack();
  // The stash ignores _qty and moves the whole stack, which also leaves less_enabled as the one
  // flag that can be true there.
  b.quantity = banker() ? std::clamp<int64_t>(_qty, 1, stack) : stack;
  b.quantity_buttons = banker() && stack > 1;
  b.less_enabled = b.quantity > 1;
  b.more_enabled = b.all_enabled = b.quantity < stack;
  b.text = fmt::sprintf(MOVES, engine::get_str(it, "name"), b.quantity);
  b.action = _mode == Mode::DEPOSIT ? DEPOSIT : WITHDRAW;
  return b;
}

std::optional<BankScreenModel::Move> BankScreenModel::move() {
  // Read before the selection is cleared, since bar() depends on it. A second press then finds no
  // visible bar and sends nothing.
  const Bar b = bar();
  if (!b.visible) return std::nullopt;
  Move m{_mode == Mode::DEPOSIT, _selected, b.quantity};
  _selected.clear();
  return m;
}

std::optional<std::pair<std::string, std::string>> BankScreenModel::empty_state() const {
  if (!banker() || !_list().empty()) return std::nullopt;
  if (_mode == Mode::DEPOSIT) return std::make_pair(std::string("Mochila vazia"), std::string("Não há itens para guardar."));
  return std::make_pair(std::string("Banco vazio"), std::string("Guarde itens na aba Guardar para vê-los aqui."));
}

}  // namespace client
