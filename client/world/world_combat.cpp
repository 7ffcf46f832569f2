/*
 * Turns held attacks, keys, taps and network events into target changes, combat requests and HUD
 * updates. A target is changed through the monster view, and the handler for target changes then
 * passes the result to the host and the pet. The views of monsters and players come from the host,
 * with adapters over its managers as the fallback. Services are looked up when they are needed and
 * may be absent, in which case the step that needs them is usually skipped. The last skill list
 * received is shared by the ability bar and the skill slots.
 */
#include "client/world/world_combat.h"

#include <algorithm>
#include <cmath>

#include "client/faces/chat_face.h"
#include "client/faces/combat_relevance_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/party_face.h"
#include "client/faces/pet_face.h"
#include "client/faces/player_menu_face.h"
#include "client/faces/profile_column.h"
#include "client/faces/skill_feedback_face.h"
#include "client/faces/touch_screens_face.h"
#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_layers.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/session/game_session.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/world/ground/nameplate_style.h"
#include "client/util/i18n_pt.h"
#include "client/util/settings_store.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/confirmation_dialog.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using M = WorldCombatModel;

namespace {

constexpr const char* ACTION_ATTACK = "attack";
constexpr const char* ACTION_TARGET_NEXT = "target_next";
constexpr const char* ACTION_TARGET_PREV = "target_prev";
constexpr const char* ACTION_TARGET_NEAREST = "target_nearest";
constexpr const char* GUILD_BADGE = "GuildBadge";

engine::Vector2 position_of(const engine::Node2D& n) { return n.get_global_position(); }

// ---- the world's managers as the combat reads them

// A registered monster that is not on its way out.
bool present(const MonsterEntity* m) { return m && !m->is_queued_for_deletion(); }

// Adapts the host's MonsterManager to the CombatMonsters view. The manager is fetched from the
// host at each call and not cached, so it may come and go; without one the searches find nothing
// and set_target has no effect. The host is held by reference and must outlive this object.
class ManagerMonsters : public CombatMonsters {
 public:
  explicit ManagerMonsters(const WorldCombatHost& host) : _host(host) {}
  // A target queued for deletion counts as none, so the methods built on this one, such as
  // target_id and capture_record, ignore it too.
  const MonsterEntity* target_entity() const override {
    MonsterManager* mm = _host.monster_manager();
    const MonsterEntity* m = mm ? mm->target_entity() : nullptr;
    return present(m) ? m : nullptr;
  }
  // The position is written only when the result is true, so a caller must not read it after a
  // false one.
  bool fightable_target(engine::Vector2& position) const override {
    const MonsterEntity* m = target_entity();
    if (!m || m->is_dead() || m->summoned) return false;
    position = m->get_global_position();
    return true;
  }
  // The result is a reference, so the case without a target needs a string that outlives the call,
  // which _none provides. Otherwise it points into the monster and is good only as long as that
  // monster exists.
  const std::string& target_id() const override {
    const MonsterEntity* m = target_entity();
    return m ? m->id : _none;
  }
  bool target_summoned() const override {
    const MonsterEntity* m = target_entity();
    return m && m->summoned;
  }
  void set_target(const std::string& id) override {
    if (MonsterManager* mm = _host.monster_manager()) mm->set_target(id);
  }
  std::string find_next_target(engine::Vector2 from, float radius) const override {
    MonsterManager* mm = _host.monster_manager();
    return id_of(mm ? mm->find_next_target(from, radius) : nullptr);
  }
  std::string find_prev_target(engine::Vector2 from, float radius) const override {
    MonsterManager* mm = _host.monster_manager();
    return id_of(mm ? mm->find_prev_target(from, radius) : nullptr);
  }
  std::string find_nearest_to(engine::Vector2 from, float radius) const override {
    MonsterManager* mm = _host.monster_manager();
    return id_of(mm ? mm->find_nearest_to(from, radius) : nullptr);
  }
  std::string find_nearest_ally(engine::Vector2 from, float radius) const override {
    MonsterManager* mm = _host.monster_manager();
    return id_of(mm ? mm->find_nearest_ally_node(from, radius) : nullptr);
  }
  std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const override {
    MonsterManager* mm = _host.monster_manager();
    return mm ? mm->tap_candidates() : std::vector<std::pair<std::string, engine::Vector2>>();
  }
  // Without a target this is an empty object, the same value _on_target_changed sends to the pet
  // to clear its capture target.
  engine::Dict capture_record() const override {
    const MonsterEntity* m = target_entity();
    if (!m) return engine::Dict::object();
    return WorldCombatModel::capture_record(m->id, m->monster_name, m->level, m->current_hp, m->max_hp,
                                            m->template_id);
  }

 private:
  // An empty id is the answer for "nothing found", which _found_or_none tests for; a monster on
  // its way out is turned into it as well.
  static std::string id_of(const MonsterEntity* m) { return present(m) ? m->id : std::string(); }

  const WorldCombatHost& _host;
  const std::string _none;
};

// Adapts the RemotePlayerManager in the same way, fetched anew at each call. Players queued for
// deletion are passed through here, unlike monsters, so a caller that picks from the list has to
// filter them, as _on_world_tapped does.
class ManagerPlayers : public CombatPlayers {
 public:
  explicit ManagerPlayers(const WorldCombatHost& host) : _host(host) {}
  std::vector<RemotePlayerEntity*> get_all() const override {
    RemotePlayerManager* rpm = _host.remote_player_manager();
    return rpm ? rpm->get_all() : std::vector<RemotePlayerEntity*>();
  }
  RemotePlayerEntity* get_player(const std::string& username) const override {
    RemotePlayerManager* rpm = _host.remote_player_manager();
    return rpm ? rpm->get_player(username) : nullptr;
  }
  void set_member_bars(const std::string& username, float hp, float mp) override {
    if (RemotePlayerManager* rpm = _host.remote_player_manager()) rpm->set_member_bars(username, hp, mp);
  }

