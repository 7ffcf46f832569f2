#include "client/ui_kit/ui_sounds.h"

#include "engine/core/services.h"

namespace client {

namespace {
// State of the tree: a player set for one run (or one test's tree) ends with it.
struct Player {
  std::function<void(std::string_view, double)> fn;
};
}  // namespace

std::function<void(std::string_view, double)>& UiSounds::player() { return engine::services::state<Player>().fn; }

void UiSounds::play(std::string_view name, double volume_db) {
  if (auto& p = player()) p(name, volume_db);
}

}  // namespace client
