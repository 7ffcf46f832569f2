/*
 * Turns one damage event into its visible and audible reaction. hit() passes the event through the
 * intensity level and the rate gate, has impact::plan choose the strengths, then spawns templates,
 * flashes and knocks the body, and reports sounds to the hub. The tuning data, the gate, the arrow
 * picture and the running knock-backs sit in one shared State, filled on first use. Flash and
 * knock-back work from a remembered rest value, so hits that overlap return to the same look and
 * place.
 */
#include "client/combat/impact/impact_fx.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "client/lpc/lpc_character.h"
#include "client/player/combat_components.h"
#include "client/player/player.h"
#include "client/util/settings_store.h"
#include "client/vfx/feedback_sink.h"
#include "client/vfx/layers/actor_layers.h"
#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_context.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Node2D;
using engine::Ref;
using engine::Vector2;

namespace {

struct State {
  std::optional<impact::Data> data;
  impact::RateGate gate;
  std::shared_ptr<engine::Texture> arrow;
  std::unordered_map<uint64_t, Ref<engine::Tween>> knocks;  // body → its running knock-back
};
State& state() { return engine::services::state<State>(); }

// A node queued for deletion is still in the tree, so both tests are needed before it is moved or
// given children.
bool live(const engine::Node* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }
int64_t now_ms() { return int64_t(engine::clock().ticks_msec()); }

std::shared_ptr<engine::Texture> arrow_picture() {
  State& s = state();
  // Drawn once from the character map, 14 by 5 pixels, and then shared by every stuck arrow.
  if (s.arrow) return s.arrow;
  engine::Image img(14, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 14; ++x) img.set_pixel(x, y, impact::arrow_pixel(impact::ARROW_MAP[size_t(y)][size_t(x)]).to_rgba32());
  s.arrow = engine::Texture::create_from_image(img);
  return s.arrow;
}

constexpr const char* FLASHES = "_imp_mod_n";

}  // namespace

// Reads the tuning file at the first call. A missing or unreadable file is parsed as an empty
// object, and that result is kept too, so the file is not tried again until reset().
const impact::Data& ImpactFx::data() {
  State& s = state();
  if (!s.data) {
    std::optional<Dict> root;
    if (auto text = engine::vfs::read(impact::DATA_PATH)) root = engine::parse_json(*text);
    s.data = impact::parse(root.value_or(Dict::object()));
  }
  return *s.data;
}

void ImpactFx::set_intensity(double intensity) {
  // Called for its side effect: it fills the optional that the next line dereferences.
  data();
  state().data->intensity = intensity;
}

// The setting is looked up on each call, so a change takes effect with the next hit. It is passed
// on only when the store knows a default for it.
double ImpactFx::level() {
  std::optional<std::string> setting;
  if (SettingsStore::has_default("ui", "impact_fx")) setting = SettingsStore::get_string("ui", "impact_fx");
  return impact::level(data(), setting);
}

std::string ImpactFx::kind_of(const std::string& dmg_type, engine::Node* attacker, bool own) {
  std::string anim;
  if (own)
    if (auto* p = dynamic_cast<Player*>(attacker)) anim = p->skill_attack_anim();
  return impact::kind_of(dmg_type, own, anim);
}

Node2D* ImpactFx::body_of(engine::Node* actor) { return actor_layers::body_of(actor); }

void ImpactFx::flash(Node2D* body, double hold, double lv) {
  // Red, green and blue all take the same value while alpha stays at rest, so a half-transparent
  // body keeps its transparency. The second time is 1.6 times the hold, 0.08 s for 0.05, and never
  // zero.
  const float a = float(impact::flash_white(lv));
  actor_layers::counted_flash(body, {MOD_MARK, FLASHES, hold, std::max(1.6 * hold, 1e-3)},
                              [a](Color rest) { return Color{a, a, a, rest.a}; });
}

