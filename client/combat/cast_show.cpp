// The hub's display of skill casts: the server's records of mine and of
// others, the predicted ones, other players' cast bars and the basic attack.
#include <cmath>
#include <cstdlib>

#include "client/combat/combat_actors.h"
#include "client/combat/skill_feedback.h"
#include "client/game/skill_use_rule.h"
#include "client/lpc/lpc_class.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/stun_icon.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "engine/app/app.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace CD = cast_display;

namespace {

// Any non-empty value switches the log on, so VFX_DEBUG=0 does too.
bool vfx_debug() {
  const char* v = std::getenv("VFX_DEBUG");
  return v && *v;
}

// Outside names in a log line lose their control characters.
std::string printable(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 letters, pass the test; a signed char
  // would make them negative and drop them.
  for (unsigned char c : s)
    if (c >= 0x20 && c != 0x7f) out.push_back(char(c));
  return out;
}

// The first layer with a usable f4 gives the family; empty values and those starting with "aura_"
// are passed over. No template or no match gives an empty string.
std::string sound_family(const engine::Dict* tmpl) {
  if (!tmpl) return "";
  for (const engine::Dict& L : engine::array_ref(*tmpl, "layers")) {
    const std::string f = engine::get_str(L, "f4");
    if (!f.empty() && !engine::starts_with(f, "aura_")) return f;
  }
  return "";
}

}  // namespace

// Finds the monster a cast was aimed at. A match by id wins at once; otherwise living monsters
// with the recorded name compete, the selected one first, then the nearest to the caster. Self
// casts and records without a target name that miss by id give null.
engine::Node2D* SkillFeedback::_cast_target(const CD::CastRecord& r, engine::Node2D* caster) {
  CombatActors* a = actors();
  if (!a) return nullptr;
  if (engine::Node2D* m = a->monster(r.target_id)) return m;
  if (r.target_type == "self" || r.target_name.empty()) return nullptr;
  engine::Node2D* sel = a->selected_monster();
  engine::Node2D* best = nullptr;
  double best_d = 1e18;
  a->each_monster([&](engine::Node2D* n, const std::string&, bool dead) {
    if (dead || a->monster_name(n) != r.target_name) return;
    if (n == sel) {
      best = n;
      // Below any real distance, so no monster visited later can replace the selected one.
      best_d = -1;
      return;
    }
    // Without a caster every candidate is at 0, and the strict comparison below keeps the first
    // one visited.
    const double d = caster ? (n->get_global_position() - caster->get_global_position()).length() : 0;
    if (d < best_d) {
      best_d = d;
      best = n;
    }
  });
  return best;
}

