/*
 * Replaces what WorldCombat talks to with recorders, so a test sets plain fields, calls a handler
 * or steps time, then reads what was recorded. CombatRig ties the parts together: one fake clock,
 * one scene tree, the host, and the session and feedback hub registered as scoped services for the
 * rig's life. Answers come from fields such as line, leader or nodes, and calls pile up in vectors
 * in the order they came. The have_ flags on the host stand for a manager or window being present,
 * which lets a test take one away halfway through.
 */
#pragma once
// WorldCombat on a tree with a recording host: fake monsters and players,
// recording windows, social services, session and feedback hub, a real HUD
// hub and hero.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/faces/combat_relevance_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/party_face.h"
#include "client/faces/player_menu_face.h"
#include "client/faces/profile_column.h"
#include "client/faces/skill_feedback_face.h"
#include "client/hud/hud_manager.h"
#include "client/player/player.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/world_combat.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "skill_keys_fixture.h"

namespace client::combat_test {

// A living monster that nobody summoned is the default, so a test names only the flags it cares
// about.
struct FakeMonster {
  std::string id;
  engine::Vector2 pos;
  bool dead = false, summoned = false;
};

// The four searches have canned answers in next, prev, nearest and ally. Placing monsters in list
// is therefore no substitute for setting the answer a test expects a search to give.
class FakeMonsters : public CombatMonsters {
 public:
  std::vector<FakeMonster> list;
  std::string target;
  std::vector<std::string> set_calls;
  // What the searches answer, and what they were asked.
  std::string next, prev, nearest, ally;
  // Each entry holds the kind of search, the point it started from and its radius.
  std::vector<std::tuple<std::string, engine::Vector2, float>> searches;
  MonsterEntity entity;  // the record shown for any target

  FakeMonsters();
  ~FakeMonsters() override;
  const FakeMonster* find(const std::string& id) const;
  const MonsterEntity* target_entity() const override;
  bool fightable_target(engine::Vector2& position) const override;
  const std::string& target_id() const override;
  bool target_summoned() const override;
  void set_target(const std::string& id) override;
  std::string find_next_target(engine::Vector2 from, float r) const override;
  std::string find_prev_target(engine::Vector2 from, float r) const override;
  std::string find_nearest_to(engine::Vector2 from, float r) const override;
  std::string find_nearest_ally(engine::Vector2 from, float r) const override;
  std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const override;
  engine::Dict capture_record() const override;

