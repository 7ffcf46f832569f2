#pragma once
// The target as the HUD presenter hands it to the target frame: one record
// (empty for none) and its health. The presenter of the UI router takes
// this role once it exists; until then this plain holder is the service.
#include <optional>
#include <string>

#include "client/faces/world_target_face.h"
#include "client/hud/frames/target_model.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

struct TargetRecord {
  engine::Dict fields = engine::Dict::object();  // "id", "name", "level", "kind", "hp", "max_hp", ...
  std::optional<TargetMonster> monster;            // monsters only
  bool empty() const { return fields.empty() && !monster; }
};

class TargetFeed : public engine::Node, public WorldTargetFace {
 public:
  TargetFeed() : engine::Node("TargetFeed") {}
  std::string_view get_class() const override { return "TargetFeed"; }

  void select_monster(const TargetMonster& m);
  void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind, int hp = -1,
                     int max_hp = -1);
  void clear_target();
  // Raises target_hp_changed only for the current target's id.
  void update_hp(const std::string& id, int hp, int max_hp);
  // The player let the target go: cleared, then target_released.
  void release_target() override;
  const TargetRecord& record() const { return _record; }
  const engine::Dict& target_fields() const override { return _record.fields; }
  std::string current_id() const;

  engine::Signal<TargetRecord> target_changed;
  engine::Signal<int, int> target_hp_changed;
  engine::Signal<> target_released;

 protected:
  void _enter_tree() override;

 private:
  void _announce();
  TargetRecord _record;
};

}  // namespace client
