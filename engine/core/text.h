#pragma once
// Small text helpers. Case-insensitive ones fold case per code point (see
// utf8.h); the *_ascii ones touch only A-Z / a-z and leave other bytes alone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Strips ASCII white space and control bytes (<= 0x20) from both ends.
std::string trim(std::string_view text);
std::string trim_left(std::string_view text);
std::string trim_right(std::string_view text);

bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
// Every non-overlapping `from`, left to right; an empty `from` changes nothing.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Splits at every `delim` (an empty delim gives the whole text). Empty pieces
// are kept unless `allow_empty` is false.
std::vector<std::string> split(std::string_view text, std::string_view delim, bool allow_empty = true);
std::string join(const std::vector<std::string>& parts, std::string_view sep);

std::string to_lower_ascii(std::string_view text);
std::string to_upper_ascii(std::string_view text);

// Natural, case-insensitive order (<0, 0, >0): runs of ASCII digits compare
// as numbers ("item2" < "item10"), other code points after lower-casing.
// Equal numbers with more leading zeros sort after ("a01" > "a1").
int natural_compare_ignore_case(std::string_view a, std::string_view b);

// "_" becomes " ".
std::string underscores_to_blanks(std::string_view text);
// Words split at blanks, "_" and "-" (kept as written, "_" becomes a blank);
// each word's first letter upper-cased, the rest lower-cased:
// "espada_de_FOGO" → "Espada De Fogo".
std::string title_case(std::string_view text);

// RFC 3986: unreserved bytes (A-Z a-z 0-9 - . _ ~) kept, every other byte as
// %XX in upper-case hex.
std::string percent_encode(std::string_view text);
// %XX (either case) decoded; a "%" not followed by two hex digits is kept as
// written; "+" stays "+". The result may hold any bytes.
std::string percent_decode(std::string_view text);

// Whole-text number parses: optional surrounding ASCII white space and one
// leading "+" or "-"; anything else ("", "abc", "12abc", "1.5" for an
// integer, out of range) is nullopt.
std::optional<int64_t> parse_int64(std::string_view text);
// Finite decimal numbers only ("nan", "inf" and overflow are nullopt).
std::optional<double> parse_double(std::string_view text);

}  // namespace engine
