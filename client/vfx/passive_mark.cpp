/*
 * Shows one reusable mark above an actor: a sprite animation plus a particle burst under a common
 * root node. The handles live in a Nodes record kept by the engine's services, so play() builds
 * the nodes when one is gone, moves the root to the given layer, recolours everything and starts a
 * new tween over the old one.
 */
#include "client/vfx/passive_mark.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/vfx_color.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_sprites.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/gradient.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::passive_mark {

using engine::Color;
using engine::Dict;
using engine::Ref;

namespace {

struct Nodes {
  Ref<engine::Node2D> root;
  Ref<engine::Sprite2D> sprite;
  Ref<engine::ParticleEmitter2D> particles;
  Ref<engine::Tween> anim;
};
Nodes& nodes() { return engine::services::state<Nodes>(); }

bool live(const engine::Node* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }

bool build() {
  Nodes& n = nodes();
  if (n.root.get() && n.sprite.get() && n.particles.get()) return true;
  if (engine::Node2D* old = n.root.get()) old->queue_free();
  std::unique_ptr<engine::Sprite2D> s = vfx_sprites::make_sprite(SHEET, 1.0);
  if (!s) return false;
  auto root = std::make_unique<engine::Node2D>("PassiveMark");
  root->set_z_index(DRAW_ORDER);
  s->set_blend_mode(engine::BlendMode::Add);
  s->set_visible(false);
  const Dict spec{{"n", 14},   {"life", 0.5}, {"speed", Dict::array({25, 70})}, {"dir", "up"}, {"spread", 70},
                  {"size", Dict::array({1, 2})}, {"damp", 30}};
  // The handles are stored only after both the sprite and the emitter exist, so a failure here
  // leaves no half-built set behind.
  auto p = vfx_particles::make("star", spec, vfx::parse_color(GOLD), Color::white(), {0, -1}, true);
  if (!p) return false;
  n.sprite = root->add_child(std::move(s));
  n.particles = root->add_child(std::move(p));
  // Ownership is let go here and the root has no parent yet; play() must put it under a layer.
  n.root = root.release();
  return true;
}

}  // namespace

// An element's first colour moves a quarter of the way to gold and its second 40% of the way to
// white, so a second-colour channel of 0.5 becomes 0.7.
Colours colours(const std::string& element) {
  const Color gold = vfx::parse_color(GOLD);
  if (element.empty() || element == "none") return {gold, vfx::parse_color(LIGHT)};
  const VfxDb::ElementColors e = VfxDb::element_colors(element);
  return {e.c1.lerp(gold, 0.25f), e.c2.lerp(Color::white(), 0.4f)};
}

// Rank 1 and below give 0.36, rank 3 gives 0.46, and rank 5 and above stay at 0.56.
double scale_for(int rank) { return 0.36 + 0.05 * std::clamp(rank - 1, 0, 4); }

// At u = 0.5 this is frame 4; u = 1 would give 8, one past the last frame, hence the cap at 7.
int frame_at(double u) { return std::min(int(std::floor(u * FRAMES)), FRAMES - 1); }

engine::Node2D* root() { return nodes().root.get(); }
engine::Sprite2D* sprite() { return nodes().sprite.get(); }
engine::ParticleEmitter2D* particles() { return nodes().particles.get(); }

void play(engine::Node2D* layer, engine::Node2D* actor, const std::string& element, int rank) {
  if (!live(layer) || !live(actor)) return;
  Nodes& n = nodes();
  if (!n.root.get() || !n.sprite.get() || !n.particles.get()) {
    n.root.reset();
    if (!build()) return;
  }
  engine::Node2D* r = n.root.get();
  if (r->get_parent() != layer) {
    // A root with a parent is already owned by it, so only a parentless one may be wrapped in a
    // unique_ptr and handed over.
    if (r->get_parent())
      r->reparent(layer);
    else
      layer->add_child(std::unique_ptr<engine::Node2D>(r));
  }
  // Killed first, or the old tween would go on setting frames and hide the sprite in the middle of
  // the new mark.
  if (engine::Tween* old = n.anim.get()) old->kill();
  const Colours c = colours(element);
  // Set after the move to the layer, since a global position depends on the parent.
  r->set_global_position(actor->get_global_position() - engine::Vector2{0, ABOVE});
  engine::Sprite2D* s = n.sprite.get();
  s->set_modulate(c.main.with_alpha(0.6f));
  const float k = float(scale_for(rank));
  s->set_scale({k, k});
  s->set_frame(0);
  s->set_visible(true);
  engine::ParticleEmitter2D* p = n.particles.get();
  p->set_color_ramp(engine::Gradient({{0.0f, c.light}, {0.35f, c.main}, {1.0f, c.main.with_alpha(0)}}));
  p->restart();
  // The callbacks hold a Ref and test it on each call instead of keeping the raw pointer, as the
  // sprite may be freed while the tween runs.
  Ref<engine::Sprite2D> sr(s);
  auto tw = r->create_tween();
  tw->tween_method(
      [sr](const double& u) {
        if (auto* sp = sr.get()) sp->set_frame(frame_at(u));
      },
      PLAY_S);
  tw->tween_callback([sr] {
    if (auto* sp = sr.get()) sp->set_visible(false);
  });
  n.anim = tw;
}

}  // namespace client::passive_mark
