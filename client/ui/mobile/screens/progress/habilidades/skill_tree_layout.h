#pragma once
// The touch skill tree without widgets: the branches (the class, then each
// subclass with skills of its own), the column count a width allows, the
// placement of a branch's skills in level rows under their prerequisites,
// and the geometry and texts the view draws from.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "client/windows/skills/skill_records.h"

namespace client {

struct SkillTreeBranch {
  std::string id;     // "" for the class
  std::string title;  // "Classe", or the subclass's name
  int level = 0;      // the subclass's level gate; 0 for the class
  bool own = false;   // the player's current subclass
  std::vector<SkillTreeEntry> skills;
};

struct SkillTreePlaced {
  int skill = 0;  // index into the branch's skills
  int col = 0, row = 0;
};

struct SkillTreeArrow {
  std::vector<engine::Vector2> line;      // start, down, across, down
  engine::Vector2 tip, base_l, base_r;    // the closing triangle
  bool lit = false;                       // the parent is learned
};

struct SkillTreePlacement {
  std::vector<SkillTreePlaced> nodes;  // in placing order
  std::vector<int> row_levels;         // per renumbered row
  int rows() const { return int(row_levels.size()); }
  // The node of a skill index, or null.
  const SkillTreePlaced* of(int skill) const;
};

struct SkillTreeLayout {
  static constexpr int BANDS[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 101};
  static constexpr int CELL_W = 72, CELL_H = 80, GUTTER = 40, MIN_COLS = 3, LINE_W = 2, INSET = 4;
  static constexpr int START_COLS = 5;
  static constexpr int MEASURE_MIN = 100;  // narrower: not laid out yet
  static constexpr int NODE = 72, HALF = 36, STATUS_FOOT = 66;
  static constexpr const char* CLASS_TITLE = "Classe";
  static constexpr const char* OWN_INFO = "Sua subclasse.";
  static constexpr const char* OTHER_INFO =
      "Subclasse do nível %d: aparece apagada até você escolhê-la na aba Especialização.";
  static constexpr int GATE_TIER1 = 30, GATE_HIGHER = 70;

  enum class Tone { SUCCESS, GOLD, MUTED };

  // The count for a scroll area `width` wide; `current` below 100.
  static int columns_for(float width, int current);
  static int band_of(int level);
  static int gate_of(const SubclassRecord& s);
  static std::vector<SkillTreeBranch> branches(const std::vector<SkillTreeEntry>& skills,
                                               const std::vector<SubclassRecord>& subclasses,
                                               const std::string& current);
  static SkillTreePlacement place(const std::vector<SkillTreeEntry>& skills, int cols);
  static std::string info_line(const SkillTreeBranch& b);
  static std::string status_text(const SkillTreeEntry& s);
  static Tone status_tone(const SkillTreeEntry& s);
  static bool dimmed(const SkillTreeEntry& s) { return !s.learned && !s.can_learn; }
  // A level label on row r: the first row and any row whose level differs
  // from the one above.
  static bool labelled(const SkillTreePlacement& p, int row);
  static engine::Vector2 node_pos(int col, int row);
  static engine::Vector2 min_size(int cols, int rows);
  static SkillTreeArrow arrow(int pc, int pr, int c, int r, bool lit);
  // Every arrow of a placement, parent to dependant, both in the branch.
  static std::vector<SkillTreeArrow> arrows(const std::vector<SkillTreeEntry>& skills, const SkillTreePlacement& p);
};

}  // namespace client
