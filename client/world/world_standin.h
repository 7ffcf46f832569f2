#pragma once
// The in-game scene's place holder ("scenes/world/world") until the world
// exists: a scene named "World" with a "Player" where the chosen hero
// stands, and an empty map that is built at once and holds no NPCs, so
// entering the world runs the loading overlay to its end. Its HUD layer
// holds the potion slots, the quick-use bar and the loot feed.
#include "client/hud/outdoor_npcs_view.h"
#include "client/hud/world_loader_view.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class WorldStandin : public engine::Node2D {
 public:
  static constexpr const char* SCENE = "scenes/world/world";
  static constexpr int HUD_LAYER = 10;
  static constexpr engine::Vector2 LOOT_FEED_AT{940, 80};
  WorldStandin();
  std::string_view get_class() const override { return "WorldStandin"; }
};

// Nothing to stream: the view is always complete.
class EmptyWorldLoader : public engine::Node, public WorldLoaderView {
 public:
  EmptyWorldLoader();
  double view_progress(engine::Vector2) const override { return 1.0; }
  bool map_data_missing() const override { return false; }
  int chunk_expected() const override { return 0; }
  int chunk_missing() const override { return 0; }
  void notify_teleport(engine::Vector2) override {}
};

// No NPCs to place: settled from the start.
class EmptyOutdoorNpcs : public engine::Node, public OutdoorNpcsView {
 public:
  EmptyOutdoorNpcs();
  bool is_settled() const override { return true; }
  std::pair<int, int> progress() const override { return {0, 0}; }
  void expect_answer() override {}
  void poke() override {}
};

void register_world_standin(engine::SceneRegistry& registry);

}  // namespace client
