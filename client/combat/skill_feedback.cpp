#include "client/combat/skill_feedback.h"

#include <algorithm>
#include <cmath>

#include "client/combat/combat_actors.h"
#include "client/combat/combat_recipes.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world/mobile_combat_text.h"
#include "client/faces/skill_icon_source.h"
#include "client/lpc/lpc_class.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/util/i18n_pt.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "client/vfx/vfx_particles.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/shader_registry.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"

namespace client {

namespace {

// A short flash with darkened edges and a colour fringe toward them.
constexpr const char* SCREEN_FRAGMENT = R"(
in vec2 v_uv;
out vec4 frag_color;
uniform vec4 flash_color;
uniform float aberr;
uniform float flash;
uniform float vig;
void main() {
  vec2 d = v_uv - vec2(0.5);
  float r = length(d) * 1.41421;
  float edge = smoothstep(0.35, 1.0, r);
  vec3 fringe = vec3(1.0, 0.2, 0.6) * clamp(aberr * 40.0, 0.0, 1.0) * edge;
  float a = clamp(flash + vig * edge, 0.0, 1.0);
  vec3 col = mix(vec3(0.0), flash_color.rgb, flash / max(a, 0.0001)) + fringe;
  frag_color = vec4(col, a);
}
)";

}  // namespace

// ---- rules

std::string SkillFeedback::class_anim(const std::string& klass) {
  const std::string k = engine::to_lower_ascii(klass);
  if (k == "rogue" || k == "lancer") return "thrust";
  if (k == "archer") return "shoot";
  if (k == "mage") return "spellcast";
  return "slash";
}

std::optional<engine::Vector2> SkillFeedback::dir_vector(const std::string& name) {
  if (name == "up") return engine::Vector2(0, -1);
  if (name == "down") return engine::Vector2(0, 1);
  if (name == "left") return engine::Vector2(-1, 0);
  if (name == "right") return engine::Vector2(1, 0);
  return std::nullopt;
}

std::string SkillFeedback::dir_name(engine::Vector2 d) {
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? "right" : "left";
  return d.y > 0 ? "down" : "up";
}

engine::Color SkillFeedback::tag_color(const std::string& element) {
  if (element.empty() || element == "none") return {1.0f, 0.86f, 0.45f};
  return VfxDb::element_colors(element).c1.lerp(engine::Color::white(), 0.25f);
}

bool SkillFeedback::tag_admitted(int live, bool far, bool priority) {
  if (priority) return true;
  if (live >= MAX_TAGS) return false;
  return !(far && live >= MAX_TAGS_FAR);
}

engine::Dict SkillFeedback::build_meta(const std::string& id, const engine::Dict* e, const std::string& hero_class) {
  engine::Dict m = engine::Dict::object();
  m["id"] = id;
  m["name"] = "";
  for (const char* k : {"category", "target", "role", "damageType", "targetMode"}) m[k] = "";
  m["element"] = "none";
  m["class"] = "";
  for (const char* k : {"cooldownMs", "areaRadius", "buffDurationMs", "dotDurationMs"}) m[k] = 0;
  if (e && e->is_object()) {
    m["name"] = engine::get_str(*e, "name", id);
    for (const char* k : {"category", "target", "role", "damageType", "targetMode"}) m[k] = engine::get_str(*e, k);
    m["element"] = engine::get_str(*e, "element", "none");
    m["class"] = engine::get_str(*e, "requiredClass");
    for (const char* k : {"cooldownMs", "areaRadius", "buffDurationMs", "dotDurationMs"})
      m[k] = int64_t(engine::get_float(*e, k, 0));
  }
  if (!e || engine::get_str(m, "category").empty()) {
    const engine::Dict fb = VfxDb::fallback_meta(id);
    m["id"] = id;
    m["category"] = engine::get_str(fb, "category", "magic");
    m["element"] = engine::get_str(fb, "element", "none");
    m["role"] = engine::get_str(fb, "role");
    m["class"] = engine::get_str(fb, "class");
    if (engine::get_str(m, "name").empty()) m["name"] = engine::get_str(fb, "name", id);
  }
  m["name"] = I18nPt::skill(id, engine::get_str(m, "name"));
  if (engine::get_str(m, "class").empty() && !hero_class.empty()) m["class"] = hero_class;
  return m;
}

// ---- the node

