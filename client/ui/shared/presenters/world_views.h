#pragma once
// What the presenters read of the world scene's nodes and of the services
// that are not built yet. Each is owned here and implemented by the node or
// service itself; a presenter finds the node by name (or group, or as a
// service) and answers neutral values when there is none.
#include <string>
#include <vector>

#include "client/game/skill_data_client.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

// The world scene root ("World"): its list of server skills.
class ServerSkillsView {
 public:
  virtual ~ServerSkillsView() = default;
  virtual const std::vector<SkillDataClient>& server_skills() const = 0;
};

// A monster entity as the target frames read it.
class MonsterView {
 public:
  virtual ~MonsterView() = default;
  virtual std::string monster_id() const = 0;
  virtual std::string monster_name() const = 0;
  virtual int level() const = 0;
  virtual std::string rank() const { return "normal"; }
  virtual bool is_elite() const { return false; }
  virtual int current_hp() const = 0;
  virtual int max_hp() const = 0;
  virtual std::string state() const = 0;
};

// "PotionSlots": kind 0 health, 1 mana.
class PotionSlotsView {
 public:
  virtual ~PotionSlotsView() = default;
  virtual int potion_count(int kind) const = 0;
  virtual void use_potion(int kind) = 0;
};

// The first node of the group "quick_use_bar".
class QuickUseBarView {
 public:
  virtual ~QuickUseBarView() = default;
  virtual void use_slot(int i) = 0;
  // "potion", "bait", "food" or "" for an item the bar does not take.
  virtual std::string quick_kind(const engine::Dict& item) const = 0;
  virtual bool assign(int slot, const engine::Dict& item) = 0;
};

// The local player (group "player").
class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual engine::Vector2 position() const = 0;
  virtual engine::Vector2 velocity() const = 0;
  virtual std::string direction() const = 0;
};

// "ChatWindow", the desktop chat.
class ChatWindowView {
 public:
  virtual ~ChatWindowView() = default;
  virtual void open_pm(const std::string& name) = 0;
};

// "GuildManager".
class GuildManagerView {
 public:
  virtual ~GuildManagerView() = default;
  virtual bool has_guild() const = 0;
  virtual engine::Dict guild() const = 0;
  virtual bool loaded() const = 0;
  virtual engine::Dict pending_invites() const = 0;
  virtual engine::Dict chat_log() const = 0;
  virtual bool can(const std::string& permission) const = 0;
  virtual bool is_leader() const = 0;
  virtual std::string rank_name(int rank_id) const = 0;
  virtual void send_chat(const std::string& text) = 0;
  virtual void invite(const std::string& user) = 0;
  virtual void request_info() = 0;
  virtual void create(const std::string& name) = 0;
  virtual void respond_invite(const engine::Dict& guild_id, bool accept) = 0;
  virtual void leave() = 0;
  virtual void kick(const std::string& user, const std::string& reason) = 0;
  virtual void set_rank(const std::string& user, int rank_id) = 0;
  virtual void save_ranks(const engine::Dict& ranks) = 0;
  virtual void set_notice(const std::string& title, const std::string& text) = 0;
  virtual void set_emblem(const std::string& code) = 0;
  virtual void skill_up(const std::string& skill_id) = 0;
  virtual void skill_use(const std::string& skill_id) = 0;
  virtual void skill_reset() = 0;
  virtual void disband() = 0;
  virtual void transfer_leader(const std::string& user) = 0;

  engine::Signal<> changed;
  engine::Signal<std::string> error_received;
  engine::Signal<engine::Dict> chat_received;
  engine::Signal<engine::Dict> invite_received;
};

// "FriendsManager".
class FriendsManagerView {
 public:
  virtual ~FriendsManagerView() = default;
  virtual engine::Dict get_friends() const = 0;
  engine::Signal<engine::Dict> friends_changed;
  engine::Signal<engine::Dict> friend_added;
  engine::Signal<std::string> friend_removed;
  engine::Signal<std::string, bool> friend_online_changed;
  engine::Signal<std::string> error_received;
};

// "PartyManager".
class PartyManagerView {
 public:
  virtual ~PartyManagerView() = default;
  virtual bool has_party() const = 0;
  virtual engine::Dict get_party() const = 0;
  virtual engine::Dict get_members() const = 0;
  virtual bool is_leader(const std::string& user) const = 0;
  engine::Signal<engine::Dict> party_changed;
  engine::Signal<std::string, int, int, int, int> member_hp_changed;  // user, hp, max hp, mp, max mp
  engine::Signal<std::string> error_received;
};

// The staff command client (a service).
class StaffClientView {
 public:
  virtual ~StaffClientView() = default;
  virtual bool has_role() const = 0;
  virtual void toggle_panel() = 0;
  virtual void remember_line(const std::string& line) = 0;
  virtual void note_chat_cmd() = 0;
};

// The quest client (a service).
class QuestClientView {
 public:
  virtual ~QuestClientView() = default;
  virtual engine::Dict quests() const = 0;
  virtual std::string npc_name(const std::string& npc_id) const = 0;
  virtual engine::Dict completed() const = 0;
  virtual engine::Dict tracked() const = 0;
  engine::Signal<engine::Dict> tracked_changed;
  engine::Signal<std::string, std::string> track_failed;  // reason, quest id
};

}  // namespace client
