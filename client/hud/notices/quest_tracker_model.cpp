/*
 * Decides what the quest tracker shows and whether a dismissal still holds. Dismissing stores a
 * signature of the quest list; later lists are signed and compared, and a different one lifts the
 * dismissal. Single-quest updates can change the display but never lift it. Changes to the
 * signature raise a flag, which tells the owner when there is something to save.
 */
#include "client/hud/notices/quest_tracker_model.h"

#include <fmt/printf.h>

#include <cstdlib>

#include "engine/core/hash.h"

namespace client {
namespace {

// The length prefix keeps field borders distinct: "ab", "c" becomes 2:ab;1:c; while "a", "bc"
// becomes 1:a;2:bc;.
void put(std::string& out, const std::string& field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
  out += ';';
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The whole text must be a number: "12" gives 12, but "12x" gives 0.
int number_or_zero(const std::string& s) {
  if (s.empty()) return 0;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  return (end && *end == '\0') ? static_cast<int>(v) : 0;
}

}  // namespace

// Progress and order count too, so a dismissed tracker returns as soon as a listed quest advances
// or the list is reordered.
std::string quest_list_signature(const std::vector<QuestListEntry>& list) {
  std::string text;
  for (const QuestListEntry& e : list) {
    put(text, e.id);
    put(text, e.title);
    put(text, e.objective);
    put(text, e.progress);
    put(text, std::to_string(e.current));
    put(text, std::to_string(e.max));
    put(text, std::to_string(e.status));
    text += '|';
  }
  return std::to_string(engine::fnv1a_32(text));
}

// "3 / 10" gives 3 of 10. Empty pieces are skipped and those after the second ignored; "5" or
// "3/0" gives no bar, while "x/5" gives 0 of 5.
std::optional<QuestBar> parse_quest_progress(const std::string& progress) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= progress.size()) {
    size_t at = progress.find('/', start);
    std::string piece = progress.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (pieces.size() < 2) return std::nullopt;
  QuestBar b{number_or_zero(trim(pieces[0])), number_or_zero(trim(pieces[1]))};
  if (b.max <= 0) return std::nullopt;
  return b;
}

// A stored signature means the tracker was dismissed earlier. With a list, on_list checks whether
// that still holds; with only a title, on_quest leaves it hidden.
void QuestTrackerModel::start(const std::string& stored_sig, const Hub& hub) {
  _sig = stored_sig;
  _hidden = !stored_sig.empty();
  _shown = {};
  if (!hub.list.empty())
    on_list(hub.list, hub.title);
  else if (!hub.title.empty())
    on_quest(hub.title, hub.objective, hub.progress);
}

// Leaves the counter as the last list set it, since a single quest says nothing about how many are
// active.
void QuestTrackerModel::on_quest(const std::string& title, const std::string& objective, const std::string& progress) {
  if (title.empty()) {
    _shown.visible = false;
    return;
  }
  if (_hidden) return;
  _show_quest(title, objective, progress);
}

void QuestTrackerModel::on_list(const std::vector<QuestListEntry>& list, const std::string& hub_title) {
  _last = list;
  if (_hidden) {
    if (quest_list_signature(list) == _sig) {
      _shown.visible = false;
      return;
    }
    _undo_dismissal();
  }
  // With a current title on the hub, an empty list leaves the display as it was.
  if (list.empty()) {
    if (hub_title.empty()) _shown.visible = false;
    return;
  }
  _show_list(list);
}

void QuestTrackerModel::dismiss(const std::vector<QuestListEntry>& hub_list) {
  _hidden = true;
  _store_sig(quest_list_signature(hub_list));
  _shown.visible = false;
}

// A hidden tracker loses its dismissal even when there is nothing to show and the notice is
// returned.
std::string QuestTrackerModel::toggle(const Hub& hub) {
  if (_hidden) {
    _undo_dismissal();
    if (!hub.list.empty()) {
      _show_list(hub.list);
    } else if (!hub.title.empty()) {
      _show_quest(hub.title, hub.objective, hub.progress);
    } else {
      return "Nenhuma missão ativa";
    }
    return "";
  }
  if (_shown.visible) {
    dismiss(hub.list);
    return "";
  }
  return "Nenhuma missão ativa";
}

std::optional<QuestBar> QuestTrackerModel::bar() const {
  if (_compact) return std::nullopt;
  return _shown.bar;
}

void QuestTrackerModel::_undo_dismissal() {
  _hidden = false;
  _store_sig("");
}

void QuestTrackerModel::_store_sig(std::string sig) {
  _sig = std::move(sig);
  _sig_changed = true;
}

// Only the first quest is drawn; with three in the list the counter reads "[3 ativas]", and with
// one it is empty.
void QuestTrackerModel::_show_list(const std::vector<QuestListEntry>& list) {
  const QuestListEntry& first = list.front();
  _show_quest(first.title.empty() ? "Missão Ativa" : first.title, first.objective, first.progress);
  _shown.counter = list.size() > 1 ? fmt::sprintf("[%d ativas]", static_cast<int>(list.size())) : "";
}

void QuestTrackerModel::_show_quest(const std::string& title, const std::string& objective,
                                    const std::string& progress) {
  _shown.visible = true;
  _shown.title = title;
  _shown.objective = objective;
  _shown.progress = progress;
  _shown.bar = parse_quest_progress(progress);
}

}  // namespace client
