/*
 * Checks how approved tile data becomes the lists that painters choose from. A cell's neighbours
 * decide its role, a text key from the data gives its place on a sheet, and the lookup groups
 * tiles by material and role, with decor and bridges kept as rectangles. A hash of the cell and
 * seed then picks one of several equal options. The last tests cover the water sheet, where
 * animation takes later frames out of the source as tiles of their own, so only the base cells
 * remain to be placed.
 */
#include "client/world/mapgen/tile_lookup.h"

#include <gtest/gtest.h>

#include <set>

#include "client/world/mapgen/cell_roles.h"
#include "client/world/mapgen/tile_animation.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::mapgen {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// The results are four outer corners, four edges, four inner corners and the fill. Outer corners
// need two adjacent sides missing, edges one, and inner corners have all four sides but lack a
// diagonal. The first match wins, so an isolated cell, which fits all the outer corners, becomes
// outer_nw.
TEST(CellRoles, ThirteenRulesInOrder) {
  // Neighbourhoods as 3 × 3 pictures around the centre ('#' in the set).
  struct Case {
    const char* rows[3];
    const char* role;
  } cases[] = {
      {{"...", ".#.", "..."}, "outer_nw"},  // isolated
      {{"...", ".##", ".#."}, "outer_nw"},
      {{"...", "##.", ".#."}, "outer_ne"},
      {{".#.", ".##", "..."}, "outer_sw"},
      {{".#.", "##.", "..."}, "outer_se"},
      {{"...", "###", "###"}, "edge_n"},
      {{"###", "###", "..."}, "edge_s"},
      {{".##", ".##", ".##"}, "edge_w"},
      {{"##.", "##.", "##."}, "edge_e"},
      {{".##", "###", "###"}, "inner_nw"},  // all four sides, not the north-west diagonal
      {{"##.", "###", "###"}, "inner_ne"},
      {{"###", "###", ".##"}, "inner_sw"},
      {{"###", "###", "##."}, "inner_se"},
      {{"###", "###", "###"}, "fill"},
      {{".#.", "###", ".#."}, "inner_nw"},  // no diagonal at all: the first inner rule
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rows[0]) + "/" + c.rows[1] + "/" + c.rows[2]);
    // Maps world cells back onto the picture, so (9, 4) is its top left character. Anything beyond
    // the 3 × 3 area counts as outside the set.
    auto in = [&](Vector2i p) {
      const int x = p.x - 9, y = p.y - 4;  // the centre is (10, 5)
      return x >= 0 && x < 3 && y >= 0 && y < 3 && c.rows[y][x] == '#';
    };
    EXPECT_EQ(role_for_cell(in, Vector2i(10, 5)), c.role);
  }
}

