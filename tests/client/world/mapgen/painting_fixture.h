#pragma once
// A generator over the demo world's sheets, its caches built by one run
// with no painting step, and a small map drawn as text on its grid: each
// painting rule is then called alone on cells a test can name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/world/mapgen/map_generator.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace client::mapgen {

class PaintedMap : public ::testing::Test {
 protected:
  void SetUp() override {
    const engine::test::WorldWriter w(tmp.path());
    ASSERT_TRUE(engine::test::write_demo_gathering(w));
    ASSERT_TRUE(engine::test::write_demo_mapgen(w));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
  }
  void TearDown() override { engine::vfs::deinit(); }

  void put_text(const std::string& rel, const std::string& bytes) { ASSERT_TRUE(tmp.put(rel, bytes)); }
  void drop_approved_tiles() { std::filesystem::remove(tmp.file("data/world/approved_tiles.json")); }
  void drop_sheet(const std::string& rel) { std::filesystem::remove(tmp.file(rel)); }

  // The catalogue as the generated-map scene builds it.
  bool analyse(const std::string& family = "pixel16woods") {
    TileSemanticRegistry reg;
    reg.family = family;
    if (!catalog.analyze(reg.sheet_path("terrain"))) return false;
    catalog.shore_texture_path = reg.sheet_path("water");
    catalog.catalog_sheets(reg.all_sheet_paths());
    return true;
  }
  MapGenerator& make(int w = 30, int h = 30, bool levels = false) {
    gen = root.add_child<MapGenerator>();
    gen->catalog = &catalog;
    gen->map_width = w;
    gen->map_height = h;
    gen->height_levels = levels;
    return *gen;
  }
  void generate_all() {
    gen->generate(&ground, &water, &decor, &bridge, &wall, &top, &fall, &road);
  }
  // Caches only: every step off.
  void prime(int w = 30, int h = 30) {
    make(w, h);
    gen->steps = {};
    engine::LogCapture quiet;
    generate_all();
  }
  // '.' grass, '~' water, '#' cliff, ' ' untagged; every cell walkable
  // unless water or cliff. Layers and occupancy are cleared.
  void draw(const std::vector<std::string>& rows) {
    const int h = int(rows.size()), w = h ? int(rows[0].size()) : 0;
    gen->map_width = w;
    gen->map_height = h;
    gen->grid().reset(w, h);
    for (engine::TileLayer* l : {&ground, &water, &decor, &bridge, &wall, &top, &fall, &road}) l->clear();
    gen->waterfall_rects.clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const char ch = rows[size_t(y)][size_t(x)];
        const Biome b = ch == '~' ? Biome::Water : ch == '#' ? Biome::Cliff : ch == '.' ? Biome::Grass : Biome::None;
        gen->grid().biome.set({x, y}, b);
        gen->grid().walkable.set({x, y}, b == Biome::Water || b == Biome::Cliff ? Walk::No : Walk::Yes);
      }
  }
  // (source, atlas x, atlas y) of a layer's cell; source -1 when empty.
  static std::tuple<int, int, int> at(const engine::TileLayer& l, engine::Vector2i c) {
    const engine::Vector2i a = l.get_cell_atlas_coords(c);
    return {l.get_cell_source_id(c), a.x, a.y};
  }
  std::tuple<int, int, int> semantic(const std::string& id) const {
    const auto& t = gen->lookup().semantic_tiles().at(id);
    return {t.source_id, t.coords.x, t.coords.y};
  }

  engine::test::ScopedTempDir tmp{"quintarra-mapgen-paint"};
  engine::TextureCache cache;
  TilesetCatalog catalog{&cache};
  engine::Node2D root;
  engine::TileLayer ground, water, decor, bridge, wall, top, fall, road;
  MapGenerator* gen = nullptr;
};

}  // namespace client::mapgen
