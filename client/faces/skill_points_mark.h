#pragma once
// The skill-points badge as the cast bar sees it: the screen rectangle the
// bar keeps clear of while the badge shows. The badge serves itself for
// this face while it is in the tree.
#include <optional>

#include "engine/core/math.h"

namespace client {

class SkillPointsMark {
 public:
  virtual ~SkillPointsMark() = default;
  // Null while the badge is hidden.
  virtual std::optional<engine::Rect2> shown_rect() const = 0;
};

}  // namespace client
