/*
 * Keeps the quest data last received from the server and turns it into plain texts and rows for
 * the HUD. A quest list replaces the whole state, a tracking reply touches only the tracked ids,
 * and the readers build their results from what is stored. The free functions read quest fields
 * with defaults, word the reward notice, fill key names into hints and interpret mark codes.
 * References and pointers handed out point into the stored data, so they should not be kept across
 * the next quest list.
 */
#include "client/quest/quest_book.h"

#include <fmt/printf.h>

#include <set>

#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// One warning per kind of fault in one message.
class FaultNotes {
 public:
  void note(const std::string& kind) {
    // insert() reports true only for a kind not yet in the set. apply_list makes a new object per
    // call, so the same fault in a later message is logged again.
    if (_seen.insert(kind).second) engine::log_warning("[QuestClient] " + kind);
  }

 private:
  std::set<std::string> _seen;
};

// Non-text values are left out and the rest of the map is kept. The warning names the map and not
// the entry, so many bad entries in one map give a single log line.
std::map<std::string, std::string, std::less<>> text_map(const engine::Dict& msg, const char* key, FaultNotes& faults) {
  std::map<std::string, std::string, std::less<>> out;
  const engine::Dict& d = engine::dict_ref(msg, key);
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!it.value().is_string()) {
      faults.note(fmt::sprintf("\"%s\" com valor que não é texto ignorado", key));
      continue;
    }
    out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

// Keeps the order and any duplicates; entries that give no id are dropped without a warning.
std::vector<std::string> id_list(const engine::Dict& arr) {
  std::vector<std::string> out;
  for (const auto& v : arr)
    if (auto id = engine::id_text(v)) out.push_back(*id);
  return out;
}

}  // namespace

int quest_progress(const engine::Dict& q) { return engine::get_int(q, "progress", 0); }
int quest_count(const engine::Dict& q) { return engine::get_int(q, "count", 1); }
int quest_status(const engine::Dict& q) { return engine::get_int(q, "status", QuestListEntry::STATUS_IN_PROGRESS); }
bool quest_daily(const engine::Dict& q) { return engine::get_bool(q, "daily", false); }

bool QuestBook::apply_list(const engine::Dict& msg) {
  FaultNotes faults;
  // Rebuilt with objects only, so the field readers and publish can rely on each entry being a
  // record.
  _quests = engine::Dict::array();
  for (const auto& q : engine::array_ref(msg, "quests")) {
    if (!q.is_object()) {
      faults.note("missão que não é um registro ignorada");
      continue;
    }
    _quests.push_back(q);
  }
  _markers = text_map(msg, "markers", faults);
  _names = text_map(msg, "npcs", faults);
  _completed = engine::get_array(msg, "completed");
  std::vector<std::string> tracked = id_list(engine::array_ref(msg, "tracked"));
  // Compared before the old list is overwritten. Order counts: going from [a, b] to [b, a] is a
  // change.
  bool changed = tracked != _tracked;
  _tracked = std::move(tracked);
  return changed;
}

QuestTrackReply QuestBook::apply_tracked(const engine::Dict& msg) {
  // A reply without an "ids" array leaves the tracked list as it was, while an empty array clears
  // it. Either way the reply carries the list now held.
  if (const engine::Dict* ids = engine::find(msg, "ids"); ids && ids->is_array()) _tracked = id_list(*ids);
  QuestTrackReply r;
  r.ids = _tracked;
  // A missing "ok" counts as a refusal.
  r.failed = !engine::get_bool(msg, "ok", false);
  if (r.failed) {
    r.reason = engine::get_str(msg, "reason");
    r.quest_id = engine::get_id_str(msg, "questId");
  }
  return r;
}

std::string QuestBook::objective_of(const engine::Dict& quest) const {
  const engine::Dict& turnin = engine::array_ref(quest, "turnin");
  if (quest_status(quest) != QuestListEntry::STATUS_READY || turnin.empty()) return engine::get_str(quest, "objective");
  std::string out = "Fale com ";
  bool first = true;
  for (const auto& v : turnin) {
    auto id = engine::id_text(v);
    // Skipped entries are why a flag, and not the position, decides where " ou " goes.
    if (!id) continue;
    if (!first) out += " ou ";
    first = false;
    auto it = _names.find(*id);
    // An NPC without a known name appears by its id: turn-in ids 7 and 9, with only 7 named
    // "Ferreiro", give "Fale com Ferreiro ou 9".
    out += it != _names.end() ? it->second : *id;
  }
  return out;
}

