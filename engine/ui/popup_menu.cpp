/*
 * Lays out, draws and runs a vertical list of choices inside a Popup. The _items vector is the
 * only store, and an index is a position in it, so removing an item renumbers those after it.
 * Measuring, hit testing and drawing share _row_height(), _check_width() and _icon_width(), which
 * have to agree or clicks would miss the drawn rows. Mouse, touch and keys all move _hover, and a
 * choice goes through activate_item(), which updates the check mark, closes the menu if so set,
 * and then emits the signals.
 */
#include "engine/ui/popup_menu.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_map.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace engine {

PopupMenu::PopupMenu(std::string name) : Popup(std::move(name)) {
  static const bool registered = (Theme::set_class_base("PopupMenu", "Popup"), true);
  (void)registered;
  mouse_exited.connect(this, [this] {
    _hover = -1;
    queue_redraw();
  });
}

void PopupMenu::_changed() {
  update_minimum_size();
  queue_redraw();
}

int PopupMenu::_add(Item item) {
  // Taken before the push, so the size equals the new index: the fourth item gets id 3. The id
  // stays the same when earlier items are removed later.
  if (item.id < 0) item.id = static_cast<int>(_items.size());
  _items.push_back(std::move(item));
  _changed();
  return static_cast<int>(_items.size()) - 1;
}

static PopupMenu::Item make_item(std::string text, int id) {
  PopupMenu::Item it;
  it.text = std::move(text);
  it.id = id;
  return it;
}

int PopupMenu::add_item(std::string text, int id) { return _add(make_item(std::move(text), id)); }
int PopupMenu::add_icon_item(std::shared_ptr<Texture> icon, std::string text, int id) {
  Item it = make_item(std::move(text), id);
  it.icon = std::move(icon);
  return _add(std::move(it));
}
int PopupMenu::add_check_item(std::string text, int id) {
  Item it = make_item(std::move(text), id);
  it.checkable = true;
  return _add(std::move(it));
}
int PopupMenu::add_radio_check_item(std::string text, int id) {
  Item it = make_item(std::move(text), id);
  it.checkable = it.radio = true;
  return _add(std::move(it));
}
int PopupMenu::add_separator(std::string label) {
  Item it = make_item(std::move(label), -1);
  it.separator = true;
  it.id = -1;
  // Pushed directly because _add() would replace the id -1 with the index.
  _items.push_back(std::move(it));
  _changed();
  return static_cast<int>(_items.size()) - 1;
}

void PopupMenu::remove_item(int index) {
  if (index < 0 || index >= get_item_count()) return;
  _items.erase(_items.begin() + index);
  if (_hover >= get_item_count()) _hover = -1;
  _changed();
}

void PopupMenu::clear() {
  _items.clear();
  _hover = -1;
  _changed();
}

const PopupMenu::Item* PopupMenu::get_item(int index) const {
  // The pointer aims into the vector, so adding or removing items can invalidate it; don't keep it
  // across such calls.
  return index >= 0 && index < get_item_count() ? &_items[index] : nullptr;
}
int PopupMenu::get_item_id(int index) const {
  auto* it = get_item(index);
  return it ? it->id : -1;
}
int PopupMenu::get_item_index(int id) const {
  // Separators are skipped and _add() replaces negative ids, so looking up -1 finds nothing.
  for (int i = 0; i < get_item_count(); ++i)
    if (!_items[i].separator && _items[i].id == id) return i;
  return -1;
}
std::string PopupMenu::get_item_text(int index) const {
  auto* it = get_item(index);
  return it ? it->text : std::string();
}
void PopupMenu::set_item_text(int index, std::string text) {
  if (index < 0 || index >= get_item_count()) return;
  _items[index].text = std::move(text);
  _changed();
}
void PopupMenu::set_item_icon(int index, std::shared_ptr<Texture> icon) {
  if (index < 0 || index >= get_item_count()) return;
  _items[index].icon = std::move(icon);
  _changed();
}
void PopupMenu::set_item_disabled(int index, bool on) {
  if (index < 0 || index >= get_item_count()) return;
  _items[index].disabled = on;
  queue_redraw();
}
bool PopupMenu::is_item_disabled(int index) const {
  auto* it = get_item(index);
  return it && it->disabled;
}
void PopupMenu::set_item_checked(int index, bool on) {
  if (index < 0 || index >= get_item_count()) return;
  _items[index].checked = on;
  // A redraw is enough here: the check column's width depends on which items are checkable, not on
  // which are checked.
  queue_redraw();
}
bool PopupMenu::is_item_checked(int index) const {
  auto* it = get_item(index);
  return it && it->checked;
}
void PopupMenu::set_item_tooltip(int index, std::string text) {
  if (index < 0 || index >= get_item_count()) return;
  _items[index].tooltip = std::move(text);
}