 private:
  const WorldCombatHost& _host;
};

// ---- services

std::vector<std::string> party_names(PartyFace* party) {
  std::vector<std::string> out;
  if (!party || !party->has_party()) return out;
  const engine::Dict record = party->get_party();
  for (const engine::Dict& m : engine::array_ref(record, "members")) {
    // The username stands in for a missing character name, and a member with neither is left out,
    // so the list can be shorter than the party.
    std::string name = engine::get_str(m, "charName");
    if (name.empty()) name = engine::get_str(m, "username");
    if (!name.empty()) out.push_back(std::move(name));
  }
  return out;
}

// Falls back to the hub's default name, so the damage and skill lines have a hero name to compare
// with even without a hub.
std::string hero_name() {
  auto* hub = engine::services::get<HUDManager>();
  return hub ? hub->player_name : std::string(HUDManager::DEFAULT_PLAYER_NAME);
}

}  // namespace

// ---- the session link

void SessionCombatLink::attack(const std::string& target_username, const std::string& damage_type,
                               const std::string& monster_id) {
  // Without an AuthManager the request is dropped, and the caller is not told.
  if (auto* auth = engine::services::get<AuthManager>()) auth->attack(target_username, damage_type, monster_id);
}
void SessionCombatLink::request_loot() {
  if (auto* auth = engine::services::get<AuthManager>()) auth->request_loot();
}
void SessionCombatLink::request_subclass_list() {
  if (auto* auth = engine::services::get<AuthManager>()) auth->request_subclass_list();
}
// Without a network client the hero counts as alive, so this check alone does not block a skill.
bool SessionCombatLink::player_dead() const {
  auto* net = engine::services::get<NetworkClient>();
  return net && net->player_dead;
}
// An empty name means there is no client, so compare it with a sender's name only after ruling out
// an empty sender.
std::string SessionCombatLink::own_username() const {
  auto* net = engine::services::get<NetworkClient>();
  return net ? net->get_username() : std::string();
}
int SessionCombatLink::staff_tag_of(const std::string& username) const {
  auto* net = engine::services::get<NetworkClient>();
  return net ? net->staff_tag_of(username) : 0;
}

// ---- the host's defaults

std::optional<engine::Vector2> WorldCombatHost::screen_to_world(engine::Vector2 screen) const {
  // The conversion holds only while the hero's camera is the current one. In other cases the empty
  // result leaves the choice to the caller; _on_world_tapped then takes the hero's own position as
  // the tapped point.
  engine::App* app = engine::App::current();
  Player* player = hero();
  engine::Camera2D* camera = player ? player->camera() : nullptr;
  if (!app || !camera || !camera->is_current()) return std::nullopt;
  return app->viewport().screen_to_world(screen);
}

// May be null when there is no HUD; _on_guild_summon then looks for another parent.
engine::Node* WorldCombatHost::dialog_layer() const { return hud(); }

bool WorldCombatHost::typing() const {
  auto* scale = engine::services::get<UIScaleManager>();
  return scale && scale->typing();
}

// The Gui is found through the hero's scene tree; if a link of that chain is missing, no field
// counts as focused.
bool WorldCombatHost::text_field_focused() const {
  Player* player = hero();
  engine::SceneTree* tree = player ? player->get_tree() : nullptr;
  engine::Gui* gui = tree ? engine::Gui::find(tree) : nullptr;
  return gui && gui->is_typing();
}

// Without the emblem service the view still comes back with its size set but no texture, so the
// layout around it does not shift.
std::unique_ptr<engine::Control> WorldCombatHost::guild_emblem_view(const std::string& code, int size) const {
  auto* emblems = engine::services::get<GuildEmblems>();
  auto view = std::make_unique<engine::TextureRect>("Emblem");
  if (emblems) view->set_texture(emblems->emblem(code));
  // The texture's own size is ignored so that the minimum size decides: a request for 16 asks for
  // 16 by 16 however large the emblem is.
  view->set_expand_mode(engine::ExpandMode::IgnoreSize);
  view->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
  view->set_custom_minimum_size({float(size), float(size)});
  view->set_mouse_filter(engine::MouseFilter::Ignore);
  return view;
}

// ---- WorldCombat

WorldCombat::WorldCombat(WorldCombatHost& host) : engine::Node(NODE_NAME), _host(host) {}
WorldCombat::~WorldCombat() = default;

// The host's own view wins, even after an adapter has been made. Otherwise the adapter is built at
// first use and kept, but it is handed out only while the host has a manager, so callers must
// expect null.
CombatMonsters* WorldCombat::_monsters() const {
  if (CombatMonsters* view = _host.combat_monsters()) return view;
  if (!_host.monster_manager()) return nullptr;
  if (!_monster_link) _monster_link = std::make_unique<ManagerMonsters>(_host);
  return _monster_link.get();
}

// Follows the same order as _monsters: the host's view, then null without a manager, then the
// adapter kept from its first use.
CombatPlayers* WorldCombat::_players() const {
  if (CombatPlayers* view = _host.combat_players()) return view;
  if (!_host.remote_player_manager()) return nullptr;
  if (!_player_link) _player_link = std::make_unique<ManagerPlayers>(_host);
  return _player_link.get();
}

