#pragma once
// The talent tree without widgets: how many columns a width holds, which
// skills form which school (the class's, one per subclass), and where each
// skill of a school stands: rows by level band, followers below their
// prerequisite in its column where there is room, empty rows dropped.
#include <map>
#include <string>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

struct SchoolGroup {
  std::string title;
  engine::Color color;
  std::vector<std::string> ids;
  int spent = 0;
  bool sub = false, mine = false;
  int level = 0;
  std::vector<SkillTreeEntry> skills;
};

struct SchoolSet {
  std::vector<SchoolGroup> groups;
  // Every input skill by id, the subclass copies in place of the originals.
  std::map<std::string, SkillTreeEntry> lookup;
};

struct PlacedCell {
  std::string id;
  int col = 0, row = 0;
};

struct GroupLayout {
  std::vector<PlacedCell> cells;   // in placing order
  std::vector<int> row_levels;     // the smallest level of each row
  std::vector<std::string> labels; // "Nv %d", or "" when the level repeats
};

struct TreeArrow {
  engine::Vector2 from, to;
  bool lit = false;
};

class TalentLayout {
 public:
  static constexpr int BANDS[10] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 101};
  static constexpr float GUTTER = 58, PAD = 8;
  static constexpr int MIN_COLS = 3, MAX_COLS = 9;
  static constexpr const char* SUBCLASS_ONLY = "Exclusiva de subclasse";

  static float cell_w(bool touch) { return 48 + (touch ? 40 : 30) + 10; }
  static float cell_h(bool touch) { return touch ? 48 + 16 : 48 + 50; }
  static float name_h(bool touch) { return touch ? 0 : 34; }
  static int band_of(int level);
  // The width given, else the parent's when that is below 100; the current
  // count when both are.
  static int calc_cols(float width, float parent_width, int current, bool touch);
  static SchoolSet make_groups(const std::vector<SkillTreeEntry>& skills, const std::vector<std::string>& exclusive_ids,
                               const std::vector<SubclassRecord>& subclasses, const std::string& current_subclass,
                               const std::string& class_title);
  static GroupLayout layout_group(const std::vector<SkillTreeEntry>& skills, int cols);
  static engine::Vector2 cell_position(const PlacedCell& c, bool touch);
  static std::vector<TreeArrow> arrows(const GroupLayout& layout, const std::vector<SkillTreeEntry>& skills,
                                       const std::map<std::string, SkillTreeEntry>& lookup, bool touch);
  static engine::Vector2 size(int cols, int rows, bool touch);
  static int spent(const std::vector<SkillTreeEntry>& skills);
};

}  // namespace client
