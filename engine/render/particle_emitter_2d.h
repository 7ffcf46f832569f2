#pragma once
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/render/bad_input.h"
#include "engine/render/gradient.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// Particles simulated on the CPU and drawn as one batch: every live particle
// is a quad of the texture (a 1 x 1 white pixel without one) in a single
// triangle command. `amount` particles per cycle of `lifetime` seconds;
// particle i of a cycle leaves at i / amount x lifetime x (1 - explosiveness),
// so explosiveness 1 emits them all at once. Random draws come from the
// emitter's own generator: the same seed gives the same particles.
//
// The emitter keeps its settings out of the tree, so pools take it out of a
// scene, keep it across scene changes and add it again.
class ParticleEmitter2D : public Node2D {
 public:
  enum class Shape : uint8_t { Point, Disc, Rim, Rect };

  explicit ParticleEmitter2D(std::string name = {});
  std::string_view get_class() const override { return "ParticleEmitter2D"; }

  static constexpr int MAX_AMOUNT = 65536;
  // Changing the amount restarts the cycle. Outside 1..MAX_AMOUNT: clamped
  // (one warning per kind of fault, as for every setter here).
  void set_amount(int n);
  int get_amount() const { return _amount; }
  static constexpr float MIN_LIFETIME = 0.001f;
  void set_lifetime(float seconds);  // at least MIN_LIFETIME
  float get_lifetime() const { return _lifetime; }
  // On: the particles fly every frame but are drawn where they are only on
  // the animation pace's frames (AnimationStep), as drifting weather may
  // be; a frame drawn between for something else leaves them as they were.
  void set_drawn_at_animation_pace(bool on) { _paced = on; }
  bool is_drawn_at_animation_pace() const { return _paced; }
  void set_one_shot(bool on) { _one_shot = on; }
  bool is_one_shot() const { return _one_shot; }
  void set_explosiveness(float e);  // 0..1
  float get_explosiveness() const { return _explosiveness; }
  // Off: particles live in the world once emitted and stay put when the
  // emitter moves; on: they move with it.
  void set_local_coords(bool on);
  bool get_local_coords() const { return _local; }

  void set_emission_shape(Shape s) { _shape = s; }
  Shape get_emission_shape() const { return _shape; }
  void set_emission_radius(float r);  // Disc and Rim
  float get_emission_radius() const { return _radius; }
  void set_emission_rect_extents(Vector2 half_size);  // Rect
  Vector2 get_emission_rect_extents() const { return _extents; }

  void set_direction(Vector2 d);
  Vector2 get_direction() const { return _direction; }
  void set_spread(float degrees);  // half-angle of the cone, 0..180
  float get_spread() const { return _spread; }
  void set_initial_velocity(float min, float max);
  Vector2 get_initial_velocity() const { return _velocity; }  // (min, max)
  void set_gravity(Vector2 g);
  Vector2 get_gravity() const { return _gravity; }
  // Speed lost per second (never below zero), chosen per particle.
  void set_damping(float min, float max);
  Vector2 get_damping() const { return _damping; }
  // Away from the emission origin (negative pulls in).
  void set_radial_accel(float min, float max);
  Vector2 get_radial_accel() const { return _radial; }
  void set_angular_velocity(float min_deg, float max_deg);
  Vector2 get_angular_velocity() const { return _angular; }
  void set_scale_amount(float min, float max);
  Vector2 get_scale_amount() const { return _scale_amount; }
  // Over each particle's life; multiplies the base colour.
  void set_color_ramp(Gradient g) { _ramp = std::move(g); }
  const Gradient& get_color_ramp() const { return _ramp; }
  void set_color(Color c) { _color = c; }
  Color get_color() const { return _color; }
  // Each particle takes one of these at birth (empty: white).
  void set_random_colors(std::vector<Color> colors) { _random_colors = std::move(colors); }
  const std::vector<Color>& get_random_colors() const { return _random_colors; }
  void set_texture(std::shared_ptr<Texture> t) { _texture = std::move(t); }
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }
  // Seconds simulated at once when emission starts.
  void set_preprocess(float seconds);
  float get_preprocess() const { return _preprocess; }

  void set_emitting(bool on);
  bool is_emitting() const { return _emitting; }
  // Drops every particle and starts the cycle again (emitting).
  void restart();
  void set_seed(uint64_t seed) { _rng.seed(seed); }
  Rng& rng() { return _rng; }

  // Advances the simulation (the process step calls it with the frame time).
  void advance(double delta);
  int get_alive_count() const { return _alive; }
  struct Particle {
    Vector2 position;  // emitter space (local coords) or layer space
    Vector2 velocity;
    Vector2 origin;  // where it was emitted, for radial acceleration
    Color color;
    float age = 0, angle = 0, angular = 0, scale = 1, damping = 0, radial = 0;
    bool alive = false;
  };
  const std::vector<Particle>& particles() const { return _particles; }

  // A one-shot emitter's cycle is over and its last particle died.
  Signal<> finished;

 protected:
  void _process(double delta) override;
  void _draw(DrawList& list) override;

 private:
  void reset_slots();
  void spawn(Particle& p);
  void step(double dt);
  void integrate(Particle& p, float dt);
  void emit_until(double t1);
  float range(Vector2 r) { return float(_rng.randf_range(r.x, r.y)); }

  int _amount = 8;
  float _lifetime = 1;
  bool _one_shot = false;
  float _explosiveness = 0;
  bool _local = false;
  bool _paced = false;
  Shape _shape = Shape::Point;
  float _radius = 0;
  Vector2 _extents;
  Vector2 _direction{1, 0};
  float _spread = 45;
  Vector2 _velocity{0, 0}, _damping{0, 0}, _radial{0, 0}, _angular{0, 0}, _scale_amount{1, 1};
  Vector2 _gravity{0, 98};
  Gradient _ramp;
  Color _color = Color::white();
  std::vector<Color> _random_colors;
  std::shared_ptr<Texture> _texture;
  float _preprocess = 0;

  bool _emitting = true;
  bool _cycle_done = false;  // one-shot: every slot has been emitted
  double _time = 0;          // time in the current cycle
  bool _fresh = true;        // preprocess pending
  std::vector<Particle> _particles;
  std::vector<uint8_t> _emitted;  // per slot, in the current cycle
  int _alive = 0;
  Rng _rng{0};
  // Live particles up to this many are drawn a command each.
  static constexpr int MAX_PARTICLE_COMMANDS = 256;
  std::vector<Vertex> _verts;
  std::vector<uint32_t> _idx;
  BadInputLog _bad;
};

}  // namespace engine