SkillFeedback::SkillFeedback() : engine::Node(NODE_NAME) {
  set_process_mode(engine::ProcessMode::Always);
  _pred.on = CastPrediction::from_environment();
  // Known from the start: the world's warm-up draws it before any pulse.
  auto& shaders = engine::ShaderRegistry::shared();
  if (!shaders.has(SCREEN_SHADER)) shaders.add(SCREEN_SHADER, SCREEN_FRAGMENT);
}

NetworkClient* SkillFeedback::net() const { return engine::services::get<NetworkClient>(); }
CombatRecipes* SkillFeedback::recipes() const { return engine::services::get<CombatRecipes>(); }
int64_t SkillFeedback::now_ms() const { return int64_t(engine::clock().ticks_msec()); }

CombatActors* SkillFeedback::actors() const { return CombatActors::find(get_tree()); }

CombatActors* CombatActors::find(engine::SceneTree* tree) {
  return tree ? engine::services::get<CombatActors>() : nullptr;
}

void SkillFeedback::_enter_tree() {
  // The combat recipes' hits report back through the sink typed.
  engine::services::install<FeedbackSink>(this);
  if (!_timer_made) {
    _timer_made = true;
    auto* timer = add_child<engine::Timer>("AttachTimer", 1.0, false, true);
    timer->timeout.connect(this, &SkillFeedback::_attach_tick);
  }
  NetworkClient* n = net();
  if (_connected || !n) return;
  _connected = true;
  n->skill_list_received.connect(this, &SkillFeedback::_on_skill_list);
  n->basic_attack_list_received.connect(this, &SkillFeedback::_on_basic_attack_list);
  n->skill_used.connect(this, [this](const engine::Dict& d) { handle_cast(d, true); });
  n->skill_error.connect(this, &SkillFeedback::_on_skill_error);
  n->skill_error.connect(this, &SkillFeedback::_on_skill_error_unlock);
  n->player_cast_ended.connect(this, &SkillFeedback::_on_cast_ended);
  n->player_cast_ended.connect(this, &SkillFeedback::_on_cast_ended_lock);
  n->attack_blocked.connect(this, &SkillFeedback::_on_attack_blocked);
  n->skill_cast_received.connect(this, [this](const engine::Dict& d) { handle_cast(d, false); });
  n->mob_cast_received.connect(this, &SkillFeedback::_on_mob_cast);
  n->unit_cast_received.connect(this, &SkillFeedback::_on_unit_cast);
  n->damage_received.connect(this, &SkillFeedback::_on_damage);
  n->dot_tick_received.connect(this, &SkillFeedback::_on_dot_tick);
  n->pet_message_received.connect(this, &SkillFeedback::_on_pet_message);
  n->level_up_received.connect(this, &SkillFeedback::_on_level_up);
  n->player_level_updated.connect(this, &SkillFeedback::_on_player_level);
}

// ---- finding nodes

Player* SkillFeedback::player() const {
  return Player::of(get_tree());
}

engine::Node2D* SkillFeedback::named_node(const std::string& name) const {
  if (name.empty()) return nullptr;
  CombatActors* a = actors();
  if (!a) return nullptr;
  if (engine::Node2D* m = a->monster(name)) return m;
  if (engine::Node2D* m = a->monster_by_name(name)) return m;
  return a->remote_by_char(name);
}

engine::Node* SkillFeedback::target_node_of(const std::string& target_name, const std::string& target_id) {
  if (!target_name.empty() && is_own(target_name)) return player();
  if (!target_id.empty())
    if (CombatActors* a = actors())
      if (engine::Node2D* m = a->monster(target_id)) return m;
  return named_node(target_name);
}

bool SkillFeedback::is_own(const std::string& raw) const {
  const std::string name = engine::trim(raw);
  if (name.empty()) return false;
  if (auto* auth = engine::services::get<AuthManager>()) {
    const std::string mine = engine::get_str(auth->get_current_character(), "name");
    if (!mine.empty() && mine == name) return true;
    if (!auth->get_current_user().empty() && auth->get_current_user() == name) return true;
  }
  if (auto* s = engine::services::get<GameSession>(); s && !s->player_name.empty() && s->player_name == name)
    return true;
  if (auto* hud = engine::services::get<HUDManager>())
    if (!hud->player_name.empty() && hud->player_name != HUDManager::DEFAULT_PLAYER_NAME && hud->player_name == name)
      return true;
  return false;
}

