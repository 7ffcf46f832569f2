#pragma once
#include <cstddef>

namespace client {

// The world's "RemotePlayerManager": players announced by the server whose
// actors are not created yet.
class PlayerSpawnQueue {
 public:
  virtual ~PlayerSpawnQueue() = default;
  virtual size_t pending_count() const = 0;
};

}  // namespace client
