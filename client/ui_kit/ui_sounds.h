#pragma once
// The interface sounds ("click", "open", "close") as the widgets ask for
// them. The audio manager installs `player` (its `ui`); without it nothing
// plays. The player is state of the tree: it ends with the run (or with a
// test's tree). Never fails towards the caller.
#include <functional>
#include <string_view>

namespace client {

class UiSounds {
 public:
  static void play(std::string_view name, double volume_db = 0.0);
  static std::function<void(std::string_view name, double volume_db)>& player();
};

}  // namespace client