// The whole text must match: a minus sign is allowed, but a plus sign, a space, a missing number
// or a third one gives no value instead of a partly read cell.
TEST(CellKeys, TwoDecimalIntegersJoinedByAComma) {
  struct Case {
    const char* key;
    bool ok;
    Vector2i want;
  } cases[] = {{"12,3", true, {12, 3}}, {"0,0", true, {0, 0}}, {"-1,4", true, {-1, 4}}, {"12, 3", false, {}},
               {"12,", false, {}},      {"a,b", false, {}},    {"12;3", false, {}},    {"1,2,3", false, {}},
               {"", false, {}},         {"+1,2", false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const auto got = parse_cell_key(c.key);
    ASSERT_EQ(got.has_value(), c.ok);
    if (got) {
      EXPECT_EQ(*got, c.want);
    }
  }
}

// A tile set with a terrain source (id 10) whose cell (1, 0) has one pixel at
// alpha 0.98, a water source (11) and a trees source (12).
struct LookupSet {
  LookupSet() {
    engine::Image terrain(16 * 8, 16 * 20, 0xffffffff);
    // Pixel (23, 9) falls in cell (1, 0), as 23 / 16 = 1 and 9 / 16 = 0. One pixel just short of
    // opaque is enough to test the rule for fills.
    terrain.set_pixel(16 + 7, 9, 0xffffff00 | 250);  // 250 / 255 = 0.98
    set->add_source(std::make_shared<engine::TileAtlasSource>(engine::Texture::create_from_image(terrain)), 10);
    set->add_source(std::make_shared<engine::TileAtlasSource>(engine::Texture::create_from_image(engine::Image(16 * 30, 16 * 20, 0x3060c0ff))), 11);
    set->add_source(std::make_shared<engine::TileAtlasSource>(engine::Texture::create_from_image(engine::Image(64, 64, 0x208020ff))), 12);
    // Gives each cell of the three sheets a tile, so that a refused option is refused for its data
    // or its pixels and not for a missing tile.
    for (int id : set->source_ids()) {
      auto* src = set->get_source(id);
      const Vector2i g = src->grid_size();
      for (int y = 0; y < g.y; ++y)
        for (int x = 0; x < g.x; ++x) src->create_tile({x, y});
    }
    sources.terrain = 10;
    sources.water = 11;
    sources.trees = 12;
  }
  // Made by its initialiser, before the constructor body runs and adds the sources to it.
  std::shared_ptr<engine::TileSet> set = std::make_shared<engine::TileSet>();
  LookupSources sources;
};

// Holds good entries beside ones to be dropped: two malformed keys, an empty material, repeated
// objects, a type that is no decor, and boxes with three numbers or none. The two large trees, 8
// and 7 rows high, lie on either side of the canopy limit.
const char* APPROVED = R"({"sheets":{
  "tileset":{"cells":{
    "0,0":{"material":"grass","role":"fill"},
    "1,0":{"material":"grass","role":"fill"},
    "1,1":{"material":"grass","role":"edge_n"},
    "12,3":{"material":"sand","role":"edge_n"},
    "x,1":{"material":"sand","role":"edge_s"},
    "2 ,1":{"material":"sand","role":"edge_s"},
    "2,2":{"material":"","role":"fill"},
    "3,3":{"material":"water_bank","role":"edge_n"}},
   "objects":[{"type":"rock","bbox":[1,1,1,1]},{"type":"rock","bbox":[1,1,1,1]},{"type":"house","bbox":[0,0,2,2]}]},
  "trees_stuff":{"objects":[{"type":"tree","bbox":[1,5,2,4]},{"type":"tree","bbox":[1,5,2,4]},
    {"type":"bridge","bbox":[0,0,3,1]},{"type":"bridge","variant":"vertical","bbox":[3,0,1,3]},
    {"type":"bush","bbox":[1,2,3]},{"type":"bush","bbox":"big"}]},
  "newTree_tiles":{"objects":[{"type":"tree","bbox":[0,0,4,8]},{"type":"tree","bbox":[4,0,4,7]}]},
  "fall_trees_stuff":{"objects":[{"type":"tree","bbox":[1,5,2,4]},{"type":"tree","bbox":[1,5,2,4]}]},
  "tiled_trees":{"objects":[{"type":"tree","bbox":[8,1,2,4]}]}}})";

