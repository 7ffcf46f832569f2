#pragma once
// The hero's skill requests predicted before the server answers: what may
// go now, the records a confirmation consumes or a refusal rolls back, the
// global cooldown, the running local cast bars and the refusal notices'
// pacing. Widget-free: the hub hands in the time and carries out the answer.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class CastPrediction {
 public:
  static constexpr int64_t PRED_WINDOW_MS = 3000;
  static constexpr int64_t ACTION_LOCK_MS = 450;
  static constexpr int64_t POST_CAST_LOCK_MS = 150;
  static constexpr int64_t ERROR_REPEAT_MS = 450;
  static constexpr double SLOT_BUSY_S = 0.05;
  static constexpr float RANGE_SLACK = 32;
  static constexpr int DEFAULT_GCD_MS = 700;
  static constexpr int64_t RESTORE_MIN_MS = 250, RESTORE_MAX_MS = 300000;
  static constexpr const char* NO_MANA = "Mana insuficiente";

  // What a request turns into.
  enum class Verdict {
    Send,        // unpredicted: sent as it is
    Drop,        // silently not sent (cooling, global cooldown, a cast running)
    NoMana,      // refused with the mana notice
    Unchecked,   // sent, the server decides (target out of the predicted range)
    StartCast,   // a local cast bar starts; sent now
    Instant,     // predicted at once; sent now
  };
  struct Ask {
    bool hub_enabled = true;
    bool have_skill = false, have_player = false, have_layer = false;
    double slot_cooldown_s = 0;
    int mana_cost = 0, current_mana = 0;
    int range = 0;                      // 0: no range test
    std::optional<float> target_dist;   // from the hero to the target node
    int cast_ms = 0;
  };
  Verdict decide(const Ask& ask, int64_t now_ms) const;

  bool on = true;  // off with SKILL_PREDICT=0, read once at start
  static bool from_environment();

  // Predicted instant skill (or a released cast): record the mana before
  // the cost, start the global cooldown.
  void predicted(const std::string& skill, int mana_before, int gcd_ms, int64_t now_ms);
  // A local cast bar started.
  void cast_started(const std::string& skill) { _waiting.insert(skill); }
  bool waiting(const std::string& skill) const { return _waiting.count(skill) > 0; }
  bool any_waiting() const { return !_waiting.empty(); }
  // Removes the wait mark; false when there was none.
  bool end_wait(const std::string& skill) { return _waiting.erase(skill) > 0; }
  // Every running bar, emptied.
  std::vector<std::string> take_waiting();

  struct Rollback {
    bool had_record = false;
    int mana = 0;
    bool was_waiting = false;
  };
  Rollback roll_back(const std::string& skill);
  // The server's confirmation: true when it echoes a prediction younger than
  // the window. The record goes whatever its age.
  bool confirm(const std::string& skill, int64_t now_ms);
  bool has_record(const std::string& skill) const { return _records.count(skill) > 0; }
  int64_t gcd_end() const { return _gcd_end; }

  // A refusal notice may show (not the same text within 450 ms); noting it.
  bool may_notice(const std::string& text, int64_t now_ms);

  static bool cooldown_reason(const std::string& reason);
  // "Cast cancelado (%s)" filled for a failed cast end.
  static std::string cancel_reason(const std::string& reason);
  // Slot cooldowns after a skill list: skill id and seconds.
  static std::vector<std::pair<std::string, double>> restored_cooldowns(const engine::Dict& skills);

 private:
  struct Record {
    int64_t ms = 0;
    int mp = 0;
  };
  std::unordered_map<std::string, Record> _records;
  std::set<std::string> _waiting;
  int64_t _gcd_end = 0;
  std::unordered_map<std::string, int64_t> _notices;
};

}  // namespace client
