#pragma once
// The player's quests as the server last sent them, and the texts the HUD hub
// and the notices are given from them. Widget-free: the quest client feeds it
// messages and hands its answers on.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/hud/quest_list_entry.h"
#include "engine/core/dict_value.h"

namespace client {

// What the HUD hub is given after each quest list: the current quest's three
// texts, then every quest as a row.
struct QuestPublish {
  std::string title, objective, progress;
  std::vector<QuestListEntry> entries;
  int current = -1;  // index into the list, -1 without quests
};

// The reward of a finished quest: an optional log line, then one notice.
struct QuestRewardNotice {
  std::optional<std::string> log_line;
  std::string notice;
};

// A "quest_tracked" reply: the ids to announce and, when refused, why.
struct QuestTrackReply {
  std::vector<std::string> ids;
  bool failed = false;
  std::string reason, quest_id;
};

class QuestBook {
 public:
  // Replaces the five parts; true when "tracked" differs from before.
  bool apply_list(const engine::Dict& msg);
  QuestTrackReply apply_tracked(const engine::Dict& msg);

  QuestPublish publish() const;
  // The objective shown for a quest: the hand-in NPCs once it is ready.
  std::string objective_of(const engine::Dict& quest) const;
  QuestListEntry entry_of(const engine::Dict& quest) const;

  const engine::Dict& quests() const { return _quests; }
  const engine::Dict& completed() const { return _completed; }
  const std::vector<std::string>& tracked() const { return _tracked; }
  // "" when the NPC has no mark.
  std::string mark_code(const std::string& npc_id) const;
  bool talkable(const std::string& npc_id) const { return _names.count(npc_id) > 0; }
  // The display name, "" for an NPC one cannot talk to.
  std::string npc_name(const std::string& npc_id) const;
  const std::map<std::string, std::string, std::less<>>& markers() const { return _markers; }
  const std::map<std::string, std::string, std::less<>>& names() const { return _names; }
  // The quest record of `id`, or nullptr.
  const engine::Dict* quest(const std::string& id) const;

 private:
  engine::Dict _quests = engine::Dict::array();
  engine::Dict _completed = engine::Dict::array();
  std::vector<std::string> _tracked;
  std::map<std::string, std::string, std::less<>> _markers;
  std::map<std::string, std::string, std::less<>> _names;
};

// Quest fields with their defaults ("count" 1, "status" 1).
int quest_progress(const engine::Dict& q);
int quest_count(const engine::Dict& q);
int quest_status(const engine::Dict& q);
bool quest_daily(const engine::Dict& q);

// The reward notice of "quest_complete"; `mobile` is the mobile interface mode.
QuestRewardNotice reward_notice(const engine::Dict& msg, bool mobile);

// The hint of a quest before its keys are filled: on touch "hintTouch" when
// set, else "hint".
std::string hint_source(const engine::Dict& quest, bool touch);
// Fills "{attack}", "{interact}" and "{skill1}".
std::string fill_hint(std::string text, const std::string& attack_key, const std::string& interact_key,
                      const std::string& skill1_key);

// The mark drawn for a code: "?" for codes beginning with "?", else "!".
std::string mark_glyph(const std::string& code);
// "?-" is drawn dim and is no mark when choosing whom to talk to.
bool mark_dim(const std::string& code);
bool mark_counts(const std::string& code);

}  // namespace client
