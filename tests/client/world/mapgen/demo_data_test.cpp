// The generator's data in the demo world, as the world writer makes it: the
// files come out the same every time, the gathering layer's trees sheets
// are left as they were, and the generator finds in them what it paints with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/tile_animation.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace client::mapgen {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps newline translation out, so two results compare byte for byte. A file that
// cannot be opened gives an empty string, not an error; the caller's own check has to notice it.
std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keys are paths relative to the root, so two trees in different directories compare equal when
// their contents do. The map sorts them, which hides the unspecified order of directory iteration.
// Directories are skipped: an empty one makes no difference.
std::map<std::string, std::string> files_under(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = bytes_of(e.path());
  return out;
}

// Spelled as files_under makes its keys, relative to the world's root, because they are looked up
// in its maps directly.
constexpr const char* TREES_SHEETS[] = {
    "assets/tilesets/pixel16woods/spring/trees_stuff.png", "assets/tilesets/pixel16woods/summer/summer_trees_stuff.png",
    "assets/tilesets/pixel16woods/autumn/fall_trees_stuff.png", "assets/tilesets/pixel16woods/winter/tiled_trees.png"};

TEST(DemoMapgenData, WrittenTwiceTheSameAndTreesSheetsKept) {
  engine::test::ScopedTempDir a("quintarra-mapgen-a"), b("quintarra-mapgen-b");
  const engine::test::WorldWriter wa(a.path()), wb(b.path());
  ASSERT_TRUE(engine::test::write_demo_gathering(wa));
  // Taken between the two writers, which share this directory. After write_demo_mapgen the trees
  // sheets would be compared with themselves and a changed one would go unnoticed.
  const auto gathered = files_under(a.path());
  ASSERT_TRUE(engine::test::write_demo_mapgen(wa));
  ASSERT_TRUE(engine::test::write_demo_gathering(wb));
  ASSERT_TRUE(engine::test::write_demo_mapgen(wb));
  const auto first = files_under(a.path()), second = files_under(b.path());
  EXPECT_EQ(first, second);
  // A lower bound, not the exact count: it holds from 26 added files on.
  EXPECT_GT(first.size(), gathered.size() + 25);  // 26 sheets and 4 data files
  for (const char* sheet : TREES_SHEETS) {
    SCOPED_TRACE(sheet);
    // Stops here when the gathering layer wrote no such sheet, before at() would throw on the
    // missing key.
    ASSERT_TRUE(gathered.count(sheet));
    EXPECT_EQ(first.at(sheet), gathered.at(sheet));
  }
}

// Every sheet of the registry's table is drawn, read back as an image of
// whole cells: a path the table gains cannot go missing from the demo world.
TEST(DemoMapgenData, EverySheetOfTheRegistryIsAnImage) {
  engine::test::ScopedTempDir dir("quintarra-mapgen-sheets");
  const engine::test::WorldWriter w(dir.path());
  ASSERT_TRUE(engine::test::write_demo_gathering(w));
  ASSERT_TRUE(engine::test::write_demo_mapgen(w));
  for (const SheetPath& s : FAMILY_PATHS) {
    SCOPED_TRACE(s.path);
    const auto img = engine::Image::decode(bytes_of(dir.file(std::string(TILESET_ROOT) + s.path)), s.path);
    ASSERT_TRUE(img);
    // Needed beside the modulo check, which a width of 0 would pass.
    EXPECT_GT(img->width(), 0);
    EXPECT_EQ(img->width() % 16, 0);
    EXPECT_EQ(img->height() % 16, 0);
  }
}

// The gathering layer's tree rectangles (pixels) and the generator's
// objects on the same sheets (cells): each rectangle inside one object.
TEST(DemoMapgenData, TreeObjectsNameTheGatheringTrees) {
  engine::test::ScopedTempDir dir("quintarra-mapgen-trees");
  const engine::test::WorldWriter w(dir.path());
  ASSERT_TRUE(engine::test::write_demo_gathering(w));
  ASSERT_TRUE(engine::test::write_demo_mapgen(w));
  const auto approved = engine::parse_object(bytes_of(dir.file("data/world/approved_tiles.json")));
  ASSERT_TRUE(approved);
  // The rectangles are position then size, written out by hand, so they must follow when the
  // gathering layer's trees move on their sheets.
  struct Case {
    const char* sheet;
    engine::Rect2i px;
  } cases[] = {{"trees_stuff", {16, 88, 32, 52}},      {"trees_stuff", {208, 28, 36, 40}},
               {"fall_trees_stuff", {16, 88, 32, 52}}, {"fall_trees_stuff", {48, 90, 32, 40}},
               {"tiled_trees", {128, 20, 32, 60}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sheet << " " << c.px.position.x << "," << c.px.position.y);
    bool inside = false;
    for (const auto& o : (*approved)["sheets"][c.sheet]["objects"]) {
      if (!o.contains("bbox")) {  // the village props, in pixels: not the generator's
        EXPECT_TRUE(o.contains("px"));
        continue;
      }
      const auto box = bbox_of(o);
      ASSERT_TRUE(box);
      // Cells are scaled to pixels by 16 and shared edges count as inside. For {16, 88, 32, 52}
      // the right and bottom edges are 48 and 140, so a box must start by column 1 and row 5 (80
      // <= 88) and end no earlier than column 3 and row 9 (144 >= 140). The loop goes on after a
      // match, so the remaining entries are still checked.
      inside = inside || (box->position.x * 16 <= c.px.position.x && box->position.y * 16 <= c.px.position.y &&
                          (box->position.x + box->size.x) * 16 >= c.px.position.x + c.px.size.x &&
                          (box->position.y + box->size.y) * 16 >= c.px.position.y + c.px.size.y);
    }
    EXPECT_TRUE(inside);
  }
}

