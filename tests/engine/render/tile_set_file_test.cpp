// The tile-set resource keeps what a tile carries besides its art: its
// animation, its alternatives with their transforms, custom values of every
// kind, solid physics layers and terrain with peering, read back equal and
// written again byte for byte; bad per-tile entries are passed over.
#include "engine/render/tile_set_file.h"

#include <gtest/gtest.h>

#include "engine/io/image.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Builds a plain 96 x 64 texture in memory, which is 6 x 4 cells of 16 pixels, so (5, 3) is the
// last cell. The tests also hand this function to decode_tile_set to supply textures, so no image
// file is needed.
std::shared_ptr<Texture> sheet(const std::string& path) {
  auto t = Texture::create_from_image(Image::made(96, 64, 0x336699ffu), TextureFilter::Nearest);
  t->set_path(path);
  return t;
}

// A set with every kind of per-tile data on source 3.
std::unique_ptr<TileSet> rich_set() {
  // Layers and terrains are added before the tiles, since the per-tile values below refer to them
  // by name or index. A failed EXPECT in here is reported but the set is still returned.
  auto set = std::make_unique<TileSet>(Vector2i{16, 16});
  const int ts = set->add_terrain_set(TerrainMode::MatchCornersAndSides);
  set->add_terrain(ts, "grass");
  set->add_terrain(ts, "water");
  set->add_custom_data_layer("walkable", TileValueKind::Bool);
  set->add_custom_data_layer("height", TileValueKind::Int);
  set->add_custom_data_layer("speed", TileValueKind::Float);
  set->add_custom_data_layer("type", TileValueKind::String);
  set->add_physics_layer(1, 1);
  set->add_physics_layer(4, 2);
  auto src = std::make_shared<TileAtlasSource>(sheet("assets/tilesets/a.png"));
  set->add_source(src, 3);
  for (Vector2i c : {Vector2i{0, 0}, Vector2i{1, 0}, Vector2i{0, 1}, Vector2i{1, 1}, Vector2i{0, 2}, Vector2i{5, 3}})
    src->create_tile(c);
  EXPECT_TRUE(src->set_tile_animation({0, 1}, 3, 5.5f, TileAnimationAxis::Row, 2));
  EXPECT_TRUE(src->set_tile_animation({5, 0 + 3}, 1, 2.0f, TileAnimationAxis::Column, 1));
  EXPECT_TRUE(set->set_custom_data(3, {1, 0}, 0, "walkable", true));
  EXPECT_TRUE(set->set_custom_data(3, {1, 0}, 0, "height", int64_t(-7)));
  // As a double the sum is 0.30000000000000004, so a writer that rounded it to 0.3 would fail the
  // exact comparison after reading back.
  EXPECT_TRUE(set->set_custom_data(3, {1, 0}, 0, "speed", 0.1 + 0.2));  // unrounded
  EXPECT_TRUE(set->set_custom_data(3, {1, 0}, 0, "type", std::string("água rasa")));
  // The two numbers after the cell are alternative 0 and physics layer 1. The layer becomes a bit
  // of solid_layers, so the value read back is 1 << 1 = 2.
  EXPECT_TRUE(set->set_tile_solid(3, {1, 1}, 0, 1, true));
  TileData* d = src->tile_data({1, 1});
  d->terrain.terrain_set = 0;
  d->terrain.terrain = 1;
  // Only two sides are filled in. The others read as -1, which keeps "unset" apart from 0, a real
  // terrain index (grass).
  d->terrain.peering[TILE_RIGHT_SIDE] = 1;
  d->terrain.peering[TILE_TOP_LEFT_CORNER] = 0;
  // Id 4 leaves a gap after 0, so the id itself has to survive the round trip and cannot be worked
  // out from the order of the alternatives.
  EXPECT_EQ(src->create_alternative_tile({0, 2}, 4, TILE_TRANSPOSE | TILE_FLIP_H), 4);
  EXPECT_TRUE(set->set_custom_data(3, {0, 2}, 4, "type", std::string("ponte")));
  return set;
}

