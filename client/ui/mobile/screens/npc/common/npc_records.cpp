/*
 * Filters a parsed list into a vector in its original order, so callers can read fields without
 * checking types.
 */
#include "client/ui/mobile/screens/npc/common/npc_records.h"

namespace client::npc_records {

std::vector<engine::Dict> records(const engine::Dict& list) {
  std::vector<engine::Dict> out;
  if (!list.is_array()) return out;
  for (const engine::Dict& e : list)
    if (e.is_object()) out.push_back(e);
  return out;
}

}  // namespace client::npc_records
