/*
 * Answers lookups by relative path from one PhysicsFS tree: the base folder at the bottom and the
 * packs stacked over it, searched from the last mounted down. A lookup in the tree goes through
 * normalise(), then takes g_mutex, checks that PhysicsFS is started, and only then asks it.
 * Mounting and unmounting a pack changes g_packs and the PhysicsFS search path together and drops
 * the remembered misses, because a path that was missing may now be found. Lookups find nothing
 * until init() has succeeded; mount_pack() calls it when needed.
 */
#include "engine/io/vfs.h"

#include <physfs.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/io/path_util.h"
#include "engine/io/user_dir.h"

namespace engine::vfs {

namespace {

// Recursive because locked functions call each other: mount_pack() may call init(), and init()
// calls deinit(), taking the lock again on the same thread.
std::recursive_mutex g_mutex;
std::string g_base;
std::vector<std::string> g_packs;
bool g_miss_cache = false;
// Normalised paths, added by exists() and read() while the cache is on; file_size() and
// read_range() consult the set but add nothing.
std::unordered_set<std::string> g_misses;

// A log-safe prefix of a path from outside: cut, control bytes masked.
std::string printable(std::string_view s) {
  std::string out;
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would compare as negative,
  // hence below 0x20, and be masked like a control byte.
  for (char c : s.substr(0, 120)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (s.size() > 120) out += "...";
  return out;
}

// Fetching the code also clears it inside PhysicsFS, so call this once per failure.
const char* physfs_error() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// The error_code overloads make a missing or unreadable folder count as false instead of throwing.
bool holds_data(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "data", ec) || std::filesystem::is_directory(dir / "assets", ec);
}

bool cached_miss(const std::string& p) { return g_miss_cache && g_misses.count(p) != 0; }
void remember_miss(const std::string& p) {
  if (g_miss_cache) g_misses.insert(p);
}

}  // namespace

// An accepted path may come back empty. Callers take that as the root, which exists and can be
// listed but has no bytes to read.
std::optional<std::string> normalise(std::string_view path) {
  auto clean = path_util::normalise_relative(path);
  if (!clean) log_warning("[Vfs] path refused: " + printable(path));
  return clean;
}

std::string discover_base_dir() {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("QUINTARRA_DATA_DIR"); env && *env) {
    if (stdfs::is_directory(env, ec)) return env;
    // A wrong setting is reported and then ignored; the search goes on below.
    log_warning(std::string("[Vfs] QUINTARRA_DATA_DIR is not a folder: ") + printable(env));
  }
  const stdfs::path exe = executable_dir();
  if (holds_data(exe)) return exe.string();
  if (const char* src = std::getenv("QUINTARRA_SOURCE_DIR"); src && *src && holds_data(src)) return src;
  // With the program in /x/proj/build/bin and data/ in /x/proj, this tries bin, then build, then
  // returns /x/proj.
  for (stdfs::path p = exe; !p.empty(); p = p.parent_path()) {
    if (holds_data(p)) return p.string();
    // The parent of "/" is "/" again, so without this stop the loop would not end.
    if (p == p.root_path()) break;
  }
  return exe.string();
}

bool init(const std::string& base_dir) {
  std::lock_guard lock(g_mutex);
  deinit();
  std::string base = base_dir.empty() ? discover_base_dir() : base_dir;
  if (!PHYSFS_init(nullptr)) {
    log_error(std::string("[Vfs] PhysicsFS did not start: ") + physfs_error());
    return false;
  }
  // The 1 appends to the search path, while packs are mounted with 0 and so go in front of the
  // base.
  if (!PHYSFS_mount(base.c_str(), "/", 1)) {
    log_error("[Vfs] could not mount " + base + ": " + physfs_error());
    // Shut down again, so that is_initialised() does not report a file system without a base.
    PHYSFS_deinit();
    return false;
  }
  g_base = base;
  return true;
}

