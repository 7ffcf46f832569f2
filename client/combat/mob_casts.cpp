// The hub's monster casts, damage-over-time ticks and plain damage events.
#include <cmath>

#include "client/combat/combat_actors.h"
#include "client/combat/combat_recipes.h"
#include "client/combat/skill_feedback.h"
#include "client/hud/hud_manager.h"
#include "client/net/net_dispatch.h"
#include "client/player/player.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_particles.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/particle_emitter_2d.h"

namespace client {

namespace MF = mob_feedback;

namespace {

// Degrees to a unit vector: 0 gives (1, 0) and 90 gives (0, 1), which points down the screen
// because y grows downwards.
engine::Vector2 unit_of_degrees(double deg) {
  const double a = deg * M_PI / 180.0;
  return {float(std::cos(a)), float(std::sin(a))};
}

}  // namespace

// Follows one cast through its messages, with the tag kept in _mob_bars under the monster's id. A
// start stores the tag, a lock leaves it stored, and a cancel or end takes it out. Only the start
// insists on finding the monster; the later messages reach the tag by id, so it is still closed
// when the monster's node can no longer be found.
void SkillFeedback::_on_mob_cast(const std::string& type, const engine::Dict& data) {
  if (!_enabled || !layer()) return;
  const std::string id = engine::get_id_str(data, "mobId");
  CombatActors* a = actors();
  engine::Node2D* mob = a ? a->monster(id) : nullptr;
  const std::string element = MF::cast_element(engine::get_str(data, "element"));
  if (type == "mob_cast_start") {
    if (!mob) return;
    const int cast_ms = engine::get_int(data, "castMs", MF::DEFAULT_CAST_MS);
    VfxContext extra;
    extra.element = element;
    extra.default_at = "caster";
    extra.cast_s = cast_ms / 1000.0;
    spawn_named("mob_windup", mob, nullptr, extra);
    // A second start for the same monster drops the earlier tag without its finish or cancel, so
    // the map holds one tag per monster and the new one takes the slot.
    if (auto it = _mob_bars.find(id); it != _mob_bars.end()) {
      if (CastTag* old = tag_of(it->second)) old->queue_free();
      _mob_bars.erase(it);
    }
    const std::string text = MF::cast_text(engine::get_str(data, "name"), engine::get_str(data, "skillId"));
    const engine::Color c = element == "none" ? MF::NONE_TAG : tag_color(element);
    if (CastTag* tag = show_cast(mob, text, c, cast_ms, "mob", now_ms())) _mob_bars[id] = engine::Ref<engine::Node2D>(tag);
    return;
  }
  if (type == "mob_cast_lock") {
    if (auto it = _mob_bars.find(id); it != _mob_bars.end())
      if (CastTag* tag = tag_of(it->second)) tag->lock();
    return;
  }
  if (type == "mob_cast_cancel") {
    // The entry is erased even when tag_of gives null, otherwise a dead reference would stay in
    // the map.
    if (auto it = _mob_bars.find(id); it != _mob_bars.end()) {
      if (CastTag* tag = tag_of(it->second)) tag->cancel();
      _mob_bars.erase(it);
    }
    if (mob) deny_puff(mob->get_global_position() + engine::Vector2(0, -16), MF::CANCEL_PUFF);
    return;
  }
  if (type != "mob_cast_end") return;
  if (auto it = _mob_bars.find(id); it != _mob_bars.end()) {
    if (CastTag* tag = tag_of(it->second)) tag->finish();
    _mob_bars.erase(it);
  }
  const engine::Dict& o = engine::dict_ref(data, "origin");
  engine::Vector2 origin(float(engine::get_float(o, "x", 0)), float(engine::get_float(o, "y", 0)));
  // An origin of exactly (0, 0), which is also what missing coordinates read as, is replaced by
  // the monster's position when there is one.
  if (origin.x == 0 && origin.y == 0 && mob) origin = mob->get_global_position();
  // A size of 5 radius tiles becomes 80 px and a scale of 80 / 40 = 2.0; a size without any usable
  // length keeps 1.0.
  const double scale = MF::cast_scale(MF::cast_radius(engine::dict_ref(data, "size")));
  const std::string skill = engine::get_str(data, "skillId");
  const engine::Dict* entry = engine::find(engine::dict_ref(VfxDb::data(), "mob_skills"), skill);
  // A skill with its own record plays that effect, which needs the monster's node because
  // _mob_skill_effect dereferences it. The generic impact covers the rest, but only for casts that
  // carry a shape or are marked instant; others end without a landing effect.
  if (entry && entry->is_object() && mob) {
    _mob_skill_effect(*entry, data, mob, origin, scale);
  } else if (!engine::get_str(data, "shape").empty() || engine::get_bool(data, "instant", false)) {
    VfxContext extra;
    extra.element = element;
    extra.default_at = "origin";
    extra.origin = origin;
    extra.scale = scale;
    extra.dir = unit_of_degrees(engine::get_float(data, "dir_deg", 0));
    spawn_named("mob_impact", mob, nullptr, extra);
  }
  bool me_hit = false;
  for (const engine::Dict& n : engine::array_ref(data, "hit"))
    if (n.is_string() && is_own(n.get<std::string>())) {
      me_hit = true;
      break;
    }
  // The rest concerns the local hero alone: the camera shake, the status sprites and the texts.
  if (!me_hit) return;
  shake(MF::HIT_SHAKE_AMP, MF::HIT_SHAKE_S);
  Player* me = player();
  const engine::Dict& status = engine::dict_ref(VfxDb::data(), "effect_status");
  int shown = 0;
  // The sprite and the text are independent: an effect with a sprite but no known text still shows
  // the sprite. Only effects with a text advance shown, so unknown ids leave no gap in the column.
  for (const std::string& effect : MF::effect_ids(engine::array_ref(data, "effects"))) {
    if (const std::string sprite = engine::get_str(status, effect); !sprite.empty() && me) {
      engine::Dict L = engine::Dict::object();
      L["type"] = "status";
      L["sprite"] = sprite;
      L["on"] = "caster";
      L["dur"] = 2.5;
      VfxContext ctx;
      ctx.layer = engine::Ref<engine::Node2D>(layer());
      ctx.caster = engine::Ref<engine::Node2D>(me);
      ctx.c = engine::Dict::object();
      ctx.fb = this;
      VfxFx::run_layer(L, ctx);
    }
    const std::string_view text = MF::effect_text(effect);
    if (text.empty()) continue;
    _notify(std::string(text), MF::EFFECT_COLOR);
    const int i = shown++;
    // The hero is looked up again when the text appears, because a delayed one may run after the
    // player has changed or gone. The third text has i = 2, so it comes 0.24 s later and 58 + 24 =
    // 82 px above the hero.
    auto show = [this, t = std::string(text), i] {
      if (Player* p = player())
        hit_number("miss", p->get_global_position() + engine::Vector2(0, -MF::EFFECT_TEXT_RISE - MF::EFFECT_TEXT_STEP_PX * i),
                   t, MF::EFFECT_COLOR, "", true);
    };
    if (i == 0) show();
    else get_tree()->create_timer(MF::EFFECT_TEXT_STEP_S * i)->timeout.connect(this, show);
  }
}

// Chooses whom and where a monster's special skill strikes, moves the monster's sprite there and
// back for a jump or dash, and then spawns the template named by the record. mob must not be null;
// a target that cannot be found leaves the origin as the aim.
void SkillFeedback::_mob_skill_effect(const engine::Dict& entry, const engine::Dict& data, engine::Node2D* mob,
                                      engine::Vector2 origin, double scale) {
  CombatActors* a = actors();
  engine::Node2D* target = nullptr;
  std::vector<std::string> names;
  for (const engine::Dict& n : engine::array_ref(data, "hit"))
    if (n.is_string()) names.push_back(n.get<std::string>());
  // The monster's current aggro target goes last, so it counts only when none of the struck names
  // leads to a node.
  if (a) names.push_back(a->monster_aggro_target(mob));
  for (const std::string& n : names) {
    if (n.empty()) continue;
    target = is_own(n) ? static_cast<engine::Node2D*>(player()) : (a ? a->remote_by_user(n) : nullptr);
    if (target) break;
  }
  const std::string shape = engine::get_str(data, "shape");
  // A circle placed on the ground keeps its origin as the aim even when somebody was hit; other
  // shapes aim at the target's present position.
  engine::Vector2 aim = shape == "circle_target" ? origin : target ? target->get_global_position() : origin;
  const engine::Vector2 from = mob->get_global_position();
  engine::Vector2 dir = unit_of_degrees(engine::get_float(data, "dir_deg", 0));
  // Within 4 px the line from monster to aim says little about direction, so the message's angle
  // stands. Cones and lines take the given angle in any case, since their area follows it rather
  // than the target.
  if ((aim - from).length() > 4) dir = (aim - from).normalized();
  if ((shape == "cone" || shape == "line") && engine::find(data, "dir_deg"))
    dir = unit_of_degrees(engine::get_float(data, "dir_deg", 0));
  const bool jump = engine::get_bool(entry, "jump", false);
  if (jump || engine::get_bool(entry, "dash", false)) {
    if (engine::Node2D* sprite = a ? a->monster_sprite(mob) : nullptr) {
      const engine::Vector2 rest = sprite->get_position();
      // Only the sprite travels, 85% of the way, while the monster's node keeps its position. A
      // target 100 px away draws the sprite 85 px towards it.
      const engine::Vector2 reach = (aim - from) * 0.85f;
      auto tw = sprite->create_tween();
      engine::Ref<engine::Node2D> ref(sprite);
      tw->tween_method(
          [ref, rest, reach, jump](const double& k) {
            if (engine::Node2D* s = ref.get()) {
              // A jump advances evenly under a sine arc that peaks at 28 px halfway; a dash has no
              // lift and speeds up, with a quarter of the way done at half time.
              const double u = jump ? k : k * k;
              const float lift = jump ? float(28 * std::sin(k * M_PI)) : 0.0f;
              s->set_position(rest + reach * float(u) - engine::Vector2(0, lift));
            }
          },
          0.0, 1.0, jump ? 0.22 : 0.14);
      tw->tween_interval(0.08);
      tw->tween_method(
          [ref, rest, reach](const double& k) {
            // The factor reduces to (1 - k) squared: 1 at the start, 0.25 halfway and 0 at the
            // end. The sprite hurries back at first, then settles exactly on rest.
            if (engine::Node2D* s = ref.get()) s->set_position(rest + reach * float(1 - (1 - (1 - k) * (1 - k))));
          },
          0.0, 1.0, 0.22);
    }
  }
  VfxContext extra;
  extra.element = MF::cast_element(engine::get_str(data, "element"));
  extra.default_at = "target";
  extra.origin = origin;
  extra.target_pos = aim;
  extra.scale = scale;
  extra.dir = dir;
  spawn_named(engine::get_str(entry, "t"), mob, target, extra);
}

// Remembers which node and element a damage-over-time effect belongs to, so that _on_dot_tick can
// find both by the target's name. The table is emptied once it holds more than 64 marks; a lost
// mark only makes later ticks fall back on the node lookups and the damage type.
void SkillFeedback::_record_dot_mark(engine::Node2D* target, const std::string& name, const std::string& element) {
  if (!target) return;
  const std::string key = name.empty() ? target->get_name() : name;
  if (_dot_marks.size() > MF::DOT_MARKS_MAX) _dot_marks.clear();
  _dot_marks[key] = DotMark{engine::Ref<engine::Node2D>(target), element};
}

void SkillFeedback::_on_dot_tick(const engine::Dict& data) {
  const int amount = engine::get_int(data, "amount", 0);
  engine::Node2D* l = layer();
  if (!_enabled || !l || amount <= 0) return;
  const std::string target = engine::get_str(data, "target");
  const std::string caster = engine::get_str(data, "caster");
  CombatActors* a = actors();
  engine::Node2D* node = a ? a->monster(engine::get_id_str(data, "monsterId")) : nullptr;
  std::string element;
  auto mark = _dot_marks.find(target);
  // A mark whose node is gone is ignored altogether, its element included. A live one supplies the
  // element even when the monster was already found by id.
  if (mark != _dot_marks.end() && mark->second.node.get()) {
    if (!node) node = mark->second.node.get();
    element = mark->second.element;
  }
  // A tick on the hero names the hero, whom the name lookup alone never finds.
  if (!node) node = is_own(target) ? player() : named_node(target);
  if (!node) return;
  if (element.empty()) element = MF::dot_element(engine::get_str(data, "damageType", "physical"));
  const VfxDb::ElementColors colors = VfxDb::element_colors(element);
  Player* me = player();
  const bool own = is_own(caster);
  const bool important = own || node == me || (a && node == a->selected_monster());
  bool light = false;
  int shown = amount;
  // Ticks dealt by the player, on the player or on the selected monster skip both the culling and
  // the merging, so each is shown in full. For the others the screen test comes first: an unseen
  // tick neither uses up the window's count nor adds to a sum.
  if (!important) {
    VfxContext probe;
    probe.layer = engine::Ref<engine::Node2D>(l);
    probe.target = engine::Ref<engine::Node2D>(node);
    probe.target_pos = node->get_global_position();
    if (!VfxBudget::on_screen(probe)) {
      ++VfxBudget::state().stats.culled;
      return;
    }
    const MF::DotTicks::Outcome out = _ticks.tick(node->instance_id(), amount, now_ms());
    if (out.show == MF::DotTicks::Show::Swallowed) {
      ++VfxBudget::state().stats.dot_merged;
      return;
    }
    if (out.show == MF::DotTicks::Show::Merged) {
      light = true;
      shown = out.amount;
    }
  }
  auto& rng = engine::global_rng();
  const engine::Vector2 centre = node->get_global_position() + engine::Vector2(float(rng.randf_range(-6, 6)), -16);
  VfxContext budget_ctx;
  budget_ctx.layer = engine::Ref<engine::Node2D>(l);
  budget_ctx.prio = important ? 2 : 0;
  // A merged tick gets a fixed four particles without asking the budget, and no body flash; it
  // stands out by its summed number.
  const int particles = light ? 4 : VfxBudget::particles(10, budget_ctx);
  if (particles > 0) {
    engine::Dict spec = engine::Dict::object();
    spec["count"] = particles;
    spec["life"] = 0.7;
    spec["speed"] = engine::Dict::array({20, 55});
    spec["spread"] = 60;
    spec["size"] = engine::Dict::array({1, 3});
    const bool bleed = element == "bleed";
    if (auto p = vfx_particles::make(bleed ? "drop" : colors.p, spec, colors.c1, colors.c2,
                                     bleed ? engine::Vector2(0, 1) : engine::Vector2(0, -1), true)) {
      p->set_global_position(centre);
      // The layer takes ownership of the emitter here, so from now on it is reached through the
      // returned pointer.
      auto* live = l->add_child(std::move(p));
      VfxBudget::track(live);
      vfx_particles::start(*live);
      VfxBudget::recycle_after(live, 1.0);
    }
  }
  if (!light) {
    CombatRecipes* rec = recipes();
    engine::Node2D* body = rec ? rec->body_of(node) : node;
    // The mark has the same name as ImpactFx::MOD_MARK and means that a flash is still running.
    // Without this test a second tick would read the tinted colour as the base and fade back to
    // that, leaving the body discoloured.
    if (body && !body->has_meta("_imp_mod")) {
      const engine::Color base = body->get_modulate();
      body->set_meta("_imp_mod", base.to_html());
      // Mixing in white and then multiplying brightens the body beyond its normal colour: pure red
      // becomes (1.5, 0.525, 0.525). The alpha stays that of the base, so a faded body does not
      // turn solid.
      const engine::Color t = colors.c1.lerp(engine::Color::white(), 0.35f);
      body->set_modulate(engine::Color(t.r * 1.5f, t.g * 1.5f, t.b * 1.5f, base.a));
      auto tw = body->create_tween();
      engine::Ref<engine::Node2D> ref(body);
      tw->tween_interval(0.08);
      tw->tween_property<engine::Color>([ref] { return ref.get() ? ref.get()->get_modulate() : engine::Color(); },
                                        [ref](const engine::Color& c) {
                                          if (ref.get()) ref.get()->set_modulate(c);
                                        },
                                        base, 0.3)
          .set_ease(engine::Ease::OUT);
      // Removed only after the fade has reached the base colour, which is the first moment another
      // flash may read it again.
      tw->tween_callback([ref] {
        if (ref.get()) ref.get()->remove_meta("_imp_mod");
      });
    }
  }
  hit_number("dmg", centre + engine::Vector2(float(rng.randf_range(-8, 8)), -20), std::to_string(shown),
             colors.c1.lerp(engine::Color::white(), 0.25f), caster, false);
  engine::Dict info = engine::Dict::object();
  info["element"] = element;
  info["own"] = own;
  info["amount"] = shown;
  // Swallowed and culled ticks have returned by now, so the event goes out once per number shown,
  // with the merged sum as its amount.
  audio_event.emit("skill.dot", node->get_global_position(), info);
}

// Passes an ordinary hit to the recipes as a record of plain facts. Evaded hits and amounts of
// zero or less stop here, and so does a target without a node.
void SkillFeedback::_on_damage(const Damage& d) {
  if (!_enabled || d.evaded || d.amount <= 0) return;
  const bool own_target = !d.target.empty() && is_own(d.target);
  const bool own_attacker = !d.attacker.empty() && is_own(d.attacker);
  Player* me = player();
  auto* target = dynamic_cast<engine::Node2D*>(target_node_of(d.target, d.targetId));
  // Skips a lookup that ended at the hero although the event does not name the hero as its target.
  if (!target || (target == me && !own_target)) return;
  // May be null when the attacker's name leads to no node; the hit is still passed on.
  engine::Node2D* attacker = own_attacker ? me : named_node(d.attacker);
  engine::Node2D* l = layer();
  CombatRecipes* rec = recipes();
  if (!l || !rec) return;
  engine::Dict hit = engine::Dict::object();
  hit["own_attacker"] = own_attacker;
  hit["target_is_me"] = own_target;
  hit["amount"] = d.amount;
  hit["max_hp"] = d.targetMaxHp;
  hit["crit"] = d.isCritical;
  hit["dmg_type"] = d.damageType;
  rec->hit(l, target, attacker, hit);
}

}  // namespace client
