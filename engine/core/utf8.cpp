#include "engine/core/utf8.h"

#include <utf8proc.h>

namespace engine {

char32_t utf8_next(std::string_view text, size_t& pos) {
  if (pos >= text.size()) return REPLACEMENT_CHARACTER;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos);
  if (*p < 0x80) {
    ++pos;
    return *p;
  }
  utf8proc_int32_t cp = 0;
  const utf8proc_ssize_t n = utf8proc_iterate(p, static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
  if (n <= 0 || cp < 0) {
    ++pos;
    return REPLACEMENT_CHARACTER;
  }
  pos += static_cast<size_t>(n);
  return static_cast<char32_t>(cp);
}

std::u32string utf8_decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  utf8_for_each(text, [&](char32_t cp) { out.push_back(cp); });
  return out;
}

void utf8_append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return;
  }
  if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(cp))) cp = REPLACEMENT_CHARACTER;
  utf8proc_uint8_t buf[4];
  const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
  out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

std::string utf8_encode(char32_t cp) {
  std::string out;
  utf8_append(out, cp);
  return out;
}

std::string utf8_encode(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) utf8_append(out, cp);
  return out;
}

bool is_valid_utf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t before = pos;
    const char32_t cp = utf8_next(text, pos);
    // A decoded U+FFFD is only fine when it was really written (3 bytes).
    if (cp == REPLACEMENT_CHARACTER && pos - before != 3) return false;
  }
  return true;
}

std::string utf8_sanitize(std::string_view text) {
  if (is_valid_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  utf8_for_each(text, [&](char32_t cp) { utf8_append(out, cp); });
  return out;
}

size_t utf8_length(std::string_view text) {
  size_t n = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // ASCII runs need no decoding.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
    } else {
      utf8_next(text, pos);
    }
    ++n;
  }
  return n;
}

size_t utf8_byte_offset(std::string_view text, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index && pos < text.size(); ++i) utf8_next(text, pos);
  return pos;
}

std::string utf8_cut(std::string_view text, size_t n) {
  return std::string(text.substr(0, utf8_byte_offset(text, n)));
}

std::string utf8_substr(std::string_view text, size_t start, size_t count) {
  const size_t from = utf8_byte_offset(text, start);
  const std::string_view rest = text.substr(from);
  return std::string(rest.substr(0, utf8_byte_offset(rest, count)));
}

std::string first_char(std::string_view text) { return utf8_cut(text, 1); }

char32_t to_upper(char32_t cp) {
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(cp)));
}

char32_t to_lower(char32_t cp) {
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(cp)));
}

std::string utf8_upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  utf8_for_each(text, [&](char32_t cp) { utf8_append(out, to_upper(cp)); });
  return out;
}

std::string utf8_lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  utf8_for_each(text, [&](char32_t cp) { utf8_append(out, to_lower(cp)); });
  return out;
}

namespace {
utf8proc_category_t category(char32_t cp) {
  if (cp > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
  return utf8proc_category(static_cast<utf8proc_int32_t>(cp));
}
}  // namespace

bool is_letter(char32_t cp) {
  switch (category(cp)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool is_digit(char32_t cp) { return category(cp) == UTF8PROC_CATEGORY_ND; }
bool is_alnum(char32_t cp) { return is_letter(cp) || is_digit(cp); }

bool is_space(char32_t cp) {
  if (cp == ' ' || (cp >= '\t' && cp <= '\r')) return true;
  return category(cp) == UTF8PROC_CATEGORY_ZS;
}

int utf8_compare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = utf8_next(a, i);
    const char32_t cb = utf8_next(b, j);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool utf8_equal_ignore_case(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (to_lower(utf8_next(a, i)) != to_lower(utf8_next(b, j))) return false;
  }
  return i >= a.size() && j >= b.size();
}

}  // namespace engine
