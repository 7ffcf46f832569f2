/*
 * Shows the front request of a list with two answer buttons and a shrinking time bar.
 * RequestToastModel decides visibility, wording, ratio and the busy spell; the widget copies those
 * results into its children after each change. An answer goes through the model first, then
 * disables the buttons, then emits answered. The frame callback covers what no call announces: the
 * end of the busy spell and the steps of the fade-in.
 */
#include "client/ui/mobile/hud/topo/request_toast.h"

#include <cmath>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

namespace client {

using T = UITokens;

class MRequestToast::TimeBar : public engine::Control {
 public:
  explicit TimeBar(const RequestToastModel& model) : _model(model) {
    set_custom_minimum_size({0, 2});
    set_mouse_filter(engine::MouseFilter::Ignore);
  }
  std::string_view get_class() const override { return "MRequestTime"; }
  void _draw(engine::DrawList& list) override {
    // Rounded down to whole pixels: a width of 200 at ratio 0.333 draws 66. A sliver under one
    // pixel draws nothing.
    const float w = std::floor(get_size().x * _model.ratio());
    if (w > 0) list.draw_rect(engine::Rect2(0, 0, w, get_size().y), T::GOLD_300);
  }

 private:
  // This refers to the toast's own model and is read at draw time, so a new ratio needs only
  // queue_redraw() to appear.
  const RequestToastModel& _model;
};

MRequestToast::MRequestToast() {
  set_name("MRequestToast");
  set_theme_type_variation("MToast");
  set_custom_minimum_size({float(T::TOAST_W), float(T::TOUCH_MIN)});
  // The panel stops the pointer while its layout children ignore it, so a tap between the buttons
  // lands on the toast rather than on what lies behind it.
  set_mouse_filter(engine::MouseFilter::Stop);
  auto* col = add_child<engine::VBoxContainer>();
  col->add_theme_constant_override("separation", T::SPACE_0);
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* line = col->add_child<engine::HBoxContainer>();
  line->add_theme_constant_override("separation", T::SPACE_1);
  line->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* words = line->add_child<engine::VBoxContainer>();
  words->add_theme_constant_override("separation", 0);
  words->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  words->set_mouse_filter(engine::MouseFilter::Ignore);
  _type = words->add_child<engine::Label>();
  _type->set_theme_type_variation("MSection");
  _type->add_theme_color_override("font_color", T::GOLD_500);
  _type->set_mouse_filter(engine::MouseFilter::Ignore);
  _text = words->add_child<engine::Label>();
  _text->set_theme_type_variation("MLabel");
  _text->set_clip_text(true);
  _text->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _text->set_custom_minimum_size({40, 0});
  _text->set_mouse_filter(engine::MouseFilter::Ignore);
  _decline = line->add_child<MButton>("Recusar", MButton::Variant::SECONDARY, MButton::Height::SM);
  _decline->set_name("DeclineButton");
  _decline->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _accept = line->add_child<MButton>("Aceitar", MButton::Variant::PRIMARY, MButton::Height::SM);
  _accept->set_name("AcceptButton");
  _accept->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // A primary button's least width would crowd the text out of the toast.
  _accept->set_custom_minimum_size({0, 0});
  _bar = col->add_child(std::make_unique<TimeBar>(_model));
  _accept->pressed.connect(this, [this] { _answer(true); });
  _decline->pressed.connect(this, [this] { _answer(false); });
  set_visible(false);
  set_process(true);
}

// The gold border is rebuilt on each entry into the tree. The old override has to go first, or the
// lookup would find the toast's own earlier box instead of the theme's.
void MRequestToast::_enter_tree() {
  engine::PanelContainer::_enter_tree();
  // The toast's border in gold.
  remove_theme_override(engine::ThemeDataType::StyleBox, "panel");
  // The border is coloured on a duplicate, which leaves the theme's own box unchanged. Without a
  // theme box no override is added, and a box that is not flat is used with its border as it was.
  if (engine::StyleBoxPtr base = get_theme_stylebox("panel")) {
    engine::StyleBoxPtr box = base->duplicate();
    if (auto* flat = dynamic_cast<engine::StyleBoxFlat*>(box.get())) flat->set_border_color(T::GOLD_500);
    add_theme_stylebox_override("panel", box);
  }
}

// Copies the model's state into the widgets. With an empty list the model keeps its last label and
// text, so the hidden toast still holds the old words.
void MRequestToast::set_requests(const std::vector<SocialRequest>& list) {
  const RequestToastModel::Update u = _model.set_requests(list);
  set_visible(u.visible);
  _type->set_text(_model.label());
  _text->set_text(_model.text());
  _bar->queue_redraw();
  // A changed request ends the busy spell inside the model, so the buttons must be brought in line
  // here.
  _apply_busy();
  // The fade starts only on the change from hidden to shown, not when one request replaces
  // another. Alpha drops to 0 at once, so no frame shows the toast solid before _process raises
  // it.
  if (u.fade_in && is_inside_tree()) {
    _fade = 0;
    ++_fades;
    engine::Color m = get_modulate();
    m.a = 0;
    set_modulate(m);
  }
  // Emitted last, so a listener finds the texts, buttons and fade already up to date.
  if (u.visibility_changed) opened_changed.emit(u.visible);
}

void MRequestToast::set_left(double left, double ttl) {
  _model.set_left(left, ttl);
  _bar->queue_redraw();
}

// Both buttons end here. The model refuses a second answer while busy, and the buttons are
// disabled before the signal, so a handler that passes in a changed list can enable them again
// without this method undoing it.
void MRequestToast::_answer(bool accept) {
  if (!_model.answer()) return;
  _apply_busy();
  answered.emit(accept);
}

void MRequestToast::_apply_busy() {
  const bool busy = _model.busy();
  // Remembers what the buttons last showed. busy() turns false merely by time passing, so _process
  // compares the two to notice the end and enable the buttons.
  _was_busy = busy;
  _accept->set_disabled(busy);
  _decline->set_disabled(busy);
}

void MRequestToast::_process(double delta) {
  // The busy spell runs out on the clock.
  if (_was_busy && !_model.busy()) _apply_busy();
  // A negative _fade means no fade is running.
  if (_fade < 0) return;
  _fade += delta;
  engine::Color m = get_modulate();
  // Halfway through DUR_TOAST alpha is 0.5. The cap at 1 covers a last frame that overshoots, so
  // the toast ends fully opaque before _fade goes back to -1.
  m.a = float(std::min(1.0, _fade / T::DUR_TOAST));
  set_modulate(m);
  if (_fade >= T::DUR_TOAST) _fade = -1;
}

}  // namespace client
