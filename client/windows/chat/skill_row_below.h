#pragma once
// The skill row the chat and its feed keep clear of at the bottom of the
// screen: null while it is hidden or out of the tree.
#include "client/hud/bars/ability_bar.h"
#include "engine/core/services.h"

namespace client {

inline const engine::Control* shown_skill_row() {
  const AbilityBar* bar = engine::services::get<AbilityBar>();
  return bar && bar->is_inside_tree() && bar->is_visible_in_tree() ? bar : nullptr;
}

}  // namespace client
