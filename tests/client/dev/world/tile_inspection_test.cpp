// The tile inspection scenes' rules: the elevation recipes' three faults
// each stopping only their recipe, the gallery's cursor and labels, the
// legend's captions and places.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/dev/world/tile_inspection_scenes.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"
#include "tile_inspection_data.h"

namespace client::dev::test {
namespace {

// Each case breaks one thing at most and paints both recipes, so a fault that spilled over to the
// other recipe would show in the cell count.
TEST(TileElevationTest, EachRecipeFaultStopsOnlyThatRecipe) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> edit;
    const char* missing_sheet;  // source_of answers -1 for it
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"both painted", {}, "", {}},
      {"the plateau unapproved",
       [](nlohmann::json& r) { r.erase(r.begin()); },
       "",
       {"Receita não aprovada: elevated_plateau_small"}},
      {"two ramp pieces on one offset",
       [](nlohmann::json& r) { r[1]["pieces"][1]["target_offset"] = r[1]["pieces"][0]["target_offset"]; },
       "",
       {"Offset duplicado em slope_ramp"}},
      {"the ramp's sheet without a source", {}, "cliff_modular", {"Fonte ausente: cliff_modular"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoData data;
    // A case without an edit holds an empty function, which must not be called. The edit comes
    // before mount() and the build so that both see the changed file.
    if (c.edit) data.edit_recipes(c.edit);
    data.mount();
    InspectionTiles tiles;
    build_inspection_tiles(tiles, "pixel16woods_v2", "spring", false);
    ASSERT_TRUE(tiles.analysed);
    engine::TileLayer layer;
    layer.set_tile_set(tiles.catalog->create_tileset());
    engine::LogCapture logs;
    std::vector<std::string> faults;
    const std::string missing = c.missing_sheet;
    // Stands in for the real lookup: the case's missing sheet gets -1 and other names are passed
    // on.
    auto source_of = [&](std::string_view sheet) { return sheet == missing ? -1 : tiles.source_of(sheet); };
    bool plateau = false, ramp = false;
    // An empty result means the recipe was painted; otherwise it holds the fault's message, which
    // must also be in the log.
    if (auto f = paint_recipe(layer, tiles.registry, "elevated_plateau_small", PLATEAU_AT, source_of)) faults.push_back(*f);
    else plateau = true;
    if (auto f = paint_recipe(layer, tiles.registry, "slope_ramp", RAMP_AT, source_of)) faults.push_back(*f);
    else ramp = true;
    EXPECT_EQ(faults, c.faults);
    for (const auto& f : c.faults) EXPECT_TRUE(logs.contains(f)) << logs.joined();
    // Painted recipes fill their cells; a stopped one leaves none.
    EXPECT_EQ(layer.get_cell_source_id(PLATEAU_AT) >= 0, plateau);
    EXPECT_EQ(layer.get_cell_source_id(RAMP_AT) >= 0, ramp);
    // The plateau has 9 cells and the ramp 2, so the total is 11 with both, 2 without the plateau
    // and 9 without the ramp. A duplicate offset must therefore leave not even the first piece
    // behind.
    EXPECT_EQ(layer.cell_count(), size_t((plateau ? 9 : 0) + (ramp ? 2 : 0)));
  }
}

TEST(TileRecipeGallery, CursorRowsOfEightAndLabelsAbove) {
  std::vector<mapgen::SemanticTile> tiles;
  for (int i = 0; i < 10; ++i) tiles.push_back({"terrain", {i, 0}, "t" + std::to_string(i), "ground"});
  const auto g = recipe_gallery_layout(tiles);
  ASSERT_EQ(g.size(), 10u);
  // Six cells from one tile to the next: the eighth stands at 2 + 7 * 6 = 44. Rows are five cells
  // apart, from 3 to 8.
  const int columns[] = {2, 8, 14, 20, 26, 32, 38, 44};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g[size_t(i)].cell, (engine::Vector2i{columns[i], 3})) << i;
  EXPECT_EQ(g[8].cell, (engine::Vector2i{2, 8})) << "the ninth starts the second row";
  // The label shares its cell's left edge, 2 * 16 = 32, and its top is at 8 * 16 - 18 = 110.
  EXPECT_EQ(g[8].label_at, (engine::Vector2{32, 8 * 16 - 18})) << "18 px above its cell";
  EXPECT_EQ(g[8].label, "t8\nground");
  EXPECT_TRUE(recipe_gallery_layout({}).empty());
}

TEST(WaterTileLegend, CaptionsAndPlaces) {
  const char* captions[] = {"Água-base (gerada)",          "Borda N  (9,21)",           "Borda S  (9,17)",
                            "Borda O  (11,19)",            "Borda L  (7,19)",           "Canto externo NO (8,18)",
                            "Canto externo NE (10,18)",    "Canto externo SO (8,20)",   "Canto externo SE (10,20)",
                            "Curva externa rio NO (8,17)", "Curva externa rio NE (10,17)", "Curva externa rio SO (8,21)",
                            "Curva externa rio SE (10,21)"};
  // The loop is bounded by WATER_LEGEND, so captions needs one string for each of its entries, in
  // the same order. Entry 0 is generated and so has no sheet cell.
  for (size_t i = 0; i < WATER_LEGEND.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(WATER_LEGEND[i].caption, captions[i]);
    EXPECT_EQ(WATER_LEGEND[i].cell.has_value(), i != 0);
  }
  EXPECT_EQ(legend_origin(0), (engine::Vector2{18, 58}));
  // Five entries to a row, 230 px across and 145 px down: entry 12 is in row 2, column 2, so x is
  // 18 + 2 * 230 = 478 and y is 58 + 2 * 145 = 348.
  EXPECT_EQ(legend_origin(12), (engine::Vector2{478, 348}));
  EXPECT_EQ(legend_origin(5), (engine::Vector2{18, 203}));
}

TEST(TileRecipeGalleryEmpty, NoApprovedTilesGiveAnEmptyLayerAndNoLabels) {
  DemoData data;
  // Replaces the semantics before mounting, so the gallery finds no family at all when it joins
  // the tree. Its layer must still exist, only without cells.
  ASSERT_TRUE(data.tmp.put("data/world/tile_semantics.json", R"({"families": {}})"));
  data.mount();
  engine::SceneTree tree;
  auto* g = tree.get_root()->add_child<TileRecipeGallery>();
  EXPECT_EQ(g->label_count(), 0);
  ASSERT_NE(g->layer(), nullptr);
  EXPECT_EQ(g->layer()->cell_count(), 0u);
}

}  // namespace
}  // namespace client::dev::test
