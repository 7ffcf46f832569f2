#pragma once
// The SIMD reader's side of the record parser, shared by parse_json and the
// in-place line reader so both take the same texts and build the same
// records. Only their units include it.
#include <simdjson.h>

#include <string_view>

#include "engine/core/dict_value.h"

namespace engine::json_simd {

// Whether the SIMD reader may take `text` at all: short, no NUL byte, no
// nesting past the limit. Its refusal of the rest, and of a text that
// spells an integer zero "-0" (spells_negative_zero with an integer zero in
// its tape), is the other half of the rule.
bool may_read(std::string_view text);
// The same for a text already found free of NUL bytes and deep nesting.
bool may_take_checked(std::string_view text);
// "-0" is a signed whole number to the reference parser; the SIMD reader's
// tape holds it as the integer 0. A text that has "-0" not followed by a
// digit, a point or an exponent anywhere (a string holding it too) and whose
// tape holds an integer 0 goes to the reference parser.
bool spells_negative_zero(std::string_view text);
bool tape_holds_zero_integer(const simdjson::dom::document& doc);
// Whether the text nests no deeper than MAX_JSON_DEPTH (brackets outside
// strings).
bool nesting_within_limit(std::string_view text);
// The SIMD reader's tree as a record, with the reference parser's types.
void fill(simdjson::dom::element e, Dict& out);

}  // namespace engine::json_simd
