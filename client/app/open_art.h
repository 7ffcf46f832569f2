#pragma once
// Art kept beside the data rather than in it, each set in its own folder
// with the same paths as the data below it, mounted over the shipped data
// and under any update pack:
// - art/, the open art and sound set that tools/fetch-art converts;
// - drawn/, the hero and NPC sheets our own generator draws (tools/sheets).
// Kept apart so that a tree without them draws the generated stand-ins and
// every test sees the same files unless it asks for a set.
#include <string>

namespace client {

inline constexpr const char* OPEN_ART_DIR = "art";
inline constexpr const char* OPEN_ART_STAMP = "art/.fetched";
// The stamp is written last, so a drawing cut short is never mounted.
inline constexpr const char* DRAWN_ART_DIR = "drawn";
inline constexpr const char* DRAWN_ART_STAMP = "drawn/.drawn";

// A set's folder on disk for a data folder (the file system's base when
// empty).
std::string open_art_folder(const std::string& base_dir = "");
std::string drawn_art_folder(const std::string& base_dir = "");
// Mount a set when it is complete; otherwise one line says how to make it.
// True when mounted. Call after the file system starts and before the
// update packs are mounted; the drawn sheets first, so the fetched set
// lies over them.
bool mount_open_art(const std::string& base_dir = "");
bool mount_drawn_art(const std::string& base_dir = "");

}  // namespace client
