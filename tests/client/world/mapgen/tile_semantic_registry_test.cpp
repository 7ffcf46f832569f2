/*
 * Checks how named tiles and multi-tile recipes are resolved from three data files. The manifest
 * and the elevation file offer entries, but the catalog decides: an entry counts only if it is
 * validated and its cells are approved there for the chosen family and season. The files are read
 * when the registry is constructed, so each test writes them first, while family and season can be
 * changed afterwards and affect the next query. The last tests cover the fixed table of sheet
 * paths and the search for sheets on disk.
 */
#include "client/world/mapgen/tile_semantic_registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "tests/client/world/mapgen/mapgen_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2i;

// Approved cells: terrain (0..3, 0) and water (1, 1); (9, 9) is "pending".
const char* CATALOG = R"({"families":{"pixel16woods":{
  "spring":{"sheets":{"terrain":{"cells":[{"coords":[0,0],"status":"validated"},{"coords":[1,0],"status":"validated"},
      {"coords":[2,0],"status":"validated"},{"coords":[3,0],"status":"validated"},{"coords":[9,9],"status":"pending"},
      "not a cell",{"coords":[4],"status":"validated"}]},
    "water":{"cells":[{"coords":[1,1],"status":"validated"}]}}},
  "winter":{"sheets":{"water":{"cells":[{"coords":[1,1],"status":"validated"}]},
    "terrain":{"cells":[{"coords":[0,0],"status":"validated"}]}}}}}})";

// Most entries test one rule each. The first "grass_center" lies on a cell that is only pending,
// and the second on an approved one. Coordinates of the wrong length read as (0, 0), which is
// approved, so these entries still resolve. The bare 7 and the "x" among the pieces stand where
// objects belong and must be passed over.
const char* MANIFEST = R"({"families":{"pixel16woods":{
  "spring":{"tiles":[
      {"id":"grass_center","validated":true,"sheet":"terrain","coords":[9,9],"category":"ground"},
      {"id":"grass_center","validated":true,"sheet":"terrain","coords":[2,0],"category":"ground"},
      {"id":"short","validated":true,"sheet":"terrain","coords":[4],"category":"c"},
      {"id":"long","validated":true,"sheet":"terrain","coords":[4,5,6],"category":"c"},
      {"id":"real","validated":true,"sheet":"terrain","coords":[3.0,0.0],"category":"c"},
      {"id":"unvalidated","validated":false,"sheet":"terrain","coords":[0,0]},
      7],
    "recipes":[
      {"id":"rock_one_bad","validated":true,"category":"rock","size":[2,1],
       "pieces":[{"sheet":"terrain","source_cell":[0,0],"target_offset":[0,0]},
                 {"sheet":"terrain","source_cell":[9,9],"target_offset":[1,0]}]},
      {"id":"twice","validated":true,"category":"rock","size":[1,1],"pieces":[]},
      {"id":"twice","validated":true,"category":"rock","size":[1,1],
       "pieces":[{"sheet":"terrain","source_cell":[0,0],"target_offset":[0,0]}]},
      {"id":"shared","validated":true,"category":"tree","size":[2,3],"anchor":[1,2],"origin":[4,4],
       "placement_rule":"grass","water_footprint":[1,1],
       "pieces":[{"sheet":"terrain","source_cell":[1,0],"target_offset":[0,-1],"walkable":true,"layer":"top"},"x"]},
      {"id":"sized","validated":true,"category":"tree","size":[3,2],"footprint":[2,1],
       "pieces":[{"sheet":"terrain","source_cell":[1,0],"target_offset":[0,0]}]}]},
  "winter":{"tiles":[{"id":"ice","validated":true,"sheet":"water","coords":[1,1]},
                     {"id":"snow","validated":true,"sheet":"terrain","coords":[0,0]}]}}}})";

