#pragma once
// UTF-8 on utf8proc. Every length, cut and index here counts code points,
// never bytes. Invalid input never crashes: each byte that does not start a
// well-formed sequence (overlong forms and surrogates included) reads as one
// U+FFFD. Case mapping is one code point for one (utf8proc's simple
// mappings, "ß" → "ẞ"), so code-point lengths never change under it.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point at byte `pos` and moves `pos` past it (one byte for
// an invalid one). Returns U+FFFD at or past the end.
char32_t utf8_next(std::string_view text, size_t& pos);
std::u32string utf8_decode(std::string_view text);
void utf8_append(std::string& out, char32_t cp);  // invalid code points → U+FFFD
std::string utf8_encode(char32_t cp);
std::string utf8_encode(std::u32string_view cps);

// Calls fn(char32_t) for every code point, in order.
template <typename Fn>
void utf8_for_each(std::string_view text, Fn&& fn) {
  size_t pos = 0;
  while (pos < text.size()) fn(utf8_next(text, pos));
}

bool is_valid_utf8(std::string_view text);
// The text with every invalid byte replaced by U+FFFD.
std::string utf8_sanitize(std::string_view text);

size_t utf8_length(std::string_view text);
// Byte offset of code point `index` (text.size() when past the end).
size_t utf8_byte_offset(std::string_view text, size_t index);
// The first n code points, as the original bytes; never splits a character.
std::string utf8_cut(std::string_view text, size_t n);
// `count` code points from code point `start`.
std::string utf8_substr(std::string_view text, size_t start, size_t count = std::string::npos);
// The first code point ("" for an empty text).
std::string first_char(std::string_view text);

std::string utf8_upper(std::string_view text);
std::string utf8_lower(std::string_view text);
char32_t to_upper(char32_t cp);
char32_t to_lower(char32_t cp);

// Unicode general categories: letters L*, decimal digits Nd (any script),
// white space Zs plus the ASCII controls \t \n \v \f \r.
bool is_letter(char32_t cp);
bool is_digit(char32_t cp);
bool is_alnum(char32_t cp);
bool is_space(char32_t cp);

// Code-point order (<0, 0, >0). For valid UTF-8 this equals byte order.
int utf8_compare(std::string_view a, std::string_view b);
// Equal after simple lower-casing of every code point.
bool utf8_equal_ignore_case(std::string_view a, std::string_view b);

}  // namespace engine
