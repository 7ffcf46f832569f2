/*
 * Lends pooled particle emitters to projectiles and builds the glow halo and body material that
 * dress a sheet. trail() and burst() go through acquire(), which reserves sparks against a shared
 * count, and then configure() restyles the emitter before it joins the tree. A loan has to end in
 * release(), reached directly or through retire() and release_later(), or its sparks stay counted
 * and later requests are refused. The pool, the count and the chosen quality share one State held
 * by the engine services.
 */
#include "client/vfx/vfx_proj_fx.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_programs.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/vfs.h"
#include "engine/os/platform.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::vfx_proj_fx {
namespace {

struct State {
  std::optional<int> quality;
  // Sum of the amounts reserved by emitters on loan, not the number of sparks visible now.
  int active = 0;
  std::vector<std::unique_ptr<engine::ParticleEmitter2D>> pool;
};
State& st() { return engine::services::state<State>(); }

std::string trim(std::string s) {
  const auto b = s.find_first_not_of(" \t\r");
  const auto e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Sets the look afresh on each loan, since a pooled emitter may still carry the style and mode of
// its last one.
void configure(engine::ParticleEmitter2D& p, int style, bool one_shot) {
  const Sparks& s = sparks(style);
  p.set_lifetime(float(SPARK_LIFE));
  p.set_one_shot(one_shot);
  p.set_explosiveness(one_shot ? 1.0f : 0.0f);
  // World coordinates leave sparks where they were born, so a moving emitter draws a trail behind
  // it.
  p.set_local_coords(false);
  p.set_direction({1, 0});
  p.set_spread(180);
  p.set_initial_velocity(0.4f * s.top_speed, s.top_speed);
  p.set_gravity({0, s.gravity});
  p.set_scale_amount(1, 2);
  p.set_texture(nullptr);
  p.set_texture_filter(engine::TextureFilter::Nearest);
  p.set_color_ramp(engine::Gradient({{0.0f, s.start}, {0.5f, s.end}, {1.0f, s.end.with_alpha(0)}}));
  p.set_blend_mode(engine::BlendMode::Add);
}

// Waits 0.5 s, longer than the 0.35 s a spark lives, so the last sparks fade out before the
// emitter is pooled. The Ref covers an emitter that dies during the wait. Without a layer in the
// tree the release happens at once.
void release_later(engine::Node2D* layer, engine::ParticleEmitter2D* e) {
  if (!layer || !layer->is_inside_tree()) return release(e);
  auto tw = layer->create_tween();
  tw->tween_interval(RELEASE_AFTER);
  tw->tween_callback([ref = engine::Ref<engine::ParticleEmitter2D>(e)] {
    if (ref) release(ref.get());
  });
}

}  // namespace

int choose_quality(int setting, bool phone, int cpus) {
  if (setting >= 0) return std::clamp(setting, 0, 2);
  if (phone) return cpus <= 4 ? 0 : 1;
  return 2;
}

int project_setting() {
  const auto text = engine::vfs::read(SETTINGS_PATH);
  if (!text) return -1;
  std::istringstream in(*text);
  std::string line, section;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = trim(line.substr(1, line.size() - 2));
      continue;
    }
    const auto eq = line.find('=');
    if (section != "quintarra" || eq == std::string::npos || trim(line.substr(0, eq)) != "vfx_quality") continue;
    try {
      size_t used = 0;
      const std::string v = trim(line.substr(eq + 1));
      const int n = std::stoi(v, &used);
      // The value must be a number to its last character: "1.5" stops stoi after one character of
      // three and ends in the warning. A negative number is returned as it is, and
      // choose_quality() treats it as unset.
      if (used == v.size()) return n;
    } catch (...) {
    }
    engine::log_warning(std::string("vfx: ") + SETTINGS_PATH + ": vfx_quality is no integer; the device decides");
    return -1;
  }
  return -1;
}

int quality() {
  auto& q = st().quality;
  if (!q) q = choose_quality(project_setting(), engine::platform().is_phone(), engine::platform().cpu_count());
  return *q;
}
void set_quality(int level) { st().quality = std::clamp(level, 0, 2); }
void forget_quality() { st().quality.reset(); }

int style_of(std::string_view sheet) {
  for (const StyleOf& s : STYLES)
    if (s.sheet == sheet) return s.style;
  return 0;
}
const Sparks& sparks(int style) { return style >= 0 && style < int(PCFG.size()) ? PCFG[size_t(style)] : PCFG[0]; }
int active() { return st().active; }

