/*
 * Checks tile sets, their atlas sources and the TileLayer that draws them. The tests build a small
 * sheet, create tiles on it, place cells, and then read back the layer's draw list, getters,
 * warnings or collision rectangles. Geometry is judged by vertex positions and uvs, so the tests
 * rely on four vertices per cell starting at its top-left corner. Building is lazy: a change marks
 * quadrants or queues a redraw, and update_draw_list, build_slice, gather or a tree step has to
 * run before the result can be seen.
 */
#include "engine/render/tile_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/tile_set.h"

using namespace engine;

namespace {

// A 64 x 32 sheet of 16-pixel cells (4 x 2), each cell one flat colour
// whose red channel is 10 x column + 100 x row, so a sampled uv names its cell.
std::shared_ptr<Texture> sheet(int w = 64, int h = 32, int cell = 16) {
  Image img(w, h);
  // Cell (3, 1) of the default sheet gets red 130. The value must stay below 256 to name its cell,
  // which the last row of the 128 x 64 sheet exceeds; the animation test that uses it compares
  // uvs, not colours.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set_pixel(x, y, (uint32_t((x / cell) * 10 + (y / cell) * 100) << 24) | 0xffu);
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

// Gives a set with one source under id 3 and a plain tile in each of the 4 x 2 cells. The source
// is shared, so tiles created after it was added are seen through the set too.
struct Fixture {
  std::shared_ptr<TileSet> set = std::make_shared<TileSet>(Vector2i(16, 16));
  std::shared_ptr<TileAtlasSource> src = std::make_shared<TileAtlasSource>(sheet(), Vector2i(16, 16));
  Fixture() {
    set->add_source(src, 3);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) src->create_tile({x, y});
  }
};

// Cells of a layer's draw list: one quad (4 vertices) per cell, named by
// its top-left corner over the tile size.
std::set<std::pair<int, int>> drawn_cells(const DrawList& list, int tile = 16) {
  std::set<std::pair<int, int>> out;
  const auto& v = list.vertices();
  // Rounds down instead of towards zero, so a cell left of the origin at x -16 is named -1. Being
  // a set, the result drops repeats, and comparing its size with the layer's own count shows a
  // cell drawn twice.
  for (size_t i = 0; i + 3 < v.size(); i += 4)
    out.insert({int(std::floor(v[i].pos.x / float(tile))), int(std::floor(v[i].pos.y / float(tile)))});
  return out;
}

}  // namespace

TEST(TileSetTest, SourcesKeepTheirIdsAndGridsFollowRegionAndSeparation) {
  TileSet set;
  auto a = std::make_shared<TileAtlasSource>(sheet(), Vector2i(16, 16));
  auto b = std::make_shared<TileAtlasSource>(sheet(), Vector2i(16, 16));
  auto c = std::make_shared<TileAtlasSource>(sheet(), Vector2i(16, 16));
  EXPECT_EQ(set.add_source(a, 10), 10);
  EXPECT_EQ(set.add_source(b, 2), 2);
  // Without an id the source takes the lowest free one: 0 here, although 2 and 10 are in use.
  EXPECT_EQ(set.add_source(c), 0) << "the first free id";
  {
    LogCapture log;
    EXPECT_EQ(set.add_source(std::make_shared<TileAtlasSource>(sheet()), 10), -1) << "taken";
  }
  // Ids come back in ascending order, not in the order the sources were added.
  EXPECT_EQ(set.source_ids(), (std::vector<int>{0, 2, 10}));
  set.remove_source(2);
  EXPECT_FALSE(set.has_source(2));

  struct Case {
    int w, h;
    Vector2i region, sep;
    Vector2i grid;
    Vector2i cell;
    Rect2 rect;
  };
  // A row of n cells needs n x 16 plus (n - 1) x separation pixels, as no gap follows the last.
  // Cells start every 18 pixels with a separation of 2, so cell (3, 1) begins at (54, 18).
  const Case cases[] = {
      {64, 32, {16, 16}, {0, 0}, {4, 2}, {3, 1}, Rect2(48, 16, 16, 16)},
      {70, 34, {16, 16}, {2, 2}, {4, 2}, {3, 1}, Rect2(54, 18, 16, 16)},  // 4 x 16 + 3 x 2 = 70
      {69, 34, {16, 16}, {2, 2}, {3, 2}, {1, 1}, Rect2(18, 18, 16, 16)},  // the 4th cell would end at 70
      {15, 15, {16, 16}, {0, 0}, {0, 0}, {0, 0}, Rect2(0, 0, 16, 16)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " sep " << k.sep.x);
    TileAtlasSource s(Texture::create_from_image(Image(k.w, k.h, 0xffffffffu)), k.region);
    s.set_separation(k.sep);
    EXPECT_EQ(s.grid_size(), k.grid);
    EXPECT_EQ(s.region_of(k.cell), k.rect);
    LogCapture log;
    // Grid coordinates count from 0, so the grid size used as a cell lies one past the last column
    // and row. For the 15 x 15 texture that is (0, 0), as not even one cell fits.
    EXPECT_EQ(s.create_tile(k.grid), false) << "one past the grid";
  }
}

