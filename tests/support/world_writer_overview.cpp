// The demo world's overview: its picture (a pixel per tile, and a reduced
// one), its fixed markers of every kind the map views draw, the village
// services grouped in categories, and one icon per category.
#include <string>
#include <vector>

#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

// TILES comes to 2048, so the full picture is 2048 by 2048 pixels. The JSON text below repeats
// 2048 and the scale of 4 as literals, so change them together.
constexpr int CELLS = 256, TILES_PER_CELL = 8, TILES = CELLS * TILES_PER_CELL, HALF_SCALE = 4;

// Colours are packed as red, green, blue, alpha from the high byte down. A nonzero road wins over
// whatever terrain lies beneath it.
uint32_t ground_colour(uint8_t terrain, uint8_t road, uint8_t biome) {
  if (road) return 0xb89a6affu;
  switch (terrain) {
    case 1: return 0x1f4a7affu;  // sea
    case 2:
    case 3: return 0x3a78c8ffu;  // lake, river
    case 5: return 0x6a5a4affu;  // cliff
    case 6: return 0x8a7a5affu;  // its gate
    // Biome matters only here, for terrain codes without a case of their own.
    default: return biome == 0 ? 0x5aa04affu : 0xc08a3cffu;
  }
}

// A round badge in the category's colour with a light ring.
Image category_icon(uint32_t colour) {
  Image img(16, 16, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Doubled coordinates put the centre between pixels 7 and 8 without fractions. In row 7, x =
      // 0 gives 225 + 1 = 226 and stays transparent, x = 1 gives 170 and joins the ring, x = 2
      // gives 122 and takes the category colour.
      const int dx = 2 * x - 15, dy = 2 * y - 15, d2 = dx * dx + dy * dy;
      if (d2 <= 15 * 15) img.set_pixel(x, y, d2 >= 12 * 12 ? 0xf2ede0ffu : colour);
    }
  return img;
}

}  // namespace

// Each vector must hold at least 256 * 256 entries, stored row by row, as no size is checked here.
bool write_demo_overview(const WorldWriter& w, const std::vector<uint8_t>& terrain, const std::vector<uint8_t>& road,
                         const std::vector<uint8_t>& biome) {
  const std::string dir = "data/world/overview/";
  Image full(TILES, TILES, 0);
  for (int cy = 0; cy < CELLS; ++cy)
    for (int cx = 0; cx < CELLS; ++cx) {
      // Cell (2, 1) reads entry 258 and fills the 8 by 8 block starting at pixel (16, 8).
      const size_t i = size_t(cy * CELLS + cx);
      full.fill_rect(cx * TILES_PER_CELL, cy * TILES_PER_CELL, TILES_PER_CELL, TILES_PER_CELL,
                     ground_colour(terrain[i], road[i], biome[i]));
    }
  // The capital's square.
  full.fill_rect(1012, 1016, 36, 24, 0xd8c8a0ffu);
  bool ok = w.write_png(dir + "world_full.png", full);
  // The &= still runs every later write after a failure, while keeping the result false.
  ok &= w.write_png(dir + "world_half.png", full.resized_nearest(TILES / HALF_SCALE, TILES / HALF_SCALE));
  // Marker positions are in tiles, which are also pixels of the full picture.
  ok &= w.write(dir + "world.json", R"({"full":"world_full.png","half":"world_half.png","half_scale":4,
"size_tiles":[2048,2048],
"markers":[
 {"kind":"capital","name":"Capital","x":1030,"y":1028},
 {"kind":"village","name":"Vila do Rio","x":1200,"y":1040},
 {"kind":"reserved","name":"Terras Reservadas","x":900,"y":1150},
 {"kind":"door","name":"Empório da Capital","x":1032,"y":1026},
 {"kind":"trapdoor","name":"Porão","x":1034,"y":1032},
 {"kind":"cave","name":"Gruta do Norte","x":1040,"y":1000},
 {"kind":"poi","name":"Ruínas do Templo","x":983,"y":1002}]}
)");
  // Each service's kind must match a category id.
  ok &= w.write(dir + "services.json", R"({
"categories":[
 {"id":"forja","label":"Ferraria","color":"#e08030"},
 {"id":"alquimia","label":"Alquimia","color":"#7a3fb0"},
 {"id":"correio","label":"Correio","color":"#3050a0"},
 {"id":"banco","label":"Banco","color":"#c9a45c"},
 {"id":"guilda","label":"Guilda","color":"#3fb043"},
 {"id":"house","label":"Casas","color":"#9a5a3a"},
 {"id":"tree","label":"Árvores","color":"#2a6a2a"}],
"services":[
 {"name":"Forja da Capital","kind":"forja","x":1017,"y":1031,"village":"Capital","search":"ferreiro bigorna armas"},
 {"name":"Mesa de Alquimia","kind":"alquimia","x":1039,"y":1033,"village":"Capital","search":"poções alambique"},
 {"name":"Correio","kind":"correio","x":1027,"y":1021,"village":"Capital","search":"cartas mensagens"},
 {"name":"Banco","kind":"banco","x":1045,"y":1010,"village":"Capital","search":"baú cofre moedas"},
 {"name":"Salão da Guilda","kind":"guilda","x":1002,"y":1022,"village":"Capital","search":"guilda clã"},
 {"name":"Casa da Praça","kind":"house","x":1020,"y":1030,"village":"Capital"},
 {"name":"Carvalho","kind":"tree","x":985,"y":1008,"village":"Capital"}]}
)");
  // Ids and colours repeat the categories above, with an opaque alpha added, so edit both lists
  // together.
  const struct {
    const char* id;
    uint32_t colour;
  } icons[] = {{"forja", 0xe08030ffu}, {"alquimia", 0x7a3fb0ffu}, {"correio", 0x3050a0ffu}, {"banco", 0xc9a45cffu},
               {"guilda", 0x3fb043ffu}, {"house", 0x9a5a3affu},   {"tree", 0x2a6a2affu}};
  for (const auto& icon : icons) ok &= w.write_png(std::string("assets/ui/map/") + icon.id + ".png", category_icon(icon.colour));
  return ok;
}

}  // namespace engine::test