 private:
  // Takes the same three parts a searches entry has, plus the canned answer of the search that
  // asked.
  std::string ask(const char* what, engine::Vector2 from, float r, const std::string& answer) const;
};

class FakePlayers : public CombatPlayers {
 public:
  // Plain pointers with no destructor to free them, so the entities must be owned elsewhere and
  // outlive their use here.
  std::vector<RemotePlayerEntity*> list;
  // Username, health and mana as fractions of the maximum, in call order. A former party member
  // gets -1 for both, which hides the bars: after ana leaves, the last entry is {"ana", -1, -1}.
  std::vector<std::tuple<std::string, float, float>> bars;
  std::vector<RemotePlayerEntity*> get_all() const override;
  RemotePlayerEntity* get_player(const std::string& username) const override;
  void set_member_bars(const std::string& username, float hp, float mp) override;
};

// One type stands in for four of the host's windows. Toggles are counted rather than flipped into
// a flag, so a double toggle shows up as 2 instead of looking like none.
struct FakePanel : CombatFriendsPanel {
  int toggles = 0, party_tabs = 0;
  bool visible = false;
  void toggle() override;
  bool is_visible() const override;
  void open_party_tab() override;
};

struct FakeStash : CombatStashWindow {
  bool visible = false;
  int toggles = 0;
  bool is_visible() const override;
  void toggle_stash() override;
};

struct FakeBindTown : CombatBindTownWindow {
  bool visible = false;
  std::vector<std::string> opened;
  bool is_visible() const override;
  void open_for_town(const std::string& village) override;
};

// Unlike the other fake windows this one starts visible, but the host's have_chat starts false, so
// a chat test has to switch that on first.
struct FakeChat : ChatFace {
  bool visible = true, minimized = false;
  const engine::Node* node = nullptr;
  bool is_visible() const override;
  bool chat_minimized() const override;
  void set_chat_minimized(bool on) override;
  void open_pm(const std::string&) override;
  const engine::Node* window_node() const override;
};

struct FakeMenu : PlayerMenuFace {
  // The fields follow the parameter order of show_for_player: u, c, k, level, near.
  std::vector<std::tuple<std::string, std::string, std::string, int, bool>> shown;
  void show_for_player(const std::string& u, const std::string& c, const std::string& k, int level, bool near) override;
};

struct FakeParty : PartyFace {
  // Starts as an empty object, not as a value of another kind, because a party that is no record
  // is rejected with a log line.
  engine::Dict record = engine::Dict::object();
  // Kept apart from record, so a test about leadership sets this as well as the record's own
  // "leader" field.
  std::string leader;
  FakeParty();
  ~FakeParty() override;
  bool has_party() const override;
  engine::Dict get_party() const override;
  bool is_leader(const std::string& username) const override;
  std::string get_leader_char() const override;
};

struct FakeGuild : GuildFace {
  // An empty object means no guild: putting one back after a real record hides the badge again.
  engine::Dict record = engine::Dict::object();
  // Replies to summons in the order given, true for going and false for staying. A summon that
  // expires adds nothing.
  std::vector<bool> answers;
  FakeGuild();
  ~FakeGuild() override;
  bool has_guild() const override;
  engine::Dict guild() const override;
  int my_rank_id() const override;
  std::string rank_name(int id) const override;
  void summon_respond(bool accept) override;
};

// The hero frame's column the guild badge goes into.
struct FakeProfileColumn : ProfileColumn {
  // Borrowed, not owned. The test points it at a container that lives in the rig's tree.
  engine::Control* column = nullptr;
  engine::Control* profile_column() const override;
};

struct FakeRelevance : CombatRelevanceFace {
  // Not empty on purpose of the default case: an empty line makes a hit write nothing to the
  // battle log.
  std::string line = "linha";
  std::vector<std::string> lines;
  // The party names handed over with a damage line, one inner list per call.
  std::vector<std::vector<std::string>> parties;
  // Caster, target, skill id, damage and heal. Damage is at index 3, which is what the tests read
  // to see whether it was zeroed for a missing target.
  std::vector<std::tuple<std::string, std::string, std::string, int, int>> skill_asks;
  FakeRelevance();
  ~FakeRelevance() override;
  std::string damage_line(const std::string&, const std::string&, int, bool, bool, const std::string&,
                          const std::vector<std::string>& party, bool, bool) override;
  std::vector<std::string> skill_lines(const std::string& caster, const std::string& target, const std::string& id,
                                       int damage, int heal, const std::string&, const std::vector<std::string>&, bool,
                                       bool) override;
};

struct FakeSession : CombatSession {
  std::vector<std::tuple<std::string, std::string, std::string>> attacks;
  int loot = 0, subclass = 0;
  bool dead = false;
  // The account name, distinct from the hero's character name "Aria" that damage messages use, so
  // mixing up the two makes a test fail.
  std::string username = "me";
  // Ends up as the staff level on the hero's plate.
  int staff = 0;
  FakeSession();
  ~FakeSession() override;
  void attack(const std::string& t, const std::string& kind, const std::string& id) override;
  void request_loot() override;
  void request_subclass_list() override;
  bool player_dead() const override;
  std::string own_username() const override;
  int staff_tag_of(const std::string&) const override;
};

struct FakeFeedback : SkillFeedbackFace {
  std::vector<std::pair<std::string, std::string>> uses;
  // While on is true the hub plays its own level-up effect and the combat node must not make
  // another.
  bool targeting = false, on = true;
  int cancels = 0;
  // A target without an entry has no place on screen, so its hit gives no floating number.
  std::map<std::string, engine::Node*> nodes;  // by target name
  // One hit_number call, for example kind "crit", text "12!". The flag taken is true when the hero
  // is the one hit.
  struct Number {
    std::string kind;
    engine::Vector2 pos;
    std::string text;
    engine::Color color;
    bool taken;
  };
  std::vector<Number> numbers;
  bool accept = true;  // false: the hub refuses every use
  FakeFeedback();
  ~FakeFeedback() override;
  bool request_use(const std::string& skill, const std::string& target) override;
  bool is_targeting() const override;
  void cancel_targeting() override;
  engine::Node* target_node_of(const std::string& name, const std::string&) override;
  void hit_number(const std::string& kind, engine::Vector2 pos, const std::string& text, engine::Color color,
                  const std::string&, bool taken) override;
  bool enabled() const override;
};

// Owns its fakes by value, so the addresses it hands out stay valid as long as the host does.
// Nodes such as the hero and the HUD are only pointed to.
class FakeHost : public WorldCombatHost {
 public:
  Player* hero_node = nullptr;
  bool have_monsters = true, have_players = true;
  FakeMonsters monsters;
  FakePlayers players;
  FakePanel character, skills, friends, guild_win;
  FakeStash stash;
  FakeBindTown bind;
  FakeChat chat;
  FakeMenu menu;
  FakeParty party;
  FakeGuild guild;
  FakeRelevance relevance;
  // All but the chat are present by default. With have_guild off the hero's plate is left alone,
  // and with have_players off a party update changes nothing, not even the remembered names.
  bool have_chat = false, have_menu = true, have_guild = true, have_friends = true, have_bind = true;
  bool is_typing = false, text_focus = false;
  // Left empty, it stays distinct from a real world point at (0, 0).
  std::optional<engine::Vector2> camera_world;
  // Target calls share one list of text lines, such as "hp m1 3/4", so a test can check their
  // order across different methods.
  std::vector<std::string> hud_calls;
  HUD* hud_layer = nullptr;
  engine::Node* summon_parent = nullptr;