TEST(TileLookup, ApprovedTilesByMaterialAndRole) {
  LookupSet s;
  // The id -1 stands for a sheet that is not there, so winter should get no decor entry at all,
  // not an empty one.
  s.sources.season_trees = {{"autumn", 12}, {"winter", -1}};
  const auto approved = engine::parse_object(APPROVED);
  TileLookup lookup;
  engine::LogCapture log;
  lookup.build_approved(&*approved, *s.set, s.sources);
  // One warning for the two bad keys, one for the two bad bboxes.
  EXPECT_EQ(log.count("célula inválida"), 1u);
  EXPECT_EQ(log.count("bbox inválido"), 1u);
  EXPECT_TRUE(log.contains("[MapGenerator] Approved tile roles carregados: [grass, sand, water_bank]"));

  // The bank rows come from a 5 × 5 block on the water sheet with its origin at (7, 7). For
  // example edge_n has the offset (2, 4), which gives (9, 11). The fill is the exception and lies
  // on the terrain sheet.
  struct Case {
    const char* material;
    const char* role;
    std::vector<TileOption> want;
  } cases[] = {
      {"grass", "fill", {{10, {0, 0}}}},  // (1, 0) has a pixel at 0.98
      {"grass", "edge_n", {{10, {1, 1}}}},
      {"sand", "edge_n", {{10, {12, 3}}}},
      {"sand", "edge_s", {}},
      {"water_bank", "edge_n", {{11, {9, 11}}}},  // replaced by the grass-bank block
      {"water_bank", "edge_s", {{11, {9, 7}}}},
      {"water_bank", "edge_w", {{11, {11, 9}}}},
      {"water_bank", "edge_e", {{11, {7, 9}}}},
      {"water_bank", "outer_nw", {{11, {10, 10}}}},
      {"water_bank", "outer_ne", {{11, {8, 10}}}},
      {"water_bank", "outer_sw", {{11, {10, 8}}}},
      {"water_bank", "outer_se", {{11, {8, 8}}}},
      {"water_bank", "inner_nw", {{11, {10, 11}}}},
      {"water_bank", "inner_ne", {{11, {8, 11}}}},
      {"water_bank", "inner_sw", {{11, {10, 7}}}},
      {"water_bank", "inner_se", {{11, {8, 7}}}},
      {"water_bank", "fill", {{10, {5, 17}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.material) + " " + c.role);
    const auto* got = lookup.options(c.material, c.role);
    // A null answer and an empty list both mean that there is nothing to place, so they are
    // compared as the same.
    EXPECT_EQ(got ? *got : std::vector<TileOption>{}, c.want);
    EXPECT_EQ(lookup.approved_has(c.material, c.role), !c.want.empty());
  }
  // Twelve border roles from the block plus the fill. The file's own (3, 3) is replaced and not
  // kept beside them.
  EXPECT_EQ(lookup.approved_tiles().at("water_bank").size(), 13u);

  // This object has no "variant" in the data, so horizontal is what a bridge gets by default.
  EXPECT_EQ(lookup.bridge_bboxes().at("horizontal"), Rect2i(0, 0, 3, 1));
  EXPECT_EQ(lookup.bridge_bboxes().at("vertical"), Rect2i(3, 0, 1, 3));
  ASSERT_EQ(lookup.decor_objects().at("tree").size(), 1u);  // the repeat is dropped
  EXPECT_EQ(lookup.decor_objects().at("rock").size(), 1u);
  // The source id follows from the sheet that lists the object: "tileset" is the terrain source,
  // 10.
  EXPECT_EQ(lookup.decor_objects().at("rock")[0].source, 10);
  EXPECT_EQ(lookup.decor_objects().count("house"), 0u);
  EXPECT_EQ(lookup.decor_objects().count("bush"), 0u);
  EXPECT_EQ(lookup.season_decor().at("autumn").at("tree").size(), 2u);  // other seasons keep repeats
  EXPECT_EQ(lookup.season_decor().count("winter"), 0u);
  EXPECT_EQ(lookup.canopy_rects(), std::vector<Rect2i>{Rect2i(0, 0, 4, 8)});  // eight rows high only

  // Without the water sheet the file's own "water_bank" stays.
  s.sources.water = -1;
  // Builds again on the same object. The single option expected below shows that a build replaces
  // the earlier content and does not add to it.
  lookup.build_approved(&*approved, *s.set, s.sources);
  EXPECT_EQ(*lookup.options("water_bank", "edge_n"), (std::vector<TileOption>{{10, {3, 3}}}));
  // Without data the tables are emptied, so nothing from the previous build is left behind.
  lookup.build_approved(nullptr, *s.set, s.sources);
  EXPECT_TRUE(lookup.approved_tiles().empty());
  EXPECT_TRUE(lookup.bridge_bboxes().empty());
}

TEST(TileLookup, TheCellHashPicksAmongOptions) {
  LookupSet s;
  // Cell (1, 0) has the translucent pixel and is still one of the three options: the opacity rule
  // that drops it as a fill does not apply to an edge.
  const auto approved = engine::parse_object(R"({"sheets":{"tileset":{"cells":{
    "0,0":{"material":"m","role":"edge_n"},"1,0":{"material":"m","role":"edge_n"},"2,0":{"material":"m","role":"edge_n"}}}}})");
  TileLookup lookup;
  lookup.build_approved(&*approved, *s.set, s.sources);
  engine::TileLayer layer;
  layer.set_tile_set(s.set);
  std::set<int> seen;
  for (int x = 0; x < 30; ++x) {
    ASSERT_TRUE(lookup.set_approved_tile(layer, {x, 4}, "m", "edge_n", 42));
    const int pick = layer.get_cell_atlas_coords({x, 4}).x;
    // |x·73856093 + 4·19349663 + 42| mod 3
    EXPECT_EQ(pick, int((int64_t(x) * 73856093 + 4 * 19349663LL + 42) % 3));
    seen.insert(pick);
  }
  EXPECT_EQ(seen.size(), 3u);
  // A role without options returns false and leaves the cell empty, so the caller can try
  // something else.
  EXPECT_FALSE(lookup.set_approved_tile(layer, {0, 9}, "m", "edge_s", 42));
  EXPECT_EQ(layer.get_cell_source_id({0, 9}), -1);
}

// A water sheet whose objects and grass-bank block get animated.
struct WaterSheet {
  // The default size leaves room for all frames. The bank's last column is 11 and its fourth frame
  // lies 18 further on, at 29, while the ripple's frames reach down to row 21.
  WaterSheet(int w = 30, int h = 24) {
    src = std::make_shared<engine::TileAtlasSource>(
        engine::Texture::create_from_image(engine::Image(16 * w, 16 * h, 0x3060c0ff)), Vector2i(16, 16));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) src->create_tile({x, y});
  }
  std::shared_ptr<engine::TileAtlasSource> src;
};

