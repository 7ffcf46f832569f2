#include "tests/support/world_writer.h"

#include <filesystem>
#include <algorithm>
#include <fstream>

namespace engine::test {

bool WorldWriter::write(const std::string& rel, const std::string& bytes) const {
  const std::filesystem::path p = std::filesystem::path(_root) / rel;
  std::error_code ec;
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

bool WorldWriter::write_mask(const std::string& rel, const std::vector<uint8_t>& cells) const {
  Image img(256, 256);
  for (int i = 0; i < 256 * 256 && i < int(cells.size()); ++i) {
    const uint32_t v = cells[size_t(i)];
    img.set_pixel(i % 256, i / 256, (v << 24) | (v << 16) | (v << 8) | 0xffu);
  }
  return write_png(rel, img);
}

std::string WorldWriter::chunk_file(const std::vector<std::vector<uint16_t>>& layers) {
  std::string s = "WTC1";
  uint8_t mask = 0;
  for (size_t i = 0; i < layers.size() && i < 8; ++i)
    if (!layers[i].empty()) mask = uint8_t(mask | (1u << i));
  s += char(mask);
  s += std::string(3, '\0');
  for (size_t i = 0; i < layers.size() && i < 8; ++i) {
    if (layers[i].empty()) continue;
    for (int c = 0; c < 4096; ++c) {
      const uint16_t id = c < int(layers[i].size()) ? layers[i][size_t(c)] : 0;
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
constexpr int FIRST_CHUNK = 14, LAST_CHUNK = 18;  // the 5 × 5 chunks around it

// A small stable mix for scattering (no platform-dependent generator).
uint32_t mix(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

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
      const int edge = std::min(std::min(x, y), std::min(255 - x, 255 - y));
      if (edge < 8) m.terrain[i] = 1;                                  // sea at the world's edge
      if (x >= 118 && x <= 122 && y >= 134 && y <= 138) m.terrain[i] = 2;  // a lake
      if (x >= 140 && x <= 141 && y >= 100 && y <= 160) m.terrain[i] = 3;  // a river
      if (y == 120 && x >= 124 && x <= 139) m.terrain[i] = 5;          // a cliff wall
      if (y == 120 && x == 131) m.terrain[i] = 6;                      // its gate
      if (y == 130 && x >= 110 && x <= 150 && m.terrain[i] != 2) m.road[i] = 1;  // a road, bridging the river
      if (x == 131 && y >= 120 && y <= 130) m.road[i] = 2;
      m.biome[i] = x < 132 ? 0 : 1;
      m.height[i] = uint8_t((x * 3 + y * 5) % 256);
    }
  }
  return m;
}

// Atlas tiles, one row of 16 px cells: 0 grass fill, 1 tuft, 2 pebble,
// 3 dirt, 4 sand, 5..8 water (four frames).
Image demo_atlas(uint32_t grass, uint32_t tuft) {
  Image img(9 * 16, 16);
  auto fill = [&](int cell, uint32_t base, uint32_t spot, int every) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        img.set_pixel(cell * 16 + x, y, (mix(uint32_t(cell), uint32_t(x), uint32_t(y)) % uint32_t(every)) == 0 ? spot : base);
  };
  fill(0, grass, grass - 0x10100000u, 7);
  fill(1, 0, 0, 1);
  for (int i = 0; i < 6; ++i) img.set_pixel(16 + 4 + i, 14 - (i % 3) * 3, tuft);  // a tuft: a few blades
  for (int i = 0; i < 6; ++i) img.set_pixel(16 + 5 + i, 15 - (i % 3) * 3, tuft);
  fill(2, 0, 0, 1);
  img.fill_rect(32 + 6, 8, 4, 3, 0x8a8a8aff);  // a pebble
  fill(3, 0x8b6a3cff, 0x6e5230ff, 5);
  fill(4, 0xd8c48aff, 0xc4ae72ff, 6);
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

}  // namespace

bool write_demo_world(const std::string& root) {
  WorldWriter w(root);
  const DemoMasks m = demo_masks();
  bool ok = true;
  const std::string ld = "data/world/level_design/";
  ok &= w.write_mask(ld + "masks_v2/terrain.png", m.terrain);
  ok &= w.write_mask(ld + "masks_v2/biome.png", m.biome);
  ok &= w.write_mask(ld + "masks_v2/road.png", m.road);
  ok &= w.write_mask(ld + "masks_v2/height.png", m.height);
  ok &= w.write(ld + "world_skeleton_v9.json", R"({"capital":[1028,1028],
"villages":{"Brisa":[1000,1060],"Vau":[1090,1010]},
"camps":[{"pos":[980,1100],"faction_id":"lobos","lv":[3,6],"biome":"primavera"}],
"minibosses":[{"pos":[1110,1080],"name":"Javali Velho","lv":8}],
"bosses":[{"pos":[1150,900],"name":"Senhor do Rio","lv":20}]}
)");
  ok &= w.write(ld + "world_data_v6.json", R"({"caves":[{"entrance":[1040,1000],"id":"gruta_norte","level":5}]}
)");
  const std::string td = "data/world/tiles/";
  ok &= w.write(td + "index.json", R"({"layers":["ground","patch","deco"],"biomes":{
"primavera":{"atlas":"primavera/atlas.png","atlas_json":"primavera/atlas.json","chunks_json":"primavera/chunks.json"},
"outono":{"atlas":"outono/atlas.png","atlas_json":"outono/atlas.json","chunks_json":"outono/chunks.json"}}}
)");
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
    const int biome_id = std::string(b.name) == "primavera" ? 0 : 1;
    for (int cy = FIRST_CHUNK; cy <= LAST_CHUNK; ++cy) {
      for (int cx = b.x0; cx <= b.x1; ++cx) {
        std::vector<std::vector<uint16_t>> layers(3, std::vector<uint16_t>(4096, 0));
        for (int ty = 0; ty < 64; ++ty)
          for (int tx = 0; tx < 64; ++tx) {
            const int gx = cx * 8 + tx / 8, gy = cy * 8 + ty / 8;
            const size_t ci = size_t(gy * 256 + gx);
            if (m.biome[ci] != biome_id) continue;  // the other biome's file draws this part
            const size_t i = size_t(ty * 64 + tx);
            const int t = m.terrain[ci];
            const uint32_t h = mix(uint32_t(cx * 64 + tx), uint32_t(cy * 64 + ty), 7);
            if (m.road[ci]) layers[0][i] = 5;
            else if (t >= 1 && t <= 4) layers[0][i] = 1;
            else if (t == 5) layers[0][i] = 6;
            else layers[0][i] = 2;
            if (layers[0][i] == 2 && h % 23 == 0) layers[1][i] = 5;
            if (!b.deco) continue;
            if (layers[0][i] == 2 && layers[1][i] == 0 && h % 11 == 1) layers[2][i] = 3;
            if (layers[0][i] == 2 && layers[1][i] == 0 && h % 29 == 3) layers[2][i] = 4;
          }
        if (!b.deco) layers[2].clear();  // this biome's deco comes from the scatter
        ok &= w.write(bd + "chunks/" + std::to_string(cx) + "_" + std::to_string(cy) + ".bin",
                      WorldWriter::chunk_file(layers));
      }
    }
  }
  for (int cy = FIRST_CHUNK; cy <= LAST_CHUNK; ++cy) {
    for (int cx = FIRST_CHUNK; cx <= LAST_CHUNK; ++cx) {
      std::string combined(4096, '\0'), terrain(4096, '\0');
      for (int ty = 0; ty < 64; ++ty)
        for (int tx = 0; tx < 64; ++tx) {
          const size_t ci = size_t((cy * 8 + ty / 8) * 256 + cx * 8 + tx / 8);
          const bool blocked = m.terrain[ci] >= 1 && m.terrain[ci] <= 5 && m.road[ci] == 0;
          uint8_t f = blocked ? 1 : 0;
          if (!blocked && !m.road[ci]) f |= 128;  // plain ground may fill pads
          terrain[size_t(ty * 64 + tx)] = char(f);
          combined[size_t(ty * 64 + tx)] = char(f);
        }
      const std::string name = std::to_string(cx) + "_" + std::to_string(cy);
      ok &= w.write(td + "flags_terrain/" + name + ".bin", terrain);
      ok &= w.write(td + "flags/" + name + ".bin", combined);
      if (cx == 16 && cy == 16) {
        // The capital's well: art pixels of world art coordinates.
        ok &= w.write(td + "colliders/" + name + ".json", R"({"r":[[16460,16460,24,16]]})" "\n");
      }
    }
  }
  Image sheet(128, 96, 0);
  sheet.fill_rect(8, 16, 96, 64, 0x9a5a3aff);   // walls
  sheet.fill_rect(0, 0, 112, 24, 0x6a2a2aff);   // roof
  sheet.fill_rect(48, 48, 16, 32, 0x3a2010ff);  // door
  sheet.fill_rect(104, 0, 24, 96, 0x2a6a2aff);  // a neighbour's tree, masked out
  sheet.fill_rect(0, 80, 16, 16, 0xffcc44ff);   // lamp frame 0
  sheet.fill_rect(16, 80, 16, 16, 0xffee88ff);  // lamp frame 1
  ok &= w.write_png("assets/tilesets/demo_town.png", sheet);
  ok &= w.write("data/world/approved_tiles.json", R"({"sheets":{"demo_town":{"source":"demo_town.png","objects":[
{"type":"building","bbox":[0,0,7,5],"px":[0,0,112,80],"mask_out":[[104,0,8,80]],
 "baked_anim":{"anim":"lamp","frame_size":[16,16],"frame_origin":[4,40]}},
{"anim":"lamp","frame":1,"bbox":[1,5,1,1]},{"anim":"lamp","frame":0,"bbox":[0,5,1,1]},
{"anim":"lamp","frame":"off","bbox":[2,5,1,1]}]}}}
)");
  (void)CAP_CELL;
  return ok;
}

}  // namespace engine::test
