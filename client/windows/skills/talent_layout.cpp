/*
 * Computes the talent tree's geometry and grouping as plain values, with no state between calls.
 * make_groups splits the skills into schools, layout_group gives one school's skills their columns
 * and rows, and cell_position, arrows and size turn these into pixels. The pixel methods share the
 * same cell sizes and margins, so the touch flag must be the same in all calls for one tree, and
 * the column count used for placing must also be the one given to size.
 */
#include "client/windows/skills/talent_layout.h"

#include <algorithm>
#include <set>

#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"

namespace client {

// Each bound is exclusive: level 9 is in band 0, level 10 in band 1 and level 100 in band 9.
int TalentLayout::band_of(int level) {
  for (int k = 0; k < 10; ++k)
    if (level < BANDS[k]) return k;
  return 0;  // past the last band: with the lowest rows
}

// The gutter and both paddings come off before dividing. A width of 600 without touch leaves 526,
// which at 88 a cell holds 5 columns; 300 would hold 2 and is raised to 3. Keeping the current
// count when no width is usable avoids a jump to the minimum before the tree has been laid out.
int TalentLayout::calc_cols(float width, float parent_width, int current, bool touch) {
  if (width < 100) width = parent_width;
  if (width < 100) return current;
  const int n = int((width - GUTTER - 2 * PAD) / cell_w(touch));
  return std::clamp(n, MIN_COLS, MAX_COLS);
}

// Free skills and unlearned ones cost nothing, and a negative rank counts as 0.
int TalentLayout::spent(const std::vector<SkillTreeEntry>& skills) {
  int sum = 0;
  for (const SkillTreeEntry& s : skills)
    if (s.learned && !s.free) sum += std::max(0, s.rank);
  return sum;
}

// The class school comes first, then the subclasses by tier and id; schools without skills are
// left out. A skill listed by any subclass leaves the class school. The input is not changed:
// subclass schools hold copies, whose state may differ from the original.
SchoolSet TalentLayout::make_groups(const std::vector<SkillTreeEntry>& skills,
                                    const std::vector<std::string>& exclusive_ids,
                                    const std::vector<SubclassRecord>& subclasses, const std::string& current_subclass,
                                    const std::string& class_title) {
  SchoolSet out;
  std::set<std::string> mapped;
  for (const SubclassRecord& sc : subclasses) mapped.insert(sc.exclusive_skills.begin(), sc.exclusive_skills.end());
  const std::set<std::string> mine_ids(exclusive_ids.begin(), exclusive_ids.end());
  for (const SkillTreeEntry& s : skills) out.lookup[s.id] = s;

  SchoolGroup klass;
  klass.title = class_title.empty() ? "Classe" : class_title;
  klass.color = Palette::GOLD;
  for (const SkillTreeEntry& s : skills) {
    if (mapped.count(s.id)) continue;
    // While no subclass records are known, the blocked reason is the only sign that a skill
    // belongs to a subclass. The hero's own exclusive skills stay with the class until then.
    if (subclasses.empty() && s.blocked_reason == SUBCLASS_ONLY && !mine_ids.count(s.id)) continue;
    klass.skills.push_back(s);
  }
  // If that filter removed everything, the full list is shown rather than an empty tree.
  if (klass.skills.empty() && !skills.empty() && subclasses.empty()) klass.skills = skills;
  if (!klass.skills.empty()) out.groups.push_back(std::move(klass));

  std::vector<const SubclassRecord*> order;
  for (const SubclassRecord& sc : subclasses) order.push_back(&sc);
  std::stable_sort(order.begin(), order.end(), [](const SubclassRecord* a, const SubclassRecord* b) {
    return a->tier != b->tier ? a->tier < b->tier : a->id < b->id;
  });
  for (const SubclassRecord* sc : order) {
    SchoolGroup g;
    g.sub = true;
    g.mine = !sc->id.empty() && sc->id == current_subclass;
    // Takes the first positive value of required_level and level, else 30.
    g.level = sc->required_level > 0 ? sc->required_level : sc->level > 0 ? sc->level : 30;
    g.title = sc->display_name();
    g.color = g.mine ? Palette::GOLD_BRIGHT : Palette::TEXT_DIM;
    const std::set<std::string> own(sc->exclusive_skills.begin(), sc->exclusive_skills.end());
    for (const SkillTreeEntry& s : skills) {
      if (!own.count(s.id)) continue;
      SkillTreeEntry copy = s;
      // A skill of another subclass cannot be learned, whatever the entry says, and its reason
      // names the subclass needed. One already learned keeps its state.
      if (!g.mine && !copy.learned) {
        copy.can_learn = false;
        copy.blocked_reason = engine::format("Subclasse %s, nível %d", {g.title, g.level});
      }
      out.lookup[copy.id] = copy;
      g.skills.push_back(std::move(copy));
    }
    if (!g.skills.empty()) out.groups.push_back(std::move(g));
  }
  // Runs last, when the skills of each school are final, so ids and points match what is shown.
  for (SchoolGroup& g : out.groups) {
    for (const SkillTreeEntry& s : g.skills) g.ids.push_back(s.id);
    g.spent = spent(g.skills);
  }
  return out;
}

// Requires cols of at least 1: with 0 each row would count as full and the search below would not
// end. Skills are placed from the lowest level up, so a prerequisite is normally placed before its
// followers; one not placed yet, or from another school, has no influence.
GroupLayout TalentLayout::layout_group(const std::vector<SkillTreeEntry>& skills, int cols) {
  std::vector<const SkillTreeEntry*> order;
  for (const SkillTreeEntry& s : skills) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](const SkillTreeEntry* a, const SkillTreeEntry* b) {
    return a->required_level != b->required_level ? a->required_level < b->required_level : a->id < b->id;
  });
  std::map<int, std::vector<int>> taken;  // row → columns
  std::map<int, int> level_of;
  std::map<std::string, PlacedCell> placed;
  std::vector<PlacedCell> cells;
  for (const SkillTreeEntry* s : order) {
    int row = band_of(s->required_level);
    int want = -1;
    if (auto p = placed.find(s->parent()); !s->parent().empty() && p != placed.end()) {
      // A follower stands at least one row below its prerequisite, even in the same band. Two
      // level 10 skills, one needing the other, take rows 1 and 2.
      row = std::max(row, p->second.row + 1);
      want = p->second.col;
    }
    // Goes down until a row has room, then takes the prerequisite's column if it is free, else the
    // first free one from the left.
    for (;; ++row) {
      std::vector<int>& used = taken[row];
      if (int(used.size()) >= cols) continue;
      const auto free = [&used](int c) { return std::find(used.begin(), used.end(), c) == used.end(); };
      int col = want >= 0 && want < cols && free(want) ? want : -1;
      for (int c = 0; col < 0 && c < cols; ++c)
        if (free(c)) col = c;
      used.push_back(col);
      auto lv = level_of.find(row);
      // A row pushed down by followers can mix bands, so it keeps its smallest level: 10 and 25 in
      // one row give 10.
      if (lv == level_of.end() || s->required_level < lv->second) level_of[row] = s->required_level;
      PlacedCell cell{s->id, col, row};
      placed[s->id] = cell;
      cells.push_back(cell);
      break;
    }
  }
  // Empty rows go; the rest are numbered from 0 in order.
  std::map<int, int> renumber;
  GroupLayout out;
  for (const auto& [row, used] : taken) {
    if (used.empty()) continue;
    // The map runs in row order, so the count of rows kept so far is the new number: rows 1, 2 and
    // 5 become 0, 1 and 2.
    renumber[row] = int(out.row_levels.size());
    out.row_levels.push_back(level_of[row]);
  }
  for (PlacedCell& c : cells) c.row = renumber[c.row];
  out.cells = std::move(cells);
  // Only neighbouring rows are compared: levels 10, 10, 20 give "Nv 10", "" and "Nv 20".
  for (size_t r = 0; r < out.row_levels.size(); ++r)
    out.labels.push_back(r > 0 && out.row_levels[r] == out.row_levels[r - 1]
                             ? ""
                             : engine::format("Nv %d", {out.row_levels[r]}));
  return out;
}

