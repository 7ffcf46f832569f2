#pragma once
// The one place a stand-in is made for a part that is not built yet: each
// kind the world asks for becomes its stand-in here, wired to what it needs
// from the session hub and the HUD. Replacing a stand-in by the real part
// is one line of make(). The start-up unit installs it.
#include <memory>
#include <string_view>

#include "client/world/world_social.h"
#include "engine/core/node.h"

namespace client {

class StandinWorldParts final : public engine::Node, public WorldParts {
 public:
  StandinWorldParts() : engine::Node("StandinWorldParts") {}
  std::unique_ptr<engine::Node> make(std::string_view kind) override;
};

}  // namespace client
