/*
 * Simulates a fixed pool of particle slots and draws the live ones as textured quads. advance()
 * cuts the frame time into short steps; each step first moves the living particles, then emits the
 * slots whose moment has come. _emitted marks the slots used in the current cycle and _time is the
 * position in it, while _alive must match the number of live slots because drawing and the
 * one-shot ending depend on it.
 */
#include "engine/render/particle_emitter_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace engine {

namespace {
// A frame of 0.05 s runs as one step of 1/30 s and one of about 0.0167 s, which keeps the motion
// close to the same at low frame rates.
constexpr double MAX_STEP = 1.0 / 30.0;  // long frames are cut into steps of this
constexpr const char* COMPONENT = "ParticleEmitter2D";

// Sorted pair of finite values; non-finite ends become `fallback`.
Vector2 ordered(BadInputLog& bad, BadInput kind, const char* what, float a, float b, float lo, float fallback) {
  a = clamp_at_least(bad, kind, COMPONENT, what, a, lo, fallback);
  b = clamp_at_least(bad, kind, COMPONENT, what, b, lo, fallback);
  return a <= b ? Vector2(a, b) : Vector2(b, a);
}
}  // namespace

ParticleEmitter2D::ParticleEmitter2D(std::string name) : Node2D(std::move(name)) { reset_slots(); }

void ParticleEmitter2D::set_amount(int n) {
  if (n < 1 || n > MAX_AMOUNT) {
    int to = n < 1 ? 1 : MAX_AMOUNT;
    _bad.warn(BadInput::Amount, COMPONENT,
              get_name() + ": amount " + std::to_string(n) + " clamped to " + std::to_string(to));
    n = to;
  }
  // Setting the current amount again keeps the running particles; any other value drops them all
  // through reset_slots().
  if (n == _amount) return;
  _amount = n;
  reset_slots();
}

void ParticleEmitter2D::set_lifetime(float seconds) {
  // The lower bound keeps the lifetime above zero for the divisions in _draw() and the fmod in
  // step(). Live particles follow the new value too, since integrate() compares their age with the
  // current lifetime.
  _lifetime = clamp_at_least(_bad, BadInput::Lifetime, COMPONENT, "lifetime", seconds, MIN_LIFETIME, 1);
}

void ParticleEmitter2D::set_explosiveness(float e) {
  _explosiveness = clamp_range(_bad, BadInput::Value, COMPONENT, "explosiveness", e, 0, 1, 0);
}

void ParticleEmitter2D::set_local_coords(bool on) {
  if (on == _local) return;
  _local = on;
  // Positions are in the other space now: start over rather than jump.
  for (Particle& p : _particles) p.alive = false;
  _alive = 0;
  queue_redraw();
}

void ParticleEmitter2D::set_emission_radius(float r) {
  _radius = clamp_at_least(_bad, BadInput::Value, COMPONENT, "emission radius", r, 0, 0);
}

void ParticleEmitter2D::set_emission_rect_extents(Vector2 e) {
  _extents = Vector2(clamp_at_least(_bad, BadInput::Value, COMPONENT, "emission extents", e.x, 0, 0),
                     clamp_at_least(_bad, BadInput::Value, COMPONENT, "emission extents", e.y, 0, 0));
}

void ParticleEmitter2D::set_direction(Vector2 d) {
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) {
    _bad.warn(BadInput::Value, COMPONENT, get_name() + ": non-finite direction refused");
    return;
  }
  _direction = d;
}

void ParticleEmitter2D::set_spread(float degrees) {
  _spread = clamp_range(_bad, BadInput::Value, COMPONENT, "spread", degrees, 0, 180, 0);
}

void ParticleEmitter2D::set_initial_velocity(float min, float max) {
  _velocity = ordered(_bad, BadInput::Value, "initial velocity", min, max, 0, 0);
}

void ParticleEmitter2D::set_gravity(Vector2 g) {
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
    _bad.warn(BadInput::Value, COMPONENT, get_name() + ": non-finite gravity refused");
    return;
  }
  _gravity = g;
}

void ParticleEmitter2D::set_damping(float min, float max) {
  _damping = ordered(_bad, BadInput::Value, "damping", min, max, 0, 0);
}

void ParticleEmitter2D::set_radial_accel(float min, float max) {
  _radial = ordered(_bad, BadInput::Value, "radial acceleration", min, max, -1e9f, 0);
}

void ParticleEmitter2D::set_angular_velocity(float min_deg, float max_deg) {
  _angular = ordered(_bad, BadInput::Value, "angular velocity", min_deg, max_deg, -1e9f, 0);
}

void ParticleEmitter2D::set_scale_amount(float min, float max) {
  _scale_amount = ordered(_bad, BadInput::Scale, "scale", min, max, 0, 1);
}

void ParticleEmitter2D::set_preprocess(float seconds) {
  _preprocess = clamp_range(_bad, BadInput::Value, COMPONENT, "preprocess", seconds, 0, 600, 0);
}

