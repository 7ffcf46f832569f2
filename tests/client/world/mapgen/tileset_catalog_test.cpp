/*
 * Checks how a tileset sheet becomes classified cells and then an engine tile set. Colours are
 * first classed into bands, then nine band means describe a 16x16 cell, and the centre band gives
 * the cell its type. The catalog tests write PNG files through the fixture, call analyze() on one
 * sheet, optionally slice others with catalog_sheets(), and build sources with create_tileset(),
 * which works from what the earlier calls stored. Log text is compared literally, so rewording a
 * catalog message breaks these tests. The last test covers the terrain rules through static
 * functions, without a catalog.
 */
#include "client/world/mapgen/tileset_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/client/world/mapgen/mapgen_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2i;

// Several colours could satisfy more than one rule, so the order of the rules decides. For example
// (0.2, 0.5, 0.1) is dark grass because its mean, 0.8 / 3 = 0.267, is low, while (0.3, 0.6, 0.2)
// with mean 0.367 is plain grass. Reordering the rules or moving a bound should show up in one of
// these rows.
TEST(BandClassifier, ColoursClassByTheOrderedRules) {
  struct Case {
    double r, g, b, a;
    Band want;
  } cases[] = {
      {0.1, 0.2, 0.6, 1, Band::Water},
      {0.5, 0.5, 0.55, 1, Band::Water},
      {0.2, 0.5, 0.1, 1, Band::DarkGrass},  // brightness 0.267
      {0.3, 0.6, 0.2, 1, Band::Grass},
      {0.5, 0.35, 0.1, 1, Band::Dirt},
      {0.8, 0.7, 0.15, 1, Band::Sand},
      {0.5, 0.5, 0.5, 1, Band::Cliff},
      {0.8, 0.8, 0.8, 1, Band::Grass},  // too bright for cliff, green above 0.2
      {0.1, 0.1, 0.1, 1, Band::Empty},  // opaque, yet no rule holds
      {0.4, 0.4, 0.1, 1, Band::Dirt},   // green equal to red is not grass
      {0.1, 0.2, 0.6, 0.19, Band::Empty},
      {0.1, 0.2, 0.6, 0.2, Band::Water},  // the alpha bound itself is not empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b << ", " << c.a);
    // Comparing names instead of enum values makes a failure print the band as a word.
    EXPECT_EQ(band_name(classify_color(c.r, c.g, c.b, c.a)), band_name(c.want));
  }
}

