/*
 * Runs the timing strike on times passed in by the caller, in milliseconds. start opens a session,
 * strike freezes the marker and hands out the session id once, and finish or abort closes the
 * session and sets a time for hiding the result. tick then drops the shown flag when that time is
 * reached.
 */
#include "client/windows/pets/capture_strike_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {

StrikeSessionRecord StrikeSessionRecord::read(const engine::Dict& d) {
  StrikeSessionRecord s;
  s.session_id = engine::get_id_str(d, "sessionId");
  // The lower limit keeps a zero or negative period from reaching the division in marker_at.
  s.period_ms = std::max(CaptureStrikeModel::MIN_PERIOD_MS, engine::get_int(d, "periodMs", 1900));
  s.center = std::clamp(engine::get_float(d, "center", 0.5), 0.0, 1.0);
  s.width = std::clamp(engine::get_float(d, "width", 0.2), 0.0, 1.0);
  s.idle_timeout_ms = engine::get_int(d, "idleTimeoutMs", 8000);
  return s;
}

double CaptureStrikeModel::marker_at(int64_t elapsed_ms, int period_ms) {
  // The period is one crossing, so there and back takes two. At 1900 ms, 950 ms gives 0.5, 1900
  // gives 1, and 2850 gives 1.5, which folds back to 0.5.
  const double x = std::fmod(double(std::max<int64_t>(0, elapsed_ms)) / std::max(period_ms, MIN_PERIOD_MS), 2.0);
  return x <= 1 ? x : 2 - x;
}

double CaptureStrikeModel::marker(int64_t now_ms) const {
  return _pending ? _frozen : marker_at(now_ms - _started, _session.period_ms);
}

void CaptureStrikeModel::start(const engine::Dict& session, int64_t now_ms) {
  _session = StrikeSessionRecord::read(session);
  _started = now_ms;
  _open = _shown = true;
  _pending = false;
  _result.clear();
}

std::optional<std::string> CaptureStrikeModel::strike(int64_t now_ms) {
  if (!_open || _pending) return std::nullopt;
  // Must precede setting _pending, since marker returns the old _frozen value once that flag is
  // set.
  _frozen = marker(now_ms);
  _pending = true;
  return _session.session_id;
}

bool CaptureStrikeModel::escape() {
  if (!_open) return false;
  // Clearing _shown too hides the strike at once, with no result line.
  _open = _pending = _shown = false;
  _session = {};
  return true;
}

std::string CaptureStrikeModel::result_line(const engine::Dict& result) {
  std::string grade;
  const std::string g = engine::get_str(result, "minigame");
  // An id missing from the table leaves the grade empty.
  for (const auto& [id, text] : GRADE_TEXT)
    if (id == g) grade = text;
  const bool ok = engine::get_bool(result, "success");
  std::string line = grade + "  " + (ok ? std::string("Capturou!") : engine::get_str(result, "reason", "Escapou"));
  // The chance is added when the record has one: a perfect success at 0.4 reads "Perfeito!
  // Capturou!  (40%)".
  if (engine::find(result, "chance"))
    line += engine::format("  (%d%%)", {int(std::lround(engine::get_float(result, "chance") * 100))});
  return line;
}

std::string CaptureStrikeModel::finish(const engine::Dict& result, int64_t now_ms) {
  _result = result_line(result);
  _success = engine::get_bool(result, "success");
  _pending = _open = false;
  _session = {};
  _hide_at = now_ms + RESULT_MS;
  _shown = true;
  return _success ? "click" : "error";
}

void CaptureStrikeModel::abort(const std::string& reason, int64_t now_ms) {
  // Without a strike in progress, a late abort leaves a displayed result and its hide time alone.
  if (!_open && !_pending) return;
  _open = _pending = false;
  _session = {};
  _result = reason;
  _success = false;
  _hide_at = now_ms + ABORT_MS;
}

bool CaptureStrikeModel::tick(int64_t now_ms) {
  // An open strike does not expire here; _hide_at counts once finish or abort has closed it.
  if (_shown && !_open && now_ms >= _hide_at) _shown = false;
  return _shown;
}

}  // namespace client