TEST(TileSetTest, TilesAlternativesAndCustomData) {
  Fixture f;
  EXPECT_TRUE(f.src->has_tile({1, 2 - 1}));
  EXPECT_FALSE(f.src->create_tile({1, 1})) << "already a tile";
  // Explicit ids may leave gaps, and id 0 is the tile itself. With 1, 4 and 6 taken, the later
  // call without an id gets 2.
  EXPECT_EQ(f.src->create_alternative_tile({1, 1}, 4, TILE_TRANSPOSE), 4);
  EXPECT_EQ(f.src->create_alternative_tile({1, 1}, 1, TILE_FLIP_H), 1);
  EXPECT_EQ(f.src->create_alternative_tile({1, 1}, 6, TILE_TRANSPOSE | TILE_FLIP_V), 6);
  EXPECT_EQ(f.src->create_alternative_tile({1, 1}, 4), -1) << "id taken";
  EXPECT_EQ(f.src->create_alternative_tile({1, 1}), 2) << "next free id";
  EXPECT_EQ(f.src->alternative_ids({1, 1}), (std::vector<int>{0, 1, 2, 4, 6}));
  EXPECT_EQ(f.src->tile_data({1, 1}, 6)->transform, TILE_TRANSPOSE | TILE_FLIP_V);
  f.src->remove_alternative_tile({1, 1}, 2);
  EXPECT_FALSE(f.set->has_tile(3, {1, 1}, 2));

  int layer = f.set->add_custom_data_layer("type", TileValueKind::String);
  EXPECT_EQ(f.set->custom_data_layer_by_name("type"), layer);
  EXPECT_TRUE(f.set->set_custom_data(3, {0, 0}, 0, "type", std::string("water")));
  // The layer was added for strings, so an integer is refused and the stored value is not touched.
  EXPECT_FALSE(f.set->set_custom_data(3, {0, 0}, 0, "type", int64_t(3))) << "wrong kind";
  EXPECT_FALSE(f.set->set_custom_data(3, {9, 9}, 0, "type", std::string("x"))) << "no such tile";
  EXPECT_EQ(std::get<std::string>(f.set->get_custom_data(3, {0, 0}, 0, "type")), "water");
  // A value never set on an existing tile and a layer that does not exist both read as monostate,
  // so a caller cannot tell the two apart by the value.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(f.set->get_custom_data(3, {1, 0}, 0, "type")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(f.set->get_custom_data(3, {0, 0}, 0, "missing")));

  int ts = f.set->add_terrain_set(TerrainMode::MatchSides);
  EXPECT_EQ(f.set->add_terrain(ts, "grass"), 0);
  EXPECT_EQ(f.set->add_terrain(ts, "water"), 1);
  // There is no terrain set 7, so the terrain is refused with -1 and not added to some other set.
  EXPECT_EQ(f.set->add_terrain(7, "x"), -1);
  // The pointer leads to the source's own data: what is written through it shows up in the next
  // lookup.
  TileData* d = f.src->tile_data({2, 0});
  d->terrain.terrain_set = ts;
  d->terrain.terrain = 1;
  d->terrain.peering[TILE_TOP_SIDE] = 0;
  EXPECT_EQ(f.src->tile_data({2, 0})->terrain.peering[TILE_TOP_SIDE], 0);
  // Peering sides nobody has set hold -1, since 0 is a real terrain index.
  EXPECT_EQ(f.src->tile_data({2, 0})->terrain.peering[TILE_RIGHT_SIDE], -1);
}