// Returns a reference in both cases, so callers need no null test. An installed CombatSession
// takes the place of the built-in link, which forwards to the account and network services.
CombatSession& WorldCombat::_session() {
  if (auto* s = engine::services::get<CombatSession>()) return *s;
  return _session_link;
}

// The start-up unit installs the hub (a stand-in until it exists); none, no use goes out.
SkillFeedbackFace* WorldCombat::_feedback() { return engine::services::get<SkillFeedbackFace>(); }

void WorldCombat::_enter_tree() {
  set_process(true);
  set_process_input(true);
  // The flag survives leaving the tree, so entering it again switches processing back on but does
  // not start a second timer.
  if (_plate_timer_started) return;
  _plate_timer_started = true;
  // The hero's plate, once the HUD hub, guild and party have had their say.
  if (engine::SceneTree* tree = get_tree())
    tree->create_timer(LOCAL_PLATE_FIRST_S)->timeout.connect(this, [this] { _update_local_plate(); });
}

// Collects what M::basic_range needs: the range held by the hub, 0 without one, and the display
// name of the selected class, empty if none is selected.
double WorldCombat::_basic_range() const {
  auto* hub = engine::services::get<HUDManager>();
  const double server = hub ? hub->basic_attack_range : 0.0;
  auto* session = engine::services::get<GameSession>();
  // The view does not copy the name, so it must not be kept beyond this call.
  const std::string_view klass =
      session && session->selected_class ? std::string_view(session->selected_class->display_name) : std::string_view();
  return M::basic_range(server, klass);
}

void WorldCombat::_process(double delta) {
  // The timer runs down whatever follows, so a pause leaves it spent.
  _auto_timer -= delta;
  auto* hub = engine::services::get<HUDManager>();
  const bool held = (hub && hub->attack_held()) || engine::input_map().is_action_pressed(ACTION_ATTACK);
  // Letting go of the attack does not reset the timer, so quick presses cannot beat the repeat
  // interval.
  if (!held || _auto_timer > 0) return;
  CombatMonsters* monsters = _monsters();
  Player* hero = _host.hero();
  if (!monsters || !hero) return;
  // A cast in progress or a lock from the HUD holds the attack back without touching the timer, so
  // it goes out in the first frame after they end.
  if (hero->casting || (hub && hub->action_locked())) return;
  if (_host.text_field_focused()) return;
  engine::Vector2 at;
  if (!monsters->fightable_target(at)) return;
  // Out of reach leaves the timer alone: the attack goes out in the first
  // frame the hero has walked into reach.
  if (!M::in_reach((position_of(*hero) - at).length(), _basic_range())) return;
  // The new wait replaces what is left instead of being added to it: a timer that stands at -2
  // after a pause gives one attack, not several in a row. Without a hub the cooldown is taken as
  // 600 ms.
  _auto_timer = M::attack_repeat_s(hub ? hub->attack_cooldown_ms : 600);
  hero->face_towards(at);
  hero->_start_action();
  // The username is empty because the target is a monster, which is named by its id.
  _session().attack("", "physical", monsters->target_id());
}

// Takes the same path as a skill key, but without showing a press on the bar.
void WorldCombat::use_skill_slot(int slot) { _use_skill_at_slot(slot); }

// Sends the skill in a slot, aimed at the fightable target if there is one. A support skill
// without such a target looks for the nearest ally within the search radius. If the id is still
// empty after that, the use is requested all the same, without a target.
void WorldCombat::_use_skill_at_slot(int slot) {
  if (_session().player_dead()) return;
  const SkillDataClient* record = M::skill_at(_server_skills, slot);
  if (!record) return;
  std::string monster_id;
  CombatMonsters* monsters = _monsters();
  engine::Vector2 at;
  if (monsters && monsters->fightable_target(at)) monster_id = monsters->target_id();
  // A dead or summoned target has already failed fightable_target, so a support skill searches for
  // an ally even while one of those is selected.
  if (monster_id.empty() && monsters && M::support_skill(*record))
    if (Player* hero = _host.hero())
      monster_id = monsters->find_nearest_ally(position_of(*hero), M::TARGET_SEARCH_RADIUS);
  // The combat decides: a cooling skill is not asked for, and a use that
  // went out starts its cooldown, which the bar shows.
  SkillUseRule& rule = SkillUseRule::of(get_tree());
  if (!rule.may_use(record->id)) return;
  SkillFeedbackFace* fb = _feedback();
  // The rule counts in seconds: a cooldown_ms of 1500 becomes 1.5. Dividing by 1000.0 keeps the
  // fraction that a whole-number division would drop.
  if (fb && fb->request_use(record->id, monster_id)) rule.start(record->id, record->cooldown_ms / 1000.0);
}

// Gives the bar slot for a key event, or -1 if no column matches. In each column the event is
// first tried as it is, which gives the slot without modifiers. If Shift or Ctrl is held, a copy
// without them is tried next, and the held modifiers then choose the row. Columns are tried in
// order, and the first match of either kind wins.
int WorldCombat::_skill_key_slot(const engine::InputEvent& event) const {
  const engine::InputMap& map = engine::input_map();
  // Shift and Ctrl beyond an action's own binding pick the bar row.
  engine::InputEvent bare = event;
  bare.mods.shift = bare.mods.ctrl = false;
  const bool extra = event.mods.shift || event.mods.ctrl;
  for (int column = 0; column < AbilityBarModel::COLS; ++column) {
    const char* action = AbilityBar::KEY_ACTIONS[column];
    // An action missing from the input map is passed over, and the columns after it still work.
    if (!map.has_action(action)) continue;
    if (map.event_is_action(event, action)) return M::skill_slot(column, {});
    if (extra && map.event_is_action(bare, action)) return M::skill_slot(column, event.mods);
  }
  return -1;
}