// The three bands along an axis cover pixels 0-5, 6-10 and 11-15, so they are 6, 5 and 5 pixels
// wide. The fills below match those ranges exactly.
TEST(BandClassifier, BandsUseFixedRangesAndPlainAverages) {
  // Half the pixels of the top-left band transparent water-blue, half opaque
  // grass: transparent colour still counts in the means.
  engine::Image img(16, 16, 0);
  img.fill_rect(0, 0, 6, 6, GRASS);
  // Overwrites the top 18 of the band's 36 grass pixels with blue at alpha 0. A mean weighted by
  // alpha would ignore them and give grass instead of water.
  img.fill_rect(0, 0, 6, 3, 0x0000ff00);
  img.fill_rect(6, 6, 5, 5, WATER);  // exactly the centre band
  const auto bands = cell_bands(img, 0, 0);
  EXPECT_EQ(bands[CENTER_BAND], Band::Water);
  // The other seven bands were never painted. Any of them turning non-empty would mean that a
  // range reaches one pixel too far into its neighbour.
  for (int i : {1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(bands[size_t(i)], Band::Empty) << i;
  // Mean alpha 0.5; colour (0.15, 0.3, 0.62): blue wins.
  EXPECT_EQ(bands[0], Band::Water);
}

class Catalog : public MapgenFiles {
 protected:
  // A sheet of two cells: (0, 0) grass with water at its top and top-right
  // bands, (1, 0) empty in the centre, on a 40 × 33 image.
  engine::Image two_by_two() {
    // 40 / 16 and 33 / 16 both round down to 2, which leaves 8 spare columns and 1 spare row
    // outside the grid.
    engine::Image img(40, 33, 0);
    for (int by = 0; by < 3; ++by)
      for (int bx = 0; bx < 3; ++bx) {
        // The first pair of numbers selects the cell and the second the band inside it. Cell (1,
        // 1) is not filled in this loop, so it stays transparent until its centre is painted
        // below.
        fill_band(img, 0, 0, bx, by, GRASS);
        fill_band(img, 1, 0, bx, by, CLIFF);
        fill_band(img, 0, 1, bx, by, SAND);
      }
    fill_band(img, 0, 0, 1, 0, WATER);
    fill_band(img, 0, 0, 2, 0, WATER);
    fill_band(img, 1, 0, 1, 1, 0);  // empty centre
    fill_band(img, 1, 1, 1, 1, GRASS);  // grass in transparent surroundings
    // Water in the leftover strip acts as a marker: if partial cells were read, the water count in
    // the analysis log would no longer be 0.
    img.fill_rect(32, 0, 8, 33, WATER);  // the partial column, never read
    img.fill_rect(0, 32, 40, 1, WATER);  // the partial row
    return img;
  }
  engine::TextureCache cache;  // no reader: the loose files are read
};

TEST_F(Catalog, AnalysisClassifiesWholeCells) {
  put_png("sheet.png", two_by_two());
  TilesetCatalog cat(&cache);
  engine::LogCapture log;
  ASSERT_TRUE(cat.analyze("sheet.png"));
  EXPECT_EQ(cat.cols, 2);
  EXPECT_EQ(cat.rows, 2);
  EXPECT_TRUE(cat.texture);
  EXPECT_TRUE(log.contains("[TilesetCatalog] Analisado: 2x2 tiles (4 total)"));
  // Cells are counted by their centre band alone: (0, 0) and (1, 1) are grass, (0, 1) is sand and
  // (1, 0) is empty. The cliff bands around the empty centre therefore add nothing to Cliff, and
  // the seven counts sum to the 4 cells.
  EXPECT_TRUE(log.contains("[TilesetCatalog] Grass: 2, DarkGrass: 0, Water: 0, Cliff: 0, Dirt: 0, Sand: 1, Empty: 1"));
  // Pure and transition cells add up to 3, not 4, because a cell with an empty centre belongs to
  // neither group.
  EXPECT_TRUE(log.contains("[TilesetCatalog] Pure tiles: 2, Transition tiles: 1"));
  EXPECT_TRUE(log.contains("[TilesetCatalog] Fatiado: sheet.png — 4 células 16x16"));

  ASSERT_EQ(cat.empty_tiles(), std::vector<Vector2i>{Vector2i(1, 0)});
  const auto& r = cat.tile_regions({1, 0});
  EXPECT_EQ(r[CENTER_BAND], Band::Empty);
  EXPECT_EQ(r[0], Band::Cliff);  // its bands are still recorded
  for (const auto& [cell, band] : cat.tile_types()) EXPECT_NE(cell, Vector2i(1, 0));

  ASSERT_EQ(cat.transition_tiles().size(), 1u);
  const auto& t = cat.transition_tiles()[0];
  EXPECT_EQ(t.cell, Vector2i(0, 0));
  EXPECT_EQ(t.primary, Band::Grass);
  // Peering keeps only the bands that differ from the centre. The six other outer bands of (0, 0)
  // are grass like the centre and get no entry.
  EXPECT_EQ(t.peering, (std::map<int, Band>{{PEER_TOP, Band::Water}, {PEER_TOP_RIGHT, Band::Water}}));
  // Cell (1, 1) is pure although its outer bands are transparent: empty neighbours do not make a
  // transition.
  EXPECT_EQ(cat.get_pure_tiles("grass"), std::vector<Vector2i>{Vector2i(1, 1)});
  EXPECT_EQ(cat.get_pure_tiles("sand"), std::vector<Vector2i>{Vector2i(0, 1)});

  // The analysed sheet is among the sliced ones.
  ASSERT_EQ(cat.sliced_sheets().size(), 1u);
  const auto& cells = cat.sliced_sheets()[0].second;
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[3].coords, Vector2i(1, 1));
  // A region is the cell's coordinates times 16, so (1, 1) starts at pixel (16, 16).
  EXPECT_EQ(cells[3].region, engine::Rect2i(16, 16, 16, 16));
  EXPECT_EQ(cells[3].center, Band::Grass);
}

// Each of the seven cells has grass with a water top band, so all are transitions. The summary is
// 4 fixed lines plus 5 transitions, 9 in total; (5, 0) and (6, 0) are counted in the totals but
// not listed.
TEST_F(Catalog, ClassificationSummaryListsFiveTransitionsAtMost) {
  engine::Image img(16 * 7, 16, 0);
  for (int x = 0; x < 7; ++x) {
    img.fill_rect(x * 16, 0, 16, 16, GRASS);
    fill_band(img, x, 0, 1, 0, WATER);
  }
  put_png("seven.png", img);
  TilesetCatalog cat(&cache);
  ASSERT_TRUE(cat.analyze("seven.png"));
  // The capture starts after analyze(), whose own messages would otherwise upset the line count
  // and the indexes below.
  engine::LogCapture log;
  cat.log_classification();
  std::vector<std::string> lines;
  for (const auto& e : log.entries()) lines.push_back(e.text);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "=== TilesetCatalog Classification ===");
  EXPECT_EQ(lines[1], "Grid: 7x1 (tile_size=16)");
  EXPECT_EQ(lines[2], "Grass: 7, DarkGrass: 0, Water: 0, Cliff: 0, Dirt: 0, Sand: 0, Empty: 0");
  EXPECT_EQ(lines[3], "Pure tiles: 0, Transition tiles: 7");
  EXPECT_EQ(lines[4], "  Transition (0, 0): primary=grass peering={0: \"water\"}");
  EXPECT_EQ(lines[8], "  Transition (4, 0): primary=grass peering={0: \"water\"}");
}

