/*
 * Tells the window catalogue how the CHARACTER and EQUIPMENT windows are made: nothing is built
 * here, and each call of a lambda makes a new AttributeWindow or CharacterPanel.
 */
#include "client/windows/character/register_character.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/character/attribute_window.h"
#include "client/windows/character/character_panel.h"

namespace client {

void register_character(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::CHARACTER, [] { return std::make_unique<AttributeWindow>(); });
  catalogue.set_factory(window_id::EQUIPMENT, [] { return WindowPart::serving<CombatPanel>(std::make_unique<CharacterPanel>()); });
}

}  // namespace client