TEST(TileSetTest, BadSizesAreRefusedWithOneWarningEach) {
  LogCapture log;
  TileSet set({0, 16});
  EXPECT_EQ(set.get_tile_size(), Vector2i(16, 16)) << "a valid size stands in";
  set.set_tile_size({32, 32});
  // A refused size leaves the last good one in place, 32 x 32 here. The constructor has no earlier
  // size to keep, so it falls back to 16 x 16.
  set.set_tile_size({-1, 4});
  set.set_tile_size({0, 0});
  EXPECT_EQ(set.get_tile_size(), Vector2i(32, 32));
  EXPECT_EQ(log.count("tile size"), 1u);
  TileAtlasSource s(sheet(), {16, 16});
  s.set_region_size({0, 8});
  EXPECT_EQ(s.get_region_size(), Vector2i(16, 16));
}

TEST(TileLayerTest, SetGetEraseWithAlternatives) {
  Fixture f;
  f.src->create_alternative_tile({2, 1}, 4, TILE_TRANSPOSE);
  TileLayer layer("Ground");
  layer.set_tile_set(f.set);
  struct Case {
    Vector2i cell;
    int source;
    Vector2i atlas;
    int alt;
    bool ok;
  };
  const Case cases[] = {
      {{0, 0}, 3, {1, 0}, 0, true},   {{-5, 7}, 3, {2, 1}, 4, true},  {{100, -40}, 3, {3, 1}, 0, true},
      {{1, 1}, 9, {0, 0}, 0, false},  // no source 9
      {{1, 1}, 3, {7, 7}, 0, false},  // no such tile
      {{1, 1}, 3, {2, 1}, 5, false},  // no such alternative
  };
  LogCapture log;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "cell " << k.cell.x << "," << k.cell.y);
    // A refused cell stays empty, so the getters give -1 and (-1, -1), the same as for a cell
    // never set.
    EXPECT_EQ(layer.set_cell(k.cell, k.source, k.atlas, k.alt), k.ok);
    EXPECT_EQ(layer.get_cell_source_id(k.cell), k.ok ? k.source : -1);
    EXPECT_EQ(layer.get_cell_atlas_coords(k.cell), k.ok ? k.atlas : Vector2i(-1, -1));
    EXPECT_EQ(layer.get_cell_alternative_tile(k.cell), k.ok ? k.alt : -1);
  }
  EXPECT_EQ(log.count("missing source"), 1u);
  // A missing tile and a missing alternative of an existing tile count as the same kind, so the
  // last two refusals share a warning.
  EXPECT_EQ(log.count("missing tile"), 1u) << "one warning per kind, however many refusals";
  EXPECT_EQ(layer.get_cell_tile_data({-5, 7})->transform, TILE_TRANSPOSE);

  // Cells are listed from the top row down, whatever the order they were set in.
  EXPECT_EQ(layer.get_used_cells(), (std::vector<Vector2i>{{100, -40}, {0, 0}, {-5, 7}}));
  // The size counts both end cells: x from -5 to 100 is 106 cells and y from -40 to 7 is 48.
  EXPECT_EQ(layer.get_used_rect(), Rect2i(-5, -40, 106, 48));
  layer.erase_cell({0, 0});
  layer.erase_cell({0, 0});
  EXPECT_EQ(layer.cell_count(), 2u);
  EXPECT_TRUE(layer.set_cell({-5, 7}, -1, {0, 0})) << "source -1 erases";
  EXPECT_EQ(layer.get_used_cells(), (std::vector<Vector2i>{{100, -40}}));
  layer.clear();
  EXPECT_EQ(layer.cell_count(), 0u);
  EXPECT_EQ(layer.get_used_rect(), Rect2i());
  // Division by the tile size rounds down, so -0.5 lies in column -1 and 31.9 in row 1.
  EXPECT_EQ(layer.local_to_map({-0.5f, 31.9f}), Vector2i(-1, 1));
  // The point given back is the cell's centre: -16 + 8 and 16 + 8.
  EXPECT_EQ(layer.map_to_local({-1, 1}), Vector2(-8, 24));
}

