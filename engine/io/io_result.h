#pragma once
#include <string>

namespace engine {

// Outcome of a file operation: failures carry the platform's error text.
struct IoResult {
  bool ok = false;
  std::string error;

  static IoResult success() { return {true, {}}; }
  static IoResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace engine