// The press is shown before the skill is tried, so the bar reacts even if the hero is dead or the
// skill is cooling.
void WorldCombat::_press_skill_slot(int slot) {
  if (engine::services::has<AbilityBar>()) engine::services::get<AbilityBar>()->show_press(slot);
  _use_skill_at_slot(slot);
}

// The common end of the target keys. A search that finds nothing also clears the current target,
// so the notice is not shown while an old target stays selected.
void WorldCombat::_found_or_none(const std::string& found) {
  CombatMonsters* monsters = _monsters();
  if (!monsters) return;
  if (!found.empty()) {
    monsters->set_target(found);
    return;
  }
  monsters->set_target("");
  if (auto* hub = engine::services::get<HUDManager>()) hub->notify(M::NO_TARGET, M::no_target_color());
}

// A negative direction asks for the previous target; zero and positive values ask for the next.
void WorldCombat::_cycle_target(int direction) {
  CombatMonsters* monsters = _monsters();
  Player* hero = _host.hero();
  if (!monsters || !hero) return;
  const engine::Vector2 from = position_of(*hero);
  _found_or_none(direction < 0 ? monsters->find_prev_target(from, M::TARGET_SEARCH_RADIUS)
                               : monsters->find_next_target(from, M::TARGET_SEARCH_RADIUS));
}

void WorldCombat::_select_nearest_target() {
  CombatMonsters* monsters = _monsters();
  Player* hero = _host.hero();
  if (!monsters || !hero) return;
  _found_or_none(monsters->find_nearest_to(position_of(*hero), M::TARGET_SEARCH_RADIUS));
}

// Resolves a tap with players first: one within PLAYER_TAP_RADIUS is taken even if a monster is
// closer to the point, and the monsters are then not searched. A tap that hits neither leaves the
// target as it is.
void WorldCombat::_on_world_tapped(engine::Vector2 screen_pos) {
  Player* hero = _host.hero();
  if (!hero) return;
  const engine::Vector2 world = _host.screen_to_world(screen_pos).value_or(position_of(*hero));
  if (CombatPlayers* rpm = _players()) {
    const std::vector<RemotePlayerEntity*> players = rpm->get_all();
    // Holds one entry for each player in the same order, because the index found here is used on
    // the player list. Leaving out the departing ones would shift the index and pick the wrong
    // player.
    std::vector<engine::Vector2> aims;
    aims.reserve(players.size());
    for (RemotePlayerEntity* p : players)
      // One on its way out cannot be picked: its aim point is put out of reach.
      aims.push_back(p && !p->is_queued_for_deletion() ? position_of(*p) + M::PLAYER_TAP_CENTER
                                                       : engine::Vector2(INFINITY, INFINITY));
    if (const int i = M::nearest_within(world, aims, M::PLAYER_TAP_RADIUS); i >= 0) {
      _on_player_left_clicked(players[size_t(i)]);
      return;
    }
  }
  CombatMonsters* monsters = _monsters();
  if (!monsters) return;
  const auto candidates = monsters->tap_candidates();
  // Runs parallel to the candidates, so an index into the points is also an index into the ids.
  std::vector<engine::Vector2> points;
  points.reserve(candidates.size());
  for (const auto& c : candidates) points.push_back(c.second);
  if (const int i = M::nearest_within(world, points, M::MONSTER_TAP_RADIUS); i >= 0)
    monsters->set_target(candidates[size_t(i)].first);
}

// Takes back one step per request: skill targeting is cancelled first, and the monster target is
// cleared only by a request made when no targeting is active. Escape keeps the same order in
// _input.
void WorldCombat::_on_target_clear_requested() {
  if (SkillFeedbackFace* fb = _feedback(); fb && fb->is_targeting()) {
    fb->cancel_targeting();
    return;
  }
  if (CombatMonsters* monsters = _monsters()) monsters->set_target("");
}

// Null, a node that is not a Node2D and a missing hero all count as not near. The limit itself is
// included, so a distance of exactly TRADE_RANGE is near.
bool WorldCombat::_is_near(const engine::Node* actor) const {
  const auto* a = dynamic_cast<const engine::Node2D*>(actor);
  Player* hero = _host.hero();
  if (!a || !hero) return false;
  return (position_of(*hero) - position_of(*a)).length() <= PlayerMenuFace::TRADE_RANGE;
}

// ---- handlers

void WorldCombat::_on_damage_dealt(const Damage& d) {
  // A hit has three outlets: a number over the target, a line in the battle log and the hero's
  // health. Each is guarded separately, so a missing service silences its own outlet and not the
  // others.
  auto* hub = engine::services::get<HUDManager>();
  const std::string name = hero_name();
  const M::HitShow show = M::hit_show(d, name);
  if (SkillFeedbackFace* fb = _feedback())
    if (auto* node = dynamic_cast<engine::Node2D*>(fb->target_node_of(d.target, d.targetId)))
      fb->hit_number(show.kind, position_of(*node) - engine::Vector2(0, show.raise), show.text, show.color, d.attacker,
                     show.taken);
  if (CombatRelevanceFace* rules = _host.combat_relevance()) {
    const std::string line = rules->damage_line(d.attacker, d.target, d.amount, d.isCritical, d.evaded, name,
                                                party_names(_host.party_manager()),
                                                SettingsStore::get_bool("ui", "combat_party"),
                                                SettingsStore::get_bool("ui", "combat_all"));
    // An empty line is how the rules say that this hit is not to be logged.
    if (!line.empty() && hub) hub->battle(line, show.log_color);
  }
  // The health values belong to whoever was hit, so they go to the HUD only when hit_show has set
  // the flag for it.
  if (show.set_health && hub) hub->set_health(d.targetHp, d.targetMaxHp);
}

