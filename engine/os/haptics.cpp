#include "engine/os/haptics.h"

#include "engine/core/services.h"

namespace engine {

namespace {
// State of the tree: a sink set for one run (or one test's tree) ends with it.
struct HapticsSink {
  std::function<void(int)> fn;
};
}  // namespace

std::function<void(int)>& Haptics::sink() { return services::state<HapticsSink>().fn; }

void Haptics::vibrate(int ms) {
  if (auto& s = sink(); ms > 0 && s) s(ms);
}

}  // namespace engine
