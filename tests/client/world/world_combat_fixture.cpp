/*
 * Gives combat tests a small scene in which the real WorldCombat runs against recorded answers.
 * The fakes reply from plain fields that a test sets beforehand and append what they are asked to
 * lists it reads afterwards. FakeHost hands those fakes out, with flags that make some of them
 * absent. CombatRig builds the tree, the HUD hub, the hero and the combat node, then feeds key
 * events straight to the combat node and moves the clock and the tree together. TargetActions
 * binds the targeting keys in the shared input map for as long as it lives.
 */
#include "world_combat_fixture.h"

#include <cstdio>

// The fakes' bodies live here so each test unit of the folder compiles them
// and their tables once, not once per unit.
namespace client::combat_test {

FakeMonsters::FakeMonsters() = default;
FakeMonsters::~FakeMonsters() = default;

// Ids are expected to be unique: with duplicates the first in the list answers. An unknown id
// gives null, which the callers below take as having no target.
const FakeMonster* FakeMonsters::find(const std::string& id) const {
  for (const FakeMonster& m : list)
    if (m.id == id) return &m;
  return nullptr;
}
// One entity serves for whichever monster is targeted, so its address tells that a target exists,
// not which one.
const MonsterEntity* FakeMonsters::target_entity() const { return find(target) ? &entity : nullptr; }
// position is written only when the result is true; for a missing, dead or summoned target the
// caller's value stays.
bool FakeMonsters::fightable_target(engine::Vector2& position) const {
  const FakeMonster* m = find(target);
  if (!m || m->dead || m->summoned) return false;
  position = m->pos;
  return true;
}
const std::string& FakeMonsters::target_id() const { return target; }
bool FakeMonsters::target_summoned() const {
  const FakeMonster* m = find(target);
  return m && m->summoned;
}
// The request is logged before it is checked. An id not in the list is therefore still seen in
// set_calls, while the target becomes empty.
void FakeMonsters::set_target(const std::string& id) {
  set_calls.push_back(id);
  target = find(id) ? id : "";
}
// The four searches measure nothing: each returns the answer the test put in its field, whatever
// the point and radius, and logs both through ask.
std::string FakeMonsters::find_next_target(engine::Vector2 from, float r) const { return ask("next", from, r, next); }
std::string FakeMonsters::find_prev_target(engine::Vector2 from, float r) const { return ask("prev", from, r, prev); }
std::string FakeMonsters::find_nearest_to(engine::Vector2 from, float r) const { return ask("nearest", from, r, nearest); }
std::string FakeMonsters::find_nearest_ally(engine::Vector2 from, float r) const { return ask("ally", from, r, ally); }
// Leaves out the dead and the summoned, as fightable_target does, and keeps the list's order.
std::vector<std::pair<std::string, engine::Vector2>> FakeMonsters::tap_candidates() const {
  std::vector<std::pair<std::string, engine::Vector2>> out;
  for (const FakeMonster& m : list)
    if (!m.dead && !m.summoned) out.emplace_back(m.id, m.pos);
  return out;
}
engine::Dict FakeMonsters::capture_record() const {
  engine::Dict r = engine::Dict::object();
  r["monsterId"] = target;
  return r;
}
// The searches are const but must be logged, hence the cast. It holds as long as the FakeMonsters
// object itself is not declared const.
std::string FakeMonsters::ask(const char* what, engine::Vector2 from, float r, const std::string& answer) const {
  const_cast<FakeMonsters*>(this)->searches.emplace_back(what, from, r);
  return answer;
}

std::vector<RemotePlayerEntity*> FakePlayers::get_all() const { return list; }
RemotePlayerEntity* FakePlayers::get_player(const std::string& username) const {
  for (RemotePlayerEntity* p : list)
    if (p->username == username) return p;
  return nullptr;
}
void FakePlayers::set_member_bars(const std::string& username, float hp, float mp) { bars.emplace_back(username, hp, mp); }

void FakePanel::toggle() {
  ++toggles;
  visible = !visible;
}
bool FakePanel::is_visible() const { return visible; }
void FakePanel::open_party_tab() { ++party_tabs; }

bool FakeStash::is_visible() const { return visible; }
// Counts the call without changing visible, unlike FakePanel::toggle; a test that needs the stash
// open sets the flag itself.
void FakeStash::toggle_stash() { ++toggles; }

bool FakeBindTown::is_visible() const { return visible; }
void FakeBindTown::open_for_town(const std::string& village) { opened.push_back(village); }

bool FakeChat::is_visible() const { return visible; }
bool FakeChat::chat_minimized() const { return minimized; }
void FakeChat::set_chat_minimized(bool on) { minimized = on; }
void FakeChat::open_pm(const std::string&) {}
const engine::Node* FakeChat::window_node() const { return node; }

void FakeMenu::show_for_player(const std::string& u, const std::string& c, const std::string& k, int level, bool near) {
  shown.emplace_back(u, c, k, level, near);
}

FakeParty::FakeParty() = default;
FakeParty::~FakeParty() = default;
// An empty record means no party. The leader is a separate field, so is_leader can answer true
// while has_party answers false.
bool FakeParty::has_party() const { return !record.empty(); }
engine::Dict FakeParty::get_party() const { return record; }
bool FakeParty::is_leader(const std::string& username) const { return username == leader; }
std::string FakeParty::get_leader_char() const { return "Lider"; }

FakeGuild::FakeGuild() = default;
FakeGuild::~FakeGuild() = default;
bool FakeGuild::has_guild() const { return !record.empty(); }
engine::Dict FakeGuild::guild() const { return record; }
// A guild record without "myRankId" yields 99, and rank_name knows a title for rank 1 alone.
int FakeGuild::my_rank_id() const { return engine::get_int(record, "myRankId", 99); }
std::string FakeGuild::rank_name(int id) const { return id == 1 ? "Mestre" : "?"; }
void FakeGuild::summon_respond(bool accept) { answers.push_back(accept); }

engine::Control* FakeProfileColumn::profile_column() const { return column; }

FakeRelevance::FakeRelevance() = default;
FakeRelevance::~FakeRelevance() = default;
// Of all the arguments only the party list is kept. The wording is the preset line, so tests check
// who was passed on, not how the text is built.
std::string FakeRelevance::damage_line(const std::string&, const std::string&, int, bool, bool, const std::string&,
                                       const std::vector<std::string>& party, bool, bool) {
  parties.push_back(party);
  return line;
}
std::vector<std::string> FakeRelevance::skill_lines(const std::string& caster, const std::string& target,
                                                    const std::string& id, int damage, int heal, const std::string&,
                                                    const std::vector<std::string>&, bool, bool) {
  skill_asks.emplace_back(caster, target, id, damage, heal);
  return lines;
}

FakeSession::FakeSession() = default;
FakeSession::~FakeSession() = default;
void FakeSession::attack(const std::string& t, const std::string& kind, const std::string& id) {
  attacks.emplace_back(t, kind, id);
}
void FakeSession::request_loot() { ++loot; }
void FakeSession::request_subclass_list() { ++subclass; }
bool FakeSession::player_dead() const { return dead; }
std::string FakeSession::own_username() const { return username; }
int FakeSession::staff_tag_of(const std::string&) const { return staff; }

FakeFeedback::FakeFeedback() = default;
FakeFeedback::~FakeFeedback() = default;
// The use is logged even when accept is false, so a refused skill still shows in uses.
bool FakeFeedback::request_use(const std::string& skill, const std::string& target) {
  uses.emplace_back(skill, target);
  return accept;
}
bool FakeFeedback::is_targeting() const { return targeting; }
// Every call counts, also when no targeting was under way.
void FakeFeedback::cancel_targeting() {
  ++cancels;
  targeting = false;
}
// Looks up by name alone; the second argument has no effect, and an unknown name gives null.
engine::Node* FakeFeedback::target_node_of(const std::string& name, const std::string&) {
  auto it = nodes.find(name);
  return it == nodes.end() ? nullptr : it->second;
}
void FakeFeedback::hit_number(const std::string& kind, engine::Vector2 pos, const std::string& text, engine::Color color,
                              const std::string&, bool taken) {
  numbers.push_back({kind, pos, text, color, taken});
}
bool FakeFeedback::enabled() const { return on; }

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;
Player* FakeHost::hero() const { return hero_node; }
// Both real managers are null, so monsters and players reach the combat through the two faces
// below.
MonsterManager* FakeHost::monster_manager() const { return nullptr; }
RemotePlayerManager* FakeHost::remote_player_manager() const { return nullptr; }
HUD* FakeHost::hud() const { return hud_layer; }
// The getters are const while the faces are handed out for change, hence the casts here and below.
// A have_ flag set to false makes the face null, as if that part were not there.
CombatMonsters* FakeHost::combat_monsters() const { return have_monsters ? const_cast<FakeMonsters*>(&monsters) : nullptr; }
CombatPlayers* FakeHost::combat_players() const { return have_players ? const_cast<FakePlayers*>(&players) : nullptr; }
void FakeHost::select_monster(const MonsterEntity&) { hud_calls.push_back("monster"); }
void FakeHost::select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) {
  hud_calls.push_back("entity " + id + " " + name + " " + std::to_string(level) + " " + kind);
}
void FakeHost::clear_hud_target() { hud_calls.push_back("clear"); }
void FakeHost::update_target_hp(const std::string& id, int hp, int max) {
  hud_calls.push_back("hp " + id + " " + std::to_string(hp) + "/" + std::to_string(max));
}
CombatPanel* FakeHost::character_panel() const { return const_cast<FakePanel*>(&character); }
CombatPanel* FakeHost::skill_tree_panel() const { return const_cast<FakePanel*>(&skills); }
// have_friends governs the guild window below as well, so the two are present or absent together.
CombatFriendsPanel* FakeHost::friends_panel() const { return have_friends ? const_cast<FakePanel*>(&friends) : nullptr; }
CombatPanel* FakeHost::guild_window() const { return have_friends ? const_cast<FakePanel*>(&guild_win) : nullptr; }
CombatStashWindow* FakeHost::stash_window() const { return const_cast<FakeStash*>(&stash); }
CombatBindTownWindow* FakeHost::bind_town_window() const { return have_bind ? const_cast<FakeBindTown*>(&bind) : nullptr; }
std::vector<engine::Node2D*> FakeHost::statues() const { return statue_nodes; }
// With own_statue_road the village is only noted; otherwise the base class's own handling runs, so
// both paths can be tested.
void FakeHost::use_statue(const std::string& village) {
  if (own_statue_road) statues_used.push_back(village);
  else WorldCombatHost::use_statue(village);
}
ChatFace* FakeHost::chat_window() const { return have_chat ? const_cast<FakeChat*>(&chat) : nullptr; }
PlayerMenuFace* FakeHost::player_context_menu() const { return have_menu ? const_cast<FakeMenu*>(&menu) : nullptr; }
PartyFace* FakeHost::party_manager() const { return const_cast<FakeParty*>(&party); }
GuildFace* FakeHost::guild_manager() const { return have_guild ? const_cast<FakeGuild*>(&guild) : nullptr; }
CombatRelevanceFace* FakeHost::combat_relevance() const { return const_cast<FakeRelevance*>(&relevance); }
// No camera point means no conversion. Otherwise the screen point is simply added, without zoom: a
// camera at (100, 50) and a tap at (10, 20) give (110, 70).
std::optional<engine::Vector2> FakeHost::screen_to_world(engine::Vector2 screen) const {
  if (!camera_world) return std::nullopt;
  return *camera_world + screen;
}
engine::Node* FakeHost::dialog_layer() const { return summon_parent; }
bool FakeHost::typing() const { return is_typing; }
bool FakeHost::text_field_focused() const { return text_focus; }