TEST(TileLayerTest, AlternativesTurnTheArt) {
  // A 2 x 2 cell with four colours, read back from the uv at each corner.
  Image img(2, 2);
  img.set_pixel(0, 0, 0x010000ffu);  // top-left
  img.set_pixel(1, 0, 0x020000ffu);  // top-right
  img.set_pixel(1, 1, 0x030000ffu);  // bottom-right
  img.set_pixel(0, 1, 0x040000ffu);  // bottom-left
  auto tex = Texture::create_from_image(img, TextureFilter::Nearest);
  auto set = std::make_shared<TileSet>(Vector2i(2, 2));
  auto src = std::make_shared<TileAtlasSource>(tex, Vector2i(2, 2));
  set->add_source(src, 0);
  src->create_tile({0, 0});
  struct Case {
    uint8_t transform;
    int tl, tr, br, bl;  // source corner shown at each destination corner
  };
  // The transpose comes before the flips. It swaps top-right with bottom-left, turning 1 2 3 4
  // into 1 4 3 2; flipping that left to right gives 4 1 2 3. The other order would turn the art
  // the opposite way.
  const Case cases[] = {
      {0, 1, 2, 3, 4},
      {TILE_FLIP_H, 2, 1, 4, 3},
      {TILE_FLIP_V, 4, 3, 2, 1},
      {TILE_TRANSPOSE, 1, 4, 3, 2},
      {TILE_TRANSPOSE | TILE_FLIP_H, 4, 1, 2, 3},  // a quarter turn clockwise
      {TILE_TRANSPOSE | TILE_FLIP_V, 2, 3, 4, 1},  // a quarter turn anticlockwise
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.transform));
    // Id -1 asks for the next free alternative; a transform of 0 needs none and uses the tile
    // itself, id 0.
    int alt = k.transform ? src->create_alternative_tile({0, 0}, -1, k.transform) : 0;
    TileLayer layer;
    layer.set_tile_set(set);
    ASSERT_TRUE(layer.set_cell({0, 0}, 0, {0, 0}, alt));
    layer.update_draw_list();
    const auto& v = layer.draw_list().vertices();
    ASSERT_EQ(v.size(), 4u);
    int got[4];
    for (int i = 0; i < 4; ++i) {
      // Sample a little inside the corner.
      Vector2 uv = v[size_t(i)].uv * 2.0f;
      // Corner uvs lie on the texture's edges, so each is moved half a texel inwards before the
      // pixel is read: 2 becomes 1.5 and reads column 1, 0 becomes 0.5 and reads column 0.
      int px = std::clamp(int(uv.x - (uv.x > 1 ? 0.5f : -0.5f)), 0, 1);
      int py = std::clamp(int(uv.y - (uv.y > 1 ? 0.5f : -0.5f)), 0, 1);
      got[i] = int(img.get_pixel(px, py) >> 24);
    }
    EXPECT_EQ(got[0], k.tl);
    EXPECT_EQ(got[1], k.tr);
    EXPECT_EQ(got[2], k.br);
    EXPECT_EQ(got[3], k.bl);
  }
}

