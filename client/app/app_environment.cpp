#include "client/app/app_environment.h"

#include <memory>

#include "client/combat/world_attach.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/scene_tree.h"

namespace client {

namespace {

template <class T>
WorldEnvFactories::Factory make() {
  return [](engine::Node* loader, engine::Camera2D* camera) -> std::unique_ptr<engine::Node> {
    auto* world = dynamic_cast<WorldLoader*>(loader);
    if (!world) return nullptr;
    auto node = std::make_unique<T>();
    node->camera = engine::Ref<engine::Camera2D>(camera);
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
