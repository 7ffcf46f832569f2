// The world loader's debug views: the focus label, the colliders overlay and
// its key.
#include "client/hud/desktop/hud_extras.h"
#include "client/ui_kit/hud_theme.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/input_event.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/label.h"

namespace client {

// Keeps two debug aids as children of the loader: a text label on its own canvas layer and an
// overlay that reads the loaded-chunk map. The label made here is refilled by the refresh, which
// leaves it alone until it exists. The overlay is first created when switched on, then only shown
// or hidden.
void WorldLoader::_add_debug_label() {
  auto* layer = add_child<engine::CanvasLayer>("DebugLayer");
  layer->set_layer(DEBUG_LAYER);
  auto* label = layer->add_child<engine::Label>("DebugLabel");
  label->set_theme(HudTheme::get());
  label->set_position({12, 12});
  label->add_theme_color_override("font_color", engine::Color::white());
  label->add_theme_color_override("font_outline_color", engine::Color::black());
  label->add_theme_constant_override("outline_size", 4);
  label->set_mouse_filter(engine::MouseFilter::Ignore);
  _debug_label = engine::make_ref(label);
}

void WorldLoader::set_debug_colliders(bool on) {
  _debug_colliders = on;
  // Switching off before the first switch-on creates nothing and stops at the null check below.
  // The overlay is given the address of the live map.
  if (on && !_collider_overlay) _collider_overlay = engine::make_ref(add_child<world::ColliderOverlay>(&_loaded));
  if (!_collider_overlay) return;
  _collider_overlay->set_visible(on);
  _collider_overlay->queue_redraw();
}

void WorldLoader::_unhandled_key_input(engine::InputEvent& e) {
  // Not consumed: the same key opens the game menu.
  if (e.type == engine::InputType::Key && e.pressed && !e.echo && e.keycode == HudExtras::KEY_F10)
    set_debug_colliders(!_debug_colliders);
}

void WorldLoader::_refresh_debug_label() {
  // Handled before the label check, so a changed marker switch takes effect even without a label.
  if (_marker_layer && _marker_layer->visible_markers != show_markers) {
    _marker_layer->visible_markers = show_markers;
    _marker_layer->queue_redraw();
  }
  if (!_debug_label) return;
  _debug_label->set_text(world::debug_label_text(_focus_pos(), _masks, _markers.list, int(_loaded.size()),
                                                 int(_plan.queue().size())));
}

}  // namespace client
