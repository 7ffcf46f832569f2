#pragma once
// What the character builder needs of the silhouette aura of the visual
// effects: attach an aura to a host, and drop the host's ambient
// (priority-1) aura. The host keeps its current aura's options under
// "_silhouette_aura" and a pending ambient request under "_aura_ambient".
// The effects provide it as a service; without one no aura is drawn.
#include "engine/core/node.h"
#include "engine/core/dict_value.h"

namespace client {

class SilhouetteAura {
 public:
  virtual ~SilhouetteAura() = default;
  // `options`: "core", "edge" (colour strings), "style", "prio", "density",
  // "radius", "rise", "alpha".
  virtual void attach(engine::Node& host, const engine::Dict& options, double duration_s) = 0;
  virtual void remove_ambient(engine::Node& host) = 0;
};

}  // namespace client
