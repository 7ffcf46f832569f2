/*
 * Builds the dialog when it first enters the tree, not in the constructor, so the public options
 * and the subclass's _build are in place by then. A modal that is not inline nests its panel in an
 * engine modal layer and defers the opening tween until layout has sized the panel. Dismissals
 * from the layer pass through request_dismiss to the virtual _on_dismiss, which in the base leads
 * to close. Closing is one way: _closing is set once and blocks later dismissals, closes and a
 * still pending opening.
 */
#include "client/ui/mobile/kit/m_modal.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "engine/core/deferred.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/modal_layer.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
using engine::MouseFilter;

MModal::MModal() : engine::Control("MModal") { ensure_kit_classes(); }

MModal::~MModal() = default;

bool MModal::any_open() { return engine::ModalLayer::any_open(); }

// An inline modal asks its parent for the panel's room; otherwise, or before _make has run, it
// asks for nothing.
engine::Vector2 MModal::_get_minimum_size() const {
  if (inline_mode && _panel) return _panel->get_combined_minimum_size();
  return {};
}

bool MModal::is_open_animating() const {
  const engine::Tween* t = _open.get();
  return t && t->is_valid();
}

void MModal::_make() {
  _built = true;
  if (inline_mode) {
    set_mouse_filter(MouseFilter::Ignore);
    _panel = add_child<engine::PanelContainer>("Panel");
    // The size reported above comes from the panel, so a change there has to be passed on or the
    // surrounding layout would keep the old one.
    _panel->minimum_size_changed.connect(this, [this] { update_minimum_size(); });
  } else {
    set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    set_mouse_filter(MouseFilter::Stop);
    // The engine's modal layer is the scrim, the stack entry, the scrim tap
    // and the back keys in one; dismissals come back here.
    auto layer = std::make_unique<engine::ModalLayer>("Scrim");
    layer->set_scrim_color(T::SCRIM);
    // Closing and freeing stay with this class: request_dismiss may refuse a dismissal, and a
    // subclass may act on it before it closes.
    layer->set_free_on_close(false);
    layer->set_close_on_dismiss(false);
    layer->dismiss_requested.connect(this, [this] { request_dismiss(); });
    auto* center = layer->add_child<engine::CenterContainer>("Center");
    center->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    center->set_mouse_filter(MouseFilter::Ignore);
    _panel = center->add_child<engine::PanelContainer>("Panel");
    // Entering the tree puts the layer on the stack.
    _scrim = add_child(std::move(layer));
  }
  _panel->set_theme_type_variation("MPanel");
  _panel->set_custom_minimum_size({float(panel_width), 0});
  _panel->set_mouse_filter(MouseFilter::Stop);
  _body = _panel->add_child<engine::VBoxContainer>("Body");
  _body->add_theme_constant_override("separation", T::SPACE_2);
  _build(*_body);
  // Handed over after _build, so a subclass can still set irreversible while it fills the body.
  if (_scrim) _scrim->set_irreversible(irreversible);
}

void MModal::_enter_tree() {
  engine::Control::_enter_tree();
  // A modal that leaves the tree and enters again keeps its first panel and does not replay the
  // opening.
  if (!_built) {
    _make();
    if (!inline_mode)
      // After the layout has given the panel its size.
      engine::call_deferred([self = engine::Ref<MModal>(this)] {
        if (self) self->_start_open();
      });
  }
}

void MModal::_exit_tree() {
  // Leaving without close(): the layer leaves the stack with it, no closed.
  if (engine::Tween* t = _open.get()) t->kill();
  engine::Control::_exit_tree();
}

void MModal::_start_open() {
  // The modal may have closed or left the tree since the call was deferred. Returning here, before
  // anything is made transparent, leaves a modal with reduced motion fully visible.
  if (_closing || MMotion::reduced() || !is_inside_tree() || !_scrim) return;
  // Scaling runs about the centre: a panel 240 wide gets its pivot at x = 120 and at scale 0.95
  // starts 6 units in from each side.
  _panel->set_pivot_offset(_panel->get_size() * 0.5f);
  _scrim->set_self_modulate(engine::Color(1, 1, 1, 0));
  _panel->set_modulate(engine::Color(1, 1, 1, 0));
  _panel->set_scale({MMotion::MODAL_SCALE, MMotion::MODAL_SCALE});
  _open = create_tween();
  _open->set_parallel(true);
  // The setters hold references instead of raw pointers, so a tween step after a node is gone does
  // nothing.
  engine::Ref<engine::ModalLayer> scrim(_scrim);
  engine::Ref<engine::PanelContainer> panel(_panel);
  using engine::Ease;
  using engine::Trans;
  _open->tween_value<float>([scrim](const float& a) { if (scrim) scrim->set_self_modulate(engine::Color(1, 1, 1, a)); },
                            0.0f, 1.0f, MMotion::MODAL_IN)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  _open->tween_value<float>([panel](const float& a) { if (panel) panel->set_modulate(engine::Color(1, 1, 1, a)); },
                            0.0f, 1.0f, MMotion::MODAL_IN)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  _open->tween_value<float>([panel](const float& s) { if (panel) panel->set_scale({s, s}); }, MMotion::MODAL_SCALE,
                            1.0f, MMotion::MODAL_IN)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
}

void MModal::request_dismiss() {
  if (irreversible || _closing) return;
  _on_dismiss();
}

void MModal::close() {
  if (_closing) return;
  _closing = true;
  if (_scrim) _scrim->close();  // off the stack
  // A handler of closed may free the modal, so the reference is tested before any member is
  // touched again.
  engine::Ref<MModal> self(this);
  closed.emit();
  if (self && is_inside_tree()) queue_free();
}

}  // namespace client
