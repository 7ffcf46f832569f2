#pragma once
// Records: server messages and data files keep their key order.
#include <nlohmann/json.hpp>

namespace engine {
using Dict = nlohmann::ordered_json;
}  // namespace engine
