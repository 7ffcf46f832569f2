/*
 * Wraps the stick model in a control: touches go to the model, which reports presses back through
 * `Keys`, and the control redraws from the model's centres and alpha. The model decides which
 * finger it owns; this class adds visibility, placement and art.
 */
#include "client/ui/mobile/hud/combate/joystick.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/input/input_map.h"
#include "engine/render/draw_list.h"

namespace client {

using T = UITokens;

// Press and release carry the same source name, so the input map can tell the stick's hold from
// another device's on the same action.
void MJoystick::Keys::press(const char* action, float strength) {
  engine::input_map().action_press(action, strength, SOURCE);
}

void MJoystick::Keys::release(const char* action) { engine::input_map().action_release(action, SOURCE); }

MJoystick::MJoystick() { set_mouse_filter(engine::MouseFilter::Ignore); }

void MJoystick::fit(engine::Rect2 safe, bool mirror) {
  _model.fit(safe, mirror);
  // The control covers the model's zone, so the model has to be fitted first.
  set_position(_model.zone().position);
  set_size(_model.zone().size);
  queue_redraw();
}

bool MJoystick::touch_down(int index, engine::Vector2 p) {
  // Visibility goes in as an argument because the model knows nothing of the tree.
  if (!_model.touch_down(index, p, is_visible_in_tree())) return false;
  queue_redraw();
  return true;
}

void MJoystick::touch_move(int index, engine::Vector2 p) {
  // Other fingers are dropped here, which also saves a redraw for their movement.
  if (index != _model.touch()) return;
  _model.touch_move(index, p);
  queue_redraw();
}

bool MJoystick::touch_up(int index, engine::Vector2) {
  if (!_model.touch_up(index)) return false;
  queue_redraw();
  return true;
}

void MJoystick::release() {
  _model.release();
  queue_redraw();
}

void MJoystick::_exit_tree() {
  // Released before leaving the tree, so the stick's hold does not outlast the control.
  _model.release();
  engine::Control::_exit_tree();
}

void MJoystick::_draw(engine::DrawList& list) {
  const engine::Vector2 at = get_position();
  // The model works in the parent's space and drawing is local: with the control at (20, 300), a
  // base centre of (90, 370) is drawn at (70, 70).
  const engine::Vector2 base = _model.base_center() - at, knob = _model.knob_center() - at;
  const engine::Color tint(1, 1, 1, _model.alpha());
  const float r = StickModel::RADIUS, kr = StickModel::KNOB / 2;
  if (auto tex = KitTextures::get(BASE_PATH)) {
    list.draw_texture_rect(tex, engine::Rect2(base.x - r, base.y - r, 2 * r, 2 * r), false, tint);
  } else {
    // Without the art: a plain ringed base.
    engine::Color fill = T::SURFACE_300, ring = T::SURFACE_400;
    // The fallback colours fade with the model too: at alpha 0.5 the fill keeps 0.3 of its own
    // alpha.
    fill.a *= 0.6f * tint.a;
    ring.a *= tint.a;
    list.draw_circle(base, r, fill, 48);
    list.draw_ring(base, r - 1, ring, 2, 48);
  }
  if (auto tex = KitTextures::get(KNOB_PATH)) {
    list.draw_texture_rect(tex, engine::Rect2(knob.x - kr, knob.y - kr, 2 * kr, 2 * kr), false, tint);
  } else {
    engine::Color k = T::TEXT_100;
    k.a *= 0.5f * tint.a;
    list.draw_circle(knob, kr, k, 32);
  }
}

}  // namespace client
