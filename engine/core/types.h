#pragma once
// Records: server messages and data files keep their key order.
//
// Only declared here, so the many headers that mention a record (node
// metadata, signals carrying one) stay cheap to include. A file that builds,
// reads or copies a record includes engine/core/dict_value.h (or
// engine/io/dict.h for the reading helpers).
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Dict = nlohmann::ordered_json;
}  // namespace engine