engine::Camera2D* SkillFeedback::camera() const {
  if (Player* p = player(); p && p->camera()) return p->camera();
  engine::SceneTree* t = get_tree();
  return t ? VfxBudget::view_camera(*t) : nullptr;
}

engine::Vector2 SkillFeedback::selected_target_pos() const {
  CombatActors* a = actors();
  engine::Node2D* m = a ? a->selected_monster() : nullptr;
  if (!m || a->monster_dead(m)) return player::infinite_point();
  return m->get_global_position();
}

// ---- the effect layer

engine::Node2D* SkillFeedback::layer() {
  engine::SceneTree* t = get_tree();
  engine::Node* scene = t ? t->current_scene() : nullptr;
  if (!scene) return nullptr;
  engine::Node2D* l = _layer.get();
  if (l && !l->is_queued_for_deletion() && l->get_parent() == scene) return l;
  auto fresh = std::make_unique<engine::Node2D>(LAYER_NAME);
  fresh->set_z_index(LAYER_Z);
  fresh->set_texture_filter(engine::TextureFilter::Nearest);
  // The old layer left in the scene (freed at the frame's end) gives its name to the fresh one.
  if (l && l->get_parent() == scene) l->set_name(std::string(LAYER_NAME) + "_old");
  l = scene->add_child(std::move(fresh));
  _layer = engine::Ref<engine::Node2D>(l);
  return l;
}

engine::Dict SkillFeedback::meta(const std::string& skill_id) const {
  std::string hero_class;
  if (auto* s = engine::services::get<GameSession>(); s && s->selected_class)
    hero_class = s->selected_class->folder_name();
  auto it = _skills.find(skill_id);
  return build_meta(skill_id, it == _skills.end() ? nullptr : &it->second, hero_class);
}

std::shared_ptr<engine::Texture> SkillFeedback::skill_icon(const std::string& skill_id) const {
  auto it = _skills.find(skill_id);
  return skill_icons::texture(skill_id, it == _skills.end() ? "" : engine::get_str(it->second, "icon"));
}

// ---- playing effects

