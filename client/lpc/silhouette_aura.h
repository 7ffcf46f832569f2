#pragma once
// What the character builder needs of the silhouette aura of the visual
// effects: attach an aura to a host, and drop the host's ambient
// (priority-1) aura. The host keeps its current aura's options under
// "_silhouette_aura" and a pending ambient request under "_aura_ambient".
// Until the effects provide it, SilhouetteAuraStandIn answers: it records the
// requests and keeps those values on the host.
#include <string>
#include <vector>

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

class SilhouetteAuraStandIn : public SilhouetteAura {
 public:
  struct Request {
    engine::Dict options;
    double duration_s;
  };
  std::vector<Request> requests;

  void attach(engine::Node& host, const engine::Dict& options, double duration_s) override;
  void remove_ambient(engine::Node& host) override;

  // The one the builder uses while no aura service is installed.
  static SilhouetteAuraStandIn& shared();
};

}  // namespace client