void PopupMenu::_theme_changed() {
  // Reset before _changed(), because the minimum size is measured with this font.
  _font.reset();
  _changed();
}

void PopupMenu::_about_to_popup() {
  _hover = -1;
  // Forgets a press left over from the last opening, so a stray release cannot choose an item.
  _pressed_inside = false;
}

float PopupMenu::_icon_width() const {
  float w = 0;
  for (const Item& it : _items)
    if (it.icon) w = std::max(w, it.icon->size().x);
  return w;
}

float PopupMenu::_check_width() const {
  // One checkable item reserves the column for the whole menu, which keeps the texts aligned.
  bool any = std::any_of(_items.begin(), _items.end(), [](const Item& i) { return i.checkable; });
  if (!any) return 0;
  auto icon = get_theme_icon("checked");
  if (icon) return icon->size().x;
  // Without a theme icon the mark is a drawn box of three quarters of the line height: 20 gives
  // 15.
  return std::ceil(_font.get(*this, "font", "font_size")->line_height() * 0.75f);
}

float PopupMenu::_row_height(const Item& it) const {
  const int vsep = std::max(0, get_theme_constant("v_separation"));
  if (it.separator) {
    StyleBoxPtr s = get_theme_stylebox("separator");
    float h = s ? s->get_minimum_size().y : 1.0f;
    if (!it.text.empty()) h = std::max(h, std::ceil(_font.get(*this, "font", "font_size")->line_height()));
    // The separation is part of the row, so rows touch and leave no dead gap between them for the
    // pointer.
    return h + vsep;
  }
  float h = std::ceil(_font.get(*this, "font", "font_size")->line_height());
  // The taller of text and icon decides: a line of 20, an icon of 24 and a separation of 4 give a
  // row of 28.
  if (it.icon) h = std::max(h, it.icon->size().y);
  return h + vsep;
}

Vector2 PopupMenu::_get_minimum_size() const {
  StyleBoxPtr panel = get_theme_stylebox("panel");
  Vector2 sm = panel ? panel->get_minimum_size() : Vector2();
  const auto& font = _font.get(*this, "font", "font_size");
  const float hsep = static_cast<float>(std::max(0, get_theme_constant("h_separation")));
  const float pad = static_cast<float>(std::max(0, get_theme_constant("item_start_padding")) +
                                       std::max(0, get_theme_constant("item_end_padding")));
  float check = _check_width(), icon = _icon_width();
  // Each column in use brings its own gap: checks 16 wide, icons 20 wide and a separation of 4
  // give 20 + 24 = 44 before the text. Separator labels ignore the columns.
  float lead = (check > 0 ? check + hsep : 0) + (icon > 0 ? icon + hsep : 0);
  float w = 0, h = 0;
  for (const Item& it : _items) {
    w = std::max(w, std::ceil(font->string_width_utf8(it.text)) + (it.separator ? 0 : lead));
    h += _row_height(it);
  }
  return {w + pad + sm.x, h + sm.y};
}