// Replaces the whole skill list, so a skill missing from the new one is dropped. Anything but an
// array is refused before the old list is cleared, which leaves skills and bar as they were.
void WorldCombat::_on_skill_list_received(const engine::Dict& skills) {
  if (!skills.is_array()) {
    engine::log_warning(M::BAD_SKILL_LIST);
    return;
  }
  _server_skills.clear();
  // Entries that are not objects are skipped, so the stored list can be shorter than the one
  // received.
  for (const engine::Dict& s : skills)
    if (s.is_object()) _server_skills.push_back(SkillDataClient::from_dict(s));
  // The bar is filled from the same list that _use_skill_at_slot reads, which keeps what a slot
  // shows and what it casts in step.
  if (HUD* hud = _host.hud()) hud->setup_abilities(M::bar_entries(_server_skills));
}

void WorldCombat::_on_skill_used(const engine::Dict& data) {
  if (!data.is_object()) {
    engine::log_warning(M::BAD_SKILL_RESULT);
    return;
  }
  auto* hub = engine::services::get<HUDManager>();
  const std::string skill_id = engine::get_str(data, "skillId"), caster = engine::get_str(data, "casterName");
  const std::string buff = engine::get_str(data, "buffName"), target = engine::get_str(data, "targetName");
  const int damage = engine::get_int(data, "damage", 0), heal = engine::get_int(data, "heal", 0);
  // Logging needs both the rules and the hub. If the record names no target, the damage is handed
  // over as 0 whatever it says.
  if (CombatRelevanceFace* rules = _host.combat_relevance(); rules && hub)
    for (const std::string& line :
         rules->skill_lines(caster, target, skill_id, target.empty() ? 0 : damage, heal, hero_name(),
                            party_names(_host.party_manager()), SettingsStore::get_bool("ui", "combat_party"),
                            SettingsStore::get_bool("ui", "combat_all")))
      hub->battle(line, M::skill_line_color(line));
  if (!hub) return;
  if (!buff.empty()) hub->notify(engine::format(M::BUFF_ACTIVE, {I18nPt::skill(skill_id, buff)}), M::buff_color());
  hub->set_mana(engine::get_int(data, "currentMp", 0), engine::get_int(data, "maxMp", 0));
  // Health is touched only when the skill healed, and a field the record lacks keeps the hub's
  // present value, so a partial record cannot empty the bar.
  if (heal > 0)
    hub->set_health(engine::get_int(data, "currentHp", hub->current_health),
                    engine::get_int(data, "maxHp", hub->max_health));
}

void WorldCombat::_on_skill_error(const std::string& skill_id, const std::string& reason) {
  // The rule started the cooldown when the request went out, so it has to hear of the refusal too,
  // not just the player.
  SkillUseRule::of(get_tree()).refused(skill_id, reason);
  if (auto* hub = engine::services::get<HUDManager>())
    hub->notify(engine::format(M::SKILL_FAILED, {reason}), M::skill_error_color());
}

void WorldCombat::_on_item_definitions_received(const engine::Dict& items) {
  // A value that is neither an array nor an object counts as 0 definitions.
  const int count = items.is_array() || items.is_object() ? int(items.size()) : 0;
  engine::log_line(engine::format(M::ITEM_DEFS_LINE, {count}));
}

// Outside the scene tree this is null even if a pet service is installed, so a handler called then
// skips its pet step.
PetFace* WorldCombat::_pet_controller() const {
  engine::SceneTree* tree = get_tree();
  return tree ? engine::services::get<PetFace>() : nullptr;
}

// Passes the new target to the HUD and the pet, or clears both. The entity comes from the view's
// current target and is not looked up by the id, which serves only to recognise a clearing. A
// target already queued for deletion therefore clears as well.
void WorldCombat::_on_target_changed(const std::string& monster_id) {
  PetFace* pet = _pet_controller();
  CombatMonsters* monsters = _monsters();
  const MonsterEntity* m = monsters && !monster_id.empty() ? monsters->target_entity() : nullptr;
  if (!m) {
    _host.clear_hud_target();
    if (pet) pet->set_capture_target(engine::Dict::object());
    return;
  }
  _host.select_monster(*m);
  // The monster came from this view, so the view cannot be null here.
  if (pet) pet->set_capture_target(monsters->capture_record());
}

void WorldCombat::_on_monster_hp_changed(const std::string& monster_id, const int& current_hp, const int& max_hp) {
  _host.update_target_hp(monster_id, current_hp, max_hp);
}

