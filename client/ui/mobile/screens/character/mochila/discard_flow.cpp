/*
 * Tracks one discard with two separate pieces of state: the pending record, which says what was
 * asked, and the in-flight id, which says an answer is awaited. send() sets both, an answer or a
 * fitting bag clears both, and a time-out clears only the second, which is what lets a retry find
 * its earlier id.
 */
#include "client/ui/mobile/screens/character/mochila/discard_flow.h"

#include <cstdio>

#include "client/ui/mobile/screens/common/item_view.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {

// A quantity of 1 or less goes straight to the confirmation.
DiscardFlow::Ask DiscardFlow::ask(const engine::Dict& item) {
  if (in_flight()) {
    _msg = BUSY_TEXT;
    return Ask::BUSY;
  }
  return ItemView::quantity(item) > 1 ? Ask::PICK_QUANTITY : Ask::CONFIRM;
}

DiscardFlow::Confirm DiscardFlow::confirm(std::string_view name, RarityTier rarity, int qty) {
  Confirm c;
  c.title = "Descartar " + std::string(name.empty() ? "item" : name) + "?";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s · %d %s.", rarity_name(rarity), qty, qty == 1 ? "unidade" : "unidades");
  c.body = std::string(buf) + "\r\nO item some da mochila e não volta.";
  c.action = VERB;
  return c;
}

std::string DiscardFlow::send(const std::string& id, int qty, int64_t have, const Send& send) {
  if (in_flight()) return "";
  _msg.clear();
  // A retry of the same item and quantity also keeps the first attempt's `have`, so a fall since
  // then still counts.
  if (!_pending || _pending->id != id || _pending->qty != qty) _pending = Pending{"", id, qty, have};
  const std::string rid = send ? send(id, qty, _pending->rid) : _pending->rid;
  _pending->rid = rid;
  _in_flight = rid.empty() ? std::string(PREVIEW_ID) : rid;
  _deadline_ms = _clock.ticks_msec() + static_cast<uint64_t>(TIMEOUT_S * 1000);
  return rid;
}

bool DiscardFlow::on_result(bool ok, std::string_view reason, std::string_view item_id, int qty) {
  if (!_pending || _pending->id != item_id || _pending->qty != qty) return false;
  // A "duplicate" answer settles silently, like a success.
  _settle(ok || reason == "duplicate" ? std::string() : InventoryPresenter::discard_reason_text(reason));
  return true;
}

bool DiscardFlow::on_bag(const engine::Dict& items) {
  if (!_pending) return false;
  std::optional<int64_t> now;
  if (items.is_array())
    for (const engine::Dict& it : items)
      if (it.is_object() && engine::get_id_str(it, "id") == _pending->id) now = ItemView::quantity(it);
  // With 12 held and 5 discarded, a bag showing 9 has fallen by 3 and keeps waiting; one showing 7
  // settles.
  if (now && _pending->have - *now < _pending->qty) return false;
  _settle("");
  return true;
}

bool DiscardFlow::check_timeout() {
  if (!in_flight() || _clock.ticks_msec() < _deadline_ms) return false;
  _in_flight.clear();
  _msg = TIMEOUT_TEXT;
  return true;
}

double DiscardFlow::seconds_left() const {
  const uint64_t now = _clock.ticks_msec();
  // Tested first because the unsigned subtraction would wrap past the deadline.
  return now >= _deadline_ms ? 0.0 : (_deadline_ms - now) / 1000.0;
}

DiscardFlow::Status DiscardFlow::status() const {
  Status s;
  s.in_flight = in_flight();
  s.visible = s.in_flight || !_msg.empty();
  // A message, such as the busy text, takes precedence over the sending text.
  s.text = _msg.empty() && s.in_flight ? SENDING_TEXT : _msg;
  return s;
}

void DiscardFlow::_settle(std::string msg) {
  _pending.reset();
  _in_flight.clear();
  _msg = std::move(msg);
}

}  // namespace client