void SkillFeedback::_spawn(const engine::Dict& tmpl, const std::string& element, engine::Node2D* caster,
                           engine::Node2D* target, VfxContext ctx) {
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
  VfxBudget::state().low = low_detail;
  if (!ctx.prio) {
    Player* me = player();
    CombatActors* a = actors();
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
  if (!tmpl || !tmpl->is_object()) return;
  const std::string element = extra.element.empty() ? "none" : extra.element;
  _spawn(*tmpl, element, caster, target, std::move(extra));
}

void SkillFeedback::spawn_template(const std::string& name, const VfxContext& ctx) {
  engine::Node2D* caster = ctx.caster ? ctx.caster->get() : nullptr;
  engine::Node2D* target = ctx.target ? ctx.target->get() : nullptr;
  spawn_named(name, caster, target, ctx);
}

void SkillFeedback::play_skill(const engine::Dict& m, engine::Node2D* caster, engine::Node2D* target,
                               const PlayOptions& o) {
  engine::Node2D* l = layer();
  if (!l || !caster || caster->is_queued_for_deletion()) return;
  if (target && target->is_queued_for_deletion()) target = nullptr;
  Player* me = player();
  const std::string skill_id = engine::get_str(m, "id");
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
  if (key == "shoot_or_cast") key = attack == "shoot" ? "shoot" : "cast";
  else if (key == "melee") key = attack == "spellcast" ? "cast" : attack;
  const engine::Dict& anims = engine::dict_ref(VfxDb::data(), "anims");
  const engine::Dict* entry = engine::find(anims, key);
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
  engine::Vector2 dir = dir_vector(facing).value_or(engine::Vector2(0, 1));
  if (auto v = dir_vector(o.face)) dir = *v;
  const engine::Vector2 from = caster->get_global_position();
  std::optional<engine::Vector2> face_point;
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
      const std::string dn = dir_name(dir);
      if (a->remote_anim(caster, anim_name, dn)) {
        auto back = get_tree()->create_timer(dur);
        back->timeout.connect(this, [this, ref = engine::Ref<engine::Node2D>(caster), dn] {
          if (CombatActors* a2 = actors(); a2 && ref.get()) a2->remote_anim(ref.get(), "idle", dn);
        });
      }
    }
  }

  VfxContext ctx;
  ctx.debuff_s = o.debuff_ms > 0 ? o.debuff_ms / 1000.0 : 4.0;
  ctx.buff_s = o.buff_ms > 0 ? o.buff_ms / 1000.0 : 6.0;
  ctx.dot_s = o.dot_ms > 0 ? o.dot_ms / 1000.0 : 3.0;
  ctx.dir = dir;
  ctx.hit_t = std::max(0.05, o.hit_t ? *o.hit_t : entry_hit_t - skip);
  ctx.intensity = o.intensity;
  ctx.local = o.local;
  const std::string cat = engine::to_lower_ascii(engine::get_str(m, "category"));
  ctx.self_cast = (cat == "buff" || cat == "heal" || cat == "summon") && (!target || target == caster) && !o.ground;
  ctx.skill_fx = true;
  ctx.anchor = engine::get_str(tmpl, "anchor");
  ctx.vars = res.vars.is_object() ? res.vars : engine::Dict::object();
  ctx.aura_key = std::to_string(caster->instance_id()) + ":" + skill_id;
  if (o.target_pos) ctx.target_pos = o.target_pos;
  if (o.pscale) ctx.pscale = o.pscale;
  if (o.ground) {
    const double radius = engine::get_float(tmpl, "radius", 0);
    if (radius > 0) ctx.scale = std::clamp(o.area_radius.value_or(100.0) / radius, 0.6, 3.0);
  }
  const double hit_t = ctx.hit_t;
  _spawn(tmpl, res.element, caster, target, std::move(ctx));

  const double windup = std::min(engine::get_float(tmpl, "windup", 0), hit_t);
  const std::string name = engine::get_str(m, "name");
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
  auto* t = dynamic_cast<CastTag*>(ref.get());
  return t && !t->is_queued_for_deletion() ? t : nullptr;
}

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
    if (!aggro.empty()) {
      auto* auth = engine::services::get<AuthManager>();
      auto* session = engine::services::get<GameSession>();
      priority = (auth && aggro == auth->get_current_user()) || (session && aggro == session->player_name);
    }
  }
  Player* me = player();
  const bool far = me && (entity->get_global_position() - me->get_global_position()).length() > TAG_FAR_PX;
  if (!tag_admitted(live, far, priority)) return nullptr;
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
  if (hud && !hud->damage_visible(attacker, on_me)) return;
  engine::SceneTree* t = get_tree();
  engine::Node* scene = t ? t->current_scene() : nullptr;
  if (!scene) return;
  if (UIRouterLink::new_mobile_hud()) {
    auto* mobile = engine::services::get<MobileCombatText>();
    if (!mobile) return;
    std::string k = kind.empty() ? "dmg" : kind;
    if (on_me && k == "dmg") k = "taken";
    if (on_me && k == "crit") k = "taken_crit";
    const bool taken = k == "taken" || k == "taken_crit";
    mobile->spawn(scene, position, taken ? "\u2212" + text : text, k,
                  target ? std::to_string(target->instance_id()) : "");
    return;
  }
  FloatingNumber::spawn(scene, position, text, color, kind.empty() ? "dmg" : kind, size);
}

// ---- screen effects

void SkillFeedback::shake(double amplitude, double seconds) {
  if (!_enabled || shake_scale <= 0) return;
  engine::Camera2D* cam = camera();
  if (!cam) return;
  if (_shake_running) {
    if (engine::Tween* tw = _shake_tween.get()) tw->kill();
    if (engine::Camera2D* old = _shake_cam.get()) old->set_offset(_shake_base);
  }
  _shake_cam = engine::Ref<engine::Camera2D>(cam);
  _shake_base = cam->get_offset();
  _shake_running = true;
  const double amp = amplitude * shake_scale;
  _shake_tween = create_tween();
  _shake_tween->tween_method(
      [this, amp](const double& u) {
        engine::Camera2D* c = _shake_cam.get();
        if (!c) return;
        auto& rng = engine::global_rng();
        const float rx = float(std::lround(rng.randf_range(-1, 1))), ry = float(std::lround(rng.randf_range(-1, 1)));
        c->set_offset(_shake_base + engine::Vector2(rx, ry) * float(amp * (1 - u)));
      },
      0.0, 1.0, std::max(seconds, 0.0));
  _shake_tween->tween_callback([this] {
    if (engine::Camera2D* c = _shake_cam.get()) c->set_offset(_shake_base);
    _shake_running = false;
  });
}

