/*
 * Connects the skill windows to the catalogue through factories, so a window is built when its
 * factory runs, not at registration. `serving` names the interfaces a window offers besides being
 * a window. The icon service is separate: it hands out a pointer to state held by the scene tree.
 */
#include "client/windows/skills/register_skills.h"

#include <memory>

#include "client/faces/skill_icon_source.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/skills/skill_icons.h"
#include "client/windows/skills/skill_points_badge.h"
#include "client/windows/skills/skill_tree_panel.h"
#include "client/windows/skills/subclass_banner.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

void register_skills(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::SKILLS, [] {
    return WindowPart::serving<CombatPanel, SubclassChooser, SkillTreeFace>(std::make_unique<SkillTreePanel>());
  });
  catalogue.set_factory(window_id::SKILL_POINTS_BADGE, [] { return WindowPart::serving<ChatCovered>(std::make_unique<SkillPointsBadge>()); });
  catalogue.set_factory(window_id::SUBCLASS_PENDING, [] { return std::make_unique<SubclassBanner>(); });
}

void serve_skill_icons(engine::SceneTree& tree) {
  // The service doesn't own the icons, so it must not be used after the tree is gone.
  engine::services::install<SkillIconSource>(&tree.state<SkillIcons>());
}

}  // namespace client
