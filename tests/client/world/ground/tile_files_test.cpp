/*
 * Checks the readers of the ground files: binary chunk layers, flag bytes, the tile index, chunk
 * lists and atlas descriptions. Most tests are tables of input against result, weighted towards
 * short, oversized and malformed data, where a reader should give zeros, skip an entry or return
 * nothing. The wtc1 helper builds chunk files whose cell ids tell their own block and position, so
 * a wrong offset shows up as a wrong number.
 */
#include "client/world/ground/tile_files.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client::world {
namespace {

// A WTC1 file: header, then one block per set bit where block b's cell i
// holds id (b + 1) * 1000 + i.
std::string wtc1(uint8_t mask, size_t keep = std::string::npos, const char* magic = "WTC1") {
  std::string s(magic, 4);
  s += char(mask);
  // Fills the header up to 8 bytes: four of magic, one of mask and these three.
  s += std::string(3, '\0');
  int b = 0;
  for (int layer = 0; layer < 8; ++layer) {
    if (!((mask >> layer) & 1)) continue;
    for (int i = 0; i < 4096; ++i) {
      // The largest id, 8 * 1000 + 4095 = 12095, fits in 16 bits; it is written low byte first.
      const uint16_t id = uint16_t((b + 1) * 1000 + i);
      s += char(id & 0xff);
      s += char(id >> 8);
    }
    // Counts the layers that are present, not layer numbers: with mask 5, layer 2 is block 1 and
    // its ids start at 2000.
    ++b;
  }
  return s.substr(0, std::min(keep, s.size()));
}

TEST(WorldChunkFile, ReadsLayersByMaskAsATable) {
  // A file kept to 8 + 20 bytes holds ten cells, so cell 9 reads 1009 and cell 10 reads 0. Column
  // 64 must read 0 as well: taken as a plain index it would land on the first cell of row 1 and
  // give 1064.
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
    int layer, tx, ty;
    uint16_t id;
  } cases[] = {
      {"empty mask is valid", wtc1(0), true, 0, 0, 0, 0},
      {"layer 0", wtc1(1), true, 0, 3, 0, 1003},
      {"second row", wtc1(1), true, 0, 0, 1, 1064},
      {"mask 5: layer 2 is the second block", wtc1(5), true, 2, 1, 0, 2001},
      {"mask 5: layer 1 absent", wtc1(5), true, 1, 1, 0, 0},
      {"short file: cells past the end read 0", wtc1(1, 8 + 20), true, 0, 10, 0, 0},
      {"short file: cells before the end", wtc1(1, 8 + 20), true, 0, 9, 0, 1009},
      {"trailing bytes ignored", wtc1(1) + "junk", true, 0, 63, 63, 1000 + 4095},
      {"last layer bit", wtc1(128), true, 7, 0, 0, 1000},
      {"bad magic", wtc1(1, std::string::npos, "WTC2"), false, 0, 0, 0, 0},
      {"seven bytes", wtc1(0).substr(0, 7), false, 0, 0, 0, 0},
      {"cell outside the chunk", wtc1(1), true, 0, 64, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = WorldChunkFile::parse(c.bytes);
    ASSERT_EQ(f.has_value(), c.valid);
    if (f) EXPECT_EQ(f->id_at(c.layer, c.tx, c.ty), c.id);
  }
  // A block is 4096 * 2 = 8192 bytes. Layer 2 under mask 5 follows the header and one block, 8 +
  // 8192 = 8200; two blocks make a file of 8 + 16384 = 16392.
  EXPECT_EQ(WorldChunkFile::block_offset(5, 2), 8200u);
  EXPECT_EQ(wtc1(5).size(), 16392u);
}

TEST(WorldChunkFile, AHugeFileIsCutToWhatCanMatter) {
  // Eight full layers take 8 + 8 * 8192 = 65544 bytes. The megabyte after them must not disturb
  // the very last cell.
  auto f = WorldChunkFile::parse(wtc1(0xff) + std::string(1 << 20, 'x'));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->id_at(7, 63, 63), 8000 + 4095);
}

class ChunkFileRead : public client::test::WorldDataFixture {};

// A loose file is read no further than what can matter.
TEST_F(ChunkFileRead, StopsAtTheLargestUsefulSize) {
  struct Case {
    const char* name;
    size_t size;
    size_t read;
  } cases[] = {{"short", 100, 100}, {"exact", CHUNK_FILE_MAX, CHUNK_FILE_MAX}, {"huge", 8u << 20, CHUNK_FILE_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The length 8 is given because the header contains zero bytes, at which a plain C string
    // would end. Sizes in the table must be at least 8, or the unsigned c.size - 8 would wrap.
    put("data/world/tiles/verde/chunks/3_4.bin", std::string("WTC1\xff\0\0\0", 8) + std::string(c.size - 8, 'x'));
    auto bytes = read_chunk_bytes("verde", {3, 4});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), c.read);
    EXPECT_EQ(bytes->substr(0, 4), "WTC1");
  }
  EXPECT_FALSE(read_chunk_bytes("verde", {9, 9}));
}

