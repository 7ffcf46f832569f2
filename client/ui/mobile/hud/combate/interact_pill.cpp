/*
 * Shows the current interactable as a verb inside a pill with the target's name beneath it.
 * `interactable_changed` stores the texts and refits the width at once, while `_process` puts them
 * in the labels, decides visibility and runs down the pressed look. A touch goes straight to the
 * feed, and `_draw` follows the timer that touch started. Position is set from outside, and a
 * refit shifts it from wherever it stands.
 */
#include "client/ui/mobile/hud/combate/interact_pill.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;
using P = PillRules;

MInteract::MInteract(InteractFeed& feed) : _feed(feed) {
  set_mouse_filter(engine::MouseFilter::Ignore);
  _verb = add_child<engine::Label>();
  _verb->set_theme_type_variation("MLabel");
  _verb->add_theme_font_size_override("font_size", MobileTheme::SIZE_LABEL);
  _verb->add_theme_color_override("font_color", T::GOLD_300);
  _verb->set_vertical_alignment(engine::VAlignment::Center);
  _verb->set_clip_text(true);
  _verb->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _verb->set_mouse_filter(engine::MouseFilter::Ignore);
  _name = add_child<engine::Label>();
  _name->set_theme_type_variation("MMicro");
  _name->set_horizontal_alignment(engine::HAlignment::Center);
  _name->set_clip_text(true);
  _name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _name->set_mouse_filter(engine::MouseFilter::Ignore);
  _fit(P::MIN_W);
  // Matches `_shown`, which starts false; `_process` changes visibility when the two states
  // differ.
  set_visible(false);
}

void MInteract::_enter_tree() {
  engine::Control::_enter_tree();
  // Asks for the current interactable on entering, since a change made while the pill was out of
  // the tree may not have reached it.
  const auto [verb, target] = _feed.interactable();
  interactable_changed(verb, target);
}

float MInteract::_word_width(const std::string& word) const {
  std::shared_ptr<engine::text::Font> font = _verb->get_theme_font("font");
  if (!font) return 0;
  // Scales from the font's own size to the label size, with a zero size guarded against.
  return font->string_width_utf8(word) * float(MobileTheme::SIZE_LABEL) / float(std::max(1, font->size()));
}

void MInteract::interactable_changed(const std::string& verb, const std::string& target) {
  _verb_text = verb;
  _target = target;
  // The width follows the verb's first word; the target's name has no say and is cut with an
  // ellipsis when too long.
  const float w = P::width(_word_width(P::verb(verb)));
  if (w == _w) return;
  // Must run before `_fit`, which overwrites the old width this shift is worked out from.
  set_position({P::refit_x(get_position().x, _w, w, _grow_left), get_position().y});
  _fit(w);
}

void MInteract::_fit(float w) {
  _w = w;
  set_custom_minimum_size({w, P::H + P::NAME_H});
  set_size({w, P::H + P::NAME_H});
  _verb->set_position({P::VERB_X, 0});
  _verb->set_size({w - P::VERB_X - P::VERB_END, P::H});
  // The name sticks out on both sides: under a pill 100 wide it starts at -8 and is 116 wide.
  _name->set_position({-P::NAME_WIDER, P::H});
  _name->set_size({w + 2 * P::NAME_WIDER, P::NAME_H});
  queue_redraw();
}

engine::Rect2 MInteract::pill() const {
  return engine::Rect2(get_position(), engine::Vector2(_w, P::H) * get_scale().x);
}

bool MInteract::touch_down(int, engine::Vector2 p) {
  // `_shown` is refreshed once per frame, so a new target takes touches from the next `_process`
  // on.
  if (!_shown || !is_visible_in_tree() || !P::hit(get_position(), _w, get_scale().x, p)) return false;
  _pressed_s = P::PRESS_S;
  queue_redraw();
  // Acts on touch down and keeps no finger, so there is no release to wait for. True tells the
  // caller the finger is taken.
  _feed.interact();
  return true;
}

void MInteract::_process(double delta) {
  const bool show = P::shown(_target, _suppressed);
  if (show != _shown) {
    _shown = show;
    set_visible(show);
    // Drops the pressed look, so the pill does not come back still lit.
    if (!show) _pressed_s = 0;
    queue_redraw();
  }
  if (show) {
    _verb->set_text(P::verb(_verb_text));
    _name->set_text(_target);
  }
  if (_pressed_s > 0) {
    _pressed_s -= delta;
    // Redraws once when the time runs out, not on each frame of the countdown.
    if (_pressed_s <= 0) {
      _pressed_s = 0;
      queue_redraw();
    }
  }
}

void MInteract::_draw(engine::DrawList& list) {
  const engine::Rect2 r(0, 0, _w, P::H);
  if (auto tex = KitTextures::get(_pressed_s > 0 ? PILL_PRESSED : PILL_NORMAL)) {
    engine::NineSlice s;
    // Equal margins keep the round ends unstretched while the middle takes up the width.
    s.margin_left = s.margin_top = s.margin_right = s.margin_bottom = P::PILL_MARGIN;
    list.draw_nine_slice(tex, r, s);
  } else {
    // Without the art: a plain rounded pill.
    engine::FlatBox box;
    box.bg_color = _pressed_s > 0 ? T::SURFACE_400 : T::SURFACE_300;
    box.border_left = box.border_top = box.border_right = box.border_bottom = 1;
    box.border_color = T::GOLD_500;
    box.radius_top_left = box.radius_top_right = box.radius_bottom_left = box.radius_bottom_right = P::H / 2;
    box.shadow_size = 0;
    list.draw_flat_box(r, box);
  }
  if (auto m = KitTextures::get(MARKER)) {
    const float w = float(m->width()), h = float(m->height());
    // Centres the marker on (16, 18) at its natural size, rounded to whole pixels.
    list.draw_texture_rect(m, engine::Rect2(std::round(16 - w / 2), std::round(18 - h / 2), w, h));
  }
}

}  // namespace client
