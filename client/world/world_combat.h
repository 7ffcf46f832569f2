#pragma once
// The world scene's running behaviour: targeting, the auto-attack loop,
// skill use by bar slot, the keyboard shortcuts the world handles itself,
// chat bubbles, the combat log and damage numbers, the hero's own plate,
// the guild badge and summon dialog, and the party members' bars.
//
// The world scene owns one WorldCombat (a child node, so its frame step and
// raw input step run with the scene) and connects the events to the public
// handlers below (each takes exactly what its source emits); the HUD hub's
// health and mana changes go to _on_health_changed / _on_mana_changed. Everything WorldCombat reaches in the scene comes through
// WorldCombatHost; the windows and social services it talks to are the small
// interfaces here, each implemented by whatever provides it (a stand-in while
// the window does not exist). Every lookup is made when a step runs, so a
// missing manager, window or hero makes that step do nothing. The rules live
// in world_combat_model.h.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/window_faces.h"
#include "client/game/skill_data_client.h"
#include "client/net/net_dispatch.h"
#include "client/world/world_combat_model.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class Control;
class HBoxContainer;
class Node2D;
}  // namespace engine

namespace client {

class HUD;
class Player;
class MonsterManager;
class MonsterEntity;
class RemotePlayerManager;
class RemotePlayerEntity;
class ChatFace;
class CombatRelevanceFace;
class GuildFace;
class PartyFace;
class PetFace;
class PlayerMenuFace;
class SkillFeedbackFace;

// The level-up effect node: plays on the target and frees itself.
class CombatLevelUpEffect {
 public:
  virtual ~CombatLevelUpEffect() = default;
  virtual void play(engine::Node* target, int new_level) = 0;
};

// The monster manager as the combat reads it. The product's form wraps the
// world's MonsterManager; tests hand in their own through the host.
class CombatMonsters {
 public:
  virtual ~CombatMonsters() = default;
  // The monster targeted now, even a dead or summoned one; null for none.
  virtual const MonsterEntity* target_entity() const = 0;
  // Read every frame, so no copies: the target may be fought (there, not
  // dead, no summoned ally); its position then.
  virtual bool fightable_target(engine::Vector2& position) const = 0;
  // The current target's id, "" for none.
  virtual const std::string& target_id() const = 0;
  virtual bool target_summoned() const = 0;
  virtual void set_target(const std::string& id) = 0;
  // The searches, within `radius` of `from`; "" for none.
  virtual std::string find_next_target(engine::Vector2 from, float radius) const = 0;
  virtual std::string find_prev_target(engine::Vector2 from, float radius) const = 0;
  virtual std::string find_nearest_to(engine::Vector2 from, float radius) const = 0;
  virtual std::string find_nearest_ally(engine::Vector2 from, float radius) const = 0;
  // Monsters a tap may pick: live and not summoned, with their positions.
  virtual std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const = 0;
  // The pet capture mark of the target: {monsterId, name, level, hpPct, speciesId}.
  virtual engine::Dict capture_record() const = 0;
};

// The remote player manager as the combat reads it (the product's form
// wraps RemotePlayerManager).
class CombatPlayers {
 public:
  virtual ~CombatPlayers() = default;
  virtual std::vector<RemotePlayerEntity*> get_all() const = 0;
  virtual RemotePlayerEntity* get_player(const std::string& username) const = 0;
  virtual void set_member_bars(const std::string& username, float hp, float mp) = 0;
};

// What the session hub and the network client do for the world's combat.
// The product's form is SessionCombatLink; tests install their own as a
// service (engine::services::get<CombatSession>() wins when present).
class CombatSession {
 public:
  virtual ~CombatSession() = default;
  virtual void attack(const std::string& target_username, const std::string& damage_type,
                      const std::string& monster_id) = 0;
  virtual void request_loot() = 0;
  virtual void request_subclass_list() = 0;
  virtual bool player_dead() const = 0;
  virtual std::string own_username() const = 0;
  virtual int staff_tag_of(const std::string& username) const = 0;
};

// Over AuthManager and NetworkClient, looked up on each call.
class SessionCombatLink : public CombatSession {
 public:
  void attack(const std::string& target_username, const std::string& damage_type,
              const std::string& monster_id) override;
  void request_loot() override;
  void request_subclass_list() override;
  bool player_dead() const override;
  std::string own_username() const override;
  int staff_tag_of(const std::string& username) const override;
};

// What the world scene gives WorldCombat. Each getter answers null when the
// node or window does not exist (now); the defaulted ones ask the services.
class WorldCombatHost {
 public:
  virtual ~WorldCombatHost() = default;

