/*
 * Spawns a floating number in the current scene for hits that the HUD manager reports as visible
 * for that attacker and direction. Without a HUD manager or a tree, nothing is drawn.
 */
#include "client/app/app_skill_feedback.h"

#include "client/hud/hud_manager.h"
#include "client/vfx/vfx_number.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

void AppSkillFeedback::hit_number(const std::string& kind, engine::Vector2 position, const std::string& text,
                                  engine::Color color, const std::string& attacker, bool taken) {
  auto* hub = engine::services::get<HUDManager>();
  engine::SceneTree* t = get_tree();
  if (!hub || !t || !hub->damage_visible(attacker, taken)) return;
  // An empty kind is drawn as "dmg"; others pass unchanged.
  FloatingNumber::spawn(t->current_scene(), position, text, color, kind.empty() ? "dmg" : kind);
}

}  // namespace client
