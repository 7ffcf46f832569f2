// The hub's world attachments, level-ups, passive marks and pet capture,
// and the rules of world_attach.h.
#include "client/combat/world_attach.h"

#include "client/combat/cast_prediction.h"
#include "client/combat/combat_actors.h"
#include "client/combat/combat_recipes.h"
#include "client/combat/skill_feedback.h"
#include "client/faces/world_ground.h"
#include "client/player/player.h"
#include "client/vfx/vfx_context.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"

namespace client {

namespace WA = world_attach;

WorldEnvFactories& WorldEnvFactories::of(engine::SceneTree& tree) { return tree.state<WorldEnvFactories>(); }

// A name registered with an empty function counts as not registered, so the caller can invoke
// whatever it gets back.
const WorldEnvFactories::Factory* WorldEnvFactories::find(const std::string& name) const {
  auto it = _factories.find(name);
  return it == _factories.end() || !it->second ? nullptr : &it->second;
}

// Finds a passive that is newly learned or has risen in rank. With several, the last in the list
// wins: if A goes from rank 1 to 2 and B is learned further down, the result is B. An empty
// skill_id means nothing is new, which is also the answer for a list that is not an array.
WA::PassiveMark WA::passive_mark(const std::unordered_map<std::string, engine::Dict>& before, const engine::Dict& list) {
  PassiveMark out;
  if (!list.is_array()) return out;
  for (const engine::Dict& s : list) {
    if (!s.is_object() || !engine::get_bool(s, "learned", false)) continue;
    const bool passive = engine::to_lower_ascii(engine::get_str(s, "type")) == "passive" ||
                         engine::to_lower_ascii(engine::get_str(s, "category")) == "passive";
    if (!passive) continue;
    const std::string id = engine::get_str(s, "id");
    const int rank = engine::get_int(s, "rank", 1);
    auto it = before.find(id);
    // A missing rank counts as 1 on both sides, so lists without ranks do not look like a rise.
    const bool fresh = it == before.end() || !engine::get_bool(it->second, "learned", false) ||
                       engine::get_int(it->second, "rank", 1) < rank;
    if (fresh) out = PassiveMark{id, engine::to_lower_ascii(engine::get_str(s, "element", "none")), rank};
  }
  return out;
}

// On success a rating other than "perfect", an empty one included, gets the plain success sound.
std::string WA::capture_sound(bool success, const std::string& rating) {
  if (!success) return "pet.capture.fail";
  return rating == "perfect" ? "pet.capture.perfect" : "pet.capture.ok";
}

// ---- the hub's side

void SkillFeedback::_on_skill_list(const engine::Dict& skills) {
  // The old map is moved out for the comparison below; the clear that follows puts the moved-from
  // map into a known state before it is filled again.
  std::unordered_map<std::string, engine::Dict> before = std::move(_skills);
  _skills.clear();
  _skill_list = skills.is_array() ? skills : engine::Dict::array();
  // Entries without an id stay in _skill_list but cannot be looked up, and of two with the same id
  // the later one wins.
  for (const engine::Dict& s : _skill_list)
    if (s.is_object())
      if (std::string id = engine::get_str(s, "id"); !id.empty()) _skills[id] = s;
  // The first list only sets the baseline. Otherwise each passive learned long ago would be
  // celebrated at the start.
  if (_had_skills && !before.empty()) _passive_marks(before, _skill_list);
  _had_skills = true;
  // The callback reads _skill_list when it fires, so if two lists arrive close together both
  // timers work from the newer one.
  if (engine::SceneTree* t = get_tree()) t->create_timer(0.2, true)->timeout.connect(this, [this] { _restore_cooldowns(); });
}

void SkillFeedback::_passive_marks(const std::unordered_map<std::string, engine::Dict>& before,
                                   const engine::Dict& list) {
  // Low detail drops the sound event together with the effect.
  if (!_enabled || low_detail) return;
  const WA::PassiveMark mark = WA::passive_mark(before, list);
  Player* me = player();
  engine::Node2D* l = layer();
  if (mark.skill_id.empty() || !me || !l) return;
  if (CombatRecipes* r = recipes()) r->passive_mark(l, me, mark.element, mark.rank);
  engine::Dict info = engine::Dict::object();
  info["skill_id"] = mark.skill_id;
  info["element"] = mark.element;
  info["own"] = true;
  audio_event.emit("passive.learn", me->get_global_position(), info);
}

// Made to be called over and over: each step first checks what is already in place, and whatever
// is not ready yet is tried again on the next call.
void SkillFeedback::_attach_tick() {
  engine::SceneTree* t = get_tree();
  if (!t) return;
  // Remembers which player the leap signals are bound to, so the same one is not connected twice
  // and a new player object is bound afresh.
  if (Player* me = player(); me && me != _leap_bound.get()) {
    me->leap_started.connect(this, &SkillFeedback::_on_leap_started);
    me->leap_landed.connect(this, &SkillFeedback::_on_leap_landed);
    _leap_bound = engine::Ref<engine::Node>(me);
  }
  WorldGround* ground = engine::services::has<WorldGround>() ? engine::services::get<WorldGround>() : nullptr;
  engine::Node* loader = ground ? ground->ground_node() : nullptr;
  if (!_warmed && loader) warmup();
  engine::Camera2D* cam = camera();
  if (!loader || !cam || !loader->get_parent()) return;
  WorldEnvFactories& table = WorldEnvFactories::of(*t);
  const char* names[] = {WorldEnvFactories::DAY_NIGHT, WorldEnvFactories::WEATHER};
  for (size_t i = 0; i < std::size(names); ++i) {
    // Kept only while it sits under the same parent as the current ground; when the ground has
    // moved to another parent, the node is built again there.
    if (engine::Node* made = _env_made[i].get(); made && made->get_parent() == loader->get_parent()) continue;
    const WorldEnvFactories::Factory* f = table.find(names[i]);
    if (!f) continue;
    // A factory may return nothing, and it is then asked again on the next tick. A node it does
    // make is handed over to the tree, with only a reference kept here.
    if (std::unique_ptr<engine::Node> node = (*f)(loader, cam)) {
      node->set_name(names[i]);
      _env_made[i] = engine::Ref<engine::Node>(loader->get_parent()->add_child(std::move(node)));
    }
  }
}

void SkillFeedback::warmup() {
  if (_warmed) return;
  engine::Node2D* l = layer();
  engine::Camera2D* cam = camera();
  if (!l || !cam) return;
  // Set only once both the layer and the camera exist, so earlier calls do not use up the single
  // warm-up.
  _warmed = true;
  if (CombatRecipes* r = recipes()) r->warmup(l, cam->get_global_position());
}

void SkillFeedback::_on_leap_started(engine::Vector2 from, engine::Vector2 to) {
  if (!_enabled) return;
  Player* me = player();
  VfxContext extra;
  extra.target_pos = to;
  extra.origin = from;
  extra.caster_pos = from;
  // A leap shorter than one unit has no usable direction and points right instead. From 10, 10 to
  // 40, 50 the length is 50 and the direction 0.6, 0.8.
  extra.dir = (to - from).length() < 1 ? engine::Vector2(1, 0) : (to - from).normalized();
  extra.scale = WA::LEAP_SCALE;
  extra.default_at = "ground";
  extra.local = true;
  spawn_named(WA::LEAP_MARK, me, nullptr, extra);
  spawn_named(WA::LEAP_SPEARS, me, nullptr, extra);
}

void SkillFeedback::_on_leap_landed(engine::Vector2 at) {
  if (!_enabled) return;
  VfxContext extra;
  extra.target_pos = at;
  extra.origin = at;
  extra.caster_pos = at;
  extra.scale = WA::LEAP_SCALE;
  extra.default_at = "ground";
  extra.local = true;
  spawn_named(WA::LEAP_LAND, player(), nullptr, extra);
}

// Shared by the player's own level-ups and those of others; remote chooses the sound event and the
// own flag. The event is emitted even when there are no recipes to draw the effect.
void SkillFeedback::play_level_up(engine::Node2D* node, int level, bool remote) {
  engine::Node2D* l = _enabled && node ? layer() : nullptr;
  if (!l) return;
  if (CombatRecipes* r = recipes()) r->level_up(l, node, level, remote);
  engine::Dict info = engine::Dict::object();
  info["level"] = level;
  info["own"] = !remote;
  audio_event.emit(remote ? "levelup.remote" : "levelup", node->get_global_position(), info);
}

void SkillFeedback::_on_level_up(int level, int, int, int, int) { play_level_up(player(), level, false); }

void SkillFeedback::_on_player_level(const std::string& username, int level) {
  // The player's own level-up is played by _on_level_up, so it is skipped here to avoid showing it
  // twice.
  if (is_own(username)) return;
  CombatActors* a = actors();
  engine::Node2D* node = a ? a->remote_by_user(username) : nullptr;
  if (!node) node = named_node(username);
  if (node) play_level_up(node, level, true);
}

void SkillFeedback::_on_pet_message(const std::string& type, const engine::Dict& data) {
  engine::Node2D* l = _enabled ? layer() : nullptr;
  if (!l) return;
  CombatActors* a = actors();
  CombatRecipes* r = recipes();
  if (type == "pet_capture_zone") {
    // Remembered because the result branch reads no monster id from its message; it relies on the
    // zone message having come first.
    _capture_monster = engine::get_id_str(data, "monsterId");
    engine::Node2D* mob = a ? a->monster(_capture_monster) : nullptr;
    if (!mob) return;
    if (r) r->capture_zone(l, mob, engine::get_int(data, "idleTimeoutMs", WA::CAPTURE_IDLE_MS));
    engine::Dict info = engine::Dict::object();
    info["monster_id"] = _capture_monster;
    audio_event.emit("pet.capture.zone", mob->get_global_position(), info);
  } else if (type == "pet_capture_result") {
    // If the monster has left the scene by now, the result passes without effect or sound.
    engine::Node2D* mob = a ? a->monster(_capture_monster) : nullptr;
    if (!mob) return;
    const bool ok = engine::get_bool(data, "success", false);
    const std::string rating = engine::get_str(data, "minigame");
    if (r) r->capture_result(l, mob, ok, rating);
    engine::Dict info = engine::Dict::object();
    info["rating"] = rating;
    info["monster_id"] = _capture_monster;
    audio_event.emit(WA::capture_sound(ok, rating), mob->get_global_position(), info);
  }
}

}  // namespace client
