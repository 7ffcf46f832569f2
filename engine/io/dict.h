#pragma once
// Never-throwing reads and writes of records (server messages, data files).
//
// The one rule: a missing key, a null value, a value of the wrong type, or a
// `d` that is not an object all read as the default. JSON integers and reals
// are both numbers; strings are never numbers (except through
// get_int_or_numeric_string / get_float_or_numeric_string) and bools never are.
//
// Reals where an integer is wanted:
// - get_integral (strict): an integral real (12.0) reads as 12; a fractional
//   one (12.5), a string ("12") and anything out of the int64 range are
//   refused (nullopt).
// - get_int / get_int64 (lenient, for server fields): the real is truncated
//   toward zero (12.5 → 12, -12.5 → -12) and clamped to the result's range
//   (1e300 → INT_MAX); a non-finite value (only possible in records built in
//   code) gives the default. Integers out of range clamp too (2^63 → INT_MAX).
// - get_float: any finite number; a non-finite one gives the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"

namespace engine {

inline constexpr int MAX_JSON_DEPTH = 512;

// The value under `key`, or nullptr when absent or null (or `d` is no object).
const Dict* find(const Dict& d, std::string_view key);
bool has(const Dict& d, std::string_view key);

int get_int(const Dict& d, std::string_view key, int def = 0);
int64_t get_int64(const Dict& d, std::string_view key, int64_t def = 0);
double get_float(const Dict& d, std::string_view key, double def = 0.0);
std::string get_str(const Dict& d, std::string_view key, std::string_view def = "");
bool get_bool(const Dict& d, std::string_view key, bool def = false);
// Copies; an empty object / array when absent or of another type.
Dict get_dict(const Dict& d, std::string_view key);
Dict get_array(const Dict& d, std::string_view key);
// Same without the copy: a reference into `d` or to a static empty value.
// Valid only while `d` is alive and unchanged.
const Dict& dict_ref(const Dict& d, std::string_view key);
const Dict& array_ref(const Dict& d, std::string_view key);

std::optional<int64_t> get_integral(const Dict& d, std::string_view key);
// The same rules applied to a value itself (array items).
std::optional<int64_t> as_integral(const Dict& value);
int64_t as_int64(const Dict& value, int64_t def = 0);
double as_float(const Dict& value, double def = 0.0);

// Also reads a string holding a whole number ("12", " -3 ", "12.5" → 12 for
// the int form); other strings give the default.
int64_t get_int_or_numeric_string(const Dict& d, std::string_view key, int64_t def = 0);
double get_float_or_numeric_string(const Dict& d, std::string_view key, double def = 0.0);

// Optional forms, for a field whose absence must not overwrite a kept value:
// nullopt exactly where the form named beside each gives its default.
std::optional<int64_t> find_int64_or_numeric_string(const Dict& d, std::string_view key);  // get_int_or_numeric_string
std::optional<double> find_float_or_numeric_string(const Dict& d, std::string_view key);   // get_float_or_numeric_string
std::optional<int64_t> value_int64(const Dict& value);                                    // as_int64
// An int64 clamped to int, as get_int does.
int clamp_to_int(int64_t v);

// Ids that arrive as numbers or text, as text: "7" and 7 and 7.0 all give
// "7"; a fractional real gives its shortest form; anything else the default.
std::string get_id_str(const Dict& d, std::string_view key, std::string_view def = "");
std::optional<std::string> id_text(const Dict& value);
bool same_id(const Dict& a, const Dict& b);

// Parses one whole JSON document; nullopt (and a reason in `error`) for bad
// text, trailing text, a NUL byte anywhere, or nesting deeper than
// MAX_JSON_DEPTH.
std::optional<Dict> parse_json(std::string_view text, std::string* error = nullptr);
// As parse_json, and nullopt when the document is not an object.
std::optional<Dict> parse_object(std::string_view text, std::string* error = nullptr);
// Does `text` parse whole as exactly one JSON document (white space allowed
// around it)? True exactly when parse_json succeeds.
bool is_whole_json(std::string_view text);

// One line, insertion order, no blanks. Reals are written unrounded
// (shortest round-trip); non-finite reals as null; invalid UTF-8 in strings
// becomes U+FFFD.
std::string to_compact(const Dict& d);
std::string to_sorted_compact(const Dict& d);
// Keys sorted by code point at every level, `indent` blanks per level.
std::string to_sorted_indented(const Dict& d, int indent);

// Frees what `d` holds from the leaves up and leaves it empty (an empty
// object or array stays one). The library's own destruction first moves
// every member of a container onto a heap-allocated stack: a record
// released this way costs none of those allocations. The record must be
// no deeper than MAX_JSON_DEPTH (as every parsed one is).
void release(Dict& d);

// Structural equality: object key order does not matter, array order does,
// and numbers compare by value (12 equals 12.0).
bool deep_equal(const Dict& a, const Dict& b);
// Equal written text (key order matters).
bool same_text(const Dict& a, const Dict& b);

}  // namespace engine
