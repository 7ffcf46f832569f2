// The world's files as a damaged or hostile install holds them: the tiles
// index, a chunk list, an atlas description (JSON), a chunk file (WTC1) and
// a tile flag file. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/world/ground/tile_files.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::LogCapture quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  namespace w = client::world;
  switch (data[0] % 5) {
    case 0:
      if (auto doc = engine::parse_json(bytes)) (void)w::parse_tile_index(*doc);
      break;
    case 1:
      if (auto doc = engine::parse_json(bytes)) (void)w::parse_chunk_list(*doc);
      break;
    case 2:
      if (auto doc = engine::parse_json(bytes)) {
        const w::AtlasDescription atlas = w::parse_atlas_description(*doc, "fuzz");
        // The table the ids index must hold every id it lists.
        for (const w::AtlasTile& t : atlas.tiles)
          if (t.id < 0 || size_t(t.id) >= atlas.table_size) __builtin_trap();
      }
      break;
    case 3:
      if (auto chunk = w::WorldChunkFile::parse(std::string(bytes)))
        for (int layer = -1; layer <= 8; ++layer)
          for (int t = 0; t < w::CHUNK_CELLS_TILES; t += 7) (void)chunk->id_at(layer, t % w::CHUNK_TILES, t / w::CHUNK_TILES);
      break;
    default:
      (void)w::parse_flag_file(bytes);
      break;
  }
  return 0;
}