// The lookup tries the requested class, then grass, then cell (0, 0). In the first sheet only (1,
// 0) is grass, so a known class without tiles and an unknown name both lead there, whatever the
// random generator returns.
TEST_F(Catalog, RandomTilesFallBackToGrassThenTheOrigin) {
  engine::Image img(32, 16, 0);
  img.fill_rect(16, 0, 16, 16, GRASS);
  put_png("grass.png", img);
  put_png("none.png", engine::Image(16, 16, CLIFF));
  TilesetCatalog cat(&cache);
  ASSERT_TRUE(cat.analyze("grass.png"));
  engine::Rng rng(1);
  EXPECT_EQ(cat.get_random_tile("sand", rng), Vector2i(1, 0));
  EXPECT_EQ(cat.get_random_tile("lava", rng), Vector2i(1, 0));
  ASSERT_TRUE(cat.analyze("none.png"));
  // The second analysis must drop the grass list of the first sheet; a leftover entry would still
  // return (1, 0) here.
  EXPECT_EQ(cat.get_random_tile("sand", rng), Vector2i(0, 0));
  EXPECT_EQ(cat.get_random_tile("cliff", rng), Vector2i(0, 0));
}

// The message distinguishes a file that does not exist (1) from one that exists but cannot be
// decoded as an image (2). In both cases analyze() returns false and no texture is left set.
TEST_F(Catalog, LoadFailuresNameTheirCode) {
  put("broken.png", "not a png at all");
  TilesetCatalog cat(&cache);
  struct Case {
    const char* path;
    const char* line;
  } cases[] = {
      {"missing.png", "[TilesetCatalog] Não foi possível carregar: missing.png (erro 1)"},
      {"broken.png", "[TilesetCatalog] Não foi possível carregar: broken.png (erro 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    EXPECT_FALSE(cat.analyze(c.path));
    EXPECT_TRUE(log.contains(c.line)) << log.joined();
    EXPECT_FALSE(cat.texture);
  }
}

TEST_F(Catalog, SheetsSliceOnceAndTheAnalysedSheetAgain) {
  put_png("a.png", engine::Image(32, 16, GRASS));
  put_png("b.png", engine::Image(16, 32, WATER));
  TilesetCatalog cat(&cache);
  ASSERT_TRUE(cat.analyze("a.png"));
  engine::LogCapture log;
  cat.catalog_sheets({"b.png", "", "a.png", "b.png", "gone.png"});
  // Only b.png is sliced by this call, and only once: a.png was already sliced by analyze(), the
  // repeated b.png is skipped, and gone.png just logs that it was not found.
  EXPECT_EQ(log.count("Fatiado"), 1u);
  EXPECT_TRUE(log.contains("[TilesetCatalog] Planilha não encontrada: gone.png"));
  ASSERT_EQ(cat.sliced_sheets().size(), 2u);
  EXPECT_EQ(cat.sliced_sheets()[1].first, "b.png");
  log.clear();
  ASSERT_TRUE(cat.analyze("a.png"));
  // Unlike catalog_sheets(), analyze() slices its sheet again even when it is already held. The
  // entry keeps its index 0, so the order of the sheets does not change.
  EXPECT_EQ(log.count("Fatiado: a.png"), 1u);
  EXPECT_EQ(cat.sliced_sheets().size(), 2u);  // replaced in place
  EXPECT_EQ(cat.sliced_sheets()[0].first, "a.png");
}

// Terrain is source 0, shore 1 and solid water 2, while sliced sheets count up from 10. A missing
// shore texture leaves a gap at 1 instead of shifting the later ids.
TEST_F(Catalog, TileSetSourcesHaveFixedIds) {
  put_png("terrain.png", two_by_two());
  put_png("shore.png", engine::Image(48, 48, WATER));
  put_png("trees.png", engine::Image(32, 32, GRASS));
  put_png("doomed.png", engine::Image(16, 16, GRASS));
  struct Case {
    const char* shore;
    std::vector<int> ids;
  } cases[] = {{"shore.png", {0, 1, 2, 10, 11}}, {"no_shore.png", {0, 2, 10, 11}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shore);
    TilesetCatalog cat(&cache);
    cat.shore_texture_path = c.shore;
    ASSERT_TRUE(cat.analyze("terrain.png"));
    // The doomed sheet comes before trees.png on purpose of order: if it used up an id, trees.png
    // would get 12 instead of 11.
    cat.catalog_sheets({"doomed.png", "trees.png"});
    // Moving the file away after slicing but before the build makes this one sheet fail inside
    // create_tileset(). It is moved back afterwards because the next case has to slice it again.
    std::filesystem::rename(tmp.file("doomed.png"), tmp.file("doomed.bak"));
    auto set = cat.create_tileset();
    std::filesystem::rename(tmp.file("doomed.bak"), tmp.file("doomed.png"));
    EXPECT_EQ(set->source_ids(), c.ids);
    EXPECT_EQ(cat.get_sheet_source_id("terrain.png"), 10);
    EXPECT_EQ(cat.get_sheet_source_id("doomed.png"), -1);  // no id used
    EXPECT_EQ(cat.get_sheet_source_id("trees.png"), 11);
    EXPECT_EQ(set->get_tile_size(), Vector2i(16, 16));
    EXPECT_EQ(set->physics_layer_count(), 1u);
    EXPECT_EQ(set->terrain_set_count(), 2u);
    EXPECT_EQ(set->terrain_set(0).mode, engine::TerrainMode::MatchSides);
    EXPECT_EQ(set->terrain_set(1).terrains.size(), 2u);

    // Source 0: classified cells only, typed.
    const auto* terrain = set->get_source(0);
    // Three of the four cells: (1, 0) has an empty centre and gets no tile here, whereas source 10
    // keeps it.
    EXPECT_EQ(terrain->tile_count(), 3u);
    EXPECT_FALSE(terrain->has_tile({1, 0}));
    EXPECT_EQ(std::get<std::string>(set->get_custom_data(0, {0, 1}, 0, "type")), "sand");
    EXPECT_EQ(set->get_source(10)->tile_count(), 4u);  // the sliced copy: every cell, plain
    EXPECT_EQ(set->get_source(2)->tile_count(), 1u);
  }
}

TEST_F(Catalog, ShoreVariantsAndWaterTileColour) {
  put_png("shore.png", engine::Image(48, 48, WATER));
  engine::Image big(160, 288, GRASS);
  big.fill_rect(0, 0, 16, 16, CLIFF);
  // Pixel (152, 274) lies in cell (9, 17), at offset (8, 2), and is the only one with this colour.
  // The expected solid water colour shows that exactly this pixel is sampled when the sheet is
  // large enough.
  big.set_pixel(152, 274, 0x1122ccff);
  put_png("big.png", big);
  engine::Image small(32, 16, 0x3a6ad880);  // water at half alpha on one cell
  small.fill_rect(16, 0, 16, 16, GRASS);
  put_png("small.png", small);
  put_png("dry.png", engine::Image(16, 16, GRASS));
  struct Case {
    const char* sheet;
    // The three sheets cover the choices in turn: the sampled pixel of a large sheet, the colour
    // of a water cell in a small one with its alpha 0x80 kept, and a fixed blue when the sheet has
    // no water.
    uint32_t want;
  } cases[] = {{"big.png", 0x1122ccff}, {"small.png", 0x3a6ad880}, {"dry.png", rgba(0.2, 0.4, 0.8)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    TilesetCatalog cat(&cache);
    cat.shore_texture_path = "shore.png";
    ASSERT_TRUE(cat.analyze(c.sheet));
    auto set = cat.create_tileset();
    const auto* solid = set->get_source(SOURCE_SOLID_WATER);
    ASSERT_TRUE(solid && solid->has_tile({0, 0}));
    const engine::Image* px = solid->get_texture()->image();
    EXPECT_EQ(px->width(), 16);
    EXPECT_EQ(px->get_pixel(0, 0), c.want);
    // The opposite corner shows that the colour fills the whole 16x16 tile.
    EXPECT_EQ(px->get_pixel(15, 15), c.want);

    // Water and cliff cells of source 0 carry a full-cell collision square.
    for (const auto& [cell, band] : cat.tile_types()) {
      // The cliff cell of big.png and the water cell of small.png exercise the solid case; the
      // grass cells exercise the other.
      const bool solid = band == Band::Water || band == Band::Cliff;
      EXPECT_EQ(set->get_source(SOURCE_TERRAIN)->tile_data(cell)->solid_layers, solid ? 1u : 0u) << band_name(band);
    }
    const auto* shore = set->get_source(SOURCE_SHORE);
    ASSERT_TRUE(shore);
    EXPECT_EQ(shore->tile_count(), 9u);
    // The alternative ids add up flags: 1 for the horizontal flip, 2 for the vertical and 4 for
    // the transpose. Id 6 is 4 + 2, as the transforms below confirm, and id 0 is the plain tile.
    EXPECT_EQ(shore->alternative_ids({1, 2}), (std::vector<int>{0, 1, 4, 6}));
    EXPECT_EQ(shore->tile_data({1, 2}, 1)->transform, engine::TILE_FLIP_H);
    EXPECT_EQ(shore->tile_data({1, 2}, 4)->transform, engine::TILE_TRANSPOSE);
    EXPECT_EQ(shore->tile_data({1, 2}, 6)->transform, engine::TILE_TRANSPOSE | engine::TILE_FLIP_V);
  }
}

TEST(CatalogTerrain, ClassTerrainsAndTheShoreLayout) {
  struct Case {
    Band band;
    // The pair is terrain set, then terrain inside that set. Water is terrain 1 of set 0, and
    // cliff is terrain 1 of set 1.
    std::pair<int, int> want;
  } cases[] = {{Band::Grass, {0, 0}}, {Band::DarkGrass, {0, 0}}, {Band::Dirt, {0, 0}}, {Band::Sand, {0, 0}},
               {Band::Water, {0, 1}}, {Band::Cliff, {1, 1}},     {Band::Empty, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(band_name(c.band));
    EXPECT_EQ(TilesetCatalog::class_terrain(c.band), c.want);
  }
  // class_terrain() gives Empty the same pair as grass, so apply_class_terrain() has to test the
  // band itself. A tile of an empty cell must keep the default set of -1.
  engine::TileData untouched;
  TilesetCatalog::apply_class_terrain(untouched, Band::Empty);
  EXPECT_EQ(untouched.terrain.terrain_set, -1);

  auto tex = engine::Texture::create_from_image(engine::Image(16 * 14, 16 * 14, WATER));
  engine::TileAtlasSource src(tex, {16, 16});
  for (const auto& p : SHORE_LAYOUT)
    if (p.cell != Vector2i(9, 7)) {
      // The layout only writes to tiles that already exist, so they are created first, shifted by
      // the same (2, 1) that apply_shore_layout() receives.
      ASSERT_TRUE(src.create_tile(p.cell + Vector2i(2, 1)));
    }
  TilesetCatalog::apply_shore_layout(src, {2, 1});  // (9, 7) missing: skipped
  // Layout cell (9, 8) ends up at atlas cell (11, 9). Its centre is terrain 0, with terrain 1
  // along the whole top edge: the side and both corners.
  const auto& top = src.tile_data(Vector2i(9, 8) + Vector2i(2, 1))->terrain;
  EXPECT_EQ(top.terrain_set, 0);
  EXPECT_EQ(top.terrain, 0);
  for (auto bit : SQUARE_PEERING_BITS) {
    const bool water_side = bit == engine::TILE_TOP_LEFT_CORNER || bit == engine::TILE_TOP_SIDE ||
                            bit == engine::TILE_TOP_RIGHT_CORNER;
    EXPECT_EQ(top.peering[bit], water_side ? 1 : 0) << int(bit);
  }
  // Atlas cell (9, 10) is the reverse case: the centre is terrain 1 and only its right side is
  // checked to be terrain 0.
  const auto& land = src.tile_data(Vector2i(7, 9) + Vector2i(2, 1))->terrain;
  EXPECT_EQ(land.terrain, 1);
  EXPECT_EQ(land.peering[engine::TILE_RIGHT_SIDE], 0);
  EXPECT_EQ(land.peering[engine::TILE_LEFT_SIDE], 1);
}

}  // namespace
}  // namespace client::mapgen
