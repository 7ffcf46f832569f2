/*
 * Keeps one aim point in world space, the node's own global position, and draws everything around
 * it. Pointer events and finger positions only feed that point: _process re-reads the source each
 * frame, moves the node and works out out_of_range, then asks for a redraw, so the picture and the
 * point sent with confirmed agree. The node reports a choice through its signals and leaves its
 * removal to the listener, except when the caster is gone, in which case it cancels and frees
 * itself.
 */
#include "client/combat/skill_reticle.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"

namespace client {

namespace reticle_rules {

// Decides the colour alone: with a range of 280 the reticle turns red beyond 328, while
// confirm_in_range applies its own margin.
bool out_of_range(float dist, float range) { return dist > range + SHOWN_SLACK; }
bool confirm_in_range(float dist, float range, float margin) { return dist <= range + margin; }
// Swings between 0.5 and 1.0, one full beat about every 0.79 seconds.
double pulse(double t) { return 0.75 + 0.25 * std::sin(8.0 * t); }

// Returns n + 1 points, the last falling on the first again so that a polyline closes; n must be
// above zero because it divides the angle.
std::vector<engine::Vector2> ellipse(engine::Vector2 c, float r, int n) {
  std::vector<engine::Vector2> pts;
  pts.reserve(size_t(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = 2.0 * M_PI * i / n;
    pts.push_back(c + engine::Vector2(float(std::cos(a) * r), float(std::sin(a) * r * SQUASH)));
  }
  return pts;
}

}  // namespace reticle_rules

namespace R = reticle_rules;

SkillReticle::SkillReticle() : engine::Node2D("SkillReticle") {
  set_z_index(R::DRAW_ORDER);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_process_input(true);
  // Empty until a mouse event has been seen, and _process then leaves the reticle where setup put
  // it.
  mouse_world = [this]() -> std::optional<engine::Vector2> {
    engine::App* app = engine::App::current();
    if (!app || !_mouse_screen) return std::nullopt;
    return app->viewport().screen_to_world(*_mouse_screen);
  };
  canvas_to_world = [](engine::Vector2 p) {
    engine::App* app = engine::App::current();
    return app ? app->viewport().get_canvas_transform().affine_inverse().xform(p) : p;
  };
}

void SkillReticle::setup(engine::Node2D* caster, float range, float radius, engine::Color c) {
  _caster = engine::Ref<engine::Node2D>(caster);
  range_px = range;
  radius_px = radius;
  color = c;
  if (caster) set_global_position(caster->get_global_position() + engine::Vector2(0, R::BELOW_CASTER));
  queue_redraw();
}

void SkillReticle::set_screen_pos(engine::Vector2 screen) {
  touch_mode = true;
  // The finger's point is converted once and stays fixed in the world if the view moves, whereas
  // the mouse's screen point is converted anew each frame.
  _touch_world = canvas_to_world(screen);
  set_global_position({std::round(_touch_world->x), std::round(_touch_world->y)});
}

void SkillReticle::_process(double delta) {
  engine::Node2D* c = _caster.get();
  if (!c || c->is_queued_for_deletion()) {
    cancelled.emit();
    queue_free();
    return;
  }
  _t += delta;
  std::optional<engine::Vector2> at = touch_mode ? _touch_world : mouse_world();
  if (at) set_global_position({std::round(at->x), std::round(at->y)});
  out_of_range = R::out_of_range((get_global_position() - c->get_global_position()).length(), range_px);
  queue_redraw();
}

void SkillReticle::_input(engine::InputEvent& e) {
  // Recorded before the early return, so motion that another handler has already taken still moves
  // the aim.
  if (e.type == engine::InputType::MouseMotion) _mouse_screen = engine::Vector2(e.x, e.y);
  if (touch_mode || e.handled || is_queued_for_deletion()) return;
  if (e.is_mouse_press(engine::MOUSE_LEFT)) {
    _mouse_screen = engine::Vector2(e.x, e.y);
    // A click can come before the next _process, so the position is brought up to date from the
    // click itself before it is emitted.
    if (auto at = mouse_world()) set_global_position({std::round(at->x), std::round(at->y)});
    e.accept();
    confirmed.emit(get_global_position());
  } else if (e.is_mouse_press(engine::MOUSE_RIGHT) || e.is_key_press(R::KEY_ESCAPE)) {
    e.accept();
    cancelled.emit();
  }
}

void SkillReticle::_draw(engine::DrawList& list) {
  const engine::Color c = out_of_range ? R::OUT_COLOR : color;
  const double p = R::pulse(_t);
  if (engine::Node2D* caster = _caster.get()) {
    // Drawing is relative to the reticle, so the caster's place is an offset and the aim point is
    // {0, 0}.
    const engine::Vector2 from = caster->get_global_position() - get_global_position();
    const std::vector<engine::Vector2> ring = R::ellipse(from, range_px, 48);
    for (int i = 0; i < 48; i += 2) list.draw_line(ring[size_t(i)], ring[size_t(i) + 1], c.with_alpha(0.35f), 1);
    for (int i = 0; i < 14; i += 2)
      list.draw_line(from.lerp({0, 0}, i / 14.0f), from.lerp({0, 0}, (i + 1) / 14.0f), c.with_alpha(0.45f), 1);
  }
  const std::vector<engine::Vector2> area = R::ellipse({0, 0}, radius_px, 64);
  // The polygon closes itself, so the repeated last point is dropped.
  std::vector<engine::Vector2> fill(area.begin(), area.end() - 1);
  list.draw_colored_polygon(fill, c.with_alpha(float(0.14 * p)));
  list.draw_polyline(area, c.with_alpha(float(0.95 * p)), 2);
  const engine::Color white(1, 1, 1, 0.9f);
  for (int i = 0; i < 4; ++i) {
    // Four ticks a quarter turn apart, circling at 0.8 radians a second.
    const double a = i * M_PI / 2 + 0.8 * _t;
    const engine::Vector2 u(float(std::cos(a)), float(std::sin(a) * R::SQUASH));
    list.draw_line(u * (radius_px - 6), u * (radius_px + 6), white, 2);
  }
  list.draw_line({-5, 0}, {5, 0}, white, 1);
  list.draw_line({0, -3}, {0, 3}, white, 1);
}

}  // namespace client
