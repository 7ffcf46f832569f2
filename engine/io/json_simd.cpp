#include "engine/io/json_simd.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/io/dict.h"

namespace engine::json_simd {
namespace {
// Lines from the server are short and many: the SIMD reader takes them.
// Whatever it refuses (bad text, a number past 64 bits, a byte-order mark)
// the reference parser reads again and its verdict stands, so both accept
// the same texts. Long documents (data files) skip it: its buffers grow to
// the largest text it has seen.
constexpr size_t SIMD_MAX_TEXT = 64 * 1024;

}  // namespace

// Deep nesting is refused before parsing: the writer and every consumer
// walk records recursively. Counts brackets outside strings.
bool nesting_within_limit(std::string_view text) {
  // A text shorter than the limit cannot open that many brackets.
  if (text.size() <= size_t(MAX_JSON_DEPTH)) return true;
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      if (++depth > MAX_JSON_DEPTH) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The SIMD reader's tree as a record, with the reference parser's types: a
// whole number that is not negative is unsigned, and a key given twice
// keeps its first place and its last value.
void fill(simdjson::dom::element e, Dict& out) {
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::OBJECT: {
      const simdjson::dom::object o = e.get_object().value_unsafe();
      out = Dict::object();
      auto& fields = *out.get_ptr<Dict::object_t*>();
      fields.reserve(o.size());
      // A bit per key length and first letter: a key whose bit is still
      // clear was not given before, and needs no search.
      uint64_t seen = 0;
      for (const auto field : o) {
        // Each value is built in its place; the key is made once, and only
        // a key given twice finds an earlier place.
        const std::string_view key = field.key;
        const uint64_t bit = uint64_t{1} << ((key.size() * 7 + (key.empty() ? 0u : uint8_t(key[0]))) & 63);
        auto at = fields.end();
        if (seen & bit)
          at = std::find_if(fields.begin(), fields.end(), [key](const auto& kv) { return kv.first == key; });
        seen |= bit;
        Dict* slot = nullptr;
        if (at == fields.end()) {
          fields.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
          slot = &fields.back().second;
        } else {
          slot = &at->second;
        }
        fill(field.value, *slot);
      }
      return;
    }
    case T::ARRAY: {
      const simdjson::dom::array a = e.get_array().value_unsafe();
      out = Dict::array();
      auto& items = *out.get_ptr<Dict::array_t*>();
      items.reserve(a.size());
      for (const auto item : a) fill(item, items.emplace_back());
      return;
    }
    case T::INT64: {
      const int64_t v = e.get_int64().value_unsafe();
      out = v >= 0 ? Dict(static_cast<uint64_t>(v)) : Dict(v);
      return;
    }
    case T::UINT64: out = e.get_uint64().value_unsafe(); return;
    case T::DOUBLE: out = e.get_double().value_unsafe(); return;
    case T::STRING: out = e.get_string().value_unsafe(); return;
    case T::BOOL: out = e.get_bool().value_unsafe(); return;
    case T::NULL_VALUE: break;
  }
  out = nullptr;
}

bool may_read(std::string_view text) {
  return text.size() <= SIMD_MAX_TEXT && text.find('\0') == std::string_view::npos && nesting_within_limit(text);
}

bool may_take_checked(std::string_view text) { return text.size() <= SIMD_MAX_TEXT; }

bool spells_negative_zero(std::string_view text) {
  for (size_t i = text.find('-'); i != std::string_view::npos; i = text.find('-', i + 1)) {
    if (i + 1 >= text.size() || text[i + 1] != '0') continue;
    const char next = i + 2 < text.size() ? text[i + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E' && !(next >= '0' && next <= '9')) return true;
  }
  return false;
}

bool tape_holds_zero_integer(const simdjson::dom::document& doc) {
  // The tape's words: the kind in the top byte; numbers take a second word.
  const uint64_t* tape = doc.tape.get();
  const size_t end = static_cast<size_t>(tape[0] & 0x00FFFFFFFFFFFFFFull);
  for (size_t i = 1; i < end; ++i) {
    const char kind = static_cast<char>(tape[i] >> 56);
    if (kind == 'l' && tape[i + 1] == 0) return true;
    if (kind == 'l' || kind == 'u' || kind == 'd') ++i;
  }
  return false;
}

}  // namespace engine::json_simd
