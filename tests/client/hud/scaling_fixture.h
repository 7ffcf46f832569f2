#pragma once
// The scaling service as the start-up unit serves it: installed for the
// settings store's interface size and the touch font rule before it enters
// the tree (where it applies the settings file). Cleared again by
// clear_scaling().
#include <memory>

#include "client/hud/ui_scale_manager.h"
#include "engine/core/services.h"

namespace client::test {

inline UIScaleManager* add_scaling(engine::Node& parent) {
  auto made = std::make_unique<UIScaleManager>();
  engine::services::install<UiSizeTarget>(made.get());
  engine::services::install<TouchMode>(made.get());
  return parent.add_child(std::move(made));
}

inline void clear_scaling() {
  engine::services::install<UiSizeTarget>(nullptr);
  engine::services::install<TouchMode>(nullptr);
}

}  // namespace client::test
