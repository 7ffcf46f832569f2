#pragma once
#include "engine/ui/button.h"
#include "engine/ui/popup_menu.h"

namespace engine {

// A button showing one of several items; pressing it opens the list as a
// PopupMenu under the button. Picking a different item emits
// item_selected(index); select() from code emits nothing. The caption (the
// selected item's text and icon) is cut to the button's width.
//
// Theme (type "OptionButton", base "Button"): icon arrow; constant
// arrow_margin; the rest as Button.
class OptionButton : public Button {
 public:
  explicit OptionButton(std::string name = {});
  std::string_view get_class() const override { return "OptionButton"; }

  // id -1 takes the index. Returns the index.
  int add_item(std::string text, int id = -1);
  int add_icon_item(std::shared_ptr<Texture> icon, std::string text, int id = -1);
  void add_separator(std::string label = {});
  void clear();
  void remove_item(int index);

  int get_item_count() const { return _popup->get_item_count(); }
  std::string get_item_text(int index) const { return _popup->get_item_text(index); }
  void set_item_text(int index, std::string text);
  void set_item_icon(int index, std::shared_ptr<Texture> icon);
  int get_item_id(int index) const { return _popup->get_item_id(index); }
  int get_item_index(int id) const { return _popup->get_item_index(id); }
  void set_item_disabled(int index, bool on) { _popup->set_item_disabled(index, on); }
  bool is_item_disabled(int index) const { return _popup->is_item_disabled(index); }

  // -1 selects nothing. No signal.
  void select(int index);
  int get_selected() const { return _selected; }
  int get_selected_id() const { return get_item_id(_selected); }

  PopupMenu* get_popup() const { return _popup; }
  // Opens the list under the button.
  void show_popup();

  Signal<int> item_selected;

 protected:
  void _pressed() override;
  float _reserved_right() const override;
  void _draw(DrawList& list) override;

 private:
  void _picked(int index);
  void _refresh_caption();

  PopupMenu* _popup = nullptr;  // owned as a child
  int _selected = -1;
};

}  // namespace engine
