#pragma once
// The complete record type, for files that build, read or copy records.
#include <nlohmann/json.hpp>

#include "engine/core/types.h"
