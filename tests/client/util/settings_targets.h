#pragma once
// Stand-ins for what the settings store's apply reaches beyond the window
// and the audio buses: each call goes to the test's function.
#include <functional>

#include "client/util/staff_tags_target.h"
#include "client/util/ui_size_target.h"

namespace client::test {

struct UiSizeProbe final : UiSizeTarget {
  explicit UiSizeProbe(std::function<void(int)> f) : fn(std::move(f)) {}
  void set_ui_size(int step) override { fn(step); }
  std::function<void(int)> fn;
};

struct StaffTagsProbe final : StaffTagsTarget {
  explicit StaffTagsProbe(std::function<void(bool)> f) : fn(std::move(f)) {}
  void set_animated(bool on) override { fn(on); }
  std::function<void(bool)> fn;
};

}  // namespace client::test
