#pragma once
// A short vibration of a handheld device. The desktop has none: the default
// does nothing. A platform (or a test) replaces the sink.
#include <functional>

namespace engine {

class Haptics {
 public:
  static void vibrate(int ms);
  // What vibrate calls; empty means nothing happens.
  static std::function<void(int ms)>& sink();
};

}  // namespace engine
