/*
 * Holds the rules, node lookups and screen effects that the rest of the combat hub builds on.
 * Entering the tree connects the network signals a single time; after that, services, actors and
 * the camera are looked up at each call, so a missing one gives null or no effect. World effects
 * hang under a layer kept in the current scene and replaced when the scene changes, while the
 * screen flash is a child of this node. Shake, pulse and hitstop keep state between calls: a new
 * shake or pulse takes over from the running one, but a second hitstop is ignored until the first
 * ends.
 */
#include "client/combat/skill_feedback.h"

#include <algorithm>
#include <cmath>

#include "client/combat/combat_actors.h"
#include "client/combat/combat_recipes.h"
#include "client/hud/hud_manager.h"
#include "client/faces/skill_icon_source.h"
#include "client/lpc/lpc_class.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/util/i18n_pt.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_particles.h"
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
  // Lower-casing makes "Mage" and "mage" match alike. A class outside these four, an empty one
  // included, gets "slash".
  const std::string k = engine::to_lower_ascii(klass);
  if (k == "rogue" || k == "lancer") return "thrust";
  if (k == "archer") return "shoot";
  if (k == "mage") return "spellcast";
  return "slash";
}

// The y axis points down the screen, hence (0, -1) for "up". An unknown or empty name gives
// nullopt rather than a zero vector, so the caller can keep a direction of its own.
std::optional<engine::Vector2> SkillFeedback::dir_vector(const std::string& name) {
  if (name == "up") return engine::Vector2(0, -1);
  if (name == "down") return engine::Vector2(0, 1);
  if (name == "left") return engine::Vector2(-1, 0);
  if (name == "right") return engine::Vector2(1, 0);
  return std::nullopt;
}

std::string SkillFeedback::dir_name(engine::Vector2 d) {
  // A tie goes to the vertical: (3, 3) is "down" and (3, -3) is "up". The zero vector ends as
  // "up", because 0 > 0 is false.
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? "right" : "left";
  return d.y > 0 ? "down" : "up";
}

engine::Color SkillFeedback::tag_color(const std::string& element) {
  if (element.empty() || element == "none") return {1.0f, 0.86f, 0.45f};
  // Moves each channel a quarter of the way to white, so 0.2 becomes 0.4 and dark element colours
  // come out lighter as text.
  return VfxDb::element_colors(element).c1.lerp(engine::Color::white(), 0.25f);
}

// Far casters stop at 5 tags and near ones at 8, which leaves three places for what happens close
// by. With 6 live, a far cast is refused and a near one admitted. Priority is tested first, so the
// total can pass MAX_TAGS.
bool SkillFeedback::tag_admitted(int live, bool far, bool priority) {
  if (priority) return true;
  if (live >= MAX_TAGS) return false;
  return !(far && live >= MAX_TAGS_FAR);
}

// Builds the record in layers: defaults for each key, then the table entry, then the fallback,
// then translation and the hero's class. Because the defaults come first, readers find the same
// keys and value types even for an unknown skill.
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
  // An entry without a category counts as incomplete: category, element, role and class are then
  // all taken from the fallback, even where the entry had them. Its name stays if it has one, and
  // so do its target, damage type and durations.
  if (!e || engine::get_str(m, "category").empty()) {
    const engine::Dict fb = VfxDb::fallback_meta(id);
    m["id"] = id;
    m["category"] = engine::get_str(fb, "category", "magic");
    m["element"] = engine::get_str(fb, "element", "none");
    m["role"] = engine::get_str(fb, "role");
    m["class"] = engine::get_str(fb, "class");
    if (engine::get_str(m, "name").empty()) m["name"] = engine::get_str(fb, "name", id);
  }
  // Translation comes after both sources, so a fallback name goes through the same lookup as one
  // from the table.
  m["name"] = I18nPt::skill(id, engine::get_str(m, "name"));
  // The hero's class only fills a gap; a class named by the entry or the fallback wins.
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

// A null tree means the asking node is not in one, and the answer is null even if the service
// exists. Callers therefore have to test the result.
CombatActors* CombatActors::find(engine::SceneTree* tree) {
  return tree ? engine::services::get<CombatActors>() : nullptr;
}

// Can run more than once, as the node may leave the tree and return. The timer and the connections
// have separate guards, since a second connection would make each server message play twice.
void SkillFeedback::_enter_tree() {
  // The combat recipes' hits report back through the sink typed.
  engine::services::install<FeedbackSink>(this);
  if (!_timer_made) {
    _timer_made = true;
    auto* timer = add_child<engine::Timer>("AttachTimer", 1.0, false, true);
    timer->timeout.connect(this, &SkillFeedback::_attach_tick);
  }
  NetworkClient* n = net();
  // With no network client yet, _connected stays false and the next entry tries again.
  if (_connected || !n) return;
  _connected = true;
  n->skill_list_received.connect(this, &SkillFeedback::_on_skill_list);
  n->basic_attack_list_received.connect(this, &SkillFeedback::_on_basic_attack_list);
  // Own casts and those of others share one handler; the flag tells them apart.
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

// Tries the name as a monster id, then as a monster's name, then as another player's character,
// and the first hit wins. The local hero is not looked for here; target_node_of handles that case
// before calling.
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
  // The id goes before the name because several monsters can carry the same name. An id that finds
  // nothing still falls through to the name.
  if (!target_id.empty())
    if (CombatActors* a = actors())
      if (engine::Node2D* m = a->monster(target_id)) return m;
  return named_node(target_name);
}

