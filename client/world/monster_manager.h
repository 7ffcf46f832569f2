#pragma once
// The world's monsters as the HUD reads them, until the world's actors
// exist: one entity record per monster the server announced, kept current
// from the session hub's monster events, and the one monster targeted.
#include <map>
#include <optional>
#include <string>

#include "client/hud/monster_manager_view.h"
#include "client/hud/target_extras.h"
#include "client/hud/target_model.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

struct MonsterEntity {
  std::string id, monster_name, template_id;
  int level = 1;
  std::string rank = "normal";
  bool is_elite = false;
  std::string state = "idle";
  int current_hp = -1, max_hp = -1;
  double x = 0, y = 0;

  // From a monster record; a record without "id" gives nothing.
  static std::optional<MonsterEntity> from_record(const engine::Dict& record);
  TargetMonster as_target() const;
};

class MonsterManager : public engine::Node, public MonsterTargetSource, public MonsterManagerView {
 public:
  MonsterManager();
  std::string_view get_class() const override { return "MonsterManager"; }

  // A known id updates its entity; a record without "id" is skipped.
  void _on_spawn(const engine::Dict& record);
  // Frees the entity; a targeted one clears the target.
  void _on_despawn(const std::string& id);
  void on_hp(const std::string& id, int current, int maximum);
  void on_state(const std::string& id, const std::string& state);

  const MonsterEntity* get_monster(const std::string& id) const;
  // The targeted entity, or null.
  const MonsterEntity* target_entity() const;
  std::optional<MonsterRef> get_target() const override;
  // These records carry no summoned monsters: no ally is ever near.
  std::optional<MonsterRef> find_nearest_ally(engine::Vector2, float = ALLY_RANGE) const override { return std::nullopt; }
  // An unknown id targets nothing. Raises target_changed on a change.
  void set_target(const std::string& id);
  const std::map<std::string, MonsterEntity>& get_all() const { return _monsters; }

  void _enter_tree() override;

 private:
  std::map<std::string, MonsterEntity> _monsters;
  std::string _target;
  bool _connected = false;
};

}  // namespace client
