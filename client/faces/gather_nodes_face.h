#pragma once
// The resource nodes around the hero as the gathering minigame reads them.
// The world's node layer serves it; the world scene installs it as a service.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace client {

class GatherNodesFace {
 public:
  static constexpr const char* FACE = "GatherNodesFace";
  struct Spot {
    std::string id, kind, name;
    int tier = 1;
  };
  virtual ~GatherNodesFace() = default;
  // The nearest node that is not empty strictly within `max` px of the hero;
  // none without a hero or a node.
  virtual std::optional<Spot> nearest_spot(float max) = 0;
  // Where the listed node of that id stands in the world; none when unlisted.
  virtual std::optional<engine::Vector2> spot_position(const std::string& id) const = 0;
  // A world point on the screen, through the layer's last canvas transform.
  virtual engine::Vector2 to_screen(engine::Vector2 world) const = 0;
};

}  // namespace client
