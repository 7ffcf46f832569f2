/*
 * Splits the skills into a class branch and subclass branches, places one branch on a grid, and
 * derives the positions, arrows and texts drawn from it. Branches come first, then place() for the
 * chosen branch, then arrows() and min_size() on that placement. A placement holds indexes into
 * the skill vector it was made from, so the two must be passed on together. All of it is computed
 * from the arguments, with no state kept between calls.
 */
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/format.h"

namespace client {

using engine::Vector2;

const SkillTreePlaced* SkillTreePlacement::of(int skill) const {
  for (const SkillTreePlaced& n : nodes)
    if (n.skill == skill) return &n;
  return nullptr;
}

// Takes the gutter and both insets off before dividing: 400 wide gives 352 / 72, so 4 columns. At
// 200 the result 2 is raised to 3, wider than the area itself.
int SkillTreeLayout::columns_for(float width, int current) {
  if (width < MEASURE_MIN) return current;
  return std::max(MIN_COLS, int(std::floor((width - GUTTER - 2 * INSET) / CELL_W)));
}

// Bounds are exclusive: level 9 is in band 0, level 10 in band 1 and level 100 in band 9.
int SkillTreeLayout::band_of(int level) {
  for (int i = 0; i < int(std::size(BANDS)); ++i)
    if (BANDS[i] > level) return i;
  return 0;  // beyond the last bound: the first band
}

int SkillTreeLayout::gate_of(const SubclassRecord& s) {
  if (s.required_level > 0) return s.required_level;
  return s.tier <= 1 ? GATE_TIER1 : GATE_HIGHER;
}

// The class branch is always out[0], even without skills, so callers can rely on at least one
// branch. A skill listed by two subclasses appears in both of their branches.
std::vector<SkillTreeBranch> SkillTreeLayout::branches(const std::vector<SkillTreeEntry>& skills,
                                                       const std::vector<SubclassRecord>& subclasses,
                                                       const std::string& current) {
  std::unordered_set<std::string> exclusive;
  for (const SubclassRecord& s : subclasses) exclusive.insert(s.exclusive_skills.begin(), s.exclusive_skills.end());
  std::vector<SkillTreeBranch> out(1);
  out[0].title = CLASS_TITLE;
  for (const SkillTreeEntry& e : skills)
    if (!exclusive.count(e.id)) out[0].skills.push_back(e);

  std::vector<const SubclassRecord*> order;
  for (const SubclassRecord& s : subclasses) order.push_back(&s);
  std::stable_sort(order.begin(), order.end(), [](const SubclassRecord* a, const SubclassRecord* b) {
    return a->tier != b->tier ? a->tier < b->tier : a->id < b->id;
  });
  for (const SubclassRecord* s : order) {
    SkillTreeBranch b;
    b.id = s->id;
    b.title = s->name.empty() ? s->id : s->name;
    b.level = gate_of(*s);
    b.own = !s->id.empty() && s->id == current;
    const std::unordered_set<std::string> mine(s->exclusive_skills.begin(), s->exclusive_skills.end());
    for (const SkillTreeEntry& e : skills) {
      if (!mine.count(e.id)) continue;
      b.skills.push_back(e);
      // Changes the branch's copy, not the caller's entry: an unlearned skill of another subclass
      // is shown dimmed, while a learned one keeps its state.
      if (!b.own && !e.learned) b.skills.back().can_learn = false;
    }
    // Subclasses with no matching skill are dropped, so a branch index is not an index into
    // `subclasses`.
    if (!b.skills.empty()) out.push_back(std::move(b));
  }
  return out;
}

SkillTreePlacement SkillTreeLayout::place(const std::vector<SkillTreeEntry>& skills, int cols) {
  // At least one column is needed, or the search for a row with room below would not end.
  cols = std::max(1, cols);
  std::vector<int> order(skills.size());
  std::iota(order.begin(), order.end(), 0);
  // Ascending level places a lower-level prerequisite before its dependants, which look it up in
  // by_id; the id settles ties, so input order does not move nodes.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const SkillTreeEntry &x = skills[a], &y = skills[b];
    return x.required_level != y.required_level ? x.required_level < y.required_level : x.id < y.id;
  });
  struct Row {
    std::vector<bool> used;
    int count = 0, level = 0;
  };
  std::map<int, Row> rows;
  std::unordered_map<std::string, SkillTreePlaced> by_id;
  SkillTreePlacement p;
  for (int i : order) {
    const SkillTreeEntry& s = skills[i];
    int row = band_of(s.required_level), want = -1;
    if (auto it = by_id.find(s.parent()); !s.parent().empty() && it != by_id.end()) {
      // A child goes at least one row under its parent, even within one band: a level 5 parent in
      // row 0 pushes its level 8 child to row 1. It also asks for the parent's column, and takes
      // the leftmost free one if that is used.
      row = std::max(row, it->second.row + 1);
      want = it->second.col;
    }
    while (rows[row].count >= cols) ++row;
    Row& r = rows[row];
    if (r.used.empty()) r.used.assign(cols, false);
    int col = (want >= 0 && want < cols && !r.used[want]) ? want : -1;
    for (int c = 0; col < 0 && c < cols; ++c)
      if (!r.used[c]) col = c;
    r.used[col] = true;
    r.level = r.count == 0 ? s.required_level : std::min(r.level, s.required_level);
    ++r.count;
    p.nodes.push_back({i, col, row});
    by_id.emplace(s.id, p.nodes.back());
  }
  // Closes the gaps left by empty bands: used rows 0, 2 and 5 become 0, 1 and 2. This has to wait
  // until all nodes are placed, because parent rows are compared in the old numbering.
  std::map<int, int> renumber;
  for (auto& [index, r] : rows) {
    if (r.count == 0) continue;
    renumber[index] = int(p.row_levels.size());
    p.row_levels.push_back(r.level);
  }
  for (SkillTreePlaced& n : p.nodes) n.row = renumber[n.row];
  return p;
}

