#pragma once
// A settable interface mode, served as the UiMode service while it lives
// (the router is not built in these tests).
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/services.h"

namespace client::test {

struct UiModeFake : UiMode {
  bool is_mobile = false;
  bool new_mobile_hud = false;
  bool owns_window = false;

  UiModeFake() { engine::services::install<UiMode>(this); }
  ~UiModeFake() override {
    if (engine::services::get<UiMode>() == this) engine::services::install<UiMode>(nullptr);
  }
  UiModeFake(const UiModeFake&) = delete;
  UiModeFake& operator=(const UiModeFake&) = delete;

  bool ui_is_mobile() const override { return is_mobile; }
  bool ui_new_mobile_hud() const override { return new_mobile_hud; }
  bool ui_owns_window() const override { return owns_window; }
  void reset() { is_mobile = new_mobile_hud = owns_window = false; }
};

}  // namespace client::test
