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

struct FakeMonster {
  std::string id;
  engine::Vector2 pos;
  bool dead = false, summoned = false;
};

class FakeMonsters : public CombatMonsters {
 public:
  std::vector<FakeMonster> list;
  std::string target;
  std::vector<std::string> set_calls;
  // What the searches answer, and what they were asked.
  std::string next, prev, nearest, ally;
  std::vector<std::tuple<std::string, engine::Vector2, float>> searches;
  MonsterEntity entity;  // the record shown for any target

  const FakeMonster* find(const std::string& id) const {
    for (const FakeMonster& m : list)
      if (m.id == id) return &m;
    return nullptr;
  }
  const MonsterEntity* target_entity() const override { return find(target) ? &entity : nullptr; }
  bool fightable_target(engine::Vector2& position) const override {
    const FakeMonster* m = find(target);
    if (!m || m->dead || m->summoned) return false;
    position = m->pos;
    return true;
  }
  const std::string& target_id() const override { return target; }
  bool target_summoned() const override {
    const FakeMonster* m = find(target);
    return m && m->summoned;
  }
  void set_target(const std::string& id) override {
    set_calls.push_back(id);
    target = find(id) ? id : "";
  }
  std::string find_next_target(engine::Vector2 from, float r) const override { return ask("next", from, r, next); }
  std::string find_prev_target(engine::Vector2 from, float r) const override { return ask("prev", from, r, prev); }
  std::string find_nearest_to(engine::Vector2 from, float r) const override { return ask("nearest", from, r, nearest); }
  std::string find_nearest_ally(engine::Vector2 from, float r) const override { return ask("ally", from, r, ally); }
  std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const override {
    std::vector<std::pair<std::string, engine::Vector2>> out;
    for (const FakeMonster& m : list)
      if (!m.dead && !m.summoned) out.emplace_back(m.id, m.pos);
    return out;
  }
  engine::Dict capture_record() const override {
    engine::Dict r = engine::Dict::object();
    r["monsterId"] = target;
    return r;
  }

 private:
  std::string ask(const char* what, engine::Vector2 from, float r, const std::string& answer) const {
    const_cast<FakeMonsters*>(this)->searches.emplace_back(what, from, r);
    return answer;
  }
};

class FakePlayers : public CombatPlayers {
 public:
  std::vector<RemotePlayerEntity*> list;
  std::vector<std::tuple<std::string, float, float>> bars;
  std::vector<RemotePlayerEntity*> get_all() const override { return list; }
  RemotePlayerEntity* get_player(const std::string& username) const override {
    for (RemotePlayerEntity* p : list)
      if (p->username == username) return p;
    return nullptr;
  }
  void set_member_bars(const std::string& username, float hp, float mp) override { bars.emplace_back(username, hp, mp); }
};

struct FakePanel : CombatFriendsPanel {
  int toggles = 0, party_tabs = 0;
  bool visible = false;
  void toggle() override {
    ++toggles;
    visible = !visible;
  }
  bool is_visible() const override { return visible; }
  void open_party_tab() override { ++party_tabs; }
};

struct FakeStash : CombatStashWindow {
  bool visible = false;
  int toggles = 0;
  bool is_visible() const override { return visible; }
  void toggle_stash() override { ++toggles; }
};

struct FakeBindTown : CombatBindTownWindow {
  bool visible = false;
  std::vector<std::string> opened;
  bool is_visible() const override { return visible; }
  void open_for_town(const std::string& village) override { opened.push_back(village); }
};

struct FakeChat : ChatFace {
  bool visible = true, minimized = false;
  const engine::Node* node = nullptr;
  bool is_visible() const override { return visible; }
  bool chat_minimized() const override { return minimized; }
  void set_chat_minimized(bool on) override { minimized = on; }
  void open_pm(const std::string&) override {}
  const engine::Node* window_node() const override { return node; }
};

struct FakeMenu : PlayerMenuFace {
  std::vector<std::tuple<std::string, std::string, std::string, int, bool>> shown;
  void show_for_player(const std::string& u, const std::string& c, const std::string& k, int level, bool near) override {
    shown.emplace_back(u, c, k, level, near);
  }
};

struct FakeParty : PartyFace {
  engine::Dict record = engine::Dict::object();
  std::string leader;
  bool has_party() const override { return !record.empty(); }
  engine::Dict get_party() const override { return record; }
  bool is_leader(const std::string& username) const override { return username == leader; }
  std::string get_leader_char() const override { return "Lider"; }
};

