/*
 * Turns a current and maximum pair into a target through BarModel, then either jumps the bar to it
 * or moves it there over several frames in _process. Both routes end in _show, which writes the
 * value and redraws the bar together with the child that paints the bands. _apply reads the
 * theme's styles and keeps the plain fill in _fill_base; _update_fill colours a copy of it, so it
 * does nothing until _apply has found that style inside the tree.
 */
#include "client/ui/mobile/kit/m_bar.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

// Reads the bar's bands afresh at each draw and keeps no copy, so code that changes the bar's
// value, ring or size must queue a redraw here as well as on the bar.
class MBar::Overlay : public engine::Control {
 public:
  explicit Overlay(MBar& bar) : engine::Control("Bands"), _bar(bar) {
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  }

 protected:
  void _draw(engine::DrawList& list) override {
    if (auto b = _bar.bands()) {
      list.draw_rect(b->light, T::FILL_LIGHT);
      list.draw_rect(b->shade, T::FILL_SHADE);
    }
  }

 private:
  MBar& _bar;
};

MBar::MBar(Size size, Role role) : engine::ProgressBar("MBar"), _size(size), _role(role) {
  ensure_kit_classes();
  set_min(0);
  set_max(1);
  set_step(0.01);
  set_show_percentage(false);
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_process(false);
  _overlay = add_child(std::make_unique<Overlay>(*this));
  _number = add_child<engine::Label>("Number");
  _number->set_theme_type_variation("MMicro");
  _number->set_mouse_filter(engine::MouseFilter::Ignore);
  _number->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _number->set_horizontal_alignment(engine::HAlignment::Center);
  _number->set_vertical_alignment(engine::VAlignment::Center);
  _apply();
  _update_number();
}

// A maximum of zero gives an empty bar instead of a division by zero.
double MBar::displayed_ratio() const { return get_max() > 0 ? get_value() / get_max() : 0; }

std::optional<BarModel::Bands> MBar::bands() const { return BarModel::bands(get_size(), _ring, displayed_ratio()); }

void MBar::set_values(double current, double max, bool animate) {
  const BarModel::Target t = BarModel::target(current, max);
  set_max(t.max);
  _target = t.value;
  // Drops a slide still under way. If a new one starts below, it sets out from the value now on
  // show, so calls in quick succession do not make the fill jump back.
  _sliding = false;
  set_process(false);
  if (animate && is_inside_tree() && !BarModel::settled(get_value(), _target, t.max) && !MMotion::reduced()) {
    _sliding = true;
    _slide_from = get_value();
    _slide_elapsed = 0;
    set_process(true);
  } else {
    _show(_target);
  }
  // The number is written from _target, so it reads the final amount at once while the fill is
  // still moving.
  _update_number();
  _update_fill();
}

void MBar::_process(double delta) {
  if (!_sliding) {
    set_process(false);
    return;
  }
  _slide_elapsed += delta;
  const double v = BarModel::slide(_slide_from, _target, _slide_elapsed, MMotion::BAR);
  // The small tolerance ends the slide on this frame when the summed deltas fall a rounding error
  // short of the duration. _sliding has to be cleared before _show, which writes the exact value
  // only when no slide is running.
  if (_slide_elapsed >= MMotion::BAR - 1e-9) {
    _sliding = false;
    set_process(false);
  }
  _show(v);
}

void MBar::_show(double v) {
  // With the 0.01 step, a final value of 0.333 would rest at 0.33; the second write puts 0.333
  // back without another signal.
  set_value(v);
  // Step snapping must not stop a slide short of its end.
  if (!_sliding && get_value() != v) set_value_no_signal(v);
  _update_fill();
  queue_redraw();
  _overlay->queue_redraw();
}

void MBar::set_bar_size(Size s) {
  _size = s;
  _apply();
}

void MBar::set_role(Role r) {
  _role = r;
  _apply();
}

void MBar::set_show_number(bool on) {
  _show_number = on;
  _update_number();
}

void MBar::set_colorblind(bool on) {
  _colorblind = on;
  _update_fill();
}

void MBar::_enter_tree() {
  engine::ProgressBar::_enter_tree();
  _apply();
}

void MBar::_resized() {
  engine::ProgressBar::_resized();
  _overlay->queue_redraw();
}

// The fill spans the inside of the ring by the displayed ratio, the same
// width as its bands (the plain bar would stretch it over the ring's width
// too and let the bands run past its end).
void MBar::_draw(engine::DrawList& list) {
  const engine::Vector2 size = get_size();
  if (engine::StyleBoxPtr bg = get_theme_stylebox("background")) bg->draw(list, engine::Rect2({}, size));
  // With a width of 104, a ring of 2 and a ratio of 0.5, inner is 50 and the box is drawn 54 wide,
  // ring included.
  const float inner = std::floor((size.x - 2 * _ring) * float(std::clamp(displayed_ratio(), 0.0, 1.0)));
  // An empty bar must stop here, or the ring width added back below would still draw a sliver.
  if (inner <= 0) return;
  if (engine::StyleBoxPtr fill = get_theme_stylebox("fill"))
    fill->draw(list, engine::Rect2(0, 0, inner + 2 * _ring, size.y));
}

void MBar::_apply() {
  set_custom_minimum_size({0, float(BarModel::height(_size))});
  set_theme_type_variation(BarModel::VARIATIONS[size_t(_size)]);
  _update_number();
  // Outside the tree the styles are left alone; _enter_tree calls this again.
  if (!is_inside_tree()) return;
  // The overrides go first so that the lookups below find the theme's own styles and not the
  // coloured copies from an earlier call.
  remove_theme_override(engine::ThemeDataType::StyleBox, "background");
  remove_theme_override(engine::ThemeDataType::StyleBox, "fill");
  auto track = std::dynamic_pointer_cast<engine::StyleBoxFlat>(get_theme_stylebox("background"));
  auto fill = std::dynamic_pointer_cast<engine::StyleBoxFlat>(get_theme_stylebox("fill"));
  if (!track || !fill) return;
  _ring = track->border_width[engine::SIDE_TOP];
  auto own = std::static_pointer_cast<engine::StyleBoxFlat>(track->duplicate());
  own->bg_color = BarModel::track_color(_role);
  if (_ring <= 0) own->border_color = own->bg_color;
  add_theme_stylebox_override("background", own);
  _fill_base = fill;
  // The fill override was just removed, so the remembered colour must go too; otherwise an
  // unchanged colour would make _update_fill return without putting an override back.
  _last_fill.reset();
  _update_fill();
  _overlay->queue_redraw();
}

void MBar::_update_fill() {
  if (!_fill_base) return;
  const engine::Color c = BarModel::fill_color(_role, displayed_ratio(), _colorblind);
  // This runs on each frame of a slide, so the style is copied only when the colour really
  // changes.
  if (_last_fill && *_last_fill == c) return;
  auto own = std::static_pointer_cast<engine::StyleBoxFlat>(_fill_base->duplicate());
  own->bg_color = c;
  own->border_color = c;
  add_theme_stylebox_override("fill", own);
  _last_fill = c;
}

void MBar::_update_number() {
  if (!_number) return;
  _number->set_visible(BarModel::shows_number(_size, _show_number));
  _number->set_text(BarModel::number_text({_target, get_max()}));
}

}  // namespace client
