/*
 * Puts the day-night and weather builders into the tree's factory table. Nothing is built at
 * registration: each builder runs later with the loader and camera it is given, and returns null
 * when that loader is not a WorldLoader.
 */
#include "client/app/app_environment.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "client/combat/world_attach.h"
#include "client/net/network_client.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

namespace {

// The open rifts the network client publishes (id → [x, y]).
std::vector<engine::Vector2> published_rifts() {
  std::vector<engine::Vector2> out;
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return out;
  // Missing or non-object metadata gives an empty list. Entries that are not at least two numbers
  // are skipped: {"a": [3, 4], "b": [5]} yields the single point (3, 4).
  const engine::Dict rifts = net->get_meta(NetworkClient::RIFTS_META);
  if (!rifts.is_object()) return out;
  for (auto it = rifts.begin(); it != rifts.end(); ++it) {
    const engine::Dict& p = it.value();
    if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
      out.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return out;
}

template <class T>
WorldEnvFactories::Factory make() {
  return [](engine::Node* loader, engine::Camera2D* camera) -> std::unique_ptr<engine::Node> {
    auto* world = dynamic_cast<WorldLoader*>(loader);
    if (!world) return nullptr;
    auto node = std::make_unique<T>();
    node->camera = engine::Ref<engine::Camera2D>(camera);
    // Compiled for the weather alone, so DayNight needs no rifts member. The function itself is
    // handed over, not its result, so each call reads the rifts published by then.
    if constexpr (std::is_same_v<T, WeatherSystem>) node->rifts = published_rifts;
    // Comes last, so the camera and the rift source are already set when the node meets its
    // loader.
    node->attach_loader(world);
    return node;
  };
}

}  // namespace

void register_environment(engine::SceneTree& tree) {
  WorldEnvFactories& table = WorldEnvFactories::of(tree);
  table.set(WorldEnvFactories::DAY_NIGHT, make<DayNight>());
  table.set(WorldEnvFactories::WEATHER, make<WeatherSystem>());
}

}  // namespace client