Rect2 PopupMenu::get_item_rect(int index) const {
  if (index < 0 || index >= get_item_count()) return {};
  StyleBoxPtr panel = get_theme_stylebox("panel");
  Rect2 content = panel ? panel->content_rect(Rect2({}, get_size())) : Rect2({}, get_size());
  float y = content.position.y;
  // Rows differ in height, so the top is found by adding up the rows above.
  for (int i = 0; i < index; ++i) y += _row_height(_items[i]);
  return Rect2(content.position.x, y, content.size.x, _row_height(_items[index]));
}

int PopupMenu::get_item_at_position(Vector2 local) const {
  for (int i = 0; i < get_item_count(); ++i)
    if (get_item_rect(i).has_point(local)) return _items[i].separator ? -1 : i;
  return -1;
}

void PopupMenu::set_focused_item(int index) {
  // Disabled items may take the focus, but _draw() does not highlight them and activate_item()
  // ignores them.
  _hover = (index >= 0 && index < get_item_count() && !_items[index].separator) ? index : -1;
  queue_redraw();
}

void PopupMenu::activate_item(int index) {
  if (index < 0 || index >= get_item_count()) return;
  Item& it = _items[index];
  if (it.separator || it.disabled) return;
  if (it.checkable) {
    if (it.radio) {
      // Choosing a radio item marks it and leaves the marks of other radio items alone; a plain
      // check item toggles.
      it.checked = true;
    } else {
      it.checked = !it.checked;
    }
  }
  // Copied now because hiding runs listeners that may edit the list, which would leave the
  // reference it dangling.
  const int id = it.id;
  const bool hide = it.checkable ? _hide_on_checkable : _hide_on_item;
  Ref<PopupMenu> self(this);
  if (hide) hide_popup();
  // Listeners of popup_hide or of id_pressed may destroy the menu, so the reference is tested
  // after each of these steps.
  if (!self) return;
  id_pressed.emit(id);
  if (!self) return;
  index_pressed.emit(index);
}

std::string PopupMenu::get_tooltip(Vector2 local) const {
  int i = get_item_at_position(local);
  return i >= 0 && !_items[i].tooltip.empty() ? _items[i].tooltip : Control::get_tooltip(local);
}

void PopupMenu::_gui_input(InputEvent& e) {
  const Vector2 local(e.local_x, e.local_y);
  if (e.type == InputType::MouseMotion || e.type == InputType::TouchDrag) {
    // Over a separator or the padding this is -1, which clears the highlight.
    int i = get_item_at_position(local);
    if (i != _hover) set_focused_item(i);
    accept_event();
    return;
  }
  const bool is_press = (e.type == InputType::MouseButton && (e.button == MOUSE_LEFT || e.button == MOUSE_RIGHT)) ||
                        (e.type == InputType::Touch && e.finger == 0);
  if (is_press) {
    accept_event();
    if (e.pressed) {
      _pressed_inside = true;
      set_focused_item(get_item_at_position(local));
      return;
    }
    // A release that began outside (the press that opened the menu) is not a choice.
    if (!_pressed_inside) return;
    _pressed_inside = false;
    // Sliding off the items before letting go gives -1, and activate_item() then does nothing, so
    // the menu stays open.
    activate_item(get_item_at_position(local));
    return;
  }
  if (e.type == InputType::Key && e.pressed) {
    auto step = [&](int dir) {
      int n = get_item_count();
      int i = _hover;
      for (int k = 0; k < n; ++k) {
        // Adding n wraps both ways and lets -1 start at the top: with 4 items, down from -1 gives
        // 0, down from 3 gives 0 and up from 0 gives 3. The loop makes at most one full round, so
        // a menu with nothing to choose ends it too.
        i = (i + dir + n) % n;
        if (i < 0) i = 0;
        if (!_items[i].separator && !_items[i].disabled) {
          set_focused_item(i);
          return;
        }
      }
    };
    if (e.keycode == SDLK_DOWN && get_item_count() > 0) {
      step(1);
      accept_event();
      return;
    }
    if (e.keycode == SDLK_UP && get_item_count() > 0) {
      // With no focus, up should land on the last row: with 4 items, 0 steps to 3, whereas -1
      // would step to 2.
      if (_hover < 0) _hover = 0;
      step(-1);
      accept_event();
      return;
    }
    // Arrow keys repeat while held, but accepting ignores repeats, so a held key cannot choose an
    // item.
    if (!e.echo && (input_map().event_is_action(e, "ui_accept") || e.keycode == SDLK_RETURN) && _hover >= 0) {
      accept_event();
      activate_item(_hover);
      return;
    }
  }
  // Keys not used above reach the base, which handles cancel and back.
  Popup::_gui_input(e);
}

