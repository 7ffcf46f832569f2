/*
 * Cleans and splits path text without touching the disk. normalise_relative refuses what it cannot
 * accept instead of repairing it; the other functions give an answer for any input.
 * extension_lower and sanitised_basename both start from file_name's last component.
 */
#include "engine/io/path_util.h"

#include <cctype>
#include <vector>

namespace engine::path_util {

std::optional<std::string> normalise_relative(std::string_view path) {
  // Removed before the scan below, which refuses every ':', so a second prefix makes the path
  // invalid.
  if (path.substr(0, 6) == "res://") path.remove_prefix(6);
  std::string p(path);
  for (char& c : p) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    if (c == '\\') c = '/';
    if (c == ':') return std::nullopt;  // drive letters, URLs, streams
  }
  if (!p.empty() && p[0] == '/') return std::nullopt;
  std::string out;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string_view part(p.data() + i, j - i);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    i = j + 1;
  }
  return out;
}

std::string file_name(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string extension_lower(std::string_view path) {
  std::string name = file_name(path);
  size_t dot = name.rfind('.');
  // A leading dot marks a hidden name, not an extension: ".bashrc" gives "", "a.tar.GZ" gives
  // "gz".
  if (dot == std::string::npos || dot == 0) return {};
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

std::string sanitised_basename(std::string_view path) {
  std::string name = file_name(path);
  for (char& c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (!(std::isalnum(u) || c == '.' || c == '_' || c == '-') || u >= 0x80) c = '_';
  }
  // Without leading dots the result cannot be "." or "..": "../.." becomes "_".
  size_t lead = name.find_first_not_of('.');
  name = lead == std::string::npos ? std::string() : name.substr(lead);
  return name.empty() ? "_" : name;
}

std::string join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out += '/';
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  out += b;
  return out;
}

}  // namespace engine::path_util