TargetActions::TargetActions() {
  engine::InputMap& map = engine::input_map();
  for (const char* a : {"target_next", "target_prev", "target_nearest"})
    if (!map.has_action(a)) map.add_action(a);
  // The input map is shared by the process, and an action may already be there with bindings. They
  // are erased first so that just the keys below trigger it.
  map.action_erase_events("target_next");
  map.action_erase_events("target_prev");
  map.action_erase_events("target_nearest");
  map.action_add_event("target_next", engine::InputBinding::physical_key(SCAN_TAB));
  // Shares its physical key with target_next; the modifier is what tells the two apart.
  map.action_add_event("target_prev", engine::InputBinding::physical_key(SCAN_TAB, {true}));
  map.action_add_event("target_nearest", engine::InputBinding::physical_key(SCAN_T));
}
// Removes the actions outright, including one that existed before the constructor ran.
TargetActions::~TargetActions() {
  for (const char* a : {"target_next", "target_prev", "target_nearest"}) engine::input_map().erase_action(a);
}

// The order matters: the hub gets its name and listener before the world exists, and the hero is
// in the host before WorldCombat is built on that host. The last step runs one frame with no time
// passing.
CombatRig::CombatRig() {
  hub = engine::services::add(tree, std::make_unique<HUDManager>());
  hub->player_name = "Aria";
  hub->log_line.connect([this](const std::string& channel, const std::string& text, engine::Color c) {
    (channel == "battle" ? battle : notices).push_back(text + "|" + colour(c));
  });
  world = tree.get_root()->add_child<engine::Node2D>("World");
  hero = world->add_child<Player>();
  hero->add_to_group("player");
  host.hero_node = hero;
  combat = world->add_child<WorldCombat>(host);
  tree.step(0);
}
// The nodes are freed while the host the combat was built on still exists. The deferred queue is
// emptied after that, so nothing queued by this scene runs in a later test.
CombatRig::~CombatRig() {
  tree.get_root()->free_children();
  engine::clear_deferred();
}

