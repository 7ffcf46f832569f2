/*
 * Holds the server's notices as plain state, with no drawing: the one on screen, a queue sorted by
 * priority, a history and the maintenance strip. push turns a message into a record and refills,
 * queues or shows it; update ends the one whose time is up. Ending takes two steps: dismiss marks
 * the notice as closing and calls on_closing, and the next one comes only when the listener
 * reports back with closed. The caller hands in the time: ticks for how long a notice stays, Unix
 * seconds for countdowns.
 */
#include "client/windows/notices/global_notice_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"
#include "fmt/printf.h"

namespace client {

using engine::Dict;

namespace {

constexpr double MS_ABOVE = 100000000000.0;

// Takes both seconds and milliseconds: 1700000000000 is above the limit and becomes 1700000000,
// which itself would pass unchanged.
double seconds_of(double v) { return v > MS_ABOVE ? v / 1000.0 : v; }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so a leap day comes last. For 1970-01-01 that gives y 1969,
  // era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::optional<double> read_iso(std::string text) {
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.pop_back();
  if (size_t dot = text.find('.'); dot != std::string::npos) text.resize(dot);
  if (text.size() != 19 || (text[10] != 'T' && text[10] != 't')) return std::nullopt;
  const char* pattern = "dddd-dd-ddTdd:dd:dd";
  for (size_t i = 0; i < 19; ++i) {
    if (pattern[i] == 'd' ? !(text[i] >= '0' && text[i] <= '9') : (i != 10 && text[i] != pattern[i]))
      return std::nullopt;
  }
  // stoi can't throw here, since the loop above has checked every digit. "2024-02-29T12:00:00Z"
  // ends as 19782 days and 12 hours, 1709208000.
  auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
  const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo < 1 || mo > 12 || d < 1 || d > DAYS[mo - 1] + (mo == 2 && leap ? 1 : 0) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  return static_cast<double>(days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s);
}

}  // namespace

Dict NoticeRecord::to_dict() const {
  return Dict{{"id", id},     {"kind", kind},     {"priority", priority}, {"text", text},
              {"show", show}, {"sticky", sticky}, {"end", end},           {"seq", seq}};
}

const NoticeKind& GlobalNoticeModel::kind_of(std::string_view id) {
  for (const NoticeKind& k : KINDS)
    if (k.id == id) return k;
  return KINDS.back();
}

engine::Color GlobalNoticeModel::priority_color(int priority) {
  if (priority >= 3) return Palette::NEGATIVE;
  if (priority == 2) return Palette::GOLD_BRIGHT;
  return Palette::TEXT_DIM;
}

std::string GlobalNoticeModel::sound_for(int priority) {
  if (priority >= 3) return "error";
  if (priority == 2) return "notify";
  return "";
}

