/*
 * Puts the factories of two combat windows into the catalogue under their ids; each call of a
 * factory makes a new window for the caller.
 */
#include "client/windows/combat/register_combat.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/combat/cast_alerts.h"
#include "client/windows/combat/death_window.h"

namespace client {

void register_combat(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::DEATH, [] { return std::make_unique<DeathWindow>(); });
  catalogue.set_factory(window_id::CAST_ALERTS, [] { return std::make_unique<CastAlerts>(); });
}

}  // namespace client
