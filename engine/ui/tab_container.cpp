/*
 * Shows one child page at a time below a row of tabs that it measures, draws and hit-tests itself.
 * A tab index is a position in the list _pages rebuilds from the children on each call, while
 * titles and flags are kept by page instance id, so they follow a page when children are
 * reordered. A click finds its tab by point and goes to set_current_tab, which sorts at once;
 * _sort_children repairs the current index, shows that page and hides the rest. Drawing, hit
 * testing and the minimum size share the same width and height helpers, so they agree on where
 * tabs are.
 */
#include "engine/ui/tab_container.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/text/font.h"

namespace engine {

TabContainer::TabContainer(std::string name) : Container(std::move(name)) { set_mouse_filter(MouseFilter::Stop); }

// Children that are not controls, or are set as top level, get no tab, so a tab index can differ
// from the child index: with a plain node as the first child, tab 0 is child 1.
std::vector<Control*> TabContainer::_pages() const {
  std::vector<Control*> out;
  for (int i = 0, n = get_child_count(); i < n; ++i)
    if (auto* c = dynamic_cast<Control*>(get_child(i)); c && !c->is_set_as_top_level()) out.push_back(c);
  return out;
}

int TabContainer::get_tab_count() const { return int(_pages().size()); }

Control* TabContainer::get_tab_control(int index) const {
  auto pages = _pages();
  return index >= 0 && index < int(pages.size()) ? pages[index] : nullptr;
}

int TabContainer::get_tab_idx_from_control(const Control* c) const {
  auto pages = _pages();
  auto it = std::find(pages.begin(), pages.end(), c);
  return it == pages.end() ? -1 : int(it - pages.begin());
}

// Null for a bad index, and also for a page that was never given a title or flag; callers read the
// latter as the defaults.
const TabContainer::TabInfo* TabContainer::_info(int index) const {
  Control* c = get_tab_control(index);
  if (!c) return nullptr;
  auto it = _tabs.find(c->instance_id());
  return it == _tabs.end() ? nullptr : &it->second;
}

// Creates the entry on first use. The index must name an existing page, as the pointer is used
// unchecked; the setters test it first.
TabContainer::TabInfo& TabContainer::_info_mut(int index) { return _tabs[get_tab_control(index)->instance_id()]; }

// Disabled and hidden tabs are accepted here; the disabled flag only holds back clicks, in
// _gui_input.
void TabContainer::set_current_tab(int index) {
  if (index < 0 || index >= get_tab_count()) return;
  if (index == _current) return;
  _previous = _current;
  _current = index;
  // Sorted before the signal goes out, so that handlers of tab_changed run after the pages have
  // switched.
  sort_now();
  tab_changed.emit(index);
}

void TabContainer::set_tab_title(int index, std::string title) {
  if (!get_tab_control(index)) return;
  _info_mut(index).title = std::move(title);
  update_minimum_size();
  queue_redraw();
}

std::string TabContainer::get_tab_title(int index) const {
  // An empty title counts as unset, so setting one brings back the page's name.
  if (auto* i = _info(index); i && !i->title.empty()) return i->title;
  Control* c = get_tab_control(index);
  return c ? c->get_name() : std::string();
}

void TabContainer::set_tab_disabled(int index, bool d) {
  if (!get_tab_control(index)) return;
  _info_mut(index).disabled = d;
  queue_redraw();
}

bool TabContainer::is_tab_disabled(int index) const {
  auto* i = _info(index);
  return i && i->disabled;
}

void TabContainer::set_tab_hidden(int index, bool h) {
  if (!get_tab_control(index)) return;
  _info_mut(index).hidden = h;
  update_minimum_size();
  queue_redraw();
}

bool TabContainer::is_tab_hidden(int index) const {
  auto* i = _info(index);
  return i && i->hidden;
}

void TabContainer::set_tabs_visible(bool v) {
  _tabs_visible = v;
  update_minimum_size();
  // The page area starts at the bar's height, which is 0 without tabs, so the pages need a new
  // layout and not just a redraw.
  queue_sort();
}

float TabContainer::_tab_width(int index) const {
  auto font = get_theme_font("font");
  int size = get_theme_font_size("font_size");
  float w = font ? font->variant(size, 0)->string_width_utf8(get_tab_title(index)) : 0;
  // Hover plays no part in measuring, so moving the pointer over a tab does not change its width
  // and shift its neighbours.
  const char* style = index == _current ? "tab_selected" : "tab_unselected";
  if (auto s = get_theme_stylebox(style)) w += s->get_minimum_size().x;
  return w;
}

float TabContainer::get_tab_bar_height() const {
  if (!_tabs_visible) return 0;
  auto font = get_theme_font("font");
  int size = get_theme_font_size("font_size");
  float h = font ? font->variant(size, 0)->line_height() : 0;
  // The tallest of the four styles counts, so the bar keeps its height as tabs change state: a
  // line height of 16 with style heights 6, 8, 6 and 4 gives 24.
  float style_h = 0;
  for (const char* n : {"tab_selected", "tab_unselected", "tab_hovered", "tab_disabled"})
    if (auto s = get_theme_stylebox(n)) style_h = std::max(style_h, s->get_minimum_size().y);
  return h + style_h;
}

Rect2 TabContainer::get_tab_rect(int index) const {
  if (!_tabs_visible || index < 0 || index >= get_tab_count() || is_tab_hidden(index)) return Rect2();
  float x = 0, sep = float(get_theme_constant("h_separation"));
  // Hidden tabs take neither width nor separation. Shown tabs 40 and 50 wide with a separation of
  // 4 put the second at x 44 and a third at 98.
  for (int i = 0; i < index; ++i)
    if (!is_tab_hidden(i)) x += _tab_width(i) + sep;
  return Rect2(x, 0, _tab_width(index), get_tab_bar_height());
}

int TabContainer::get_tab_idx_at_point(Vector2 local) const {
  for (int i = 0, n = get_tab_count(); i < n; ++i)
    if (get_tab_rect(i).has_point(local)) return i;
  return -1;
}

Vector2 TabContainer::_get_minimum_size() const {
  Vector2 m;
  // Every page counts, not just the current one, so the space kept for pages does not depend on
  // which is shown.
  for (Control* c : _pages()) {
    Vector2 cm = c->get_combined_minimum_size();
    m.x = std::max(m.x, cm.x);
    m.y = std::max(m.y, cm.y);
  }
  if (auto s = get_theme_stylebox("panel")) m += s->get_minimum_size();
  float tabs_w = 0, sep = float(get_theme_constant("h_separation"));
  int shown = 0;
  for (int i = 0, n = get_tab_count(); i < n; ++i)
    if (!is_tab_hidden(i)) {
      // Separation goes before each shown tab but the first: three tabs of 40 with 4 between them
      // need 128.
      tabs_w += _tab_width(i) + (shown++ ? sep : 0);
    }
  if (_tabs_visible) m.x = std::max(m.x, tabs_w);
  m.y += get_tab_bar_height();
  return m;
}

void TabContainer::_sort_children() {
  auto pages = _pages();
  // Forget the captions of pages that left.
  for (auto it = _tabs.begin(); it != _tabs.end();) {
    bool present = std::any_of(pages.begin(), pages.end(), [&](Control* c) { return c->instance_id() == it->first; });
    // erase returns the following iterator, so the loop moves on exactly once either way.
    it = present ? std::next(it) : _tabs.erase(it);
  }
  if (pages.empty()) {
    _current = -1;
    return;
  }
  // The first page to arrive turns -1 into 0; when the last of three pages leaves while current, 2
  // becomes 1. Neither emits tab_changed.
  if (_current < 0 || _current >= int(pages.size())) _current = std::clamp(_current, 0, int(pages.size()) - 1);
  Rect2 area(0, get_tab_bar_height(), get_size().x, get_size().y - get_tab_bar_height());
  if (auto s = get_theme_stylebox("panel")) area = s->content_rect(area);
  for (int i = 0; i < int(pages.size()); ++i) {
    pages[i]->set_visible(i == _current);
    // Only the shown page is fitted; another gets its rect in the sort that makes it current.
    if (i == _current) fit_child_in_rect(pages[i], area);
  }
}

void TabContainer::_gui_input(InputEvent& e) {
  Vector2 local(e.local_x, e.local_y);
  if (e.type == InputType::MouseMotion) {
    int h = get_tab_idx_at_point(local);
    // Redraws when the pointer enters another tab, not on each motion event; a point off the tabs
    // gives -1 and clears the hover.
    if (h != _hovered) {
      _hovered = h;
      queue_redraw();
    }
    return;
  }
  if (e.type == InputType::MouseButton && e.pressed && e.button == MOUSE_LEFT) {
    int idx = get_tab_idx_at_point(local);
    if (idx < 0) return;
    accept_event();
    tab_clicked.emit(idx);
    // A disabled tab still takes the event and emits tab_clicked, but goes no further. On a real
    // switch the order is tab_clicked, tab_changed, tab_selected.
    if (is_tab_disabled(idx)) return;
    set_current_tab(idx);
    tab_selected.emit(idx);
  }
}

void TabContainer::_draw(DrawList& list) {
  float bar = get_tab_bar_height();
  // Drawn even without tabs: the bar is then 0 high and the panel covers the whole control.
  if (auto s = get_theme_stylebox("panel")) s->draw(list, Rect2(0, bar, get_size().x, get_size().y - bar));
  if (!_tabs_visible) return;
  auto font = get_theme_font("font");
  int size = get_theme_font_size("font_size");
  auto scaled = font ? font->variant(size, 0) : nullptr;
  for (int i = 0, n = get_tab_count(); i < n; ++i) {
    if (is_tab_hidden(i)) continue;
    const char* style = "tab_unselected";
    const char* color = "font_unselected_color";
    // Disabled wins over current, and current over hovered, so pointing at either of those does
    // not change its look.
    if (is_tab_disabled(i)) style = "tab_disabled", color = "font_disabled_color";
    else if (i == _current) style = "tab_selected", color = "font_selected_color";
    else if (i == _hovered) style = "tab_hovered", color = "font_hovered_color";
    Rect2 r = get_tab_rect(i);
    Rect2 content = r;
    if (auto s = get_theme_stylebox(style)) {
      s->draw(list, r);
      content = s->content_rect(r);
    }
    if (scaled)
      list.draw_text(scaled, {content.position.x, content.position.y + scaled->ascent()}, get_tab_title(i), size,
                     get_theme_color(color));
  }
}

}  // namespace engine
