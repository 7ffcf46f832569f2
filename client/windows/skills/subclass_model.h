#pragma once
// The subclass page and its buttons without widgets: the server's list and
// the hero's subclass, the busy flag while a choice or reset waits for its
// answer, which buttons show and what they say, the page's headings and
// tier groups, the confirmations' texts and the notices of the answers.
#include <cstdint>
#include <string>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct SubclassControls {
  bool choose_shown = false;
  std::string choose_text;
  bool change_shown = false, change_enabled = false;
  std::string change_text, change_tooltip;
  bool cost_shown = false;
  engine::Color cost_color;
  std::string cost_text;
};

struct ColoredText {
  std::string text;
  engine::Color color;
};

struct SubclassPageItem {
  bool heading = false;
  std::string text;                     // a heading
  const SubclassRecord* card = nullptr; // a card
};

struct SubclassNotice {
  std::string text;
  engine::Color color;
  bool ok = false;
};

class SubclassModel {
 public:
  static constexpr int LEVEL = 30;

  // A `subclass_list`: the list and the hero's subclass.
  void apply_list(const engine::Dict& list, const std::string& current);
  const std::vector<SubclassRecord>& list() const { return _list; }
  const SubclassRecord* find(const std::string& id) const;
  const std::string& current() const { return _current; }
  bool has() const { return !_current.empty(); }
  std::vector<std::string> current_exclusive() const;
  std::string current_name() const;
  bool busy = false;

  SubclassControls controls(int level, int64_t gold, int64_t cost, bool touch) const;
  // The page's header: "Carregando…", the level-30 note, or the invitation.
  std::vector<ColoredText> headings(int level, int64_t cost, bool touch) const;
  // Cards sorted by tier, each tier opened by a heading when any tier is above 1.
  std::vector<SubclassPageItem> page() const;
  bool can_pick(const SubclassRecord& r) const { return r.available && !busy; }
  static std::string pick_tooltip(const SubclassRecord& r);

  std::string choose_text(const SubclassRecord& r, int64_t cost) const;
  std::string change_text(int64_t cost) const;
  // Busy clears; the hero's subclass follows a success.
  SubclassNotice choose_answer(bool ok, const std::string& reason, const std::string& id);
  SubclassNotice reset_answer(bool ok, const std::string& reason, int64_t cost);

 private:
  std::vector<SubclassRecord> _list;
  std::string _current;
};

// The card and chip builders' texts, shared with the phone's skill screens.
class SubclassUiText {
 public:
  static std::string role_name(const std::string& role);
  static std::vector<ColoredText> bonus_chips(const SubclassRecord& r);
  static std::string skill_tip(const SubclassSkill& s);
};

}  // namespace client
