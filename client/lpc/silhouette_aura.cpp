/*
 * Records aura requests and settles by priority which one a host holds, wholly in the host's
 * metadata. Equal priorities replace each other, so the latest request wins.
 */
#include "client/lpc/silhouette_aura.h"

#include "engine/io/dict.h"

namespace client {

void SilhouetteAuraStandIn::attach(engine::Node& host, const engine::Dict& options, double duration_s) {
  requests.push_back({options, duration_s});
  const engine::Dict current = host.get_meta("_silhouette_aura");
  const int prio = engine::get_int(options, "prio", 2);
  // A live aura of higher priority keeps its place; an ambient request waits.
  if (current.is_object() && engine::get_int(current, "prio", 2) > prio) {
    if (prio == 1) host.set_meta("_aura_ambient", options);
    return;
  }
  // A displaced ambient aura is parked rather than lost: with 1 current and a request of 3, the 1
  // moves to "_aura_ambient" and the 3 takes its place.
  if (current.is_object() && engine::get_int(current, "prio", 2) == 1 && prio > 1)
    host.set_meta("_aura_ambient", current);
  host.set_meta("_silhouette_aura", options);
}

void SilhouetteAuraStandIn::remove_ambient(engine::Node& host) {
  host.remove_meta("_aura_ambient");
  const engine::Dict current = host.get_meta("_silhouette_aura");
  if (current.is_object() && engine::get_int(current, "prio", 2) == 1) host.remove_meta("_silhouette_aura");
}

SilhouetteAuraStandIn& SilhouetteAuraStandIn::shared() {
  static SilhouetteAuraStandIn s;
  return s;
}

}  // namespace client
