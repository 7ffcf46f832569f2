#pragma once
#include <string>

namespace engine {
class Object;
}

// What the widget kit, the scaling service and the HUD read of the UI
// router: a thin forwarder to the UiMode service (the router), with the
// desktop answers while none is installed.
namespace client {

// The interface mode, owned here and implemented by the router.
class UiMode {
 public:
  virtual ~UiMode() = default;
  virtual bool ui_is_mobile() const = 0;
  virtual bool ui_new_mobile_hud() const = 0;
  virtual bool ui_owns_window() const = 0;
};

// What a place or actor in reach reports to the router's actions (the touch
// HUD's interact button reads it); absent in a run without a router.
class Interactables {
 public:
  virtual ~Interactables() = default;
  virtual void set_interactable(const engine::Object* source, const std::string& verb, const std::string& target) = 0;
  virtual void clear_interactable(const engine::Object* source) = 0;
};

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
};

}  // namespace client