void ImpactFx::knock(Node2D* body, Vector2 dir, double px, double seconds) {
  if (!live(body)) return;
  // A marked body may be in the middle of a knock-back, so its current place is not its rest.
  // Taking the stored one keeps quick hits from pushing the body further away each time.
  Vector2 rest = body->get_position();
  if (const Dict m = body->get_meta(POS_MARK); m.is_array() && m.size() == 2)
    rest = {float(engine::as_float(m[0])), float(engine::as_float(m[1]))};
  else
    body->set_meta(POS_MARK, Dict::array({rest.x, rest.y}));
  // The running knock-back stops: the new one starts from the rest position.
  auto& knocks = state().knocks;
  if (auto it = knocks.find(body->instance_id()); it != knocks.end())
    if (engine::Tween* old = it->second.get()) old->kill();
  // Past 64 entries those whose tween is gone are removed; running ones stay, so the map may still
  // be larger afterwards.
  if (knocks.size() > 64) std::erase_if(knocks, [](const auto& kv) { return !kv.second.get(); });
  // The far point is rounded to whole units: rest (10, 20), direction (0.6, 0.8) and 3 px give
  // (11.8, 22.4), used as (12, 22).
  const Vector2 out = rest + dir * float(px);
  knocks[body->instance_id()] = actor_layers::spring_back(
      body, [](Node2D& n, Vector2 v) { n.set_position(v); }, {std::round(out.x), std::round(out.y)}, rest,
      std::max(seconds, 1e-3));
}

// Swaps the flying projectile for an arrow stuck in the target. The projectile is removed before
// the guard below, so it disappears even when no arrow is placed. Returns null in that case or
// when the target is not live.
engine::Sprite2D* ImpactFx::stick_arrow(Node2D* target, Node2D* attacker, Vector2 dir, double life_s) {
  if (!live(target)) return nullptr;
  if (live(attacker))
    if (engine::SceneTree* t = target->get_tree(); t && t->current_scene()) {
      Projectile* best = nullptr;
      // Starting at the reach means a projectile at that distance or beyond is never chosen.
      double best_d = impact::PROJECTILE_REACH;
      for (engine::Node* c : t->current_scene()->get_children())
        if (auto* p = dynamic_cast<Projectile*>(c); p && !p->is_queued_for_deletion()) {
          const double d = (p->get_global_position() - target->get_global_position()).length();
          if (d < best_d) {
            best_d = d;
            best = p;
          }
        }
      if (best) best->queue_free();
    }
  const int64_t now = now_ms();
  if (target->has_meta(STUCK_VFX) && now - engine::as_int64(target->get_meta(STUCK_VFX)) < impact::STUCK_GUARD_MS)
    return nullptr;
  target->set_meta(STUCK_IMP, Dict(now));
  auto s = std::make_unique<engine::Sprite2D>("StuckArrow");
  s->set_texture(arrow_picture());
  s->set_texture_filter(engine::TextureFilter::Nearest);
  s->set_rotation(std::atan2(dir.y, dir.x));
  engine::Rng& rng = vfx_layers::rng();  // the effects' own stream
  // At right angles to the flight: for direction (1, 0) it is (0, 1), so the first jitter shifts
  // the arrow up or down by at most 3.
  const Vector2 across{-dir.y, dir.x};
  s->set_position(impact::arrow_spot(dir) + across * float(rng.randf_range(-3, 3)) +
                  Vector2{0, float(rng.randf_range(-4, 4))});
  s->set_z_index(ARROW_Z);
  engine::Sprite2D* placed = target->add_child(std::move(s));
  // The callbacks go through this reference and test it, since the arrow may be freed with its
  // target before the tween ends.
  Ref<engine::Sprite2D> pr(placed);
  auto tw = placed->create_tween();
  // A life of 2 s means 1.4 s fully visible, 0.6 s fading, then removal.
  tw->tween_interval(0.7 * life_s);
  tw->tween_value<float>(
      [pr](const float& a) {
        if (auto* p = pr.get()) p->set_modulate(Color{1, 1, 1, a});
      },
      1.0f, 0.0f, 0.3 * life_s);
  tw->tween_callback([pr] {
    if (auto* p = pr.get()) p->queue_free();
  });
  return placed;
}