struct FakeGuild : GuildFace {
  engine::Dict record = engine::Dict::object();
  std::vector<bool> answers;
  bool has_guild() const override { return !record.empty(); }
  engine::Dict guild() const override { return record; }
  int my_rank_id() const override { return engine::get_int(record, "myRankId", 99); }
  std::string rank_name(int id) const override { return id == 1 ? "Mestre" : "?"; }
  void summon_respond(bool accept) override { answers.push_back(accept); }
};

// The hero frame's column the guild badge goes into.
struct FakeProfileColumn : ProfileColumn {
  engine::Control* column = nullptr;
  engine::Control* profile_column() const override { return column; }
};

struct FakeRelevance : CombatRelevanceFace {
  std::string line = "linha";
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> parties;
  std::vector<std::tuple<std::string, std::string, std::string, int, int>> skill_asks;
  std::string damage_line(const std::string&, const std::string&, int, bool, bool, const std::string&,
                          const std::vector<std::string>& party, bool, bool) override {
    parties.push_back(party);
    return line;
  }
  std::vector<std::string> skill_lines(const std::string& caster, const std::string& target, const std::string& id,
                                       int damage, int heal, const std::string&, const std::vector<std::string>&, bool,
                                       bool) override {
    skill_asks.emplace_back(caster, target, id, damage, heal);
    return lines;
  }
};

struct FakeSession : CombatSession {
  std::vector<std::tuple<std::string, std::string, std::string>> attacks;
  int loot = 0, subclass = 0;
  bool dead = false;
  std::string username = "me";
  int staff = 0;
  void attack(const std::string& t, const std::string& kind, const std::string& id) override {
    attacks.emplace_back(t, kind, id);
  }
  void request_loot() override { ++loot; }
  void request_subclass_list() override { ++subclass; }
  bool player_dead() const override { return dead; }
  std::string own_username() const override { return username; }
  int staff_tag_of(const std::string&) const override { return staff; }
};

struct FakeFeedback : SkillFeedbackFace {
  std::vector<std::pair<std::string, std::string>> uses;
  bool targeting = false, on = true;
  int cancels = 0;
  std::map<std::string, engine::Node*> nodes;  // by target name
  struct Number {
    std::string kind;
    engine::Vector2 pos;
    std::string text;
    engine::Color color;
    bool taken;
  };
  std::vector<Number> numbers;
  bool accept = true;  // false: the hub refuses every use
  bool request_use(const std::string& skill, const std::string& target) override {
    uses.emplace_back(skill, target);
    return accept;
  }
  bool is_targeting() const override { return targeting; }
  void cancel_targeting() override {
    ++cancels;
    targeting = false;
  }
  engine::Node* target_node_of(const std::string& name, const std::string&) override {
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : it->second;
  }
  void hit_number(const std::string& kind, engine::Vector2 pos, const std::string& text, engine::Color color,
                  const std::string&, bool taken) override {
    numbers.push_back({kind, pos, text, color, taken});
  }
  bool enabled() const override { return on; }
};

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
  bool have_chat = false, have_menu = true, have_guild = true, have_friends = true, have_bind = true;
  bool is_typing = false, text_focus = false;
  std::optional<engine::Vector2> camera_world;
  std::vector<std::string> hud_calls;
  HUD* hud_layer = nullptr;
  engine::Node* summon_parent = nullptr;

  Player* hero() const override { return hero_node; }
  MonsterManager* monster_manager() const override { return nullptr; }
  RemotePlayerManager* remote_player_manager() const override { return nullptr; }
  HUD* hud() const override { return hud_layer; }
  CombatMonsters* combat_monsters() const override { return have_monsters ? const_cast<FakeMonsters*>(&monsters) : nullptr; }
  CombatPlayers* combat_players() const override { return have_players ? const_cast<FakePlayers*>(&players) : nullptr; }
  void select_monster(const MonsterEntity&) override { hud_calls.push_back("monster"); }
  void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) override {
    hud_calls.push_back("entity " + id + " " + name + " " + std::to_string(level) + " " + kind);
  }
  void clear_hud_target() override { hud_calls.push_back("clear"); }
  void update_target_hp(const std::string& id, int hp, int max) override {
    hud_calls.push_back("hp " + id + " " + std::to_string(hp) + "/" + std::to_string(max));
  }
  CombatPanel* character_panel() const override { return const_cast<FakePanel*>(&character); }
  CombatPanel* skill_tree_panel() const override { return const_cast<FakePanel*>(&skills); }
  CombatFriendsPanel* friends_panel() const override { return have_friends ? const_cast<FakePanel*>(&friends) : nullptr; }
  CombatPanel* guild_window() const override { return have_friends ? const_cast<FakePanel*>(&guild_win) : nullptr; }
  CombatStashWindow* stash_window() const override { return const_cast<FakeStash*>(&stash); }
  CombatBindTownWindow* bind_town_window() const override { return have_bind ? const_cast<FakeBindTown*>(&bind) : nullptr; }
  std::vector<engine::Node2D*> statue_nodes;
  std::vector<engine::Node2D*> statues() const override { return statue_nodes; }
  // The world scene's own road for a used statue (the touch dialogue).
  bool own_statue_road = false;
  std::vector<std::string> statues_used;
  void use_statue(const std::string& village) override {
    if (own_statue_road) statues_used.push_back(village);
    else WorldCombatHost::use_statue(village);
  }
  ChatFace* chat_window() const override { return have_chat ? const_cast<FakeChat*>(&chat) : nullptr; }
  PlayerMenuFace* player_context_menu() const override { return have_menu ? const_cast<FakeMenu*>(&menu) : nullptr; }
  PartyFace* party_manager() const override { return const_cast<FakeParty*>(&party); }
  GuildFace* guild_manager() const override { return have_guild ? const_cast<FakeGuild*>(&guild) : nullptr; }
  CombatRelevanceFace* combat_relevance() const override { return const_cast<FakeRelevance*>(&relevance); }
  std::optional<engine::Vector2> screen_to_world(engine::Vector2 screen) const override {
    if (!camera_world) return std::nullopt;
    return *camera_world + screen;
  }
  engine::Node* dialog_layer() const override { return summon_parent; }
  bool typing() const override { return is_typing; }
  bool text_field_focused() const override { return text_focus; }
};

