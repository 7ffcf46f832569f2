/*
 * Adds the day-night and weather layers as children of the loader's parent.
 */
#include "client/world/environment/environment_nodes.h"

#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "client/world/ground/world_loader.h"

namespace client {

bool add_environment_nodes(WorldLoader& loader, engine::Camera2D* camera) {
  engine::Node* parent = loader.get_parent();
  if (!parent) return false;
  // Each layer is looked up separately, so a repeated call adds just the absent one and leaves an
  // existing layer's camera and loader alone.
  if (!parent->get_first_child_of<DayNight>()) {
    auto* dn = parent->add_child<DayNight>();
    dn->camera = camera;
    dn->attach_loader(&loader);
  }
  if (!parent->get_first_child_of<WeatherSystem>()) {
    auto* w = parent->add_child<WeatherSystem>();
    w->camera = camera;
    w->attach_loader(&loader);
  }
  return true;
}

}  // namespace client
