// The biome and style village scenes over the demo world's placeholder
// sheets (seed 7 twice the same, R another, each missing type warned once per
// build, a missing approved-tiles file leaving only the ground) and on
// screen. Their rules are tested apart, in village_rules_test.cpp.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>

#include "client/dev/world/village_biome_test.h"
#include "client/dev/world/village_style_test.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/tile_layer.h"
#include "client/world/places/building_node.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_writer.h"

namespace client::dev::village::test {
namespace {

using engine::Vector2;

// ---- the scenes over the demo world's sheets.
struct DemoVillage : testing::Test {
  // The demo files are written before vfs::init, and the building caches are emptied last, so that
  // nothing remembered from an earlier test's folder is used for this one.
  void SetUp() override {
    ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
    const engine::test::WorldWriter w(tmp.path());
    ASSERT_TRUE(engine::test::write_demo_gathering(w));
    ASSERT_TRUE(engine::test::write_demo_mapgen(w));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    BuildingNode::reset_caches();
  }
  void TearDown() override {
    // Cleared on the way out too, so the next test does not inherit buildings from a folder about
    // to be deleted.
    BuildingNode::reset_caches();
    engine::vfs::deinit();
  }
  engine::test::ScopedTempDir tmp{"quintarra-village"};
};

// Pairs a name for the trace with a way to make the scene. A function is kept rather than a scene
// because each tree takes ownership of the one it is given, and a test may need several.
struct Made {
  const char* name;
  std::function<std::unique_ptr<VillageMap>()> make;
};
const Made SCENES[] = {{"biome", [] { return std::make_unique<VillageBiomeTest>(); }},
                       {"style", [] { return std::make_unique<VillageStyleTest>(); }}};

// Counts log entries, not occurrences: an entry that holds the text twice still adds 1.
int lines_with(const engine::LogCapture& logs, std::string_view text) {
  int n = 0;
  for (const auto& e : logs.entries()) n += e.text.find(text) != std::string::npos;
  return n;
}

TEST_F(DemoVillage, SeedSevenTwiceTheSameAndRAnother) {
  for (const Made& m : SCENES) {
    SCOPED_TRACE(m.name);
    engine::LogCapture logs;
    // Two separate trees, so the second build cannot pick up nodes or state from the first one's
    // tree.
    engine::SceneTree a, b;
    auto* first = a.get_root()->add_child(m.make());
    auto* second = b.get_root()->add_child(m.make());
    EXPECT_EQ(first->seed(), 7);
    // The hash stands for the whole layout, which spares comparing the two maps cell by cell.
    EXPECT_EQ(first->layout_hash(), second->layout_hash());
    EXPECT_GT(first->props()->get_child_count(), 40);
    // With the full demo data neither kind of warning may appear; the tests below that remove data
    // depend on this clean start.
    EXPECT_EQ(lines_with(logs, "não encontrado"), 0) << logs.joined();
    EXPECT_EQ(lines_with(logs, "[VillageTest]"), 0) << logs.joined();
    EXPECT_GT(first->layer(0)->cell_count(), 1000u);
    EXPECT_GT(first->layer(1)->cell_count(), 500u);
    // Tiles are 16 px, so half the map is 8 px per tile: 112 × 44 tiles would give (896, 352).
    const Vector2 centre{first->size_tiles().x * 8.0f, first->size_tiles().y * 8.0f};
    EXPECT_EQ(first->camera()->get_position(), centre);
    const uint64_t before = first->layout_hash();
    engine::InputEvent r = engine::InputEvent::key('r', true);
    // The handler is called directly, so this part needs no window and no event queue.
    first->_unhandled_input(r);
    EXPECT_NE(first->seed(), 7);
    EXPECT_NE(first->layout_hash(), before);
    EXPECT_EQ(first->world()->get_parent(), first);
    // A rebuild must replace the old world root; adding a new one beside it would make this 3.
    EXPECT_EQ(first->get_child_count(), 2) << "the camera and one world root";
    // set_seed is followed by rebuild, and the hash saved before R was pressed must come back.
    // This shows that nothing random survives from one build to the next.
    first->set_seed(7);
    first->rebuild();
    EXPECT_EQ(first->layout_hash(), before) << "the same seed, the same map";
  }
}

TEST_F(DemoVillage, StyleLotsAreFencedWithGatesAndTheRespawnPointStandsOnThePlaza) {
  engine::SceneTree tree;
  auto* s = tree.get_root()->add_child(std::make_unique<VillageStyleTest>());
  // Layer 2 holds the fences, and a source id of -1 means an empty cell.
  engine::TileLayer* fences = s->layer(2);
  for (const Lot& lot : LOTS) {
    SCOPED_TRACE(lot.foot.x);
    const int bottom = lot.foot.y + 2;
    for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(fences->get_cell_source_id({lot.foot.x + dx, bottom}), -1);
    // Three cells from the foot is the first rail beside the gate, and four rows above it is the
    // fence's top row.
    EXPECT_NE(fences->get_cell_source_id({lot.foot.x + 3, bottom}), -1);
    EXPECT_NE(fences->get_cell_source_id({lot.foot.x, lot.foot.y - 4}), -1);
    // The building's own foot is blocked as well, not only the fence line.
    EXPECT_TRUE(s->blocked().count({lot.foot.x, lot.foot.y}));
  }
  // The style map leaves these three layers unused.
  EXPECT_EQ(s->layer(3)->cell_count() + s->layer(4)->cell_count() + s->layer(5)->cell_count(), 0u);
  // Road cells show the paving: layer 1 leaves them open.
  EXPECT_EQ(s->layer(1)->get_cell_source_id({24, 22}), -1);
  // Away from the roads the same layer does have a tile, so the open cell above is a real gap and
  // not an empty layer.
  EXPECT_NE(s->layer(1)->get_cell_source_id({2, 2}), -1);
  // Looked up by group across the tree, which also proves that there is just one.
  auto respawn = tree.get_nodes_in_group("respawn_point");
  ASSERT_EQ(respawn.size(), 1u);
  EXPECT_EQ(respawn[0]->get_name(), "RespawnPoint");
  EXPECT_EQ(respawn[0]->get_parent(), s->world());
  // Column 24 has its middle at 24 × 16 + 8 = 392, and 400 is the lower edge of row 24, two rows
  // below the plaza's centre.
  EXPECT_EQ(dynamic_cast<engine::Node2D*>(respawn[0])->get_position(), (Vector2{392, 400}));
  int buildings = 0;
  // Props hold other nodes too; the cast counts only the buildings.
  for (engine::Node* n : s->props()->get_children()) buildings += dynamic_cast<BuildingNode*>(n) != nullptr;
  EXPECT_EQ(buildings, 6);
}

TEST_F(DemoVillage, BiomeCauldronBubblesAtFiveFramesASecondAndRKeepsItsFrames) {
  engine::SceneTree tree;
  auto* s = tree.get_root()->add_child(std::make_unique<VillageBiomeTest>());
  ASSERT_TRUE(s->cauldron());
  ASSERT_EQ(s->cauldron_frames().size(), 4u);
  EXPECT_EQ(s->cauldron()->get_position(), (Vector2{92 * 16, 27 * 16}));
  // The cauldron's first child is the sprite whose region changes. This pointer is not used after
  // R, since the rebuild replaces the nodes.
  auto* sprite = dynamic_cast<engine::Sprite2D*>(s->cauldron()->get_child(0));
  ASSERT_TRUE(sprite);
  std::vector<float> xs;
  // The region is read before each step, so the readings are at 0, 0.2, 0.4, 0.6 and 0.8 s. Frames
  // are 32 px apart, and the fifth reading is back at the first, x 96.
  for (int i = 0; i < 5; ++i) {
    xs.push_back(sprite->get_region_rect().position.x);
    tree.step(0.2);
  }
  EXPECT_EQ(xs, (std::vector<float>{96, 128, 160, 192, 96}));
  int buildings = 0;
  for (engine::Node* n : s->props()->get_children()) buildings += dynamic_cast<BuildingNode*>(n) != nullptr;
  EXPECT_EQ(buildings, 8) << "the seven and the witch house";
  engine::InputEvent r = engine::InputEvent::key('r', true);
  s->_unhandled_input(r);
  // Frames added to the old list instead would make this 8.
  EXPECT_EQ(s->cauldron_frames().size(), 4u) << "cleared, then found again";
  ASSERT_TRUE(s->cauldron());
  // One step after the rebuild runs the animation with the new cauldron, where a pointer kept from
  // the old world would be used after its node was gone.
  tree.step(0.1);
}

TEST_F(DemoVillage, AMissingTypeIsWarnedOncePerBuildAndAMissingFileLeavesTheGround) {
  // The demo record without its pumpkins and graves.
  const std::string path = tmp.file("data/world/approved_tiles.json");
  // Read and changed as data, so the test does not depend on how the demo file is laid out.
  auto record = engine::parse_object(*engine::vfs::read("data/world/approved_tiles.json"));
  ASSERT_TRUE(record);
  engine::Dict kept = engine::Dict::array();
  for (const auto& o : (*record)["sheets"]["halloween"]["objects"])
    if (o.value("type", "") != "pumpkin" && o.value("type", "") != "grave") kept.push_back(o);
  (*record)["sheets"]["halloween"]["objects"] = kept;
  // Written over the same file before a scene exists, since the scene reads it while being built.
  ASSERT_TRUE(tmp.put("data/world/approved_tiles.json", engine::to_sorted_indented(*record, 1)));
  {
    engine::LogCapture logs;
    // Declared after the log capture, so the tree is destroyed first and the capture still covers
    // its end.
    engine::SceneTree tree;
    auto* s = tree.get_root()->add_child(std::make_unique<VillageBiomeTest>());
    EXPECT_EQ(lines_with(logs, "tipo pumpkin"), 1);
    EXPECT_EQ(lines_with(logs, "tipo grave"), 1);
    // The set holds the types found missing in this build, and no others.
    EXPECT_EQ(s->warned_types(), (std::set<std::string>{"grave", "pumpkin"}));
    ASSERT_TRUE(s->cauldron()) << "the rest is placed";
    engine::InputEvent r = engine::InputEvent::key('r', true);
    s->_unhandled_input(r);
    // The capture still holds the first build's line, so 2 means one new warning. The list of
    // warned types must therefore start empty with each build.
    EXPECT_EQ(lines_with(logs, "tipo pumpkin"), 2) << "once more for the new build";
  }
  // Text that cannot be parsed is handled like a file that is not there.
  ASSERT_TRUE(tmp.put("data/world/approved_tiles.json", "{not json"));
  for (const Made& m : SCENES) {
    SCOPED_TRACE(m.name);
    engine::LogCapture logs;
    engine::SceneTree tree;
    auto* s = tree.get_root()->add_child(m.make());
    // One line for the file is enough; without it there is no record to look for types in.
    EXPECT_EQ(lines_with(logs, "approved_tiles.json"), 1) << logs.joined();
    EXPECT_EQ(s->props()->get_child_count(), 0);
    // The two scenes may share out their ground differently between these layers, so only the sum
    // is checked.
    EXPECT_GT(s->layer(0)->cell_count() + s->layer(1)->cell_count(), 500u) << "the paving needs no record";
  }
}

// ---- on screen, keys through the app's event path.
struct VillageScreen : DemoVillage {
  // Holds a key for n frames using real SDL events. The two frames after the release let the app
  // see the key go up before the caller checks anything else.
  void hold(engine::test::ScreenTest& screen, SDL_Keycode key, int n) {
    for (bool down : {true, false}) {
      SDL_Event e{};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = SDL_GetWindowID(screen.app().window());
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      // A real key press carries both codes, so the scancode is derived from the key code.
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      SDL_PushEvent(&e);
      screen.frames(down ? n : 2);
    }
  }
};

TEST_F(VillageScreen, BiomeTestShowsBothHalvesAndMovesWithTheKeys) {
  engine::test::ScreenTest screen;
  std::string why;
  if (!screen.open({1280, 720}, &why)) GTEST_SKIP() << why;
  screen.tree().change_scene_to_node(std::make_unique<VillageBiomeTest>());
  screen.frames(3);
  auto* s = dynamic_cast<VillageBiomeTest*>(screen.tree().current_scene());
  ASSERT_TRUE(s);
  // The centre (896, 352) at zoom 1: the plaza's end on the left, the dark
  // half from x 992 - 896 + 640 = 736 on.
  const engine::Image img = screen.shot("village_biome_test_1280x720");
  // The halves meet at x 736, and these areas stop at 600 and start at 800, so neither reaches
  // over the border.
  const engine::Rect2i left{0, 100, 600, 500}, right{800, 100, 480, 500};
  // The area has 300000 pixels, and 250000 of them must differ from black.
  EXPECT_GT(engine::test::count_unlike(img, left, 0x000000ff, 30), 250000) << "light ground";
  // The two colours are added up because how the dark half divides between path and ground depends
  // on the layout.
  EXPECT_GT(engine::test::count_colour(img, right, 0x4d3d33ff, 20) + engine::test::count_colour(img, right, 0x332b3dff, 20),
            20000)
      << "dark path and ground";
  const Vector2 at = s->camera()->get_position();
  hold(screen, SDLK_RIGHT, 30);
  // Half a second would be 250 px; 150 allows for slow or uneven frames.
  EXPECT_GT(s->camera()->get_position().x, at.x + 150) << "500 px/s for about half a second";
  EXPECT_FLOAT_EQ(s->camera()->get_position().y, at.y);
  screen.key('=');
  // Key events take effect when a frame runs, so the zoom is read only after one.
  screen.frames(1);
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.2f);
  const uint64_t before = s->layout_hash();
  screen.key('r');
  screen.frames(2);
  EXPECT_NE(s->layout_hash(), before);
  // The zoom was 1.2 just before R, so the return to 1 comes from the rebuild.
  EXPECT_FLOAT_EQ(s->camera()->get_zoom().x, 1.0f) << "a rebuild puts the camera back";
  screen.resize({1024, 600});
  screen.frames(2);
  // Nothing is compared at this size; the picture is there to be looked at.
  screen.shot("village_biome_test_1024x600");
}

TEST_F(VillageScreen, StyleTestShowsFencedLotsOnTheRoads) {
  engine::test::ScreenTest screen;
  std::string why;
  if (!screen.open({1280, 720}, &why)) GTEST_SKIP() << why;
  screen.tree().change_scene_to_node(std::make_unique<VillageStyleTest>());
  screen.frames(3);
  auto* s = dynamic_cast<VillageStyleTest*>(screen.tree().current_scene());
  ASSERT_TRUE(s);
  // Zooming out first brings more of the map into view, so roads, grass, fences and a roof all fit
  // in one picture.
  screen.key('-');
  screen.frames(2);
  const engine::Image img = screen.shot("village_style_test_1280x720");
  const engine::Rect2i all{0, 0, 1280, 720};
  EXPECT_GT(engine::test::count_colour(img, all, 0xa89e8cff, 20), 20000) << "the paved roads";
  EXPECT_GT(engine::test::count_colour(img, all, 0x52993fff, 30), 100000) << "the grass between";
  // Rails and posts have different browns, counted with a narrower tolerance than the roads and
  // grass.
  EXPECT_GT(engine::test::count_colour(img, all, 0x805229ff, 16) + engine::test::count_colour(img, all, 0x66401fff, 16), 1500)
      << "fence rails and posts";
  EXPECT_GT(engine::test::count_colour(img, all, 0xa1302aff, 20), 3000) << "the tavern's roof";
  const Vector2 at = s->camera()->get_position();
  hold(screen, SDLK_DOWN, 20);
  // Y grows downwards, so holding Down must raise it.
  EXPECT_GT(s->camera()->get_position().y, at.y + 100);
  screen.resize({1024, 600});
  screen.frames(2);
  screen.shot("village_style_test_1024x600");
}

}  // namespace
}  // namespace client::dev::village::test
