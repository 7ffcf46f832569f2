/*
 * Runs WorldLoader on a generated demo world in a temporary directory and checks streaming, broken
 * data, the movement gate with its veil, atlas splitting and the placed town nodes. Tests damage
 * or replace data files first, then call enter(), which puts World, Player and the loader into the
 * scene tree. Chunks are built while the tree is stepped, so run() or step_until must follow
 * before results are read. Positions are in world units, with 2048 to a chunk side. A separate
 * test compares the shipped demo files with the generator's output.
 */
#include "client/world/world_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/tile_layer.h"
#include "tests/client/world/world_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

using world::ChunkKey;

// The scene tree owns the nodes, so player and the pointer from enter() are valid only as long as
// that World lives.
class WorldLoaderTest : public test::WorldDataFixture {
 protected:
  // The base fixture comes first because it provides tmp, and the world must be on disk before any
  // loader reads it.
  void SetUp() override {
    WorldDataFixture::SetUp();
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    engine::vfs::init(tmp.path());
  }
  // The loader joins the tree before its fields are set, so changes made right after enter() still
  // count for the first step. Player is its sibling, which is what "../Player" relies on.
  WorldLoader* enter() {
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    player = world->add_child<engine::Node2D>("Player");
    auto* l = world->add_child<WorldLoader>();
    l->player_path = "../Player";
    l->adaptive_view = false;
    return l;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
  }
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
};

TEST_F(WorldLoaderTest, StreamsTheDemoTerrainAroundTheCapital) {
  engine::LogCapture log;
  WorldLoader* l = enter();
  ASSERT_TRUE(l->is_ready());
  ASSERT_TRUE(l->tiles_on()) << log.joined();
  EXPECT_TRUE(log.contains("[WorldLoaderTiles] indice de tiles: ok"));
  run(1);
  // 32912 is 16 × 2048 + 144 on both axes, so the hero stands in chunk (16, 16).
  EXPECT_EQ(player->get_position(), (engine::Vector2{32912, 32912})) << "the hero starts at the capital";
  EXPECT_EQ(l->loaded().size(), 1u) << "the focus chunk is built at once";
  engine::test::step_until([&] { return l->view_progress({640, 360}) >= 1.0; }, [&] { run(1); });
  EXPECT_EQ(l->view_progress({640, 360}), 1.0);
  // The view can be complete before the outer chunks are, so more frames are run to finish the
  // whole block.
  run(120);
  // Five by five chunks, two to each side of the focus: columns and rows 14 to 18.
  EXPECT_EQ(l->loaded().size(), 25u);
  // The border chunk carries both biomes' layers, in index order.
  auto* body = l->loaded().at({16, 16}).get();
  ASSERT_NE(body, nullptr);
  std::vector<std::string> layers;
  for (engine::Node* c : body->get_children())
    if (dynamic_cast<engine::TileLayer*>(c)) layers.push_back(std::string(c->get_name()));
  EXPECT_EQ(layers, (std::vector<std::string>{"primavera_ground", "primavera_patch", "primavera_deco", "outono_ground",
                                              "outono_patch", "outono_deco"}));
  // Tile-exact collision replaced the coarse cells along the cliff wall.
  auto* wall = l->loaded().at({15, 15}).get();
  ASSERT_NE(wall, nullptr);
  EXPECT_GT(wall->get_shape_count(), 0);
  EXPECT_FALSE(log.contains("não carregou"));
}

TEST_F(WorldLoaderTest, GoingBackAndForthOverABorderRebuildsNothingAndFarChunksDrop) {
  WorldLoader* l = enter();
  run(1);
  engine::test::step_until([&] { return l->loaded().size() >= 25; }, [&] { run(1); });
  ASSERT_EQ(l->loaded().size(), 25u);
  const int built = l->builds_total();
  for (int i = 0; i < 6; ++i) {
    // Swings 100 units to either side of x = 32768, the border between columns 15 and 16.
    player->set_position({i % 2 ? 16 * 2048 + 100.0f : 16 * 2048 - 100.0f, 32912});
    run(15);
  }
  EXPECT_GT(l->builds_total(), built) << "stepping into chunk 15 brings column 13 in";
  const int after_first = l->builds_total();
  // The same walk again: chunks one column outside the block must have been kept, or each crossing
  // would drop and rebuild them.
  for (int i = 0; i < 6; ++i) {
    player->set_position({i % 2 ? 16 * 2048 + 100.0f : 16 * 2048 - 100.0f, 32912});
    run(15);
  }
  EXPECT_EQ(l->builds_total(), after_first) << "no rebuilds across the same border";
  // Column 24 is ten columns from 14, well past what is kept around the focus.
  player->set_position({24 * 2048 + 10.0f, 32912});
  run(30);
  EXPECT_FALSE(l->loaded().count({14, 16})) << "far chunks dropped";
}

