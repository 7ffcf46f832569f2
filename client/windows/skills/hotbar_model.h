#pragma once
// The three skill bars of eight slots without widgets: read from the tree
// message, normalised to eight ids whenever read, edited by click, drop and
// `place_on_bar`, switched, and filled by the auto-placement of newly
// learned skills (once per user and skill, remembered in `ui/hotbar_seen`).
// Every edit answers the save to send.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/dict_value.h"

namespace client {

struct HotbarSave {
  int bar = 0;
  std::vector<std::string> slots;  // eight ids, "" for empty
};

struct AutofillResult {
  bool first_time = false;
  std::vector<std::string> new_keys;
  std::string seen_text;  // the setting to write back; empty when nothing changed
  std::optional<HotbarSave> save;
  std::vector<std::string> notices;  // in order, each given once
};

class HotbarModel {
 public:
  static constexpr int SLOTS = 8, MIN_BARS = 3;
  static constexpr const char* BAR_KEYS[SLOTS] = {"1", "2", "3", "4", "5", "6", "7", "8"};

  // `hotbars` and `activeBar` of a tree message; missing keys keep theirs.
  void apply(const engine::Dict& msg);
  std::vector<std::string> bar(int index) const;
  std::vector<std::vector<std::string>> bars() const;
  int bar_count() const { return int(_bars.size()); }
  int active() const { return _active; }

  // A learned active skill of the tree.
  static bool placeable(const std::vector<SkillTreeEntry>& tree, const std::string& id);
  std::optional<HotbarSave> click(int slot, const std::string& selected, const std::vector<SkillTreeEntry>& tree);
  std::optional<HotbarSave> place(const std::string& id, int col, const std::vector<SkillTreeEntry>& tree);
  // The bar to send with `hotbar_select`.
  int select(int index);
  int next_bar() const { return (_active + 1) % MIN_BARS; }

  static std::vector<std::string> read_seen(const std::string& text);
  AutofillResult autofill(const std::vector<SkillTreeEntry>& tree, const std::string& user, const std::string& seen);

 private:
  HotbarSave _store(std::vector<std::string> slots);
  std::vector<std::vector<std::string>> _bars{MIN_BARS, std::vector<std::string>(SLOTS)};
  int _active = 0;
};

}  // namespace client
