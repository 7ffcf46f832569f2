#pragma once
// The other players the server announces near the hero: each spawn is
// queued and created nearest first under the frame budget's "players",
// then fed moves, deaths, guild and party lines, staff tags, member bars
// and javelin leaps; players the server stops confirming after a resumed
// session are swept. The world's node "World/RemotePlayerManager".
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/faces/player_spawn_queue.h"
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace client {

class RemotePlayerEntity;
struct PlayerSpawn;

namespace remote_player {
inline constexpr const char* MANAGER_NAME = "RemotePlayerManager";
inline constexpr const char* LEAP_SKILL = "lancer_javelin_leap";
inline constexpr float LEAP_MIN_PX = 40.0f;
inline constexpr double STALE_SWEEP_S = 3.0;
inline constexpr const char* TOMB_NAME = "Tomb";
inline constexpr const char* TOMB_TEXT = "\u271D";
inline constexpr int TOMB_FONT = 22;
inline constexpr engine::Vector2 TOMB_POS{-10.0f, -50.0f};
inline constexpr float DEAD_ALPHA = 0.6f;
}  // namespace remote_player

// A spawn waiting for its entity, in raw server coordinates.
struct PendingPlayer {
  std::string username, char_name;
  double x = 0, y = 0;
  std::string klass;
  int level = 1;
  std::string subclass_id;
  engine::Dict look = engine::Dict::object();
};

// The index of the pending entry to create next: the nearest to `hero`
// (squared distance, ties keep the earlier), or 0 without a hero.
size_t nearest_pending(const std::vector<PendingPlayer>& pending, const engine::Vector2* hero, engine::Vector2 offset);

class RemotePlayerManager : public engine::Node2D, public PlayerSpawnQueue {
 public:
  RemotePlayerManager();
  ~RemotePlayerManager() override;
  std::string_view get_class() const override { return "RemotePlayerManager"; }

  engine::Signal<RemotePlayerEntity*> player_right_clicked;
  engine::Signal<RemotePlayerEntity*> player_left_clicked;

  void _on_spawn(const std::string& username, const std::string& char_name, double x, double y,
                 const std::string& klass, int level, const std::string& subclass_id = "",
                 const engine::Dict& look = engine::Dict::object());
  void _on_spawn_record(const PlayerSpawn& spawn);
  void _on_move(const std::string& username, double x, double y, const std::string& anim, const std::string& dir);
  void _on_despawn(const std::string& username);
  void _on_guild(const std::string& username, const engine::Dict& info);
  void _on_dead_changed(const std::string& username, bool dead);
  void _apply_staff(const std::string& username, int tag);
  void _on_subclass(const std::string& username, const std::string& id, const std::string& name);
  void _on_skill_cast_leap(const engine::Dict& cast);
  void _on_world_rejoined(const engine::Dict& character);
  void _on_item_definitions_received(const engine::Dict& items);

  RemotePlayerEntity* get_player(const std::string& username) const;
  // Live entities, in creation order.
  std::vector<RemotePlayerEntity*> get_all() const;
  void update_player_level(const std::string& username, int level);
  // Ratios 0..1, or -1 to hide a bar.
  void set_member_bars(const std::string& username, float hp, float sp);
  // Frees every entity; guild info, bars and stale marks stay.
  void clear();

  size_t pending_count() const override { return _pending.size(); }
  const std::vector<PendingPlayer>& pending() const { return _pending; }
  const std::set<std::string>& stale_marks() const { return _stale; }
  const engine::Dict* guild_info(const std::string& username) const;
  const std::pair<float, float>* bars(const std::string& username) const;
  bool holds_dead(const std::string& username) const { return _held_dead.count(username) > 0; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _create(PendingPlayer p);
  void _apply_guild(RemotePlayerEntity& e);
  void _apply_bars(RemotePlayerEntity& e);
  void _apply_dead(RemotePlayerEntity& e, bool dead);
  void _sweep();
  engine::Vector2 _offset() const;
  const engine::Vector2* _hero_pos(engine::Vector2& out) const;

  std::unordered_map<std::string, engine::Ref<RemotePlayerEntity>> _registry;
  std::vector<std::string> _order;
  std::vector<PendingPlayer> _pending;
  std::unordered_map<std::string, std::pair<float, float>> _bars;
  std::unordered_map<std::string, engine::Dict> _guild;
  std::unordered_map<std::string, bool> _held_dead;
  std::set<std::string> _stale;
  bool _connected = false;
};

}  // namespace client
