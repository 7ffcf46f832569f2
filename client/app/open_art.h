#pragma once
// The open art and sound set that tools/fetch-art converts into the folder
// art/ beside the data (same paths as assets/ below it), mounted over the
// shipped data and under any update pack. Kept apart so that a tree without
// it draws the generated stand-ins and every test sees the same files unless
// it asks for the set.
#include <string>

namespace client {

inline constexpr const char* OPEN_ART_DIR = "art";
inline constexpr const char* OPEN_ART_STAMP = "art/.fetched";

// The set's folder on disk for a data folder (the file system's base when
// empty).
std::string open_art_folder(const std::string& base_dir = "");
// Mounts the set when it was fetched; otherwise one line says how to fetch
// it. True when mounted. Call after the file system starts and before the
// update packs are mounted.
bool mount_open_art(const std::string& base_dir = "");

}  // namespace client
