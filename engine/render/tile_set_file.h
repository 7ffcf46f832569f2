#pragma once
// The engine's tile-set resource: a tile set written as JSON text (tile
// size, terrain sets, custom data and physics layers, and each atlas source
// by id with its texture's resource path, region, separation, tiles and each
// tile's animation and alternatives with their transform, custom values,
// solid layers and terrain) and read back with its textures found by path.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/tile_set.h"

namespace engine {

inline constexpr const char* TILE_SET_FORMAT = "quintarra-tileset";
inline constexpr int TILE_SET_VERSION = 2;  // 2: each tile's data
// Appended to a tile-set resource's name on disk.
inline constexpr const char* TILE_SET_EXTENSION = ".tileset.json";

std::string encode_tile_set(const TileSet& set);
using TextureByPath = std::function<std::shared_ptr<Texture>(const std::string& path)>;
// Null, with the reason in `why`, for text that is not such a resource. A
// source whose texture cannot be found keeps its id with no tiles (named in
// `why` too, the set still returned).
std::unique_ptr<TileSet> decode_tile_set(std::string_view text, std::string* why, const TextureByPath& texture = {});
// Written atomically, the folder made; false with the reason.
bool save_tile_set(const TileSet& set, const std::string& disk_path, std::string* why);

}  // namespace engine
