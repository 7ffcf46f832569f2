#pragma once
#include <map>

#include "engine/ui/container.h"

namespace engine {

// Pages (its child controls) behind a row of tabs; only the current page is
// shown, laid over the "panel" style's content area below the tabs. Tab
// captions: a title when set, otherwise the page's name. Tab looks per
// state: styles "tab_selected", "tab_unselected", "tab_hovered",
// "tab_disabled" and colours "font_selected_color", "font_unselected_color",
// "font_hovered_color", "font_disabled_color"; "panel" may be flat or empty.
class TabContainer : public Container {
 public:
  explicit TabContainer(std::string name = {});
  std::string_view get_class() const override { return "TabContainer"; }
  bool is_plain_layout_container() const override { return false; }

  int get_tab_count() const;
  int get_current_tab() const { return _current; }
  // Out of range is ignored; emits tab_changed when it changes.
  void set_current_tab(int index);
  int get_previous_tab() const { return _previous; }
  Control* get_tab_control(int index) const;
  Control* get_current_tab_control() const { return get_tab_control(_current); }
  int get_tab_idx_from_control(const Control* c) const;

  void set_tab_title(int index, std::string title);
  std::string get_tab_title(int index) const;
  void set_tab_disabled(int index, bool disabled);
  bool is_tab_disabled(int index) const;
  void set_tab_hidden(int index, bool hidden);
  bool is_tab_hidden(int index) const;
  void set_tabs_visible(bool v);
  bool are_tabs_visible() const { return _tabs_visible; }

  // Tab under a local point, -1 if none.
  int get_tab_idx_at_point(Vector2 local) const;
  Rect2 get_tab_rect(int index) const;
  float get_tab_bar_height() const;

  Signal<int> tab_changed;   // the new current tab
  Signal<int> tab_selected;  // also when the current tab is clicked again
  Signal<int> tab_clicked;

  Vector2 _get_minimum_size() const override;
  void _gui_input(InputEvent& e) override;

 protected:
  void _sort_children() override;
  void _draw(DrawList& list) override;

 private:
  struct TabInfo {
    std::string title;
    bool disabled = false;
    bool hidden = false;
  };
  std::vector<Control*> _pages() const;
  const TabInfo* _info(int index) const;
  TabInfo& _info_mut(int index);
  float _tab_width(int index) const;

  int _current = -1;
  int _previous = -1;
  int _hovered = -1;
  bool _tabs_visible = true;
  std::map<uint64_t, TabInfo> _tabs;  // by page instance id
};

}  // namespace engine
