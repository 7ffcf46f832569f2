#pragma once
// The skill family's rows of the window catalogue (the skill tree window,
// the skill-points badge, the subclass banner), and the skill icon service
// the HUD's widgets reach.
namespace engine {
class SceneTree;
}

namespace client {

class WindowCatalogue;

void register_skills(WindowCatalogue& catalogue);
// Installs the icon service for the HUD's skill widgets (state of the tree).
void serve_skill_icons(engine::SceneTree& tree);

}  // namespace client