TEST(TileLayerTest, AnimatedTileFrameFollowsTheLayerClock) {
  // 8 x 4 cells of 16 px.
  auto set = std::make_shared<TileSet>(Vector2i(16, 16));
  auto src = std::make_shared<TileAtlasSource>(sheet(128, 64), Vector2i(16, 16));
  set->add_source(src, 0);
  // Only a tile's first frame has to be created; the cells of its later frames need not be tiles.
  src->create_tile({1, 0});
  src->create_tile({0, 0});
  ASSERT_TRUE(src->set_tile_animation({1, 0}, 4, 5.0f, TileAnimationAxis::Row, 2));  // cells 1, 3, 5, 7
  ASSERT_TRUE(src->set_tile_animation({0, 0}, 3, 2.0f, TileAnimationAxis::Column));  // rows 0, 1, 2
  struct Case {
    Vector2i tile;
    double time;
    int frame;
    Vector2i cell;
  };
  // The frame is the whole part of time x speed, modulo the frame count. At 12.65 s and 5 frames a
  // second that is 63 modulo 4, or frame 3, and with a step of 2 from column 1 it shows column 7.
  const Case cases[] = {
      {{1, 0}, 0.0, 0, {1, 0}},  {{1, 0}, 0.19, 0, {1, 0}}, {{1, 0}, 0.2, 1, {3, 0}},
      {{1, 0}, 0.79, 3, {7, 0}}, {{1, 0}, 0.8, 0, {1, 0}},  {{1, 0}, 12.65, 3, {7, 0}},
      {{0, 0}, 0.5, 1, {0, 1}},  {{0, 0}, 1.4, 2, {0, 2}},  {{0, 0}, 1.5, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "tile " << k.tile.x << " at " << k.time);
    EXPECT_EQ(src->frame_at(k.tile, k.time), k.frame);
    TileLayer layer;
    layer.set_tile_set(set);
    layer.set_cell({0, 0}, 0, k.tile);
    layer.set_animation_time(k.time);
    layer.update_draw_list();
    const auto& v = layer.draw_list().vertices();
    ASSERT_EQ(v.size(), 4u);
    // The uv of the first vertex times the sheet size gives the frame's top-left texel; dividing
    // by 16 names the cell really drawn, not just the frame reported.
    Vector2 texel = v[0].uv * Vector2(128, 64);
    EXPECT_EQ(Vector2i(int(texel.x) / 16, int(texel.y) / 16), k.cell);
  }

  // Frames that run off the texture: refused once, the tile stays still.
  LogCapture log;
  src->create_tile({6, 3});
  // On an 8 x 4 grid three frames from column 6 would need column 8, and two frames down from row
  // 3 would need row 4.
  EXPECT_FALSE(src->set_tile_animation({6, 3}, 3, 5.0f));
  EXPECT_FALSE(src->set_tile_animation({6, 3}, 2, 5.0f, TileAnimationAxis::Column));
  EXPECT_FALSE(src->set_tile_animation({6, 3}, 0, 5.0f));
  // Frames times step is far beyond 32 bits, so a fit check that let the product wrap could accept
  // this.
  EXPECT_FALSE(src->set_tile_animation({6, 3}, 2000000000, 5.0f, TileAnimationAxis::Row, 2000000000));
  EXPECT_FALSE(src->set_tile_animation({6, 3}, 2, NAN));
  EXPECT_EQ(src->get_tile_animation_frames({6, 3}), 1);
  EXPECT_EQ(log.count("does not fit"), 1u);
  EXPECT_TRUE(src->set_tile_animation({6, 3}, 2, 5.0f)) << "(6,3) and (7,3) fit";
}

