/*
 * Holds the state behind the bank and stash window: stored list, bag, gold pair, selections and
 * quantity. An opening call picks the mode, since a non-empty NPC id means bank and an empty one
 * means personal stash, and the moves of items and gold route their requests by it. Moves only
 * send; the lists and gold change when the on_ methods take in an answer. Selection and quantity
 * work on slots of the current lists, so after a list is replaced the caller passes the slots
 * again through keep_selection.
 */
#include "client/windows/merchant/stash_model.h"

#include <algorithm>
#include <map>

#include "client/hud/hud_format.h"
#include "client/net/net_requests.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::stash {

using engine::Dict;

// Only "bank_full" uses the capacity, so it is handled outside the table, which is built once and
// shared by later calls. The transparent std::less<> lets find take the string_view without making
// a string first.
std::string bank_reason(std::string_view code, int capacity) {
  static const std::map<std::string, std::string, std::less<>> table{
      {"too_far", "Fale com o Banqueiro: chegue mais perto."},
      {"no_banker", "Só o Banqueiro atende o banco."},
      {"not_in_world", "Entre no mundo primeiro."},
      {"not_found", "Item não encontrado."},
      {"bad_quantity", "Quantidade inválida."},
      {"inventory_full", "Bolsa cheia: libere espaço para sacar."},
      {"duplicate", "Pedido repetido, nada mudou."},
      {"bad_amount", "Valor inválido."},
      {"no_gold", "Você não tem esse ouro."},
      {"bank_no_gold", "O banco não tem esse ouro."},
      {"bank_gold_cap", "Limite de ouro do banco atingido."},
      {"server_error", "Erro do servidor, tente de novo."},
  };
  if (code.empty()) return "Falhou";
  if (code == "bank_full") return "Banco cheio (" + std::to_string(capacity) + " vagas): o item continua na bolsa.";
  auto it = table.find(code);
  return it == table.end() ? std::string(code) : it->second;
}

namespace {
// Keeps only the objects of a list and closes the gaps, so [a, 5, b] becomes [a, b] and b moves
// from index 2 to 1. A value that is not an array gives an empty list without a warning; bad
// entries are logged once per call, however many there are.
Dict records_of(const Dict& list, const char* type) {
  Dict out = Dict::array();
  bool warned = false;
  for (const Dict& e : list.is_array() ? list : Dict::array()) {
    if (e.is_object()) {
      out.push_back(e);
    } else if (!warned) {
      warned = true;
      engine::log_warning(std::string(type) + ": an item is not a record, skipped");
    }
  }
  return out;
}
}  // namespace

// The id is set before the request goes out, since bank_mode() reads it. The old list and gold
// stay until an answer replaces them.
void StashModel::open_for_npc(const std::string& npc_id) {
  _npc = npc_id;
  _net.send_bank_open(npc_id);
}

void StashModel::open_stash() {
  _npc.clear();
  _session.stash_open();
}

void StashModel::on_bank_state(const Dict& state) {
  _stored = records_of(engine::array_ref(state, "items"), "bank_state");
  // A missing or non-numeric "maxSlots" leaves the last capacity, and a negative one such as -3
  // becomes 0.
  if (const Dict* m = engine::find(state, "maxSlots"); m && m->is_number())
    _capacity = std::max(0, engine::get_int(state, "maxSlots", _capacity));
  // Without "slots" the count of kept records stands in; the two gold values below fall back to
  // what was known before.
  _used = engine::get_int(state, "slots", int(_stored.size()));
  _stored_gold = engine::get_int64(state, "gold", _stored_gold);
  _bag_gold = engine::get_int64(state, "characterGold", _bag_gold);
  ++_stored_version;
}

// Carries items only: capacity and gold keep their values, and the used count is simply the number
// of records.
void StashModel::on_stash_items(const Dict& items) {
  _stored = records_of(items, "stash_update");
  _used = int(_stored.size());
  ++_stored_version;
}

void StashModel::on_gold(int64_t stored, int64_t bag) {
  _stored_gold = stored;
  _bag_gold = bag;
}

// Unlike the stored list, the bag is not filtered: entries that are not records keep their index,
// and bag_item turns them down. Dropping them here would shift every later slot.
void StashModel::on_bag(const Dict& items) {
  _bag = items.is_array() ? items : Dict::array();
  ++_bag_version;
}

