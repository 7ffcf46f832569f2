/*
 * Marks a level-up with one floating gold text 60 units above the actor, such as "Nível 5!", and
 * nothing when layer or actor is null.
 */
#include "client/combat/combat_recipes.h"

#include "client/tokens/palette.h"
#include "client/vfx/vfx_number.h"
#include "engine/render/node_2d.h"

namespace client {

void CombatRecipesStandin::level_up(engine::Node2D* layer, engine::Node2D* node, int level, bool) {
  if (!layer || !node) return;
  FloatingNumber::spawn(layer, node->get_global_position() + engine::Vector2(0, -60),
                        "Nível " + std::to_string(level) + "!", Palette::GOLD_BRIGHT, "crit", 1.3);
}

}  // namespace client