void deinit() {
  std::lock_guard lock(g_mutex);
  if (PHYSFS_isInit()) PHYSFS_deinit();
  // The on/off setting g_miss_cache is kept across a restart; only its contents go.
  g_base.clear();
  g_packs.clear();
  g_misses.clear();
}

bool is_initialised() { return PHYSFS_isInit() != 0; }

const std::string& base_dir() { return g_base; }

bool mount_pack(const std::string& disk_path) {
  std::lock_guard lock(g_mutex);
  if (!is_initialised() && !init()) return false;
  if (std::find(g_packs.begin(), g_packs.end(), disk_path) != g_packs.end()) {
    // Re-mounting keeps the old place; move it to the top instead.
    PHYSFS_unmount(disk_path.c_str());
    // With packs A, B mounted, mounting A again gives B, A, so A now wins over B.
    g_packs.erase(std::find(g_packs.begin(), g_packs.end(), disk_path));
  }
  // Prepended: searched before everything mounted earlier.
  if (!PHYSFS_mount(disk_path.c_str(), "/", 0)) {
    log_warning("[Vfs] pack not mounted " + disk_path + ": " + physfs_error());
    return false;
  }
  g_packs.push_back(disk_path);
  g_misses.clear();
  return true;
}

bool unmount_pack(const std::string& disk_path) {
  std::lock_guard lock(g_mutex);
  auto it = std::find(g_packs.begin(), g_packs.end(), disk_path);
  // A path that is not in g_packs is refused before PhysicsFS is asked. PhysicsFS also refuses
  // while a file from the pack is open, and the list then stays as it was.
  if (it == g_packs.end() || !PHYSFS_unmount(disk_path.c_str())) return false;
  g_packs.erase(it);
  g_misses.clear();
  return true;
}

std::vector<std::string> mounted_packs() {
  std::lock_guard lock(g_mutex);
  return g_packs;
}

bool exists(std::string_view path) {
  auto p = normalise(path);
  if (!p) return false;
  std::lock_guard lock(g_mutex);
  if (!is_initialised()) return false;
  if (p->empty()) return true;
  if (cached_miss(*p)) return false;
  bool found = PHYSFS_exists(p->c_str()) != 0;
  if (!found) remember_miss(*p);
  return found;
}

