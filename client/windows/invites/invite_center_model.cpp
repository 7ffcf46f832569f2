/*
 * Holds the invitation cards in order of arrival and settles each one through _finish, whether it
 * was replaced, removed, answered or ran out. New cards join at the back, so index 0 is the
 * oldest, the one respond_first and key act on. tick counts down the front of the list, and an
 * acceptance leaves a time mark that expecting later reads and erases.
 */
#include "client/windows/invites/invite_center_model.h"

#include <algorithm>

#include "engine/core/clock.h"

namespace client::invites {

std::string kind_title(const std::string& kind) {
  std::string t = kind == "party"    ? "Convite de party"
                  : kind == "guild"  ? "Convite de guilda"
                  : kind == "friend" ? "Pedido de amizade"
                  : kind == "trade"  ? "Pedido de troca"
                                     : "Convite";
  // The titles are plain ASCII.
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return t;
}

std::string icon_path(const std::string& kind) { return "assets/ui/mail/invite_" + kind + ".png"; }

std::string card_body(const std::string& who, const std::string& detail) {
  return detail.empty() ? who : who + " " + detail;
}

// A screen 300 wide gives 276; from 404 up the width stays 380.
float stack_width(float screen_w) { return std::min(380.f, screen_w - 24); }
float stack_top(float screen_h) { return screen_h < SHORT_SCREEN ? 8 : 56; }

uint64_t InviteCenterModel::add(const std::string& kind, const std::string& key, const std::string& who,
                                const std::string& detail, double seconds, std::function<void()> on_accept,
                                std::function<void()> on_decline, bool decline_on_timeout) {
  // Runs backwards because _finish erases at i, which shifts only the cards already checked.
  for (size_t i = _cards.size(); i-- > 0;)
    if (_cards[i].kind == kind && _cards[i].key == key) _finish(i, End::Silent);
  while (_cards.size() >= MAX_CARDS) _finish(0, End::Silent);
  TimedCard c;
  c.id = _next++;
  c.kind = kind;
  c.key = key;
  c.who = who;
  c.detail = detail;
  c.seconds = c.left = seconds;
  c.on_accept = std::move(on_accept);
  c.on_decline = std::move(on_decline);
  c.decline_on_timeout = decline_on_timeout;
  _cards.push_back(std::move(c));
  ++_revision;
  return _cards.back().id;
}

void InviteCenterModel::remove(const std::string& kind, const std::string& key) {
  for (size_t i = _cards.size(); i-- > 0;)
    if (_cards[i].kind == kind && (key.empty() || _cards[i].key == key)) _finish(i, End::Silent);
}

bool InviteCenterModel::respond_first(bool accept) {
  if (_cards.empty()) return false;
  _finish(0, accept ? End::Accept : End::Decline);
  return true;
}

void InviteCenterModel::answer(uint64_t id, bool accept) {
  for (size_t i = 0; i < _cards.size(); ++i)
    if (_cards[i].id == id) return _finish(i, accept ? End::Accept : End::Decline);
}

size_t InviteCenterModel::shown() const { return std::min(_cards.size(), _short ? SHOWN_SHORT : SHOWN); }

void InviteCenterModel::tick(double dt) {
  // Ids are gathered first because _finish erases cards and its actions may add or remove others,
  // which would spoil indexes. Each id is looked up again, and one that has gone meanwhile is
  // skipped. With five cards on a tall screen the fifth keeps its full time until it moves into
  // the first four.
  std::vector<uint64_t> ran_out;
  for (size_t i = 0; i < shown(); ++i) {
    TimedCard& c = _cards[i];
    c.left = std::max(0.0, c.left - dt);
    if (c.left <= 0) ran_out.push_back(c.id);
  }
  for (uint64_t id : ran_out) {
    auto it = std::find_if(_cards.begin(), _cards.end(), [id](const TimedCard& c) { return c.id == id; });
    if (it == _cards.end()) continue;
    size_t i = size_t(it - _cards.begin());
    if (it->decline_on_timeout) {
      _finish(i, End::Decline);
    } else {
      _finish(i, End::Silent);
      if (notice) notice(EXPIRED);
    }
  }
}

bool InviteCenterModel::key(bool accept, bool repeat, bool typing) {
  if (repeat || typing || _cards.empty()) return false;
  return respond_first(accept);
}

bool InviteCenterModel::has_invite(const std::string& kind) const {
  return std::any_of(_cards.begin(), _cards.end(), [&](const TimedCard& c) { return c.kind == kind; });
}

// The mark is erased even when it is too old. Accepted at 1000 ms, a question at 8999 is answered
// true and one at 9000 false.
bool InviteCenterModel::expecting(const std::string& kind) {
  auto it = _marks.find(kind);
  if (it == _marks.end()) return false;
  const int64_t at = it->second;
  _marks.erase(it);
  return int64_t(engine::clock().ticks_msec()) - at < MARK_MS;
}

void InviteCenterModel::_finish(size_t index, End how) {
  if (index >= _cards.size()) return;
  TimedCard card = std::move(_cards[index]);
  _cards.erase(_cards.begin() + long(index));
  ++_revision;
  // The mark is set before on_accept runs, so the action itself can already ask expecting. A later
  // acceptance of the same kind overwrites the time.
  if (how == End::Accept) {
    _marks[card.kind] = int64_t(engine::clock().ticks_msec());
    if (card.on_accept) card.on_accept();
  } else if (how == End::Decline) {
    if (card.on_decline) card.on_decline();
  }
}

}  // namespace client::invites