int burst_count(int n) {
  const int q = quality();
  if (q == 0) return 0;
  // At quality 1 a burst of 10 becomes 5, while one of 6 would become 3 and is raised to 4.
  return q == 2 ? n : std::max(4, n / 2);
}

std::unique_ptr<engine::ParticleEmitter2D> acquire(int n) {
  auto& s = st();
  // Refuses the whole request instead of trimming it: with 240 reserved, 12 more would make 252,
  // so the caller gets null. The 0 that burst_count() gives at quality 0 is refused here too.
  if (n <= 0 || s.active + n > MAX_PARTICLES) return nullptr;
  s.active += n;
  std::unique_ptr<engine::ParticleEmitter2D> e;
  if (!s.pool.empty()) {
    e = std::move(s.pool.back());
    s.pool.pop_back();
  } else {
    e = std::make_unique<engine::ParticleEmitter2D>("ProjSparks");
  }
  // release() subtracts get_amount(), so the amount must stay as set here until the emitter comes
  // back.
  e->set_amount(n);
  return e;
}

void release(engine::ParticleEmitter2D* e) {
  if (!e) return;
  auto& s = st();
  s.active = std::max(0, s.active - e->get_amount());
  e->set_emitting(false);
  // Ownership comes back through remove_child(), so an emitter reaches the pool only by way of its
  // parent.
  if (engine::Node* parent = e->get_parent()) {
    auto owned = parent->remove_child(e);
    if (auto* p = dynamic_cast<engine::ParticleEmitter2D*>(owned.release()))
      s.pool.push_back(std::unique_ptr<engine::ParticleEmitter2D>(p));
  }
}

engine::Sprite2D* halo(engine::Node2D* parent, int style, engine::Color c1, engine::Color c2, float size_px) {
  if (!parent) return nullptr;
  vfx_programs::ensure();
  auto q = VfxFx::_quad(vfx_programs::PROJECTILE_GLOW, {1.3f * size_px, 0.8f * size_px});
  auto m = q->get_material();
  m->set_uniform("color_a", c1);
  m->set_uniform("color_b", c2);
  m->set_uniform("style", float(style));
  m->set_uniform("seed", vfx_layers::seed_value());
  q->set_z_index(-1);
  return parent->add_child(std::move(q));
}

void body(engine::Sprite2D& sheet, int style, engine::Color c1) {
  vfx_programs::ensure();
  auto m = engine::Material::make(vfx_programs::PROJECTILE_BODY);
  // This material is made directly and not by the quad builder, so fade has to be set here.
  m->set_uniform("fade", 1.0f);
  m->set_uniform("style", float(style));
  m->set_uniform("glow", c1);
  m->set_uniform("seed", vfx_layers::seed_value());
  sheet.set_material(std::move(m));
}

engine::ParticleEmitter2D* trail(engine::Node2D* parent, int style) {
  const int q = quality();
  if (q == 0 || !parent) return nullptr;
  auto e = acquire(QUALITY[size_t(q)].trail);
  if (!e) return nullptr;
  configure(*e, style, false);
  auto* placed = parent->add_child(std::move(e));
  // A reused emitter may still hold the position of its last loan.
  placed->set_position({0, 0});
  placed->set_emitting(true);
  placed->restart();
  return placed;
}

void burst(engine::Node2D* layer, engine::Vector2 world, int style, int n) {
  if (!layer) return;
  auto e = acquire(burst_count(n));
  if (!e) return;
  configure(*e, style, true);
  auto* placed = layer->add_child(std::move(e));
  placed->set_global_position(world);
  placed->set_emitting(true);
  placed->restart();
  release_later(layer, placed);
}

void retire(engine::ParticleEmitter2D* e, engine::Node2D* layer) {
  if (!e) return;
  e->set_emitting(false);
  if (layer && e->get_parent() != layer) {
    // The world position is read before the emitter leaves its old parent and restored under the
    // new one, so it does not jump. The raw pointer stays usable because ownership only moves to
    // the layer.
    const engine::Vector2 world = e->get_global_position();
    auto owned = e->get_parent()->remove_child(e);
    layer->add_child(std::move(owned));
    e->set_global_position(world);
  }
  release_later(layer, e);
}

}  // namespace client::vfx_proj_fx
