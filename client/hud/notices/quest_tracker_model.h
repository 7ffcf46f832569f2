#pragma once
// The quest tracker's rules: what it shows for the hub's quest and list, the
// dismissal that holds while the list stays the same, and the bar. Widget-free.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/hud/quest_list_entry.h"

namespace client {

// The stored signature of a list: FNV-1a 32-bit over a canonical text (every
// field of every row in a fixed order, lengths first so no two lists share a
// text), in decimal.
std::string quest_list_signature(const std::vector<QuestListEntry>& list);

// The bar from a progress text: (value, max) when it has a max above 0.
struct QuestBar {
  int value = 0, max = 0;
};
std::optional<QuestBar> parse_quest_progress(const std::string& progress);

// What the tracker shows.
struct TrackerDisplay {
  bool visible = false;
  std::string title, objective, progress;
  std::string counter;  // "" hides it
  std::optional<QuestBar> bar;  // nullopt hides it
};

class QuestTrackerModel {
 public:
  // The hub's current values, read by the tracker at start and on toggle.
  struct Hub {
    std::string title, objective, progress;
    std::vector<QuestListEntry> list;
  };

  // `stored_sig` is the settings' signature; non-empty means dismissed.
  void start(const std::string& stored_sig, const Hub& hub);
  void on_quest(const std::string& title, const std::string& objective, const std::string& progress);
  void on_list(const std::vector<QuestListEntry>& list, const std::string& hub_title);
  void dismiss(const std::vector<QuestListEntry>& hub_list);
  // Returns the notice to show ("Nenhuma missão ativa"), or "".
  std::string toggle(const Hub& hub);
  void set_compact(bool on) { _compact = on; }

  bool hidden() const { return _hidden; }
  bool compact() const { return _compact; }
  // The signature to store; the view saves it when `sig_changed` says so.
  const std::string& signature() const { return _sig; }
  bool take_sig_changed() {
    bool c = _sig_changed;
    _sig_changed = false;
    return c;
  }
  // The bar as drawn: hidden in compact mode.
  std::optional<QuestBar> bar() const;
  const TrackerDisplay& display() const { return _shown; }

 private:
  void _undo_dismissal();
  void _store_sig(std::string sig);
  void _show_list(const std::vector<QuestListEntry>& list);
  void _show_quest(const std::string& title, const std::string& objective, const std::string& progress);

  bool _hidden = false;
  bool _compact = false;
  bool _sig_changed = false;
  std::string _sig;
  std::vector<QuestListEntry> _last;
  TrackerDisplay _shown;
};

}  // namespace client
