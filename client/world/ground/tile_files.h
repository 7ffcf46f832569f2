#pragma once
// The tiled world's files under data/world/tiles/: the index, chunk lists,
// atlas descriptions, chunk files (WTC1) and per-chunk tile flag files.
// Readers only; nothing here touches nodes, so worker tasks may call them.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/world/ground/world_grid.h"
#include "engine/core/types.h"

namespace client::world {

inline constexpr const char* TILES_DIR = "data/world/tiles/";
inline constexpr int CHUNK_CELLS_TILES = CHUNK_TILES * CHUNK_TILES;  // 4096
inline constexpr size_t LAYER_BLOCK_BYTES = CHUNK_CELLS_TILES * 2;  // 8192
inline constexpr size_t CHUNK_HEADER_BYTES = 8;
// The largest chunk file that can matter: eight layers after the header.
inline constexpr size_t CHUNK_FILE_MAX = CHUNK_HEADER_BYTES + 8 * LAYER_BLOCK_BYTES;
inline constexpr uint8_t FLAG_BLOCKED = 1;
inline constexpr uint8_t FLAG_PAD_SOURCE = 128;
inline constexpr int MAX_TILE_ID = 65535;  // chunk files hold 16-bit ids

// A file of the tiles folder parsed as JSON; nullopt when unreadable or bad.
// Safe on a worker thread.
std::optional<engine::Dict> read_json_res(std::string_view rel);

struct BiomeEntry {
  std::string name, atlas, atlas_json, chunks_json, objects;
};
struct TileIndex {
  std::vector<std::string> layers;
  std::vector<BiomeEntry> biomes;  // in drawing order
};
// nullopt when the document is not an object.
std::optional<TileIndex> parse_tile_index(const engine::Dict& doc);
// The keys a chunk list names (empty for anything but an object).
std::set<ChunkKey> parse_chunk_list(const engine::Dict& doc);

// One WTC1 chunk file: the layer mask and the raw bytes after it. Only the
// first CHUNK_FILE_MAX bytes are kept by the reader.
class WorldChunkFile {
 public:
  // nullopt for a file shorter than 8 bytes or without the "WTC1" magic.
  static std::optional<WorldChunkFile> parse(std::string bytes);
  uint8_t mask() const { return _mask; }
  bool has_layer(int layer) const { return layer >= 0 && layer < 8 && (_mask >> layer) & 1; }
  static size_t block_offset(uint8_t mask, int layer);
  // The tile id at chunk tile (tx, ty) of a layer; 0 when the layer is
  // absent or the file ends before the cell.
  uint16_t id_at(int layer, int tx, int ty) const;

 private:
  uint8_t _mask = 0;
  std::string _bytes;
};
// The first CHUNK_FILE_MAX bytes of "<biome>/chunks/<x>_<y>.bin" (a loose
// file is read no further, so a huge one cannot stall the frame).
std::optional<std::string> read_chunk_bytes(const std::string& biome, ChunkKey key);
// Reads "<biome>/chunks/<x>_<y>.bin" (at most CHUNK_FILE_MAX bytes).
std::optional<WorldChunkFile> read_chunk_file(const std::string& biome, ChunkKey key);
std::string chunk_file_path(const std::string& biome, ChunkKey key);

// A tile flag file: exactly 4096 bytes, else nullopt (ignored).
std::optional<std::vector<uint8_t>> parse_flag_file(std::string_view bytes);
std::optional<std::vector<uint8_t>> read_flag_file(std::string_view folder, ChunkKey key);

// An atlas description read with its defaults.
struct AtlasTile {
  int id = 0, x = 0, y = 0, frames = 1;
  std::string name;
};
struct AtlasDescription {
  int tile_px = 16;
  double anim_fps = 5.0;
  std::vector<AtlasTile> tiles;  // ids above MAX_TILE_ID are already left out
  size_t table_size = 2;         // largest id + 1, at least tiles + 2
};
// `label` names the atlas in the one warning about ids too large to use.
AtlasDescription parse_atlas_description(const engine::Dict& doc, std::string_view label);

enum class TileClass { None, GrassFill, Tuft, Pebble };
TileClass classify_tile(std::string_view name);

}  // namespace client::world
