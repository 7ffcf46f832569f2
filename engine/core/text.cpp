#include "engine/core/text.h"

#include <charconv>
#include <cmath>

#include "engine/core/utf8.h"

namespace engine {
namespace {
bool is_blank_byte(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view trim_view(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && is_blank_byte(text[b])) ++b;
  while (e > b && is_blank_byte(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view strip_sign_plus(std::string_view t, bool& ok) {
  ok = true;
  if (!t.empty() && t[0] == '+') {
    t.remove_prefix(1);
    // "+-5" and a lone "+" are not numbers.
    if (t.empty() || t[0] == '-' || t[0] == '+') ok = false;
  }
  return t;
}
}  // namespace

std::string trim(std::string_view text) { return std::string(trim_view(text)); }

std::string trim_left(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && is_blank_byte(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string trim_right(std::string_view text) {
  size_t e = text.size();
  while (e > 0 && is_blank_byte(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool ends_with(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (;;) {
    const size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> split(std::string_view text, std::string_view delim, bool allow_empty) {
  std::vector<std::string> parts;
  auto push = [&](std::string_view piece) {
    if (allow_empty || !piece.empty()) parts.emplace_back(piece);
  };
  if (delim.empty()) {
    push(text);
    return parts;
  }
  size_t pos = 0;
  for (;;) {
    const size_t hit = text.find(delim, pos);
    if (hit == std::string_view::npos) break;
    push(text.substr(pos, hit - pos));
    pos = hit + delim.size();
  }
  push(text.substr(pos));
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(sep);
    out.append(parts[i]);
  }
  return out;
}

std::string to_lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string to_upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int natural_compare_ignore_case(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  int zero_tiebreak = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = is_ascii_digit(static_cast<unsigned char>(a[i]));
    const bool db = is_ascii_digit(static_cast<unsigned char>(b[j]));
    if (da && db) {
      size_t ei = i, ej = j;
      while (ei < a.size() && is_ascii_digit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && is_ascii_digit(static_cast<unsigned char>(b[ej]))) ++ej;
      size_t zi = i, zj = j;
      while (zi + 1 < ei && a[zi] == '0') ++zi;
      while (zj + 1 < ej && b[zj] == '0') ++zj;
      // Compare digit strings without converting: no overflow on long runs.
      const size_t li = ei - zi, lj = ej - zj;
      if (li != lj) return li < lj ? -1 : 1;
      const int c = a.substr(zi, li).compare(b.substr(zj, lj));
      if (c != 0) return c < 0 ? -1 : 1;
      if (zero_tiebreak == 0 && (ei - i) != (ej - j)) zero_tiebreak = (ei - i) < (ej - j) ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const char32_t ca = to_lower(utf8_next(a, i));
    const char32_t cb = to_lower(utf8_next(b, j));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return zero_tiebreak;
}

std::string underscores_to_blanks(std::string_view text) { return replace_all(text, "_", " "); }

std::string title_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = utf8_next(text, pos);
    if (cp == '_') cp = ' ';
    if (cp == ' ' || cp == '-' || is_space(cp)) {
      word_start = true;
      utf8_append(out, cp);
      continue;
    }
    utf8_append(out, word_start ? to_upper(cp) : to_lower(cp));
    word_start = false;
  }
  return out;
}

std::string percent_encode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 15]);
    }
  }
  return out;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::optional<int64_t> parse_int64(std::string_view text) {
  bool ok = true;
  std::string_view t = strip_sign_plus(trim_view(text), ok);
  if (!ok || t.empty()) return std::nullopt;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> parse_double(std::string_view text) {
  bool ok = true;
  std::string_view t = strip_sign_plus(trim_view(text), ok);
  if (!ok || t.empty()) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace engine