// Both vectors are indexed by slot and must keep _amount entries. Setting _fresh makes the next
// advance() run the preprocess time again if the emitter is emitting.
void ParticleEmitter2D::reset_slots() {
  _particles.assign(size_t(_amount), Particle());
  _emitted.assign(size_t(_amount), 0);
  _alive = 0;
  _time = 0;
  _cycle_done = false;
  _fresh = true;
  queue_redraw();
}

void ParticleEmitter2D::set_emitting(bool on) {
  // A one-shot whose last particles are still flying is still emitting, so turning it on again
  // does nothing until advance() has switched it off; restart() works at once.
  if (on == _emitting) return;
  _emitting = on;
  if (on && _cycle_done) {
    // A finished one-shot fires again.
    std::fill(_emitted.begin(), _emitted.end(), 0);
    _time = 0;
    _cycle_done = false;
    _fresh = true;
  } else if (on) {
    // Resuming mid-cycle: the slots whose moment passed while off wait for
    // the next cycle instead of leaving all at once.
    double span = double(_lifetime) * (1.0 - double(_explosiveness));
    for (int i = 0; i < _amount; ++i)
      if (span * double(i) / double(_amount) < _time) _emitted[size_t(i)] = 1;
  }
}

void ParticleEmitter2D::restart() {
  reset_slots();
  _emitting = true;
}

void ParticleEmitter2D::spawn(Particle& p) {
  // Always the same draws in the same order, whatever the settings, so a
  // seed stays a seed when one setting changes.
  double a_pos = _rng.randf() * 2.0 * PI;
  double r_pos = _rng.randf();
  double rx = _rng.randf_range(-1, 1), ry = _rng.randf_range(-1, 1);
  double spread = _rng.randf_range(-1, 1) * double(_spread) * PI / 180.0;
  float speed = range(_velocity);
  p.scale = range(_scale_amount);
  p.angular = range(_angular) * PI / 180.0f;
  p.damping = range(_damping);
  p.radial = range(_radial);
  p.color = _random_colors.empty() ? Color::white()
                                   : _random_colors[_rng.randi_bounded(uint32_t(_random_colors.size()))];
  Vector2 offset;
  switch (_shape) {
    case Shape::Point:
      break;
    case Shape::Disc:
      // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
      // radius, the circle that holds a quarter of the disc.
      offset = Vector2(std::cos(float(a_pos)), std::sin(float(a_pos))) * (_radius * std::sqrt(float(r_pos)));
      break;
    case Shape::Rim:
      offset = Vector2(std::cos(float(a_pos)), std::sin(float(a_pos))) * _radius;
      break;
    case Shape::Rect:
      offset = Vector2(float(rx) * _extents.x, float(ry) * _extents.y);
      break;
  }
  // A zero direction cannot be normalized, so it falls back to pointing right.
  Vector2 dir = _direction.length_squared() > 0 ? _direction.normalized() : Vector2(1, 0);
  dir = dir.rotated(float(spread));
  if (_local) {
    p.position = offset;
    p.origin = Vector2();
    p.velocity = dir * speed;
  } else {
    // The transform is read once, at birth, so later moves of the emitter leave this particle's
    // position and radial origin where they are.
    Transform2D g = get_global_transform();
    p.position = g.xform(offset);
    p.origin = g.origin;
    Vector2 wd = g.basis_xform(dir);
    // Normalizing again keeps the node's scale out of the speed, though it still stretches the
    // spawn offset. A transform that flattens the direction to zero falls back to the
    // untransformed one.
    p.velocity = (wd.length_squared() > 0 ? wd.normalized() : dir) * speed;
  }
  p.age = 0;
  p.angle = 0;
  p.alive = true;
}

// Expects a live particle already counted in _alive, because it lowers the count when the age
// reaches the lifetime. Velocity is updated before position, so the move uses the new speed.
void ParticleEmitter2D::integrate(Particle& p, float dt) {
  p.age += dt;
  if (p.age >= _lifetime) {
    p.alive = false;
    --_alive;
    return;
  }
  Vector2 acc = _gravity;
  if (p.radial != 0) {
    Vector2 out = p.position - p.origin;
    if (out.length_squared() > 0) acc += out.normalized() * p.radial;
  }
  p.velocity += acc * dt;
  if (p.damping > 0) {
    float s = p.velocity.length();
    // Damping shortens the velocity without turning it: speed 10 with damping 60 over 1/30 s
    // becomes 8. The floor at zero stops a slow particle instead of reversing it.
    float ns = std::max(0.0f, s - p.damping * dt);
    p.velocity = s > 0 ? p.velocity * (ns / s) : Vector2();
  }
  p.position += p.velocity * dt;
  p.angle += p.angular * dt;
}

void ParticleEmitter2D::emit_until(double t1) {
  // Slots leave in order; each one once per cycle, aged by the part of the
  // step after its moment.
  double span = double(_lifetime) * (1.0 - double(_explosiveness));
  for (int i = 0; i < _amount; ++i) {
    double at = span * double(i) / double(_amount);
    // Moments rise with the slot index, so the first one not yet reached ends the search. With
    // explosiveness 1 every moment is 0 and all slots leave in the first step.
    if (at >= t1) break;
    if (_emitted[size_t(i)]) continue;
    Particle& p = _particles[size_t(i)];
    // A slot can still be alive here, for example when explosiveness was raised mid-cycle and its
    // moment moved earlier. It is overwritten and must not be counted twice.
    if (!p.alive) ++_alive;
    spawn(p);
    _emitted[size_t(i)] = 1;
    // With _time 0.1, t1 0.133 and a slot due at 0.125, the particle starts about 0.008 s old.
    // This reads the old _time, so step() moves _time only after this call.
    integrate(p, float(t1 - std::max(at, _time)));
  }
}

