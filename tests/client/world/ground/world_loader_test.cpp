/*
 * Runs a real loader against a small demo world written to disk and checks how terrain streams
 * around the hero. A test may first break or replace files or set environment switches, then
 * enters the world, steps frames and reads the loader's counters, chunk map and captured log.
 * Atlas loading shares the engine's worker pool, so tests step until a condition holds where a
 * fixed frame count could be too short. Chunks are 2048 units wide, and the hero's start at 32912
 * lies in chunk 16, since 16 × 2048 = 32768. Files and switches must be in place before entering,
 * because the loader reads them from there on.
 */
#include "client/world/ground/world_loader.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <limits>
#include <set>
#include <variant>

#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/os/environment.h"
#include "engine/render/material.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/tile_layer.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"
#include "tests/client/world/ground/demo_loader_fixture.h"

namespace client {
namespace {

using test::tile_layers_of;
using test::WorldLoaderTest;
using world::ChunkKey;

TEST_F(WorldLoaderTest, StreamsTheDemoTerrainAroundTheCapital) {
  // Capturing starts before the loader enters, since the index line is logged during start-up and
  // would otherwise be missed.
  engine::LogCapture log;
  WorldLoader* l = enter();
  ASSERT_TRUE(l->is_ready());
  ASSERT_TRUE(l->tiles_on()) << log.joined();
  EXPECT_TRUE(log.contains("[WorldLoaderTiles] indice de tiles: ok"));
  run(1);
  EXPECT_EQ(player->get_position(), (engine::Vector2{32912, 32912})) << "the hero starts at the capital";
  EXPECT_EQ(l->loaded().size(), 1u) << "the focus chunk is built at once";
  engine::test::step_until([&] { return l->view_progress({640, 360}) >= 1.0; }, [&] { run(1); });
  EXPECT_EQ(l->view_progress({640, 360}), 1.0);
  // A full view does not mean a full ring: the view needs only the chunks it shows, so further
  // frames let the rest arrive. Radius 2 around chunk 16 is columns and rows 14 to 18, 5 × 5 = 25
  // chunks.
  run(120);
  EXPECT_EQ(l->loaded().size(), 25u);
  // The border chunk carries both biomes' layers, in index order.
  auto* body = l->loaded().at({16, 16}).get();
  ASSERT_NE(body, nullptr);
  std::vector<std::string> layers;
  // Other kinds of children are skipped, and child order is kept because the comparison below
  // checks order too: biome by biome, and ground, patch, deco within each.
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
    // Even steps stand at 32668, in chunk 15, and odd ones at 32868, in chunk 16. The wanted
    // columns therefore swing between 13 to 17 and 14 to 18.
    player->set_position({i % 2 ? 16 * 2048 + 100.0f : 16 * 2048 - 100.0f, 32912});
    run(15);
  }
  EXPECT_GT(l->builds_total(), built) << "stepping into chunk 15 brings column 13 in";
  const int after_first = l->builds_total();
  for (int i = 0; i < 6; ++i) {
    player->set_position({i % 2 ? 16 * 2048 + 100.0f : 16 * 2048 - 100.0f, 32912});
    run(15);
  }
  // This holds only if column 13 survives while the hero is in chunk 16, three columns away.
  // Chunks must be kept a little farther out than they are built, or each crossing would drop and
  // rebuild a column.
  EXPECT_EQ(l->builds_total(), after_first) << "no rebuilds across the same border";
  // Chunk 24 is ten columns from column 14, well past that margin.
  player->set_position({24 * 2048 + 10.0f, 32912});
  run(30);
  EXPECT_FALSE(l->loaded().count({14, 16})) << "far chunks dropped";
}

TEST_F(WorldLoaderTest, BadMasksLeaveAnInertLoaderInTheWalkabilityGroup) {
  // Each warning names the file and the folder that failed.
  struct Case {
    const char* file;
    // One file is empty and the other holds bytes that are no image, so both kinds of bad input
    // are covered.
    const char* bytes;
  } cases[] = {{"road.png", ""}, {"terrain.png", "not a png at all"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Writing the world again restores the mask the previous round broke, so each round has
    // exactly one bad file.
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    put(std::string("data/world/level_design/masks_v2/") + c.file, c.bytes);
    engine::LogCapture log;
    WorldLoader* l = enter();
    run(30);
    EXPECT_FALSE(l->is_ready());
    EXPECT_TRUE(l->loaded().empty());
    // A loader that failed still answers for the walkability group, so a lookup there finds it and
    // not null.
    EXPECT_EQ(tree.get_first_node_in_group(WorldLoaderView::GROUP), l);
    // The free is queued, so the frame after it is what removes this world before the next round
    // enters another.
    l->get_parent()->queue_free();
    run(1);
    EXPECT_TRUE(log.contains("[WorldLoader] máscaras não carregaram; verifique data/world/level_design/masks_v2/"))
        << log.joined();
    EXPECT_TRUE(log.contains(std::string("data/world/level_design/masks_v2/") + c.file)) << log.joined();
    EXPECT_FALSE(log.contains("x.png")) << log.joined();
  }
}

TEST_F(WorldLoaderTest, MissingIndexOrAtlasKeepsFlatColours) {
  struct Case {
    const char* name;
    const char* file;
    const char* line;
    // A broken atlas leaves tiles on because the index itself was read; only the biome concerned
    // goes without. Its failure also counts as settled, so progress still reaches 1.0 and does not
    // wait for it forever.
    bool tiles;
    double progress;  // the loading overlay reads a flat world as map data missing
  } cases[] = {
      {"no index", "data/world/tiles/index.json", "sem data/world/tiles/index.json; ficando nas cores planas", false, 0.0},
      {"broken atlas", "data/world/tiles/primavera/atlas.png", "atlas do bioma primavera não carregou", true, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    put(c.file, "broken");
    engine::LogCapture log;
    // The previous round's world is still in the tree; on the first round there is none and the
    // lookup gives null.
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
  // Column 16 + 3 = 19 is one past the built ring, which ends at 18.
  EXPECT_FALSE(l->can_walk_world({32912 + 3 * 2048, 32912})) << "beyond the built chunks";
  // Keys off the world, on either side, have nothing to build and count as ready; otherwise a hero
  // near the edge would wait for chunks that can never come.
  EXPECT_TRUE(l->chunk_ready({-1, 5}));
  EXPECT_TRUE(l->chunk_ready({32, 0}));
  // Stand still far away: the chunks there need frames to build; hold the
  // builders off by suspending the budgeted steps' input (no chunk queue).
  engine::LogCapture log;
  // Both budgets go to zero, chunk builds and tile builds alike, so the focus chunk stays unbuilt
  // and only elapsed time can change the gate.
  l->max_builds_per_frame = 0;
  l->tiles_builds_per_frame = 0;
  player->set_position({5 * 2048 + 10.0f, 5 * 2048 + 10.0f});
  struct Step {
    double seconds;
    bool veil, walk;
    int timeouts;
  } steps[] = {{0.1, false, false, 0}, {0.3, true, false, 0}, {3.5, true, false, 0}, {0.3, false, true, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.seconds);
    // The small tolerance keeps rounding in the repeated 0.05 from adding a step: 0.3 seconds must
    // be six steps, not seven.
    for (double t = 0; t < s.seconds - 1e-9; t += 0.05) tree.step(0.05);
    EXPECT_EQ(l->veil_wanted(), s.veil);
    EXPECT_EQ(l->can_walk_world(player->get_position()), s.walk);
    EXPECT_EQ(l->gate_timeouts(), s.timeouts);
  }
  EXPECT_EQ(log.count("gate de movimento aberto por timeout (chunk do jogador não montou em 4 s)"), 1u);
  // A teleport resets the wait.
  l->notify_teleport(player->get_position());
  // The position has not changed, so only the reset wait can have closed the gate again.
  EXPECT_FALSE(l->can_walk_world(player->get_position()));
}

// The atlas has 2500 plain tiles in rows of 50, so id 2500 sits at column 49, row 49. With the
// animated one that is 2501 entries: split by the thousand they need three sources, 0 to 2, with
// the first two full.
TEST_F(WorldLoaderTest, LargeAtlasesSplitIntoSourcesOfAThousandTiles) {
  std::string tiles;
  for (int i = 0; i < 2500; ++i)
    tiles += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i + 1) + ",\"x\":" + std::to_string(i % 50) +
             ",\"y\":" + std::to_string(i / 50) + "}";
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
    // The switch is set before any stepping, so it is in force when the atlas is cut into sources.
    l->split_atlas = c.split;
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

TEST(AtlasSlice, BudgetInEachMode) {
  struct Case {
    const char* name;
    bool lazy, any_loaded, waited_for, loading, priority;
    // Microseconds of atlas work allowed in one slice, so 6000 is 6 ms. The overlay outranks the
    // hero's wait: with both set and no priority the answer is 14000, not 9000. Eager loading has
    // no limit.
    int64_t us;
  } cases[] = {
      {"first atlas", true, false, false, false, false, 6000},
      {"later atlases", true, true, false, false, false, 2000},
      {"the focus atlas while the hero waits", true, true, true, false, true, 9000},
      {"loading overlay, priority", true, true, true, true, true, 60000},
      {"loading overlay, other", true, true, false, true, false, 14000},
      {"loading overlay, prio biome asked by another", true, true, true, true, false, 14000},
      {"eager atlases", false, false, false, false, false, std::numeric_limits<int64_t>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorldLoader::atlas_slice_us(c.lazy, c.any_loaded, c.waited_for, c.loading, c.priority), c.us);
  }
}

TEST_F(WorldLoaderTest, OneAtlasJobAtATimeAFailureOnceAndReleaseAfterIdlePasses) {
  // Two biomes beside the focus chunk, which neither lists: no request has priority.
  put("data/world/tiles/index.json", R"({"layers":["ground"],"biomes":{
"primavera":{"atlas":"primavera/atlas.png","atlas_json":"primavera/atlas.json","chunks_json":"primavera/chunks.json"},
"outono":{"atlas":"outono/atlas.png","atlas_json":"outono/atlas.json","chunks_json":"outono/chunks.json"},
"quebrado":{"atlas":"quebrado/atlas.png","atlas_json":"quebrado/atlas.json","chunks_json":"quebrado/chunks.json"}}})");
  // The focus chunk is (16,16), and these lists name only its neighbours.
  put("data/world/tiles/primavera/chunks.json", R"({"chunks":[{"cx":15,"cy":16}]})");
  put("data/world/tiles/outono/chunks.json", R"({"chunks":[{"cx":17,"cy":16}]})");
  put("data/world/tiles/quebrado/chunks.json", R"({"chunks":[{"cx":16,"cy":17},{"cx":16,"cy":18}]})");
  // This is valid JSON but an array where an object with tiles is needed, so the biome fails on
  // its content and not on parsing.
  put("data/world/tiles/quebrado/atlas.json", "[1, 2]");
  engine::LogCapture log;
  const auto running = [&](WorldLoader* l) {
    return int(l->atlas_job_running("primavera")) + int(l->atlas_job_running("outono")) +
           int(l->atlas_job_running("quebrado"));
  };
  // While every worker is busy the first job cannot finish: the others wait for it.
  std::atomic<bool> hold{true};
  // Its destructor lets the workers go even when the test leaves early; otherwise they would spin
  // on and block later pool work.
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = false; }
  } release{hold};
  for (int i = 0; i < engine::worker_pool().thread_count(); ++i)
    engine::worker_pool().submit([&hold] {
      while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  WorldLoader* l = enter();
  for (int i = 0; i < 20; ++i) {
    run(1);
    EXPECT_LE(running(l), 1) << "one job at a time";
  }
  // The upper bound in the loop would also hold with no job at all, so this shows that one really
  // was started.
  EXPECT_EQ(running(l), 1) << "the first request's job waits for a worker";
  hold = false;
  int most = 0;
  engine::test::step_until(
      [&] { return l->biome_tileset("primavera") && l->biome_tileset("outono") && l->biome_failed("quebrado"); },
      [&] {
        // The count is taken before each frame, so an overlap lasting from one frame to the next
        // shows up in the maximum.
        most = std::max(most, running(l));
        run(1);
      });
  EXPECT_LE(most, 1) << "one job at a time";
  engine::test::step_until([&] { return l->step_runner().jobs().empty(); }, [&] { run(1); });
  EXPECT_EQ(log.count("[WorldLoaderTiles] atlas do bioma quebrado não carregou"), 1u);
  // The two good biomes list one chunk each, which makes 2; the failed biome's two entries would
  // have made it 4.
  EXPECT_EQ(l->chunk_expected(), 2) << "a failed biome's chunk files are not read";
  // Walk away: the chunks drop and each atlas goes after two idle 4 s passes.
  player->set_position({5 * 2048 + 10.0f, 5 * 2048 + 10.0f});
  // Forty steps of 0.1 are 4 s, room for one idle pass but not for the second that frees an atlas.
  // The 85 steps further down add 8.5 s, enough for two more wherever the first fell.
  for (int i = 0; i < 40; ++i) tree.step(0.1);
  EXPECT_NE(l->biome_tileset("primavera"), nullptr) << "one pass without use";
  for (int i = 0; i < 85; ++i) tree.step(0.1);  // two more passes, whenever the first fell
  EXPECT_EQ(l->biome_tileset("primavera"), nullptr);
  EXPECT_EQ(l->biome_tileset("outono"), nullptr);
  EXPECT_EQ(l->build_us.at("atlas_unloaded"), 2);
  // Only the two atlases that loaded are counted, here and in the unload count; the failed one is
  // in neither.
  EXPECT_EQ(l->build_us.at("atlas_n"), 2);
}

TEST_F(WorldLoaderTest, AtTheWorldsCornerOnlyChunksInsideCount) {
  WorldLoader* l = enter();
  run(1);
  player->set_position({100, 100});
  // Waiting for exactly nine chunks also waits for the 25 around the old position to drop.
  engine::test::step_until(
      [&] { return l->area_ready({100, 100}, 300) && l->loaded().size() == 9 && l->step_runner().jobs().empty(); },
      [&] { run(1); });
  run(2);
  // Around chunk (0,0) radius 2 spans -2 to 2, of which only 0 to 2 lie inside the world on each
  // axis.
  EXPECT_EQ(l->loaded().size(), 9u) << "radius 2 at the corner keeps 3 × 3 chunks";
  // A reach of 300 around 100 goes from -200 to 400, so it touches chunks at -1 as well as chunk
  // 0.
  EXPECT_TRUE(l->area_ready({100, 100}, 300)) << "keys outside the world count as ready";
  // Chunk (3,0) is inside the world but outside the radius, so unlike an outside key it is not
  // ready.
  EXPECT_FALSE(l->chunk_ready({3, 0})) << "never planned";
  EXPECT_EQ(l->view_progress({640, 360}), 1.0);
}

TEST_F(WorldLoaderTest, UnstagedBuildsLeaveABiomeOutWhileItsAtlasLoads) {
  engine::EnvironmentOverride env;
  env.set("LOADER_STAGED", "0");
  // Every worker busy until the first chunks are built, so no atlas can be ready then.
  std::atomic<bool> hold{true};
  struct Release {
    std::atomic<bool>& flag;
    ~Release() { flag = false; }
  } release{hold};
  std::vector<engine::Task> blockers;
  for (int i = 0; i < engine::worker_pool().thread_count(); ++i)
    blockers.push_back(engine::worker_pool().submit([&hold] {
      while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
  WorldLoader* l = enter();
  run(1);
  // The workers are freed only after the first frame, when the focus chunk has already been built
  // without tiles.
  hold = false;
  ASSERT_FALSE(l->staged_build);
  ASSERT_EQ(l->loaded().count({16, 16}), 1u);
  // Built in one go before any atlas was ready: flat, and it stays so.
  EXPECT_TRUE(tile_layers_of(l->loaded().at({16, 16}).get()).empty());
  engine::test::step_until([&] { return l->biome_tileset("primavera") && l->biome_tileset("outono"); },
                           [&] { run(1); });
  // Both atlases are ready by now, so these frames would show any later attempt to add layers to
  // the flat chunk.
  run(30);
  EXPECT_TRUE(tile_layers_of(l->loaded().at({16, 16}).get()).empty());
  EXPECT_GE(l->tile_stats.at("chunks_flat"), 1);
  EXPECT_TRUE(l->step_runner().jobs().empty()) << "nothing is staged";
}

TEST_F(WorldLoaderTest, EagerAtlasesAreLoadedAtStartUp) {
  engine::EnvironmentOverride env;
  env.set("LOADER_LAZY", "0");
  WorldLoader* l = enter();
  // No frame is stepped after entering, so both atlases must have been loaded by the time entering
  // returned.
  EXPECT_NE(l->biome_tileset("primavera"), nullptr);
  EXPECT_NE(l->biome_tileset("outono"), nullptr);
  EXPECT_EQ(l->build_us.at("atlas_n"), 2);
}

}  // namespace
}  // namespace client
