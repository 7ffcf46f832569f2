#pragma once
#include <string_view>

namespace client {

// The mixer's named buses as the settings store sees them. The audio
// manager implements it; with nothing installed (tests) the volumes are
// skipped like missing buses.
class AudioBuses {
 public:
  virtual ~AudioBuses() = default;
  virtual bool has_bus(std::string_view name) const = 0;
  virtual void set_bus_volume_db(std::string_view name, double db) = 0;
};

}  // namespace client