  FakeHost();
  ~FakeHost() override;
  Player* hero() const override;
  MonsterManager* monster_manager() const override;
  RemotePlayerManager* remote_player_manager() const override;
  HUD* hud() const override;
  CombatMonsters* combat_monsters() const override;
  CombatPlayers* combat_players() const override;
  void select_monster(const MonsterEntity&) override;
  void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) override;
  void clear_hud_target() override;
  void update_target_hp(const std::string& id, int hp, int max) override;
  CombatPanel* character_panel() const override;
  CombatPanel* skill_tree_panel() const override;
  CombatFriendsPanel* friends_panel() const override;
  CombatPanel* guild_window() const override;
  CombatStashWindow* stash_window() const override;
  CombatBindTownWindow* bind_town_window() const override;
  std::vector<engine::Node2D*> statue_nodes;
  std::vector<engine::Node2D*> statues() const override;
  // The world scene's own road for a used statue (the touch dialogue).
  bool own_statue_road = false;
  std::vector<std::string> statues_used;
  void use_statue(const std::string& village) override;
  ChatFace* chat_window() const override;
  PlayerMenuFace* player_context_menu() const override;
  PartyFace* party_manager() const override;
  GuildFace* guild_manager() const override;
  CombatRelevanceFace* combat_relevance() const override;
  std::optional<engine::Vector2> screen_to_world(engine::Vector2 screen) const override;
  engine::Node* dialog_layer() const override;
  bool typing() const override;
  bool text_field_focused() const override;
};

// A record from its JSON text, for the handlers' messages.
inline engine::Dict json(const char* text) { return *engine::parse_json(text); }

// The physical keys the game table binds to the target actions.
constexpr int SCAN_TAB = 43, SCAN_T = 23;

// Works through its constructor and destructor alone, so it needs a named local: an unnamed
// temporary would end before the next statement.
struct TargetActions {
  TargetActions();
  ~TargetActions();
};

// The world: root → "World" → hero "Player" and the combat node.
class CombatRig {
 public:
  // Members below are built top to bottom and destroyed in reverse, so moving one changes which
  // parts can still rely on another.
  test::SkillKeys skill_keys;
  engine::FakeClock clock{10'000'000};
  // Must follow clock, which it refers to, so that the override ends before the clock does.
  engine::ClockOverride clock_guard{clock};
  // Outlives the host and the fakes declared after it, so nodes that use them must be done with
  // them by the end of the destructor body.
  engine::SceneTree tree;
  FakeHost host;
  FakeSession session;
  FakeFeedback feedback;
  // Both guards come after the objects they register and so are released first, leaving no service
  // that points to a destroyed fake.
  engine::services::Scoped<CombatSession> session_guard{&session};
  engine::services::Scoped<SkillFeedbackFace> feedback_guard{&feedback};
  HUDManager* hub = nullptr;
  engine::Node2D* world = nullptr;
  Player* hero = nullptr;
  WorldCombat* combat = nullptr;
  std::vector<std::string> notices;  // "text|r,g,b"
  // Battle log lines in the same form as notices, for example "errou|0.70,0.70,0.70".
  std::vector<std::string> battle;

  CombatRig();
  ~CombatRig();

  // Two decimals per channel and no alpha, so expected colours in the tests must be written that
  // way: "1.00,0.40,0.25".
  static std::string colour(engine::Color c);

  // Steps the tree by `seconds` in frames of `dt`, moving the clock along.
  void run(double seconds, double dt = 1.0 / 60);
  // A single step, enough for work that waits for the next frame, such as closing an answered
  // dialog.
  void frame(double dt);
  // Lets the hub's notice spacing pass.
  void quiet();

  void add_monster(const std::string& id, engine::Vector2 pos, bool dead = false, bool summoned = false);
  // The character name is derived from the account name: "ana" becomes "ana_char", at level 7.
  RemotePlayerEntity* add_player(const std::string& user, engine::Vector2 pos);
  // The key code and the physical key are separate, since some actions are bound by place on the
  // keyboard and not by the character.
  static engine::InputEvent key(int keycode, engine::KeyMods mods = {}, int physical = 0, bool echo = false);
  bool press(int keycode, engine::KeyMods mods = {}, int physical = 0, bool echo = false);
  // Number key `n` (1..8) by its place, as the skill actions are bound.
  bool press_number(int n, engine::KeyMods mods = {});
};

}  // namespace client::combat_test
