/*
 * Keeps the state of one trade as the server reports it and sends the player's moves through
 * NetRequests. The player's calls don't change the offers, coin or accepted flags themselves,
 * except that cancel clears them; new values come in through on_state and on_gold. A trade starts
 * in Trading and ends either at once in Idle or through Closing, where tick counts down while the
 * last message shows. Changes to what is shown raise _revision, which a view can compare to know
 * when to redraw.
 */
#include "client/windows/trade/trade_model.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "client/hud/hud_format.h"
#include "client/net/net_requests.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client::trade {

using engine::Dict;

GridSpec grid_spec(Grid grid, float screen_h) {
  const bool small = screen_h < SHORT_SCREEN;
  // On a screen lower than 600 the bag asks for 24 slots instead of 36, which is two rows of 12
  // instead of three.
  if (grid == Grid::Inventory) return {12, small ? 24 : 36, 44};
  return {6, small ? 6 : 12, 40};
}

float grid_min_height(const GridSpec& s) {
  // Rounds the row count up, so a part-filled row counts whole. For 36 slots in 12 columns of size
  // 44 this gives 3 rows and 132 + 8 + 2 = 142.
  int rows = (s.min_slots + s.columns - 1) / s.columns;
  return s.slot * float(rows) + 4.f * float(rows - 1) + 2.f;
}

Status status_line(bool mine, bool accepted) {
  return {fmt::sprintf("%s: %s", mine ? "Você" : "Parceiro", accepted ? "aceitou" : "pendente"),
          accepted ? Palette::SUCCESS_GREEN : Palette::TEXT_DIM};
}

namespace {

// Keeps the objects in their order and adds the other entries to skipped, which runs on over both
// offers. A value that is no array gives an empty list and counts nothing.
Dict records_of(const Dict& list, int& skipped) {
  Dict out = Dict::array();
  if (!list.is_array()) return out;
  for (const Dict& it : list) {
    if (it.is_object())
      out.push_back(it);
    else
      ++skipped;
  }
  return out;
}

// An empty id stands for no item: an index out of range, an entry that is no object, or one
// without an id.
std::string item_id(const Dict& list, int index) {
  if (index < 0 || !list.is_array() || size_t(index) >= list.size()) return {};
  const Dict& it = list[size_t(index)];
  return it.is_object() ? engine::get_id_str(it, "id") : std::string();
}

}  // namespace

// Resets what belongs to one trade. The bag, the state and the closing timer stay, so callers set
// the state themselves.
void TradeModel::_fresh(const std::string& user, const std::string& char_name) {
  _partner_user = user;
  _partner_char = char_name;
  _my_items = Dict::array();
  _partner_items = Dict::array();
  _my_accepted = _partner_accepted = false;
  _my_gold = _partner_gold = 0;
  _message.clear();
  _message_age = 0;
  ++_revision;
}

// Age 0 restarts the fade, so each new message comes in from transparent.
void TradeModel::_say(std::string text, engine::Color color) {
  _message = std::move(text);
  _message_color = color;
  _message_age = 0;
  ++_revision;
}

Effect TradeModel::on_start(const std::string& partner_user, const std::string& partner_char, bool visible) {
  _fresh(partner_user, partner_char);
  _state = State::Trading;
  return visible ? Effect::None : Effect::Open;
}

void TradeModel::open_for_partner(const std::string& partner_user, const std::string& partner_char) {
  _fresh(partner_user, partner_char);
  _state = State::Trading;
}

void TradeModel::on_state(const Dict& state) {
  on_state(engine::array_ref(state, "myItems"), engine::array_ref(state, "partnerItems"),
           engine::get_bool(state, "myAccepted", false), engine::get_bool(state, "partnerAccepted", false));
}

void TradeModel::on_state(const Dict& my_items, const Dict& partner_items, bool my_accepted, bool partner_accepted) {
  _skipped = 0;
  _my_items = records_of(my_items, _skipped);
  _partner_items = records_of(partner_items, _skipped);
  _my_accepted = my_accepted;
  _partner_accepted = partner_accepted;
  ++_revision;
}

void TradeModel::on_gold(int64_t mine, int64_t partner) {
  _my_gold = std::max<int64_t>(mine, 0);
  _partner_gold = std::max<int64_t>(partner, 0);
  ++_revision;
}

