/*
 * Places children row by row, child i going to row i / _columns and column i % _columns. The
 * minimum size adds up the largest minimum of the columns and of the rows, plus separations. The
 * sort measures the same way, takes fixed lines and separations off the container's size, and lets
 * share() split the rest among the expanded lines. Both work in whole pixels.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <map>
#include <set>

namespace engine {

GridContainer::GridContainer(std::string name) : Container(std::move(name)) {}

void GridContainer::set_columns(int columns) {
  // At least 1, because the cell arithmetic divides by the column count.
  columns = std::max(1, columns);
  if (columns == _columns) return;
  _columns = columns;
  update_minimum_size();
  queue_sort();
}

Vector2 GridContainer::_get_minimum_size() const {
  std::vector<Control*> kids = get_sortable_children();
  if (kids.empty()) return {};
  // With fewer children than columns, the empty columns count for no separation. Rows round up: 7
  // children in 3 columns give (7 + 2) / 3 = 3.
  int cols = std::min(int(kids.size()), _columns);
  int rows = (int(kids.size()) + _columns - 1) / _columns;
  std::vector<float> col_w(cols, 0), row_h(rows, 0);
  for (int i = 0; i < int(kids.size()); ++i) {
    Vector2 m = kids[i]->get_combined_minimum_size();
    col_w[i % _columns] = std::max(col_w[i % _columns], float(int(m.x)));
    row_h[i / _columns] = std::max(row_h[i / _columns], float(int(m.y)));
  }
  int hsep = get_theme_constant("h_separation"), vsep = get_theme_constant("v_separation");
  Vector2 ms;
  for (float w : col_w) ms.x += w;
  for (float h : row_h) ms.y += h;
  ms.x += float(hsep * (cols - 1));
  ms.y += float(vsep * (rows - 1));
  return ms;
}

namespace {

// Drops the widest lines that cannot fit an equal share, then gives each
// remaining expanded line its share (the first ones get the spare pixels).
void share(std::set<int>& expanded, const std::map<int, int>& min, int& remaining, int& each, int& spare) {
  bool fits = false;
  while (!fits && !expanded.empty()) {
    fits = true;
    int widest = *expanded.begin();
    for (int e : expanded) {
      if (min.at(e) > min.at(widest)) widest = e;
      if (fits && remaining / int(expanded.size()) < min.at(e)) fits = false;
    }
    // With 100 left and minimums 70, 10 and 10, the equal share of 33 is too small for the 70, so
    // that line leaves the set and keeps its minimum. The other two then share 30, 15 each. The
    // test runs again because a dropped line changes the share.
    if (!fits) {
      expanded.erase(widest);
      remaining -= min.at(widest);
    }
  }
  each = expanded.empty() ? 0 : remaining / int(expanded.size());
  spare = expanded.empty() ? 0 : remaining - each * int(expanded.size());
}

}  // namespace

void GridContainer::_sort_children() {
  std::vector<Control*> kids = get_sortable_children();
  if (kids.empty()) return;
  std::map<int, int> col_w, row_h;
  std::set<int> col_exp, row_exp;
  for (int i = 0; i < int(kids.size()); ++i) {
    int row = i / _columns, col = i % _columns;
    Control* c = kids[i];
    Vector2 m = c->get_combined_minimum_size();
    col_w[col] = std::max(col_w[col], int(m.x));
    row_h[row] = std::max(row_h[row], int(m.y));
    if (c->get_h_size_flags() & SIZE_EXPAND) col_exp.insert(col);
    if (c->get_v_size_flags() & SIZE_EXPAND) row_exp.insert(row);
  }
  int max_col = std::min(int(kids.size()), _columns);
  int max_row = (int(kids.size()) + _columns - 1) / _columns;
  int hsep = get_theme_constant("h_separation"), vsep = get_theme_constant("v_separation");
  int rem_x = int(get_size().x), rem_y = int(get_size().y);
  // Expanded lines stay in the remainder, since share() divides the whole space they may fill,
  // their minimums included.
  for (auto& [k, w] : col_w)
    if (!col_exp.count(k)) rem_x -= w;
  for (auto& [k, h] : row_h)
    if (!row_exp.count(k)) rem_y -= h;
  rem_x -= hsep * std::max(max_col - 1, 0);
  rem_y -= vsep * std::max(max_row - 1, 0);
  int col_each, col_spare, row_each, row_spare;
  share(col_exp, col_w, rem_x, col_each, col_spare);
  share(row_exp, row_h, rem_y, row_each, row_spare);

  auto col_size = [&](int col) {
    if (!col_exp.count(col)) return col_w[col];
    // n is the rank among the expanded columns, not the column number. 100 pixels over three
    // columns give 33 each and 1 spare, so only rank 0 gets 34.
    int n = int(std::distance(col_exp.begin(), col_exp.find(col)));
    return col_each + (n < col_spare ? 1 : 0);
  };
  auto row_size = [&](int row) {
    if (!row_exp.count(row)) return row_h[row];
    int n = int(std::distance(row_exp.begin(), row_exp.find(row)));
    return row_each + (n < row_spare ? 1 : 0);
  };
  int col_ofs = 0, row_ofs = 0;
  for (int i = 0; i < int(kids.size()); ++i) {
    int row = i / _columns, col = i % _columns;
    if (col == 0) {
      col_ofs = 0;
      if (row > 0) row_ofs += row_size(row - 1) + vsep;
    }
    Vector2 s(float(col_size(col)), float(row_size(row)));
    fit_child_in_rect(kids[i], Rect2(Vector2(float(col_ofs), float(row_ofs)), s));
    col_ofs += int(s.x) + hsep;
  }
}

}  // namespace engine
