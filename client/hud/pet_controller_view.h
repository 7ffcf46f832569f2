#pragma once
// What the HUD asks of the pet controller (the first node of the group
// "pet_controller"): taming a marked animal and feeding the pet. The pet
// windows implement it; without one the HUD says pets are unavailable.
#include <string>

namespace client {

class PetControllerView {
 public:
  static constexpr const char* GROUP = "pet_controller";
  virtual ~PetControllerView() = default;
  // "" lets the controller choose the taming item for the marked animal.
  virtual void request_capture(const std::string& template_id) = 0;
  virtual void request_feed() = 0;
};

}  // namespace client
