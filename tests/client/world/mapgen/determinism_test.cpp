// Whole generations pinned by hash: every layer's cells (source, atlas
// cell, alternative), the biome and walkable grids and the resource nodes'
// ids and positions. The same values in the sanitizer and release builds
// and on every compiler; a change here changes every map of these seeds and
// must say why in its commit.
#include <gtest/gtest.h>

#include "client/world/mapgen/resource_node.h"
#include "engine/core/hash.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

class Pinned : public PaintedMap {
 protected:
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
  }
  std::string dump(std::initializer_list<const engine::TileLayer*> layers, const engine::Node* resources) const {
    std::string s;
    auto put = [&](int v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (const engine::TileLayer* l : layers) {
      put(int(l->cell_count()));
      for (engine::Vector2i c : l->get_used_cells()) {
        const engine::Vector2i a = l->get_cell_atlas_coords(c);
        for (int v : {c.x, c.y, l->get_cell_source_id(c), a.x, a.y, l->get_cell_alternative_tile(c)}) put(v);
      }
    }
    const auto& b = gen->grid().biome.cells();
    const auto& w = gen->grid().walkable.cells();
    s.append(reinterpret_cast<const char*>(b.data()), b.size());
    s.append(reinterpret_cast<const char*>(w.data()), w.size());
    if (resources)
      for (const engine::Node* n : resources->get_children())
        if (auto* r = dynamic_cast<const ResourceNode*>(n)) {
          s += r->node_id;
          put(int(r->get_position().x));
          put(int(r->get_position().y));
        }
    return s;
  }
};

TEST_F(Pinned, TheScenesMapAndALevelMap) {
  engine::LogCapture quiet;
  // The generated-map scene's map: plain, 100 × 100, seed 42, its layers.
  make(100, 100, false);
  gen->generate(&ground, &water, &decor, &bridge, nullptr, nullptr, &fall, &road);
  const uint64_t scene = engine::fnv1a_64(dump({&ground, &water, &decor, &bridge, &fall, &road}, nullptr));
  // A level map with every layer, a foreground layer and a resource parent.
  engine::TileLayer fore;
  auto* holder = root.add_child<engine::Node2D>("Holder");
  auto* resources = holder->add_child<engine::Node2D>("Resources");
  make(200, 120, true);
  gen->foreground_layer = &fore;
  gen->resource_parent = resources;
  generate_all();
  const uint64_t level =
      engine::fnv1a_64(dump({&ground, &water, &decor, &bridge, &wall, &top, &fall, &road, &fore}, resources));
  EXPECT_GT(resources->get_child_count(), 0);
  EXPECT_EQ(scene, 5555251399350373710ULL);
  EXPECT_EQ(level, 8865293335316976363ULL);
}

}  // namespace
}  // namespace client::mapgen
