/*
 * Supplies the default answers and picks who answers: an installed provider or the built-in
 * object.
 */
#include "client/entry/entry_neighbours.h"

#include "engine/core/services.h"
#include "engine/os/platform.h"

namespace client {

bool EntryNeighbours::redirect_entry(engine::Node*) { return false; }
std::string EntryNeighbours::version_name() const { return "0.0.0"; }
int EntryNeighbours::version_code() const { return 0; }
void EntryNeighbours::set_menu() {}
bool EntryNeighbours::build_portrait(engine::Control*, const engine::Dict&) { return false; }
void EntryNeighbours::open_url(const std::string& url) { engine::platform().open_url(url); }

EntryNeighbours& EntryNeighbours::get() {
  // Looked up on every call, so a provider installed later takes over, but a reference kept from
  // before doesn't switch.
  if (auto* installed = engine::services::get<EntryNeighbours>()) return *installed;
  static EntryNeighbours standins;
  return standins;
}

}  // namespace client
