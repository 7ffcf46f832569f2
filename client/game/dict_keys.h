#pragma once
// Reads of a field that several keys may carry, the first usable key
// winning. Under the one rule of engine/io/dict.h a null or a value of the
// wrong type counts as absent, so the next key is tried.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/io/dict.h"

namespace client::dict_keys {

inline std::string first_text(const engine::Dict& d, std::initializer_list<std::string_view> keys,
                              std::string_view def = {}) {
  for (auto key : keys)
    if (const engine::Dict* v = engine::find(d, key); v && v->is_string()) return v->get<std::string>();
  return std::string(def);
}

// Numbers truncated toward zero and clamped (get_int's rule).
inline int first_int(const engine::Dict& d, std::initializer_list<std::string_view> keys, int def) {
  for (auto key : keys)
    if (const engine::Dict* v = engine::find(d, key); v && v->is_number()) return engine::get_int(d, key, def);
  return def;
}

inline int64_t first_int64(const engine::Dict& d, std::initializer_list<std::string_view> keys, int64_t def) {
  for (auto key : keys)
    if (const engine::Dict* v = engine::find(d, key); v && v->is_number()) return engine::get_int64(d, key, def);
  return def;
}

// Text, or a number as its decimal text; "" when no key holds either.
inline std::string first_id(const engine::Dict& d, std::initializer_list<std::string_view> keys) {
  for (auto key : keys)
    if (const engine::Dict* v = engine::find(d, key))
      if (auto t = engine::id_text(*v)) return *t;
  return {};
}

}  // namespace client::dict_keys