void ImpactFx::hit(FeedbackSink* hub, Node2D* target, Node2D* attacker, const Dict& rec) {
  const double lv = level();
  if (lv <= 0 || !live(target)) return;
  const impact::Data& d = data();
  impact::Hit h;
  h.own_attacker = engine::get_bool(rec, "own_attacker");
  h.target_is_me = engine::get_bool(rec, "target_is_me");
  h.crit = engine::get_bool(rec, "crit");
  h.amount = engine::get_int(rec, "amount");
  h.max_hp = engine::get_int(rec, "max_hp");
  h.dmg_type = engine::get_str(rec, "dmg_type");
  // Asked only after the level and target tests, so hits that would show nothing do not count
  // against the rate.
  if (!state().gate.admit(now_ms(), h.crit, d.max_per_sec)) return;
  if (!live(attacker)) attacker = nullptr;
  Vector2 dir{1, 0};
  if (attacker) {
    const Vector2 v = target->get_global_position() - attacker->get_global_position();
    // Closer than one unit there is no useful direction, and a zero vector cannot be normalised;
    // the default to the right stays, as it does without a live attacker.
    if (v.length() > 1) dir = v.normalized();
  }
  if (h.own_attacker)
    if (auto* p = dynamic_cast<Player*>(attacker)) h.attack_anim = p->skill_attack_anim();
  const std::optional<impact::Plan> plan = impact::plan(d, h, lv);
  if (!plan) return;
  Node2D* body = body_of(target);
  Vector2 centre = target->get_global_position() + Vector2{0, -16};
  // For a plain sprite the centre follows the drawn picture: an offset of (0, -32) at scale 2
  // gives 64 up and 10 back down, 54 above the sprite's position. Characters and other bodies use
  // 16 above the target.
  if (auto* s = dynamic_cast<engine::Sprite2D*>(body); s && !dynamic_cast<LPCCharacter*>(body)) {
    const Vector2 scale = s->get_global_transform().get_scale();
    centre = s->get_global_position() + Vector2{s->get_offset().x * scale.x, s->get_offset().y * scale.y} +
             Vector2{0, 10};
  }
  if (hub) {
    VfxContext ctx;
    ctx.dir = dir;
    ctx.intensity = plan->ctx_intensity;
    ctx.local = h.own_attacker;
    ctx.target_pos = centre;
    ctx.pscale = plan->pscale;
    if (attacker) ctx.caster = Ref<Node2D>(attacker);
    ctx.fb = hub;
    if (!plan->tmpl.empty()) hub->spawn_template(plan->tmpl, ctx);
    if (h.crit && !plan->crit_tmpl.empty()) hub->spawn_template(plan->crit_tmpl, ctx);
  }
  if (body) {
    flash(body, plan->flash_hold, lv);
    knock(body, dir, plan->recoil_px, plan->recoil_s);
  }
  if (hub && plan->hitstop_ms) hub->hitstop(*plan->hitstop_ms / 1000.0);
  if (hub && plan->shake_amp) hub->shake(*plan->shake_amp, plan->shake_s);
  if (plan->stick) stick_arrow(target, attacker, dir, plan->stick_s);
  if (hub) {
    // A fresh context: the sounds are placed at the target's own position, not at the raised
    // centre used for the templates.
    VfxContext ctx;
    ctx.target_pos = target->get_global_position();
    Dict info{{"kind", plan->kind}, {"crit", h.crit}, {"intensity", plan->inten}, {"own", h.own_attacker}};
    Dict ev = info;
    ev["sound"] = plan->sound;
    hub->impact_event(ev, ctx);
    // A critical sound comes as a second event after the normal one, not in its place.
    if (plan->crit_sound) {
      ev["sound"] = *plan->crit_sound;
      hub->impact_event(ev, ctx);
    }
  }
}

// Drops the tuning data, and with it a value given to set_intensity(), and clears the gate. The
// arrow picture and the running knock-backs stay.
void ImpactFx::reset() {
  State& s = state();
  s.data.reset();
  s.gate.clear();
}

}  // namespace client
