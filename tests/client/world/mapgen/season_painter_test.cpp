// Season bands, the re-skin by shape and frozen winter water.
#include "client/world/mapgen/season_painter.h"

#include <gtest/gtest.h>

#include <set>

#include "client/world/mapgen/tile_animation.h"
#include "tests/client/world/mapgen/painting_fixture.h"

namespace client::mapgen {
namespace {

using engine::Vector2i;

// Wraps an image as an atlas source of 16 × 16 cells with a tile in cell (0, 0) alone. A 32 × 16
// image therefore has a second cell inside the picture that holds no tile.
std::shared_ptr<engine::TileAtlasSource> source_of(const engine::Image& img) {
  auto src = std::make_shared<engine::TileAtlasSource>(engine::Texture::create_from_image(img), Vector2i(16, 16));
  src->create_tile({0, 0});
  return src;
}

TEST(SeasonShape, TwentyPixelsAreTheSameShapeTwentyOneAreNot) {
  const engine::Image base(32, 16, 0x808080ff);
  struct Case {
    int differ;
    bool same;
  } cases[] = {{0, true}, {20, true}, {21, false}, {256, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.differ);
    engine::Image other = base;
    // Fills the tile row by row. For 21 this thins the 16 pixels of row 0 and 5 of row 1, and 256
    // covers the whole tile without touching the second cell.
    for (int i = 0; i < c.differ; ++i) other.set_pixel(i % 16, i / 16, 0x80808019);  // alpha 0.1: not covered
    const auto a = source_of(base), b = source_of(other);
    EXPECT_EQ(shape_difference(*a, *b, {0, 0}), c.differ);
    // Each case needs a new cache: the ids 1 and 2 repeat, so a shared one would keep giving the
    // first case's answer.
    ShapeCache cache;
    EXPECT_EQ(cache.same(a.get(), 1, b.get(), 2, {0, 0}), c.same);
  }
  // Colour alone is no difference; a tile partly outside the image never
  // matches; a source without an image neither.
  engine::Image tinted(32, 16, 0x20c040ff);
  EXPECT_EQ(shape_difference(*source_of(base), *source_of(tinted), {0, 0}), 0);
  ShapeCache cache;
  // Cell (1, 0) spans columns 16..31, while the second image ends at column 23.
  EXPECT_FALSE(cache.same(source_of(base).get(), 1, source_of(engine::Image(24, 16, 0x808080ff)).get(), 2, {1, 0}));
  engine::TileAtlasSource bare;
  // The result -1 means that no comparison was possible, which keeps it apart from 0, a perfect
  // match.
  EXPECT_EQ(shape_difference(*source_of(base), bare, {0, 0}), -1);
  // Remembered per pair and cell: a later change of the art is not seen.
  auto a = source_of(base), b = source_of(base);
  EXPECT_TRUE(cache.same(a.get(), 7, b.get(), 8, {0, 0}));
  // The blank image differs in all 256 pixels, yet ids 7 and 8 still get the stored answer. Asking
  // for the same source under id 9 compares afresh and fails, so the key is made of the ids and
  // not the pointers.
  b->get_texture()->replace(engine::Image(32, 16, 0));
  EXPECT_TRUE(cache.same(a.get(), 7, b.get(), 8, {0, 0}));
  EXPECT_FALSE(cache.same(a.get(), 7, b.get(), 9, {0, 0}));
}

TEST(SeasonBands, ThirdsOfTheMapWithAWavyBorder) {
  // A band owns its lower bound: 0.34 is already autumn and 0.67 already winter. Values above 1,
  // which the added noise can produce at the east rim, stay winter.
  EXPECT_EQ(season_band(0.0), "spring");
  EXPECT_EQ(season_band(0.3399), "spring");
  EXPECT_EQ(season_band(0.34), "autumn");
  EXPECT_EQ(season_band(0.6699), "autumn");
  EXPECT_EQ(season_band(0.67), "winter");
  EXPECT_EQ(season_band(1.2), "winter");
  MapGenerator g;
  g.map_width = 100;
  g.map_height = 100;
  const engine::SimplexNoise noise(season_noise_settings(42));
  for (int y : {0, 17, 63, 99})
    for (int x : {0, 25, 34, 40, 66, 70, 99}) {
      SCOPED_TRACE(cell_text({x, y}));
      // The noise is read at (0, y), so a whole row shifts by one amount and the border waves from
      // row to row. With noise 0.5, x = 34 gives 0.34 + 0.04 = 0.38, autumn; with -0.5 it gives
      // 0.30, spring.
      EXPECT_EQ(g._season_at({x, y}), season_band(double(x) / 100.0 + 0.08 * noise.fbm(0, double(y))));
    }
  g.season_transition = false;
  EXPECT_EQ(g._season_at({99, 0}), "spring");
}

class Seasons : public PaintedMap {
 protected:
  void SetUp() override {
    PaintedMap::SetUp();
    ASSERT_TRUE(analyse());
  }
  // Gives the tile set id of a season's terrain or water sheet, or -1 for a season that the table
  // does not list.
  int season_source(const char* season, bool water_sheet) const {
    for (const auto& s : SEASON_SHEETS)
      if (std::string_view(s.season) == season) return catalog.get_sheet_source_id(water_sheet ? s.water : s.terrain);
    return -1;
  }
  // The middle of the autumn band, away from its wavy borders.
  Vector2i autumn_cell(int y) const {
    // Tests place tiles in the returned cell and in the one below it, so both must be autumn. At x
    // = 50, t stays within 0.42..0.58 for noise between -1 and 1, clear of 0.34 and 0.67.
    EXPECT_EQ(gen->_season_at({50, y}), "autumn");
    EXPECT_EQ(gen->_season_at({50, y + 1}), "autumn");
    return {50, y};
  }
  engine::TileLayer* all[8] = {&ground, &water, &decor, &bridge, &wall, &top, &fall, &road};
};

TEST_F(Seasons, OffMeansBaseArtEverywhere) {
  make(100, 100, false);
  // Switched off between make() and generate_all(), as the season is looked up while the layers
  // are painted.
  gen->season_transition = false;
  engine::LogCapture quiet;
  generate_all();
  const std::set<int> season = {season_source("autumn", false), season_source("autumn", true), season_source("winter", false)};
  for (engine::TileLayer* l : all)
    for (Vector2i c : l->get_used_cells()) ASSERT_FALSE(season.count(l->get_cell_source_id(c))) << cell_text(c);
}

TEST_F(Seasons, TheWestIsSpringTheEastReskinnedAndFrozen) {
  make(100, 100, false);
  engine::LogCapture quiet;
  generate_all();
  const int autumn_t = season_source("autumn", false), autumn_w = season_source("autumn", true),
            winter_t = season_source("winter", false);
  // An empty cell also reads as source -1, so an absent sheet has to stop the test here before ids
  // are compared.
  ASSERT_GE(autumn_t, 0);
  ASSERT_GE(autumn_w, 0);
  ASSERT_GE(winter_t, 0);
  int reskinned = 0, frozen = 0;
  for (engine::TileLayer* l : all)
    for (Vector2i c : l->get_used_cells()) {
      const int s = l->get_cell_source_id(c);
      const bool seasonal = s == autumn_t || s == autumn_w || s == winter_t;
      if (c.x < 26) ASSERT_FALSE(seasonal) << cell_text(c);  // t = x / 100 + 0.08 × noise stays below 0.34
      reskinned += seasonal;
    }
  EXPECT_GT(reskinned, 1000);
  // Winter water: ice or snow bank, nothing on it; bridges keep their art.
  for (Vector2i c : water.get_used_cells()) {
    // The water layer can hold cells of another biome, and those are not expected to freeze.
    if (gen->get_biome_at(c) != "water" || gen->_season_at(c) != "winter") continue;
    SCOPED_TRACE(cell_text(c));
    ++frozen;
    ASSERT_EQ(water.get_cell_source_id(c), winter_t);
    const Vector2i a = water.get_cell_atlas_coords(c);
    EXPECT_TRUE(a == ICE_FILL || (a.x >= SNOW_BANK_ORIGIN.x && a.x < SNOW_BANK_ORIGIN.x + 5 && a.y >= SNOW_BANK_ORIGIN.y &&
                                  a.y < SNOW_BANK_ORIGIN.y + 5));
    EXPECT_EQ(decor.get_cell_source_id(c), -1);
    EXPECT_EQ(road.get_cell_source_id(c), -1);
  }
  // Without this floor the loop above would pass on a map that had no winter water at all.
  EXPECT_GT(frozen, 20);
  for (Vector2i c : bridge.get_used_cells()) EXPECT_EQ(bridge.get_cell_source_id(c), gen->source_of_sheet("trees"));
}

TEST_F(Seasons, ADifferentShapeKeepsTheBaseTileButErasesARoadTile) {
  prime(100, 100);
  const int spring_w = gen->source_of_sheet("water"), autumn_w = season_source("autumn", true);
  const Vector2i tile{1, 14};  // plain water on both sheets
  // 21 pixels of the autumn tile made transparent.
  auto* autumn = gen->tile_set()->get_source(autumn_w)->get_texture().get();
  // Clears row 0 of the tile, 16 pixels, and the next line adds 5 on row 1: 21 in all, one more
  // than a match allows. This happens before the ShapeCache is used, since a remembered answer
  // would hide the change.
  autumn->update(engine::Image(16, 1, 0), tile.x * 16, tile.y * 16);
  autumn->update(engine::Image(5, 1, 0), tile.x * 16, tile.y * 16 + 1);
  ASSERT_EQ(shape_difference(*gen->tile_set()->get_source(spring_w), *gen->tile_set()->get_source(autumn_w), tile), 21);
  const Vector2i c = autumn_cell(50);
  for (engine::TileLayer* l : {&water, &road, &decor}) l->set_cell(c, spring_w, tile);
  // The control: an untouched tile one cell below must still change to the autumn sheet in the
  // same pass.
  const Vector2i same{2, 14};
  water.set_cell(c + Vector2i(0, 1), spring_w, same);
  ShapeCache shapes;
  reskin_layers(*gen, shapes);
  EXPECT_EQ(at(water, c), std::make_tuple(spring_w, tile.x, tile.y));
  EXPECT_EQ(at(decor, c), std::make_tuple(spring_w, tile.x, tile.y));
  EXPECT_EQ(road.get_cell_source_id(c), -1);
  EXPECT_EQ(at(water, c + Vector2i(0, 1)), std::make_tuple(autumn_w, same.x, same.y));
}

TEST_F(Seasons, AlternativesCarryOverWhenTheSeasonSheetHasThem) {
  prime(100, 100);
  const int spring_t = gen->source_of_sheet("terrain"), autumn_t = season_source("autumn", false);
  auto* spring = gen->tile_set()->get_source(spring_t);
  auto* autumn = gen->tile_set()->get_source(autumn_t);
  const Vector2i flipped{0, 0}, lone{1, 0};
  const int alt = spring->create_alternative_tile(flipped, -1, engine::TILE_FLIP_H);
  // The autumn alternative is made under the id that spring returned, because the re-skin carries
  // the number over and looks for that same number on the season sheet.
  ASSERT_EQ(autumn->create_alternative_tile(flipped, alt, engine::TILE_FLIP_H), alt);
  const int alt2 = spring->create_alternative_tile(lone, -1, engine::TILE_FLIP_H);
  const Vector2i c = autumn_cell(10);
  ground.set_cell(c, spring_t, flipped, alt);
  ground.set_cell(c + Vector2i(0, 1), spring_t, lone, alt2);
  ShapeCache shapes;
  reskin_layers(*gen, shapes);
  EXPECT_EQ(ground.get_cell_source_id(c), autumn_t);
  EXPECT_EQ(ground.get_cell_alternative_tile(c), alt);
  EXPECT_EQ(ground.get_cell_source_id(c + Vector2i(0, 1)), autumn_t);
  // Autumn has no alternative for this tile, so the cell still changes sheet but falls back to 0,
  // the plain tile, and loses its flip.
  EXPECT_EQ(ground.get_cell_alternative_tile(c + Vector2i(0, 1)), 0);
}

}  // namespace
}  // namespace client::mapgen
