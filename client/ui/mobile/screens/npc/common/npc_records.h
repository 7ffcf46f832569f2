#pragma once
// The records of a list as the service models take them: an entry that is
// not a record (an object) is skipped, and a list that is not one is empty.
#include <vector>

#include "engine/core/dict_value.h"

namespace client::npc_records {

std::vector<engine::Dict> records(const engine::Dict& list);

}  // namespace client::npc_records