TEST_F(WorldLoaderTest, BadMasksLeaveAnInertLoaderInTheWalkabilityGroup) {
  // An empty file is not a PNG, so this mask cannot be decoded. It must be in place before
  // enter().
  put("data/world/level_design/masks_v2/road.png", "");
  engine::LogCapture log;
  WorldLoader* l = enter();
  run(30);
  EXPECT_FALSE(l->is_ready());
  EXPECT_TRUE(l->loaded().empty());
  // Whoever looks up the group must still find a loader, even one that has no map.
  EXPECT_EQ(tree.get_first_node_in_group(WorldLoaderView::GROUP), l);
  EXPECT_TRUE(log.contains("[WorldLoader] máscaras não carregaram; verifique data/world/level_design/masks/"));
}

TEST_F(WorldLoaderTest, MissingIndexOrAtlasKeepsFlatColours) {
  // An unusable index turns tiles off for the whole world, while one broken atlas costs only its
  // own biome: tiles stay on and progress still reaches 1.
  struct Case {
    const char* name;
    const char* file;
    const char* line;
    bool tiles;
    double progress;  // the loading overlay reads a flat world as map data missing
  } cases[] = {
      {"no index", "data/world/tiles/index.json", "sem data/world/tiles/index.json; ficando nas cores planas", false, 0.0},
      {"broken atlas", "data/world/tiles/primavera/atlas.png", "atlas do bioma primavera não carregou", true, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes the whole world again, which repairs the file broken by the previous case.
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    put(c.file, "broken");
    engine::LogCapture log;
    // The old World must be gone before the next one is added; queue_free only marks it, and the
    // step below removes it.
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    WorldLoader* l = enter();
    EXPECT_EQ(l->tiles_on(), c.tiles);
    if (c.progress < 1.0)
      run(300);  // a flat world stays unfinished however long it runs
    else
      engine::test::step_until([&] { return l->view_progress({640, 360}) >= 1.0; }, [&] { run(1); });
    EXPECT_EQ(l->view_progress({640, 360}), c.progress);
    EXPECT_EQ(l->map_data_missing(), !c.tiles);
    EXPECT_EQ(l->loaded().count({16, 16}), 1u) << "chunks are still built, flat or with the tiles that loaded";
    EXPECT_TRUE(log.contains(c.line)) << log.joined();
  }
}

TEST_F(WorldLoaderTest, GateVeilAndTimeoutWhileTheFocusChunkIsNotBuilt) {
  WorldLoader* l = enter();
  run(1);
  engine::test::step_until([&] { return l->view_progress({640, 360}) >= 1.0; }, [&] { run(1); });
  ASSERT_TRUE(l->can_walk_world({32912, 32912}));
  // Three chunks to the right is column 19, one past the block that ends at 18.
  EXPECT_FALSE(l->can_walk_world({32912 + 3 * 2048, 32912})) << "beyond the built chunks";
  // Columns -1 and 32 lie outside the map, so there is nothing to wait for and they count as
  // ready.
  EXPECT_TRUE(l->chunk_ready({-1, 5}));
  EXPECT_TRUE(l->chunk_ready({32, 0}));
  // Stand still far away: the chunks there need frames to build; hold the
  // builders off by suspending the budgeted steps' input (no chunk queue).
  engine::LogCapture log;
  // With both budgets at zero the chunk at the new place cannot finish, so the hero's wait lasts
  // until the timeout.
  l->max_builds_per_frame = 0;
  l->tiles_builds_per_frame = 0;
  player->set_position({5 * 2048 + 10.0f, 5 * 2048 + 10.0f});
  // The steps add up to 0.1, 0.4, 3.9 and 4.2 s of waiting. The veil is wanted by 0.4 s but not at
  // 0.1, and the gate opens between 3.9 and 4.2 s, where the veil goes as well.
  struct Step {
    double seconds;
    bool veil, walk;
    int timeouts;
  } steps[] = {{0.1, false, false, 0}, {0.3, true, false, 0}, {3.5, true, false, 0}, {0.3, false, true, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.seconds);
    // The small margin keeps rounding in the summed 0.05 steps from adding one more step than
    // intended.
    for (double t = 0; t < s.seconds - 1e-9; t += 0.05) tree.step(0.05);
    EXPECT_EQ(l->veil_wanted(), s.veil);
    EXPECT_EQ(l->can_walk_world(player->get_position()), s.walk);
    EXPECT_EQ(l->gate_timeouts(), s.timeouts);
  }
  EXPECT_EQ(log.count("gate de movimento aberto por timeout (chunk do jogador não montou em 4 s)"), 1u);
  // A teleport resets the wait.
  l->notify_teleport(player->get_position());
  // The timeout had opened the gate at this very spot; after the teleport it is closed again,
  // although the hero has not moved.
  EXPECT_FALSE(l->can_walk_world(player->get_position()));
}

TEST_F(WorldLoaderTest, LargeAtlasesSplitIntoSourcesOfAThousandTiles) {
  std::string tiles;
  // Ids run from 1 to 2500, 50 to a row: index i sits at column i % 50, row i / 50.
  for (int i = 0; i < 2500; ++i)
    tiles += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i + 1) + ",\"x\":" + std::to_string(i % 50) +
             ",\"y\":" + std::to_string(i / 50) + "}";
  // An animated tile on cell (10, 3), which id 161 also uses (3 × 50 + 10 + 1), so one cell is
  // known under two ids.
  tiles += R"(,{"id":2600,"x":10,"y":3,"frames":4})";
  struct Case {
    const char* name;
    bool split;
    size_t sources;
    int source_of_last;
  } cases[] = {{"split", true, 3, 2}, {"one source", false, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    put_png("data/world/tiles/primavera/atlas.png", engine::Image(50 * 16, 60 * 16, 0x336633ff));
    put("data/world/tiles/primavera/atlas.json", "{\"tiles\":[" + tiles + "]}");
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    WorldLoader* l = enter();
    // Set after entering but before any step, since the tile set is built during the steps.
    l->split_atlas = c.split;
    // The tile set is null until the atlas has been built, so the test waits for it instead of
    // counting frames.
    engine::test::step_until([&] { return l->biome_tileset("primavera") != nullptr; }, [&] { run(1); });
    const engine::TileSet* set = l->biome_tileset("primavera");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->source_count(), c.sources);
    EXPECT_EQ(l->biome_tile_source("primavera", 1), 0);
    EXPECT_EQ(l->biome_tile_source("primavera", 2500), c.source_of_last);
    if (c.split) {
      EXPECT_EQ(set->get_source(0)->tile_count(), 1000u);
      EXPECT_EQ(set->get_source(1)->tile_count(), 1000u);
    }
    // The animated tile walks four cells of its row.
    const int src = l->biome_tile_source("primavera", 2600);
    EXPECT_EQ(set->get_source(src)->get_tile_animation_frames({10, 3}), 4);
  }
}

