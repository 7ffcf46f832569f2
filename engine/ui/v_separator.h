/*
 * A Separator that always passes true to its base and has its own class name.
 */
#pragma once
#include "engine/ui/separator.h"

namespace engine {

class VSeparator : public Separator {
 public:
  explicit VSeparator(std::string name = {}) : Separator(true, std::move(name)) {}
  std::string_view get_class() const override { return "VSeparator"; }
};

}  // namespace engine
