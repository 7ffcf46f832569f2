#pragma once
// The layer types that act on actors and on the view: "shake", "screenfx",
// "hitstop" (forwarded to the hub), "flash", "squash", "ghost", "aura",
// "aura2", "silhouette" and "elemental". Rules in actor_layers_model.h.
#include <array>
#include <functional>
#include <string_view>

#include "client/vfx/vfx_context.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/easing.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class Node2D;
class Tween;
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
// The actor itself when it is a layered character, else the first layered
// character below it.
engine::Node2D* layered_of(engine::Node* actor);

// Brightens `actor` toward `flash` and back to its rest colour over `dur`.
void flash(engine::Node2D* actor, engine::Color colour, double dur);
void squash(engine::Node2D* body, double k, double intensity);

// How a counted flash runs: the node's marks for its rest colour and for the
// flashes under way, the seconds it holds its colour (no hold step below 0)
// and the fade back.
struct FlashSteps {
  const char* rest_mark;
  const char* count_mark;
  double hold = -1;
  double fade = 0.12;
  engine::Trans trans = engine::Trans::LINEAR;
  engine::Ease ease = engine::Ease::IN_OUT;
};
// Tints `actor` to what `hot` makes of its rest colour, then fades it back.
// Flashes that overlap are counted on the node, so each starts from the true
// rest colour and only the last one to end puts it back.
void counted_flash(engine::Node2D* actor, const FlashSteps& steps, const std::function<engine::Color(engine::Color)>& hot);
// Sets a vector of `node` (through `apply`) to `from` and tweens it back to
// `rest` over `seconds`, overshooting a little as it settles.
engine::Ref<engine::Tween> spring_back(engine::Node2D* node, void (*apply)(engine::Node2D&, engine::Vector2),
                                       engine::Vector2 from, engine::Vector2 rest, double seconds);

void draw(const engine::Dict& L, const VfxContext& ctx);
void register_all();

}  // namespace client::actor_layers
