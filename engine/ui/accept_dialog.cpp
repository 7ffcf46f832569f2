#include "engine/ui/accept_dialog.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine {

AcceptDialog::AcceptDialog(std::string name) : Popup(std::move(name)) {
  static const bool registered = (Theme::set_class_base("ConfirmationDialog", "AcceptDialog"),
                                  Theme::set_class_base("AcceptDialog", "Popup"), true);
  (void)registered;
  set_close_on_outside_press(false);
  _title = add_child<Label>("Title");
  _title->set_horizontal_alignment(HAlignment::Center);
  _title->set_autowrap_mode(text::Autowrap::WordSmart);
  _label = add_child<Label>("Text");
  _label->set_autowrap_mode(text::Autowrap::WordSmart);
  _label->set_horizontal_alignment(HAlignment::Center);
  _ok = add_child<Button>("OkButton", "OK");
  _ok->pressed.connect(this, [this] { _ok_pressed(); });
}

void AcceptDialog::set_title(std::string title) {
  _title->set_text(std::move(title));
  update_minimum_size();
  _layout();
}
const std::string& AcceptDialog::get_title() const { return _title->get_text(); }
void AcceptDialog::set_text(std::string text) {
  _label->set_text(std::move(text));
  update_minimum_size();
  _layout();
}
const std::string& AcceptDialog::get_text() const { return _label->get_text(); }
void AcceptDialog::set_ok_button_text(std::string text) {
  _ok->set_text(std::move(text));
  _layout();
}
std::string AcceptDialog::get_ok_button_text() const { return _ok->get_text(); }
void AcceptDialog::set_min_width(float px) {
  _min_width = std::max(0.0f, px);
  update_minimum_size();
}

std::vector<Button*> AcceptDialog::_row_buttons() const { return {_ok}; }

void AcceptDialog::_ok_pressed() {
  Ref<AcceptDialog> self(this);
  if (_hide_on_ok) hide_popup();
  if (self) confirmed.emit();
}

void AcceptDialog::_cancel_requested() {
  Ref<AcceptDialog> self(this);
  hide_popup();
  if (self) canceled.emit();
}

static float row_width(const std::vector<Button*>& buttons, float sep) {
  float w = 0;
  for (Button* b : buttons) w += b->get_combined_minimum_size().x;
  return w + sep * std::max<int>(0, static_cast<int>(buttons.size()) - 1);
}

static float row_height(const std::vector<Button*>& buttons) {
  float h = 0;
  for (Button* b : buttons) h = std::max(h, b->get_combined_minimum_size().y);
  return h;
}

Vector2 AcceptDialog::_get_minimum_size() const {
  StyleBoxPtr panel = get_theme_stylebox("panel");
  Vector2 sm = panel ? panel->get_minimum_size() : Vector2();
  const float bsep = has_theme_constant("buttons_separation") ? get_theme_constant("buttons_separation") : 10.0f;
  const float sep = has_theme_constant("separation") ? get_theme_constant("separation") : 8.0f;
  const auto buttons = _row_buttons();
  float inner = std::max(_min_width - sm.x, row_width(buttons, bsep));
  // The labels wrap: measure them at the inner width.
  auto height_at = [&](const Label* l) {
    if (l->get_text().empty()) return 0.0f;
    text::LayoutOptions opt;
    opt.width = inner;
    opt.autowrap = text::Autowrap::WordSmart;
    auto layout = text::layout_text(*l->get_font(), utf8_decode(l->get_text()), opt);
    return std::ceil(layout.height);
  };
  float h = row_height(buttons);
  for (const Label* l : {_title, _label}) {
    float lh = height_at(l);
    if (lh > 0) h += lh + sep;
  }
  return {inner + sm.x, h + sm.y};
}

void AcceptDialog::_layout() {
  StyleBoxPtr panel = get_theme_stylebox("panel");
  const Rect2 rect({}, get_size());
  const Rect2 content = panel ? panel->content_rect(rect) : rect;
  const float bsep = has_theme_constant("buttons_separation") ? get_theme_constant("buttons_separation") : 10.0f;
  const float sep = has_theme_constant("separation") ? get_theme_constant("separation") : 8.0f;
  const auto buttons = _row_buttons();
  float y = content.position.y;
  for (Label* l : {_title, _label}) {
    l->set_visible(!l->get_text().empty());
    if (!l->is_visible()) continue;
    l->set_position(Vector2(content.position.x, y));
    l->set_size(Vector2(content.size.x, 0));
    float h = l->get_combined_minimum_size().y;
    l->set_size(Vector2(content.size.x, h));
    y += h + sep;
  }
  const float bh = row_height(buttons);
  float x = content.position.x + std::floor((content.size.x - row_width(buttons, bsep)) * 0.5f);
  const float by = std::max(y, content.end().y - bh);
  for (Button* b : buttons) {
    Vector2 s = b->get_combined_minimum_size();
    b->set_position(Vector2(x, by));
    b->set_size(Vector2(s.x, bh));
    x += s.x + bsep;
  }
}

void AcceptDialog::_draw(DrawList& list) {
  if (StyleBoxPtr panel = get_theme_stylebox("panel")) panel->draw(list, Rect2({}, get_size()));
}

}  // namespace engine
