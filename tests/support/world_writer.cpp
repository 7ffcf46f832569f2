/*
 * Writes a small, fully deterministic game world to a folder: masks, tile atlases, chunk files,
 * collision flags, objects, decor, props, animations, services and signs, with simple painted art.
 * The 256 × 256 cell masks are computed once and nearly everything about the ground is derived
 * from them, so tiles, flags and decor agree. WorldWriter turns relative paths into files and
 * makes their folders. Results are gathered with &=, which does not short-circuit, so a failed
 * file does not keep later ones from being written.
 */
#include "tests/support/world_writer.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>

#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace engine::test {

bool WorldWriter::write(const std::string& rel, const std::string& bytes) const {
  // The path must be relative: joining an absolute one would drop the root.
  const std::filesystem::path p = std::filesystem::path(_root) / rel;
  std::error_code ec;
  // The error code is not looked at, as a folder that could not be made shows up as a failed open
  // below.
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

bool WorldWriter::write_png(const std::string& rel, const Image& img) const {
  const std::filesystem::path p = std::filesystem::path(_root) / rel;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return img.save_png(p.string());
}

// Cells are row by row, 256 to a row, each stored as an opaque grey pixel: 5 becomes 0x050505ff.
// Cells beyond 65536 are ignored, and a short vector leaves the rest of the image as it was
// created.
bool WorldWriter::write_mask(const std::string& rel, const std::vector<uint8_t>& cells) const {
  Image img(256, 256);
  for (int i = 0; i < 256 * 256 && i < int(cells.size()); ++i) {
    const uint32_t v = cells[size_t(i)];
    img.set_pixel(i % 256, i / 256, (v << 24) | (v << 16) | (v << 8) | 0xffu);
  }
  return write_png(rel, img);
}

// Eight header bytes (the tag, a layer mask, three zeros), then 4096 little-endian 16-bit ids for
// each non-empty layer, in layer order. Three full layers make 8 + 3 × 8192 = 24584 bytes.
std::string WorldWriter::chunk_file(const std::vector<std::vector<uint16_t>>& layers) {
  std::string s = "WTC1";
  uint8_t mask = 0;
  // The mask is one byte, so layers past the eighth are left out. Layers 0 and 1 filled with 2
  // empty gives 3. The second loop must skip the same layers, or a reader would take one layer's
  // ids for another's.
  for (size_t i = 0; i < layers.size() && i < 8; ++i)
    if (!layers[i].empty()) mask = uint8_t(mask | (1u << i));
  s += char(mask);
  s += std::string(3, '\0');
  for (size_t i = 0; i < layers.size() && i < 8; ++i) {
    if (layers[i].empty()) continue;
    for (int c = 0; c < 4096; ++c) {
      // A layer shorter than 4096 is padded with id 0, the empty tile, so each stored block has
      // the full size.
      const uint16_t id = c < int(layers[i].size()) ? layers[i][size_t(c)] : 0;
      // Low byte first, written by hand so the file does not depend on the machine's byte order:
      // id 5 becomes 05 00.
      s += char(id & 0xff);
      s += char(id >> 8);
    }
  }
  return s;
}

}  // namespace engine::test

namespace engine::test {

namespace {

constexpr int CAP_CELL = 128;  // the capital's mask cell (tile 1028)
// A chunk is 64 tiles or 8 mask cells wide, so cell 128 lies in chunk 16, the middle of 14 to 18.
// The range covers tiles 896 to 1215 both ways.
constexpr int FIRST_CHUNK = 14, LAST_CHUNK = 18;  // the 5 × 5 chunks around it

// A small stable mix for scattering (no platform-dependent generator).
uint32_t mix(uint32_t a, uint32_t b, uint32_t c) {
  // Unsigned arithmetic wraps by definition, so the same inputs give the same value on every
  // platform and the written world never changes between runs.
  uint32_t h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// Four masks of 256 × 256 cells, indexed y * 256 + x. A cell stands for 8 × 8 tiles, so tile 1028
// falls in cell 128.
struct DemoMasks {
  std::vector<uint8_t> terrain, biome, road, height;
};

DemoMasks demo_masks() {
  DemoMasks m;
  m.terrain.assign(65536, 0);
  m.biome.assign(65536, 0);
  m.road.assign(65536, 0);
  m.height.assign(65536, 0);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const size_t i = size_t(y * 256 + x);
      // Distance in cells to the nearest border: x 3, y 100 gives 3, which is sea.
      const int edge = std::min(std::min(x, y), std::min(255 - x, 255 - y));
      if (edge < 8) m.terrain[i] = 1;                                  // sea at the world's edge
      // Later lines overwrite earlier ones in the same cell, so the order of these cases matters
      // where areas meet.
      if (x >= 118 && x <= 122 && y >= 134 && y <= 138) m.terrain[i] = 2;  // a lake
      if (x >= 140 && x <= 141 && y >= 100 && y <= 160) m.terrain[i] = 3;  // a river
      if (y == 120 && x >= 124 && x <= 139) m.terrain[i] = 5;          // a cliff wall
      // Must follow the wall line, which has just set this cell to 5. As 6 it falls outside the
      // blocked range 1 to 5 used for the flags.
      if (y == 120 && x == 131) m.terrain[i] = 6;                      // its gate
      // The terrain under the bridge stays 3; readers of the masks test the road first, which is
      // what makes cells 140 and 141 passable here.
      if (y == 130 && x >= 110 && x <= 150 && m.terrain[i] != 2) m.road[i] = 1;  // a road, bridging the river
      // Runs from the gate down to the main road and overwrites the crossing at (131, 130) with 2.
      if (x == 131 && y >= 120 && y <= 130) m.road[i] = 2;
      // The border at cell 132 cuts chunk 16, cells 128 to 135, in half, so that column needs
      // tiles from both biomes.
      m.biome[i] = x < 132 ? 0 : 1;
      // A slope that wraps at 256 to fit a byte: x 100, y 20 gives 400, stored as 144.
      m.height[i] = uint8_t((x * 3 + y * 5) % 256);
    }
  }
  return m;
}

// Atlas tiles, one row of 16 px cells: 0 grass fill, 1 tuft, 2 pebble,
// 3 dirt, 4 sand, 5..8 water (four frames).
Image demo_atlas(uint32_t grass, uint32_t tuft) {
  Image img(9 * 16, 16);
  // Paints one cell with roughly one pixel in `every` in the spot colour, picked by hash. With
  // `every` 1 each pixel is a spot, so fill(1, 0, 0, 1) wipes the cell to transparent before the
  // tuft is drawn.
  auto fill = [&](int cell, uint32_t base, uint32_t spot, int every) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        img.set_pixel(cell * 16 + x, y, (mix(uint32_t(cell), uint32_t(x), uint32_t(y)) % uint32_t(every)) == 0 ? spot : base);
  };
  // Takes 16 off red and off green: 0x5aa04aff gives 0x4a904aff. Both channels must be at least
  // 0x10, or the subtraction borrows from its neighbour.
  fill(0, grass, grass - 0x10100000u, 7);
  fill(1, 0, 0, 1);
  // Six columns at heights 14, 11 and 8 in turn; the next line repeats them one pixel right and
  // down, so each blade is a short diagonal.
  for (int i = 0; i < 6; ++i) img.set_pixel(16 + 4 + i, 14 - (i % 3) * 3, tuft);  // a tuft: a few blades
  for (int i = 0; i < 6; ++i) img.set_pixel(16 + 5 + i, 15 - (i % 3) * 3, tuft);
  fill(2, 0, 0, 1);
  img.fill_rect(32 + 6, 8, 4, 3, 0x8a8a8aff);  // a pebble
  fill(3, 0x8b6a3cff, 0x6e5230ff, 5);
  fill(4, 0xd8c48aff, 0xc4ae72ff, 6);
  // The light stripe moves 4 px a frame along the diagonal with a period of 16, so the fourth
  // frame runs on into the first without a jump.
  for (int f = 0; f < 4; ++f) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        img.set_pixel((5 + f) * 16 + x, y, ((x + y + f * 4) % 16) < 2 ? 0x7ab4ecff : 0x3a78c8ff);
  }
  return img;
}