// The hero may be known by character name, account name, session name or HUD name, and one match
// is enough. Only the incoming name is trimmed, and empty stored names are skipped.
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
  // The HUD's default name is a placeholder, so it must not identify anyone as the hero.
  if (auto* hud = engine::services::get<HUDManager>())
    if (!hud->player_name.empty() && hud->player_name != HUDManager::DEFAULT_PLAYER_NAME && hud->player_name == name)
      return true;
  return false;
}

engine::Camera2D* SkillFeedback::camera() const {
  // The hero's camera is preferred; the view camera covers the time when there is no player or the
  // player has no camera.
  if (Player* p = player(); p && p->camera()) return p->camera();
  engine::SceneTree* t = get_tree();
  return t ? VfxBudget::view_camera(*t) : nullptr;
}

engine::Vector2 SkillFeedback::selected_target_pos() const {
  CombatActors* a = actors();
  engine::Node2D* m = a ? a->selected_monster() : nullptr;
  // The infinite point stands for "no target", and a dead monster that is still selected counts as
  // none. Test for it before using the result in arithmetic.
  if (!m || a->monster_dead(m)) return player::infinite_point();
  return m->get_global_position();
}

// ---- the effect layer

engine::Node2D* SkillFeedback::layer() {
  // The layer belongs to the current scene, so the cached one is reused only while it is still
  // that scene's child and not queued for deletion. Otherwise a new one is made. Without a scene
  // the result is null, and effects are skipped.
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
  // An id missing from the skill list passes a null entry, which makes build_meta use the
  // fallback.
  return build_meta(skill_id, it == _skills.end() ? nullptr : &it->second, hero_class);
}

std::shared_ptr<engine::Texture> SkillFeedback::skill_icon(const std::string& skill_id) const {
  auto it = _skills.find(skill_id);
  return skill_icons::texture(skill_id, it == _skills.end() ? "" : engine::get_str(it->second, "icon"));
}

// ---- screen effects

void SkillFeedback::shake(double amplitude, double seconds) {
  if (!_enabled || shake_scale <= 0) return;
  engine::Camera2D* cam = camera();
  if (!cam) return;
  // A shake in progress is undone before the offset is read. Otherwise its momentary jitter would
  // become the new base: interrupted at (3, 0), the camera would stay 3 off after the second
  // shake. The old camera may differ from the new one, so the restore uses the stored reference.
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
        // Rounding leaves -1, 0 or 1 per axis, and the factor 1 - u fades the jump out. With an
        // amplitude of 4, halfway through, each axis moves by -2, 0 or 2.
        const float rx = float(std::lround(rng.randf_range(-1, 1))), ry = float(std::lround(rng.randf_range(-1, 1)));
        c->set_offset(_shake_base + engine::Vector2(rx, ry) * float(amp * (1 - u)));
      },
      0.0, 1.0, std::max(seconds, 0.0));
  _shake_tween->tween_callback([this] {
    if (engine::Camera2D* c = _shake_cam.get()) c->set_offset(_shake_base);
    _shake_running = false;
  });
}

// Strengths up to 0.05 are dropped as too faint. The overlay is built on the first pulse that
// passes and reused afterwards, hidden in between.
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
    // A full-screen rectangle would otherwise catch the mouse input meant for what lies under it.
    rect->set_mouse_filter(engine::MouseFilter::Ignore);
    rect->set_material(engine::Material::make(SCREEN_SHADER));
    rect->set_visible(false);
    _screen_rect = engine::Ref<engine::ColorRect>(rect);
  }
  // Two tweens would write the same uniforms, and the older one's end callback would hide the
  // rectangle in the middle of the new pulse.
  if (engine::Tween* tw = _pulse_tween.get()) tw->kill();
  auto mat = rect->get_material();
  rect->set_visible(true);
  mat->set_uniform("flash_color", color);
  _pulse_tween = create_tween();
  _pulse_tween->tween_method(
      [mat, strength](const double& u) {
        // The flash falls with the fourth power and the edges with the square, so the flash goes
        // first. At strength 1 and u = 0.5, flash is 0.22 * 0.0625 = 0.01375 while vig is still
        // 0.35 * 0.25 = 0.0875.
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
  // A request during a running hitstop is dropped, so quick hits in a row do not lengthen the
  // slowdown.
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
  // Sweeps only once the map has passed AURAS_MAX, and removes only entries whose node is gone.
  // Live auras are kept, so the map may stay above that size.
  if (_auras.size() > AURAS_MAX)
    for (auto it = _auras.begin(); it != _auras.end();) it = it->second.get() ? std::next(it) : _auras.erase(it);
  // One holder per key: a new one frees the old. Registering the same holder again must not free
  // it, hence the comparison.
  if (auto it = _auras.find(key); it != _auras.end())
    if (engine::Node* old = it->second.get(); old && old != holder) old->queue_free();
  _auras[key] = engine::Ref<engine::Node>(holder);
}

void SkillFeedback::impact_event(const engine::Dict& layer_rec, const VfxContext& ctx) {
  // The target's point is preferred, then the origin, then (0, 0).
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
  // The wait of 0.7 s outlasts the particles' life of 0.3, so the emitter is not removed while
  // they still show.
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
  // The lock is a deadline in time, so zero, long past, ends it at once.
  if (auto* hud = engine::services::get<HUDManager>()) hud->action_lock_until_ms = 0;
}

}  // namespace client
