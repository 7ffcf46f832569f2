#pragma once
// The registry of the monsters the client shows ("MonsterManager" under the
// world scene): one MonsterEntity per monster the server announced, in the
// order they came, fed by the session hub's monster events with the map
// offset added to copies of the records; the stale sweep after a rejoin; the
// hero's monster target with click resolution and the searches that pick or
// cycle targets. It serves the HUD's views (target, nearest ally, target
// changes) and the skill warnings' caster lookup; its children sort by y.
// The searches are the target rules' (target_selector.h) over its records.
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "client/faces/monsters_face.h"
#include "client/hud/frames/boss_bar.h"
#include "client/faces/monster_manager_view.h"
#include "client/hud/frames/target_extras.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/target_selector.h"
#include "client/world/actors/telegraph_layer.h"
#include "engine/core/dict_value.h"
#include "engine/render/node_2d.h"

namespace client {

class MonsterManager : public engine::Node2D,
                       public MonsterTargetSource,
                       public MonsterManagerView,
                       public CasterLookup,
                       public BossTargetSource,
                       public MonstersFace {
 public:
  static constexpr double STALE_S = 3.0;
  static constexpr float NEAREST_RADIUS = 200.0f, NEARBY_RADIUS = 500.0f;

  MonsterManager();
  std::string_view get_class() const override { return "MonsterManager"; }

  // A record without "id" is ignored; a known id is set up again (it may
  // glide or jump), a new one gets its entity.
  void _on_spawn(const engine::Dict& record);
  // Frees the entity at the end of the frame; a targeted one clears the target.
  void _on_despawn(const std::string& id);
  // A move never changes the aggro target.
  void _on_move(const std::string& id, double x, double y, const std::string& state = "idle");
  void _on_state(const std::string& id, const std::string& state, const std::string& aggro_target);
  void _on_hp(const std::string& id, int current, int maximum);
  void _on_shield(const std::string& id, int shield);
  // After a rejoin: whatever the server does not announce again within 3 s goes.
  void _sweep_stale();
  const std::set<std::string>& stale() const { return _stale; }

  MonsterEntity* get_monster(const std::string& id) const;
  // Every registered monster, dead ones included, in registry order.
  const std::vector<MonsterEntity*>& get_all() const { return _order; }
  // The selected node, or null (also while the selected id is not registered).
  MonsterEntity* target_entity() const;
  const std::string& target_id() const override { return _target_id; }
  void for_each_mark(const std::function<void(const Mark&)>& visit) const override;
  std::optional<Mark> mark(const std::string& id) const override;
  std::optional<MonsterRef> get_target() const override;
  std::optional<BossTarget> boss_target(const std::string& id) const override;
  // Selects a monster ("" clears; an ally clears). Always emits target_changed.
  void set_target(const std::string& id);
  static bool is_ally(const MonsterEntity* monster) { return monster && monster->summoned; }
  MonsterEntity* get_monster_by_name(const std::string& name) const;

  // The nearest live non-ally strictly within the radius (registry order on ties).
  MonsterEntity* find_nearest_to(engine::Vector2 from, float radius = NEAREST_RADIUS) const;
  // Live monsters at most the radius away, nearest first.
  std::vector<MonsterEntity*> find_nearby(engine::Vector2 from, float radius = NEARBY_RADIUS,
                                          bool include_allies = false) const;
  // The nearest live ally strictly within the radius.
  MonsterEntity* find_nearest_ally_node(engine::Vector2 from, float radius = NEARBY_RADIUS) const;
  std::optional<MonsterRef> find_nearest_ally(engine::Vector2 from, float radius = ALLY_RANGE) const override;
  // The next (farther) or previous (nearer) target, wrapping; without a
  // target among them, the nearest forward and the farthest back.
  MonsterEntity* find_next_target(engine::Vector2 from, float radius = NEARBY_RADIUS) const;
  MonsterEntity* find_prev_target(engine::Vector2 from, float radius = NEARBY_RADIUS) const;
  // Monsters a tap may pick (live, not allies) with their positions.
  std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const;
  // The registry as the target rules read it, in registry order; valid
  // until the registry changes.
  TargetSelector::List target_records() const;
  // Frees every monster and forgets the target without a signal.
  void clear();

  std::optional<Caster> caster(const std::string& mob_id) const override;

  // Clicks collected during one press; the resolution runs deferred, once.
  void _on_monster_clicked(MonsterEntity* monster, engine::Vector2 point);
  void _resolve_click();
  size_t pending_clicks() const { return _pending.size(); }

  void _enter_tree() override;

 private:
  void _unregister(const std::string& id);
  MonsterEntity* at(int index) const;  // null for -1
  std::unordered_map<std::string, MonsterEntity*> _by_id;
  std::vector<MonsterEntity*> _order;
  std::string _target_id;
  std::set<std::string> _stale;
  uint64_t _sweep_serial = 0;
  std::vector<engine::Ref<MonsterEntity>> _pending;
  engine::Vector2 _pending_point;
  bool _connected = false;
};

}  // namespace client