  // ---- actors and managers
  virtual Player* hero() const = 0;  // the first node of group "player"
  virtual MonsterManager* monster_manager() const = 0;
  virtual RemotePlayerManager* remote_player_manager() const = 0;
  // The HUD layer in use; receives the skill bar entries.
  virtual HUD* hud() const = 0;
  // The village statues standing in the world, for the action key.
  virtual std::vector<engine::Node2D*> statues() const = 0;

  // ---- the HUD presenter's target
  virtual void select_monster(const MonsterEntity& monster) = 0;
  virtual void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) = 0;
  virtual void clear_hud_target() = 0;
  virtual void update_target_hp(const std::string& id, int hp, int max_hp) = 0;

  // ---- windows and social services
  virtual CombatPanel* character_panel() const = 0;
  virtual CombatPanel* skill_tree_panel() const = 0;
  virtual CombatFriendsPanel* friends_panel() const = 0;
  virtual CombatPanel* guild_window() const = 0;
  virtual CombatStashWindow* stash_window() const = 0;
  virtual CombatBindTownWindow* bind_town_window() const = 0;
  virtual ChatFace* chat_window() const = 0;
  virtual PlayerMenuFace* player_context_menu() const = 0;
  virtual PartyFace* party_manager() const = 0;
  virtual GuildFace* guild_manager() const = 0;
  virtual CombatRelevanceFace* combat_relevance() const = 0;

  // ---- defaulted: the services' answers
  // The statue of `village` used by the action key: the bind-town window by
  // default; the world scene opens the touch dialogue under the touch HUD,
  // the same road a click on the statue takes.
  virtual void use_statue(const std::string& village) {
    if (CombatBindTownWindow* bind = bind_town_window()) bind->open_for_town(village);
  }
  // The managers as the combat reads them; null (the default) wraps
  // monster_manager() and remote_player_manager().
  virtual CombatMonsters* combat_monsters() const { return nullptr; }
  virtual CombatPlayers* combat_players() const { return nullptr; }
  // The screen point in world pixels through the current camera; none
  // without a camera.
  virtual std::optional<engine::Vector2> screen_to_world(engine::Vector2 screen) const;
  // UIScaleManager.typing: a text field has the focus, the virtual keyboard
  // is up, or the chat input has the focus.
  virtual bool typing() const;
  // The interface focus is on a single-line or multi-line text field.
  virtual bool text_field_focused() const;
  // Where dialogs go (the guild summon): the HUD layer in use by default.
  virtual engine::Node* dialog_layer() const;
  // A new level-up effect node, added by WorldCombat to the world; null
  // while the effect does not exist.
  virtual std::unique_ptr<engine::Node> make_level_up_effect() const { return nullptr; }
  // The guild emblem image of the code at the given size; null when there is
  // no emblem art.
  virtual std::unique_ptr<engine::Control> guild_emblem_view(const std::string& code, int size) const;
};

