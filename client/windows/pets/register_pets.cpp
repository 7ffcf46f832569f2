/*
 * Registers a factory under the pets window id that wraps a newly made PetController in a
 * WindowPart.
 */
#include "client/windows/pets/register_pets.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/pets/pet_controller.h"

namespace client {

void register_pets(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::PETS, [] { return WindowPart::serving<PetDisplays, PetFace>(std::make_unique<PetController>()); });
}

}  // namespace client
