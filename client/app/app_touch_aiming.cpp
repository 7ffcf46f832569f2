/*
 * Passes aiming queries, finger positions and the final confirm or cancel to the combat-feedback
 * hub registered at the time of each call; without one, updates are dropped.
 */
#include "client/app/app_touch_aiming.h"

#include "client/faces/skill_feedback_face.h"
#include "engine/core/services.h"

namespace client {

bool AppTouchAiming::is_targeting() const {
  auto* hub = engine::services::get<SkillFeedbackFace>();
  return hub && hub->is_targeting();
}

void AppTouchAiming::update_touch_targeting(engine::Vector2 screen_pos) {
  if (auto* hub = engine::services::get<SkillFeedbackFace>()) hub->update_touch_targeting(screen_pos);
}

void AppTouchAiming::end_touch_targeting(bool confirm) {
  if (auto* hub = engine::services::get<SkillFeedbackFace>()) hub->end_touch_targeting(confirm);
}

}  // namespace client
