#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vfs {

// Version of the pack format this engine reads ("major.minor"); a pack
// built for another version is not mounted by the updater.
inline constexpr const char* PACK_FORMAT_VERSION = "1.0";

// Read-only view of the shipped data folder (the one holding data/,
// assets/ and resources/) with update packs (zip) mounted over it; a pack
// mounted later wins over earlier ones and over the base. Paths are
// relative to that root ("data/items.json"; a "res://" prefix is accepted).
// Every path is normalised and may never leave the mounted roots: "..",
// absolute paths, drive letters and control characters are refused with
// a log line and count as missing. Nothing here throws.

// Starts the file system over `base_dir`; "" discovers it (see
// discover_base_dir). Calling it again starts over with the new base and
// no packs. False (logged) when PhysicsFS cannot start or mount the base.
bool init(const std::string& base_dir = "");
void deinit();  // unmounts everything; harmless when not started
bool is_initialised();
const std::string& base_dir();

// QUINTARRA_DATA_DIR when set; else the executable's folder when it holds
// data/ or assets/; else the source tree of a development build
// (QUINTARRA_SOURCE_DIR, or the nearest folder above the executable that
// holds data/); else the executable's folder.
std::string discover_base_dir();

// Mounts a zip pack from disk over everything mounted so far.
bool mount_pack(const std::string& disk_path);
bool unmount_pack(const std::string& disk_path);
std::vector<std::string> mounted_packs();  // in mount order

bool exists(std::string_view path);  // file or folder
bool is_dir(std::string_view path);
std::optional<std::string> read(std::string_view path);
// A file's size in bytes; nullopt when it is missing.
std::optional<int64_t> file_size(std::string_view path);
// Up to `n` bytes from `offset` into `dst`, for a file read piece by piece
// as it is used (music): the count read (short only at the end), or -1
// when the file is missing or does not read. No handle is kept between
// calls, so a pack may still be mounted or dropped meanwhile.
int64_t read_range(std::string_view path, int64_t offset, void* dst, int64_t n);
// Names in `folder` across the base and every pack, sorted, each once.
std::vector<std::string> list(std::string_view folder);
// The disk file behind `path` when it is a loose file (not in a pack).
std::optional<std::string> real_path(std::string_view path);

// The file system first, then a loose file in the program folder, then
// (only for an absolute `path`) that disk file. For our own paths only:
// never pass a path from outside here.
std::optional<std::string> read_disk_fallback(std::string_view path);

// Remembers misses of read/exists until the next mount (off by default).
void set_miss_cache(bool enabled);

// The clean relative form of `path`, or nullopt (logged) when refused.
std::optional<std::string> normalise(std::string_view path);

}  // namespace engine::vfs
