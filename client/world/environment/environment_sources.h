#pragma once
// What the sound hooks follow of the day-and-night and weather nodes.
#include <string>

#include "engine/core/signal.h"

namespace client {

class NightSource {
 public:
  virtual ~NightSource() = default;
  virtual engine::Signal<bool>& night_changed_signal() = 0;
  virtual bool night_now() const = 0;
};

class WeatherSource {
 public:
  virtual ~WeatherSource() = default;
  virtual engine::Signal<std::string>& biome_changed_signal() = 0;
  virtual std::string weather_biome() const = 0;
};

}  // namespace client