// Makes a remote player the shown target. The cast turns null and nodes of other kinds into a
// quiet return, which lets callers pass a node without checking it.
void WorldCombat::_on_player_left_clicked(engine::Node* player) {
  auto* entity = dynamic_cast<RemotePlayerEntity*>(player);
  if (!entity) return;
  if (CombatMonsters* monsters = _monsters(); monsters && monsters->target_entity()) monsters->set_target("");
  // Deferred, so the cleared monster target reaches the HUD before the
  // player becomes the shown target.
  engine::call_deferred([self = engine::Ref<WorldCombat>(this), user = entity->username, name = entity->char_name,
                         level = entity->level] {
    // Name and level were copied at the click, so the entity may be gone by now; the Ref tells
    // whether this object still exists.
    if (WorldCombat* c = self.get()) c->_host.select_entity(user, name, level, "player");
  });
}

void WorldCombat::_on_chat_received_bubble(const std::string& username, const std::string& text,
                                           const std::string&) {
  if (text.empty()) return;
  // The hero is needed in both cases: as the speaker of the player's own lines, and as the point
  // from which the range to other speakers is measured.
  Player* hero = _host.hero();
  // The empty name is ruled out first, because own_username is empty too when there is no network
  // client.
  if (!username.empty() && username == _session().own_username()) {
    if (hero && hero->speech_bubble()) hero->speech_bubble()->show_message(text);
    // Returns even if the hero has no bubble, so the player's own text is not searched for among
    // the remote players.
    return;
  }
  CombatPlayers* rpm = _players();
  RemotePlayerEntity* other = rpm ? rpm->get_player(username) : nullptr;
  if (!other || !other->speech_bubble || !hero) return;
  if ((position_of(*other) - position_of(*hero)).length() > M::BUBBLE_RANGE) return;
  other->speech_bubble->show_message(text);
}

// Opens the player menu for a name clicked in the chat, except for the player's own. Someone
// present in the world is shown with the data of their entity; anyone else gets the name from the
// chat, no class, level 0 and is not near.
void WorldCombat::_on_chat_name_clicked(const std::string& username, const std::string& char_name) {
  PlayerMenuFace* menu = _host.player_context_menu();
  if (!menu || username == _session().own_username()) return;
  CombatPlayers* rpm = _players();
  if (RemotePlayerEntity* e = rpm ? rpm->get_player(username) : nullptr) {
    menu->show_for_player(username, e->char_name, e->char_class, e->level, _is_near(e));
    return;
  }
  menu->show_for_player(username, char_name, "", 0, false);
}

// Asks the player whether to answer a guild summon. The dialog usually hangs under the host's
// layer and not under this node, so either can go first; the handlers therefore reach it through a
// Ref.
void WorldCombat::_on_guild_summon(const engine::Dict& info) {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  if (!info.is_object()) {
    engine::log_warning(M::BAD_SUMMON);
    return;
  }
  engine::Node* parent = _host.dialog_layer();
  // The fallback ends at this node itself, so the parent is not null from here on.
  if (!parent) parent = get_parent() ? get_parent() : this;
  const M::Summon summon = M::summon(info);
  auto* dialog = parent->add_child<engine::ConfirmationDialog>("GuildSummon");
  dialog->set_theme(HudTheme::load(M::SUMMON_THEME));
  // The theme gives dialogs no frame of their own; the kit's window frame
  // keeps the question readable over the world.
  dialog->add_theme_stylebox_override("panel", UiKit::window_box());
  dialog->set_min_width(M::SUMMON_MIN_WIDTH);
  dialog->set_title(M::SUMMON_TITLE);
  dialog->set_text(summon.text);
  dialog->set_ok_button_text(M::SUMMON_GO);
  dialog->set_cancel_button_text(M::SUMMON_STAY);
  // The buttons and the timer can each end the dialog. The Ref turns null once it is freed, where
  // a raw pointer would dangle if the timer ran out after an answer.
  engine::Ref<engine::ConfirmationDialog> ref(dialog);
  // Both buttons share this one answer. The dialog is queued for freeing and not deleted at once,
  // because the call comes from inside one of its own signals.
  auto answer = [this, ref](bool accept) {
    if (GuildFace* guild = _host.guild_manager()) guild->summon_respond(accept);
    if (auto* d = ref.get()) d->queue_free();
  };
  dialog->confirmed.connect(this, [answer] { answer(true); });
  dialog->canceled.connect(this, [answer] { answer(false); });
  // Unanswered at its end, the summon simply goes.
  tree->create_timer(summon.expires_s)->timeout.connect(this, [ref] {
    if (auto* d = ref.get(); d && !d->is_queued_for_deletion()) d->queue_free();
  });
  // Shown last, when its text, size and handlers are in place.
  dialog->popup_centered();
}

// Passes the party's bars to the player view. The names kept from the last call go in together
// with the new record, and the names that come back replace them, so each update builds on the one
// before. A missing view or a bad record returns before either is changed.
void WorldCombat::_sync_party_bars(const engine::Dict& party) {
  CombatPlayers* rpm = _players();
  if (!rpm) return;
  if (!party.is_object()) {
    engine::log_warning(M::BAD_PARTY);
    return;
  }
  M::PartyBarsUpdate update = M::party_bars(party, _party_bar_users);
  for (const M::MemberBars& b : update.set) rpm->set_member_bars(b.username, b.hp, b.mp);
  _party_bar_users = std::move(update.users);
}

