#pragma once
// The world's target (a monster, a clicked player, a party member picked on
// the desktop frames) as the touch HUD's presenter follows it: the record
// the target feed holds and its changes. The feed installs itself for this
// face while it is in the tree.
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace client {

class WorldTargetFace {
 public:
  virtual ~WorldTargetFace() = default;
  // "id", "name", "level", "kind", "rank", "elite", "hp", "max_hp"; empty when none.
  virtual const engine::Dict& target_fields() const = 0;
  // The player let the target go: the world drops it.
  virtual void release_target() = 0;

  engine::Signal<engine::Dict> fields_changed;  // every change, the empty record for none
  engine::Signal<int, int> hp_changed;          // the current target's health
};

}  // namespace client