// Id 1 is water and the grass fill is above it: the scatter leaves empty
// and water cells (ids 0 and 1) and their neighbours alone.
const char* ATLAS_JSON = R"({"tile_px":16,"anim_fps":4,"tiles":[
{"id":1,"x":5,"y":0,"frames":4,"name":"lake:water"},{"id":2,"x":0,"y":0,"name":"gw:624"},
{"id":3,"x":1,"y":0,"name":"grass tuft"},{"id":4,"x":2,"y":0,"name":"pebble"},
{"id":5,"x":3,"y":0,"name":"dirt"},{"id":6,"x":4,"y":0,"name":"sand"}]}
)";


// Placeholder art: a box of one colour with a darker outline.
void box(Image& img, int x, int y, int w, int h, uint32_t fill) {
  // The outline clears the top bit of each colour channel and forces full opacity: 0xb07850ff
  // gives 0x307850ff.
  img.fill_rect(x, y, w, h, (fill & 0x7f7f7f00u) | 0xffu);
  // Covers all but a one-pixel rim, so width and height must be over 2 for any fill to show.
  img.fill_rect(x + 1, y + 1, w - 2, h - 2, fill);
}

// The solid block of every object, as the chunk collider files hold them:
// art pixels (16 to a tile) of world art coordinates, filed under the chunk
// of the block's top-left tile. The loader leaves out those of removed
// wild items.
bool write_object_colliders(const WorldWriter& w, const std::string& objects_json) {
  const auto doc = engine::parse_json(objects_json);
  if (!doc) return false;
  std::map<std::string, std::string> files;
  for (const auto& o : engine::array_ref(*doc, "objects")) {
    const Dict& pos = engine::array_ref(o, "pos");
    const Dict& block = engine::array_ref(o, "block");
    // Only objects with a two-part pos and a four-part block get a collider; the trapdoor, for
    // one, has no block.
    if (pos.size() != 2 || block.size() != 4) continue;
    // The block's offset is relative to the object's pos. fac.casa_1 at (1012, 1016) with block
    // [0,2,6,3] starts at tile (1012, 1018), goes to file 15_15, and is written as
    // [16192,16288,96,48].
    const int tx = int(engine::as_int64(pos[0]) + engine::as_int64(block[0]));
    const int ty = int(engine::as_int64(pos[1]) + engine::as_int64(block[1]));
    const std::string key = std::to_string(tx / 64) + "_" + std::to_string(ty / 64);
    // The first use of a key creates an empty string, which is how the next line knows to leave
    // out the comma.
    std::string& f = files[key];
    f += (f.empty() ? "" : ",") + std::string("[") + std::to_string(tx * 16) + "," + std::to_string(ty * 16) + "," +
         std::to_string(engine::as_int64(block[2]) * 16) + "," + std::to_string(engine::as_int64(block[3]) * 16) + "]";
  }
  bool ok = true;
  for (const auto& [key, rects] : files)
    ok &= w.write("data/world/tiles/colliders/" + key + ".json", "{\"r\":[" + rects + "]}\n");
  return ok;
}

