#pragma once
// What the gathering windows ask of a part not built yet: a small
// interface installed as a service by the part (or the app) that has it;
// absent, the neutral answer holds.
#include "engine/core/dict_value.h"
#include "engine/core/signal.h"

namespace client {

// The void-rift display: is the player inside a rift? Absent: outside.
class RiftPresence {
 public:
  virtual ~RiftPresence() = default;
  virtual bool inside() const = 0;
};

// The quest client's dialogue box: while it is open it takes F, E, Enter
// and Escape before the minigame does. Absent: closed.
class TalkDialogPresence {
 public:
  virtual ~TalkDialogPresence() = default;
  virtual bool dialog_open() const = 0;
};

}  // namespace client