// Two decimals make colours comparable as text; alpha is left out.
std::string CombatRig::colour(engine::Color c) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f,%.2f,%.2f", c.r, c.g, c.b);
  return b;
}

void CombatRig::run(double seconds, double dt) {
  // The small margin absorbs rounding. Ten steps of 0.1 add up to slightly less than 1.0, so
  // without it run(1.0, 0.1) would take an eleventh frame.
  for (double t = 0; t < seconds - 1e-9; t += dt) {
    // The clock moves before the tree, so code that reads the time during the step sees this
    // frame's moment. Fractions of a microsecond are cut off.
    clock.advance_usec(uint64_t(dt * 1e6));
    tree.step(dt);
  }
}
void CombatRig::frame(double dt) {
  clock.advance_usec(uint64_t(dt * 1e6));
  tree.step(dt);
}
// One second passes on the clock without a frame: limits measured by the clock run out, while
// nothing in the tree is processed.
void CombatRig::quiet() { clock.advance_msec(1000); }

void CombatRig::add_monster(const std::string& id, engine::Vector2 pos, bool dead, bool summoned) {
  host.monsters.list.push_back({id, pos, dead, summoned});
}
// The world owns the entity and the players' list only points to it. Name, class and level are
// fixed; the character name derives from the user, so "bia" becomes "bia_char".
RemotePlayerEntity* CombatRig::add_player(const std::string& user, engine::Vector2 pos) {
  auto* p = world->add_child<RemotePlayerEntity>();
  p->username = user;
  p->char_name = user + "_char";
  p->char_class = "mage";
  p->level = 7;
  p->set_position(pos);
  p->speech_bubble = p->add_child<SpeechBubble>();
  host.players.list.push_back(p);
  return p;
}
// keycode and physical are set apart because the bindings match the physical key, while other code
// may read the character.
engine::InputEvent CombatRig::key(int keycode, engine::KeyMods mods, int physical, bool echo) {
  engine::InputEvent e;
  e.type = engine::InputType::Key;
  e.pressed = true;
  e.echo = echo;
  e.keycode = keycode;
  e.physical = physical;
  e.mods = mods;
  return e;
}
// Calls the combat node directly, so no other node can take the key first; the result tells
// whether the combat consumed it.
bool CombatRig::press(int keycode, engine::KeyMods mods, int physical, bool echo) {
  engine::InputEvent e = key(keycode, mods, physical, echo);
  combat->_input(e);
  return e.handled;
}
// For n = 1 this sends the character '1' with physical code 30, and for n = 8 '8' with 37, the
// codes SkillKeys binds.
bool CombatRig::press_number(int n, engine::KeyMods mods) { return press('0' + n, mods, test::SkillKeys::SCAN_1 + n - 1); }

}  // namespace client::combat_test
