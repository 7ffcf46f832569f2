/*
 * Keeps a local plan of attribute points on top of the server's last stats and takes it through
 * one send-and-confirm cycle. Counter presses edit the draft; the bounds and text methods derive
 * what to show from the stats plus the pending points. apply turns the draft into absolute targets
 * and blocks editing until on_stats sees them reached or on_timeout gives up, and both ways finish
 * in _end. Confirmed values change only through on_stats.
 */
#include "client/ui/mobile/screens/character/personagem/attribute_draft.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "client/ui/shared/presenters/character_presenters.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {
namespace {

const char* points_word(int n) { return n == 1 ? "ponto" : "pontos"; }

}  // namespace

// Each point is priced at the value it starts from: cost(10, 3) adds stat_cost of 10, 11 and 12.
// Zero or negative points cost 0.
int AttributeDraft::cost(int base, int points) {
  int sum = 0;
  for (int i = 0; i < points; ++i) sum += CharacterPresenter::stat_cost(base + i);
  return sum;
}

std::string AttributeDraft::decimal_comma(std::string text) {
  // Both bounds leave a neighbour on each side, and i + 1 avoids an unsigned wrap on an empty
  // text. "1.5" becomes "1,5"; the full stop in "5." stays.
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
        std::isdigit(static_cast<unsigned char>(text[i + 1])))
      text[i] = ',';
  return text;
}

void AttributeDraft::on_stats(const engine::Dict& stats) {
  _stats = stats.is_object() ? stats : engine::Dict::object();
  if (_applying) {
    bool reached = true;
    for (const auto& a : CharacterPresenter::ATTRS)
      if (value(a.code) < _target_of(a.code)) reached = false;
    if (reached) _end("");
  } else if (draft_cost() > free_points()) {
    _draft.clear();
  }
}

int AttributeDraft::value(std::string_view key) const {
  return engine::clamp_to_int(engine::get_int64(_stats, key, 0));
}

int AttributeDraft::free_points() const { return CharacterPresenter::free_points_of(_stats); }

int AttributeDraft::_draft_of(std::string_view key) const {
  for (const auto& [k, n] : _draft)
    if (k == key) return n;
  return 0;
}

int AttributeDraft::_target_of(std::string_view key) const {
  for (const auto& [k, n] : _targets)
    if (k == key) return n;
  return 0;
}

// A target of 13 with the server at 11 leaves 2 pending; a server value beyond the target counts
// as 0, not as negative.
int AttributeDraft::pending_of(std::string_view key) const {
  if (_applying) return std::max(0, _target_of(key) - value(key));
  return _draft_of(key);
}

int AttributeDraft::draft_points() const {
  int n = 0;
  for (const auto& a : CharacterPresenter::ATTRS) n += pending_of(a.code);
  return n;
}

int AttributeDraft::draft_cost() const {
  int c = 0;
  for (const auto& a : CharacterPresenter::ATTRS) c += cost(value(a.code), pending_of(a.code));
  return c;
}

// Buys points one at a time from what is left, at the rising price. With 5 left and next prices of
// 2, 2 and 3 it returns 2, as the remaining 1 buys nothing.
int AttributeDraft::extra(std::string_view key) const {
  const int b = value(key) + pending_of(key);
  int rem = left(), n = 0;
  while (rem >= CharacterPresenter::stat_cost(b + n)) {
    rem -= CharacterPresenter::stat_cost(b + n);
    ++n;
  }
  return n;
}

AttributeDraft::Counter AttributeDraft::counter(std::string_view key) const {
  const int b = value(key), p = pending_of(key);
  return {b, b + p + extra(key), b + p, _applying};
}

std::string AttributeDraft::effect_line(std::string_view key) const {
  return decimal_comma(CharacterPresenter::effect_text(key, value(key) + pending_of(key)));
}

std::string AttributeDraft::cost_line(std::string_view key) const {
  char next[48];
  if (extra(key) > 0)
    std::snprintf(next, sizeof next, "+1 custa %d pt", CharacterPresenter::stat_cost(value(key) + pending_of(key)));
  else
    std::snprintf(next, sizeof next, "Sem pontos livres");
  const int p = pending_of(key);
  if (p == 0) return next;
  char buf[96];
  std::snprintf(buf, sizeof buf, "+%d pendente · %s", p, next);
  return buf;
}

// Hidden by the server's free points, not by what is left, so a draft that uses them all still
// shows 0.
std::string AttributeDraft::badge() const {
  if (free_points() <= 0) return "";
  const int l = left();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d %s", l, l == 1 ? "ponto livre" : "pontos livres");
  return buf;
}

AttributeDraft::Bar AttributeDraft::bar() const {
  Bar b;
  const int n = draft_points();
  if (n == 0) {
    b.visible = !_notice.empty();
    b.text = _notice;
    return b;
  }
  char buf[96];
  if (_applying)
    std::snprintf(buf, sizeof buf, "Aplicando %d %s…", n, points_word(n));
  else
    std::snprintf(buf, sizeof buf, "Gastar %d %s · restam %d", n, points_word(n), left());
  b.visible = true;
  b.text = buf;
  b.buttons = true;
  b.buttons_enabled = !_applying;
  return b;
}

// v is the counter's full value, not a step: 12 on a confirmed 10 plans 2 points. Entries at zero
// or below are erased, so an empty _draft means nothing is planned, which apply relies on.
bool AttributeDraft::on_counter(std::string_view key, int v) {
  if (_applying) return false;
  _notice.clear();
  const int p = v - value(key);
  auto it = std::find_if(_draft.begin(), _draft.end(), [&](const auto& e) { return e.first == key; });
  if (p <= 0) {
    if (it != _draft.end()) _draft.erase(it);
  } else if (it != _draft.end()) {
    it->second = p;
  } else {
    _draft.emplace_back(std::string(key), p);
  }
  return true;
}

void AttributeDraft::undo() {
  if (!_applying) _draft.clear();
}

bool AttributeDraft::apply(const Send& send) {
  if (_applying) return false;
  if (_draft.empty() || draft_cost() > free_points()) {
    _draft.clear();
    return false;
  }
  _targets.clear();
  // Attributes outside the draft get their current value as target, so they count as reached from
  // the start.
  for (const auto& a : CharacterPresenter::ATTRS) _targets.emplace_back(a.code, value(a.code) + _draft_of(a.code));
  // The lock, targets and deadline stand before send runs, so stats that arrive during the call
  // are already judged as its answer.
  _applying = true;
  _notice.clear();
  _deadline_ms = _clock.ticks_msec() + static_cast<uint64_t>(TIMEOUT_S * 1000);
  if (send) send(draft_dict());
  ++_sends;
  return true;
}

bool AttributeDraft::check_timeout() {
  if (!_applying || _clock.ticks_msec() < _deadline_ms) return false;
  on_timeout();
  return true;
}

void AttributeDraft::on_timeout() {
  if (_applying) _end(TIMEOUT_NOTICE);
}

double AttributeDraft::seconds_left() const {
  const uint64_t now = _clock.ticks_msec();
  // Compared before subtracting, because the unsigned difference would wrap once the deadline has
  // passed.
  return now >= _deadline_ms ? 0.0 : (_deadline_ms - now) / 1000.0;
}

engine::Dict AttributeDraft::draft_dict() const {
  engine::Dict d = engine::Dict::object();
  for (const auto& [k, n] : _draft) d[k] = n;
  return d;
}

void AttributeDraft::_end(std::string notice) {
  _draft.clear();
  _targets.clear();
  _applying = false;
  _notice = std::move(notice);
}

}  // namespace client
