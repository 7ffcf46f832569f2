/*
 * Draws the effect layers that act on an actor or on the view. register_all hands draw to VfxFx
 * for the listed types, and draw picks the handler by the layer's "type" field. Handlers look up
 * their actor in the context, read their numbers from the layer with defaults, and leave the rest
 * to tweens that hold Refs, since a node may be gone before its tween ends. Flash and squash share
 * state through metadata on the node itself, which lets overlapping runs find the true resting
 * look.
 */
#include "client/vfx/layers/actor_layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/lpc/lpc_character.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/feedback_sink.h"
#include "client/vfx/layers/actor_layers_model.h"
#include "client/vfx/layers/ground_layers.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/silhouette_aura.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_shaders.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"

namespace client::actor_layers {

using engine::Color;
using engine::Dict;
using engine::Node2D;
using engine::Ref;
using engine::Vector2;

namespace {

// Metadata keys on the affected node: the colour to return to, the number of flashes still
// running, and the scale to return to.
constexpr const char* MOD_MARK = "_vfx_mod";
constexpr const char* MOD_COUNT = "_vfx_mod_n";
constexpr const char* SCALE_MARK = "_vfx_base_scale";

// A node queued for deletion still exists until it is removed, so it is ruled out here before new
// children or tweens are hung on it.
bool live(const engine::Node* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }

Dict colour_dict(Color c) { return Dict::array({c.r, c.g, c.b, c.a}); }
Color dict_colour(const Dict& d, Color def) {
  // Anything but four numbers in an array counts as no stored colour, and the caller's default is
  // used.
  if (!d.is_array() || d.size() != 4) return def;
  return {float(engine::as_float(d[0])), float(engine::as_float(d[1])), float(engine::as_float(d[2])),
          float(engine::as_float(d[3]))};
}

double intensity(const VfxContext& ctx) { return ctx.intensity; }
double num(const Dict& L, const char* k, double d) { return vfx_layers::field(L, k, d); }

bool holds_render_target(const engine::Node* n) {
  if (dynamic_cast<const engine::SubViewport*>(n)) return true;
  for (engine::Node* c : n->get_children())
    if (holds_render_target(c)) return true;
  return false;
}

// The shake is passed on for any cast, while the screen pulse and the hit-stop need ctx.local. The
// layer gives the hit-stop in milliseconds and the sink takes seconds, hence the division by 1000.
void camera(const std::string& type, const Dict& L, const VfxContext& ctx) {
  if (!ctx.fb) return;
  const double i = intensity(ctx);
  if (type == "shake") {
    ctx.fb->shake(shake_amp(num(L, "amp", 2.0), i), num(L, "dur", 0.15));
  } else if (type == "screenfx") {
    if (ctx.local)
      ctx.fb->screen_pulse(vfx_layers::colour(L, "color", "white", ctx), pulse_strength(num(L, "k", 0.7), i), PULSE_S);
  } else if (type == "hitstop") {
    if (ctx.local) ctx.fb->hitstop(hitstop_ms(num(L, "ms", 45), i) / 1000.0);
  }
}

// Leaves fading copies of the caster's figure behind it. With the defaults of 3 copies and a gap
// of 0.05 the copies are taken at 0, 0.05 and 0.1 s, each from the figure's place and look at that
// moment.
void ghost(const Dict& L, const VfxContext& ctx) {
  Node2D* actor = actor_of(L, "of", "caster", ctx);
  if (!actor) return;
  engine::Node2D* character = nullptr;
  for (engine::Node* c : actor->get_children())
    if (auto* lpc = dynamic_cast<LPCCharacter*>(c)) {
      character = lpc;
      break;
    }
  Node2D* layer = ctx.layer.get();
  if (!character || !live(layer)) return;
  const int n = std::max(0, int(num(L, "n", 3)));
  const double gap = num(L, "gap", 0.05), dur = num(L, "dur", 0.3), alpha = num(L, "alpha", 0.5);
  const Color tint = ghost_colour(vfx_layers::colour(L, "color", "c1", ctx), alpha);
  // A zero direction counts as facing right. The drift runs against it: direction (1, 0) and the
  // default 6 move a copy 6 units to the left.
  const Vector2 d = ctx.dir.length_squared() > 1e-12f ? ctx.dir : Vector2{1, 0};
  const Vector2 drift = d * float(-num(L, "drift", 6.0));
  Ref<Node2D> who(character), where(layer);
  for (int i = 0; i < n; ++i) {
    // Captures by value, since the later copies are made after this function has returned. The
    // figure or the layer may be gone by then, so both are looked up and tested again inside.
    auto make = [who, where, tint, drift, dur] {
      Node2D* ch = who.get();
      Node2D* to = where.get();
      if (!live(ch) || !live(to)) return;
      std::unique_ptr<engine::Node> copy = ch->duplicate_visual();
      auto* body = dynamic_cast<Node2D*>(copy.get());
      if (!body) return;
      // The copy keeps the child order but not the render targets' kind:
      // find an attached silhouette on the original.
      std::vector<engine::Node*> drop;
      const std::vector<engine::Node*> orig = ch->get_children(), to_kids = body->get_children();
      // Children are matched by index and the ones to drop are gathered first, so removing one
      // cannot shift the pairs still to be compared.
      for (size_t k = 0; k < orig.size() && k < to_kids.size(); ++k)
        if (holds_render_target(orig[k])) drop.push_back(to_kids[k]);
      for (engine::Node* c : drop) body->remove_child(c);
      body->set_process(false);
      // copy and body point to the same node. Ownership must leave copy before the new unique_ptr
      // takes it, or the node would be deleted twice.
      copy.release();
      auto* g = static_cast<Node2D*>(to->add_child(std::unique_ptr<Node2D>(body)));
      g->set_name("Ghost");
      g->set_global_position(ch->get_global_position());
      g->set_modulate(tint);
      // Read after the global position is set, so the drift starts from the copy's place in the
      // layer's own coordinates. At u = 0.5 a copy has half the tint's alpha and half the drift.
      const Vector2 from = g->get_position();
      Ref<Node2D> gr(g);
      auto tw = g->create_tween();
      tw->tween_method(
            [gr, from, drift, tint](const double& u) {
              if (Node2D* n = gr.get()) {
                n->set_modulate(tint.with_alpha(float(tint.a * (1 - u))));
                n->set_position(from + drift * float(u));
              }
            },
            dur)
          .set_trans(engine::Trans::QUAD)
          .set_ease(engine::Ease::OUT);
      tw->tween_callback([gr] {
        if (Node2D* n = gr.get()) n->queue_free();
      });
    };
    // The first copy is made at once and without a timer, so a count of 1 needs no wait; a count
    // of 0 makes none.
    if (i == 0) {
      make();
      continue;
    }
    auto timer = layer->get_tree()->create_timer(i * gap);
    timer->timeout.connect(layer, make, engine::CONNECT_ONE_SHOT);
  }
}

// Builds an aura as children of one holder under the caster, so the parts move with the caster and
// go together when the holder is freed. The glow starts with no energy and is raised by the tween.
void aura(const Dict& L, const VfxContext& ctx) {
  Node2D* caster = ctx.caster ? ctx.caster->get() : nullptr;
  if (!live(caster)) return;
  const double dur = VfxFx::duration(L, ctx, ctx.buff_s);
  auto holder_own = std::make_unique<Node2D>(AURA_HOLDER);
  holder_own->set_z_index(1);
  Node2D* holder = caster->add_child(std::move(holder_own));
  if (ctx.fb) ctx.fb->register_aura(ctx.aura_key, holder);
  const Color c1 = vfx_layers::colour(L, "color", "c1", ctx), c2 = vfx_layers::colour(L, "color2", "c2", ctx);

  auto glow = VfxFx::_quad(vfx_shaders::GLOW, {56, 56});
  glow->set_position({0, -20});
  auto gm = glow->get_material();
  if (gm) {
    gm->set_uniform("color_a", c1);
    gm->set_uniform("color_b", c2);
    gm->set_uniform("pixels", 20.0f);
    gm->set_uniform("flicker", 0.25f);
    gm->set_uniform("energy", 0.0f);
  }
  // The glow has to be the holder's first child: the tween below fetches it with get_child(0) and
  // casts it to Sprite2D unchecked.
  holder->add_child(std::move(glow));

  VfxContext dctx = ctx;
  // The decal takes its colours from the context, so the resolved pair is written into a copy;
  // otherwise a layer's own "color" would tint the glow and not the decal.
  dctx.c = Dict{{"c1", "#" + c1.to_html()}, {"c2", "#" + c2.to_html()}};
  auto decal = ground_layers::make_decal(46, ground_layers::variant_of(L, ctx), dctx,
                                         Dict{{"fill", 0.25}, {"runes", 0.55}, {"spin", 0.5}});
  // Kept apart from the sprite, which is moved into the holder next, so that the tween can still
  // set the decal's uniforms.
  std::shared_ptr<engine::Material> dm = decal.mat;
  if (decal.sprite) {
    decal.sprite->set_position({0, 8});
    holder->add_child(std::move(decal.sprite));
  }
  if (engine::get_bool(L, "shield")) {
    auto bubble = VfxFx::_quad(vfx_shaders::RING, {50, 60});
    bubble->set_position({0, -18});
    if (auto bm = bubble->get_material()) {
      bm->set_uniform("color_a", c1.with_alpha(0.5f));
      bm->set_uniform("color_b", c2.with_alpha(0.5f));
      bm->set_uniform("mode", 0.0f);
      bm->set_uniform("progress", 0.96f);
      bm->set_uniform("thickness", 0.07f);
      bm->set_uniform("pixels", 25.0f);
      bm->set_uniform("fade", 1.0f);
    }
    holder->add_child(std::move(bubble));
  }
  const Dict* pv = engine::find(L, "p");
  // The layer's own particle kind wins, then the context's "p", then "spark".
  const std::string kind = pv && pv->is_string() ? VfxFx::_sub(*pv, ctx) : engine::get_str(ctx.c, "p", "spark");
  auto em = vfx_particles::make(kind,
                                Dict{{"n", 7}, {"life", 1.0}, {"speed", Dict::array({8, 22})}, {"dir", "up"},
                                     {"spread", 25}, {"size", Dict::array({1, 2})}, {"radius", 12}},
                                c1, c2, {0, -1}, false);
  engine::ParticleEmitter2D* emitter = nullptr;
  if (em) {
    em->set_position({0, -6});
    emitter = holder->add_child(std::move(em));
    vfx_particles::start(*emitter);
  }
  Ref<Node2D> hr(holder);
  Ref<engine::Sprite2D> gq(static_cast<engine::Sprite2D*>(holder->get_child(0)));
  auto tw = holder->create_tween();
  // The tweened value is a time from 0 to dur and not a fraction, because aura_at and the decal's
  // "t" take a time.
  tw->tween_method(
      [gq, dm, dur](const double& t) {
        const AuraLevels a = aura_at(t, dur);
        if (auto* g = gq.get())
          if (auto m = g->get_material()) m->set_uniform("energy", float(a.energy));
        if (dm) {
          dm->set_uniform("fade", float(a.decal_fade));
          dm->set_uniform("intro", float(a.intro));
          dm->set_uniform("t", float(t));
        }
      },
      0.0, dur, dur);
  tw->tween_callback([hr] {
    if (Node2D* h = hr.get()) h->queue_free();
  });
}

void aura2(const Dict& L, const VfxContext& ctx) {
  // The side grows with the square root of the scale, so the area follows the scale: 60 at scale
  // 1, 120 at scale 4. An explicit "w" or "h" is used as it stands, and a negative scale counts as
  // 0 to keep the root defined.
  const double rs = std::sqrt(std::max(0.0, ctx.scale));
  const Vector2 size{float(num(L, "w", 60 * rs)), float(num(L, "h", 60 * rs))};
  const double dur = VfxFx::duration(L, ctx, ctx.buff_s), alpha = num(L, "alpha", 0.9);
  const Vector2 off = vfx_layers::off_of(L, {0, -20});
  auto q = VfxFx::_quad(vfx_shaders::AURA, size);
  if (auto m = q->get_material()) {
    m->set_uniform("pattern", float(num(L, "pattern", 0)));
    m->set_uniform("color_a", vfx_layers::colour(L, "color", "c1", ctx));
    m->set_uniform("color_b", vfx_layers::colour(L, "color2", "c2", ctx));
    m->set_uniform("speed", float(num(L, "speed", 1.0)));
    m->set_uniform("seed", vfx_layers::seed_value());
    m->set_uniform("fade", 0.0f);
  }
  q->set_z_index(engine::get_int(L, "z", 1));
  Node2D* actor = actor_of(L, "on", "caster", ctx);
  engine::Sprite2D* placed = nullptr;
  // On an actor the quad is a child and moves along with it. Without one it is put at a fixed
  // point of the layer, and with no live layer either it is dropped with its unique_ptr.
  if (actor) {
    q->set_position(off);
    placed = actor->add_child(std::move(q));
  } else if (Node2D* layer = ctx.layer.get(); live(layer)) {
    q->set_position(VfxFx::_where(L, ctx).point + off);
    placed = layer->add_child(std::move(q));
  }
  if (!placed) return;
  Ref<engine::Sprite2D> pr(placed);
  auto tw = placed->create_tween();
  tw->tween_method(
      [pr, dur, alpha](const double& t) {
        if (auto* p = pr.get())
          if (auto m = p->get_material()) m->set_uniform("fade", float(aura2_fade(alpha, t, dur - t)));
      },
      0.0, dur, dur);
  tw->tween_callback([pr] {
    if (auto* p = pr.get()) p->queue_free();
  });
}

// Needs a layered figure and does nothing for an actor without one. The style sets the two
// colours, and the attached effect is given its duration instead of a tween from here.
void silhouette(const Dict& L, const VfxContext& ctx) {
  Node2D* lpc = layered_of(actor_of(L, "on", "caster", ctx));
  if (!lpc) return;
  const std::string style = engine::get_str(L, "style", "fire");
  const SilStyle& s = sil_style(style);
  const Dict opts{{"core", "#" + s.core.to_html()}, {"edge", "#" + s.edge.to_html()}, {"style", style},
                  {"prio", engine::get_int(L, "prio", 2)},   {"density", num(L, "density", 1.0)},
                  {"radius", num(L, "radius", 3.0)},         {"rise", num(L, "rise", 14.0)},
                  {"alpha", num(L, "alpha", 0.92)}};
  SilhouetteAuraFx::attach(lpc, opts, VfxFx::duration(L, ctx, ctx.buff_s));
}

void elemental(const Dict& L, const VfxContext& ctx) {
  Node2D* layer = ctx.layer.get();
  if (!live(layer)) return;
  Node2D* owner = ctx.caster ? ctx.caster->get() : nullptr;
  const Dict* ev = engine::find(L, "element");
  const std::string element = ev && ev->is_string() ? VfxFx::_sub(*ev, ctx) : "water";
  // The companion is added to the layer and follows the caster by itself. Without a live caster it
  // is not placed, and stays at the layer's origin.
  ElementalEntity* e = ElementalEntity::spawn(layer, live(owner) ? owner : nullptr, element);
  if (!e) return;
  const double dur = num(L, "dur", 12.0);
  // Made transparent before the tween first runs, so it does not flash up at full opacity.
  e->set_modulate(Color{1, 1, 1, 0});
  Ref<Node2D> er(e);
  // The life is the stay with one fade before and one after it, and the tween must cover all three
  // before the node is freed.
  const double life = 2 * ELEMENTAL_FADE_S + elemental_stay(dur);
  auto tw = e->create_tween();
  tw->tween_method(
      [er, dur](const double& t) {
        if (Node2D* n = er.get()) n->set_modulate(Color{1, 1, 1, float(elemental_alpha(t, dur))});
      },
      0.0, life, life);
  tw->tween_callback([er] {
    if (Node2D* n = er.get()) n->queue_free();
  });
}

}  // namespace

Node2D* actor_of(const Dict& L, const char* field, const char* def, const VfxContext& ctx) {
  const std::string key = engine::get_str(L, field, def);
  const std::optional<Ref<Node2D>>* slot = key == "caster"        ? &ctx.caster
                                           : key == "target"      ? &ctx.target
                                           : key == "impact_node" ? &ctx.impact_node
                                                                  : nullptr;
  // Null covers three cases alike: a name that is none of the three slots, a slot left empty, and
  // an actor that has gone or is about to.
  if (!slot || !*slot) return nullptr;
  Node2D* n = (*slot)->get();
  return live(n) ? n : nullptr;
}

// Looks at direct children alone and takes the first that shows something, so child order decides
// between a figure and a sprite.
Node2D* body_of(engine::Node* actor) {
  if (!actor) return nullptr;
  for (engine::Node* c : actor->get_children()) {
    if (auto* lpc = dynamic_cast<LPCCharacter*>(c); lpc && lpc->is_visible()) return lpc;
    if (auto* s = dynamic_cast<engine::Sprite2D*>(c); s && s->is_visible() && s->get_texture()) return s;
  }
  return nullptr;
}

// Accepts the actor itself or the first figure found below it. Unlike body_of it does not ask
// whether the figure is visible.
Node2D* layered_of(engine::Node* actor) {
  if (!actor) return nullptr;
  if (auto* lpc = dynamic_cast<LPCCharacter*>(actor)) return lpc;
  const std::vector<LPCCharacter*> below = actor->find_children_of<LPCCharacter>(true);
  return below.empty() ? nullptr : below.front();
}

void flash(Node2D* actor, Color c, double dur) {
  // A hold of -1 skips the pause, so the fade begins at once; the floor of 1 ms keeps a zero or
  // negative duration from reaching the tween.
  counted_flash(actor, {MOD_MARK, MOD_COUNT, -1, std::max(dur, 1e-3), engine::Trans::QUAD, engine::Ease::OUT},
                [c](Color rest) { return flash_colour(rest, c); });
}

// Tints an actor and fades it back, also when flashes overlap. Say A starts on a white actor:
// white is stored and the count is 1. B starts halfway, reads white from the mark and not the
// current tint, and makes the count 2. A's end lowers it to 1 and leaves the colour alone; B's end
// restores white and clears both marks. A modulate set by other code in between is overwritten.
void counted_flash(Node2D* actor, const FlashSteps& steps, const std::function<Color(Color)>& hot_of) {
  if (!live(actor)) return;
  const char* mark = steps.rest_mark;
  const char* count = steps.count_mark;
  const Color rest =
      actor->has_meta(mark) ? dict_colour(actor->get_meta(mark), actor->get_modulate()) : actor->get_modulate();
  actor->set_meta(mark, colour_dict(rest));
  actor->set_meta(count, Dict(engine::as_int64(actor->get_meta(count, Dict(0))) + 1));
  const Color hot = hot_of(rest);
  actor->set_modulate(hot);
  Ref<Node2D> ar(actor);
  auto tw = actor->create_tween();
  if (steps.hold >= 0) tw->tween_interval(steps.hold);
  tw->tween_value<Color>(
        [ar](const Color& v) {
          if (Node2D* a = ar.get()) a->set_modulate(v);
        },
        hot, rest, steps.fade)
      .set_trans(steps.trans)
      .set_ease(steps.ease);
  // mark and count are captured as bare pointers, so the names in FlashSteps must outlive the
  // tween, as the constants above do.
  tw->tween_callback([ar, rest, mark, count] {
    Node2D* a = ar.get();
    if (!a) return;
    const int64_t left = engine::as_int64(a->get_meta(count, Dict(1))) - 1;
    if (left > 0) {
      a->set_meta(count, Dict(left));
      return;
    }
    a->set_modulate(rest);
    a->remove_meta(mark);
    a->remove_meta(count);
  });
}

// Puts the node at from at once, then eases it to rest; the BACK curve shoots slightly past the
// goal before settling. node must not be null. The tween is returned so that a caller can add to
// it.
Ref<engine::Tween> spring_back(Node2D* node, void (*apply)(Node2D&, Vector2), Vector2 from, Vector2 rest,
                               double seconds) {
  apply(*node, from);
  Ref<Node2D> nr(node);
  auto tw = node->create_tween();
  tw->tween_value<Vector2>(
        [nr, apply](const Vector2& v) {
          if (Node2D* n = nr.get()) apply(*n, v);
        },
        from, rest, seconds)
      .set_trans(engine::Trans::BACK)
      .set_ease(engine::Ease::OUT);
  return tw;
}

void squash(Node2D* body, double k, double inten) {
  if (!live(body)) return;
  Vector2 rest = body->get_scale();
  // A squash that starts while an earlier one is springing back would otherwise take the distorted
  // scale as its rest. The mark is not removed, so later squashes return to the scale the first
  // one found.
  if (body->has_meta(SCALE_MARK)) {
    const Dict m = body->get_meta(SCALE_MARK);
    if (m.is_array() && m.size() == 2) rest = {float(engine::as_float(m[0])), float(engine::as_float(m[1]))};
  } else {
    body->set_meta(SCALE_MARK, Dict::array({rest.x, rest.y}));
  }
  spring_back(body, [](Node2D& n, Vector2 v) { n.set_scale(v); }, squash_scale(rest, k, inten), rest, SQUASH_BACK_S);
}

// A type without a branch here draws nothing, so a new entry in TYPES needs one as well. Flash and
// squash act on the target unless "on" names another actor, whereas the auras default to the
// caster.
void draw(const Dict& L, const VfxContext& ctx) {
  const std::string type = engine::get_str(L, "type");
  if (type == "shake" || type == "screenfx" || type == "hitstop") return camera(type, L, ctx);
  if (type == "flash") {
    if (Node2D* a = actor_of(L, "on", "target", ctx))
      flash(a, vfx_layers::colour(L, "color", "white", ctx), num(L, "dur", 0.12));
    return;
  }
  if (type == "squash") {
    if (Node2D* a = actor_of(L, "on", "target", ctx)) squash(body_of(a), num(L, "k", 0.16), intensity(ctx));
    return;
  }
  if (type == "ghost") return ghost(L, ctx);
  if (type == "aura") return aura(L, ctx);
  if (type == "aura2") return aura2(L, ctx);
  if (type == "silhouette") return silhouette(L, ctx);
  if (type == "elemental") return elemental(L, ctx);
}

void register_all() {
  for (std::string_view t : TYPES) VfxFx::register_type(std::string(t), draw);
}

}  // namespace client::actor_layers
