#include "client/player/health_component.h"

#include <algorithm>

namespace client {

void HealthComponent::set_health(int current, int maximum) {
  max_health = std::max(maximum, 0);
  current_health = std::clamp(current, 0, max_health);
  health_changed.emit(current_health, max_health);
}

}  // namespace client
