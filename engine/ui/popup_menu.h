#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/popup.h"
#include "engine/ui/themed_font.h"

namespace engine {

class Texture;

// A list of choices in a popup: items with ids, icons, separators and
// optional check marks. A click on an item (on release) emits id_pressed
// and index_pressed and closes the menu; disabled items and separators do
// nothing. Up/Down/Enter work while open.
//
// Theme (type "PopupMenu"): styles panel, hover, separator; colours
// font_color, font_hover_color, font_disabled_color, font_separator_color;
// constants v_separation, h_separation, item_start_padding,
// item_end_padding; icons checked, unchecked, radio_checked,
// radio_unchecked; font, font_size.
class PopupMenu : public Popup {
 public:
  struct Item {
    std::string text;
    int id = -1;
    std::shared_ptr<Texture> icon;
    bool separator = false;
    bool disabled = false;
    bool checkable = false;
    bool radio = false;
    bool checked = false;
    std::string tooltip;
  };

  explicit PopupMenu(std::string name = {});
  std::string_view get_class() const override { return "PopupMenu"; }

  // id -1 takes the item's index. Return the new item's index.
  int add_item(std::string text, int id = -1);
  int add_icon_item(std::shared_ptr<Texture> icon, std::string text, int id = -1);
  int add_check_item(std::string text, int id = -1);
  int add_radio_check_item(std::string text, int id = -1);
  int add_separator(std::string label = {});
  void remove_item(int index);
  void clear();

  int get_item_count() const { return static_cast<int>(_items.size()); }
  const Item* get_item(int index) const;
  int get_item_id(int index) const;
  int get_item_index(int id) const;  // -1 when absent
  std::string get_item_text(int index) const;
  void set_item_text(int index, std::string text);
  void set_item_icon(int index, std::shared_ptr<Texture> icon);
  void set_item_disabled(int index, bool on);
  bool is_item_disabled(int index) const;
  void set_item_checked(int index, bool on);
  bool is_item_checked(int index) const;
  void set_item_tooltip(int index, std::string text);

  void set_hide_on_item_selection(bool on) { _hide_on_item = on; }
  void set_hide_on_checkable_item_selection(bool on) { _hide_on_checkable = on; }

  // The item under a local point (-1 for none, separators and padding).
  int get_item_at_position(Vector2 local) const;
  Rect2 get_item_rect(int index) const;
  int get_focused_item() const { return _hover; }
  void set_focused_item(int index);
  // Acts as a click on the item would.
  void activate_item(int index);

  Signal<int> id_pressed;
  Signal<int> index_pressed;

  void _gui_input(InputEvent& event) override;
  Vector2 _get_minimum_size() const override;
  std::string get_tooltip(Vector2 local) const override;
  void _theme_changed() override;
  void _resized() override { queue_redraw(); }

 protected:
  void _draw(DrawList& list) override;
  void _about_to_popup() override;

 private:
  int _add(Item item);
  float _row_height(const Item& item) const;
  float _check_width() const;
  float _icon_width() const;
  void _changed();

  std::vector<Item> _items;
  int _hover = -1;
  bool _hide_on_item = true;
  bool _hide_on_checkable = true;
  bool _pressed_inside = false;
  ThemedFont _font;
};

}  // namespace engine
