#pragma once
// What the world loader reads as it enters the tree (the masks, the level
// files, the tile index and its chunk lists, the placed layers' record
// files; not their images), read and decoded ahead as a
// plain value: made on a worker while nothing waits for it, then handed to
// the loader before it enters, which reads only what is missing. Only
// answers that log nothing are kept, so a missing or broken file is left to
// the loader, which reads and reports it as it always did.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/world/ground/world_grid.h"
// Whole records are held and compared here, so the full JSON type.
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace client::world {

// The loader's file names, as it has them before the world scene changes
// any (a changed name only costs a read on entering).
struct WorldDataNames {
  std::string masks_dir = "masks_v2/";
  std::string skeleton_file = "world_skeleton_v8.json";
  std::string skeleton_override = "world_skeleton_v9.json";
  std::string world_data_file = "world_data_v6.json";
  bool tiles = true;
};

struct PreparedWorldData {
  std::map<std::string, bool> exists;                  // by file path
  std::map<std::string, std::vector<uint8_t>> masks;   // by path: 256 × 256 grey
  std::map<std::string, engine::Dict> level_files;     // by path: files that were there
  std::map<std::string, std::optional<engine::Dict>> tiles_json;  // by path under TILES_DIR
  bool operator==(const PreparedWorldData&) const = default;
};

// Reads and decodes what a loader named by `names` reads on entering the
// tree. Logs nothing; safe on a worker thread.
PreparedWorldData prepare_world_data(const WorldDataNames& names = {});

// The loader's reads, answered from `prepared` (may be null) when it holds
// the file, else read as the loader always did.
bool prepared_exists(const PreparedWorldData* prepared, const std::string& path);
WorldMasks prepared_masks(const PreparedWorldData* prepared, const std::string& folder, std::string_view component);
engine::Dict prepared_level_file(const PreparedWorldData* prepared, const std::string& path);
std::optional<engine::Dict> prepared_tiles_json(const PreparedWorldData* prepared, const std::string& rel);

}  // namespace client::world
