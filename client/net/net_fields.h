#pragma once
// The field reads of the protocol code: the engine's never-throwing record
// getters (a missing key, a null and a wrong type all read as the default;
// numbers clamp, decimals truncate toward zero), plus a log-safe cut.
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

// The first `max_chars` code points of `text`: a log line must not carry a
// whole message (it may hold a token).
inline std::string_view head_chars(std::string_view text, size_t max_chars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == max_chars) return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

}  // namespace client::netf
