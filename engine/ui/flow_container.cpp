/*
 * Lays children out in lines that wrap. _sort_children first splits the children greedily into
 * lines, then places one line after another. The size across the lines depends on how they
 * wrapped, which is known only after a sort, so the sort caches that extent and _get_minimum_size
 * reports it. Until the first sort the extent is 0.
 */
#include "engine/ui/flow_container.h"

#include <algorithm>

namespace engine {

FlowContainer::FlowContainer(bool vertical, std::string name) : Container(std::move(name)), _vertical(vertical) {}

void FlowContainer::set_alignment(FlowAlignment a) {
  if (a == _alignment) return;
  _alignment = a;
  // Alignment only shifts children inside a line, so a new sort is enough and the minimum size
  // stays.
  queue_sort();
}

Vector2 FlowContainer::_get_minimum_size() const {
  float widest = 0;
  for (Control* c : get_sortable_children()) {
    Vector2 m = c->get_combined_minimum_size();
    widest = std::max(widest, _vertical ? m.y : m.x);
  }
  return _vertical ? Vector2(_cached_extent, widest) : Vector2(widest, _cached_extent);
}

void FlowContainer::_sort_children() {
  std::vector<Control*> kids = get_sortable_children();
  // "along" is the wrapping direction, "across" the direction lines stack in.
  float along_sep = float(get_theme_constant(_vertical ? "v_separation" : "h_separation"));
  float across_sep = float(get_theme_constant(_vertical ? "h_separation" : "v_separation"));
  float limit = _vertical ? get_size().y : get_size().x;
  auto along = [&](Vector2 v) { return _vertical ? v.y : v.x; };
  auto across = [&](Vector2 v) { return _vertical ? v.x : v.y; };

  struct Line {
    size_t first, count;
    float thickness, length, ratio_total;
  };
  std::vector<Line> lines;
  Line cur{0, 0, 0, 0, 0};
  float ofs = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 m = kids[i]->get_combined_minimum_size();
    // ofs already includes the separation after the last child. With limit 100, separation 4 and
    // three children of 40, the third would end at 88 + 40 = 128, so it opens a new line and the
    // first gets length 88 - 4 = 84. The count test gives an oversized child its own line instead
    // of closing an empty one.
    if (cur.count > 0 && ofs + along(m) > limit) {
      cur.length = ofs - along_sep;
      lines.push_back(cur);
      cur = Line{i, 0, 0, 0, 0};
      ofs = 0;
    }
    cur.thickness = std::max(cur.thickness, across(m));
    int flags = _vertical ? kids[i]->get_v_size_flags() : kids[i]->get_h_size_flags();
    if (flags & SIZE_EXPAND) cur.ratio_total += kids[i]->get_stretch_ratio();
    ofs += along(m) + along_sep;
    ++cur.count;
  }
  if (cur.count > 0) {
    cur.length = ofs - along_sep;
    lines.push_back(cur);
  }

  float line_ofs = 0;
  for (const Line& line : lines) {
    float spare = std::max(0.0f, limit - line.length);
    float pos = 0;
    if (line.ratio_total <= 0) {
      if (_alignment == FlowAlignment::Center) pos = std::floor(spare / 2);
      else if (_alignment == FlowAlignment::End) pos = spare;
    }
    for (size_t k = line.first; k < line.first + line.count; ++k) {
      Control* c = kids[k];
      Vector2 m = c->get_combined_minimum_size();
      float len = along(m);
      int flags = _vertical ? c->get_v_size_flags() : c->get_h_size_flags();
      // A spare of 16 between ratios 1 and 3 adds 4 and 12.
      if ((flags & SIZE_EXPAND) && line.ratio_total > 0) len += spare * c->get_stretch_ratio() / line.ratio_total;
      Rect2 r = _vertical ? Rect2(line_ofs, pos, line.thickness, len) : Rect2(pos, line_ofs, len, line.thickness);
      fit_child_in_rect(c, r);
      pos += len + along_sep;
    }
    line_ofs += line.thickness + across_sep;
  }
  _line_count = int(lines.size());
  float extent = lines.empty() ? 0 : line_ofs - across_sep;
  // Only a changed extent is reported, so a sort with the same result does not ask for another
  // layout.
  if (extent != _cached_extent) {
    _cached_extent = extent;
    update_minimum_size();
  }
}

}  // namespace engine
