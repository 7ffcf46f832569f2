// The demo world's interiors: a capital house of two floors with stairs, a
// shop with its vendor, a cellar under a trapdoor, and a cave of two
// levels (its mouth is in the caves file), with the atlas they are drawn from.
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "tests/support/world_writer.h"

namespace engine::test {
namespace {

// Atlas tiles, 8 to a row: 0 wood floor, 1 wall, 2 rug, 3 stone floor,
// 4 cave rock, 5 and 6 a hearth's two frames, 7 a table.
Image interior_atlas() {
  Image img(8 * 16, 16);
  auto cell = [&](int c, uint32_t base, uint32_t line, int every) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) img.set_pixel(c * 16 + x, y, (y % every == 0 || (x + y * 3) % 13 == 0) ? line : base);
  };
  cell(0, 0x9a6a3aff, 0x7a4e28ff, 4);
  cell(1, 0x6a5a4aff, 0x4a3e32ff, 8);
  cell(2, 0x8a2a2aff, 0xc8a040ff, 5);
  cell(3, 0x6e6e74ff, 0x55555aff, 6);
  cell(4, 0x3a3230ff, 0x2a2422ff, 3);
  for (int f = 0; f < 2; ++f) {
    img.fill_rect((5 + f) * 16, 0, 16, 16, 0x4a3e32ff);
    img.fill_rect((5 + f) * 16 + 3, 6 - f * 2, 10, 10 + f * 2, f ? 0xffb030ff : 0xe05a20ff);
    img.fill_rect((5 + f) * 16 + 6, 9 - f, 4, 7, 0xfff0a0ff);
  }
  img.fill_rect(7 * 16, 0, 16, 16, 0);
  img.fill_rect(7 * 16 + 1, 3, 14, 8, 0x6a3e1aff);
  img.fill_rect(7 * 16 + 2, 11, 2, 5, 0x4a2a10ff);
  img.fill_rect(7 * 16 + 12, 11, 2, 5, 0x4a2a10ff);
  return img;
}

Dict cell(int x, int y) { return Dict::array({x, y}); }

struct Plan {
  int w, h;
  int floor_tile, wall_tile;
};

// Rows of walkable cells with a wall band along the top; `extra` marks
// solid furniture cells.
std::vector<std::string> walk_rows(const Plan& p, const std::vector<std::pair<int, int>>& solid) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.h; ++y) {
    std::string r(size_t(p.w), '1');
    if (y == 0) r.assign(size_t(p.w), '0');
    for (const auto& [sx, sy] : solid)
      if (sy == y && sx >= 0 && sx < p.w) r[size_t(sx)] = '0';
    rows.push_back(r);
  }
  return rows;
}

Dict layer(const Plan& p, const char* name, const std::vector<std::pair<std::pair<int, int>, int>>& marks, bool base) {
  Dict rows = Dict::array();
  for (int y = 0; y < p.h; ++y) {
    Dict row = Dict::array();
    for (int x = 0; x < p.w; ++x) {
      int v = base ? (y == 0 ? p.wall_tile : p.floor_tile) + 1 : 0;
      for (const auto& [at, t] : marks)
        if (at.first == x && at.second == y) v = t + 1;
      row.push_back(v);
    }
    rows.push_back(row);
  }
  return Dict{{"name", name}, {"cells", rows}};
}

Dict floor(const std::string& id, const Plan& p, Dict extra, const std::vector<std::pair<std::pair<int, int>, int>>& decor,
           const std::vector<std::pair<int, int>>& solid) {
  Dict f = Dict::object();
  f["id"] = id;
  f["size"] = cell(p.w, p.h);
  f["atlas"] = "assets/interiors/demo_interior.png";
  f["atlas_columns"] = 8;
  f["layers"] = Dict::array({layer(p, "Chao", {}, true), layer(p, "Moveis", decor, false)});
  f["anims"] = Dict{{"5", Dict{{"frames", Dict::array({5, 6})}, {"ms", Dict::array({200, 200})}}}};
  f["walk"] = walk_rows(p, solid);
  for (auto& [k, v] : extra.items()) f[k] = v;
  return f;
}

Dict npc(int x, int y, const char* role, const char* kind, const char* facing = "south") {
  return Dict{{"cell", cell(x, y)}, {"role", role}, {"kind", kind}, {"facing", facing}};
}

}  // namespace

