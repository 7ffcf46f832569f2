/*
 * Keeps a tint and two particle emitters in step with the season under the camera. The children
 * are built once, on entering the tree or on the first tick if that comes earlier, and nothing
 * more happens until both generator and camera are set. From then on tick eases the tint towards
 * the season's colour and moves both emitters above the view, with the season deciding which one
 * emits.
 */
#include "client/world/mapgen/season_ambience.h"

#include <algorithm>
#include <cmath>

#include "client/world/mapgen/map_generator.h"
#include "engine/app/app.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/viewport.h"

namespace client::mapgen {

engine::Color season_tint(std::string_view season) {
  for (const auto& t : TINTS)
    if (t.season == season) return t.tint;
  return engine::Color::white();
}

SeasonAmbience::SeasonAmbience(std::string name) : engine::Node2D(std::move(name)) {
  viewport_size = [] {
    engine::App* app = engine::App::current();
    return app ? app->viewport().get_visible_size() : engine::Vector2(1280, 720);
  };
}

void SeasonAmbience::_enter_tree() {
  engine::Node2D::_enter_tree();
  if (!_tint) build();
}

namespace {

void set_up(engine::ParticleEmitter2D& e, const FallSettings& s) {
  e.set_emitting(false);
  e.set_amount(s.amount);
  e.set_lifetime(s.lifetime);
  e.set_preprocess(s.lifetime);  // the sky is full when emission starts
  // World-space particles: the emitters move with the camera, and leaves or flakes already falling
  // must not be dragged along.
  e.set_local_coords(false);
  e.set_emission_shape(engine::ParticleEmitter2D::Shape::Rect);
  e.set_direction({0.3f, 1.0f});
  e.set_spread(FALL_SPREAD);
  e.set_initial_velocity(FALL_SPEED_MIN, FALL_SPEED_MAX);
  e.set_gravity(s.gravity);
  e.set_scale_amount(s.size, s.size * 1.6f);
  e.set_angular_velocity(-s.spin, s.spin);
  e.set_color_ramp(engine::Gradient({{0.0f, s.first}, {FALL_LAST_AT, s.last}, {1.0f, s.first.with_alpha(0.0f)}}));
  e.set_z_index(FALL_DRAW_ORDER);
}

}  // namespace

void SeasonAmbience::build() {
  _tint = add_child<engine::CanvasTint>("Tint");
  _leaves = add_child<engine::ParticleEmitter2D>("Leaves");
  _snow = add_child<engine::ParticleEmitter2D>("Snow");
  set_up(*_leaves, LEAVES);
  set_up(*_snow, SNOW);
}

void SeasonAmbience::tick(double delta) {
  if (!_tint) build();
  if (!generator || !camera) return;
  const engine::Vector2 at = camera->get_global_position();
  const int ts = generator->tile_size();
  const engine::Vector2i cell(int(at.x / float(ts)), int(at.y / float(ts)));
  const std::string season = generator->_season_at(cell);
  // A 0.02 s frame moves the tint 3% of the way; the clamp keeps a very long frame from
  // overshooting the target colour.
  const float w = std::clamp(float(delta) * BLEND_SPEED, 0.0f, 1.0f);
  _tint->set_color(_tint->get_color().lerp(season_tint(season), w));
  const engine::Vector2 zoom = camera->get_zoom();
  engine::Vector2 view = viewport_size ? viewport_size() : engine::Vector2(1280, 720);
  // At zoom 2 a 1280x720 view shows 640x360 units, so the emitters sit 216 above the camera and
  // reach 384 to either side; a zero or negative zoom skips the division.
  if (zoom.x > 0 && zoom.y > 0) view = {view.x / zoom.x, view.y / zoom.y};
  for (engine::ParticleEmitter2D* e : {_leaves, _snow}) {
    e->set_global_position({at.x, at.y - FALL_ABOVE_VIEW * view.y});
    e->set_emission_rect_extents({FALL_HALF_WIDTH * view.x, FALL_HALF_HEIGHT});
  }
  _leaves->set_emitting(season == "autumn");
  _snow->set_emitting(season == "winter");
}

}  // namespace client::mapgen