std::string GlobalNoticeModel::fmt(double seconds) {
  double up = std::isnan(seconds) ? 0.0 : std::ceil(seconds);
  // Clamped so that the cast is defined for infinite or negative input. As seconds are rounded up,
  // 59.2 shows as 01:00; 3725 shows as 1:02:05.
  up = std::clamp(up, 0.0, 1e15);
  const auto s = static_cast<int64_t>(up);
  if (s >= 3600) return fmt::sprintf("%d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
  return fmt::sprintf("%02d:%02d", s / 60, s % 60);
}

double GlobalNoticeModel::read_end(const Dict& value, bool* bad) {
  auto fail = [&] {
    if (bad) *bad = true;
    return 0.0;
  };
  // 0 means no countdown. Null and blank text are a proper way to say so; only unreadable values
  // set bad.
  if (value.is_null()) return 0.0;
  if (value.is_number()) return seconds_of(value.get<double>());
  if (!value.is_string()) return fail();
  const std::string text = engine::trim(value.get<std::string>());
  if (text.empty()) return 0.0;
  if (auto n = engine::parse_double(text)) return seconds_of(*n);
  if (auto iso = read_iso(text)) return *iso;
  return fail();
}

std::string GlobalNoticeModel::strip_reason(std::string_view text) {
  static constexpr std::string_view MARK = "Motivo:";
  const size_t at = text.find(MARK);
  if (at == std::string_view::npos) return "";
  std::string_view rest = text.substr(at + MARK.size());
  // A text that has its own reason and gets one added reads "Motivo: a Motivo: a"; stopping at the
  // next mark keeps a single one.
  if (size_t next = rest.find(MARK); next != std::string_view::npos) rest = rest.substr(0, next);
  std::string reason = engine::trim(rest);
  // One character less makes room for the ellipsis, so the limit holds.
  if (engine::utf8_length(reason) > REASON_MAX) reason = engine::utf8_cut(reason, REASON_MAX - 1) + "…";
  return reason;
}

Dict GlobalNoticeModel::shutdown_notice(const std::string& text, int seconds, const std::string& reason,
                                        double unix_now) {
  std::string body = text.empty() ? "O servidor vai desligar." : text;
  if (!reason.empty()) body += " Motivo: " + reason;
  Dict n{{"id", SHUTDOWN_ID}, {"kind", "maintenance"}, {"priority", 3}, {"sticky", false},
         {"showSec", 12},     {"text", body},          {"countdownEndsAtUtc", nullptr}};
  // Without a positive number of seconds the end stays null, and push then takes a standing strip
  // down. 300 seconds at 1700000000 end at 1700000300.
  if (seconds > 0) n["countdownEndsAtUtc"] = unix_now + seconds;
  return n;
}

NoticeRecord GlobalNoticeModel::normalise(const Dict& msg) {
  NoticeRecord r;
  r.seq = ++_seq;
  r.id = engine::get_str(msg, "id");
  r.kind = std::string(kind_of(engine::get_str(msg, "kind", "info")).id);
  const Dict* p = engine::find(msg, "priority");
  if (p && !p->is_number()) engine::log_warning("[GlobalNotice] prioridade não numérica; vale 1");
  // The range is needed for the index below: a priority of 7 becomes 3 and reads DEFAULT_SHOW[2].
  r.priority = std::clamp(engine::get_int(msg, "priority", 1), 1, 3);
  r.text = engine::get_str(msg, "text");
  const double show = engine::get_float(msg, "showSec", 0.0);
  r.show = show > 0 ? show : DEFAULT_SHOW[r.priority - 1];
  r.sticky = engine::get_bool(msg, "sticky", false);
  bool bad = false;
  const Dict* end = engine::find(msg, "countdownEndsAtUtc");
  r.end = end ? read_end(*end, &bad) : 0.0;
  if (bad) engine::log_warning("[GlobalNotice] countdownEndsAtUtc inválido; sem contagem");
  return r;
}

void GlobalNoticeModel::push(const Dict& msg, uint64_t now_ms) {
  NoticeRecord r = normalise(msg.is_object() ? msg : Dict::object());
  _history.push_back(r);
  while (_history.size() > HISTORY_MAX) _history.pop_front();
  if (on_chat) {
    const NoticeKind& k = kind_of(r.kind);
    on_chat(fmt::sprintf("[%s] %s", std::string(k.title), engine::text::escape_bbcode(engine::text::one_line(r.text))),
            r.priority == 3 ? Palette::NEGATIVE : k.color);
  }
  if (r.kind == "maintenance") {
    if (r.end != 0) {
      _strip = r;
    } else {
      // A maintenance notice without an end calls the strip off.
      _strip.reset();
    }
    if (on_strip_changed) on_strip_changed();
  }
  if (!r.id.empty()) {
    if (_current && _current->id == r.id) {
      // Same id as the one on screen: its content is replaced in place, without on_shown, thus
      // without sound or entrance.
      _current = r;
      if (on_refilled) on_refilled(*_current);
      return;
    }
    auto it = std::find_if(_queue.begin(), _queue.end(), [&](const NoticeRecord& q) { return q.id == r.id; });
    if (it != _queue.end()) _queue.erase(it);
  }
  const int priority = r.priority;
  _queue.push_back(std::move(r));
  _sort();
  if (!_current) {
    _show_next(now_ms);
  } else if (priority > _current->priority && !_current->sticky && !_closing) {
    // The displaced notice goes back with its old seq, so it comes before later ones of its
    // priority; when shown again it gets its full time anew. One that is sticky or already closing
    // isn't displaced.
    _queue.push_back(*_current);
    _current.reset();
    _sort();
    _show_next(now_ms);
  }
}

void GlobalNoticeModel::_sort() {
  std::stable_sort(_queue.begin(), _queue.end(), [](const NoticeRecord& a, const NoticeRecord& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.seq < b.seq;
  });
}

void GlobalNoticeModel::_show_next(uint64_t now_ms) {
  _closing = false;
  if (_queue.empty()) {
    _current.reset();
    _deadline = 0;
    return;
  }
  _current = _queue.front();
  _queue.erase(_queue.begin());
  if (_current->sticky) {
    _deadline = 0;
  } else {
    // A huge showSec saturates instead of wrapping around the clock.
    const double ms = _current->show * 1000.0;
    // Compared before converting, as a double beyond the range of uint64_t can't be cast.
    const double room = static_cast<double>(std::numeric_limits<uint64_t>::max() - now_ms);
    _deadline = ms >= room ? std::numeric_limits<uint64_t>::max() : now_ms + static_cast<uint64_t>(ms);
  }
  if (on_shown) on_shown(*_current);
}

void GlobalNoticeModel::dismiss() {
  if (_closing || !_current) return;
  // Set before the call, so a second dismiss during the fade does nothing.
  _closing = true;
  if (on_closing) on_closing();
}

void GlobalNoticeModel::closed(uint64_t now_ms) {
  if (!_closing) return;
  _current.reset();
  _deadline = 0;
  _show_next(now_ms);
}

void GlobalNoticeModel::clear(const std::string& id) {
  // Notices without an id all have an empty one; clearing that would remove them together.
  if (id.empty()) return;
  if (_strip && _strip->id == id) {
    _strip.reset();
    if (on_strip_changed) on_strip_changed();
  }
  std::erase_if(_queue, [&](const NoticeRecord& q) { return q.id == id; });
  if (_current && _current->id == id) dismiss();
}

void GlobalNoticeModel::update(uint64_t now_ms) {
  if (_current && _deadline != 0 && now_ms >= _deadline && !_closing) dismiss();
}

std::string GlobalNoticeModel::countdown_text(double unix_now) const {
  if (!_current || _current->end == 0) return "";
  const double left = _current->end - unix_now;
  return left > 0 ? fmt(left) : "agora";
}

std::optional<std::string> GlobalNoticeModel::update_strip(double unix_now) {
  if (!_strip) return std::nullopt;
  const double left = _strip->end - unix_now;
  if (left <= -STRIP_TAIL_S) {
    // Reset before the callback, because the listener may ask for the strip again; it must then
    // find none, or the two would call each other without end.
    _strip.reset();
    if (on_strip_changed) on_strip_changed();
    return std::nullopt;
  }
  if (left <= 0) return std::string("Manutenção em andamento");
  std::string text = "Manutenção em " + fmt(left);
  if (std::string reason = strip_reason(_strip->text); !reason.empty()) text += " · " + reason;
  return text;
}

}  // namespace client
