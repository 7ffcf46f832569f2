#pragma once
// How full the hero's bag is, read from the server's bag list: the count the
// bag counters show, whatever the list repeats.
#include "engine/core/types.h"

namespace client {

// Occupied slots: object entries with a quantity above zero, one per "id"
// (an entry sent twice counts once), never below 0 nor above `capacity`.
int bag_slots_used(const engine::Dict& bag, int capacity);

}  // namespace client
