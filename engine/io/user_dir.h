#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/io_result.h"

namespace engine {

// The per-user folder: $XDG_DATA_HOME/quintarra (~/.local/share/quintarra
// by default), created on first use. Tests point it at a temporary folder.
namespace user_dir {

// Absolute path without a trailing '/'; "" (and one log line) when it
// cannot be created.
std::string root();
// root()/relative. `relative` comes from our own code or from outside:
// it is normalised and must stay inside; "" when refused (logged).
std::string path(std::string_view relative);
// True when `disk_path` names something strictly inside the user folder
// (symbolic links and ".." resolved).
bool contains(const std::string& disk_path);

void set_override(std::string dir);
void clear_override();

// RAII override for tests.
class ScopedOverride {
 public:
  explicit ScopedOverride(std::string dir) { set_override(std::move(dir)); }
  ~ScopedOverride() { clear_override(); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;
};

}  // namespace user_dir

// Folder of the running executable (absolute, no trailing '/').
std::string executable_dir();

// File operations on disk paths. Nothing throws; failures come back as
// results or empty values.
namespace files {

bool exists(const std::string& path);
bool is_dir(const std::string& path);
bool is_file(const std::string& path);
IoResult make_dirs(const std::string& path);  // mkdir -p; ok when present
// Names (not paths) of the entries in `dir`, sorted.
std::vector<std::string> list_files(const std::string& dir);
std::vector<std::string> list_dirs(const std::string& dir);
std::optional<int64_t> size(const std::string& path);
std::optional<std::string> read_all(const std::string& path);
// As read_all; on failure `error` names the cause ("open /x/settings.cfg:
// Permission denied").
std::optional<std::string> read_all(const std::string& path, std::string* error);
// As above, refusing a file of more than `max_bytes` ("File too large")
// before reading it whole.
std::optional<std::string> read_all(const std::string& path, std::string* error, size_t max_bytes);
// Every file the client writes goes through here: a temporary file in the
// same folder, flushed to disk, then renamed over the target, so a crash
// leaves the old content or the new, never half. Missing folders are made.
// After a save, the temporary files of `path` left by processes that died
// mid-save are removed.
IoResult write_atomic(const std::string& path, std::string_view bytes);
void remove_orphaned_temps(const std::string& path);
inline IoResult write_all(const std::string& path, std::string_view bytes) { return write_atomic(path, bytes); }
IoResult append(const std::string& path, std::string_view bytes);
IoResult rename(const std::string& from, const std::string& to);  // replaces `to`
IoResult remove_file(const std::string& path);
// Deletes a folder and everything below it; refused outside the user folder.
IoResult remove_tree(const std::string& path);

}  // namespace files

}  // namespace engine
