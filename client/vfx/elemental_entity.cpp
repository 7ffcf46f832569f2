/*
 * Shows a companion that trails its owner and sends out heal pulses. Its nodes are built once, on
 * entering the tree or at the end of spawn, whichever comes first. Each frame _process moves it
 * toward the owner, advances the elemental::Clock, plays a pulse if one is due and copies the
 * clock's pose onto the body and the orbs. The children belong to the scene tree and are kept here
 * as plain pointers, while the two materials are shared so that colours and flash can be set
 * later.
 */
#include "client/vfx/elemental_entity.h"

#include <cmath>

#include "client/vfx/actor_programs.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_sprites.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Vector2;

namespace {
std::string hex(Color c) { return "#" + c.to_html(false); }
}  // namespace

// The random phase keeps companions spawned together from bobbing in step.
ElementalEntity::ElementalEntity()
    : engine::Node2D("ElementalEntity"), _clock(vfx_layers::rng().randf_range(0, 10)) {
  set_process(true);
}

ElementalEntity::~ElementalEntity() = default;

ElementalEntity* ElementalEntity::spawn(engine::Node* parent, engine::Node2D* owner, const std::string& element) {
  if (!parent) return nullptr;
  auto own = std::make_unique<ElementalEntity>();
  // Owner and element are set before add_child, because entering the tree runs _build, which reads
  // _element. Under a parent outside the tree that has not happened yet, so spawn calls _build
  // itself; the _built flag makes the second call do nothing.
  own->_owner = owner;
  own->_element = element;
  ElementalEntity* e = parent->add_child(std::move(own));
  if (owner && owner->is_inside_tree()) e->set_global_position(owner->get_global_position() + elemental::FOLLOW_OFFSET);
  e->_build();
  return e;
}

void ElementalEntity::_enter_tree() { _build(); }

void ElementalEntity::_build() {
  if (_built) return;
  // Set before the work starts: set_element, called near the end of this method, returns early
  // while the flag is false and would leave the materials without colours.
  _built = true;
  actor_programs::ensure();
  set_texture_filter(engine::TextureFilter::Nearest);
  set_z_index(2);

  auto ripple = VfxFx::_quad(vfx_shaders::AURA, {58, 36});
  ripple->set_name("Ripple");
  ripple->set_position({0, 2});
  ripple->set_z_index(-1);
  _ripple_mat = ripple->get_material();
  _ripple_mat->set_uniform("pattern", 1.0f);
  _ripple_mat->set_uniform("speed", 0.9f);
  _ripple_mat->set_uniform("fade", 0.7f);
  _ripple = add_child(std::move(ripple));

  auto body = std::make_unique<engine::Sprite2D>("Body");
  body->set_texture(vfx_sprites::texture(TEXTURE));
  body->set_hframes(elemental::FRAME_COLS);
  body->set_vframes(elemental::FRAME_ROWS);
  body->set_position({0, BODY_Y});
  body->set_texture_filter(engine::TextureFilter::Nearest);
  _body_mat = engine::Material::make(actor_programs::PALETTE_ELEM);
  body->set_material(_body_mat);
  _body = add_child(std::move(body));

  for (size_t i = 0; i < _orbs.size(); ++i) {
    auto orb = std::make_unique<engine::Sprite2D>("Orb" + std::to_string(i));
    orb->set_texture(VfxFx::white());
    orb->set_scale({3, 3});
    orb->set_centered(true);
    orb->set_offset({-0.5f, -0.5f});
    orb->set_blend_mode(engine::BlendMode::Add);
    _orbs[i] = add_child(std::move(orb));
  }

  const Dict drop{{"n", 12},     {"life", 1.1}, {"speed", Dict::array({4, 14})}, {"dir", "down"}, {"spread", 50},
                  {"size", Dict::array({1, 2})}, {"radius", 8}, {"grav", 30}};
  auto drip = vfx_particles::make("drop", drop, *Color::from_html("#33c8a0"), *Color::from_html("#b8ffe0"), {0, 1},
                                  false);
  if (drip) {
    drip->set_position({0, -8});
    _drip = add_child(std::move(drip));
    vfx_particles::start(*_drip);
  }
  set_element(_element);
  _apply_pose();
}