// Shows one cast in three possible ways: a full effect for a new cast, only the slot cooldown for
// the echo of a prediction, a spark for a repeat. A local prediction comes in with made_here set
// and leaves before the numbers, which are drawn when the server's own record arrives.
void SkillFeedback::handle_cast(const engine::Dict& record, bool own, bool made_here) {
  if (!_enabled) return;
  CD::CastRecord r = CD::CastRecord::from(record);
  const int64_t now = now_ms();
  // The server's echo of a prediction made here shows only what the
  // prediction could not know.
  bool echo = false;
  // Settled before any lookup that can return early, so the prediction record and the wait mark
  // are gone even if nothing can be drawn.
  if (own && !made_here) {
    echo = _pred.confirm(r.skill_id, now);
    _pred.end_wait(r.skill_id);
  }
  const bool predicted = made_here || echo;
  if (own && !r.caster_name.empty() && !is_own(r.caster_name)) own = false;

  Player* me = player();
  CombatActors* a = actors();
  engine::Node2D* caster = nullptr;
  if (own) caster = me;
  else if (a) caster = a->remote_by_user(r.caster_id) ? a->remote_by_user(r.caster_id) : a->remote_by_char(r.caster_name);
  if (!caster) {
    if (vfx_debug())
      engine::log_line(engine::format("[SkillFeedback] cast %s sem lançador na cena (casterId=%s)",
                                      {printable(r.skill_id), printable(r.caster_id)}));
    return;
  }
  if (!layer()) return;
  if (vfx_debug())
    engine::log_line(engine::format("[SkillFeedback] %s cast %s por %s (alvo %s)",
                                    {own ? "own" : "REMOTO", printable(r.skill_id), printable(r.caster_name),
                                     printable(r.target_id)}));

  // The record's element, target mode and radius replace the skill's own values, because the
  // effect template, colours and area below are all read from m.
  engine::Dict m = meta(r.skill_id);
  if (!r.element.empty()) m["element"] = r.element;
  if (!r.target_mode.empty()) m["targetMode"] = r.target_mode;
  if (r.radius > 0) m["areaRadius"] = r.radius;
  const bool repeat = _recent.repeat(r.repeat_key(), now);
  engine::Node2D* target = _cast_target(r, caster);

  const std::string mode = VfxDb::targeting_mode(m);
  std::optional<engine::Vector2> ground;
  if (r.ground_point_counts()) ground = r.target_point;
  bool aimed_at_point = false;
  // The point for a ground skill is chosen in order: the one in the record, the hero's own recent
  // pending one, then just under the target. With a point found, the effect is aimed there and not
  // at the node.
  if (mode == "ground") {
    if (!ground && own) {
      if (auto it = _pending_ground.find(r.skill_id);
          it != _pending_ground.end() && now - it->second.ms < CD::PENDING_GROUND_MS)
        ground = it->second.pos;
    }
    if (!ground && target) ground = target->get_global_position() + engine::Vector2(0, 4);
    aimed_at_point = ground.has_value();
  }
  engine::Node2D* aimed = aimed_at_point ? nullptr : target;

  // The element "none" is stored as an empty string in the mark.
  if (r.dot_applied && target) {
    const std::string el = engine::get_str(m, "element", "none");
    _record_dot_mark(target, r.target_name, el == "none" ? "" : el);
  }

  const bool hit = r.hit();
  const VfxDb::Resolved res = VfxDb::resolve(m);
  engine::Dict info = engine::Dict::object();
  info["skill_id"] = r.skill_id;
  info["family"] = sound_family(res.tmpl);
  info["element"] = res.element.empty() ? "none" : res.element;
  info["category"] = engine::get_str(m, "category");
  info["class"] = engine::get_str(m, "class");
  info["crit"] = r.crit;
  info["own"] = own;
  info["evaded"] = r.evaded;
  info["heal"] = r.heal;
  const engine::Vector2 sound_at = (target ? target : caster)->get_global_position();
  // A prediction or its echo makes a sound here only when it carries a hit; a cast that was not
  // predicted sounds either way.
  if (!(predicted && !hit)) audio_event.emit(hit ? "skill.hit" : "skill.cast", sound_at, info);

  // A skill missing from the list has no stun and a zero cooldown.
  auto st = _skills.find(r.skill_id);
  const int stun_ms = st == _skills.end() ? 0 : engine::get_int(st->second, "stunMs", 0);
  const int cooldown_ms = st == _skills.end() ? 0 : engine::get_int(st->second, "cooldownMs", 0);
  // Bosses get neither the stun icon nor its sound, whatever the skill's stunMs says.
  if (stun_ms > 0 && hit && target && (!a || a->monster_rank(target) != "boss")) {
    StunIcon::attach(target, stun_ms);
    engine::Dict si = engine::Dict::object();
    si["skill_id"] = r.skill_id;
    si["ms"] = stun_ms;
    audio_event.emit("skill.stun", target->get_global_position(), si);
  }
  const double k = CD::intensity(r);

  // The effect was already played with the prediction, so the echo only sets the slot's cooldown.
  // Playing it again would show the cast twice.
  if (echo) {
    _slot_cooldown(r.skill_id, cooldown_ms);
  } else if (repeat && !made_here) {
    // A repeated record adds one spark on its target instead of replaying the whole skill; with no
    // target it adds nothing.
    if (target) {
      VfxContext extra;
      extra.default_at = "target";
      spawn_named("hit_spark", caster, target, extra);
    }
  } else {
    PlayOptions o;
    o.local = own;
    o.buff_ms = r.buff_ms.value_or(engine::get_int(m, "buffDurationMs", 0));
    o.dot_ms = r.dot_ms.value_or(engine::get_int(m, "dotDurationMs", 0));
    o.debuff_ms = r.debuff_ms;
    o.intensity = k;
    if (r.no_anim) {
      o.anim = false;
      o.hit_t = 0.05;
    }
    // A zone's own times replace the ones taken from the record or the skill: duration_ms goes to
    // dot_ms, and zone_duration_ms to buff_ms along with the radius. A zero leaves the earlier
    // value in place.
    if (r.zone && r.duration_ms > 0) o.dot_ms = r.duration_ms;
    if (r.zone && r.zone_duration_ms > 0) {
      o.buff_ms = r.zone_duration_ms;
      o.area_radius = r.radius;
      o.ground = true;
    }
    if (!aimed && ground) o.target_pos = ground;
    // Runs after the zone step, so for a ground skill the radius comes from m, which already holds
    // the record's radius when that was above zero.
    if (mode == "ground") {
      o.ground = true;
      o.area_radius = VfxDb::area_radius(m);
    }
    // Own casts skip the view and budget test. For others a refusal stops only the effect;
    // numbers, shake and sounds do not depend on it.
    bool allowed = own;
    if (!own) {
      // Another player's node is moved only when it is further than SNAP_PX from where the server
      // saw the cast, so small differences cause no visible jump.
      if (r.caster_point && (caster->get_global_position() - *r.caster_point).length() > CD::SNAP_PX)
        caster->set_global_position(*r.caster_point);
      if (!r.dir.empty()) o.face = r.dir;
      allowed = _fx_allowed(caster, target);
    }
    // Low detail also shrinks the hero's own effects; at full detail only those of others are
    // scaled.
    if (!own || low_detail) o.pscale = low_detail ? CD::PSCALE_LOW : CD::PSCALE_REMOTE;
    if (allowed) play_skill(m, caster, aimed, o);
    // A local prediction does not start the slot's cooldown here; its echo does so above.
    if (own && !made_here) _slot_cooldown(r.skill_id, cooldown_ms);
  }
  if (made_here) return;

  const bool on_me = target && target == me;
  const CD::Numbers n = CD::numbers(r, own, target != nullptr, engine::get_str(m, "category"),
                                     VfxDb::element_colors(res.element.empty() ? "none" : res.element).c1, k);
  if (n.damage && target)
    hit_number_sized(n.damage->kind, target->get_global_position() - engine::Vector2(0, n.damage->raise),
                     n.damage->text, n.damage->color, r.caster_name, on_me, n.damage->size, target);
  if (n.shake) shake(n.shake_amp, 0.18);
  if (n.pulse) pulse(0.55);
  // The heal number rises over the caster, even when the record names a target.
  if (n.heal)
    hit_number_sized("heal", caster->get_global_position() + engine::Vector2(46, CastTag::_measure_head_top(caster) + 14),
                     n.heal->text, n.heal->color, r.caster_name, own, 1.0, caster);
}