void ParticleEmitter2D::step(double dt) {
  // Living particles move before emission; new ones get their share of the step in emit_until()
  // and would otherwise move twice.
  for (Particle& p : _particles)
    if (p.alive) integrate(p, float(dt));
  if (!_emitting || _cycle_done) return;
  double t1 = _time + dt;
  if (t1 < double(_lifetime)) {
    emit_until(t1);
    _time = t1;
    return;
  }
  // Every slot's moment lies before the lifetime, so this empties the rest of the cycle before it
  // is closed.
  emit_until(double(_lifetime));
  if (_one_shot) {
    _cycle_done = true;
    _time = double(_lifetime);
    return;
  }
  // Flags and _time are reset before the next emit_until(), which reads both. With lifetime 1 and
  // t1 1.02, the new cycle starts by emitting up to 0.02.
  std::fill(_emitted.begin(), _emitted.end(), 0);
  _time = 0;
  emit_until(std::fmod(t1 - double(_lifetime), double(_lifetime)));
  _time = std::fmod(t1 - double(_lifetime), double(_lifetime));
}

void ParticleEmitter2D::advance(double delta) {
  if (!std::isfinite(delta) || delta <= 0) return;
  if (_fresh) {
    _fresh = false;
    // Runs once per fresh cycle, before the first real delta. The longest preprocess, 600 s, costs
    // about 18000 steps in a single call.
    for (double left = _emitting ? double(_preprocess) : 0.0; left > 1e-9; left -= MAX_STEP)
      step(std::min(left, MAX_STEP));
  }
  for (double left = delta; left > 1e-9; left -= MAX_STEP) step(std::min(left, MAX_STEP));
  if (_one_shot && _cycle_done && _emitting && _alive == 0) {
    // Cleared before the signal, so a handler that calls set_emitting(true) gets past the equality
    // check and can fire the emitter again.
    _emitting = false;
    finished.emit();
  }
}

void ParticleEmitter2D::_process(double delta) {
  bool had = _alive > 0;
  advance(delta);
  // The frame in which the last particle dies still asks for a redraw, or its quad would stay on
  // screen.
  if (!had && _alive == 0) return;
  if (!_paced) {
    queue_redraw();
  } else if (AnimationStep::due()) {
    AnimationStep step;
    queue_redraw();
  }
}

void ParticleEmitter2D::_draw(DrawList& list) {
  if (_alive == 0) return;
  Vector2 size = _texture ? _texture->size() : Vector2(1, 1);
  Rect2 uv = _texture ? _texture->uv_rect(Rect2(Vector2(), size)) : Rect2(0, 0, 1, 1);
  // World particles ignore the emitter's own transform: undo it.
  Transform2D to_item = _local ? Transform2D() : get_global_transform().affine_inverse();
  // A few particles each go as a command of their own: a frame that moved
  // them changes the screen where each was and is, not in the box round
  // them all (weather drifting across the whole view). Many go as one.
  const bool apart = _alive <= MAX_PARTICLE_COMMANDS;
  _verts.clear();
  _idx.clear();
  for (const Particle& p : _particles) {
    if (!p.alive) continue;
    // An empty ramp samples as white and leaves the colour unchanged.
    Color c = _color * p.color * _ramp.sample(p.age / _lifetime);
    // hx and hy run from the centre to the edges: a texture 16 wide at scale 2 gives hx a length
    // of 16, a quad 32 across.
    Vector2 hx = Vector2(std::cos(p.angle), std::sin(p.angle)) * (size.x * 0.5f * p.scale);
    Vector2 hy = Vector2(-std::sin(p.angle), std::cos(p.angle)) * (size.y * 0.5f * p.scale);
    uint32_t base = uint32_t(_verts.size());
    _verts.push_back({to_item.xform(p.position - hx - hy), uv.position, c});
    _verts.push_back({to_item.xform(p.position + hx - hy), {uv.end().x, uv.position.y}, c});
    _verts.push_back({to_item.xform(p.position + hx + hy), uv.end(), c});
    _verts.push_back({to_item.xform(p.position - hx + hy), {uv.position.x, uv.end().y}, c});
    // Corners 0, 1, 2 and 0, 2, 3 form the quad's two triangles. In the shared batch, base shifts
    // them to this particle's vertices; drawn apart, it is 0 because both buffers are cleared
    // after each command.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _idx.push_back(base + k);
    if (apart) {
      list.draw_triangles(_verts, _idx, _texture);
      _verts.clear();
      _idx.clear();
    }
  }
  if (!apart) list.draw_triangles(_verts, _idx, _texture);
}

}  // namespace engine