class WorldCombat : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "WorldCombat";
  static constexpr double LOCAL_PLATE_FIRST_S = 1.5;

  // `host` must outlive this node (the world scene is its parent).
  explicit WorldCombat(WorldCombatHost& host);
  ~WorldCombat() override;
  std::string_view get_class() const override { return "WorldCombat"; }

  // ---- entry points
  // A hotbar slot's skill (actions presenter, ability slot click, skill
  // keys): refused while the skill-use rule has it cooling; a use that went
  // out starts its cooldown there.
  void use_skill_slot(int slot);
  void _use_skill_at_slot(int slot);
  // direction 1 forward, -1 backward.
  void _cycle_target(int direction);
  void _select_nearest_target();
  // The actions presenter's world tap, in screen pixels.
  void _on_world_tapped(engine::Vector2 screen_pos);
  // The actions presenter's clear: a ground reticle is cancelled first,
  // else the monster target goes.
  void _on_target_clear_requested();
  // The hero and the actor exist and are at most TRADE_RANGE apart.
  bool _is_near(const engine::Node* actor) const;
  // The reach of the basic attack now (server value, class table, cap).
  double _basic_range() const;

  // ---- handlers the world scene connects
  void _on_damage_dealt(const Damage& damage);
  void _on_skill_list_received(const engine::Dict& skills);
  void _on_skill_used(const engine::Dict& data);
  void _on_skill_error(const std::string& skill_id, const std::string& reason);
  void _on_item_definitions_received(const engine::Dict& items);
  void _on_target_changed(const std::string& monster_id);
  void _on_monster_hp_changed(const std::string& monster_id, const int& current_hp, const int& max_hp);
  // A remote player entity (left click or tap).
  void _on_player_left_clicked(engine::Node* player);
  void _on_chat_received_bubble(const std::string& username, const std::string& text, const std::string& channel);
  void _on_chat_name_clicked(const std::string& username, const std::string& char_name);
  void _on_guild_summon(const engine::Dict& info);
  void _sync_party_bars(const engine::Dict& party);
  void _update_guild_badge();
  void _update_local_plate();
  void _spawn_level_up_effect(int new_level);
  // HUD hub health and mana changes: the own plate's ratios, then the plate.
  void _on_health_changed(const int& current, const int& maximum);
  void _on_mana_changed(const int& current, const int& maximum);

  // ---- frame and input steps
  // The auto-attack loop; runs every frame.
  void _process(double delta) override;
  // The raw input step: the world's own keys before the interface's.
  void _input(engine::InputEvent& event) override;
  // Starts the frame and input steps, and the own plate's first refresh
  // LOCAL_PLATE_FIRST_S after the first entry.
  void _enter_tree() override;

  // ---- state (read by the HUD extras and the actions presenter)
  std::vector<SkillDataClient>& server_skills() { return _server_skills; }
  const std::vector<SkillDataClient>& server_skills() const { return _server_skills; }
  double auto_timer() const { return _auto_timer; }
  const LocalBars& local_bars() const { return _local_bars; }
  const std::vector<std::string>& party_bar_users() const { return _party_bar_users; }

 private:
  CombatSession& _session();
  // The managers now (the host's views, or the wrappers over its nodes).
  CombatMonsters* _monsters() const;
  CombatPlayers* _players() const;
  SkillFeedbackFace* _feedback();
  void _found_or_none(const std::string& found);
  // The bar position a press of a skill action asks for; -1 for none.
  int _skill_key_slot(const engine::InputEvent& event) const;
  // A skill key: the bar shows the press, then the slot's skill is used.
  void _press_skill_slot(int slot);
  PetFace* _pet_controller() const;
  bool _other_window_open() const;

  WorldCombatHost& _host;
  double _auto_timer = 0.0;
  std::vector<SkillDataClient> _server_skills;
  LocalBars _local_bars;
  std::vector<std::string> _party_bar_users;
  engine::Ref<engine::HBoxContainer> _guild_badge;  // in the hero's profile, once made
  SessionCombatLink _session_link;
  mutable std::unique_ptr<CombatMonsters> _monster_link;
  mutable std::unique_ptr<CombatPlayers> _player_link;
  bool _plate_timer_started = false;
};

}  // namespace client
