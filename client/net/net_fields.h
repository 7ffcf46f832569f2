#pragma once
// The field reads of the protocol code: the engine's never-throwing record
// getters (a missing key, a null and a wrong type all read as the default;
// numbers clamp, decimals truncate toward zero), by their short names.
#include <string_view>

#include "engine/io/dict.h"

namespace client::netf {

using engine::as_int64;
using engine::Dict;
using engine::get_array;
using engine::get_bool;
using engine::get_dict;
using engine::get_float;
using engine::get_int;
using engine::get_int64;
using engine::get_str;
using engine::has;
using engine::to_compact;

inline const Dict* field(const Dict& d, std::string_view key) { return engine::find(d, key); }

}  // namespace client::netf
