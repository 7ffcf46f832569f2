#pragma once
// The server's announcements as rules: normalising a notice, the history,
// the queue by priority with pre-emption and same-id refill, dismissing and
// clearing, the countdown, the maintenance strip's text and the server's
// shutdown notice. Monotonic milliseconds and Unix seconds are handed in;
// the layer listens to the hooks and animates.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct NoticeKind {
  std::string_view id;
  std::string_view title;
  std::string_view icon;  // assets/ui/notice/<icon>.png
  engine::Color color;
};

inline constexpr std::array<NoticeKind, 4> KINDS{{
    {"maintenance", "Manutenção", "maintenance", {0.95f, 0.62f, 0.2f}},
    {"event", "Evento", "event", {0.94f, 0.82f, 0.48f}},
    {"warning", "Aviso", "warning", {0.9f, 0.36f, 0.3f}},
    {"info", "Informativo", "info", {0.55f, 0.75f, 0.95f}},
}};

struct NoticeRecord {
  std::string id;
  std::string kind = "info";
  int priority = 1;
  std::string text;
  double show = 6.0;
  bool sticky = false;
  double end = 0;  // Unix seconds, 0 for none
  int64_t seq = 0;

  engine::Dict to_dict() const;
};

class GlobalNoticeModel {
 public:
  static constexpr std::array<double, 3> DEFAULT_SHOW{6.0, 10.0, 15.0};
  static constexpr size_t HISTORY_MAX = 50;
  static constexpr double STRIP_TAIL_S = 30.0;
  static constexpr size_t REASON_MAX = 28;
  static constexpr const char* SHUTDOWN_ID = "server_shutdown";

  static const NoticeKind& kind_of(std::string_view id);  // unknown: info
  static engine::Color priority_color(int priority);
  static std::string sound_for(int priority);  // "" silent
  // "%d:%02d:%02d" from an hour on, else "%02d:%02d", of the seconds
  // rounded up and never below 0.
  static std::string fmt(double seconds);
  // countdownEndsAtUtc in Unix seconds: ms or s, numeric text or ISO 8601
  // UTC; 0 for none or a bad value (`bad` set then).
  static double read_end(const engine::Dict& value, bool* bad = nullptr);
  static std::string strip_reason(std::string_view text);
  static engine::Dict shutdown_notice(const std::string& text, int seconds, const std::string& reason,
                                      double unix_now);

  NoticeRecord normalise(const engine::Dict& msg);
  void push(const engine::Dict& msg, uint64_t now_ms);
  void clear(const std::string& id);
  // Starts closing the current notice; the layer calls closed() when its
  // animation ends.
  void dismiss();
  void closed(uint64_t now_ms);
  // Every frame while frames are wanted: a passed deadline dismisses.
  void update(uint64_t now_ms);
  bool wants_frames() const { return _current.has_value() || _strip.has_value(); }

  std::string countdown_text(double unix_now) const;
  // The strip's text, or none once it ended (it is removed then).
  std::optional<std::string> update_strip(double unix_now);

  const std::optional<NoticeRecord>& current() const { return _current; }
  bool closing() const { return _closing; }
  size_t queued() const { return _queue.size(); }
  const std::vector<NoticeRecord>& queue() const { return _queue; }
  const std::deque<NoticeRecord>& history() const { return _history; }
  const std::optional<NoticeRecord>& strip() const { return _strip; }
  uint64_t deadline() const { return _deadline; }

  // The layer's hooks: a notice came on screen; the one on screen changed
  // in place; the card starts closing; the strip came, changed or went; a
  // chat line (text escaped for rich text).
  std::function<void(const NoticeRecord&)> on_shown;
  std::function<void(const NoticeRecord&)> on_refilled;
  std::function<void()> on_closing;
  std::function<void()> on_strip_changed;
  std::function<void(const std::string&, engine::Color)> on_chat;

 private:
  void _sort();
  void _show_next(uint64_t now_ms);

  std::deque<NoticeRecord> _history;
  std::vector<NoticeRecord> _queue;
  std::optional<NoticeRecord> _current;
  uint64_t _deadline = 0;
  bool _closing = false;
  std::optional<NoticeRecord> _strip;
  int64_t _seq = 0;
};

}  // namespace client
