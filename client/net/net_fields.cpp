#include "client/net/net_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/utf8.h"

namespace client::netf {

std::string log_safe(std::string_view text, size_t max_chars) {
  const std::string head = engine::utf8_cut(text, max_chars);
  std::string out;
  out.reserve(head.size());
  size_t pos = 0;
  while (pos < head.size()) {
    const char32_t cp = engine::utf8_next(head, pos);
    if (cp == '\n')
      out += "\\n";
    else if (cp == '\r')
      out += "\\r";
    else if (cp == '\t')
      out += "\\t";
    else if (cp < 0x20 || cp == 0x7F)
      out += fmt::format("\\x{:02X}", static_cast<unsigned>(cp));
    else if (cp >= 0x80 && cp <= 0x9F)
      out += fmt::format("\\u{:04X}", static_cast<unsigned>(cp));
    else
      engine::utf8_append(out, cp);
  }
  return out;
}

namespace {

bool secret_key(std::string_view key) {
  std::string k(key);
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"token", "password", "passwd", "senha", "secret"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

// The index just past the string that opens at `open` (a '"'), or the end.
size_t string_end(std::string_view s, size_t open) {
  for (size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '"')
      return i + 1;
  }
  return s.size();
}

size_t skip_blanks(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
  return i;
}

}  // namespace

std::string mask_secrets(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '"') {
      out += line[i++];
      continue;
    }
    const size_t key_end = string_end(line, i);
    const bool closed = key_end > i + 1 && line[key_end - 1] == '"';
    const std::string_view key = line.substr(i + 1, key_end - i - 1 - (closed ? 1 : 0));
    out.append(line.substr(i, key_end - i));
    i = key_end;
    size_t colon = skip_blanks(line, i);
    if (colon >= line.size() || line[colon] != ':' || !secret_key(key)) continue;
    size_t value = skip_blanks(line, colon + 1);
    out.append(line.substr(i, value - i));
    i = value;
    if (i < line.size() && line[i] == '"') {
      out += "\"***\"";
      i = string_end(line, i);
    }
  }
  return out;
}

}  // namespace client::netf
