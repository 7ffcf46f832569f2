#include "client/ui_kit/ui_sounds.h"

namespace client {

std::function<void(std::string_view, double)>& UiSounds::player() {
  static std::function<void(std::string_view, double)> p;
  return p;
}

void UiSounds::play(std::string_view name, double volume_db) {
  if (auto& p = player()) p(name, volume_db);
}

}  // namespace client