// The shipped demo world is exactly what the generator writes.
TEST(DemoWorld, ShippedFilesMatchTheGenerator) {
  engine::test::ScopedTempDir out("quintarra-worldgen");
  ASSERT_TRUE(engine::test::write_demo_world(out.path()));
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");  // else ctest's folder, the source tree
  const std::filesystem::path shipped = src ? src : ".";
  int compared = 0;
  // Walks the generator's files only, so an additional file in the shipped folder goes unnoticed.
  for (const auto& e : std::filesystem::recursive_directory_iterator(out.path())) {
    if (!e.is_regular_file()) continue;
    const auto rel = std::filesystem::relative(e.path(), out.path()).string();
    SCOPED_TRACE(rel);
    const auto ship = shipped / rel;
    ASSERT_TRUE(std::filesystem::exists(ship)) << "run tools/worldgen";
    // Pictures are compared by their decoded pixels, since the same picture can be compressed into
    // different bytes.
    if (e.path().extension() == ".png") {
      auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return engine::Image::decode(ss.str(), p.string());
      };
      auto a = read(e.path()), b = read(ship);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(a->width(), b->width());
      ASSERT_EQ(a->height(), b->height());
      // The length comes from the first image, so the sizes must have been found equal before this
      // comparison.
      EXPECT_EQ(0, std::memcmp(a->data(), b->data(), a->byte_size()));
    } else {
      // Opened in binary mode so that a difference in line endings counts too.
      std::ifstream x(e.path(), std::ios::binary), y(ship, std::ios::binary);
      std::stringstream sx, sy;
      sx << x.rdbuf();
      sy << y.rdbuf();
      EXPECT_EQ(sx.str(), sy.str());
    }
    ++compared;
  }
  // Without a minimum count the test would also pass if the generator wrote no files at all.
  EXPECT_GT(compared, 90);
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST_F(WorldLoaderTest, ThePlacesAreCreatedAndTheirStandingPiecesJoinTheWorldScene) {
  WorldLoader* l = enter();
  run(2);
  // These nodes are children of the loader itself, whereas a holder handed to _add_holder goes to
  // the loader's parent.
  for (const char* name : {"TownSigns", "CityServices", "CraftStations"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(l->get_node_or_null(name), nullptr);
  }
  auto holder = std::make_unique<engine::Node2D>("Banca");
  l->_add_holder(std::move(holder));
  engine::Node* world = l->get_parent();
  // Ownership has passed to the loader, but the node joins the parent only during the next step,
  // so it cannot be found yet.
  EXPECT_EQ(world->get_node_or_null("Banca"), nullptr) << "after the current work";
  run(1);
  engine::Node* placed = world->get_node_or_null("Banca");
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->is_in_group("world_exterior"));
}

}  // namespace
}  // namespace client