// Decides whether another player's effect may play. Casts aimed at the hero pass at once; the rest
// must have their caster near the view, and the layers must hold fewer nodes than the budget.
bool SkillFeedback::_fx_allowed(engine::Node2D* caster, engine::Node2D* target) {
  if (target && target == player()) return true;
  engine::Node2D* l = layer();
  // The budget's view when a test or a bench sets one, else the camera's.
  std::optional<VfxBudget::View> view;
  if (VfxBudget::state().view) {
    VfxContext probe;
    probe.layer = engine::Ref<engine::Node2D>(l);
    view = VfxBudget::state().view(probe);
  } else if (engine::Camera2D* cam = camera()) {
    engine::App* app = engine::App::current();
    const engine::Vector2 visible = app ? app->viewport().get_visible_size() : engine::Vector2(1280, 720);
    const engine::Vector2 zoom = cam->get_zoom();
    // Zoom turns screen size into world size: 1280x720 at zoom 2 covers 640x360. The floor keeps a
    // zero zoom from dividing by zero.
    view = VfxBudget::View{cam->get_screen_center_position(),
                           {visible.x / std::max(zoom.x, 1e-3f), visible.y / std::max(zoom.y, 1e-3f)}};
  }
  // With neither a set view nor a camera the distance test is left out and only the node count
  // decides.
  if (view) {
    const engine::Vector2 d = caster->get_global_position() - view->centre;
    if (std::fabs(d.x) > view->size.x / 2 + VIEW_MARGIN || std::fabs(d.y) > view->size.y / 2 + VIEW_MARGIN)
      return false;
  }
  // Direct children only, and the ground layer is added just once: when it is the same node as the
  // layer, its children are already counted.
  size_t nodes = l ? l->get_child_count() : 0;
  if (l)
    if (engine::Node2D* g = VfxFx::ground_layer(l); g && g != l) nodes += g->get_child_count();
  return int(nodes) < (low_detail ? FX_BUDGET_LOW : FX_BUDGET);
}

