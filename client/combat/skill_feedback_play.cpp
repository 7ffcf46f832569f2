// The combat hub's effects as they play: a skill's animation, direction
// and effect template, the cast tags over the casters, the hit numbers.
#include "client/combat/skill_feedback.h"

#include <algorithm>

#include "client/combat/combat_actors.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world/mobile_combat_text.h"
#include "client/faces/skill_icon_source.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/timer.h"
#include "engine/io/dict.h"

namespace client {

// ---- playing effects

void SkillFeedback::_spawn(const engine::Dict& tmpl, const std::string& element, engine::Node2D* caster,
                           engine::Node2D* target, VfxContext ctx) {
  // Completes the context and hands it to VfxFx::play. Layer, colours, element and sink are always
  // set here, while positions, priority and origin that the caller already filled in are kept.
  engine::Node2D* l = layer();
  if (!l) return;
  ctx.layer = engine::Ref<engine::Node2D>(l);
  ctx.c = VfxDb::element_colors_record(element);
  ctx.element = element;
  ctx.fb = this;
  if (caster) {
    ctx.caster = engine::Ref<engine::Node2D>(caster);
    if (!ctx.caster_pos) ctx.caster_pos = caster->get_global_position();
  }
  if (target) {
    ctx.target = engine::Ref<engine::Node2D>(target);
    if (!ctx.target_pos) ctx.target_pos = target->get_global_position();
  }
  // The budget's state is shared, so this node's detail switch is copied into it before each
  // effect.
  VfxBudget::state().low = low_detail;
  if (!ctx.prio) {
    Player* me = player();
    CombatActors* a = actors();
    // The null checks on the hero and the selection matter: without them an absent target would
    // equal an absent selection, and a stranger's effect would get priority 2.
    engine::Node2D* sel = a ? a->selected_monster() : nullptr;
    const bool mine = me && (caster == me || target == me);
    const bool selected = sel && (caster == sel || target == sel);
    ctx.prio = ctx.local || mine || selected ? 2 : 0;
  }
  if (!ctx.origin) ctx.origin = caster ? caster->get_global_position() : engine::Vector2(0, 0);
  VfxFx::play(tmpl, ctx);
}

void SkillFeedback::spawn_named(const std::string& name, engine::Node2D* caster, engine::Node2D* target,
                                VfxContext extra) {
  const engine::Dict& templates = engine::dict_ref(VfxDb::data(), "templates");
  const engine::Dict* tmpl = engine::find(templates, name);
  // An unknown name plays nothing, so a recipe may name a template that the data lacks.
  if (!tmpl || !tmpl->is_object()) return;
  const std::string element = extra.element.empty() ? "none" : extra.element;
  _spawn(*tmpl, element, caster, target, std::move(extra));
}

void SkillFeedback::spawn_template(const std::string& name, const VfxContext& ctx) {
  // The references are read again here because a node may have been freed since the context was
  // made. It then becomes null, while the positions already in the context still place the effect.
  engine::Node2D* caster = ctx.caster ? ctx.caster->get() : nullptr;
  engine::Node2D* target = ctx.target ? ctx.target->get() : nullptr;
  spawn_named(name, caster, target, ctx);
}

// Works in a fixed order: resolve the template, pick the animation, settle the direction, animate
// the caster, spawn the effect, then show the name tag. Without a layer or a live caster nothing
// happens at all, not even the animation.
void SkillFeedback::play_skill(const engine::Dict& m, engine::Node2D* caster, engine::Node2D* target,
                               const PlayOptions& o) {
  engine::Node2D* l = layer();
  if (!l || !caster || caster->is_queued_for_deletion()) return;
  if (target && target->is_queued_for_deletion()) target = nullptr;
  Player* me = player();
  const std::string skill_id = engine::get_str(m, "id");
  // The hero's own leap is left out here; the same skill from another caster plays as usual.
  if (skill_id == LEAP_SKILL && caster == me) return;
  VfxDb::Resolved res = VfxDb::resolve(m);
  if (!res.tmpl) return;
  engine::Dict tmpl = o.basic ? cast_display::basic_form(*res.tmpl) : *res.tmpl;

  // Animation.
  std::string key = engine::get_str(tmpl, "anim", "cast");
  std::string attack;
  if (caster == me && me) attack = me->skill_attack_anim();
  else if (CombatActors* a = actors()) attack = class_anim(a->remote_class(caster));
  else attack = "slash";
  // Templates name a style, and the caster's weapon motion settles it. For "melee", a remote rogue
  // gets "thrust" and a mage "cast"; for "shoot_or_cast", an archer gets "shoot" and all others
  // "cast".
  if (key == "shoot_or_cast") key = attack == "shoot" ? "shoot" : "cast";
  else if (key == "melee") key = attack == "spellcast" ? "cast" : attack;
  const engine::Dict& anims = engine::dict_ref(VfxDb::data(), "anims");
  const engine::Dict* entry = engine::find(anims, key);
  // An unknown key falls back to "cast". If that is missing too, the empty record makes the reads
  // below give their defaults: no animation, 0.5 s long, hit at 0.3 s.
  if (!entry || !entry->is_object()) entry = engine::find(anims, "cast");
  static const engine::Dict EMPTY = engine::Dict::object();
  const engine::Dict& e = entry && entry->is_object() ? *entry : EMPTY;
  const std::string anim_name = engine::get_str(e, "anim");
  const double dur = engine::get_float(e, "dur", 0.5);
  const double skip = engine::get_float(e, "skip", 0);
  const double entry_hit_t = engine::get_float(e, "hit_t", 0.3);

  // Direction.
  std::string facing;
  if (me && caster == me) facing = me->direction;
  // Sources go from weakest to strongest, and the later one wins: down, the hero's facing, the
  // face given in the options, then the line to the target or target point.
  engine::Vector2 dir = dir_vector(facing).value_or(engine::Vector2(0, 1));
  if (auto v = dir_vector(o.face)) dir = *v;
  const engine::Vector2 from = caster->get_global_position();
  std::optional<engine::Vector2> face_point;
  // Within one unit the line gives no dependable direction, and at zero length none, so the facing
  // found above stays.
  if (target && (target->get_global_position() - from).length() > 1) {
    dir = (target->get_global_position() - from).normalized();
  } else if (o.target_pos && (*o.target_pos - from).length() > 1) {
    dir = (*o.target_pos - from).normalized();
  }
  if (target) face_point = target->get_global_position();
  else if (o.target_pos) face_point = o.target_pos;

  if (!anim_name.empty() && o.anim) {
    if (me && caster == me) {
      me->play_skill_anim(anim_name, dur, face_point.value_or(player::infinite_point()), skip);
    } else if (CombatActors* a = actors()) {
      // Remote characters are animated in four directions, so the vector is reduced to its
      // dominant axis: (3, -4) becomes "up".
      const std::string dn = dir_name(dir);
      if (a->remote_anim(caster, anim_name, dn)) {
        auto back = get_tree()->create_timer(dur);
        // The caster or the actors service may be gone when the timer fires, so the callback holds
        // a reference and looks the service up again.
        back->timeout.connect(this, [this, ref = engine::Ref<engine::Node2D>(caster), dn] {
          if (CombatActors* a2 = actors(); a2 && ref.get()) a2->remote_anim(ref.get(), "idle", dn);
        });
      }
    }
  }

  VfxContext ctx;
  // Milliseconds become seconds, 2500 giving 2.5. Zero or less means no duration was given, and
  // the default applies.
  ctx.debuff_s = o.debuff_ms > 0 ? o.debuff_ms / 1000.0 : 4.0;
  ctx.buff_s = o.buff_ms > 0 ? o.buff_ms / 1000.0 : 6.0;
  ctx.dot_s = o.dot_ms > 0 ? o.dot_ms / 1000.0 : 3.0;
  ctx.dir = dir;
  // The animation starts skip seconds in, so the table's hit moment comes that much earlier: 0.3
  // with a skip of 0.1 gives 0.2. A hit time from the options is used as it is. Both are held to
  // at least 0.05.
  ctx.hit_t = std::max(0.05, o.hit_t ? *o.hit_t : entry_hit_t - skip);
  ctx.intensity = o.intensity;
  ctx.local = o.local;
  const std::string cat = engine::to_lower_ascii(engine::get_str(m, "category"));
  ctx.self_cast = (cat == "buff" || cat == "heal" || cat == "summon") && (!target || target == caster) && !o.ground;
  ctx.skill_fx = true;
  ctx.anchor = engine::get_str(tmpl, "anchor");
  ctx.vars = res.vars.is_object() ? res.vars : engine::Dict::object();
  // Caster and skill together form the key, so the same skill on two casters gives two separate
  // auras.
  ctx.aura_key = std::to_string(caster->instance_id()) + ":" + skill_id;
  if (o.target_pos) ctx.target_pos = o.target_pos;
  if (o.pscale) ctx.pscale = o.pscale;
  if (o.ground) {
    const double radius = engine::get_float(tmpl, "radius", 0);
    // Stretches the template to the real area: radius 50 for an area of 100 gives 2.0, and an area
    // of 20 is raised from 0.4 to 0.6. A template without a radius keeps its scale, which also
    // avoids dividing by zero.
    if (radius > 0) ctx.scale = std::clamp(o.area_radius.value_or(100.0) / radius, 0.6, 3.0);
  }
  // Copied out now because the context is moved away in the next call.
  const double hit_t = ctx.hit_t;
  _spawn(tmpl, res.element, caster, target, std::move(ctx));

  // The wind-up cannot outlast the hit, so the bar is full by then at the latest. Below 0.2 s the
  // tag gets no bar, only the name.
  const double windup = std::min(engine::get_float(tmpl, "windup", 0), hit_t);
  const std::string name = engine::get_str(m, "name");
  // Tests the template's own anim value, not the key resolved above. The tag may be refused, so
  // the icon is set only when one came back.
  if (engine::get_str(tmpl, "anim", "cast") != "none" && !name.empty())
    if (CastTag* tag = show_cast(caster, name, tag_color(res.element), windup >= 0.2 ? int64_t(windup * 1000) : 0,
                                 o.local ? "mine" : "remote"))
      tag->set_icon(skill_icon(skill_id));
}

void SkillFeedback::play_at(const std::string& skill_id, engine::Node2D* caster, engine::Vector2 at) {
  PlayOptions o;
  o.target_pos = at;
  play_skill(meta(skill_id), caster, nullptr, o);
}

// ---- tags

CastTag* SkillFeedback::tag_of(const engine::Ref<engine::Node2D>& ref) {
  // The references are typed as plain 2D nodes, hence the cast. A tag queued for deletion counts
  // as gone although its memory still exists.
  auto* t = dynamic_cast<CastTag*>(ref.get());
  return t && !t->is_queued_for_deletion() ? t : nullptr;
}

// Counting also sweeps: entries whose tag has gone are erased on the way, which keeps the map from
// growing with each caster ever seen.
int SkillFeedback::live_tags() {
  int live = 0;
  for (auto it = _tags.begin(); it != _tags.end();) {
    CastTag* t = tag_of(it->second);
    if (!t || t->is_queued_for_deletion()) {
      it = _tags.erase(it);
    } else {
      ++live;
      ++it;
    }
  }
  return live;
}

CastTag* SkillFeedback::show_cast(engine::Node2D* entity, const std::string& text, engine::Color color,
                                  int64_t bar_ms, const std::string& kind, int64_t start_ms) {
  if (!entity || entity->is_queued_for_deletion() || text.empty()) return nullptr;
  engine::Node2D* l = layer();
  if (!l) return nullptr;
  const int live = live_tags();
  bool priority = kind == "mine";
  if (kind == "mob") {
    const std::string aggro = actors() ? actors()->monster_aggro_target(entity) : "";
    // A mob's cast has priority when it is after this player. An empty aggro name is ruled out
    // first, since it would match an empty user or player name.
    if (!aggro.empty()) {
      auto* auth = engine::services::get<AuthManager>();
      auto* session = engine::services::get<GameSession>();
      priority = (auth && aggro == auth->get_current_user()) || (session && aggro == session->player_name);
    }
  }
  Player* me = player();
  // Without a player there is no distance to measure, and nothing counts as far.
  const bool far = me && (entity->get_global_position() - me->get_global_position()).length() > TAG_FAR_PX;
  if (!tag_admitted(live, far, priority)) return nullptr;
  // Replaces the entity's earlier tag, so each entity shows one. This comes after admission, so a
  // refused cast leaves the tag already showing in place.
  if (auto it = _tags.find(entity->instance_id()); it != _tags.end())
    if (CastTag* old = tag_of(it->second)) old->queue_free();
  auto* tag = l->add_child<CastTag>();
  tag->setup(entity, text, color, bar_ms, start_ms);
  _tags[entity->instance_id()] = engine::Ref<engine::Node2D>(tag);
  return tag;
}

// ---- numbers

void SkillFeedback::hit_number(const std::string& kind, engine::Vector2 position, const std::string& text,
                               engine::Color color, const std::string& attacker, bool on_me) {
  hit_number_sized(kind, position, text, color, attacker, on_me, 1.0, nullptr);
}

void SkillFeedback::hit_number_sized(const std::string& kind, engine::Vector2 position, const std::string& text,
                                     engine::Color color, const std::string& attacker, bool on_me, double size,
                                     engine::Node* target) {
  auto* hud = engine::services::get<HUDManager>();
  // The HUD's setting decides whose numbers show; without a HUD they all do.
  if (hud && !hud->damage_visible(attacker, on_me)) return;
  engine::SceneTree* t = get_tree();
  engine::Node* scene = t ? t->current_scene() : nullptr;
  if (!scene) return;
  // The mobile HUD has its own number display. This branch returns even when that service is
  // missing, so the two styles never mix.
  if (UIRouterLink::new_mobile_hud()) {
    auto* mobile = engine::services::get<MobileCombatText>();
    if (!mobile) return;
    std::string k = kind.empty() ? "dmg" : kind;
    // Only on this path do hits on the hero change kind and gain a minus sign: a "crit" of "12"
    // becomes "taken_crit" with "−12". Other kinds on the hero keep their kind and text.
    if (on_me && k == "dmg") k = "taken";
    if (on_me && k == "crit") k = "taken_crit";
    const bool taken = k == "taken" || k == "taken_crit";
    mobile->spawn(scene, position, taken ? "\u2212" + text : text, k,
                  target ? std::to_string(target->instance_id()) : "");
    return;
  }
  FloatingNumber::spawn(scene, position, text, color, kind.empty() ? "dmg" : kind, size);
}

}  // namespace client
