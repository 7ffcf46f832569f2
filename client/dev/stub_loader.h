#pragma once
// Stands in for the world loader towards the day-night and weather layers
// in developer scenes: a biome (changed only by whoever drives it), never
// inside, the markers the scene gives, the hero it is handed; no capital and
// no interiors.
#include <string>
#include <vector>

#include "client/faces/hud_place_views.h"
#include "client/world/environment/environment_loader.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client::dev {

class StubLoader : public engine::Node2D, public EnvironmentLoader, public InteriorSource {
 public:
  explicit StubLoader(int biome = 1) : engine::Node2D("StubLoader"), current_biome(biome) {}
  std::string_view get_class() const override { return "StubLoader"; }

  engine::Signal<int> biome_changed;
  int current_biome;
  bool streaming_suspended = false;
  std::vector<world::WorldMarkerRecord> markers;
  engine::Ref<engine::Node> player;

  void add_marker(std::string kind, std::string name, engine::Vector2 pos, int lv) {
    markers.push_back({std::move(kind), std::move(name), lv, pos, {}});
  }
  // Sets the biome and says so, as the world loader does on a crossing.
  void set_biome(int biome) {
    current_biome = biome;
    biome_changed.emit(biome);
  }

  // EnvironmentLoader
  engine::Node* loader_node() override { return this; }
  engine::Signal<int>& biome_changed_signal() override { return biome_changed; }
  int current_biome_id() const override { return current_biome; }
  bool streaming_is_suspended() const override { return streaming_suspended; }
  const std::vector<world::WorldMarkerRecord>& marker_list() const override { return markers; }
  engine::Vector2 get_capital_px() const override { return {}; }
  InteriorSource& interiors() override { return *this; }
  engine::Node* get_player() const override { return player.get(); }
};

}  // namespace client::dev
