#pragma once
// The one-time quest hints: which were shown (per character, kept in the
// user's hints file), the one waiting to be shown, and the toast's fade.
#include <optional>
#include <set>
#include <string>

#include "engine/core/dict_value.h"

namespace client {

inline constexpr const char* HINTS_FILE = "quest_hints.json";
inline constexpr double HINT_SEC = 6.0;
inline constexpr double HINT_FADE_IN = 0.25;
inline constexpr double HINT_FADE_OUT = 0.4;

struct PendingHint {
  std::string text, key, quest_id;
};

class HintBook {
 public:
  static std::string key_of(const std::string& character, const std::string& quest_id) {
    return character + ":" + quest_id;
  }

  // The file's text; anything but a JSON object leaves nothing shown.
  // Gives how many entries were skipped (not a shown mark), or -1 when the
  // text was no object at all.
  int load(const std::string& text);
  std::string save_text() const;  // one compact line
  // Reads and writes the file in the user folder; one larger than the
  // settings file's cap is not read, and what was unreadable is logged.
  void load_file();
  void save_file() const;

  bool shown(const std::string& key) const { return _shown.count(key) > 0; }
  // True when this hint became the pending one (replacing any other).
  bool queue(const std::string& character, const std::string& quest_id, const std::string& text);
  const std::optional<PendingHint>& pending() const { return _pending; }
  // The pending hint, now counted as shown; the caller saves the file.
  std::optional<PendingHint> take();

 private:
  std::set<std::string> _shown;
  std::optional<PendingHint> _pending;
};

// The toast's opacity `t` seconds after it began, or nullopt once it is over.
std::optional<float> hint_toast_alpha(double t);
// Whether a toast for `quest_id` outlives a new quest list: only while its
// quest is still there, untouched (progress 0, status 1).
bool hint_toast_survives(const std::string& quest_id, const engine::Dict& quests);

}  // namespace client
