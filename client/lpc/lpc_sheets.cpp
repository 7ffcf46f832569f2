/*
 * Checks folder names and lists the animation sheets found under them. probe_sheets passes the
 * folder through path_value_ok before building any path, then asks the file system for one file
 * per entry of SHEET_ANIMS. A refused value is logged through printable, so control bytes in it
 * cannot break up the log line.
 */
#include "client/lpc/lpc_sheets.h"

#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace client {

namespace {

bool plain_name(std::string_view s) {
  if (s.empty() || s == "." || s == "..") return false;
  for (char c : s) {
    // Plain ranges keep the locale out of it, and the bytes of UTF-8 letters fall outside them.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool plain_folder(std::string_view s) {
  if (s.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = s.find('/', start);
    // An empty piece fails as well, which refuses "/a", "a//b" and "a/". For "a/" start becomes 2,
    // the length of the text, where substr still gives an empty view instead of throwing.
    if (!plain_name(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

std::string printable(std::string_view value) {
  std::string shown;
  // Unsigned, because a signed char above 0x7f would be negative, pass the < 0x20 test and index
  // outside HEX. A line feed, 0x0a, comes out as \x0a.
  for (unsigned char c : value) {
    if (c < 0x20 || c == 0x7f) {
      static constexpr char HEX[] = "0123456789abcdef";
      shown += "\\x";
      shown += HEX[c >> 4];
      shown += HEX[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

std::string SheetSet::path(std::string_view anim) const {
  for (const auto& [name, file] : sheets)
    if (name == anim) return file;
  return {};
}

bool path_value_ok(std::string_view value, PathPart kind) {
  const bool ok = kind == PathPart::Name ? plain_name(value) : plain_folder(value);
  // An empty value names nothing and is no attack: quietly no sheets.
  if (!ok && !value.empty()) {
    engine::log_warning_once("lpc-path:" + std::string(value),
                             "LPCPaths: valor recusado como parte de caminho: \"" + printable(value) + "\"");
  }
  return ok;
}

SheetSet probe_sheets(std::string_view folder) {
  SheetSet out;
  if (!path_value_ok(folder, PathPart::Folder)) return out;
  const std::string base = std::string(LPC_ROOT) + std::string(folder) + "/";
  for (std::string_view anim : SHEET_ANIMS) {
    std::string file = base + std::string(anim) + ".png";
    if (engine::vfs::exists(file)) out.sheets.emplace_back(std::string(anim), std::move(file));
  }
  return out;
}

}  // namespace client
