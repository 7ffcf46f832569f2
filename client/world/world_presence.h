#pragma once
// What the world scene tells the presence service when the world starts;
// the start-up unit installs the provider. Nothing installed: nothing told.
#include <string>

namespace client {

class WorldPresence {
 public:
  virtual ~WorldPresence() = default;
  virtual void set_world(const std::string& player_name, int level) = 0;
};

}  // namespace client