// The capital's dressing: objects (houses, stalls, a well, planters, lamps;
// benches and lamp posts in the wild, one wild torch post, a landmark with
// trees and bushes around it), decor, props, gates, animations, and the
// village places' files (services, stations, halls, signs) with their art.
bool write_demo_dressing(const WorldWriter& w, const DemoMasks& m) {
  bool ok = true;
  const std::string td = "data/world/tiles/";
  // Objects sheet, in 16 px tiles: house 6 × 5 at (0, 0), stall 3 × 3 at
  // (6, 0), well 2 × 2 at (9, 0), planter 2 × 1 at (11, 0), bench 2 × 1 at
  // (11, 1), lamp post 1 × 3 at (13, 0), torch post 1 × 2 at (14, 0),
  // trapdoor at (15, 0), ruin 6 × 5 at (0, 5), tree 3 × 4 at (6, 5), bush
  // 2 × 2 at (9, 5).
  Image objs(16 * 16, 10 * 16, 0);
  // The house body, then the roof over its top edge, then the door. Later shapes cover earlier
  // ones, so the order of the calls is part of the picture.
  box(objs, 0, 16, 96, 64, 0xb07850ffu);
  objs.fill_rect(0, 0, 96, 24, 0x8a3030ffu);
  objs.fill_rect(40, 48, 16, 32, 0x3a2010ffu);
  box(objs, 96, 16, 48, 32, 0xc8a060ffu);
  // Awning stripes of 8 px, red and white by turns, 48 px in all to match the stall's three tiles.
  // The comma keeps both fills in the loop body.
  for (int i = 0; i < 3; ++i) objs.fill_rect(96 + i * 16, 0, 8, 16, 0xd04040ffu), objs.fill_rect(104 + i * 16, 0, 8, 16, 0xf0f0e0ffu);
  box(objs, 144, 0, 32, 32, 0x8090a0ffu);
  objs.fill_rect(152, 8, 16, 16, 0x3a78c8ffu);
  box(objs, 176, 0, 32, 16, 0x9a6a3affu);
  objs.fill_rect(180, 0, 24, 6, 0xe070a0ffu);
  box(objs, 176, 16, 32, 16, 0x7a5a3affu);
  // The pole comes before the lamp, which covers its top end; the torch post below is built the
  // same way.
  objs.fill_rect(214, 0, 4, 48, 0x404040ffu);
  box(objs, 210, 0, 12, 10, 0xffe080ffu);
  objs.fill_rect(230, 8, 4, 24, 0x6a4020ffu);
  box(objs, 227, 0, 10, 10, 0xff9030ffu);
  box(objs, 0, 80, 96, 80, 0x9a9a8affu);
  objs.fill_rect(16, 96, 16, 64, 0x7a7a6affu);
  objs.fill_rect(64, 96, 16, 64, 0x7a7a6affu);
  // Trunk from y 128 to 160 under a crown that ends at 128, so together they fill the four tiles.
  objs.fill_rect(116, 128, 8, 32, 0x6a4020ffu);
  box(objs, 96, 80, 48, 48, 0x2e7a2effu);
  box(objs, 144, 80, 32, 32, 0x3a8a3affu);
  box(objs, 240, 0, 16, 16, 0x6a4a2affu);
  for (int i = 0; i < 3; ++i) objs.fill_rect(242, 3 + i * 4, 12, 1, 0x3a2410ffu);
  objs.fill_rect(246, 7, 4, 2, 0xc0a040ffu);
  ok &= w.write_png("assets/tilesets/demo_objects.png", objs);
  // Here src is in sheet tiles, pos is the top-left world tile and block is relative to pos. The
  // ids of wild trees and bushes repeat, so an id alone does not name one object. The text is kept
  // in a variable because the colliders are worked out from the same string, which keeps them in
  // step when an object is moved.
  const std::string objects = R"({"sheets":{"town":"assets/tilesets/demo_objects.png"},"objects":[
{"id":"fac.casa_1","sheet":"town","src":[0,0,6,5],"pos":[1012,1016],"village":"capital","block":[0,2,6,3]},
{"id":"fac.casa_2","sheet":"town","src":[0,0,6,5],"pos":[1036,1016],"village":"capital","block":[0,2,6,3],"flip":true},
{"id":"fac.casa_praca","sheet":"town","src":[0,0,6,5],"pos":[1018,1026],"village":"capital","block":[0,2,6,2]},
{"id":"fac.loja","sheet":"town","src":[0,0,6,5],"pos":[1030,1022],"village":"capital","block":[0,2,6,2],"flip":true},
{"id":"fac.porao","sheet":"town","src":[15,0,1,1],"pos":[1034,1032],"village":"capital"},
{"id":"stall.4","sheet":"town","src":[6,0,3,3],"pos":[1024,1028],"village":"capital","block":[0,1,3,1]},
{"id":"stall.1","sheet":"town","src":[6,0,3,3],"pos":[1032,1028],"village":"capital","block":[0,1,3,1]},
{"id":"well.1","sheet":"town","src":[9,0,2,2],"pos":[1028,1033],"village":"capital","block":[0,1,2,1]},
{"id":"planter.1","sheet":"town","src":[11,0,2,1],"pos":[1019,1034],"village":"capital","block":[0,0,2,1]},
{"id":"lamp_post.1","sheet":"town","src":[13,0,1,3],"pos":[1017,1025],"village":"capital","block":[0,2,1,1]},
{"id":"lamp_post.2","sheet":"town","src":[13,0,1,3],"pos":[1036,1024],"village":"capital","block":[0,2,1,1]},
{"id":"bench.1","sheet":"town","src":[11,1,2,1],"pos":[1004,1040],"village":"wild"},
{"id":"lamp_post.3","sheet":"town","src":[13,0,1,3],"pos":[1006,1036],"village":"wild","block":[0,2,1,1],"flip":true},
{"id":"wild.torch_post","sheet":"town","src":[14,0,1,2],"pos":[1042,1040],"village":"wild","block":[0,1,1,1]},
{"id":"wild.temple_ruin","sheet":"town","src":[0,5,6,5],"pos":[980,1000],"village":"wild","block":[0,3,6,2]},
{"id":"wild.tree_oak","sheet":"town","src":[6,5,3,4],"pos":[984,1006],"village":"wild","block":[1,3,1,1]},
{"id":"wild.tree_oak","sheet":"town","src":[6,5,3,4],"pos":[992,1012],"village":"wild","block":[1,3,1,1]},
{"id":"wild.bush_round","sheet":"town","src":[9,5,2,2],"pos":[976,1002],"village":"wild","block":[0,1,2,1]},
{"id":"wild.bush_round","sheet":"town","src":[9,5,2,2],"pos":[1000,1004],"village":"wild","block":[0,1,2,1]}
]}
)";
  ok &= w.write(td + "primavera/objects.json", objects);
  ok &= write_object_colliders(w, objects);
  // Decor sheet, in 16 px tiles: tree 3 × 6 at (0, 0), dead tree 2 × 3 at
  // (3, 0), bush 2 × 2 at (5, 0), stump (7, 0), log 2 × 1 at (8, 0),
  // flowers (10, 0) (11, 0), mushroom (12, 0), ore rock 2 × 2 at (5, 2).
  Image dec(16 * 16, 6 * 16, 0);
  // The crown fills the top four tile rows and the trunk the last two; the block of decor 1,
  // [1,5,1,1], is the tile at the trunk's foot.
  box(dec, 0, 0, 48, 64, 0x2a6a2affu);
  dec.fill_rect(20, 64, 8, 32, 0x5a3a1affu);
  dec.fill_rect(38, 0, 4, 48, 0x6a5a4affu);
  dec.fill_rect(52, 8, 8, 4, 0x6a5a4affu);
  box(dec, 80, 0, 32, 32, 0x3a8a2affu);
  box(dec, 112, 4, 16, 12, 0x7a5a3affu);
  box(dec, 128, 6, 32, 10, 0x8a6a3affu);
  dec.fill_rect(166, 6, 4, 4, 0xf0d040ffu), dec.fill_rect(164, 10, 8, 6, 0x3a8a2affu);
  dec.fill_rect(182, 6, 4, 4, 0xe05090ffu), dec.fill_rect(180, 10, 8, 6, 0x3a8a2affu);
  dec.fill_rect(196, 8, 8, 4, 0xc03030ffu), dec.fill_rect(199, 12, 2, 4, 0xe0e0d0ffu);
  box(dec, 80, 36, 32, 28, 0x707880ffu);
  dec.fill_rect(88, 44, 6, 4, 0xd0a040ffu);
  ok &= w.write_png("assets/tilesets/demo_decor.png", dec);
  // The chunk files below refer to these ids by number, and the scatter computes 6, 7 and 8 by
  // arithmetic, so renumbering here means changing it too.
  ok &= w.write(td + "primavera/decor_defs.json", R"({"sheet":"assets/tilesets/demo_decor.png","defs":[
{"id":1,"src":[0,0,3,6],"type":"tree","block":[1,5,1,1]},
{"id":2,"src":[3,0,2,3],"type":"dead_tree","block":[0,2,1,1]},
{"id":3,"src":[5,0,2,2],"type":"bush"},
{"id":4,"src":[7,0,1,1],"type":"stump","block":[0,0,1,1]},
{"id":5,"src":[8,0,2,1],"type":"log","block":[0,0,2,1]},
{"id":6,"src":[10,0,1,1],"type":"flower"},
{"id":7,"src":[11,0,1,1],"type":"flower"},
{"id":8,"src":[12,0,1,1],"type":"mushroom"},
{"id":9,"src":[5,2,2,2],"type":"rock","block":[0,1,2,1]}
]}
)");
  // Decor of the capital's chunks, kept west of x 1045 and off the plaza.
  for (int cy = 15; cy <= 16; ++cy)
    for (int cx = 15; cx <= 16; ++cx) {
      std::string o = "{\"o\":[";
      bool first = true;
      // Puts a separator before every entry but the first, so an empty chunk still gives valid
      // JSON.
      const auto add = [&](const std::string& e) {
        o += (first ? "" : ",\n") + e;
        first = false;
      };
      // Candidates lie on every second tile both ways.
      for (int ty = cy * 64; ty < cy * 64 + 64; ty += 2)
        for (int tx = cx * 64; tx < std::min(cx * 64 + 64, 1045); tx += 2) {
          // Tiles 1008 to 1045 across and 1012 to 1045 down. The scatter leaves them free for the
          // buildings and for the entries placed by hand below.
          const bool plaza = tx >= 1008 && tx < 1046 && ty >= 1012 && ty < 1046;
          // Looks up the mask cell of the tile and that of a tile two right and one down, as decor
          // is wider than its anchor. At tx 1022 the first is in cell 127 and the second, at 1024,
          // in cell 128, so water or road there also rules the spot out.
          const size_t ci = size_t((ty / 8) * 256 + tx / 8), cj = size_t(((ty + 1) / 8) * 256 + (tx + 2) / 8);
          if (plaza || m.terrain[ci] || m.road[ci] || m.terrain[cj] || m.road[cj]) continue;  // plain ground only
          // Out of 97 values, 0 to 2 give a tree, 3 a dead tree, 4 to 6 a bush, 7 a stump, 8 a
          // log, and 9 to 20 a flower or mushroom: 9 gives id 6, 10 gives 7, 11 gives 8. The other
          // 76 leave the spot bare.
          const uint32_t h = mix(uint32_t(tx), uint32_t(ty), 31) % 97;
          int def = 0;
          if (h < 3) def = 1;
          else if (h < 4) def = 2;
          else if (h < 7) def = 3;
          else if (h < 8) def = 4;
          else if (h < 9) def = 5;
          else if (h < 21) def = 6 + int(h % 3);
          if (def) add("[" + std::to_string(def) + "," + std::to_string(tx) + "," + std::to_string(ty) + "]");
        }
      // A flower bed by the capital's plaza, and an ore rock.
      if (cx == 16 && cy == 16) {
        // Ids 6, 7, 8, 6, 7, 8 at x 1024 to 1029. The row lies within the plaza, where the scatter
        // places nothing, so nothing is doubled.
        for (int i = 0; i < 6; ++i) add("[" + std::to_string(6 + i % 3) + "," + std::to_string(1024 + i) + ",1037]");
        // The fourth element tags the entry as ore. The rock is two tiles high and blocks its
        // lower row, so its ore tile is (1040, 1037), the position that ore.json gives; the two
        // must move together.
        add("[9,1040,1036,\"ore:ferro\"]");
        add("[6,1030,1038,\"ore:ferro\"]");
      }
      ok &= w.write(td + "primavera/decor/" + std::to_string(cx) + "_" + std::to_string(cy) + ".json", o + "]}\n");
    }
  ok &= w.write(td + "primavera/ore.json", R"({"ore":[{"x":1040,"y":1037,"ore":"ferro","tier":1}]}
)");
  Image props(128, 192, 0);
  // The shadow is black with partial alpha, so the ground shows through it.
  props.fill_rect(0, 0, 64, 16, 0x00000060u);
  box(props, 0, 16, 32, 32, 0x303030ffu);
  props.fill_rect(8, 28, 16, 20, 0x101010ffu);
  box(props, 32, 16, 32, 64, 0xd8d0b8ffu);
  props.fill_rect(40, 20, 16, 16, 0x80c0f0ffu);
  box(props, 0, 48, 16, 24, 0x8a5a2affu);
  // The cliff gate's front, 128 × 96 at (0, 96): two pillars under a
  // lintel, its name plaque on the lintel.
  box(props, 0, 96, 24, 96, 0x8a8478ffu);
  box(props, 104, 96, 24, 96, 0x8a8478ffu);
  // Drawn after the pillars so that the lintel covers their tops; the plaque then goes on the
  // lintel.
  box(props, 0, 96, 128, 28, 0x9a9488ffu);
  box(props, 40, 100, 48, 16, 0xe0c890ffu);
  for (int i = 0; i < 4; ++i) props.fill_rect(46 + i * 10, 106, 6, 4, 0x5a3a1affu);
  ok &= w.write_png("assets/tilesets/demo_props.png", props);
  // Positions here are art pixels, 16 to a tile. The cave mouth at (16640, 15968) is tile (1040,
  // 998) and two tiles high, so its entrance, (1040, 1000), is the tile just below it.
  ok &= w.write(td + "primavera/props.json", R"({"sheets":{"props":"assets/tilesets/demo_props.png"},"waterfalls":[],"props":[
{"id":"sombra_casa_1","kind":"shadow","sheet":"props","src_px":[0,0,64,16],"pos_px":[16208,16320]},
{"id":"gruta_norte","kind":"cave_entrance","sheet":"props","src_px":[0,16,32,32],"pos_px":[16640,15968],"level":5,"entrance":[1040,1000]},
{"id":"estatua_capital","kind":"statue","sheet":"props","src_px":[32,16,32,64],"pos_px":[16432,16288],"village":"capital"},
{"id":"placa_estrada","kind":"sign","sheet":"props","src_px":[0,48,16,24],"pos_px":[16176,16560],"text":"Capital","name":"Estrada"},
{"id":"portao_penhasco_gate_front","kind":"gate","sheet":"props","src_px":[0,96,128,96],"pos_px":[16768,15392]}
]}
)");
  // The same id, entrance and level stand in props.json above and in world_data_v6.json, so a
  // change must be made in all three.
  ok &= w.write(td + "caves.json", R"({"caves":[{"id":"gruta_norte","entrance":[1040,1000],"level":5}]}
)");
  // The box is mask cell (131, 120), the gate in the cliff wall: 131 × 8 = 1048 and 120 × 8 = 960.
  // The next file gives the gate at 32 px to a tile, so its numbers are twice those of the prop:
  // 16768 and 15392 become 33536 and 30784, and the plaque, 40 px right and 4 down in the art,
  // lands at 33616 and 30792.
  ok &= w.write(td + "gates.json", R"({"gates":[{"id":"portao_penhasco","bbox":[1048,960,8,8],"to":"norte"}]}
)");
  // The same gate for the gate fade: the passage under its arch, the drawn
  // front (the prop above) and the plaque on its lintel.
  ok &= w.write("data/world/gates.json", R"({"gates":[
{"id":"portao_penhasco","name":"Portão do Penhasco","recommendedLevel":5,"pos_px":[33664,30976],
 "occluder_px":[33536,30784,256,192],"sprite_px":[33536,30784,256,192],"plaque_px":[33616,30792,96,32],"fade_alpha":0.4},
{"id":"passo_geada","name":"Passo da Geada","recommendedLevel":12,"pos_px":[30208,30208]}
]}
)");
  // Animations: a door (four frames, played once near it), a torch, a flag.
  Image anim(4 * 16, 3 * 16, 0);
  // The door leaf narrows from 12 px to 9, 6 and 3 inside the same dark frame, which reads as
  // opening.
  for (int f = 0; f < 4; ++f) {
    box(anim, f * 16, 0, 16, 32, 0x3a2010ffu);
    anim.fill_rect(f * 16 + 2, 2, 12 - f * 3, 28, 0x5a3a20ffu);
  }
  for (int f = 0; f < 3; ++f) anim.fill_rect(f * 16 + 4, 32 + f, 8, 10 - f, 0xffa030ffu);
  ok &= w.write_png("assets/tilesets/demo_anims.png", anim);
  Image flag(4 * 16, 16, 0);
  // The cloth drops one pixel on odd frames while the pole stays still.
  for (int f = 0; f < 4; ++f) {
    flag.fill_rect(f * 16 + 1, 0, 2, 16, 0x404040ffu);
    flag.fill_rect(f * 16 + 3, 1 + (f % 2), 11, 7, 0x3050d0ffu);
  }
  ok &= w.write_png("assets/tilesets/demo_flag.png", flag);
  // The ms lists differ in length on purpose of coverage: the door has one time for each of its
  // four frames, the other two have fewer times than frames.
  ok &= w.write("data/world/anim/anim_defs.json", R"({"defs":{
"porta#casa":{"sheet":"assets/tilesets/demo_anims.png","frame_size":[16,32],"frames":4,"ms":[80,80,80,300],"class":"animated_door"},
"tocha":{"sheet":"assets/tilesets/demo_flag.png","frame_size":[16,16],"frames":4,"ms":[120]},
"bandeira":{"sheet":"assets/tilesets/demo_flag.png","frame_size":[16,16],"frames":4,"ms":[200,100],"loop":true}}}
)");
  // The door lies exactly over the one painted on fac.casa_1: the house starts at pixel (16192,
  // 16256) and its door is 40 right and 48 down, which gives (16232, 16304). object_pos repeats
  // the pos of the object an instance belongs to, so moving the object means changing both.
  ok &= w.write(td + "primavera/anim.json", R"({"instances":[
{"anim":"porta#casa","pos_px":[16232,16304],"object_pos":[1012,1016],"trigger":"door_proximity"},
{"anim":"tocha","pos_px":[16672,16640],"object_pos":[1042,1040]},
{"anim":"bandeira","pos_px":[16456,16384]}
]}
)");
  // The village places.
  const std::string sv = "assets/tilesets/generated/services/";
  // Art sizes follow the w and h in services.json at 16 px to a tile: the mailbox is 2 × 3 tiles,
  // so 32 × 48 px, and the bank 6 × 5, so 96 × 80.
  Image mail(32, 48, 0);
  box(mail, 8, 8, 16, 16, 0x3050a0ffu);
  mail.fill_rect(14, 24, 4, 24, 0x404040ffu);
  ok &= w.write_png(sv + "mailbox.png", mail);
  Image bank(96, 80, 0);
  box(bank, 0, 16, 96, 64, 0xc0b090ffu);
  bank.fill_rect(0, 0, 96, 20, 0x30608affu);
  bank.fill_rect(40, 48, 16, 32, 0x3a2010ffu);
  ok &= w.write_png(sv + "bank.png", bank);
  Image anvil(32, 32, 0);
  box(anvil, 4, 12, 24, 12, 0x505860ffu);
  anvil.fill_rect(12, 24, 8, 8, 0x404040ffu);
  ok &= w.write_png(sv + "anvil.png", anvil);
  Image alembic(32, 32, 0);
  box(alembic, 2, 16, 28, 16, 0x8a5a2affu);
  alembic.fill_rect(10, 4, 10, 12, 0x70d070ffu);
  ok &= w.write_png(sv + "alembic.png", alembic);
  Image altar(32, 32, 0);
  box(altar, 4, 14, 24, 18, 0x7a7a88ffu);
  altar.fill_rect(12, 6, 8, 8, 0xa060e0ffu);
  ok &= w.write_png(sv + "altar.png", altar);
  Image bench(32, 32, 0);
  box(bench, 0, 12, 32, 8, 0x9a6a3affu);
  bench.fill_rect(2, 20, 4, 12, 0x5a3a1affu), bench.fill_rect(26, 20, 4, 12, 0x5a3a1affu);
  ok &= w.write_png(sv + "workbench.png", bench);
  // Two props share this sheet: a torch in the first 16 × 32 px and a small box beside it.
  // services.json picks them by pixel rectangles, [0,0,16,32] and [16,0,16,16].
  Image sprops(64, 64, 0);
  box(sprops, 0, 0, 16, 32, 0x6a4020ffu);
  sprops.fill_rect(4, 0, 8, 8, 0xffb040ffu);
  box(sprops, 16, 0, 16, 16, 0x8a6a3affu);
  ok &= w.write_png(sv + "props.png", sprops);
  Image post(16, 32, 0);
  box(post, 6, 0, 4, 32, 0x6a4020ffu);
  post.fill_rect(0, 2, 16, 10, 0x8040a0ffu);
  ok &= w.write_png(sv + "guild_post.png", post);
  // Two shades over four 16 px squares, so repeated paving shows a checker pattern.
  Image pavers(32, 32, 0x9a9088ffu);
  pavers.fill_rect(16, 0, 16, 16, 0x8a8078ffu);
  pavers.fill_rect(0, 16, 16, 16, 0x8a8078ffu);
  ok &= w.write_png(sv + "pavers_capital.png", pavers);
  // Only the top-left 64 × 64 px are painted, the part both guild halls cut out with src
  // [0,0,4,4], counted in tiles.
  Image houses(128, 128, 0);
  box(houses, 0, 16, 64, 48, 0x9a8a7affu);
  houses.fill_rect(0, 0, 64, 20, 0x603080ffu);
  ok &= w.write_png("assets/tilesets/generated/houses_clean.png", houses);
  Image gfloor(16, 16, 0x6a6058ffu);
  ok &= w.write_png("assets/tilesets/generated/guild/floor.png", gfloor);
  Image gwall(32, 48, 0);
  box(gwall, 0, 0, 32, 48, 0x7a6a5affu);
  ok &= w.write_png("assets/tilesets/generated/guild/wall.png", gwall);
  // Sprite names match the picture files written above, without their extension. Blocks are
  // relative to x and y, while npc, use, post and floor hold world tiles outdoors. A station's use
  // tile is the row just below it: the forge at y 1030, two tiles high, is used from 1032.
  // Interior entries count tiles from the room's own corner instead.
  ok &= w.write("data/world/services.json", R"({
"villages":{"capital":[
 {"id":"capital_correio","role":"correio","sprite":"mailbox","x":1026,"y":1020,"w":2,"h":3,"block":[0,2,2,1],"npc":{"tile":[1027,1023]}},
 {"id":"capital_banco","role":"banco","sprite":"bank","x":1042,"y":1008,"w":6,"h":5,"block":[0,2,6,3]}]},
"stations":{"capital":[
 {"id":"capital_forja","craft":"ferraria","name":"Forja","sprite":"anvil","x":1016,"y":1030,"w":2,"h":2,"block":[0,1,2,1],"use":[1017,1032]},
 {"id":"capital_alquimia","craft":"alquimia","name":"Mesa de Alquimia","sprite":"alembic","x":1038,"y":1032,"w":2,"h":2,"block":[0,1,2,1],"use":[1039,1034]},
 {"id":"capital_altar","craft":"encantamento","name":"Altar de Encantamento","sprite":"altar","x":1039,"y":1024,"w":2,"h":2,"block":[0,1,2,1],"use":[1040,1026]},
 {"id":"capital_marcenaria","craft":"marcenaria","name":"Bancada de Marcenaria","sprite":"workbench","x":1012,"y":1030,"w":2,"h":2,"block":[0,1,2,1],"use":[1013,1032]}]},
"halls":{"capital":[
 {"id":"capital_guilda","src":[0,0,4,4],"x":1000,"y":1020,"h":4,"block":[0,2,4,2],"post":[999,1024],"floor":[[1024,1000,1004],[1025,1000,1004]]},
 {"id":"capital_guilda_aberta","src":[0,0,4,4],"open":true,"x":1000,"y":1030,"h":4,"block":[0,3,4,1],"post":[999,1034],"floor":[[1034,1000,1004]]}]},
"open_guild":{"capital":{
 "parts":[{"tex":"guild/floor.png","x":1000,"y":1031,"h":1,"layer":"floor"},{"tex":"guild/floor.png","x":1001,"y":1031,"h":1,"layer":"floor"},
          {"tex":"guild/wall.png","x":1000,"y":1030,"h":3,"layer":"wall"}],
 "props":[{"id":"big_torch_left","atlas":"props","src":[0,0,16,32],"x":1003,"y":1030,"h":2}],
 "glows":[[1001,1032],[1003,1031]]}},
"interior_stations":{"loja_capital":[
 {"id":"loja_capital_forja","craft":"ferraria","name":"Bigorna","sprite":"anvil","x":5,"y":3,"w":2,"h":2,"use":[6,5]}]},
"interior_props":{"loja_capital":[
 {"id":"loja_capital_banco","atlas":"props","src":[16,0,16,16],"x":2,"y":1,"h":1},
 {"id":"loja_capital_tapete","atlas":"props","src":[16,0,16,16],"x":3,"y":4,"h":1,"layer":"floor"}]}}
)");
  // Each sign's kind is the name of its picture; the one of type ground has its picture in the
  // ground subfolder.
  const std::string sg = "assets/tilesets/generated/signs/";
  Image plank(24, 20, 0);
  box(plank, 0, 0, 24, 20, 0x9a6a3affu);
  ok &= w.write_png(sg + "plank.png", plank);
  Image forja(8, 6, 0xe08030ffu);
  ok &= w.write_png(sg + "forja.png", forja);
  Image correio(8, 6, 0x3050a0ffu);
  ok &= w.write_png(sg + "correio.png", correio);
  Image poste(12, 28, 0);
  poste.fill_rect(5, 8, 2, 20, 0x5a3a1affu);
  box(poste, 0, 0, 12, 10, 0xb08a50ffu);
  ok &= w.write_png(sg + "ground/poste.png", poste);
  ok &= w.write("data/world/signs.json", R"({"signs":[
 {"kind":"forja","tile":[1017,1029],"dy":-8,"name":"Forja da Capital"},
 {"kind":"correio","tile":[1027,1020],"dy":0,"name":"Correio"},
 {"type":"ground","kind":"poste","tile":[1030,1026],"name":"Praça da Capital"}]}
)");
  return ok;
}

}  // namespace