// Shows the guild's emblem and name in the profile column. The badge is created at first need,
// then hidden or refilled instead of being built again.
void WorldCombat::_update_guild_badge() {
  ProfileColumn* column = engine::services::has<ProfileColumn>() ? engine::services::get<ProfileColumn>() : nullptr;
  engine::Control* info = column ? column->profile_column() : nullptr;
  GuildFace* guild = _host.guild_manager();
  if (!info || !guild) return;
  engine::HBoxContainer* badge = _guild_badge.get();
  // A badge left in an earlier column is not reused; a new one is then made in the present column.
  if (badge && badge->get_parent() != info) badge = nullptr;
  // Without a guild the badge is only hidden, so it can be shown again later.
  if (!guild->has_guild()) {
    if (badge) badge->set_visible(false);
    return;
  }
  if (!badge) {
    badge = info->add_child<engine::HBoxContainer>(GUILD_BADGE);
    _guild_badge = engine::Ref<engine::HBoxContainer>(badge);
    badge->add_theme_constant_override("separation", 4);
    badge->set_mouse_filter(engine::MouseFilter::Ignore);
    // Puts the badge second in the column. The minimum covers a column where it is the only child:
    // with 1 child, min(1, 0) gives index 0, and with 4, min(1, 3) gives index 1.
    info->move_child(badge, std::min(1, info->get_child_count() - 1));
  }
  // The old emblem and name go first, or each update would add another pair beside them.
  badge->free_children();
  badge->set_visible(true);
  const engine::Dict record = guild->guild();
  // The host may supply no emblem view; the name then stands alone.
  if (std::unique_ptr<engine::Control> emblem = _host.guild_emblem_view(engine::get_str(record, "emblem"), 16))
    badge->add_child(std::move(emblem));
  auto* label = badge->add_child<engine::Label>("GuildName");
  label->set_text(engine::get_str(record, "name"));
  label->add_theme_font_size_override("font_size", 12);
  label->add_theme_color_override("font_color", Palette::GOLD);
  label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  label->add_theme_constant_override("outline_size", 3);
  label->set_mouse_filter(engine::MouseFilter::Ignore);
}

// Sets the hero's plate anew from the bars, staff tag, guild and party. It runs from the first
// timer and after each change of health or mana, and since it writes every part, callers need not
// say what changed. Without a hero or a guild service nothing is done.
void WorldCombat::_update_local_plate() {
  Player* hero = _host.hero();
  GuildFace* guild = _host.guild_manager();
  if (!hero || !guild) return;
  // The touch HUD's world text gives the hero's own name its look, as the
  // other players' names and the hero's guild line already have theirs.
  if (auto* style = engine::services::get<MobileNameplateStyle>(); style && UIRouterLink::new_mobile_hud())
    style->style_label(*hero->name_label(), "self");
  GuildPlate* plate = GuildPlate::attach(*hero, hero->name_label(), hero->lpc());
  if (!plate) return;
  // With relative order off, NAME_Z is taken as it stands and not added to that of the parent.
  plate->set_z_as_relative(false);
  plate->set_z_index(Player::NAME_Z);
  CombatSession& session = _session();
  const std::string me = session.own_username();
  PartyFace* party = _host.party_manager();
  // The null test is folded into this flag, so the uses of party below are guarded by it. Out of a
  // party, plate_party gets an empty record, no leadership and an empty leader name.
  const bool in_party = party && party->has_party();
  const M::PlateParty line = M::plate_party(in_party, in_party ? party->get_party() : engine::Dict::object(),
                                            in_party && party->is_leader(me), in_party ? party->get_leader_char() : "");
  plate->set_bars(_local_bars.hp, _local_bars.mp);
  plate->set_staff(session.staff_tag_of(me));
  // Without a guild the empty record gives an empty name and emblem, which overwrites what the
  // plate showed before.
  const bool in_guild = guild->has_guild();
  const engine::Dict record = in_guild ? guild->guild() : engine::Dict::object();
  plate->set_info(engine::get_str(record, "name"), engine::get_str(record, "emblem"),
                  in_guild ? guild->rank_name(guild->my_rank_id()) : "", line.text, line.role);
}

// Serves as the fallback effect: while the skill feedback is enabled, nothing is spawned here.
void WorldCombat::_spawn_level_up_effect(int new_level) {
  if (SkillFeedbackFace* fb = _feedback(); fb && fb->enabled()) return;
  std::unique_ptr<engine::Node> effect = _host.make_level_up_effect();
  if (!effect) return;
  engine::Node* world = get_parent() ? get_parent() : this;
  // The world node takes ownership of the effect; the pointer it returns is used only within this
  // call.
  auto* node = world->add_child(std::move(effect));
  engine::Node* on = _host.hero();
  // An effect of another type is added but not played. Without a hero it plays on the world node.
  if (auto* play = dynamic_cast<CombatLevelUpEffect*>(node)) play->play(on ? on : world, new_level);
}

void WorldCombat::_on_health_changed(const int& current, const int& maximum) {
  // The bar is a fraction: 45 of 60 gives 0.75. Taking at least 1 as the maximum avoids a division
  // by zero, so 0 of 0 gives 0, and the casts keep the division from being done in whole numbers.
  _local_bars.hp = float(current) / float(std::max(maximum, 1));
  _update_local_plate();
}

void WorldCombat::_on_mana_changed(const int& current, const int& maximum) {
  // Stored and not just passed on, because the refresh sets both bars and needs the value that did
  // not change as well.
  _local_bars.mp = float(current) / float(std::max(maximum, 1));
  _update_local_plate();
}

// ---- the raw input step

bool WorldCombat::_other_window_open() const {
  engine::SceneTree* tree = get_tree();
  if (!tree) return false;
  ChatFace* chat = _host.chat_window();
  const engine::Node* chat_node = chat ? chat->window_node() : nullptr;
  for (engine::Control* c : UiLayers::windows(*tree)) {
    // The chat does not count as another window, so leaving it open does not stop Escape from
    // clearing the target.
    if (c == chat_node) continue;
    if (c->is_visible_in_tree()) return true;
  }
  return false;
}

