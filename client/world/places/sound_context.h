#pragma once
// The audio manager's place context, as the interior manager sets it.
#include <string>

namespace client {

// The audio manager's place context ("interior", "cave" or ""); absent, silent.
class SoundContext {
 public:
  virtual ~SoundContext() = default;
  virtual void set_context(const std::string& context) = 0;
};

}  // namespace client
