/*
 * Turns a named pixel mask and a loose settings dictionary into a ready particle emitter, and
 * builds the small mask textures it needs. An emitter is taken from the budget's pool, brought to
 * a neutral state, then given the spec's values, with defaults for missing ones. Direction
 * handling comes late because the inward preset overrides velocity and damping written earlier.
 * The result stays idle until it is started, and the textures are shared through a service state
 * cache.
 */
#include "client/vfx/vfx_particles.h"

#include <algorithm>
#include <unordered_map>

#include "client/vfx/vfx_budget.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/texture.h"

namespace client::vfx_particles {
namespace {

// Holds one reference to each texture built, so a mask outlives the emitters that use it.
struct Textures {
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> by_name;
};

// Takes the pair whole or not at all: [30] or [30, "x"] gives the default for both values, and
// elements after the second are ignored.
engine::Vector2 pair_of(const engine::Dict& spec, const char* key, engine::Vector2 def) {
  const engine::Dict* v = engine::find(spec, key);
  if (!v || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return def;
  return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace

const Shape& shape_of(std::string_view kind) {
  for (const Shape& s : SHAPES)
    if (s.kind == kind) return s;
  // The fallback is by position, so "spark" has to stay first in SHAPES.
  return SHAPES[0];
}

std::shared_ptr<engine::Texture> tex(std::string_view kind) {
  auto& cache = engine::services::state<Textures>().by_name;
  auto it = cache.find(std::string(kind));
  if (it != cache.end()) return it->second;
  const Shape& s = shape_of(kind);
  int w = 0;
  // The widest row sets the image width, and shorter rows leave the pixels on their right unset.
  for (int r = 0; r < s.height; ++r) w = std::max(w, int(s.rows[r].size()));
  engine::Image img(w, s.height);
  for (int r = 0; r < s.height; ++r)
    for (int c = 0; c < int(s.rows[r].size()); ++c)
      if (s.rows[r][c] == '1') img.set_pixel(c, r, 0xffffffffu);
  auto t = engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
  // The key is the name asked for, not the shape found, so an unknown kind gets its own entry
  // holding the spark mask and is not rebuilt on the next call.
  cache.emplace(std::string(kind), t);
  return t;
}

engine::Gradient ramp(engine::Color start, engine::Color middle) {
  // The end colour is the middle one at zero alpha, so particles keep their hue while they fade
  // over the last 65% of their life.
  return engine::Gradient({{0.0f, start}, {RAMP_MID, middle}, {1.0f, middle.with_alpha(0.0f)}});
}

std::unique_ptr<engine::ParticleEmitter2D> make(std::string_view kind, const engine::Dict& spec, engine::Color c_main,
                                                engine::Color c_hi, engine::Vector2 aim, bool one_shot) {
  std::unique_ptr<engine::ParticleEmitter2D> p = VfxBudget::take();
  using Shape = engine::ParticleEmitter2D::Shape;
  // A pooled emitter may still carry its last use's values. The radial acceleration, emission
  // shape and radius are written further down only for some specs, so without this reset an old
  // inward pull or disc would leak into the next effect.
  p->set_radial_accel(0, 0);
  p->set_emission_shape(Shape::Point);
  p->set_emission_radius(0);
  p->set_angular_velocity(0, 0);
  p->set_rotation(0);
  p->set_color(engine::Color::white());
  p->set_random_colors({});
  p->set_preprocess(0);
  p->set_texture(tex(kind));
  p->set_texture_filter(engine::TextureFilter::Nearest);
  // At least one particle, even when the spec asks for zero or fewer.
  p->set_amount(std::max(1, engine::get_int(spec, "n", 8)));
  p->set_lifetime(float(engine::get_float(spec, "life", 0.5)));
  p->set_one_shot(one_shot);
  p->set_explosiveness(one_shot ? ONE_SHOT_EXPLOSIVENESS : 0.0f);
  p->set_local_coords(false);
  p->set_emitting(false);
  const engine::Vector2 speed = pair_of(spec, "speed", {30, 80});
  const engine::Vector2 size = pair_of(spec, "size", {1, 2});
  p->set_initial_velocity(speed.x, speed.y);
  p->set_scale_amount(size.x, size.y);
  p->set_gravity({0, float(engine::get_float(spec, "grav", 0))});
  const float damp = float(engine::get_float(spec, "damp", 20));
  // Gives each emitter a damping range rather than one value: the default 20 becomes 20 to 32.
  p->set_damping(damp, damp * 1.6f);
  p->set_color_ramp(ramp(c_hi, c_main));
  const std::string dir = engine::get_str(spec, "dir", "out");
  const float spread = float(engine::get_float(spec, "spread", 180));
  // An aim this short has no usable direction to normalise, so "aim" falls back to right and
  // "back" to left.
  const bool zero_aim = aim.length_squared() < 1e-12f;
  // These values stand for "out" and for any unknown direction: a cone of 180 whatever the spec's
  // spread says.
  engine::Vector2 direction{0, -1};
  float cone = 180;
  if (dir == "up") {
    cone = spread;
  } else if (dir == "down") {
    direction = {0, 1};
    cone = spread;
  } else if (dir == "aim") {
    direction = zero_aim ? engine::Vector2(1, 0) : aim.normalized();
    cone = spread;
  } else if (dir == "back") {
    direction = zero_aim ? engine::Vector2(-1, 0) : -aim.normalized();
    cone = spread;
  } else if (dir == "in") {
    // Particles start at rest and are pulled to the centre. The speed pair is negated and swapped
    // so the lower bound stays first: {30, 80} becomes -240 to -90. This must follow the general
    // velocity and damping calls, which would otherwise undo it.
    p->set_initial_velocity(0, 0);
    p->set_radial_accel(-3 * speed.y, -3 * speed.x);
    p->set_damping(0, 0);
  }
  p->set_direction(direction);
  p->set_spread(cone);
  const float radius = float(engine::get_float(spec, "radius", 0));
  if (radius > 0) {
    // Inward particles start on the rim so that they have a distance to travel; others fill the
    // disc. Without a positive radius the point shape from the reset remains.
    p->set_emission_shape(dir == "in" ? Shape::Rim : Shape::Disc);
    p->set_emission_radius(radius);
  }
  return p;
}

// Needed after make, which leaves emission switched off.
void start(engine::ParticleEmitter2D& p) {
  p.set_emitting(true);
  p.restart();
}

}  // namespace client::vfx_particles
