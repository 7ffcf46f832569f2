/*
 * Shows one school of the talent tree at a time, with a SkillCell child for each skill and the row
 * bands, labels and arrows drawn behind by the control itself. New data, another school or a
 * changed column count lead to _rebuild, which discards the cells and computes everything again
 * through TalentLayout; _draw only reads what it left. Presses on the cells are passed on as the
 * tree's own signals with the skill id, so listeners need not reconnect after a rebuild.
 */
#include "client/windows/skills/talent_tree.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/skill_icon_frame.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Vector2;

TalentTree::TalentTree(bool touch) : engine::Control("TalentTree"), _touch(touch) {
  set_mouse_filter(engine::MouseFilter::Pass);
}

void TalentTree::set_data(TalentInput input) {
  _in = std::move(input);
  _rebuild();
}

// May be called on each resize: the cells are rebuilt only when the new width changes the column
// count. The width is kept in any case for the next rebuild.
void TalentTree::fit(float width) {
  _width = width;
  const float parent = get_parent_control() ? get_parent_control()->get_size().x : 0;
  const int cols = TalentLayout::calc_cols(width, parent, _cols, _touch);
  if (cols != _cols && !_in.skills.empty()) _rebuild();
}

void TalentTree::set_school(int index) {
  _school = index;
  _rebuild();
}

// Changes the frames in place, without a rebuild, and stores the id so that the next rebuild marks
// the same cell.
void TalentTree::set_selected(const std::string& id) {
  _in.selected = id;
  for (auto& [cid, c] : _cells) c->frame()->set_selected(cid == id);
}

// Null when the skill is not in the school shown. The pointer is good only until the next rebuild,
// which frees the cells.
SkillCell* TalentTree::cell(const std::string& id) const {
  auto it = _cells.find(id);
  return it == _cells.end() ? nullptr : it->second;
}

void TalentTree::_rebuild() {
  ++_rebuilds;
  for (auto& [id, c] : _cells) c->free();
  _cells.clear();
  _arrows.clear();
  _layout = {};
  const float parent = get_parent_control() ? get_parent_control()->get_size().x : 0;
  _cols = TalentLayout::calc_cols(_width, parent, _cols, _touch);
  _set = TalentLayout::make_groups(_in.skills, _in.exclusive_ids, _in.subclasses, _in.current_subclass, _in.class_title);
  // Without schools a small minimum size is set, and the redraw wipes the old rows and arrows.
  // _school is left as it is, so the choice survives until data comes.
  if (_set.groups.empty()) {
    set_custom_minimum_size({10, 10});
    queue_redraw();
    return;
  }
  // The number of schools can shrink with new data: index 5 with three schools becomes 2.
  _school = std::clamp(_school, 0, int(_set.groups.size()) - 1);
  const SchoolGroup& g = _set.groups[size_t(_school)];
  _color = g.color;
  _layout = TalentLayout::layout_group(g.skills, _cols);
  // Points into _set, which stays unchanged for the rest of this method. Each placed id comes from
  // g.skills, so the lookup below finds an entry.
  std::map<std::string, const SkillTreeEntry*> own;
  for (const SkillTreeEntry& s : g.skills) own[s.id] = &s;
  for (const PlacedCell& p : _layout.cells) {
    SkillTreeEntry copy = *own[p.id];
    // Uses the lookup of all schools, so a prerequisite from another school is still named on the
    // cell although no arrow leads to it.
    if (auto parent_it = _set.lookup.find(copy.parent()); !copy.parent().empty() && parent_it != _set.lookup.end()) {
      copy.prereq_name = parent_it->second.display_name();
      copy.prereq_learned = parent_it->second.learned;
    }
    // Learned wins over can_learn, so a skill that can still rise in rank counts as learned.
    const std::string state = copy.learned ? "learned" : copy.can_learn ? "available" : "blocked";
    auto* cell = add_child<SkillCell>(_touch);
    cell->set_name("Cell_" + p.id);
    cell->setup(copy, state, _in.points > 0, copy.id == _in.selected, !_touch);
    cell->set_position(TalentLayout::cell_position(p, _touch));
    cell->pressed.connect(this, [this](const std::string& id) { skill_pressed.emit(id); });
    cell->plus_pressed.connect(this, [this](const std::string& id) { plus_pressed.emit(id); });
    cell->minus_pressed.connect(this, [this](const std::string& id) { minus_pressed.emit(id); });
    _cells[p.id] = cell;
  }
  _arrows = TalentLayout::arrows(_layout, g.skills, _set.lookup, _touch);
  // Only the height is asked of the scroll area: the width is its own, and sets the columns.
  const Vector2 size = TalentLayout::size(_cols, int(_layout.row_levels.size()), _touch);
  set_custom_minimum_size({0, size.y});
  set_size(size);
  queue_redraw();
}

// Row positions use the same padding and cell height as cell_position, so the bands and labels
// line up with the cells. Each second row is shaded, starting with the first.
void TalentTree::_draw(engine::DrawList& list) {
  const Vector2 size = get_size();
  const float ch = TalentLayout::cell_h(_touch);
  const auto font = get_theme_font("font", "Label");
  for (size_t r = 0; r < _layout.row_levels.size(); ++r) {
    const float top = TalentLayout::PAD + float(r) * ch;
    if (r % 2 == 0) list.draw_rect(engine::Rect2(0, top, size.x, ch), Palette::BG_PANEL.with_alpha(0.55f));
    // A repeated level has an empty label and is skipped, as are all labels when the theme gives
    // no font.
    if (font && !_layout.labels[r].empty())
      list.draw_text(font->variant(16, 0), {8, top + 28}, _layout.labels[r], 16, Palette::GOLD);
  }
  if (!_layout.row_levels.empty())
    list.draw_line({TalentLayout::GUTTER, 0}, {TalentLayout::GUTTER, size.y}, _color.with_alpha(0.45f), 2);
  for (const TreeArrow& a : _arrows) {
    const Color c = a.lit ? Palette::GOLD_BRIGHT : Color(0.45f, 0.40f, 0.34f, 0.95f);
    // The line goes down to 9 above the follower, sideways, then down again. It stops 5 above the
    // cell, inside the head, which spans from 8 to 1 above it, so no gap shows and the tip stays
    // sharp.
    const float knee = a.to.y - 9;
    list.draw_polyline({a.from, {a.from.x, knee}, {a.to.x, knee}, {a.to.x, a.to.y - 5}}, c, 2);
    list.draw_colored_polygon({{a.to.x, a.to.y - 1}, {a.to.x - 5, a.to.y - 8}, {a.to.x + 5, a.to.y - 8}}, c);
  }
}

}  // namespace client