void PopupMenu::_draw(DrawList& list) {
  const Rect2 rect({}, get_size());
  if (StyleBoxPtr panel = get_theme_stylebox("panel")) panel->draw(list, rect);
  const auto& font = _font.get(*this, "font", "font_size");
  const float hsep = static_cast<float>(std::max(0, get_theme_constant("h_separation")));
  const float start = static_cast<float>(std::max(0, get_theme_constant("item_start_padding")));
  const float check = _check_width(), icon_w = _icon_width();
  const Color normal = has_theme_color("font_color") ? get_theme_color("font_color") : Color::white();
  for (int i = 0; i < get_item_count(); ++i) {
    const Item& it = _items[i];
    const Rect2 r = get_item_rect(i);
    if (it.separator) {
      StyleBoxPtr s = get_theme_stylebox("separator");
      float h = s ? s->get_minimum_size().y : 1.0f;
      if (s) s->draw(list, Rect2(r.position.x, std::floor(r.position.y + (r.size.y - h) * 0.5f), r.size.x, h));
      if (!it.text.empty()) {
        float w = font->string_width_utf8(it.text);
        Color c = has_theme_color("font_separator_color") ? get_theme_color("font_separator_color") : normal;
        // The text position is a baseline, hence the ascent: a row of 28, a line of 20 and an
        // ascent of 15 put it 4 + 15 = 19 below the row's top.
        list.draw_text(font, Vector2(std::floor(r.position.x + (r.size.x - w) * 0.5f),
                                     std::floor(r.position.y + (r.size.y - font->line_height()) * 0.5f + font->ascent())),
                       it.text, font->size(), c);
      }
      continue;
    }
    const bool hovered = i == _hover && !it.disabled;
    if (hovered)
      if (StyleBoxPtr hs = get_theme_stylebox("hover")) hs->draw(list, r);
    float x = r.position.x + start;
    if (check > 0) {
      if (it.checkable) {
        // Builds one of four theme icon names, such as "radio_checked" or "unchecked".
        std::string name = std::string(it.radio ? "radio_" : "") + (it.checked ? "checked" : "unchecked");
        if (auto ci = get_theme_icon(name)) {
          list.draw_texture(ci, Vector2(x, std::floor(r.position.y + (r.size.y - ci->size().y) * 0.5f)));
        } else {
          Rect2 box(x, std::floor(r.position.y + (r.size.y - check) * 0.5f), check, check);
          list.draw_rect(box, normal, false, 1);
          // The mark is a filled square 3 units inside the outline on each side, so a box of 15
          // holds one of 9.
          if (it.checked) list.draw_rect(box.grow(-3), normal);
        }
      }
      // Advances for items without a check mark too, so their text lines up with the rest; the
      // icon column does the same.
      x += check + hsep;
    }
    if (icon_w > 0) {
      if (it.icon) list.draw_texture(it.icon, Vector2(x, std::floor(r.position.y + (r.size.y - it.icon->size().y) * 0.5f)));
      x += icon_w + hsep;
    }
    Color c = normal;
    // Disabled wins over hover, and without its own theme colour a disabled item keeps the normal
    // one.
    if (it.disabled && has_theme_color("font_disabled_color")) c = get_theme_color("font_disabled_color");
    else if (hovered && has_theme_color("font_hover_color")) c = get_theme_color("font_hover_color");
    list.draw_text(font, Vector2(x, std::floor(r.position.y + (r.size.y - font->line_height()) * 0.5f + font->ascent())),
                   it.text, font->size(), c);
  }
}

}  // namespace engine
