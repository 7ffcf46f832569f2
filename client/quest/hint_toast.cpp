/*
 * Shows one hint at a time in a small panel that runs its own timer. Showing a hint sets the timer
 * to zero, each frame turns the elapsed time into an opacity, and the end of the fade hides the
 * panel and forgets its quest. The quest client decides which dock it sits in and when it is cut
 * short.
 */
#include "client/quest/hint_toast.h"

#include "client/quest/hint_book.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/flat_box.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

HintToast::HintToast() : engine::PanelContainer("HintToast") {
  set_mouse_filter(engine::MouseFilter::Ignore);
  auto box = flat_box(Palette::BG_PANEL, Palette::GOLD, 4);
  box->set_border_width_all(1);
  box->set_content_margin_all(8);
  add_theme_stylebox_override("panel", box);
  // Kept apart from the modulate that _process rewrites each frame, so the fade does not overwrite
  // this 0.8.
  set_self_modulate(engine::Color(1, 1, 1, 0.8f));
  set_custom_minimum_size({220, 0});
  _label = add_child<engine::Label>("HintLabel", "");
  _label->add_theme_font_size_override("font_size", 14);
  _label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _label->set_horizontal_alignment(engine::HAlignment::Center);
  _label->set_autowrap_mode(engine::text::Autowrap::Word);
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  set_visible(false);
}

void HintToast::show_hint(const std::string& text, const std::string& quest_id) {
  _label->set_text(text);
  _quest_id = quest_id;
  _t = 0;
  // Starts transparent, since the first opacity is worked out only in the next _process.
  set_modulate(engine::Color(1, 1, 1, 0));
  set_visible(true);
}

void HintToast::hide_hint() {
  // The negative time makes _process return at once until show_hint resets it.
  _t = -1;
  _quest_id.clear();
  set_visible(false);
}

std::string HintToast::shown_text() const { return is_visible() ? _label->get_text() : std::string(); }

void HintToast::place_in(engine::Node& dock, const engine::Node* follows) {
  // A toast already under another parent is moved over; one with no parent at all is left alone,
  // so it must have been added to a node first.
  if (get_parent() != &dock) {
    if (get_parent())
      reparent(&dock);
    else
      return;
  }
  int at = 0;
  if (follows && follows->get_parent() == &dock) at = follows->get_index() + 1;
  dock.move_child(this, at);
}

void HintToast::_process(double delta) {
  if (_t < 0) return;
  _t += delta;
  auto alpha = hint_toast_alpha(_t);
  if (!alpha) {
    hide_hint();
    return;
  }
  set_modulate(engine::Color(1, 1, 1, *alpha));
}

}  // namespace client