// A result without "ok" counts as a failure. The notice flag is set only for a failure that comes
// while the window is hidden.
Status StashModel::on_bank_result(const Dict& result, bool visible) {
  if (engine::get_bool(result, "ok", false)) return Status{"Feito!", true, false};
  return Status{bank_reason(engine::get_str(result, "reason"), _capacity), false, !visible};
}

Status StashModel::on_stash_error(const std::string& reason, bool visible) {
  return Status{"Erro: " + reason, false, !visible};
}

// Null for -1 or any slot past the end. The pointer leads into the list itself, so it must not be
// kept across an update.
const Dict* StashModel::stored_item(int slot) const {
  return slot >= 0 && size_t(slot) < _stored.size() ? &_stored[size_t(slot)] : nullptr;
}
const Dict* StashModel::bag_item(int slot) const {
  if (slot < 0 || size_t(slot) >= _bag.size() || !_bag[size_t(slot)].is_object()) return nullptr;
  return &_bag[size_t(slot)];
}

// Makes the stored grid set the quantity's bound, then cuts the quantity to it: 10 chosen before
// picking a stack of 3 becomes 3. Picking a larger stack later does not bring the 10 back.
void StashModel::select_stored(int slot) {
  _stored_sel = slot;
  _bag_last = false;
  _qty = std::clamp(_qty, 1, max_quantity());
}
void StashModel::select_bag(int slot) {
  _bag_sel = slot;
  _bag_last = true;
  _qty = std::clamp(_qty, 1, max_quantity());
}

void StashModel::keep_selection(int stored_slot, int bag_slot) {
  _stored_sel = stored_slot;
  _bag_sel = bag_slot;
  _qty = std::clamp(_qty, 1, max_quantity());
}

// Never below 1, even with nothing selected or a "quantity" of 0, because std::clamp needs its
// upper bound to be no less than the lower one used here.
int StashModel::max_quantity() const {
  const Dict* it = _bag_last ? bag_item(_bag_sel) : stored_item(_stored_sel);
  return it ? std::max(1, engine::get_int(*it, "quantity", 1)) : 1;
}

// Clamped as 64 bits and narrowed after, so a huge input ends at the bound instead of wrapping.
void StashModel::set_quantity(int64_t v) { _qty = int(std::clamp<int64_t>(v, 1, max_quantity())); }
void StashModel::set_amount(int64_t v) { _amount = std::clamp<int64_t>(v, 0, AMOUNT_MAX); }

// Does nothing without a valid selection. The quantity travels only in bank mode; the personal
// stash request names just the item.
void StashModel::withdraw() {
  const Dict* it = stored_item(_stored_sel);
  if (!it) return;
  const std::string id = engine::get_id_str(*it, "id");
  if (bank_mode())
    _net.send_bank_withdraw(_npc, id, _qty);
  else
    _session.stash_withdraw(id);
}

void StashModel::deposit() {
  const Dict* it = bag_item(_bag_sel);
  if (!it) return;
  const std::string id = engine::get_id_str(*it, "id");
  if (bank_mode())
    _net.send_bank_deposit(_npc, id, _qty);
  else
    _session.stash_deposit(id);
}

// The last argument gives the direction: true puts gold into the bank, false in withdraw_gold
// takes it out.
void StashModel::deposit_gold() {
  if (bank_mode())
    _net.send_bank_gold(_npc, _amount, true);
  else
    _net.send_stash_deposit_gold(_amount);
}
void StashModel::withdraw_gold() {
  if (bank_mode())
    _net.send_bank_gold(_npc, _amount, false);
  else
    _net.send_stash_withdraw_gold(_amount);
}

// Wide enough for the minimum, the capacity and the items present: capacity 20 with 10 items gives
// 30, capacity 40 with 45 items gives 45, so no stored item is left without a slot.
int StashModel::grid_slots() const { return std::max({GRID_MIN_SLOTS, _capacity, int(_stored.size())}); }

std::string StashModel::slots_label() const {
  return "Vagas: " + std::to_string(_used) + "/" + std::to_string(_capacity);
}

std::string StashModel::gold_label() const {
  return "Banco: " + HudFormat::coins(_stored_gold) + "   Bolsa: " + HudFormat::coins(_bag_gold);
}

}  // namespace client::stash
