// The one-shot tile tools: the grid picture of a sheet, the output names,
// a run over missing sheets and failing folders, its exit codes, and the
// forest tile set saved and read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/debug/dev_runner.h"
#include "client/dev/register_dev_scenes.h"
#include "client/dev/world/tile_tools.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/render/tile_set_file.h"
#include "support/offscreen_shot.h"
#include "support/scoped_temp_dir.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

// Compares the tools' results with pictures, names and files worked out by hand. The first two
// tests need no disk: they feed images and paths straight to grid_image and grid_output_name. The
// others build a small project root in a ScopedTempDir, run the export or the tile set writer over
// it, and check the return code, the printed text and the files left behind. Two of them also go
// through the process-wide vfs, so they call init after writing the root's files and deinit at the
// end.
bool red(const engine::Image& img, int x, int y) { return img.get_pixel(x, y) == GRID_RED; }

// Only whole 16 px cells count: 100 × 40 holds 6 × 2 of them, the last 4 columns and 8 rows are
// dropped, and doubling gives 192 × 64.
TEST(TileGridExport, CropsScalesAndLinesTheLeftAndTopOfEveryCell) {
  engine::Image sheet(100, 40, 0x204060ffu);
  auto grid = grid_image(sheet);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->width(), 192);
  EXPECT_EQ(grid->height(), 64);
  std::vector<int> columns, rows;
  // The scan runs along row 5, and the next one down column 5, because rows 0 and 32 and column 0
  // are red throughout and would hide the spacing.
  for (int x = 0; x < grid->width(); ++x)
    if (red(*grid, x, 5)) columns.push_back(x);
  for (int y = 0; y < grid->height(); ++y)
    if (red(*grid, 5, y)) rows.push_back(y);
  EXPECT_EQ(columns, (std::vector<int>{0, 32, 64, 96, 128, 160})) << "none at the far right";
  EXPECT_EQ(rows, (std::vector<int>{0, 32})) << "none at the bottom";
  EXPECT_EQ(grid->get_pixel(5, 5), 0x204060ffu) << "the sheet between the lines";
  // Pixel (160, 63) is the bottom end of the last vertical line and (191, 32) the right end of the
  // last horizontal one.
  EXPECT_TRUE(red(*grid, 160, 63) && red(*grid, 191, 32)) << "lines run the full length";

  // Nearest scaling: each sheet pixel becomes a 2 × 2 block.
  engine::Image dots(16, 16, 0x000000ffu);
  // Sheet pixel (5, 7) must land on x 10 to 11 and y 14 to 15, clear of the red lines at x 0 and y
  // 0.
  dots.set_pixel(5, 7, 0xffffffffu);
  auto scaled = grid_image(dots);
  ASSERT_TRUE(scaled);
  for (auto [x, y] : {std::pair{10, 14}, {11, 14}, {10, 15}, {11, 15}}) EXPECT_EQ(scaled->get_pixel(x, y), 0xffffffffu);
  // This pixel comes from the dark neighbour (6, 7); a smoothing filter would have mixed some
  // white into it.
  EXPECT_EQ(scaled->get_pixel(12, 14), 0x000000ffu);

  // One size is too narrow, one too low and one empty, so both dimensions are tested on their own.
  for (auto [w, h] : {std::pair{15, 40}, {100, 15}, {0, 0}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    EXPECT_FALSE(grid_image(engine::Image(w, h, 0xffffffffu))) << "smaller than one cell";
  }
}