// Opens a cast bar over another player on "unit_cast" and closes it on any other type. Bars are
// kept by username, so a new cast by the same player replaces the entry, and an end without an
// entry does nothing.
void SkillFeedback::_on_unit_cast(const std::string& type, const engine::Dict& data) {
  const std::string user = engine::get_str(data, "username");
  if (!_enabled || user.empty() || !layer()) return;
  if (type == "unit_cast") {
    CombatActors* a = actors();
    engine::Node2D* node = a ? a->remote_by_user(user) : nullptr;
    if (!node) return;
    const std::string skill = engine::get_str(data, "skillId");
    std::string name = engine::get_str(meta(skill), "name");
    // A skill with no name, or one named by its id, shows the id in title case.
    if (name.empty() || name == skill) name = engine::title_case(skill);
    const engine::Dict& entry = engine::dict_ref(engine::dict_ref(VfxDb::data(), "skills"), skill);
    const engine::Color c = tag_color(engine::get_str(entry, "element", "none"));
    if (CastTag* tag = show_cast(node, name, c, engine::get_int(data, "castMs", 0), "remote", now_ms())) {
      tag->set_icon(skill_icon(skill));
      _unit_bars[user] = engine::Ref<engine::Node2D>(tag);
    }
    return;
  }
  auto it = _unit_bars.find(user);
  if (it == _unit_bars.end()) return;
  CastTag* tag = tag_of(it->second);
  // The entry goes before the tag is tested, so a bar whose node has already gone leaves nothing
  // behind.
  _unit_bars.erase(it);
  if (!tag) return;
  if (engine::get_bool(data, "ok", false)) tag->finish();
  else tag->cancel();
}

// Plays the hero's basic attack as a small, weak skill effect without a character animation. The
// look comes from the selected style, then the first listed one, then the class's default icon;
// with none of them nothing plays.
void SkillFeedback::play_basic(const std::string& monster_id) {
  if (!_enabled || monster_id.empty() || !layer()) return;
  const int64_t now = now_ms();
  if (now - _last_basic_ms < CD::BASIC_MIN_GAP_MS) return;
  Player* me = player();
  CombatActors* a = actors();
  engine::Node2D* mob = a ? a->monster(monster_id) : nullptr;
  // A found mob implies that a is not null, so the last test never goes through a null pointer.
  if (!me || !mob || a->monster_dead(mob)) return;
  // Noted only once hero and living target are known, so a failed call does not use up the minimum
  // gap.
  _last_basic_ms = now;
  const engine::Dict* style = nullptr;
  if (auto it = _basic_styles.find(_basic_selected); it != _basic_styles.end()) style = &it->second;
  else if (auto first = _basic_styles.find(_basic_first); first != _basic_styles.end()) style = &first->second;
  std::string skill = style ? engine::get_str(*style, "iconSkill") : "";
  if (skill.empty())
    if (auto* s = engine::services::get<GameSession>(); s && s->selected_class)
      skill = CD::basic_icon(s->selected_class->folder_name());
  if (skill.empty()) return;
  engine::Dict m = meta(skill);
  if (style && !engine::get_str(*style, "element").empty()) m["element"] = engine::get_str(*style, "element");
  m["name"] = "";
  PlayOptions o;
  o.local = true;
  o.anim = false;
  o.pscale = 0.6;
  o.intensity = 0.25;
  o.hit_t = CD::BASIC_HIT_T;
  o.basic = true;
  play_skill(m, me, mob, o);
}

// Replaces the whole list each time. Styles without an id are skipped, so an empty _basic_first
// finds no style; with a duplicate id the later entry wins but the first place stays.
void SkillFeedback::_on_basic_attack_list(const engine::Dict& data) {
  _basic_styles.clear();
  _basic_first.clear();
  for (const engine::Dict& s : engine::array_ref(data, "styles")) {
    const std::string id = engine::get_str(s, "id");
    if (id.empty()) continue;
    if (_basic_first.empty()) _basic_first = id;
    _basic_styles[id] = s;
  }
  _basic_selected = engine::get_str(data, "selected");
}

}  // namespace client
