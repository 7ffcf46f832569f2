/*
 * Passes each combat moment on to the effect module that draws it and holds no state of its own.
 * Most calls hand over the layer they were given. Hits instead go through the FeedbackSink
 * service, which ImpactFx::hit tests for null: without it the body still flashes and recoils, but
 * no templates, shake or sounds follow.
 */
#include "client/combat/impact/combat_recipes_fx.h"

#include "client/combat/impact/impact_fx.h"
#include "client/vfx/feedback_sink.h"
#include "client/vfx/level_up_vfx.h"
#include "client/vfx/passive_mark.h"
#include "client/vfx/pet_fx.h"
#include "client/vfx/vfx_warmup.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"

namespace client {

void CombatRecipesFx::hit(engine::Node2D*, engine::Node2D* target, engine::Node2D* attacker, const engine::Dict& hit) {
  ImpactFx::hit(engine::services::get<FeedbackSink>(), target, attacker, hit);
}

void CombatRecipesFx::level_up(engine::Node2D* layer, engine::Node2D* node, int level, bool remote) {
  LevelUpVfx::play(layer, node, level, remote);
}

void CombatRecipesFx::passive_mark(engine::Node2D* layer, engine::Node2D* player, const std::string& element,
                                   int rank) {
  passive_mark::play(layer, player, element, rank);
}

void CombatRecipesFx::capture_zone(engine::Node2D* layer, engine::Node2D* monster, int idle_timeout_ms) {
  PetFx::zone(layer, monster, idle_timeout_ms);
}

void CombatRecipesFx::capture_result(engine::Node2D* layer, engine::Node2D* monster, bool success,
                                     const std::string& rating) {
  // The strike plays for success and failure alike; only the result depends on the outcome.
  PetFx::strike(layer, monster);
  PetFx::result(layer, monster, success, rating);
}

void CombatRecipesFx::warmup(engine::Node2D* layer, engine::Vector2 at) { VfxWarmup::run(layer, at); }

engine::Node2D* CombatRecipesFx::body_of(engine::Node2D* actor) {
  engine::Node2D* b = ImpactFx::body_of(actor);
  // Falls back to the actor, so the answer is null only when the actor is.
  return b ? b : actor;
}

}  // namespace client