TEST(TileGridExport, NamesAndTheSheetList) {
  struct Case {
    const char* sheet;
    const char* name;
  };
  // A leading assets/tilesets/ is dropped, each slash turns into two underscores and each space
  // into one, and the extension gives way to _grid.png. Other signs such as ! [ ] & stay. The last
  // case has its only dot in the folder name, which must not be taken for an extension.
  const Case cases[] = {
      {"pixel16woods/spring/tileset.png", "pixel16woods__spring__tileset_grid.png"},
      {"assets/tilesets/pixel16woods/spring/tileset.png", "pixel16woods__spring__tileset_grid.png"},
      {"a b/c d.png", "a_b__c_d_grid.png"},
      {"pixel 16 woods v2/!spring[main]/waterfall & watertiles.png", "pixel_16_woods_v2__!spring[main]__waterfall_&_watertiles_grid.png"},
      {"dir.v2/sheet", "dir.v2__sheet_grid.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    EXPECT_EQ(grid_output_name(c.sheet), c.name);
  }
  const auto sheets = grid_export_sheets();
  // The list is fixed in length and order. Entries 13 and 14 mark where the first top folder ends
  // and the second begins, so adding or moving a sheet means changing these numbers.
  ASSERT_EQ(sheets.size(), 28u);
  EXPECT_EQ(sheets[0], "pixel16woods/spring/tileset.png");
  EXPECT_EQ(sheets[5], "pixel16woods/spring/Color_trees.png");
  EXPECT_EQ(sheets[13], "pixel16woods/winter/tiled_trees.png");
  EXPECT_EQ(sheets[14], "pixel 16 woods v2/!spring[main]/tileset.png");
  for (const auto& s : sheets) EXPECT_EQ(s.find("cliff_modular"), std::string::npos) << s;
}

TEST(TileGridExport, SkipsMissingSheetsAndExitsOneOnlyWhenNothingOrAWriteFailed) {
  engine::test::ScopedTempDir tmp;
  ASSERT_TRUE(tmp.put("root/data/game_info.json", "{}"));
  engine::test::WorldWriter w(tmp.file("root"));
  ASSERT_TRUE(w.write_png("assets/tilesets/a/one.png", engine::Image(32, 32, 0x336633ffu)));
  ASSERT_TRUE(w.write_png("assets/tilesets/a/tiny.png", engine::Image(8, 8, 0x336633ffu)));
  // This file exists but cannot be decoded, which is a different path from the missing one.
  ASSERT_TRUE(w.write("assets/tilesets/a/broken.png", "not a png"));
  const std::string out = tmp.file("root/artifacts/tileset_catalog");
  {
    engine::LogCapture logs;
    testing::internal::CaptureStdout();
    // Three of the four sheets give no grid, for three reasons: absent, smaller than a cell,
    // unreadable. One grid written is enough for 0.
    EXPECT_EQ(export_sheet_grids(tmp.file("root"), {"a/missing.png", "a/one.png", "a/tiny.png", "a/broken.png"}), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The whole output is compared, so a line printed for a skipped sheet would fail here.
    EXPECT_EQ(printed, "[TileCatalogPreview] " + out + "/a__one_grid.png\n");
    EXPECT_TRUE(engine::files::exists(out + "/a__one_grid.png"));
    EXPECT_FALSE(engine::files::exists(out + "/a__tiny_grid.png"));
  }
  EXPECT_EQ(export_sheet_grids(tmp.file("root"), {"a/missing.png"}), 1) << "listed, none written";
  EXPECT_EQ(export_sheet_grids(tmp.file("root"), {}), 0) << "nothing listed is no failure";
  // The output folder cannot be made: a file stands where it goes.
  ASSERT_TRUE(tmp.put("blocked/data/game_info.json", "{}"));
  // With a plain file named artifacts in place, no tileset_catalog folder can be created beneath
  // it. The sheet itself is good, so the 1 below can only come from the writing side.
  ASSERT_TRUE(tmp.put("blocked/artifacts", "a file"));
  engine::test::WorldWriter b(tmp.file("blocked"));
  ASSERT_TRUE(b.write_png("assets/tilesets/a/one.png", engine::Image(32, 32, 0x336633ffu)));
  engine::LogCapture logs;
  EXPECT_EQ(export_sheet_grids(tmp.file("blocked"), {"a/one.png"}), 1);
  // The log has to name the folder that could not be made, not just report a failure.
  EXPECT_TRUE(logs.contains(tmp.file("blocked/artifacts/tileset_catalog"))) << logs.joined();
}

TEST(TileGridExport, RunsAsTheToolOverThePlaceholderSheets) {
  engine::test::ScopedTempDir tmp;
  engine::test::WorldWriter w(tmp.path());
  ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
  ASSERT_TRUE(engine::test::write_demo_mapgen(w));
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  debug::DevRunner runner(engine::CommandLine({"--run=tileset_grid_export"}), true);
  // The tools are registered into the runner before start_tool looks for the one named on the
  // command line.
  register_dev_scenes(engine::SceneRegistry::global(), runner.tools());
  engine::AppConfig config;
  // configure changes the config in place, so it has to come before the App is built from it; the
  // check on headless makes sure that the run opens no window.
  runner.configure(config);
  ASSERT_TRUE(config.headless);
  engine::App app(config);
  runner.install(app);
  // Capturing starts before start_tool, so the output is caught whether the tool prints there or
  // during run.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(runner.start_tool(app));
  EXPECT_EQ(app.run(), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string grid = engine::vfs::base_dir() + "/artifacts/tileset_catalog/pixel16woods__spring__tileset_grid.png";
  // Searched for rather than compared whole, since the tool may print lines for other sheets too.
  EXPECT_NE(printed.find("[TileCatalogPreview] " + grid), std::string::npos) << printed;
  auto bytes = engine::files::read_all(grid);
  // Stops here if the grid is missing; copy_file below would otherwise throw on the absent source.
  ASSERT_TRUE(bytes);
  // For looking at: the placeholder sheet's grid beside the screen shots.
  const std::string shots = engine::test::OffscreenShot::output_dir();
  std::filesystem::create_directories(shots);
  std::filesystem::copy_file(grid, shots + "/pixel16woods__spring__tileset_grid.png",
                             std::filesystem::copy_options::overwrite_existing);
  // Released while the temp folder still exists; tmp deletes it only when the test body ends.
  engine::vfs::deinit();
}

TEST(ForestTileSet, SavedWithFiveSourcesAndTwoTerrainsAndReadBack) {
  engine::test::ScopedTempDir tmp;
  engine::test::WorldWriter w(tmp.path());
  ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
  const auto sheets = forest_sheets();
  // The widths are 32, 48, 64, 80 and 96 px, so no two sheets have the same number of cells and a
  // swapped pair of sources would show in the tile counts below.
  for (size_t i = 0; i < sheets.size(); ++i)
    ASSERT_TRUE(w.write_png("assets/tilesets/" + sheets[i], engine::Image(32 + 16 * int(i), 48, 0x556677ffu)));
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  testing::internal::CaptureStdout();
  ASSERT_EQ(write_forest_tileset(engine::vfs::base_dir()), 0);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("[ForestTileSet] atlas criado com 5 planilhas; bordas aguardam marcação visual."), std::string::npos)
      << printed;
  const std::string path = engine::vfs::base_dir() + "/resources/world/forest_terrain" + engine::TILE_SET_EXTENSION;
  auto text = engine::files::read_all(path);
  ASSERT_TRUE(text) << path;
  std::string why;
  // The text is decoded with sheet_texture as the loader, and the texture paths are checked below
  // to prove that each source found its own sheet again.
  auto set = engine::decode_tile_set(*text, &why, sheet_texture);
  ASSERT_TRUE(set) << why;
  EXPECT_EQ(why, "");
  EXPECT_EQ(set->get_tile_size(), (engine::Vector2i{16, 16}));
  EXPECT_EQ(set->source_ids(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int id = 0; id < 5; ++id) {
    SCOPED_TRACE(id);
    // Width 32 + 16 × id gives 2 + id columns and height 48 gives 3 rows: 6 tiles for id 0, 18 for
    // id 4.
    EXPECT_EQ(set->get_source(id)->tile_count(), size_t((2 + id) * 3)) << "a tile for every whole cell";
    EXPECT_EQ(set->get_source(id)->get_texture()->path(), "assets/tilesets/" + sheets[size_t(id)]);
  }
  ASSERT_EQ(set->terrain_set_count(), 1u);
  EXPECT_EQ(set->terrain_set(0).mode, engine::TerrainMode::MatchCornersAndSides);
  ASSERT_EQ(set->terrain_set(0).terrains.size(), 2u);
  EXPECT_EQ(set->terrain_set(0).terrains[0].first, "grass");
  EXPECT_EQ(set->terrain_set(0).terrains[1].first, "water");

  // A missing sheet leaves its id empty, is named, and the count says so.
  std::filesystem::remove(tmp.file("assets/tilesets/" + sheets[2]));
  engine::LogCapture logs;
  // Built afresh after the removal, without writing a file, so the count reflects what is on disk
  // now.
  ForestTileSet built = build_forest_tileset();
  EXPECT_EQ(built.added, 4);
  // Ids follow the place in the list. Had the later sheets moved down to close the gap, id 2 would
  // be taken.
  EXPECT_FALSE(built.set->has_source(2));
  EXPECT_TRUE(logs.contains(sheets[2])) << logs.joined();

  // Text that is not a tile set is refused with a reason.
  for (const char* bad : {"", "[]", R"({"format":"other","version":1})", R"({"format":"quintarra-tileset","version":99})"}) {
    SCOPED_TRACE(bad);
    // A new string for each text, so a reason left over from the one before cannot satisfy the
    // check.
    std::string reason;
    EXPECT_FALSE(engine::decode_tile_set(bad, &reason, sheet_texture));
    EXPECT_FALSE(reason.empty());
  }
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::dev::test