void SkillFeedback::screen_pulse(engine::Color color, double strength, double seconds) {
  if (!_enabled || strength <= 0.05) return;
  engine::ColorRect* rect = _screen_rect.get();
  if (!rect) {
    auto& shaders = engine::ShaderRegistry::shared();
    if (!shaders.has(SCREEN_SHADER)) shaders.add(SCREEN_SHADER, SCREEN_FRAGMENT);
    auto* overlay = add_child<engine::CanvasLayer>("ScreenPulse");
    overlay->set_layer(5);
    rect = overlay->add_child<engine::ColorRect>("Flash");
    rect->set_anchors_preset(engine::LayoutPreset::FullRect);
    rect->set_mouse_filter(engine::MouseFilter::Ignore);
    rect->set_material(engine::Material::make(SCREEN_SHADER));
    rect->set_visible(false);
    _screen_rect = engine::Ref<engine::ColorRect>(rect);
  }
  if (engine::Tween* tw = _pulse_tween.get()) tw->kill();
  auto mat = rect->get_material();
  rect->set_visible(true);
  mat->set_uniform("flash_color", color);
  _pulse_tween = create_tween();
  _pulse_tween->tween_method(
      [mat, strength](const double& u) {
        const double k = (1 - u) * (1 - u);
        mat->set_uniform("aberr", float(0.014 * strength * k));
        mat->set_uniform("flash", float(0.22 * strength * std::pow(1 - u, 4)));
        mat->set_uniform("vig", float(0.35 * strength * k));
      },
      0.0, 1.0, seconds > 0 ? seconds : 0.28);
  _pulse_tween->tween_callback([ref = _screen_rect] {
    if (engine::ColorRect* r = ref.get()) r->set_visible(false);
  });
}

void SkillFeedback::hitstop(double seconds) {
  engine::SceneTree* t = get_tree();
  if (!_enabled || _hitstop || seconds <= 0 || !t) return;
  _hitstop = true;
  t->set_time_scale(0.04);
  auto timer = t->create_timer(seconds, true, true);
  timer->timeout.connect(this, [this] {
    _hitstop = false;
    if (engine::SceneTree* tr = get_tree()) tr->set_time_scale(1.0);
  });
}

void SkillFeedback::register_aura(const std::string& key, engine::Node* holder) {
  if (_auras.size() > AURAS_MAX)
    for (auto it = _auras.begin(); it != _auras.end();) it = it->second.get() ? std::next(it) : _auras.erase(it);
  if (auto it = _auras.find(key); it != _auras.end())
    if (engine::Node* old = it->second.get(); old && old != holder) old->queue_free();
  _auras[key] = engine::Ref<engine::Node>(holder);
}

void SkillFeedback::impact_event(const engine::Dict& layer_rec, const VfxContext& ctx) {
  const engine::Vector2 at = ctx.target_pos.value_or(ctx.origin.value_or(engine::Vector2()));
  impact_event_signal.emit(engine::get_str(layer_rec, "sound", "impact"), at, layer_rec);
}

void SkillFeedback::deny_puff(engine::Vector2 at, engine::Color color) {
  engine::Node2D* l = layer();
  if (!l) return;
  engine::Dict spec = engine::Dict::object();
  spec["count"] = 6;
  spec["life"] = 0.3;
  spec["speed"] = engine::Dict::array({30, 70});
  spec["dir"] = "out";
  spec["size"] = engine::Dict::array({1, 2});
  std::unique_ptr<engine::ParticleEmitter2D> p =
      vfx_particles::make("spark", spec, color, engine::Color::white(), {0, -1}, true);
  if (!p) return;
  p->set_global_position(at);
  auto* live = l->add_child(std::move(p));
  vfx_particles::start(*live);
  auto timer = get_tree()->create_timer(0.7);
  timer->timeout.connect(live, [live] { live->queue_free(); });
}

void SkillFeedback::_notify(const std::string& text, engine::Color color) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, color);
}

void SkillFeedback::_lock(int64_t ms) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->lock_actions(ms);
}

void SkillFeedback::_unlock() {
  if (auto* hud = engine::services::get<HUDManager>()) hud->action_lock_until_ms = 0;
}

}  // namespace client
