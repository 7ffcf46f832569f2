#pragma once
// The generated demo world's data in a folder of its own, mounted on demand.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "support/scoped_temp_dir.h"

namespace client::dev::test {

struct DemoData {
  DemoData();
  void mount();
  ~DemoData();
  // Rewrites the elevation recipes through `edit`.
  void edit_recipes(const std::function<void(nlohmann::json&)>& edit);
  engine::test::ScopedTempDir tmp;
};

}  // namespace client::dev::test