bool is_dir(std::string_view path) {
  auto p = normalise(path);
  if (!p) return false;
  std::lock_guard lock(g_mutex);
  if (!is_initialised()) return false;
  if (p->empty()) return true;
  PHYSFS_Stat st;
  return PHYSFS_stat(p->c_str(), &st) && st.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

std::optional<std::string> read(std::string_view path) {
  auto p = normalise(path);
  if (!p || p->empty()) return std::nullopt;
  std::lock_guard lock(g_mutex);
  if (!is_initialised() || cached_miss(*p)) return std::nullopt;
  PHYSFS_File* f = PHYSFS_openRead(p->c_str());
  if (!f) {
    remember_miss(*p);
    return std::nullopt;
  }
  std::string out;
  const PHYSFS_sint64 len = PHYSFS_fileLength(f);
  // The length is only a hint for reserving and may be -1 when unknown; the loop below decides how
  // much is read.
  if (len > 0) out.reserve(static_cast<size_t>(len));
  char buf[65536];
  bool ok = true;
  for (;;) {
    PHYSFS_sint64 n = PHYSFS_readBytes(f, buf, sizeof buf);
    if (n < 0) {
      ok = false;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
    // A short block means the end or an error, and PHYSFS_eof tells which. A file of 100000 bytes
    // comes as 65536 and then 34464, at the end. One of exactly 65536 needs a second read that
    // returns 0.
    if (n < static_cast<PHYSFS_sint64>(sizeof buf)) {
      ok = PHYSFS_eof(f) != 0;
      break;
    }
  }
  PHYSFS_close(f);
  if (!ok) {
    log_warning("[Vfs] could not read " + *p + ": " + physfs_error());
    return std::nullopt;
  }
  return out;
}

std::optional<int64_t> file_size(std::string_view path) {
  auto p = normalise(path);
  if (!p || p->empty()) return std::nullopt;
  std::lock_guard lock(g_mutex);
  if (!is_initialised() || cached_miss(*p)) return std::nullopt;
  PHYSFS_Stat st;
  // Folders give nullopt, and so does a size PhysicsFS reports as -1 because it cannot tell.
  if (!PHYSFS_stat(p->c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR || st.filesize < 0) return std::nullopt;
  return static_cast<int64_t>(st.filesize);
}

int64_t read_range(std::string_view path, int64_t offset, void* dst, int64_t n) {
  if (offset < 0 || n < 0) return -1;
  auto p = normalise(path);
  if (!p || p->empty()) return -1;
  std::lock_guard lock(g_mutex);
  if (!is_initialised() || cached_miss(*p)) return -1;
  PHYSFS_File* f = PHYSFS_openRead(p->c_str());
  if (!f) return -1;
  int64_t got = -1;
  // For a file of 1000 bytes, offset 900 with n 200 returns 100. Seeking beyond the end fails, so
  // offset 1500 takes the branch below and returns 0, as at the end, not -1.
  if (PHYSFS_seek(f, static_cast<PHYSFS_uint64>(offset)) != 0) {
    got = PHYSFS_readBytes(f, dst, static_cast<PHYSFS_uint64>(n));
    // A short read that is not the end is a failure, not the end.
    if (got >= 0 && got < n && PHYSFS_eof(f) == 0) got = -1;
  } else if (PHYSFS_fileLength(f) >= 0 && offset >= PHYSFS_fileLength(f)) {
    got = 0;
  }
  PHYSFS_close(f);
  return got;
}

std::vector<std::string> list(std::string_view folder) {
  std::vector<std::string> out;
  auto p = normalise(folder);
  if (!p) return out;
  std::lock_guard lock(g_mutex);
  if (!is_initialised()) return out;
  char** names = PHYSFS_enumerateFiles(p->empty() ? "/" : p->c_str());
  if (!names) return out;
  for (char** n = names; *n; ++n) out.emplace_back(*n);
  PHYSFS_freeList(names);
  std::sort(out.begin(), out.end());
  // unique() drops only equal neighbours, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::optional<std::string> real_path(std::string_view path) {
  auto p = normalise(path);
  if (!p || p->empty()) return std::nullopt;
  std::lock_guard lock(g_mutex);
  if (!is_initialised()) return std::nullopt;
  // This is the folder or archive that wins the search. If a pack overrides a loose file, the
  // joined path runs through the zip, does not exist on disk, and gives nullopt.
  const char* dir = PHYSFS_getRealDir(p->c_str());
  if (!dir) return std::nullopt;
  std::string disk = path_util::join(dir, *p);
  std::error_code ec;
  if (!std::filesystem::exists(disk, ec)) return std::nullopt;  // inside a pack
  return disk;
}

std::optional<std::string> read_disk_fallback(std::string_view path) {
  std::string_view rel = path;
  const bool absolute = !path.empty() && path[0] == '/';
  if (!absolute) {
    if (auto bytes = read(rel)) return bytes;
    // Normalised directly, not with normalise(), since read() has already logged a refusal of the
    // same path.
    if (auto clean = path_util::normalise_relative(rel); clean && !clean->empty())
      if (auto bytes = files::read_all(path_util::join(executable_dir(), *clean))) return bytes;
    return std::nullopt;
  }
  // A NUL would end the name early in system calls that take C strings, and so open a different
  // file.
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return files::read_all(std::string(path));
}

void set_miss_cache(bool enabled) {
  std::lock_guard lock(g_mutex);
  g_miss_cache = enabled;
  g_misses.clear();
}

}  // namespace engine::vfs