TEST(TileLayerTest, AnimatedLayerRedrawsOnlyWhenAFrameChanges) {
  Fixture f;
  // Two frames at 4 a second change every 0.25 s.
  f.src->set_tile_animation({0, 0}, 2, 4.0f);
  SceneTree tree;
  auto* layer = tree.get_root()->add_child<TileLayer>("L");
  layer->set_tile_set(f.set);
  layer->set_cell({0, 0}, 3, {0, 0});
  // The first draw clears the redraw queued by the setup; left pending, it would make the first
  // steps look like frame changes.
  layer->update_draw_list();
  struct Step {
    double delta;
    bool redraw;
  };
  // The clock reads 0.1, 0.2, 0.3, 0.4 and 0.55 after these steps. It passes 0.25 in the third and
  // 0.5 in the fifth, and only those two change the frame.
  const Step steps[] = {{0.1, false}, {0.1, false}, {0.1, true}, {0.1, false}, {0.15, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(layer->get_animation_time());
    tree.step(s.delta);
    EXPECT_EQ(layer->is_redraw_queued(), s.redraw);
    layer->update_draw_list();
  }
}

TEST(TileLayerTest, DrawsOnlyTheCellsTheViewShows) {
  Fixture f;
  SceneTree tree;
  auto* layer = tree.get_root()->add_child<TileLayer>("Big");
  layer->set_tile_set(f.set);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) layer->set_cell({x, y}, 3, {x % 4, y % 2});
  CanvasGatherer g;
  CanvasFrame frame;
  struct Case {
    Vector2 camera;  // top-left of the view, world pixels
    Vector2 view;
  };
  // The map covers 3200 x 1600 pixels. The third view starts above and left of it, the last runs
  // past its right and bottom edges, so the loop below skips cells outside the map.
  const Case cases[] = {{{0, 0}, {320, 180}}, {{1000, 700}, {320, 180}}, {{-200, -200}, {240, 240}}, {{3000, 1500}, {400, 200}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "view at " << k.camera.x << "," << k.camera.y);
    // The view transform is the camera's position negated: moving the camera right moves the world
    // left.
    g.gather(tree.get_root(), frame, Transform2D(), Transform2D::translation(-k.camera), Color::white(), k.view);
    auto cells = drawn_cells(layer->draw_list());
    EXPECT_EQ(cells.size(), layer->last_drawn_cells());
    // Every cell the view touches is drawn...
    for (int y = int(k.camera.y) / 16; y * 16 < k.camera.y + k.view.y; ++y)
      for (int x = int(k.camera.x) / 16; x * 16 < k.camera.x + k.view.x; ++x)
        if (x >= 0 && y >= 0 && x < 200 && y < 100) EXPECT_TRUE(cells.count({x, y})) << x << "," << y;
    // ...and nothing beyond the quadrants around it.
    Rect2 near(k.camera - Vector2(16 * 17, 16 * 17), k.view + Vector2(16 * 34, 16 * 34));
    for (auto [x, y] : cells) EXPECT_TRUE(near.has_point(Vector2(float(x * 16), float(y * 16)))) << x << "," << y;
    // The map has 200 x 100 = 20000 cells; drawing a quarter of them would mean the view hardly
    // limits anything.
    EXPECT_LT(cells.size(), 20000u / 4);
  }
  // The same view again draws from the cache, without a redraw.
  g.gather(tree.get_root(), frame, Transform2D(), Transform2D::translation(-cases[3].camera), Color::white(), cases[3].view);
  EXPECT_FALSE(layer->is_redraw_queued());
}

TEST(TileLayerTest, SlicesBuildTouchedQuadrantsUnderABudget) {
  Fixture f;
  TileLayer layer;
  layer.set_tile_set(f.set);
  // Four quadrants touched.
  for (Vector2i c : {Vector2i(0, 0), Vector2i(20, 0), Vector2i(0, 20), Vector2i(40, 40)}) layer.set_cell(c, 3, {0, 0});
  EXPECT_EQ(layer.pending_quadrants(), 4u);
  int calls = 0;
  while (!layer.build_slice(0)) ++calls;
  // build_slice returns true once nothing is left. The fourth call builds the last quadrant and
  // ends the loop uncounted, so four quadrants give 3.
  EXPECT_EQ(calls, 3) << "a zero budget still builds one quadrant per call";
  EXPECT_EQ(layer.pending_quadrants(), 0u);
  layer.set_cell({1, 1}, 3, {1, 1});
  // Cell (1, 1) lies in the quadrant of (0, 0), which was already built, so that one alone has to
  // be built again.
  EXPECT_EQ(layer.pending_quadrants(), 1u);
  EXPECT_TRUE(layer.build_slice(1000000));
  layer.update_draw_list();
  EXPECT_EQ(layer.last_drawn_cells(), 5u);
  // A tile-set change marks every quadrant again.
  f.src->create_alternative_tile({0, 0});
  layer.build_slice(0);
  // The change marks all four quadrants, and the zero budget call builds one of them.
  EXPECT_EQ(layer.pending_quadrants(), 3u);
}

