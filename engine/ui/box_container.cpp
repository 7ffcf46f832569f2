#include "engine/ui/box_container.h"

#include <algorithm>

namespace engine {

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), _vertical(vertical) {}

void BoxContainer::set_vertical(bool v) {
  if (v == _vertical) return;
  _vertical = v;
  update_minimum_size();
  queue_sort();
}

void BoxContainer::set_alignment(BoxAlignment a) {
  if (a == _alignment) return;
  _alignment = a;
  queue_sort();
}

Vector2 BoxContainer::_get_minimum_size() const {
  Vector2 m;
  int sep = get_separation();
  bool first = true;
  for (Control* c : get_sortable_children()) {
    Vector2 cm = c->get_combined_minimum_size();
    if (_vertical) {
      m.x = std::max(m.x, cm.x);
      m.y += cm.y + (first ? 0 : sep);
    } else {
      m.y = std::max(m.y, cm.y);
      m.x += cm.x + (first ? 0 : sep);
    }
    first = false;
  }
  return m;
}

void BoxContainer::_sort_children() {
  struct Slot {
    Control* c;
    int min;
    int final_size;
    bool stretch;
  };
  std::vector<Control*> kids = get_sortable_children();
  if (kids.empty()) return;
  std::vector<Slot> slots;
  slots.reserve(kids.size());
  int sep = get_separation();
  int stretch_min = 0, stretch_avail = 0;
  float ratio_total = 0;
  for (Control* c : kids) {
    Vector2 cm = c->get_combined_minimum_size();
    int size = int(_vertical ? cm.y : cm.x);
    bool stretch = (_vertical ? c->get_v_size_flags() : c->get_h_size_flags()) & SIZE_EXPAND;
    slots.push_back({c, size, size, stretch});
    stretch_min += size;
    if (stretch) {
      stretch_avail += size;
      ratio_total += c->get_stretch_ratio();
    }
  }
  Vector2 own = get_size();
  int axis = int(_vertical ? own.y : own.x);
  int stretch_max = axis - (int(slots.size()) - 1) * sep;
  int stretch_diff = std::max(0, stretch_max - stretch_min);
  stretch_avail += stretch_diff;

  // Share the space by ratio; a child whose share is below its minimum keeps
  // the minimum and the rest is shared again among the others.
  bool has_stretched = false;
  while (ratio_total > 0) {
    has_stretched = true;
    bool refit = true;
    float error = 0;
    for (Slot& s : slots) {
      if (!s.stretch) continue;
      float share = stretch_avail * s.c->get_stretch_ratio() / ratio_total;
      error += share - int(share);
      if (share < s.min) {
        s.stretch = false;
        ratio_total -= s.c->get_stretch_ratio();
        refit = false;
        stretch_avail -= s.min;
        s.final_size = s.min;
        break;
      }
      s.final_size = int(share);
      if (error >= 1) {
        s.final_size += 1;
        error -= 1;
      }
    }
    if (refit) break;
  }

  int ofs = 0;
  if (!has_stretched) {
    if (_alignment == BoxAlignment::Center) ofs = stretch_diff / 2;
    else if (_alignment == BoxAlignment::End) ofs = stretch_diff;
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    Slot& s = slots[i];
    if (i > 0) ofs += sep;
    int from = ofs, to = ofs + s.final_size;
    // The last expanding child takes any rounding remainder.
    if (s.stretch && i == slots.size() - 1) to = axis;
    int size = to - from;
    Rect2 r = _vertical ? Rect2(0, float(from), own.x, float(size)) : Rect2(float(from), 0, float(size), own.y);
    fit_child_in_rect(s.c, r);
    ofs = to;
  }
}

}  // namespace engine
