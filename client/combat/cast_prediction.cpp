/*
 * Judges each skill request against local state and keeps that state in step with the server's
 * answers. decide() only reads; what then happened is noted through predicted() or cast_started().
 * Later confirm() consumes the record, while roll_back() hands back the mana and lifts the global
 * cooldown. The now_ms values must come from one clock, since they are compared with stored ones.
 */
#include "client/combat/cast_prediction.h"

#include <algorithm>
#include <cstdlib>

#include "engine/io/dict.h"
#include "engine/core/text.h"

namespace client {

CastPrediction::Verdict CastPrediction::decide(const Ask& a, int64_t now_ms) const {
  if (!a.hub_enabled || !on || !a.have_skill || !a.have_player || !a.have_layer) return Verdict::Send;
  // Tested before mana, so a request made while cooling or casting is dropped without a mana
  // notice.
  if (a.slot_cooldown_s > SLOT_BUSY_S || now_ms < _gcd_end || any_waiting()) return Verdict::Drop;
  if (a.mana_cost > a.current_mana) return Verdict::NoMana;
  // With range 100 the limit is 132: a target at 133 is left to the server, one at 132 goes on. An
  // absent distance skips the test.
  if (a.range > 0 && a.target_dist && *a.target_dist > float(a.range) + RANGE_SLACK) return Verdict::Unchecked;
  return a.cast_ms > 0 ? Verdict::StartCast : Verdict::Instant;
}

bool CastPrediction::from_environment() {
  const char* v = std::getenv("SKILL_PREDICT");
  return !(v && std::string(v) == "0");
}

void CastPrediction::predicted(const std::string& skill, int mana_before, int gcd_ms, int64_t now_ms) {
  _records[skill] = Record{now_ms, mana_before};
  _gcd_end = now_ms + gcd_ms;
}

std::vector<std::string> CastPrediction::take_waiting() {
  std::vector<std::string> out(_waiting.begin(), _waiting.end());
  _waiting.clear();
  return out;
}

// Lifts the global cooldown even when no record is left; mana means something only with had_record
// true.
CastPrediction::Rollback CastPrediction::roll_back(const std::string& skill) {
  Rollback r;
  _gcd_end = 0;
  r.was_waiting = end_wait(skill);
  if (auto it = _records.find(skill); it != _records.end()) {
    r.had_record = true;
    r.mana = it->second.mp;
    _records.erase(it);
  }
  return r;
}

bool CastPrediction::confirm(const std::string& skill, int64_t now_ms) {
  auto it = _records.find(skill);
  if (it == _records.end()) return false;
  // A record aged 2999 ms is fresh, one aged 3000 ms is not.
  const bool fresh = now_ms - it->second.ms < PRED_WINDOW_MS;
  _records.erase(it);
  return fresh;
}

bool CastPrediction::may_notice(const std::string& text, int64_t now_ms) {
  auto it = _notices.find(text);
  if (it != _notices.end() && now_ms - it->second < ERROR_REPEAT_MS) return false;
  // Texts come from the server's reasons: keep the map from growing without end.
  if (_notices.size() > 64) _notices.clear();
  _notices[text] = now_ms;
  return true;
}

bool CastPrediction::cooldown_reason(const std::string& reason) {
  const std::string low = engine::to_lower_ascii(reason);
  return low.find("recarga") != std::string::npos || low.find("cooldown") != std::string::npos;
}

std::string CastPrediction::cancel_reason(const std::string& reason) {
  static constexpr std::pair<const char*, const char*> NAMES[] = {
      {"moved", "movimento"}, {"cancelled", "cancelado"}, {"control", "controle"}, {"dead", "morte"}};
  for (const auto& [key, text] : NAMES)
    if (reason == key) return std::string("Cast cancelado (") + text + ")";
  return "Cast cancelado (" + reason + ")";
}

std::vector<std::pair<std::string, double>> CastPrediction::restored_cooldowns(const engine::Dict& skills) {
  std::vector<std::pair<std::string, double>> out;
  if (!skills.is_array()) return out;
  for (const engine::Dict& s : skills) {
    if (!s.is_object()) continue;
    int64_t remaining = engine::get_int64(s, "cooldownRemainingMs", 0);
    const int64_t total = engine::get_int64(s, "cooldownMs", 0);
    // Remaining 9000 of a 5000 total becomes 5000, returned as 5.0 seconds; without a positive
    // total it stays uncut.
    if (total > 0) remaining = std::min(remaining, total);
    if (remaining > RESTORE_MIN_MS && remaining <= RESTORE_MAX_MS)
      out.emplace_back(engine::get_str(s, "id"), double(remaining) / 1000.0);
  }
  return out;
}

}  // namespace client
