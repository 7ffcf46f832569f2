/*
 * A separator whose type fixes the flag handed to the base class at false.
 */
#pragma once
#include "engine/ui/separator.h"

namespace engine {

class HSeparator : public Separator {
 public:
  explicit HSeparator(std::string name = {}) : Separator(false, std::move(name)) {}
  std::string_view get_class() const override { return "HSeparator"; }
};

}  // namespace engine