bool write_demo_interiors(const WorldWriter& w) {
  bool ok = w.write_png("assets/interiors/demo_interior.png", interior_atlas());
  const std::string dir = "data/world/interiors/";
  auto put = [&](const Dict& d) { ok &= w.write(dir + d["id"].get<std::string>() + ".json", d.dump(1) + "\n"); };
  const Plan house{10, 8, 0, 1};
  const Plan cave{14, 10, 3, 4};
  // The house: stairs up on (8, 1); each floor's stairs land on the other's.
  put(floor("casa_capital", house,
            Dict{{"spawn", cell(5, 6)}, {"door", Dict{{"cell", cell(5, 7)}}}, {"instance", true}, {"title", "Casa da Praça"},
                 {"links", Dict::array({Dict{{"cell", cell(8, 1)}, {"to", "casa_capital_andar"}, {"to_cell", cell(8, 1)},
                                             {"kind", "stairs_up"}}})},
                 {"npcs", Dict::array({npc(2, 3, "taverneiro", "principal", "east"), npc(6, 3, "aldeao", "")})}},
            {{{1, 0}, 5}, {{3, 3}, 7}, {{4, 5}, 2}}, {{3, 3}}));
  put(floor("casa_capital_andar", house,
            Dict{{"spawn", cell(8, 2)}, {"title", "Casa da Praça"},
                 {"links", Dict::array({Dict{{"cell", cell(8, 1)}, {"to", "casa_capital"}, {"to_cell", cell(8, 1)},
                                             {"kind", "stairs_down"}}})},
                 {"npcs", Dict::array({npc(3, 4, "estalajadeiro", "principal")})}},
            {{{2, 2}, 2}}, {}));
  // The upper storey is left by its stairs. The shop and the cellar are
  // left where they are entered; the vendor stands behind a table.
  put(floor("loja_capital", Plan{8, 6, 0, 1},
            Dict{{"spawn", cell(4, 5)}, {"door", Dict{{"cell", cell(4, 5)}}}, {"title", "Empório da Capital"},
                 {"npcs", Dict::array({npc(4, 1, "vendedora", "principal"), npc(1, 3, "mercador", "principal", "east")})}},
            {{{4, 2}, 7}, {{6, 0}, 5}}, {{4, 2}}));
  put(floor("porao_capital", Plan{6, 5, 3, 4}, Dict{{"spawn", cell(3, 4)}, {"door", Dict{{"cell", cell(3, 4)}}}}, {}, {}));
  // The cave: the server moves the hero between its levels.
  put(floor("gruta_norte_1", cave,
            Dict{{"spawn", cell(2, 8)}, {"dungeon", true}, {"door", Dict{{"cell", cell(2, 9)}}}, {"cave_id", "gruta_norte"},
                 {"cave_level", 1}, {"cave_levels", 2}, {"level_range", Dict::array({3, 6})},
                 {"links", Dict::array({Dict{{"cell", cell(11, 2)}, {"to", "gruta_norte_2"}, {"to_cell", cell(2, 2)},
                                             {"kind", "stairs_down"}},
                                        Dict{{"cell", cell(7, 6)}, {"to", "gruta_norte_2"}, {"to_cell", cell(7, 6)},
                                             {"kind", "hole"}}})},
                 {"monster_spawns", Dict::array({Dict{{"cell", cell(9, 5)}}})}, {"loot", Dict::array({Dict{{"cell", cell(12, 7)}}})}},
            {}, {{5, 3}, {5, 4}}));
  put(floor("gruta_norte_2", cave,
            Dict{{"spawn", cell(2, 2)}, {"dungeon", true}, {"cave_id", "gruta_norte"}, {"cave_level", 2}, {"cave_levels", 2},
                 {"level_range", Dict::array({5, 8})},
                 {"links", Dict::array({Dict{{"cell", cell(2, 1)}, {"to", "gruta_norte_1"}, {"to_cell", cell(11, 3)},
                                             {"kind", "stairs_up"}}})}},
            {}, {}));
  // Doors west of the capital, past the chunk border at tile 1024.
  ok &= w.write(dir + "facades.json", R"({"facades":[
{"interior":"casa_capital","interior_spawn":[5,6],"village":"capital","object":"fac.casa_praca","door_tile":[1020,1030],"door_px":[16336,0],"exit_tile":[1020,1031],"exit_px":[16336,0],"instance":true},
{"interior":"loja_capital","interior_spawn":[4,4],"village":"capital","object":"fac.loja","door_tile":[1032,1026],"door_px":[16528,0],"exit_tile":[1032,1027],"exit_px":[16528,0]},
{"interior":"porao_capital","interior_spawn":[3,3],"village":"capital","object":"fac.porao","kind":"trapdoor","door_tile":[1034,1032],"exit_tile":[1034,1033]}
]}
)");
  return ok;
}

}  // namespace engine::test
