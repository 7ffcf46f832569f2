#pragma once
// The pet controller (the first node of the group "pet_controller"): the
// HUD tames a marked animal and feeds the pet, the world's combat sets the
// mark. Without one the HUD says pets are unavailable.
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class PetFace {
 public:
  static constexpr const char* FACE = "PetFace";
  static constexpr const char* GROUP = "pet_controller";
  virtual ~PetFace() = default;
  // The active pet as the HUD shows it; an empty id when none is out.
  struct ActivePet {
    std::string id, name;
    int hp = 0, max_hp = 0;
    bool fainted = false;
    bool empty() const { return id.empty(); }
  };
  virtual ActivePet pet() const { return {}; }
  // Whenever the active pet or its state changes.
  engine::Signal<ActivePet> pet_changed;
  // "" lets the controller choose the taming item for the marked animal.
  virtual void request_capture(const std::string& /*template_id*/) {}
  virtual void request_feed() {}
  // {monsterId, name, level, hpPct, speciesId}, or an empty record to clear.
  virtual void set_capture_target(const engine::Dict& /*record*/) {}
};

}  // namespace client
