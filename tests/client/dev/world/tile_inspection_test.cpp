// The tile inspection scenes: the elevation recipes' three faults each
// stopping only their recipe, the walker crossing plateau and ramp and
// stopped by the wall, the gallery's cursor and labels, the legend's
// captions and places; on screen, each scene over the placeholder sheets.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "client/debug/dev_tools.h"
#include "client/dev/register_dev_scenes.h"
#include "client/dev/world/tile_inspection_scenes.h"
#include "client/input/input_actions.h"
#include "client/world/mapgen/tileset_catalog.h"
#include "engine/app/app.h"
#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client::dev::test {
namespace {

struct DemoData {
  DemoData() {
    EXPECT_TRUE(tmp.put("data/game_info.json", "{}"));
    engine::test::WorldWriter w(tmp.path());
    EXPECT_TRUE(engine::test::write_demo_mapgen(w));
  }
  void mount() { EXPECT_TRUE(engine::vfs::init(tmp.path())); }
  ~DemoData() { engine::vfs::deinit(); }
  // Rewrites the elevation recipes through `edit`.
  void edit_recipes(const std::function<void(nlohmann::json&)>& edit) {
    const std::string path = tmp.file("data/world/tile_elevation_recipes.json");
    auto text = engine::files::read_all(path);
    ASSERT_TRUE(text);
    nlohmann::json j = nlohmann::json::parse(*text);
    edit(j["families"]["pixel16woods_v2"]["spring"]["recipes"]);
    ASSERT_TRUE(engine::files::write_atomic(path, j.dump()).ok);
  }
  engine::test::ScopedTempDir tmp;
};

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
    auto source_of = [&](std::string_view sheet) { return sheet == missing ? -1 : tiles.source_of(sheet); };
    bool plateau = false, ramp = false;
    if (auto f = paint_recipe(layer, tiles.registry, "elevated_plateau_small", PLATEAU_AT, source_of)) faults.push_back(*f);
    else plateau = true;
    if (auto f = paint_recipe(layer, tiles.registry, "slope_ramp", RAMP_AT, source_of)) faults.push_back(*f);
    else ramp = true;
    EXPECT_EQ(faults, c.faults);
    for (const auto& f : c.faults) EXPECT_TRUE(logs.contains(f)) << logs.joined();
    // Painted recipes fill their cells; a stopped one leaves none.
    EXPECT_EQ(layer.get_cell_source_id(PLATEAU_AT) >= 0, plateau);
    EXPECT_EQ(layer.get_cell_source_id(RAMP_AT) >= 0, ramp);
    EXPECT_EQ(layer.cell_count(), size_t((plateau ? 9 : 0) + (ramp ? 2 : 0)));
  }
}

TEST(TileRecipeGallery, CursorRowsOfEightAndLabelsAbove) {
  std::vector<mapgen::SemanticTile> tiles;
  for (int i = 0; i < 10; ++i) tiles.push_back({"terrain", {i, 0}, "t" + std::to_string(i), "ground"});
  const auto g = recipe_gallery_layout(tiles);
  ASSERT_EQ(g.size(), 10u);
  const int columns[] = {2, 8, 14, 20, 26, 32, 38, 44};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(g[size_t(i)].cell, (engine::Vector2i{columns[i], 3})) << i;
  EXPECT_EQ(g[8].cell, (engine::Vector2i{2, 8})) << "the ninth starts the second row";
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
  for (size_t i = 0; i < WATER_LEGEND.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(WATER_LEGEND[i].caption, captions[i]);
    EXPECT_EQ(WATER_LEGEND[i].cell.has_value(), i != 0);
  }
  EXPECT_EQ(legend_origin(0), (engine::Vector2{18, 58}));
  EXPECT_EQ(legend_origin(12), (engine::Vector2{478, 348}));
  EXPECT_EQ(legend_origin(5), (engine::Vector2{18, 203}));
}

class TileInspectionScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    data.mount();
    register_dev_scenes(registry, tools);
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    screen.reset();
  }
  template <class T>
  T* open(const char* path, engine::Vector2i size) {
    // One window at a time: each holds the clock and must go before the next.
    TearDown();
    screen = std::make_unique<engine::test::ScreenTest>();
    std::string why;
    if (!screen->open(size, &why)) return nullptr;
    auto scene = registry.create(path);
    T* typed = dynamic_cast<T*>(scene.get());
    screen->tree().change_scene_to_node(std::move(scene));
    screen->frames(2);
    return typed;
  }
  // A key held for `n` frames, through the app's event path.
  void hold(SDL_Keycode key, SDL_Scancode code, int n) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = SDL_GetWindowID(screen->app().window());
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = code;
      SDL_PushEvent(&e);
      screen->frames(down ? n : 1);
    }
  }
  DemoData data;
  engine::SceneRegistry registry;
  debug::DevTools tools;
  std::unique_ptr<engine::test::ScreenTest> screen;
};

TEST_F(TileInspectionScreen, TheWalkerCrossesPlateauAndRampAndStopsAtTheWall) {
  auto* scene = open<TileElevationTest>(ELEVATION_SCENE, {1280, 720});
  if (!screen) GTEST_SKIP();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->faults().empty());
  EXPECT_EQ(scene->layer()->cell_count(), size_t(30 * 20)) << "recipes painted over the field";
  screen->shot("tile_elevation_test");
  engine::CharacterBody2D* walker = scene->walker();
  // Up the field to the plateau's rows, then right across plateau and ramp.
  InputActions::register_game_table();
  walker->set_position({100, 64});
  hold(SDLK_d, SDL_SCANCODE_D, 90);
  EXPECT_NEAR(walker->get_position().x, 100 + WALKER_SPEED * 1.5f, 4.0f) << "nothing on plateau or ramp blocks";
  EXPECT_GT(walker->get_position().x, float(RAMP_AT.x * 16 + 16));
  // Left along the wall's rows: stopped at its right edge.
  walker->set_position({400, 140});
  hold(SDLK_LEFT, SDL_SCANCODE_LEFT, 120);
  EXPECT_NEAR(walker->get_position().x, ELEVATION_WALL.position.x + ELEVATION_WALL.size.x + WALKER_RADIUS, 1.0f)
      << "stopped at the wall";
}

TEST_F(TileInspectionScreen, GalleryAndLegendDraw) {
  auto* gallery = open<TileRecipeGallery>(RECIPE_GALLERY_SCENE, {1280, 720});
  if (!screen) GTEST_SKIP();
  ASSERT_NE(gallery, nullptr);
  EXPECT_GT(gallery->label_count(), 0);
  EXPECT_EQ(size_t(gallery->label_count()), gallery->layer()->cell_count());
  const engine::Image g = screen->shot("tile_recipe_gallery");
  EXPECT_TRUE(engine::test::shows_text(g, {32, 30, 90, 18})) << "the first label over cell (2, 3)";
  EXPECT_GT(engine::test::count_unlike(g, {32, 48, 16, 16}, engine::test::dominant_colour(g, {0, 0, 20, 20}), 10), 100)
      << "the first tile at cell (2, 3)";

  auto* legend = open<WaterTileLegend>(WATER_LEGEND_SCENE, {1280, 720});
  ASSERT_NE(legend, nullptr);
  const engine::Image l = screen->shot("water_tile_legend");
  EXPECT_GT(engine::test::count_colour(l, {18, 90, 48, 48}, LEGEND_WATER, 8), 48 * 48 - 10) << "the generated base";
  EXPECT_TRUE(engine::test::shows_text(l, {18, 12, 400, 26})) << "the title";
  const engine::Vector2 o = legend_origin(12);
  EXPECT_TRUE(engine::test::shows_text(l, {int(o.x), int(o.y), 200, 20})) << "entry 12's caption";
}

TEST(TileRecipeGalleryEmpty, NoApprovedTilesGiveAnEmptyLayerAndNoLabels) {
  DemoData data;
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