// A flag file one byte too short or too long is refused whole; it is neither padded nor cut.
TEST(ChunkFlagFile, OnlyExactly4096BytesCount) {
  struct Case {
    size_t size;
    bool used;
  } cases[] = {{4096, true}, {4095, false}, {4097, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(parse_flag_file(std::string(c.size, '\x81')).has_value(), c.used);
  }
}

TEST(TileIndex, ReadsLayersBiomesAndChunkLists) {
  auto idx = parse_tile_index(*engine::parse_json(R"({"layers":["ground","patch","deco"],
    "biomes":{"verde":{"atlas":"verde/atlas.png","atlas_json":"verde/atlas.json","chunks_json":"verde/chunks.json"},
              "areia":{"atlas":7}}})"));
  ASSERT_TRUE(idx);
  EXPECT_EQ(idx->layers, (std::vector<std::string>{"ground", "patch", "deco"}));
  ASSERT_EQ(idx->biomes.size(), 2u);
  EXPECT_EQ(idx->biomes[0].name, "verde");
  EXPECT_EQ(idx->biomes[0].chunks_json, "verde/chunks.json");
  EXPECT_EQ(idx->biomes[1].name, "areia") << "index order kept";
  // The atlas given as the number 7 reads as an empty string, and the biome itself is kept.
  EXPECT_EQ(idx->biomes[1].atlas, "");
  EXPECT_FALSE(parse_tile_index(*engine::parse_json("[1]")));
  // An entry needs both coordinates as numbers: the one with the text "3" and the one without cy
  // are skipped, and the rest of the list still counts.
  const auto keys = parse_chunk_list(*engine::parse_json(R"({"chunks":[{"cx":1,"cy":2},{"cx":"3","cy":4},{"cx":5}],"x":1})"));
  EXPECT_EQ(keys, (std::set<ChunkKey>{{1, 2}}));
  EXPECT_TRUE(parse_chunk_list(*engine::parse_json("[]")).empty());
}

TEST(AtlasDescription, DefaultsTableSizeAndTheHugeIdMend) {
  // The table sizes fit the larger of two values: the number of tiles plus 2, and the largest id
  // plus 1. Ids 1 and 2 give max(4, 3) = 4, and 900 gives 901. Ids above 65535 do not enlarge the
  // table, and two of them in one file share a single warning.
  struct Case {
    const char* name;
    const char* json;
    size_t tiles, table;
    int warnings;
  } cases[] = {
      {"defaults", R"({})", 0, 2, 0},
      {"few small ids", R"({"tiles":[{"id":1},{"id":2}]})", 2, 4, 0},
      {"largest id wins", R"({"tiles":[{"id":900},{"id":2}]})", 2, 901, 0},
      {"ids above 65535 skipped once", R"({"tiles":[{"id":70000},{"id":99999999},{"id":5}]})", 1, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    auto d = parse_atlas_description(*engine::parse_json(c.json), "verde");
    EXPECT_EQ(d.tiles.size(), c.tiles);
    EXPECT_EQ(d.table_size, c.table);
    EXPECT_EQ(int(log.count("fora de 0..65535")), c.warnings);
  }
  auto d = parse_atlas_description(*engine::parse_json(R"({"tiles":[{"id":3,"x":10,"y":3,"frames":4,"name":"w"}]})"), "a");
  EXPECT_EQ(d.tile_px, 16);
  EXPECT_DOUBLE_EQ(d.anim_fps, 5.0);
  EXPECT_EQ(d.tiles[0].frames, 4);
  EXPECT_EQ(d.tiles[0].x, 10);
}

TEST(AtlasDescription, NamesClassifyInOrder) {
  // The fill name must match to its end, so "gw:6240" is nothing. A "lake:" name is ruled out
  // although it contains tuft, and tuft is tried before pebble, which decides "tuft_pebble".
  struct Case {
    const char* name;
    TileClass want;
  } cases[] = {
      {"gw:624", TileClass::GrassFill},   {"gw:6240", TileClass::None},
      {"lake:tuft", TileClass::None},     {"tuft_pebble", TileClass::Tuft},
      {"big pebble", TileClass::Pebble},  {"grass", TileClass::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(classify_tile(c.name), c.want);
  }
}

}  // namespace
}  // namespace client::world
