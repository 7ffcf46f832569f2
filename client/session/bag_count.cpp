/*
 * Counts occupied bag slots in one pass over the list, stopping at the capacity.
 */
#include "client/session/bag_count.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/io/dict.h"

namespace client {

int bag_slots_used(const engine::Dict& bag, int capacity) {
  if (!bag.is_array() || capacity <= 0) return 0;
  std::unordered_set<std::string> seen;
  int used = 0;
  for (const engine::Dict& entry : bag) {
    if (used >= capacity) break;
    if (!entry.is_object() || engine::get_int64(entry, "quantity", 1) <= 0) continue;
    const std::string id = engine::get_id_str(entry, "id");
    // Entries without an id skip the duplicate test, so two of them fill two slots.
    if (!id.empty() && !seen.insert(id).second) continue;
    ++used;
  }
  return used;
}

}  // namespace client