QuestListEntry QuestBook::entry_of(const engine::Dict& quest) const {
  QuestListEntry e;
  e.id = engine::get_id_str(quest, "id");
  e.title = engine::get_str(quest, "title");
  e.objective = objective_of(quest);
  e.current = quest_progress(quest);
  e.max = quest_count(quest);
  e.progress = fmt::sprintf("%d / %d", e.current, e.max);
  e.status = quest_status(quest);
  return e;
}

QuestPublish QuestBook::publish() const {
  QuestPublish p;
  for (size_t i = 0; i < _quests.size(); ++i) {
    // The first quest that is not daily becomes the current one, and the first of the list when
    // all are daily. Two dailies followed by a normal quest give index 2, two dailies alone give
    // 0, and an empty list keeps -1.
    if (!quest_daily(_quests[i])) {
      p.current = static_cast<int>(i);
      break;
    }
  }
  if (p.current < 0 && !_quests.empty()) p.current = 0;
  // One row per record in the same order, so p.current indexes both the rows and quests().
  for (const auto& q : _quests) p.entries.push_back(entry_of(q));
  if (p.current >= 0) {
    const QuestListEntry& cur = p.entries[static_cast<size_t>(p.current)];
    p.title = cur.title;
    p.objective = cur.objective;
    p.progress = cur.progress;
  }
  return p;
}

std::string QuestBook::mark_code(const std::string& npc_id) const {
  auto it = _markers.find(npc_id);
  return it == _markers.end() ? std::string() : it->second;
}

std::string QuestBook::npc_name(const std::string& npc_id) const {
  auto it = _names.find(npc_id);
  return it == _names.end() ? std::string() : it->second;
}

// The pointer goes into _quests and is invalid once apply_list rebuilds it.
const engine::Dict* QuestBook::quest(const std::string& id) const {
  for (const auto& q : _quests)
    if (engine::get_id_str(q, "id") == id) return &q;
  return nullptr;
}

QuestRewardNotice reward_notice(const engine::Dict& msg, bool mobile) {
  std::vector<std::string> parts;
  // Amounts of zero or less are left out. With 50 xp, no copper and an item "Anel", the joined
  // text is "+50 XP  Anel".
  if (int xp = engine::get_int(msg, "xp", 0); xp > 0) parts.push_back(fmt::sprintf("+%d XP", xp));
  if (int cu = engine::get_int(msg, "copper", 0); cu > 0) parts.push_back(fmt::sprintf("+%d cobre", cu));
  if (std::string item = engine::get_str(msg, "item"); !item.empty()) parts.push_back(item);
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "  " : "") + parts[i];
  std::string title = engine::get_str(msg, "title");
  QuestRewardNotice n;
  // Mobile mode moves the reward to the log line to keep the notice short; otherwise the notice
  // carries both and log_line stays unset.
  if (mobile) {
    n.log_line = "Recompensa: " + joined;
    n.notice = fmt::sprintf("Missão concluída: %s", title);
  } else {
    n.notice = fmt::sprintf("Missão concluída: %s  %s", title, joined);
  }
  return n;
}

std::string hint_source(const engine::Dict& quest, bool touch) {
  if (touch) {
    // An empty or missing touch text falls through to the common hint, so a quest need not have
    // both.
    std::string t = engine::get_str(quest, "hintTouch");
    if (!t.empty()) return t;
  }
  return engine::get_str(quest, "hint");
}

std::string fill_hint(std::string text, const std::string& attack_key, const std::string& interact_key,
                      const std::string& skill1_key) {
  auto replace_all = [&text](std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a key name that contained the placeholder
    // itself could not loop for ever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replace_all("{attack}", attack_key);
  replace_all("{interact}", interact_key);
  replace_all("{skill1}", skill1_key);
  return text;
}

// An empty code also gives "!", so this does not tell whether there is a mark; mark_counts rejects
// the empty code.
std::string mark_glyph(const std::string& code) { return !code.empty() && code[0] == '?' ? "?" : "!"; }
bool mark_dim(const std::string& code) { return code == "?-"; }
bool mark_counts(const std::string& code) { return !code.empty() && code != "?-"; }

}  // namespace client