TEST(TileLayerTest, BleedGuardPadsEachCellWithItsOwnEdge) {
  auto tex = sheet(32, 16);  // two cells: red 0 and red 10
  TileAtlasSource s(tex, {16, 16});
  s.set_bleed_guard(true);
  const auto& guarded = s.draw_texture();
  ASSERT_NE(guarded, tex);
  // Each 16-pixel cell gains a border of one pixel on every side and takes 18, so two cells make
  // 36 x 18. The art of cell (1, 0) then starts at 18 + 1 = 19.
  EXPECT_EQ(guarded->size(), Vector2(36, 18));
  EXPECT_EQ(s.draw_region({1, 0}), Rect2(19, 1, 16, 16));
  const Image& px = *guarded->image();
  struct Probe {
    int x, y, red;
  };
  // Columns 17 and 18 are the touching borders of the two cells. Each repeats its own cell's
  // colour, so sampling slightly past the art does not pick up the neighbour.
  for (Probe p : {Probe{0, 0, 0}, Probe{17, 9, 0}, Probe{18, 9, 10}, Probe{35, 17, 10}, Probe{19, 1, 10}}) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(int(px.get_pixel(p.x, p.y) >> 24), p.red);
  }
  EXPECT_EQ(s.draw_texture(), guarded) << "made once";
  s.set_bleed_guard(false);
  EXPECT_EQ(s.draw_texture(), tex);
}

namespace {
// Counts the layer's calls, so a test can see that changes are gathered into one notice and that
// removal is reported.
struct RecordingSink : TileCollisionSink {
  int changed = 0, removed = 0;
  void tile_collision_changed(TileLayer&) override { ++changed; }
  void tile_layer_removed(TileLayer&) override { ++removed; }
};
}  // namespace

