#pragma once
// The layer types that act on actors and on the view: "shake", "screenfx",
// "hitstop" (forwarded to the hub), "flash", "squash", "ghost", "aura",
// "aura2", "silhouette" and "elemental". Rules in actor_layers_model.h.
#include <array>
#include <string_view>

#include "client/vfx/vfx_context.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace engine {
class Node;
class Node2D;
}  // namespace engine

namespace client::actor_layers {

inline constexpr std::array<std::string_view, 10> TYPES{"shake", "screenfx", "hitstop",    "flash",    "squash",
                                                        "ghost", "aura",     "aura2",      "silhouette", "elemental"};
inline constexpr const char* AURA_HOLDER = "VfxAura";
inline constexpr double PULSE_S = 0.2;  // the hub's pulse length

// The node a layer names by `field` ("on" or "of"): "caster", "target" or
// "impact_node"; null when absent or freed.
engine::Node2D* actor_of(const engine::Dict& L, const char* field, const char* def, const VfxContext& ctx);
// The first direct child that is a visible textured sprite or a visible
// layered character.
engine::Node2D* body_of(engine::Node* actor);
// The actor itself when it is a layered character, else its first
// descendant named "LPCCharacter".
engine::Node2D* layered_of(engine::Node* actor);

// Brightens `actor` toward `flash` and back to its rest colour over `dur`.
void flash(engine::Node2D* actor, engine::Color colour, double dur);
void squash(engine::Node2D* body, double k, double intensity);

void draw(const engine::Dict& L, const VfxContext& ctx);
void register_all();

}  // namespace client::actor_layers
