#pragma once
// What the widget kit, the scaling service and the HUD read of the UI
// router. The router sets these when it starts; until it exists they keep
// the desktop answers.
#include <functional>

namespace client {

class UIRouterLink {
 public:
  // The interface mode chosen at start-up is mobile.
  static bool is_mobile();
  // The new mobile HUD is in use (fixed for the run).
  static bool new_mobile_hud();
  // The router has taken over the window's scaling.
  static bool owns_window();
  // Phone or tablet platform, or a web build on Android or iOS.
  static bool is_phone();

  struct State {
    bool is_mobile = false;
    bool new_mobile_hud = false;
    bool owns_window = false;
  };
  static State& state();
};

}  // namespace client