TEST(TileSetFile, EachTilesDataReadBackAndWrittenAgainTheSame) {
  const auto set = rich_set();
  // Comparing the two texts would not notice a field that the writer leaves out both times, so the
  // values are also checked one by one below.
  const std::string text = encode_tile_set(*set);
  std::string why;
  const auto back = decode_tile_set(text, &why, sheet);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(encode_tile_set(*back), text);
  TileAtlasSource* src = back->get_source(3);
  ASSERT_TRUE(src);
  EXPECT_EQ(src->tile_count(), 6u);

  const TileAtlasSource::Animation a = src->get_tile_animation({0, 1});
  EXPECT_EQ(a.frames, 3);
  EXPECT_FLOAT_EQ(a.fps, 5.5f);
  EXPECT_EQ(a.axis, TileAnimationAxis::Row);
  EXPECT_EQ(a.stride, 2);
  EXPECT_EQ(src->get_tile_animation({5, 3}).axis, TileAnimationAxis::Column);
  EXPECT_EQ(src->get_tile_animation({0, 0}).frames, 1);

  struct Case {
    const char* layer;
    TileValue want;
  } cases[] = {{"walkable", true}, {"height", int64_t(-7)}, {"speed", 0.1 + 0.2}, {"type", std::string("água rasa")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    // TileValue is a variant, so equality needs the same kind as well as the same value: -7 read
    // back as a double would fail.
    EXPECT_EQ(back->get_custom_data(3, {1, 0}, 0, c.layer), c.want);
    // Cell (0, 0) was given no values. It must read as unset, not as false, 0 or an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back->get_custom_data(3, {0, 0}, 0, c.layer)));
  }
  EXPECT_EQ(src->tile_data({1, 1})->solid_layers, 2u);
  EXPECT_EQ(src->tile_data({1, 0})->solid_layers, 0u);
  const TileTerrain& t = src->tile_data({1, 1})->terrain;
  EXPECT_EQ(t.terrain_set, 0);
  EXPECT_EQ(t.terrain, 1);
  EXPECT_EQ(t.peering[TILE_RIGHT_SIDE], 1);
  EXPECT_EQ(t.peering[TILE_TOP_LEFT_CORNER], 0);
  EXPECT_EQ(t.peering[TILE_BOTTOM_SIDE], -1);
  EXPECT_EQ(src->tile_data({0, 0})->terrain.terrain, -1);
  ASSERT_TRUE(src->has_alternative_tile({0, 2}, 4));
  EXPECT_EQ(src->tile_data({0, 2}, 4)->transform, TILE_TRANSPOSE | TILE_FLIP_H);
  EXPECT_EQ(back->get_custom_data(3, {0, 2}, 4, "type"), TileValue(std::string("ponte")));
  EXPECT_EQ(src->alternative_ids({0, 0}), (std::vector<int>{0}));
}

// Per-tile entries that name no tile, carry values of the wrong kind or a
// transform out of range are passed over or cut down; the rest still reads,
// and a file from before per-tile data reads as plain tiles.
TEST(TileSetFile, BadTileEntriesArePassedOver) {
  // The flat "tiles" list holds x, y pairs, here (0, 0) and (1, 0). A "custom" array follows the
  // order of custom_data_layers, so on (0, 0) "tall" falls on height and 5 on type, both the wrong
  // kind, while (1, 0) has them the right way round.
  const std::string text = R"({"format": "quintarra-tileset", "version": 2, "tile_size": [16, 16],
    "custom_data_layers": [{"name": "height", "kind": 2}, {"name": "type", "kind": 4}],
    "sources": [{"id": 0, "texture": "assets/tilesets/a.png", "region": [16, 16], "tiles": [0, 0, 1, 0],
      "tile_data": [
        {"cell": [9, 9], "alternatives": [{"id": 0, "solid": 1}]},
        {"cell": "x"},
        7,
        {"cell": [0, 0], "alternatives": [{"id": 0, "custom": ["tall", 5], "terrain": {"set": 0, "peering": [1, "a"]}},
                                          {"id": 2, "transform": 15}, {"transform": 1}],
         "animation": {"frames": 40, "fps": 3}},
        {"cell": [1, 0], "alternatives": [{"id": 0, "custom": [3, "pedra"], "solid": -1}]}]}]})";
  std::string why;
  const auto set = decode_tile_set(text, &why, sheet);
  ASSERT_TRUE(set) << why;
  TileAtlasSource* src = set->get_source(0);
  ASSERT_TRUE(src);
  EXPECT_EQ(src->tile_count(), 2u);
  // Data for a cell missing from "tiles" must not create that tile.
  EXPECT_FALSE(src->has_tile({9, 9}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(set->get_custom_data(0, {0, 0}, 0, "height")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(set->get_custom_data(0, {0, 0}, 0, "type")));
  EXPECT_EQ(src->tile_data({0, 0})->terrain.terrain_set, 0);
  EXPECT_EQ(src->tile_data({0, 0})->terrain.peering[0], 1);
  // The text "a" leaves its slot at -1, while the valid 1 before it is kept.
  EXPECT_EQ(src->tile_data({0, 0})->terrain.peering[1], -1);
  // 15 is binary 1111, and keeping the low three bits gives 111, or 7.
  EXPECT_EQ(src->tile_data({0, 0}, 2)->transform, 7) << "the three transform bits only";
  // The whole sheet has only 6 x 4 = 24 cells, so the tile stays at one frame.
  EXPECT_EQ(src->get_tile_animation_frames({0, 0}), 1) << "40 frames do not fit the sheet";
  EXPECT_EQ(set->get_custom_data(0, {1, 0}, 0, "height"), TileValue(int64_t(3)));
  EXPECT_EQ(set->get_custom_data(0, {1, 0}, 0, "type"), TileValue(std::string("pedra")));
  // Converted straight to unsigned, -1 would set every bit and make the tile solid on all layers;
  // it has to read as none.
  EXPECT_EQ(src->tile_data({1, 0})->solid_layers, 0u);

  // Version 1 text here has no tile_size, region, layers or tile_data, so the reader must manage
  // without them. The list [2, 1] is the single cell (2, 1).
  const auto old = decode_tile_set(R"({"format": "quintarra-tileset", "version": 1,
    "sources": [{"id": 1, "texture": "assets/tilesets/a.png", "tiles": [2, 1]}]})",
                                   &why, sheet);
  ASSERT_TRUE(old) << why;
  EXPECT_TRUE(old->has_tile(1, {2, 1}));
}

}  // namespace
}  // namespace engine
