#pragma once
// What the day-night and weather layers read of the world loader: the biome
// and its changes, whether streaming is suspended (inside a building), the
// map markers and the capital, the interiors' signals and floor records,
// and the hero. The world loader answers through world_environment(); a
// developer scene's stand-in answers for itself.
#include <memory>
#include <vector>

#include "client/faces/hud_place_views.h"
#include "client/world/ground/world_markers.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
}

namespace client {

class WorldLoader;

class EnvironmentLoader {
 public:
  virtual ~EnvironmentLoader() = default;
  // The node whose life bounds this view: once it is freed the layers stop
  // asking.
  virtual engine::Node* loader_node() = 0;
  virtual engine::Signal<int>& biome_changed_signal() = 0;
  virtual int current_biome_id() const = 0;
  virtual bool streaming_is_suspended() const = 0;
  virtual const std::vector<world::WorldMarkerRecord>& marker_list() const = 0;
  // (0, 0) when the map has no capital.
  virtual engine::Vector2 get_capital_px() const = 0;
  // Its interior signals and floor records.
  virtual InteriorSource& interiors() = 0;
  virtual engine::Node* get_player() const = 0;
};

// The world loader seen as an environment loader (it outlives the view only
// as long as the loader lives; loader_node() says which).
std::unique_ptr<EnvironmentLoader> world_environment(WorldLoader& loader);

}  // namespace client