void TradeModel::on_completed(const Dict& received_items) {
  // Must come before _say, as it clears the message too.
  _fresh("", "");
  int n = received_items.is_array() ? int(received_items.size()) : 0;
  _say(fmt::sprintf("Troca concluída! %d item(ns) recebido(s).", n), Palette::SUCCESS_GREEN);
  _state = State::Closing;
  _close_in = CLOSE_AFTER_DONE_S;
}

void TradeModel::on_gold_completed(int64_t received, int64_t sent) {
  // Negative amounts count as zero, and when neither side moved coin the message already there
  // stays.
  received = std::max<int64_t>(received, 0);
  sent = std::max<int64_t>(sent, 0);
  if (received <= 0 && sent <= 0) return;
  // The message is replaced; its closing time still runs from the first.
  _message = fmt::sprintf("Troca concluída! Ouro recebido: %d, enviado: %d.", received, sent);
  _message_color = Palette::SUCCESS_GREEN;
  ++_revision;
}

Effect TradeModel::on_cancelled(const std::string& reason) {
  _fresh("", "");
  // Without a reason there is nothing to read, so the window closes at once; otherwise the reason
  // shows for 1.5 s and tick ends it.
  if (reason.empty()) {
    _state = State::Idle;
    return Effect::Close;
  }
  _say(fmt::sprintf("Troca cancelada: %s", reason), Palette::NEGATIVE);
  _state = State::Closing;
  _close_in = CLOSE_AFTER_CANCEL_S;
  return Effect::None;
}

void TradeModel::on_error(const std::string& reason) { _say(fmt::sprintf("Erro: %s", reason), Palette::NEGATIVE); }

// The accepted flag isn't set here; it changes when on_state brings the server's answer.
void TradeModel::accept() {
  if (_state == State::Trading) _net.send_trade_accept();
}

void TradeModel::cancel() {
  if (_state == State::Trading) _net.send_trade_cancel();
  // While closing, the final message is kept. Going to Idle also stops the countdown, so tick
  // won't report a close afterwards.
  if (_state != State::Closing) _fresh("", "");
  _state = State::Idle;
}

// The index counts in _inventory. True means a request for one piece was sent, not that the offer
// has changed.
bool TradeModel::activate_inventory(int index) {
  std::string id = item_id(_inventory, index);
  if (id.empty() || _state != State::Trading) return false;
  _net.send_trade_add_item(id, 1);
  return true;
}

// The index counts in the filtered offer, which may differ from the server's positions; the
// request carries the id, so that doesn't matter.
bool TradeModel::activate_offer(int index) {
  std::string id = item_id(_my_items, index);
  if (id.empty() || _state != State::Trading) return false;
  _net.send_trade_remove_item(id);
  return true;
}

void TradeModel::offer_gold(int64_t amount) {
  if (_state == State::Trading) _net.send_trade_set_gold(std::max<int64_t>(amount, 0));
}

int64_t TradeModel::clamp_gold(int64_t amount, int64_t bag_gold) const {
  // The upper bound is raised to 0 first because std::clamp needs it no lower than the lower one.
  // Asking 500 with 120 in the bag gives 120; a bag of -5 gives 0.
  return std::clamp<int64_t>(amount, 0, std::max<int64_t>(bag_gold, 0));
}

bool TradeModel::tick(double dt) {
  _message_age += dt;
  if (_state != State::Closing) return false;
  _close_in -= dt;
  // The small margin absorbs the rounding left by subtracting many frame times, which could
  // otherwise delay the close by a frame. Going to Idle makes this return true only once per
  // closing.
  if (_close_in > 1e-9) return false;
  _state = State::Idle;
  return true;
}

std::string TradeModel::partner_line() const {
  // Falls back from the character's name to the user's, then to dots when both are empty.
  std::string n = !_partner_char.empty() ? _partner_char : !_partner_user.empty() ? _partner_user : "...";
  return fmt::sprintf("Troca com: %s", n);
}

std::string TradeModel::gold_line(bool mine) const {
  return fmt::sprintf("Ouro: %s", HudFormat::coins(mine ? _my_gold : _partner_gold));
}

float TradeModel::message_alpha() const {
  if (_message.empty()) return 0;
  // Halfway through the fade, at 0.1 s, this gives 0.5; from 0.2 s on it stays at 1.
  return float(std::min(1.0, _message_age / FADE_S));
}

}  // namespace client::trade
