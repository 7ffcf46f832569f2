/*
 * Reads fields out of loosely typed JSON records, and parses, writes, compares and frees those
 * records. The keyed readers go through find, which folds an absent key, a null and a non-object
 * into one null pointer; they then convert by a lenient rule that truncates and clamps, or a
 * strict one that refuses. Parsing checks for NUL bytes and nesting first, then tries simdjson,
 * and leaves whatever that declines to the general parser, which also supplies the error text. The
 * nesting limit also bounds the recursion of deep_equal and release on parsed records.
 */
#include "engine/io/dict.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/rounding.h"
#include "engine/core/text.h"
#include "engine/io/json_simd.h"

namespace engine {
namespace {

// A function-local static, so the reference that dict_ref hands out stays valid after the call.
const Dict& empty_object() {
  static const Dict value = Dict::object();
  return value;
}

const Dict& empty_array() {
  static const Dict value = Dict::array();
  return value;
}

// Lenient number → int64: truncation toward zero and a clamp.
std::optional<int64_t> lenient_int64(const Dict& v) {
  // Unsigned has to be tested first: is_number_integer() is true for unsigned values too, and
  // reading 2^63 as int64_t would turn it negative instead of clamping it to INT64_MAX.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return to_int64_clamped(d);
  }
  return std::nullopt;
}

// Compares in 64 bits before narrowing, so 3000000000 becomes 2147483647 rather than wrapping to a
// negative int.
int clamp_int(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// nullopt here means only that this path declines the text, not that the text is bad; parse_json
// then asks the general parser.
std::optional<Dict> parse_simd(std::string_view text) {
  if (!json_simd::may_take_checked(text)) return std::nullopt;
  // One reader per thread: it keeps its buffers between lines and is not
  // safe to share.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  // The true lets simdjson copy the text into a padded buffer of its own: it reads past the end of
  // its input, and a string_view promises no spare bytes there.
  if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return std::nullopt;
  if (json_simd::spells_negative_zero(text) && json_simd::tape_holds_zero_integer(parser.doc)) return std::nullopt;
  // root points into the parser's document, which the next parse on this thread overwrites, so the
  // result is built as a separate Dict before returning.
  Dict out;
  json_simd::fill(root, out);
  return out;
}

std::string dump(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const Dict* find(const Dict& d, std::string_view key) {
  if (!d.is_object()) return nullptr;
  const auto it = d.find(key);
  if (it == d.end() || it->is_null()) return nullptr;
  return &*it;
}

bool has(const Dict& d, std::string_view key) { return find(d, key) != nullptr; }

int64_t as_int64(const Dict& value, int64_t def) { return lenient_int64(value).value_or(def); }

// The is_number() test comes first because get<double>() throws on a string, list or object.
double as_float(const Dict& value, double def) {
  if (!value.is_number()) return def;
  const double d = value.get<double>();
  return std::isfinite(d) ? d : def;
}

std::optional<int64_t> as_integral(const Dict& v) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // 2^63 itself is out of range; -2^63 is the smallest int64.
    if (!std::isfinite(d) || d != std::trunc(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
      return std::nullopt;
    // The range test above must come before this cast, since converting a double outside int64 is
    // undefined. Its upper bound uses >= because INT64_MAX has no exact double and would round up
    // to 2^63.
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// Narrows in two steps: 1e300 is first clamped to INT64_MAX by lenient_int64, then to INT_MAX by
// clamp_int.
int get_int(const Dict& d, std::string_view key, int def) {
  const Dict* v = find(d, key);
  if (!v) return def;
  const auto n = lenient_int64(*v);
  return n ? clamp_int(*n) : def;
}

int64_t get_int64(const Dict& d, std::string_view key, int64_t def) {
  const Dict* v = find(d, key);
  return v ? as_int64(*v, def) : def;
}

double get_float(const Dict& d, std::string_view key, double def) {
  const Dict* v = find(d, key);
  return v ? as_float(*v, def) : def;
}

std::string get_str(const Dict& d, std::string_view key, std::string_view def) {
  const Dict* v = find(d, key);
  if (!v || !v->is_string()) return std::string(def);
  return v->get_ref<const std::string&>();
}

bool get_bool(const Dict& d, std::string_view key, bool def) {
  const Dict* v = find(d, key);
  if (!v || !v->is_boolean()) return def;
  return v->get<bool>();
}

// Both arms of the conditional are const Dict lvalues, so the result binds to the member itself
// without a temporary or a copy.
const Dict& dict_ref(const Dict& d, std::string_view key) {
  const Dict* v = find(d, key);
  return v && v->is_object() ? *v : empty_object();
}

const Dict& array_ref(const Dict& d, std::string_view key) {
  const Dict* v = find(d, key);
  return v && v->is_array() ? *v : empty_array();
}

Dict get_dict(const Dict& d, std::string_view key) { return dict_ref(d, key); }
Dict get_array(const Dict& d, std::string_view key) { return array_ref(d, key); }

std::optional<int64_t> get_integral(const Dict& d, std::string_view key) {
  const Dict* v = find(d, key);
  return v ? as_integral(*v) : std::nullopt;
}

std::optional<int64_t> find_int64_or_numeric_string(const Dict& d, std::string_view key) {
  const Dict* v = find(d, key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    // The integer reading goes first to keep all digits: "9007199254740993" would lose its last
    // digit through a double. Text such as "12.5" fails here and is truncated to 12 by the next
    // line.
    if (auto i = parse_int64(s)) return *i;
    if (auto f = parse_double(s)) return to_int64_clamped(*f);
    return std::nullopt;
  }
  return lenient_int64(*v);
}

std::optional<double> find_float_or_numeric_string(const Dict& d, std::string_view key) {
  const Dict* v = find(d, key);
  if (!v) return std::nullopt;
  if (v->is_string()) return parse_double(v->get_ref<const std::string&>());
  if (!v->is_number()) return std::nullopt;
  const double x = v->get<double>();
  return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

std::optional<int64_t> value_int64(const Dict& value) { return lenient_int64(value); }

int clamp_to_int(int64_t v) { return clamp_int(v); }

int64_t get_int_or_numeric_string(const Dict& d, std::string_view key, int64_t def) {
  return find_int64_or_numeric_string(d, key).value_or(def);
}

double get_float_or_numeric_string(const Dict& d, std::string_view key, double def) {
  return find_float_or_numeric_string(d, key).value_or(def);
}

// Unsigned values are printed before the signed test, so ids above INT64_MAX keep their full
// digits instead of being clamped. Bools, nulls, lists and objects have no id text.
std::optional<std::string> id_text(const Dict& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    const double f = v.get<double>();
    if (!std::isfinite(f)) return std::nullopt;
    // An integral real takes the integer spelling, so 7.0 gives "7" and matches an id sent as 7 or
    // "7".
    if (const auto i = as_integral(v)) return std::to_string(*i);
    // The shortest text that reads back as the same real.
    return format("%s", {f});
  }
  return std::nullopt;
}

std::string get_id_str(const Dict& d, std::string_view key, std::string_view def) {
  const Dict* v = find(d, key);
  if (!v) return std::string(def);
  auto t = id_text(*v);
  return t ? std::move(*t) : std::string(def);
}

// Values without an id text match nothing, not even each other: two nulls are not the same id.
bool same_id(const Dict& a, const Dict& b) {
  const auto ta = id_text(a);
  const auto tb = id_text(b);
  return ta && tb && *ta == *tb;
}

std::optional<Dict> parse_json(std::string_view text, std::string* error) {
  // The parser would stop at a NUL and take what follows for nothing.
  if (text.find('\0') != std::string_view::npos) {
    if (error) *error = "NUL byte in the text";
    return std::nullopt;
  }
  // The depth is checked on the raw text, before a parser builds nested containers from it.
  if (!json_simd::nesting_within_limit(text)) {
    if (error) *error = "nesting deeper than " + std::to_string(MAX_JSON_DEPTH);
    return std::nullopt;
  }
  // A failure of the fast path sets no error; bad text is parsed a second time below so that the
  // exception can give the reason.
  if (auto fast = parse_simd(text)) return fast;
  try {
    return Dict::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<Dict> parse_object(std::string_view text, std::string* error) {
  auto d = parse_json(text, error);
  // When parse_json failed, d is empty and its reason stays in error. Only a document of another
  // kind gets the message here: "[1]" gives "not an object but array".
  if (d && !d->is_object()) {
    if (error) *error = std::string("not an object but ") + d->type_name();
    return std::nullopt;
  }
  return d;
}

// Repeats the NUL and nesting checks of parse_json, then uses accept, which tests the syntax
// without building a Dict.
bool is_whole_json(std::string_view text) {
  return text.find('\0') == std::string_view::npos && json_simd::nesting_within_limit(text) && Dict::accept(text.begin(), text.end());
}

std::string to_compact(const Dict& d) {
  try {
    // An indent of -1 means a single line. The replace handler keeps invalid UTF-8 from throwing.
    return d.dump(-1, ' ', false, Dict::error_handler_t::replace);
  } catch (const std::exception&) {
    return "null";
  }
}

std::string to_sorted_compact(const Dict& d) { return to_sorted_indented(d, -1); }

std::string to_sorted_indented(const Dict& d, int indent) {
  try {
    // The copy into nlohmann::json does the sorting, as its objects are ordered maps. Byte order
    // of UTF-8 keys is the same as code point order.
    const nlohmann::json sorted = d;
    return dump(sorted, indent);
  } catch (const std::exception&) {
    return "null";
  }
}

// Objects of equal size are compared by looking up each key of a in b; keys are unique, so no
// reverse pass is needed. It uses the member find of Dict, not the free one, so a key holding null
// differs from an absent key.
bool deep_equal(const Dict& a, const Dict& b) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      const auto other = b.find(it.key());
      if (other == b.end() || !deep_equal(it.value(), *other)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!deep_equal(a[i], b[i])) return false;
    return true;
  }
  // Reached with a container only when the kinds differ, such as an object against a list or a
  // number.
  if (a.is_structured() || b.is_structured()) return false;
  return a == b;
}

bool same_text(const Dict& a, const Dict& b) { return to_compact(a) == to_compact(b); }

// Children are emptied before their container is cleared, so clear() meets only scalars, strings
// and empty containers. Scalars and strings at the top are left as they are.
void release(Dict& d) {
  if (auto* fields = d.get_ptr<Dict::object_t*>()) {
    for (auto& [key, value] : *fields) release(value);
    fields->clear();
  } else if (auto* items = d.get_ptr<Dict::array_t*>()) {
    for (auto& item : *items) release(item);
    items->clear();
  }
}

}  // namespace engine