bool write_demo_world(const std::string& root) {
  WorldWriter w(root);
  // Computed once and handed on, so the mask pictures, tiles, flags, decor and overview all
  // describe the same ground.
  const DemoMasks m = demo_masks();
  bool ok = true;
  const std::string ld = "data/world/level_design/";
  ok &= w.write_mask(ld + "masks_v2/terrain.png", m.terrain);
  ok &= w.write_mask(ld + "masks_v2/biome.png", m.biome);
  ok &= w.write_mask(ld + "masks_v2/road.png", m.road);
  ok &= w.write_mask(ld + "masks_v2/height.png", m.height);
  // The capital at tile 1028 is the middle of mask cell 128: 128 × 8 + 4.
  ok &= w.write(ld + "world_skeleton_v9.json", R"({"capital":[1028,1028],
"villages":{"Brisa":[1000,1060],"Vau":[1090,1010]},
"camps":[{"pos":[980,1100],"faction_id":"lobos","lv":[3,6],"biome":"primavera"}],
"minibosses":[{"pos":[1110,1080],"name":"Javali Velho","lv":8}],
"bosses":[{"pos":[1150,900],"name":"Senhor do Rio","lv":20}]}
)");
  ok &= w.write(ld + "world_data_v6.json", R"({"caves":[{"entrance":[1040,1000],"id":"gruta_norte","level":5}]}
)");
  const std::string td = "data/world/tiles/";
  // The order of the layer names is the order of layers 0, 1 and 2 in the chunk files below.
  ok &= w.write(td + "index.json", R"({"layers":["ground","patch","deco"],"biomes":{
"primavera":{"atlas":"primavera/atlas.png","atlas_json":"primavera/atlas.json","chunks_json":"primavera/chunks.json","objects":"primavera/objects.json"},
"outono":{"atlas":"outono/atlas.png","atlas_json":"outono/atlas.json","chunks_json":"outono/chunks.json"}}}
)");
  // Both biomes list chunk column 16, since the border runs through it. Only the first has its own
  // deco layer.
  const struct {
    const char* name;
    int x0, x1;
    uint32_t grass, tuft;
    bool deco;
  } biomes[] = {{"primavera", 14, 16, 0x5aa04aff, 0x2e6a26ff, true}, {"outono", 16, 18, 0xc08a3cff, 0x7a4a1aff, false}};
  for (const auto& b : biomes) {
    const std::string bd = td + b.name + "/";
    ok &= w.write(bd + "atlas.json", ATLAS_JSON);
    ok &= w.write_png(bd + "atlas.png", demo_atlas(b.grass, b.tuft));
    std::string list = "{\"chunks\":[";
    bool first = true;
    for (int cy = FIRST_CHUNK; cy <= LAST_CHUNK; ++cy)
      for (int cx = b.x0; cx <= b.x1; ++cx) {
        list += std::string(first ? "" : ",") + "{\"cx\":" + std::to_string(cx) + ",\"cy\":" + std::to_string(cy) + "}";
        first = false;
      }
    ok &= w.write(bd + "chunks.json", list + "]}\n");
    // The numbers the biome mask uses: 0 left of cell 132, 1 from there on.
    const int biome_id = std::string(b.name) == "primavera" ? 0 : 1;
    for (int cy = FIRST_CHUNK; cy <= LAST_CHUNK; ++cy) {
      for (int cx = b.x0; cx <= b.x1; ++cx) {
        // Three layers of 64 × 64 tiles, all starting at 0, so a tile skipped below stays empty.
        std::vector<std::vector<uint16_t>> layers(3, std::vector<uint16_t>(4096, 0));
        for (int ty = 0; ty < 64; ++ty)
          for (int tx = 0; tx < 64; ++tx) {
            // From chunk and local tile to mask cell: in chunk 16, tx 40 gives cell 133, which is
            // in the second biome, while tx 0 to 31 belong to the first.
            const int gx = cx * 8 + tx / 8, gy = cy * 8 + ty / 8;
            const size_t ci = size_t(gy * 256 + gx);
            if (m.biome[ci] != biome_id) continue;  // the other biome's file draws this part
            const size_t i = size_t(ty * 64 + tx);
            const int t = m.terrain[ci];
            // Hashes world tiles rather than local ones, so the scatter does not repeat from chunk
            // to chunk.
            const uint32_t h = mix(uint32_t(cx * 64 + tx), uint32_t(cy * 64 + ty), 7);
            // The road is tested before the terrain, so the bridge over the river and the gate in
            // the wall come out as dirt (5) and not as water or sand. Tile ids run one ahead of
            // their words in the layers: 1 is water, 2 grass, 6 sand.
            if (m.road[ci]) layers[0][i] = 5;
            else if (t >= 1 && t <= 4) layers[0][i] = 1;
            else if (t == 5) layers[0][i] = 6;
            else layers[0][i] = 2;
            // About one grass tile in 23 gets a dirt patch, and the deco below keeps off those
            // tiles.
            if (layers[0][i] == 2 && h % 23 == 0) layers[1][i] = 5;
            if (!b.deco) continue;
            if (layers[0][i] == 2 && layers[1][i] == 0 && h % 11 == 1) layers[2][i] = 3;
            // Overwrites the tuft when both tests hold: a hash of 177 gives 1 modulo 11 and 3
            // modulo 29, and ends up as a pebble.
            if (layers[0][i] == 2 && layers[1][i] == 0 && h % 29 == 3) layers[2][i] = 4;
          }
        // An emptied layer clears its mask bit, so these files carry mask 3 and only two blocks of
        // ids.
        if (!b.deco) layers[2].clear();  // this biome's deco comes from the scatter
        ok &= w.write(bd + "chunks/" + std::to_string(cx) + "_" + std::to_string(cy) + ".bin",
                      WorldWriter::chunk_file(layers));
      }
    }
  }
  for (int cy = FIRST_CHUNK; cy <= LAST_CHUNK; ++cy) {
    for (int cx = FIRST_CHUNK; cx <= LAST_CHUNK; ++cx) {
      // One byte per tile, 64 rows of 64, in the same order as the tile layers.
      std::string combined(4096, '\0'), terrain(4096, '\0');
      for (int ty = 0; ty < 64; ++ty)
        for (int tx = 0; tx < 64; ++tx) {
          const size_t ci = size_t((cy * 8 + ty / 8) * 256 + cx * 8 + tx / 8);
          // Sea, lake, river and wall block unless a road crosses them. The river at cell (140,
          // 130) has a road, so it stays open.
          const bool blocked = m.terrain[ci] >= 1 && m.terrain[ci] <= 5 && m.road[ci] == 0;
          uint8_t f = blocked ? 1 : 0;
          // Three values result: 1 for blocked, 128 for plain ground and 0 for road, the bridge
          // and the gate included.
          if (!blocked && !m.road[ci]) f |= 128;  // plain ground may fill pads
          terrain[size_t(ty * 64 + tx)] = char(f);
          combined[size_t(ty * 64 + tx)] = char(f);
        }
      const std::string name = std::to_string(cx) + "_" + std::to_string(cy);
      // Both files get the same bytes. The solid blocks of objects are not marked in either; they
      // are in the collider files.
      ok &= w.write(td + "flags_terrain/" + name + ".bin", terrain);
      ok &= w.write(td + "flags/" + name + ".bin", combined);
    }
  }
  Image sheet(128, 96, 0);
  sheet.fill_rect(8, 16, 96, 64, 0x9a5a3aff);   // walls
  sheet.fill_rect(0, 0, 112, 24, 0x6a2a2aff);   // roof
  sheet.fill_rect(48, 48, 16, 32, 0x3a2010ff);  // door
  // Starts at x 104, inside the building's 112 px width. The mask_out rectangle [104,0,8,80] cuts
  // away just that overlap.
  sheet.fill_rect(104, 0, 24, 96, 0x2a6a2aff);  // a neighbour's tree, masked out
  sheet.fill_rect(0, 80, 16, 16, 0xffcc44ff);   // lamp frame 0
  sheet.fill_rect(16, 80, 16, 16, 0xffee88ff);  // lamp frame 1
  ok &= w.write_png("assets/tilesets/demo_town.png", sheet);
  // The lamp's frame 1 is listed before frame 0, so frames must be put in order by number and not
  // by place in the list. Its "off" entry points at tile (2, 5), where nothing is painted.
  ok &= w.write("data/world/approved_tiles.json", R"({"sheets":{"demo_town":{"source":"demo_town.png","objects":[
{"type":"building","bbox":[0,0,7,5],"px":[0,0,112,80],"mask_out":[[104,0,8,80]],
 "baked_anim":{"anim":"lamp","frame_size":[16,16],"frame_origin":[4,40]}},
{"anim":"lamp","frame":1,"bbox":[1,5,1,1]},{"anim":"lamp","frame":0,"bbox":[0,5,1,1]},
{"anim":"lamp","frame":"off","bbox":[2,5,1,1]}]}}}
)");
  ok &= write_demo_mapgen(w);
  ok &= write_demo_interiors(w);
  ok &= write_demo_gathering(w);
  ok &= write_demo_monsters(w);
  // Takes the masks themselves, so the overview shows the same water, roads and biomes as the
  // tiles.
  ok &= write_demo_overview(w, m.terrain, m.road, m.biome);
  ok &= write_demo_emoji(w);
  (void)CAP_CELL;
  ok &= write_demo_dressing(w, m);
  ok &= write_demo_bosses(w);
  ok &= write_demo_skills(w);
  return ok;
}

// The files must be on disk before the folder is mounted, so the writing comes first.
MountedDemoWorld::MountedDemoWorld(std::string_view prefix) : dir(prefix) {
  write_demo_world(dir.path());
  vfs::init(dir.path());
}

// The destructor body runs before the members are destroyed, so the world is unmounted while `dir`
// still exists.
MountedDemoWorld::~MountedDemoWorld() { vfs::deinit(); }

}  // namespace engine::test