TEST(DemoMapgenData, TheGeneratorFindsItsTilesInIt) {
  engine::test::ScopedTempDir dir("quintarra-mapgen-demo");
  const engine::test::WorldWriter w(dir.path());
  ASSERT_TRUE(engine::test::write_demo_gathering(w));
  ASSERT_TRUE(engine::test::write_demo_mapgen(w));
  // Mounted once the writers have filled the directory, and kept for both families.
  ASSERT_TRUE(engine::vfs::init(dir.path()));
  struct Case {
    const char* family;
  } cases[] = {{"pixel16woods"}, {"pixel16woods_v2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    // Cache, catalog, log and registry are new for each family, so nothing found for the first can
    // satisfy the checks of the second. The cache comes before the catalog that points to it and
    // so outlives it.
    engine::TextureCache cache;
    TilesetCatalog catalog(&cache);
    engine::LogCapture log;
    TileSemanticRegistry reg;
    reg.family = c.family;
    EXPECT_EQ(reg.validated_tiles().size(), 28u);
    EXPECT_EQ(reg.recipes_for("tree").size(), 1u);
    EXPECT_TRUE(reg.recipe("elevated_plateau_small"));
    EXPECT_TRUE(reg.recipe("forest_patch"));
    // The terrain sheet is analysed first, then the shore texture is named, then the remaining
    // sheets are catalogued; generation below relies on this finished catalog.
    ASSERT_TRUE(catalog.analyze(reg.sheet_path("terrain")));
    catalog.shore_texture_path = reg.sheet_path("water");
    catalog.catalog_sheets(reg.all_sheet_paths());
    EXPECT_EQ(catalog.sliced_sheets().size(), 30u);
    EXPECT_GT(catalog.tiles_of(Band::Water).size(), 5u);
    EXPECT_FALSE(catalog.transition_tiles().empty());

    // Declared after the catalog, so the tree and the generator in it are destroyed while the
    // catalog they point to still exists.
    engine::Node2D root;
    auto* gen = root.add_child<MapGenerator>();
    gen->catalog = &catalog;
    gen->asset_family = c.family;
    engine::TileLayer ground, water;
    gen->generate(&ground, &water);
    // The capture began before the registry was first asked, so this covers the direct queries
    // above as well as the generation.
    EXPECT_FALSE(log.contains("[TileSemanticRegistry]")) << log.joined();
    const auto& look = gen->lookup();
    // The same 28 as validated_tiles gave: no tile is lost on the way from the registry to the
    // generator's lookup.
    EXPECT_EQ(look.semantic_tiles().size(), 28u);
    for (const auto& [id, t] : look.semantic_tiles()) EXPECT_GE(t.source_id, 10) << id;
    for (const char* m : {"grass", "dark_grass", "water", "path", "water_bank"}) EXPECT_TRUE(look.approved_tiles().count(m)) << m;
    EXPECT_EQ(look.options("grass", "fill")->size(), 8u);  // every grass cell is opaque
    EXPECT_EQ(look.canopy_rects().size(), 2u);
    EXPECT_EQ(look.water_decor_options().size(), 2u);  // the lilies and the ripple
    EXPECT_EQ(look.decor_objects().at("tree").size(), 1u);
    EXPECT_EQ(look.decor_objects().at("rock").size(), 1u);
    EXPECT_EQ(look.season_decor().at("winter").at("tree").size(), 1u);
    auto* water_src = gen->tile_set()->get_source(gen->source_of_sheet("water"));
    ASSERT_TRUE(water_src);
    EXPECT_EQ(water_src->get_tile_animation_frames({0, 0}), 4);  // the waterfall
    // The bank's centre is an offset within its block, so the block's origin is added to get the
    // atlas cell.
    EXPECT_EQ(water_src->get_tile_animation_frames(GRASS_BANK_ORIGIN + GRASS_BANK_CENTER), 4);
    EXPECT_FALSE(log.contains("animação falhou"));
  }
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::mapgen
