/*
 * Keeps a list of timed invite cards in order of arrival and turns a key press or a run-out timer
 * into the callback given with the card. Keys and answer() take the last card, while _process
 * counts all of them down. Accepting also marks the card's kind, which expecting() later reads
 * once.
 */
#include "client/standins/invite_standin.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"

namespace client {

bool InviteExpectation::expecting(const std::string& kind, int64_t now_ms) {
  auto it = _at.find(kind);
  if (it == _at.end()) return false;
  // The limit itself counts as inside: a mark made at 1000 still holds at 9000 but not at 9001. It
  // is erased either way, so a second question gets false.
  const bool within = now_ms - it->second <= WINDOW_MS;
  _at.erase(it);
  return within;
}

void InviteCenterStandin::_enter_tree() {
  engine::Node::_enter_tree();
  set_process(true);
  set_process_unhandled_key_input(true);
}

void InviteCenterStandin::add_invite(const std::string& kind, const std::string& key, const std::string& who,
                                     const std::string& detail, double seconds, std::function<void()> on_accept,
                                     std::function<void()> on_decline, bool decline_on_timeout) {
  // A replaced card, like the oldest one pushed out at six, goes silently: neither of its
  // callbacks runs.
  remove_invite(kind, key);
  if (_cards.size() >= MAX_CARDS) _cards.erase(_cards.begin());
  _cards.push_back({kind, key, who, detail, seconds, std::move(on_accept), std::move(on_decline), decline_on_timeout});
}

void InviteCenterStandin::remove_invite(const std::string& kind, const std::string& key) {
  _cards.erase(std::remove_if(_cards.begin(), _cards.end(), [&](const Card& c) { return c.kind == kind && (key.empty() || c.key == key); }),
               _cards.end());
}

bool InviteCenterStandin::has_invite(const std::string& kind) const {
  return std::any_of(_cards.begin(), _cards.end(), [&](const Card& c) { return c.kind == kind; });
}

bool InviteCenterStandin::expecting(const std::string& kind) {
  return _expect.expecting(kind, static_cast<int64_t>(engine::clock().ticks_msec()));
}

void InviteCenterStandin::answer(bool accept) {
  if (_cards.empty()) return;
  // The card leaves the list before its callback runs, so the callback may itself add or remove
  // invites.
  Card c = std::move(_cards.back());
  _cards.pop_back();
  if (accept) _expect.accepted(c.kind, static_cast<int64_t>(engine::clock().ticks_msec()));
  if (accept && c.on_accept) c.on_accept();
  if (!accept && c.on_decline) c.on_decline();
}

void InviteCenterStandin::_process(double delta) {
  // Callbacks wait until the loop is done, since one that called add_invite would invalidate its
  // iterator.
  std::vector<Card> expired;
  for (auto it = _cards.begin(); it != _cards.end();) {
    it->seconds_left -= delta;
    if (it->seconds_left > 0) {
      ++it;
      continue;
    }
    expired.push_back(std::move(*it));
    it = _cards.erase(it);
  }
  for (Card& c : expired) {
    if (c.decline_on_timeout) {
      if (c.on_decline) c.on_decline();
    } else if (notice) {
      notice(EXPIRED);
    }
  }
}

void InviteCenterStandin::_unhandled_key_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || _cards.empty()) return;
  if (e.keycode != 'y' && e.keycode != 'n') return;
  if (engine::SceneTree* tree = get_tree(); tree && typing && typing(*tree)) return;
  e.accept();
  answer(e.keycode == 'y');
}

}  // namespace client
