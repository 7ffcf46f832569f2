/*
 * Reads the tile data under TILES_DIR: the index, chunk lists, binary chunk files, flag files and
 * atlas descriptions. Reading and parsing are mostly separate, so the parsers work on bytes or
 * documents already in memory. A chunk file keeps its raw bytes and layer mask, and ids are looked
 * up in them on demand. Missing files give an empty optional, while a cell outside the stored data
 * reads as 0.
 */
#include "client/world/ground/tile_files.h"

#include <fstream>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::world {

std::optional<engine::Dict> read_json_res(std::string_view rel) {
  auto text = engine::vfs::read(std::string(TILES_DIR) + std::string(rel));
  if (!text) return std::nullopt;
  // A missing file and a text that does not parse both end as no document.
  return engine::parse_json(*text);
}

std::optional<TileIndex> parse_tile_index(const engine::Dict& doc) {
  if (!doc.is_object()) return std::nullopt;
  TileIndex idx;
  for (const auto& l : engine::array_ref(doc, "layers"))
    idx.layers.push_back(l.is_string() ? l.get<std::string>() : std::string());
  for (const auto& [key, e] : engine::dict_ref(doc, "biomes").items()) {
    idx.biomes.push_back({key, engine::get_str(e, "atlas"), engine::get_str(e, "atlas_json"),
                          engine::get_str(e, "chunks_json"), engine::get_str(e, "objects")});
  }
  return idx;
}

std::set<ChunkKey> parse_chunk_list(const engine::Dict& doc) {
  std::set<ChunkKey> out;
  for (const auto& c : engine::array_ref(doc, "chunks")) {
    auto x = engine::get_integral(c, "cx");
    auto y = engine::get_integral(c, "cy");
    // An entry lacking either coordinate is dropped, and the set folds duplicates into one.
    if (x && y) out.insert({engine::clamp_to_int(*x), engine::clamp_to_int(*y)});
  }
  return out;
}

std::optional<WorldChunkFile> WorldChunkFile::parse(std::string bytes) {
  if (bytes.size() < CHUNK_HEADER_BYTES || bytes.compare(0, 4, "WTC1") != 0) return std::nullopt;
  // An oversized file is cut, not refused.
  if (bytes.size() > CHUNK_FILE_MAX) bytes.resize(CHUNK_FILE_MAX);
  WorldChunkFile f;
  // Read before the move below empties `bytes`.
  f._mask = uint8_t(bytes[4]);
  f._bytes = std::move(bytes);
  return f;
}

size_t WorldChunkFile::block_offset(uint8_t mask, int layer) {
  int below = 0;
  // Only layers present in the mask have a block. For mask 1011 in binary, layer 3 has layers 0
  // and 1 below it, so its block starts two blocks after the header.
  for (int i = 0; i < layer && i < 8; ++i) below += (mask >> i) & 1;
  return CHUNK_HEADER_BYTES + LAYER_BLOCK_BYTES * size_t(below);
}

uint16_t WorldChunkFile::id_at(int layer, int tx, int ty) const {
  // The layer test is needed because an absent layer's offset is where the next present layer's
  // block begins.
  if (!has_layer(layer) || tx < 0 || ty < 0 || tx >= CHUNK_TILES || ty >= CHUNK_TILES) return 0;
  const size_t at = block_offset(_mask, layer) + size_t(ty * CHUNK_TILES + tx) * 2;
  // A file cut short still parses; its missing cells read as 0.
  if (at + 2 > _bytes.size()) return 0;
  // Low byte first: 0x34 then 0x12 gives 0x1234, whatever the machine's byte order.
  return uint16_t(uint8_t(_bytes[at]) | (uint16_t(uint8_t(_bytes[at + 1])) << 8));
}

std::string chunk_file_path(const std::string& biome, ChunkKey key) {
  return engine::format("%s%s/chunks/%d_%d.bin", {TILES_DIR, biome, key.x, key.y});
}

std::optional<std::string> read_chunk_bytes(const std::string& biome, ChunkKey key) {
  const std::string path = chunk_file_path(biome, key);
  // A file with a real disk path is read only up to the limit; otherwise the whole file is read
  // and then cut.
  if (auto disk = engine::vfs::real_path(path)) {
    std::ifstream in(*disk, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(CHUNK_FILE_MAX, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // A short file ends the read early. Without this trim, the buffer's zero padding would pass
    // for stored cells.
    bytes.resize(size_t(in.gcount()));
    return bytes;
  }
  auto bytes = engine::vfs::read(path);
  if (bytes && bytes->size() > CHUNK_FILE_MAX) bytes->resize(CHUNK_FILE_MAX);
  return bytes;
}

std::optional<WorldChunkFile> read_chunk_file(const std::string& biome, ChunkKey key) {
  auto bytes = read_chunk_bytes(biome, key);
  if (!bytes) return std::nullopt;
  return WorldChunkFile::parse(std::move(*bytes));
}

std::optional<std::vector<uint8_t>> parse_flag_file(std::string_view bytes) {
  // Exactly one byte per cell, so a flag index is also a ground index.
  if (bytes.size() != size_t(CHUNK_CELLS_TILES)) return std::nullopt;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::vector<uint8_t>> read_flag_file(std::string_view folder, ChunkKey key) {
  auto bytes = engine::vfs::read(engine::format("%s%s/%d_%d.bin", {TILES_DIR, folder, key.x, key.y}));
  if (!bytes) return std::nullopt;
  return parse_flag_file(*bytes);
}

AtlasDescription parse_atlas_description(const engine::Dict& doc, std::string_view label) {
  AtlasDescription d;
  d.tile_px = engine::get_int(doc, "tile_px", 16);
  d.anim_fps = engine::get_float(doc, "anim_fps", 5.0);
  const engine::Dict& tiles = engine::array_ref(doc, "tiles");
  int64_t largest = 0;
  bool warned = false;
  for (const auto& t : tiles) {
    const int64_t id = engine::get_int64(t, "id", 0);
    // Checked as 64 bits before narrowing, so a huge id cannot wrap into the valid range.
    if (id > MAX_TILE_ID || id < 0) {
      // One warning per atlas, however many ids are refused.
      if (!warned)
        engine::log_warning(engine::format("[WorldLoaderTiles] atlas %s: id de tile %d fora de 0..65535 ignorado",
                                           {label, id}));
      warned = true;
      continue;
    }
    d.tiles.push_back({int(id), engine::get_int(t, "x"), engine::get_int(t, "y"), engine::get_int(t, "frames", 1),
                       engine::get_str(t, "name")});
    largest = std::max(largest, id);
  }
  // Covers the largest kept id even when ids are sparse: ids 0, 1 and 900 give 901, while 0, 1 and
  // 2 give 5 from the tile count plus 2.
  d.table_size = std::max(size_t(largest) + 1, d.tiles.size() + 2);
  return d;
}

TileClass classify_tile(std::string_view name) {
  if (name == "gw:624") return TileClass::GrassFill;
  // Must come before the substring tests, or "lake:pebble" would count as a pebble.
  if (name.starts_with("lake:")) return TileClass::None;
  if (name.find("tuft") != std::string_view::npos) return TileClass::Tuft;
  if (name.find("pebble") != std::string_view::npos) return TileClass::Pebble;
  return TileClass::None;
}

}  // namespace client::world