void ElementalEntity::set_element(const std::string& element) {
  _element = element;
  // Before the build just the name is kept, and _build applies it. A name without a palette is
  // stored as given but gets the water colours.
  if (!_built) return;
  const elemental::Palette& p = elemental::palette_of(element);
  _body_mat->set_uniform("c_shadow", p.shadow);
  _body_mat->set_uniform("c_body", p.body);
  _body_mat->set_uniform("c_light", p.light);
  _body_mat->set_uniform("c_core", p.core);
  _ripple_mat->set_uniform("color_a", p.body);
  _ripple_mat->set_uniform("color_b", p.light);
  for (engine::Sprite2D* o : _orbs) o->set_modulate(p.light);
  if (_drip) _drip->set_color_ramp(vfx_particles::ramp(p.light, p.body));
}

void ElementalEntity::heal_pulse() {
  // The glow and the count come first, so they also happen when the parent is no Node2D; just the
  // ring and the burst need one, as the layer they are drawn into.
  _clock.heal();
  ++_pulses;
  engine::Node2D* parent = dynamic_cast<engine::Node2D*>(get_parent());
  if (!parent) return;
  const elemental::Palette& p = elemental::palette_of(_element);
  VfxContext ctx;
  ctx.layer = parent;
  ctx.caster = engine::Ref<engine::Node2D>(this);
  ctx.c = Dict{{"c1", hex(p.body)}, {"c2", hex(p.light)}, {"c3", hex(p.shadow)}};
  ctx.scale = 1.0;
  ctx.dir = {1, 0};
  ctx.default_at = "caster";
  VfxFx::run_layer(Dict{{"type", "ring"}, {"at", "caster"}, {"r", 34}, {"dur", 0.6}, {"thick", 0.2},
                        {"color", hex(p.body)}, {"color2", hex(p.core)}, {"off", Dict::array({0, 2})}},
                   ctx);
  VfxFx::run_layer(Dict{{"type", "burst"}, {"at", "caster"}, {"p", "plus"}, {"n", 8}, {"life", 0.9},
                        {"speed", Dict::array({15, 50})}, {"dir", "up"}, {"spread", 80},
                        {"size", Dict::array({1, 2})}, {"color", hex(p.light)}, {"color2", hex(p.core)},
                        {"radius", 12}, {"off", Dict::array({0, -20})}},
                   ctx);
}

void ElementalEntity::_process(double dt) {
  if (engine::Node2D* o = _owner.get()) {
    // The step is a share of the distance left, so the companion slows as it nears its place. Once
    // the owner is gone it stays where it is and keeps pulsing.
    const Vector2 goal = o->get_global_position() + elemental::FOLLOW_OFFSET;
    const Vector2 at = get_global_position();
    set_global_position(at + (goal - at) * float(elemental::follow_step(dt)));
  }
  if (_clock.step(dt)) {
    heal_pulse();
  }
  // Runs after the pulse, so the flash and the healing row show in the same frame as the ring.
  _apply_pose();
}

void ElementalEntity::_apply_pose() {
  if (!_body) return;
  const elemental::Pose p = _clock.pose();
  _body->set_frame(p.frame);
  // The pose gives the body relative to its anchor, so BODY_Y is added here, whereas the orb
  // positions already contain the model's own BODY_Y. Both constants are -34 and must stay equal,
  // or the orbs circle beside the body's height.
  _body->set_position(Vector2{p.body.x, BODY_Y + p.body.y});
  _body_mat->set_uniform("flash", float(p.flash));
  for (size_t i = 0; i < _orbs.size(); ++i) {
    _orbs[i]->set_position(p.orbs[i].pos);
    _orbs[i]->set_z_index(p.orbs[i].front ? 1 : -1);
  }
}

}  // namespace client