TEST(TileAnimation, WaterObjectsAndTheGrassBankBlock) {
  WaterSheet sheet;
  const auto approved = engine::parse_object(R"({"sheets":{"waterfall_watertiles":{"objects":[
    {"type":"waterfall","bbox":[0,0,2,4]},
    {"type":"lily","variant":"animated","bbox":[22,1,2,4]},
    {"type":"ripple","variant":"animated","bbox":[3,18,1,4]},
    {"type":"stepping_stones","variant":"animated","bbox":[25,1,1,4]},
    {"type":"reeds","variant":"animated","bbox":[27,1,1,3]},
    {"type":"rock","bbox":[28,1,1,4]}]}}})");
  const auto decor = animate_water_tiles(*sheet.src, &*approved);
  // Only lily and ripple come back as decor, each cut to its first row because the four rows are
  // four frames. The waterfall and the stepping stones are animated as well but are not offered
  // for scattering.
  EXPECT_EQ(decor, (std::vector<Rect2i>{{22, 1, 2, 1}, {3, 18, 1, 1}}));
  struct Case {
    Vector2i cell;
    int frames;
  } cases[] = {{{0, 0}, 4},   {{1, 0}, 4},   {{22, 1}, 4}, {{3, 18}, 4}, {{25, 1}, 4},
               {{27, 1}, 1},  // three rows: left alone
               {{28, 1}, 1},  // not animated
               {{9, 11}, 4},  {{8, 7}, 4},   {{9, 9}, 4}};  // edge_n, inner_se, the centre
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cell.x << "," << c.cell.y);
    EXPECT_EQ(sheet.src->get_tile_animation_frames(c.cell), c.frames);
  }
  // Frames' own tiles leave the source: below a vertical base, six apart for the bank.
  EXPECT_FALSE(sheet.src->has_tile({0, 1}));
  EXPECT_FALSE(sheet.src->has_tile({0, 3}));
  EXPECT_FALSE(sheet.src->has_tile({9 + 6, 11}));
  EXPECT_FALSE(sheet.src->has_tile({9 + 18, 11}));
  EXPECT_TRUE(sheet.src->has_tile({27, 2}));
  // The block's cells, by role: every role's offset from the origin.
  std::set<std::pair<int, int>> offsets;
  for (const auto& r : GRASS_BANK_ROLES) offsets.insert({r.offset.x, r.offset.y});
  EXPECT_EQ(offsets.size(), 12u);
  // The centre of the block has no role, yet (9, 9) above is animated along with the twelve that
  // do.
  EXPECT_EQ(offsets.count({2, 2}), 0u);
}

TEST(TileAnimation, RefusalWarnsWithTheCellAndAMissingFileStillAnimatesTheBank) {
  // All bank columns, 7..11, need a fourth frame at 25..29, and this sheet ends at 19. The rows do
  // fit, so the width alone causes the refusal.
  WaterSheet narrow(20, 14);  // the bank's east frames fall off the sheet
  engine::LogCapture log;
  const auto decor = animate_water_tiles(*narrow.src, nullptr);
  EXPECT_TRUE(decor.empty());
  // (7, 9) edge_e: frames at 13, 19 fit? 7 + 18 = 25 > 19: refused.
  EXPECT_TRUE(log.contains("[MapGenerator] animação falhou em (7, 9)")) << log.joined();
  EXPECT_EQ(narrow.src->get_tile_animation_frames({7, 9}), 1);
  // Column 13 would have been the second frame. A refused animation must not have removed tiles
  // from the source before it gave up.
  EXPECT_TRUE(narrow.src->has_tile({13, 9}));  // left as it was

  WaterSheet wide;
  animate_water_tiles(*wide.src, nullptr);
  for (const auto& r : GRASS_BANK_ROLES) EXPECT_EQ(wide.src->get_tile_animation_frames(GRASS_BANK_ORIGIN + r.offset), 4);
  // A second pass leaves animated bases alone (no warning, no change).
  log.clear();
  // The frame tiles are gone after the first pass, so trying again to animate the same bases would
  // be refused and logged. They have to be recognised and skipped.
  animate_water_tiles(*wide.src, nullptr);
  EXPECT_FALSE(log.contains("animação falhou"));
}

}  // namespace
}  // namespace client::mapgen
