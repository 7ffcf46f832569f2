/*
 * Gives the catalogue a factory for the GM window; each call makes a new StaffPanel, wrapped to
 * serve as CombatPanel.
 */
#include "client/windows/staff/register_staff.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/staff/staff_panel.h"

namespace client {

void register_staff(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::GM, [] { return WindowPart::serving<CombatPanel>(std::make_unique<StaffPanel>()); });
}

}  // namespace client
