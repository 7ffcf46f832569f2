/*
 * Adapts WorldLoader to the EnvironmentLoader interface by forwarding each call to it. Nothing is
 * cached, so a caller sees the loader's current biome, suspension and markers.
 */
#include "client/world/environment/environment_loader.h"

#include "client/world/ground/world_loader.h"

namespace client {
namespace {
class WorldEnvironment final : public EnvironmentLoader {
 public:
  // Holds a plain reference and does not own the loader, so no call may be made through the view
  // after the loader is gone.
  explicit WorldEnvironment(WorldLoader& loader) : _loader(loader) {}
  engine::Node* loader_node() override { return &_loader; }
  engine::Signal<int>& biome_changed_signal() override { return _loader.biome_changed; }
  int current_biome_id() const override { return _loader.current_biome; }
  bool streaming_is_suspended() const override { return _loader.streaming_suspended; }
  const std::vector<world::WorldMarkerRecord>& marker_list() const override { return _loader.markers().list; }
  engine::Vector2 get_capital_px() const override { return _loader.get_capital_px(); }
  // The loader is itself the interior source.
  InteriorSource& interiors() override { return _loader; }
  engine::Node* get_player() const override { return _loader.get_player(); }

 private:
  WorldLoader& _loader;
};
}  // namespace

std::unique_ptr<EnvironmentLoader> world_environment(WorldLoader& loader) {
  return std::make_unique<WorldEnvironment>(loader);
}

}  // namespace client
