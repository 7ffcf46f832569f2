/*
 * Keeps a button caption in step with one item of a child PopupMenu. The menu owns the items, and
 * this class stores just the index _selected and copies that item's text and icon into the
 * caption. A press opens or closes the menu, whose index_pressed signal returns through _picked()
 * to select() and then out as item_selected.
 */
#include "engine/ui/option_button.h"

#include <cmath>

#include "engine/render/texture.h"

namespace engine {

OptionButton::OptionButton(std::string name) : Button(std::move(name)) {
  static const bool registered = (Theme::set_class_base("OptionButton", "Button"), true);
  (void)registered;
  set_clip_text(true);
  set_text_overrun_behavior(TextOverrun::Ellipsis);
  set_text_alignment(HAlignment::Left);
  // Opening on the press lets the matching release land on the menu, which ignores a release whose
  // press began elsewhere.
  set_action_mode(ButtonActionMode::Press);
  _popup = add_child<PopupMenu>("Popup");
  _popup->index_pressed.connect(this, [this](int index) { _picked(index); });
}

int OptionButton::add_item(std::string text, int id) {
  int i = _popup->add_item(std::move(text), id);
  // With nothing selected, the new item becomes the caption; after a leading separator that is
  // index 1.
  if (_selected < 0) select(i);
  update_minimum_size();
  return i;
}

int OptionButton::add_icon_item(std::shared_ptr<Texture> icon, std::string text, int id) {
  int i = _popup->add_icon_item(std::move(icon), std::move(text), id);
  if (_selected < 0) select(i);
  update_minimum_size();
  return i;
}

void OptionButton::add_separator(std::string label) { _popup->add_separator(std::move(label)); }

void OptionButton::clear() {
  _popup->clear();
  _selected = -1;
  _refresh_caption();
}

void OptionButton::remove_item(int index) {
  if (index < 0 || index >= get_item_count()) return;
  _popup->remove_item(index);
  // The index follows its item: with 3 selected, removing 1 gives 2. No signal is sent.
  if (_selected == index) _selected = get_item_count() > 0 ? 0 : -1;
  else if (_selected > index) --_selected;
  _refresh_caption();
}

void OptionButton::set_item_text(int index, std::string text) {
  _popup->set_item_text(index, std::move(text));
  if (index == _selected) _refresh_caption();
}

void OptionButton::set_item_icon(int index, std::shared_ptr<Texture> icon) {
  _popup->set_item_icon(index, std::move(icon));
  if (index == _selected) _refresh_caption();
}

void OptionButton::select(int index) {
  const PopupMenu::Item* it = _popup->get_item(index);
  // A separator or an index past the end leaves the selection as it was, while -1 gets through and
  // empties the caption.
  if (index >= 0 && (!it || it->separator)) return;
  _selected = index;
  _refresh_caption();
}

void OptionButton::_refresh_caption() {
  const PopupMenu::Item* it = _popup->get_item(_selected);
  set_text(it ? it->text : std::string());
  set_button_icon(it ? it->icon : nullptr);
}

void OptionButton::_picked(int index) {
  if (index == _selected) return;
  // Selecting first lets a listener of item_selected read the new index from get_selected().
  select(index);
  item_selected.emit(index);
}

void OptionButton::show_popup() {
  const Rect2 r = get_global_rect();
  _popup->set_custom_minimum_size(Vector2(r.size.x, 0));
  _popup->popup(Rect2(Vector2(r.position.x, r.end().y), Vector2(r.size.x, 0)));
  // This has to follow popup(), which resets the focused row through _about_to_popup().
  _popup->set_focused_item(_selected);
}

void OptionButton::_pressed() {
  if (_popup->is_open()) {
    _popup->hide_popup();
    return;
  }
  show_popup();
}

float OptionButton::_reserved_right() const {
  auto arrow = get_theme_icon("arrow");
  float w = arrow ? arrow->size().x : 0;
  // An arrow 16 wide with a margin of 4 reserves 20; without an arrow the margin is dropped too.
  return w > 0 ? w + std::max(0, get_theme_constant("arrow_margin")) : 0;
}

void OptionButton::_draw(DrawList& list) {
  Button::_draw(list);
  if (auto arrow = get_theme_icon("arrow")) {
    StyleBoxPtr style = get_theme_stylebox("normal");
    const Rect2 rect({}, get_size());
    const Rect2 content = style ? style->content_rect(rect) : rect;
    Vector2 pos(content.end().x - arrow->size().x, std::floor(content.position.y + (content.size.y - arrow->size().y) * 0.5f));
    list.draw_texture(arrow, pos, get_current_icon_color());
  }
}

}  // namespace engine