// Top left corner of the cell. Column 1, row 2 without touch lies at x 58 + 8 + 88 = 154 and y 8 +
// 196 + 2 = 206.
engine::Vector2 TalentLayout::cell_position(const PlacedCell& c, bool touch) {
  return {GUTTER + PAD + float(c.col) * cell_w(touch), PAD + float(c.row) * cell_h(touch) + 2};
}

// Draws only links with both ends in this layout; a prerequisite in another school gets no arrow.
// Each arrow runs from below the prerequisite's icon and name to the top of the follower's icon,
// 24 being half of the 48 wide icon.
std::vector<TreeArrow> TalentLayout::arrows(const GroupLayout& layout, const std::vector<SkillTreeEntry>& skills,
                                            const std::map<std::string, SkillTreeEntry>& lookup, bool touch) {
  std::map<std::string, const PlacedCell*> at;
  for (const PlacedCell& c : layout.cells) at[c.id] = &c;
  std::vector<TreeArrow> out;
  for (const SkillTreeEntry& s : skills) {
    auto me = at.find(s.id);
    auto parent = at.find(s.parent());
    if (s.parent().empty() || me == at.end() || parent == at.end()) continue;
    TreeArrow a;
    a.from = cell_position(*parent->second, touch) + engine::Vector2(24, 48 + name_h(touch));
    a.to = cell_position(*me->second, touch) + engine::Vector2(24, 0);
    auto p = lookup.find(s.parent());
    // Lit follows the prerequisite's state, not the follower's.
    a.lit = p != lookup.end() && p->second.learned;
    out.push_back(a);
  }
  return out;
}

engine::Vector2 TalentLayout::size(int cols, int rows, bool touch) {
  return {GUTTER + 2 * PAD + float(cols) * cell_w(touch), 2 * PAD + float(rows) * cell_h(touch)};
}

}  // namespace client
