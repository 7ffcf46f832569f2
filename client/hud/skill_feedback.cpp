#include "client/hud/skill_feedback.h"

#include "client/hud/ability_bar.h"
#include "client/session/auth_manager.h"
#include "client/util/node_cache.h"
#include "engine/core/services.h"

namespace client {

bool SkillFeedbackStandin::request_use(const std::string& skill_id, const std::string& target_id) {
  AbilitySlot* slot = nullptr;
  if (auto* bar = NodeCache::find<AbilityBar>(_tree, AbilityBar::NODE_NAME))
    for (AbilitySlot* s : bar->_get_slots())
      if (s->ability() && s->ability()->id == skill_id) {
        slot = s;
        break;
      }
  if (slot && slot->cooldown_remaining() > COOLING_S) return false;
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return false;
  auth->use_skill(skill_id, target_id);
  if (slot) slot->start_cooldown(slot->ability()->cooldown);
  return true;
}

}  // namespace client