// Handles key presses in a fixed order: target actions, keys held by the chat, skill keys, then
// the fixed commands. The first match ends the handling, so if two steps share a key, the earlier
// one gets it.
void WorldCombat::_input(engine::InputEvent& event) {
  // Repeats of a held key are dropped, so holding one down toggles a panel once and not over and
  // over.
  if (event.type != engine::InputType::Key || !event.pressed || event.echo || event.handled) return;
  if (_host.typing()) return;
  engine::InputMap& map = engine::input_map();
  // The target actions come before the chat test, so they work even for keys the chat would hold.
  if (map.event_is_action(event, ACTION_TARGET_NEXT)) {
    _cycle_target(1);
    event.accept();
    return;
  }
  if (map.event_is_action(event, ACTION_TARGET_PREV)) {
    _cycle_target(-1);
    event.accept();
    return;
  }
  if (map.event_is_action(event, ACTION_TARGET_NEAREST)) {
    _select_nearest_target();
    event.accept();
    return;
  }
  // The event is not accepted here, so the chat can still receive it.
  if (ChatFace* chat = _host.chat_window();
      M::chat_holds_key(chat && chat->is_visible() && !chat->chat_minimized(), UIScaleManager::is_touch_compact(),
                        event.keycode))
    return;
  // The one listener of the skill keys: through their actions, so a
  // rebinding moves them; the bar only shows the press.
  if (const int slot = _skill_key_slot(event); slot >= 0) {
    _press_skill_slot(slot);
    return;
  }
  // From here on the keycode itself decides, not the input map, so rebinding an action does not
  // move these commands.
  const M::KeyCommand cmd = M::command_for(event.keycode);
  switch (cmd.action) {
    case M::KeyAction::None:
      return;
    case M::KeyAction::CharacterPanel:
      if (CombatPanel* p = _host.character_panel()) p->toggle();
      return;
    case M::KeyAction::SkillTree:
      if (CombatPanel* p = _host.skill_tree_panel()) {
        p->toggle();
        // The list is asked for only when the toggle has opened the panel, not when it has closed
        // it.
        if (p->is_visible()) _session().request_subclass_list();
      }
      return;
    case M::KeyAction::PartyTab:
      if (CombatFriendsPanel* p = _host.friends_panel()) p->open_party_tab();
      return;
    case M::KeyAction::Friends:
      if (CombatFriendsPanel* p = _host.friends_panel()) p->toggle();
      return;
    case M::KeyAction::Guild:
      if (CombatPanel* p = _host.guild_window()) p->toggle();
      return;
    case M::KeyAction::Bank:
      // The key acts on the stash window only while that is already shown; otherwise the player
      // just gets a hint.
      if (CombatStashWindow* s = _host.stash_window(); s && s->is_visible())
        s->toggle_stash();
      else if (auto* hub = engine::services::get<HUDManager>())
        hub->notify(M::BANK_HINT, Palette::TEXT_DIM, true);
      return;
    case M::KeyAction::Loot:
      _session().request_loot();
      return;
    case M::KeyAction::MagicAttack: {
      CombatMonsters* monsters = _monsters();
      // A summoned target is not aimed at; the attack then goes out with an empty id, as it does
      // without a target.
      const bool aim = monsters && monsters->target_entity() && !monsters->target_summoned();
      _session().attack("", "magic", aim ? monsters->target_id() : std::string());
      return;
    }
    case M::KeyAction::BindTown: {
      CombatBindTownWindow* bind = _host.bind_town_window();
      Player* hero = _host.hero();
      engine::SceneTree* tree = get_tree();
      // While the bind window is open the key does nothing, so a second press does not use the
      // statue again.
      if ((bind && bind->is_visible()) || !hero || !tree) return;
      // The first statue in reach is used, in the order the host lists them, even if a later one
      // is nearer.
      for (engine::Node2D* statue : _host.statues()) {
        if ((position_of(*statue) - position_of(*hero)).length() > M::STATUE_REACH) continue;
        const engine::Dict mark = statue->get_meta("village", engine::Dict());
        // A mark that is missing or not a string reads as empty, and the statue then counts as the
        // one of "capital".
        const std::string village = mark.is_string() ? mark.get<std::string>() : std::string();
        _host.use_statue(village.empty() ? "capital" : village);
        // Accepted only when a statue was used; with none in reach the event stays open to other
        // listeners.
        event.accept();
        return;
      }
      return;
    }
    // Escape takes back one thing per press: an open touch screen, then skill targeting, then
    // other windows, and the monster target last.
    case M::KeyAction::Escape: {
      // An open touch screen takes Escape first (it listens after the world).
      // The desktop HUD installs none, and asks nothing.
      if (engine::services::has<TouchScreensFace>() && engine::services::get<TouchScreensFace>()->screen_open())
        return;
      if (SkillFeedbackFace* fb = _feedback(); fb && fb->is_targeting()) {
        fb->cancel_targeting();
        event.accept();
        return;
      }
      // Returns without accepting, so the open window can still take the key and the target stays
      // selected.
      if (_other_window_open()) return;
      CombatMonsters* monsters = _monsters();
      if (monsters && monsters->target_entity()) {
        monsters->set_target("");
        // Accepted only if there was a target to clear; otherwise Escape passes on to whatever
        // listens next.
        event.accept();
      }
      return;
    }
  }
}

}  // namespace client