// Repeats "shared" with the size 9 × 9, so the size of the result tells which file it came from.
const char* ELEVATION = R"({"families":{"pixel16woods":{"spring":{"recipes":[
  {"id":"shared","validated":true,"category":"tree","size":[9,9],
   "pieces":[{"sheet":"terrain","source_cell":[0,0],"target_offset":[0,0]}]},
  {"id":"slope_ramp","validated":true,"category":"elevation","size":[1,2],
   "pieces":[{"sheet":"terrain","source_cell":[3,0],"target_offset":[0,0]}]}]}}}})";

class Registry : public MapgenFiles {
 protected:
  // Writes a good set of all three files. A test that needs a bad one overwrites it before it
  // constructs its registry.
  void SetUp() override {
    MapgenFiles::SetUp();
    put(MANIFEST_PATH, MANIFEST);
    put(ELEVATION_RECIPES_PATH, ELEVATION);
    put(CATALOG_PATH, CATALOG);
  }
};

TEST_F(Registry, RecipesAreApprovedWholeAndTheFirstValidatedOneDecides) {
  TileSemanticRegistry reg;
  struct Case {
    const char* id;
    bool found;
  } cases[] = {
      {"rock_one_bad", false},  // one piece on an unapproved cell
      {"twice", false},         // the first validated one has no pieces
      {"shared", true},         // manifest before the elevation file
      {"slope_ramp", true},
      {"missing", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(reg.recipe(c.id).has_value(), c.found);
  }
  const auto shared = reg.recipe("shared");
  ASSERT_TRUE(shared);
  // The manifest's 2 × 3 and not the elevation file's 9 × 9.
  EXPECT_EQ(shared->size, Vector2i(2, 3));
  EXPECT_EQ(shared->footprint, Vector2i(2, 3));  // no "footprint": the size
  EXPECT_EQ(shared->anchor, Vector2i(1, 2));
  EXPECT_EQ(shared->origin, Vector2i(4, 4));
  ASSERT_TRUE(shared->water_footprint);
  // Optional fields stay unset when the data leaves them out, so a caller can tell absent from
  // zero.
  EXPECT_FALSE(shared->render_offset_px);
  ASSERT_EQ(shared->pieces.size(), 1u);  // the non-object piece is left out
  EXPECT_EQ(shared->pieces[0].target_offset, Vector2i(0, -1));
  EXPECT_TRUE(shared->pieces[0].walkable);
  // Fields that the registry does not turn into members can still be read from the entry kept with
  // the piece, and likewise with the recipe.
  EXPECT_EQ(engine::get_str(shared->pieces[0].entry, "layer"), "top");
  EXPECT_EQ(engine::get_str(shared->entry, "placement_rule"), "grass");
  EXPECT_EQ(reg.recipe("sized")->footprint, Vector2i(2, 1));

  // Both candidates of this category fail, one on a pending cell and one for lack of pieces, which
  // gives an empty list.
  EXPECT_EQ(reg.recipes_for("rock"), std::vector<std::string>{});
  // "shared" twice: once for each candidate of the category, both resolving to the manifest's.
  EXPECT_EQ(reg.recipes_for("tree"), (std::vector<std::string>{"shared", "sized", "shared"}));
}

TEST_F(Registry, TilesSkipUnapprovedEntriesAndConvertCoordinates) {
  TileSemanticRegistry reg;
  struct Case {
    const char* season;
    const char* id;
    bool found;
    Vector2i coords;
  } cases[] = {
      {"spring", "grass_center", true, {2, 0}},  // the second entry, on an approved cell
      {"spring", "short", true, {0, 0}},         // [4] → (0, 0)
      {"spring", "long", true, {0, 0}},          // [4, 5, 6] → (0, 0)
      {"spring", "real", true, {3, 0}},          // [3.0, 0.0] → (3, 0)
      {"spring", "unvalidated", false, {}},
      {"winter", "ice", false, {}},  // winter has no water sheet
      {"winter", "snow", true, {0, 0}},
      {"autumn", "snow", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.season) + " " + c.id);
    // One registry serves all the cases, so the season must be read at each query and not fixed at
    // construction.
    reg.season = c.season;
    const auto t = reg.tile(c.id);
    ASSERT_EQ(t.has_value(), c.found);
    if (t) {
      EXPECT_EQ(t->coords, c.coords);
    }
  }
  reg.season = "spring";
  const auto all = reg.validated_tiles();
  // One record per entry that resolves: "grass_center" twice (by id), then three more.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].id, "grass_center");
  EXPECT_EQ(all[0].category, "ground");
  EXPECT_EQ(all[1].coords, Vector2i(2, 0));
}

