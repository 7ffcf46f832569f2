/*
 * Links the world scene's combat feedback to services that already run: the session hub for skill
 * use, the HUD hub for hit text, and the scene tree for finding nodes. Nothing is kept between
 * calls but the tree, so bar, hubs and monsters are looked up afresh each time and may be absent.
 */
#include "client/hud/skill_feedback.h"

#include "client/hud/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/hud/monster_manager_view.h"
#include "client/session/auth_manager.h"
#include "client/util/node_cache.h"
#include "engine/core/scene_tree.h"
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
  // A slot with 0.04 s left lets the use through, one with 0.06 s refuses it. A skill on no slot
  // is sent without a cooldown check.
  if (slot && slot->cooldown_remaining() > COOLING_S) return false;
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return false;
  auth->use_skill(skill_id, target_id);
  // The cooldown starts once the use is handed over, without waiting for a reply, so a quick
  // second press is refused.
  if (slot) slot->start_cooldown(slot->ability()->cooldown);
  return true;
}

engine::Node* SkillFeedbackStandin::target_node_of(const std::string& target_name, const std::string& target_id) {
  auto* hub = engine::services::get<HUDManager>();
  if (!target_name.empty() && hub && target_name == hub->player_name)
    return _tree.get_first_node_in_group("player");
  // An id that finds no monster falls through to the search by name.
  if (!target_id.empty())
    if (auto* monsters = dynamic_cast<engine::Node*>(MonsterManagerView::find(_tree)))
      if (engine::Node* n = monsters->find_child(target_id, false)) return n;
  if (!target_name.empty())
    if (engine::Node* scene = _tree.current_scene()) return scene->find_child(target_name, true);
  return nullptr;
}

void SkillFeedbackStandin::hit_number(const std::string&, engine::Vector2 position, const std::string& text,
                                      engine::Color color, const std::string& attacker, bool taken) {
  auto* hub = engine::services::get<HUDManager>();
  if (!hub || !hub->damage_visible(attacker, taken)) return;
  hub->show_combat_text(_tree.current_scene(), position, text, color);
}

}  // namespace client