std::string SkillTreeLayout::info_line(const SkillTreeBranch& b) {
  if (b.id.empty()) return "";
  if (b.own) return OWN_INFO;
  return engine::format(OTHER_INFO, {b.level});
}

std::string SkillTreeLayout::status_text(const SkillTreeEntry& s) {
  if (s.learned) return engine::format("%d/%d", {s.rank, s.max_rank});
  return engine::format("Nv %d", {s.required_level});
}

SkillTreeLayout::Tone SkillTreeLayout::status_tone(const SkillTreeEntry& s) {
  if (s.learned) return Tone::SUCCESS;
  return s.can_learn ? Tone::GOLD : Tone::MUTED;
}

bool SkillTreeLayout::labelled(const SkillTreePlacement& p, int row) {
  if (row < 0 || row >= p.rows()) return false;
  return row == 0 || p.row_levels[row] != p.row_levels[row - 1];
}

Vector2 SkillTreeLayout::node_pos(int col, int row) {
  return {float(GUTTER + INSET + col * CELL_W), float(row * CELL_H + INSET)};
}

Vector2 SkillTreeLayout::min_size(int cols, int rows) {
  return {float(GUTTER + 2 * INSET + cols * CELL_W), float(std::max(rows, 1) * CELL_H + 2 * INSET)};
}

// The line leaves the parent's foot, crosses 5 units above the child and stops inside the
// triangle. From column 0, row 0 to column 1, row 1 it runs (80,70), (80,79), (152,79), (152,81),
// with the tip at (152,84).
SkillTreeArrow SkillTreeLayout::arrow(int pc, int pr, int c, int r, bool lit) {
  const Vector2 start = node_pos(pc, pr) + Vector2(HALF, STATUS_FOOT);
  const Vector2 end = node_pos(c, r) + Vector2(HALF, 0);
  SkillTreeArrow a;
  a.line = {start, {start.x, end.y - 5}, {end.x, end.y - 5}, {end.x, end.y - 3}};
  a.tip = end;
  a.base_l = {end.x - 3, end.y - 5};
  a.base_r = {end.x + 3, end.y - 5};
  a.lit = lit;
  return a;
}

std::vector<SkillTreeArrow> SkillTreeLayout::arrows(const std::vector<SkillTreeEntry>& skills,
                                                    const SkillTreePlacement& p) {
  std::unordered_map<std::string, const SkillTreePlaced*> by_id;
  for (const SkillTreePlaced& n : p.nodes) by_id.emplace(skills[n.skill].id, &n);
  std::vector<SkillTreeArrow> out;
  for (const SkillTreePlaced& n : p.nodes) {
    const SkillTreeEntry& s = skills[n.skill];
    // A parent outside this branch is not found, so its child gets no arrow.
    auto it = s.parent().empty() ? by_id.end() : by_id.find(s.parent());
    if (it == by_id.end()) continue;
    const SkillTreePlaced& par = *it->second;
    out.push_back(arrow(par.col, par.row, n.col, n.row, skills[par.skill].learned));
  }
  return out;
}

}  // namespace client