// Fractions are cut toward zero, so -5.9 becomes -5. Any other shape gives (0, 0), which a caller
// cannot tell from a real (0, 0).
TEST(RegistryPairs, ExactlyTwoNumbersTruncated) {
  struct Case {
    const char* json;
    Vector2i want;
  } cases[] = {{"[4,5]", {4, 5}},   {"[4.9,-5.9]", {4, -5}}, {"[4]", {0, 0}},     {"[4,5,6]", {0, 0}},
               {"[\"4\",5]", {0, 0}}, {"{\"x\":4}", {0, 0}},   {"null", {0, 0}}, {"[true,1]", {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(cell_pair(*engine::parse_json(c.json)), c.want);
  }
}

// A file of the wrong top-level type is treated like a missing one. The damage depends on the
// file: without the manifest the elevation recipes remain, without the elevation file the tiles
// and manifest recipes remain, and without the catalog nothing is approved, so all three answers
// fail.
TEST_F(Registry, EachBadFileGivesItsLineAndReducedAnswers) {
  struct Case {
    const char* path;
    const char* content;  // null: the file is missing
    const char* line;
    bool tiles, manifest_recipes, elevation_recipes;
  } cases[] = {
      {MANIFEST_PATH, nullptr, "[TileSemanticRegistry] Manifest inválido: data/world/tile_semantics.json", false,
       false, true},
      {MANIFEST_PATH, "[1,2]", "[TileSemanticRegistry] Manifest inválido: data/world/tile_semantics.json", false,
       false, true},
      {ELEVATION_RECIPES_PATH, "[]",
       "[TileSemanticRegistry] Receitas de elevação inválidas: data/world/tile_elevation_recipes.json", true, true,
       false},
      {ELEVATION_RECIPES_PATH, "{oops",
       "[TileSemanticRegistry] Receitas de elevação inválidas: data/world/tile_elevation_recipes.json", true, true,
       false},
      {CATALOG_PATH, nullptr, "[TileSemanticRegistry] Catálogo ausente/inválido: data/world/tile_catalog.json", false,
       false, false},
      {CATALOG_PATH, "[]", "[TileSemanticRegistry] Catálogo ausente/inválido: data/world/tile_catalog.json", false,
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + (c.content ? c.content : "(missing)"));
    // Writes the three good files again, so that each case spoils exactly one of them and does not
    // inherit the damage of the case before.
    SetUp();
    if (c.content) put(c.path, c.content);
    else std::filesystem::remove(tmp.file(c.path));
    // Starts capturing before the registry exists, as the constructor is what logs the error.
    engine::LogCapture log;
    TileSemanticRegistry reg;
    // Exactly one line is expected, and the check must stop the test otherwise, since the next
    // lines read entry 0.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, c.line);
    EXPECT_EQ(reg.tile("grass_center").has_value(), c.tiles);
    EXPECT_EQ(reg.validated_tiles().empty(), !c.tiles);
    EXPECT_EQ(reg.recipe("sized").has_value(), c.manifest_recipes);
    EXPECT_EQ(reg.recipe("slope_ramp").has_value(), c.elevation_recipes);
    TearDown();
  }
}

// The top level of both files is a valid object and only the branches below have the wrong type.
// Unlike a bad file, this logs nothing and simply yields no entries.
TEST_F(Registry, WrongTypedBranchesReadAsEmpty) {
  put(MANIFEST_PATH, R"({"families":{"pixel16woods":{"spring":{"tiles":{"id":"grass_center"},"recipes":"none"}}}})");
  put(CATALOG_PATH, R"({"families":{"pixel16woods":[1,2]}})");
  engine::LogCapture log;
  TileSemanticRegistry reg;
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(reg.tile("grass_center"));
  EXPECT_FALSE(reg.recipe("slope_ramp"));  // no cell approved
  EXPECT_TRUE(reg.validated_tiles().empty());
  // An unknown family is no error either and gives an empty path.
  reg.family = "nope";
  EXPECT_EQ(reg.sheet_path("terrain"), "");
}

TEST(RegistryTable, EverySeasonHasItsSheets) {
  // Sheets per family and season: spring all seven, summer and autumn
  // three, winter terrain and trees only.
  struct Case {
    const char* season;
    std::vector<std::string> sheets;
  } cases[] = {
      {"spring", {"terrain", "water", "trees", "forest", "cliff", "cliff_modular", "color_trees"}},
      {"summer", {"terrain", "water", "trees"}},
      {"autumn", {"terrain", "water", "trees"}},
      {"winter", {"terrain", "trees"}},
  };
  for (const char* family : {"pixel16woods", "pixel16woods_v2"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(family) + " " + c.season);
      std::vector<std::string> got;
      // Collects the sheets in table order, so the comparison checks their order as well as their
      // presence.
      for (const auto& s : FAMILY_PATHS)
        if (std::string(s.family) == family && std::string(s.season) == c.season) got.push_back(s.sheet);
      EXPECT_EQ(got, c.sheets);
    }
  // One family takes 7 + 3 + 3 + 2 = 15 rows. Row 13 follows spring, summer and autumn and is the
  // first winter sheet. Row 27 is 15 + 7 + 3 + 2, the third autumn sheet of the second family.
  // Inserting a row above either one shifts these indices.
  EXPECT_EQ(std::string(FAMILY_PATHS[13].path), "pixel16woods/winter/snow_tileset.png");
  EXPECT_EQ(std::string(FAMILY_PATHS[27].path), "pixel 16 woods v2/autumn/fall_trees & stuff.png");
}

TEST_F(Registry, SheetPathsFollowTheSelectorsAndTheTable) {
  TileSemanticRegistry reg;
  // Nothing has been selected yet, so this also fixes the defaults: the first family in spring.
  EXPECT_EQ(reg.sheet_path("terrain"), "assets/tilesets/pixel16woods/spring/tileset.png");
  reg.family = "pixel16woods_v2";
  EXPECT_EQ(reg.sheet_path("water"), "assets/tilesets/pixel 16 woods v2/!spring[main]/waterfall & watertiles.png");
  reg.season = "winter";
  EXPECT_EQ(reg.sheet_path("water"), "");
  EXPECT_EQ(reg.sheet_path("terrain"), "assets/tilesets/pixel 16 woods v2/winter/[tiled]snow_tileset.png");
  reg.season = "summer";
  EXPECT_EQ(reg.sheet_path("forest"), "");

  // Only the first family installed, written out of order: table order back.
  for (const char* p : {"pixel16woods/winter/tiled_trees.png", "pixel16woods/spring/trees_stuff.png",
                        "pixel16woods/spring/tileset.png", "pixel16woods/autumn/fall_tileset.png"})
    put(std::string(TILESET_ROOT) + p, "x");
  // Writing a file beneath this path turns the path itself into a folder, so a check for mere
  // existence would wrongly list it.
  ASSERT_TRUE(tmp.put("assets/tilesets/pixel16woods/spring/cliff_high.png/inner", "x"));  // a folder, not a sheet
  // The selectors still say second family and summer, yet the result holds the first family's
  // sheets from three seasons, so this search ignores them. The files were also written after the
  // registry was constructed, which means that the disk is looked at during the call.
  EXPECT_EQ(reg.all_sheet_paths(), (std::vector<std::string>{"assets/tilesets/pixel16woods/spring/tileset.png",
                                                              "assets/tilesets/pixel16woods/spring/trees_stuff.png",
                                                              "assets/tilesets/pixel16woods/autumn/fall_tileset.png",
                                                              "assets/tilesets/pixel16woods/winter/tiled_trees.png"}));
}

}  // namespace
}  // namespace client::mapgen