// The physical keys the game table binds to the target actions.
constexpr int SCAN_TAB = 43, SCAN_T = 23;

struct TargetActions {
  TargetActions() {
    engine::InputMap& map = engine::input_map();
    for (const char* a : {"target_next", "target_prev", "target_nearest"})
      if (!map.has_action(a)) map.add_action(a);
    map.action_erase_events("target_next");
    map.action_erase_events("target_prev");
    map.action_erase_events("target_nearest");
    map.action_add_event("target_next", engine::InputBinding::physical_key(SCAN_TAB));
    map.action_add_event("target_prev", engine::InputBinding::physical_key(SCAN_TAB, {true}));
    map.action_add_event("target_nearest", engine::InputBinding::physical_key(SCAN_T));
  }
  ~TargetActions() {
    for (const char* a : {"target_next", "target_prev", "target_nearest"}) engine::input_map().erase_action(a);
  }
};

// The world: root → "World" → hero "Player" and the combat node.
class CombatRig {
 public:
  test::SkillKeys skill_keys;
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  FakeHost host;
  FakeSession session;
  FakeFeedback feedback;
  engine::services::Scoped<CombatSession> session_guard{&session};
  engine::services::Scoped<SkillFeedbackFace> feedback_guard{&feedback};
  HUDManager* hub = nullptr;
  engine::Node2D* world = nullptr;
  Player* hero = nullptr;
  WorldCombat* combat = nullptr;
  std::vector<std::string> notices;  // "text|r,g,b"
  std::vector<std::string> battle;

  CombatRig() {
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
  ~CombatRig() {
    tree.get_root()->free_children();
    engine::clear_deferred();
  }

  static std::string colour(engine::Color c) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f,%.2f,%.2f", c.r, c.g, c.b);
    return b;
  }

  // Steps the tree by `seconds` in frames of `dt`, moving the clock along.
  void run(double seconds, double dt = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      clock.advance_usec(uint64_t(dt * 1e6));
      tree.step(dt);
    }
  }
  void frame(double dt) {
    clock.advance_usec(uint64_t(dt * 1e6));
    tree.step(dt);
  }
  // Lets the hub's notice spacing pass.
  void quiet() { clock.advance_msec(1000); }

  void add_monster(const std::string& id, engine::Vector2 pos, bool dead = false, bool summoned = false) {
    host.monsters.list.push_back({id, pos, dead, summoned});
  }
  RemotePlayerEntity* add_player(const std::string& user, engine::Vector2 pos) {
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
  static engine::InputEvent key(int keycode, engine::KeyMods mods = {}, int physical = 0, bool echo = false) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.echo = echo;
    e.keycode = keycode;
    e.physical = physical;
    e.mods = mods;
    return e;
  }
  bool press(int keycode, engine::KeyMods mods = {}, int physical = 0, bool echo = false) {
    engine::InputEvent e = key(keycode, mods, physical, echo);
    combat->_input(e);
    return e.handled;
  }
  // Number key `n` (1..8) by its place, as the skill actions are bound.
  bool press_number(int n, engine::KeyMods mods = {}) {
    return press('0' + n, mods, test::SkillKeys::SCAN_1 + n - 1);
  }
};

}  // namespace client::combat_test
