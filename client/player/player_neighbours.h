#pragma once
// Neighbours of the hero whose subsystems are not built yet, each a small
// interface reached as a service. With none installed the hero uses the
// answers written here: no selected target, no predicted casts, silence.
#include <string>

#include "client/player/player_motion.h"
#include "engine/core/math.h"

namespace client {

// The combat-feedback hub.
class SkillFeedbackView {
 public:
  virtual ~SkillFeedbackView() = default;
  // The selected target's position, or the infinite point.
  virtual engine::Vector2 selected_target_pos() const = 0;
  // Drops the locally predicted casts (they are reported ended).
  virtual void cancel_predicted_cast() = 0;
};

// The hero's sounds.
class PlayerSounds {
 public:
  virtual ~PlayerSounds() = default;
  virtual void step(engine::Vector2 at) = 0;
  // Kind "" is the current weapon's swing, "bow" the bow's release.
  virtual void swing(const std::string& kind, engine::Vector2 at) = 0;
};

}  // namespace client