TEST(TileLayerTest, PhysicsLayerGivesMergedFullCellRectangles) {
  Fixture f;
  int walls = f.set->add_physics_layer(1, 1);
  int water = f.set->add_physics_layer(2, 4);
  f.set->set_tile_solid(3, {0, 0}, 0, walls, true);
  f.set->set_tile_solid(3, {1, 0}, 0, water, true);
  f.set->set_tile_solid(3, {2, 0}, 0, walls, true);
  f.set->set_tile_solid(3, {2, 0}, 0, water, true);
  SceneTree tree;
  auto* layer = tree.get_root()->add_child<TileLayer>("Walls");
  layer->set_tile_set(f.set);
  // Declared after the tree, so it is destroyed before it. The layer keeps a pointer to it, and
  // removing the layer at the end of the test makes sure that pointer is not used afterwards.
  RecordingSink sink;
  layer->set_collision_sink(&sink);
  // Row 0: wall wall both water; row 1: a lone wall; (3,1) not solid.
  for (auto [cell, atlas] : std::vector<std::pair<Vector2i, Vector2i>>{
           {{0, 0}, {0, 0}}, {{1, 0}, {0, 0}}, {{2, 0}, {2, 0}}, {{3, 0}, {1, 0}}, {{5, 1}, {0, 0}}, {{6, 1}, {3, 1}}})
    layer->set_cell(cell, 3, atlas);
  std::vector<TileCollisionRect> rects;
  layer->collision_rects(rects);
  EXPECT_TRUE(rects.empty()) << "collision is off";

  layer->set_collision_enabled(true);
  tree.step(0.016);
  tree.step(0.016);
  // The first step reports the gathered changes; the second has nothing new and must stay silent.
  EXPECT_EQ(sink.changed, 1) << "one call for all the changes before the step";
  layer->collision_rects(rects);
  struct Want {
    Rect2 rect;
    uint32_t layer, mask;
  };
  // Results go by physics layer first, then by row. A tile solid on both layers, as at (2, 0), is
  // part of a rectangle on each, so the wall run is 3 x 16 = 48 wide and the water run 32.
  const Want want[] = {
      {Rect2(0, 0, 48, 16), 1, 1},   // cells 0..2 of row 0 on the wall layer
      {Rect2(80, 16, 16, 16), 1, 1},  // (5, 1)
      {Rect2(32, 0, 32, 16), 2, 4},  // (2, 0) and (3, 0) on the water layer
  };
  // Stops the test on a wrong count, as the loop below indexes both lists together.
  ASSERT_EQ(rects.size(), std::size(want));
  for (size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rects[i].rect, want[i].rect);
    EXPECT_EQ(rects[i].collision_layer, want[i].layer);
    EXPECT_EQ(rects[i].collision_mask, want[i].mask);
  }
  layer->set_position({100, 50});
  layer->set_scale({2, 2});
  // With true the rectangles include the layer's position and scale: 48 x 16 doubled and moved to
  // (100, 50). The list is refilled, not appended to, so the first entry is the new one.
  layer->collision_rects(rects, true);
  EXPECT_EQ(rects[0].rect, Rect2(100, 50, 96, 32));

  layer->erase_cell({5, 1});
  tree.step(0.016);
  EXPECT_EQ(sink.changed, 2);
  tree.get_root()->remove_child(layer);  // the unique_ptr frees it at once
  EXPECT_EQ(sink.removed, 1);
}

// A program meant for some tiles (water) runs over those alone: the tiles
// the test picks draw with the material, the rest plainly, and each tile is
// asked once however many cells show it.
TEST(TileLayerTest, TilesPickedForAMaterialDrawWithItTheOthersPlainly) {
  Fixture f;
  TileLayer layer;
  layer.set_tile_set(f.set);
  struct Cell {
    Vector2i at, tile;
  };
  // Five cells show three different tiles, and tile (0, 0) is used three times. The number of
  // calls to the test below therefore tells asking per tile from asking per cell.
  const Cell cells[] = {{{0, 0}, {0, 0}}, {{1, 0}, {1, 0}}, {{2, 0}, {0, 0}}, {{0, 1}, {2, 1}}, {{5, 3}, {0, 0}}};
  for (const Cell& c : cells) ASSERT_TRUE(layer.set_cell(c.at, 3, c.tile));
  auto water = Material::make("shaders/test_water");
  int asked = 0;
  layer.set_tile_material(water, [&](const TileAtlasSource&, Vector2i atlas, int frame) {
    ++asked;
    EXPECT_EQ(frame, 0);
    return atlas == Vector2i(0, 0);
  });
  layer.update_draw_list();
  std::set<std::pair<int, int>> with, without;
  const DrawList& list = layer.draw_list();
  for (const DrawCommand& c : list.commands())
    for (uint32_t v = c.first_vertex; v + 3 < c.first_vertex + c.vertex_count; v += 4) {
      const Vector2 p = list.vertices()[v].pos;
      (c.material == water ? with : without).insert({int(p.x) / 16, int(p.y) / 16});
      if (c.material) EXPECT_EQ(c.material, water);
    }
  EXPECT_EQ(with, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {5, 3}}));
  EXPECT_EQ(without, (std::set<std::pair<int, int>>{{1, 0}, {0, 1}}));
  EXPECT_EQ(asked, 3) << "once per tile";
  // The tile material travels on the draw commands and must not turn up as the node's own
  // material.
  EXPECT_EQ(layer.get_material(), nullptr) << "the node's own material stays unset";
}
