// The loader's switches and what it shows: the environment's switches, the
// simulated missing data, bands, the collider overlay, the debug label and
// markers, water, progress, the loading screen, and the shipped demo world.
#include "client/world/ground/world_loader.h"

#include <gtest/gtest.h>
#include <fstream>
#include <cstdlib>
#include <sstream>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <limits>
#include <set>
#include <variant>

#include "client/hud/desktop/hud_extras.h"
#include "client/hud/loading/loading_screen.h"
#include "client/util/frame_budget.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/input/input_router.h"
#include "engine/core/services.h"
#include "engine/os/environment.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/ui/label.h"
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

// Only the exact value "0" turns a switch off; an empty value, "no" or "1" leaves it on. The
// variable is set before the loader is made, and each row also checks that the other two switches
// keep their default.
TEST_F(WorldLoaderTest, EnvironmentSwitchesAreReadOnceAtStartUp) {
  struct Case {
    const char* var;
    const char* value;
    bool staged, split, lazy;
  } cases[] = {
      {"LOADER_STAGED", "0", false, true, true},  {"LOADER_STAGED", "", true, true, true},
      {"LOADER_SPLIT", "0", true, false, true},   {"LOADER_SPLIT", "no", true, true, true},
      {"LOADER_LAZY", "0", true, true, false},    {"LOADER_LAZY", "1", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.var << "=" << c.value);
    engine::EnvironmentOverride env;
    env.set(c.var, c.value);
    auto l = std::make_unique<WorldLoader>();
    // Together with the row for "no", this shows that the variable is read when the loader enters
    // the tree, after its fields were set, and that it overrides them.
    if (std::string(c.var) == "LOADER_SPLIT") l->split_atlas = false;  // any value but "0" turns it on
    WorldLoader* loader = tree.get_root()->add_child(std::move(l));
    EXPECT_EQ(loader->staged_build, c.staged);
    EXPECT_EQ(loader->split_atlas, c.split);
    EXPECT_EQ(loader->lazy_atlases, c.lazy);
    // The free is deferred; the step after it lets the loader go before the next case adds
    // another.
    loader->queue_free();
    run(1);
  }
}

// Two ways of lacking data: without chunk files the tiles stay on and each expected chunk counts
// as missing; without the index the tiles are off and the data counts as missing at once, with no
// chunk needed to prove it.
TEST_F(WorldLoaderTest, SimulatedMissingDataSwitches) {
  struct Case {
    const char* var;
    const char* value;
    bool tiles, missing;
  } cases[] = {
      {"MMORPG_SIM_NO_BIN", "1", true, true},
      {"MMORPG_SIM_NO_BIN", "true", true, false},  // exactly "1"
      {"MMORPG_SIM_NO_INDEX", "1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.var << "=" << c.value);
    engine::EnvironmentOverride env;
    env.set(c.var, c.value);
    engine::LogCapture log;
    // The old world has to be gone, one step after the deferred free, before a new one enters. The
    // variable is already set by then, so the new loader starts up with it.
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    WorldLoader* l = enter();
    EXPECT_EQ(l->tiles_on(), c.tiles);
    // Waits for six expected chunks because a few missing files are not enough for
    // map_data_missing to turn true.
    if (c.tiles)
      engine::test::step_until([&] { return l->chunk_expected() >= 6 && l->area_ready(player->get_position()); },
                               [&] { run(1); });
    EXPECT_EQ(l->map_data_missing(), c.missing);
    if (std::string(c.value) == "1" && c.tiles) {
      EXPECT_EQ(l->chunk_missing(), l->chunk_expected());
      // Every read fails, yet one line is logged, at the first failure, so a broken install does
      // not flood the log.
      EXPECT_EQ(log.count("ausente/inválido (1 de 1 lidos)"), 1u) << log.joined();
    }
    if (!c.tiles) EXPECT_TRUE(log.contains("[WorldLoaderTiles] indice de tiles: AUSENTE/INVALIDO"));
  }
}

// Both a count and a share matter. Three bad out of three is still false, as too few chunks are
// known; with six known, four bad is enough, and exactly half is not.
TEST_F(WorldLoaderTest, MapDataMissingAroundItsThreshold) {
  // One biome listing chunks around the capital, some of whose files are bad.
  struct Case {
    int listed, bad;
    bool missing;
  } cases[] = {{3, 3, false}, {6, 4, true}, {6, 3, false}};
  // Chunks around (16, 16), where the hero starts, so that the default radius of 2 reaches each of
  // them.
  const ChunkKey keys[] = {{15, 16}, {16, 16}, {17, 16}, {15, 17}, {16, 17}, {17, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bad << " of " << c.listed);
    // Writes the whole demo world again, which puts back the files that the last case replaced.
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    std::string list = "{\"chunks\":[";
    for (int i = 0; i < c.listed; ++i)
      list += std::string(i ? "," : "") + "{\"cx\":" + std::to_string(keys[i].x) + ",\"cy\":" + std::to_string(keys[i].y) + "}";
    // An index of one biome, so that the counters see only the chunks listed here and not those of
    // the demo's other biomes.
    put("data/world/tiles/index.json", R"({"layers":["ground"],"biomes":{"primavera":{"atlas":"primavera/atlas.png",
"atlas_json":"primavera/atlas.json","chunks_json":"primavera/chunks.json"}}})");
    put("data/world/tiles/primavera/chunks.json", list + "]}");
    // The first c.bad files hold eight bytes and no layer. Their length is passed explicitly,
    // because a string made from the literal alone would end at its first zero byte. The others
    // hold one full ground layer of 64 × 64 = 4096 ids.
    for (int i = 0; i < c.listed; ++i)
      put("data/world/tiles/primavera/chunks/" + std::to_string(keys[i].x) + "_" + std::to_string(keys[i].y) + ".bin",
          i < c.bad ? std::string("WTC2\x01\0\0\0", 8) : engine::test::WorldWriter::chunk_file({std::vector<uint16_t>(4096, 2)}));
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    WorldLoader* l = enter();
    // The count alone can be reached while reads are still running; the empty job list makes the
    // missing count final.
    engine::test::step_until([&] { return l->chunk_expected() >= c.listed && l->step_runner().jobs().empty(); },
                             [&] { run(1); });
    EXPECT_EQ(l->chunk_expected(), c.listed);
    EXPECT_EQ(l->chunk_missing(), c.bad);
    EXPECT_EQ(l->map_data_missing(), c.missing);
  }
}

TEST_F(WorldLoaderTest, BandsPlaceKnownIdsAndEmptyLayersAreFreed) {
  // One chunk: ground of grass with a strip of ids beyond the table, a patch
  // layer of nothing but ids beyond it, no deco layer.
  std::vector<uint16_t> ground(4096, 2), patch(4096, 0);
  // The first 64 ids are row 0 of the chunk, so the ground should place 4096 - 64 = 4032 cells.
  for (int i = 0; i < 64; ++i) ground[size_t(i)] = 9000;
  // The ids between these stay 0, which places nothing, so the patch layer ends up with no cell at
  // all.
  for (int i = 0; i < 4096; i += 7) patch[size_t(i)] = 60000;
  put("data/world/tiles/index.json", R"({"layers":["ground","patch","deco"],"biomes":{"primavera":{
"atlas":"primavera/atlas.png","atlas_json":"primavera/atlas.json","chunks_json":"primavera/chunks.json"}}})");
  put("data/world/tiles/primavera/chunks.json", R"({"chunks":[{"cx":16,"cy":16}]})");
  // The layers follow the order of the index; the empty third one stands for a deco layer with no
  // data.
  put("data/world/tiles/primavera/chunks/16_16.bin", engine::test::WorldWriter::chunk_file({ground, patch, {}}));
  WorldLoader* l = enter();
  run(1);
  engine::test::step_until([&] { return l->chunk_ready({16, 16}); }, [&] { run(1); });
  // The loader's map owns the body; this pointer holds only while the chunk stays loaded.
  auto* body = l->loaded().at({16, 16}).get();
  EXPECT_EQ(tile_layers_of(body), (std::vector<std::string>{"primavera_ground", "primavera_deco"}))
      << "the empty patch layer is gone; the scatter made the deco layer";
  auto* g = dynamic_cast<engine::TileLayer*>(body->get_node_or_null("primavera_ground"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->cell_count(), 4096u - 64u);
  EXPECT_EQ(g->get_cell_source_id({5, 0}), -1) << "an id beyond the table places nothing";
  auto* deco = dynamic_cast<engine::TileLayer*>(body->get_node_or_null("primavera_deco"));
  ASSERT_NE(deco, nullptr);
  EXPECT_GT(deco->cell_count(), 0u);
  // The counter takes in the cells scattered as decor as well as those read from the file, and
  // leaves out ids that placed nothing.
  EXPECT_EQ(l->tile_stats.at("cells_set"), int64_t(4096 - 64 + deco->cell_count()));
  EXPECT_EQ(l->tile_stats.at("chunks_tiled"), 1);
  EXPECT_GE(l->tile_stats.at("chunks_flat"), 1) << "chunks no list names stay flat";
}

TEST_F(WorldLoaderTest, F10TogglesTheColliderOverlayAndLeavesTheKeyToOthers) {
  WorldLoader* l = enter();
  run(1);
  engine::test::step_until([&] { return l->chunk_ready({16, 16}); }, [&] { run(1); });
  // Checked before the first key press, since the overlay stays in place once made and later
  // presses only flip its visibility.
  EXPECT_EQ(l->collider_overlay(), nullptr) << "made on first use";
  // The capital's well: one collider rectangle beside the merged flag ones.
  const engine::Dict rects = l->loaded().at({16, 16})->get_meta("dbg_rects");
  ASSERT_TRUE(rects.is_array());
  EXPECT_EQ(rects.size() % 4, 0u);
  // Sends a key press through the router. The event must come back unhandled, so that other
  // listeners for the same key still get it.
  const auto f10 = [&](bool echo) {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.echo = echo;
    e.keycode = HudExtras::KEY_F10;
    engine::input_router().dispatch(tree, e);
    EXPECT_FALSE(e.handled);
  };
  struct Step {
    bool echo, shown;
  } steps[] = {{false, true}, {true, true}, {false, false}, {false, true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.shown);
    f10(s.echo);
    ASSERT_NE(l->collider_overlay(), nullptr);
    EXPECT_EQ(l->debug_colliders(), s.shown);
    EXPECT_EQ(l->collider_overlay()->is_visible(), s.shown);
    EXPECT_EQ(l->collider_overlay()->get_z_index(), 100);
  }
}

// Follows one run from an empty world to the full ring and then checks that its counters agree
// with each other.
TEST_F(WorldLoaderTest, ProgressInItsStagesAndTheCountersOfARun) {
  WorldLoader* l = enter();
  run(1);
  // Half a 1280 × 720 view at the capital covers 2 × 2 chunks: 0.95 / 4 a
  // chunk, then 0.97 while the decor of ready chunks is still being placed
  // (seen only when a slow frame lands between the two).
  std::set<double> seen;
  engine::test::step_until([&] { return l->view_progress({640, 360}) >= 1.0; },
                           [&] {
                             // Sampled before the step, so that the 0.0 of the very start is among
                             // the values.
                             seen.insert(l->view_progress({640, 360}));
                             run(1);
                           });
  // Whether 0.97 shows up depends on timing, so it is taken out before the exact steps are
  // checked.
  seen.erase(0.97);
  for (double v : seen) {
    SCOPED_TRACE(v);
    // Turns a value back into a number of chunks: 0.475 / 0.95 * 4 = 2. Anything but a whole
    // number would mean that a part-built chunk had been counted.
    const double chunks = v / 0.95 * 4;
    EXPECT_NEAR(chunks, std::round(chunks), 1e-9);
    EXPECT_LT(v, 0.95);
  }
  EXPECT_TRUE(seen.count(0.0));
  // 25 is the 5 × 5 ring at radius 2. The totals below are final only once the runner has no job
  // left.
  engine::test::step_until([&] { return l->loaded().size() == 25 && l->step_runner().jobs().empty(); },
                           [&] { run(1); });
  run(3);
  const auto& ts = l->tile_stats;
  EXPECT_EQ(ts.at("chunks_tiled") + ts.at("chunks_flat"), 25);
  EXPECT_EQ(ts.at("chunks_tiled"), 25) << "every chunk of the demo is listed by a biome";
  // 25 * 4096 is a single full layer over the ring; passing it takes cells from further layers.
  EXPECT_GT(ts.at("cells_set"), 25 * 4096);
  EXPECT_EQ(ts.at("flag_chunks"), 25);
  EXPECT_GT(ts.at("rects"), 0);
  EXPECT_EQ(ts.at("collider_rects"), 16) << "the blocks of the placed objects; a removed wild one left out";
  EXPECT_EQ(l->build_us.at("n"), l->builds_total());
  // This counter goes by chunk files and not by chunks, which is why it is larger than the 25
  // loaded.
  EXPECT_EQ(l->chunk_expected(), 30) << "five border chunks have two files";
  EXPECT_EQ(l->chunk_missing(), 0);
  for (const auto& [k, body] : l->loaded()) EXPECT_TRUE(l->chunk_ready(k));
  // The scatter made the deco layer of the biome whose files have none.
  auto* body = l->loaded().at({17, 16}).get();
  EXPECT_EQ(tile_layers_of(body), (std::vector<std::string>{"outono_ground", "outono_patch", "outono_deco"}));
}

TEST_F(WorldLoaderTest, DebugLabelAndMarkersFollowTheirSwitches) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    // No position is given: the texts expected below show that the loader itself puts the hero on
    // the capital.
    player = world->add_child<engine::Node2D>("Player");
    auto l = std::make_unique<WorldLoader>();
    l->hero = player;
    l->adaptive_view = false;
    // Both switches are set before add_child, as the loader builds its label and markers on
    // entering the tree.
    l->debug_overlay = l->show_markers = on;
    WorldLoader* loader = world->add_child(std::move(l));
    // The two switches work differently: the marker layer is there either way and only its flag
    // changes, while the label is not made at all when off.
    ASSERT_NE(loader->marker_layer(), nullptr);
    EXPECT_EQ(loader->marker_layer()->visible_markers, on);
    EXPECT_EQ(loader->marker_layer()->get_z_index(), 5);
    EXPECT_EQ(loader->debug_label() != nullptr, on);
    // 13 / 60 is about 0.217 s. Twelve steps would land on 0.2 s, where rounding could leave the
    // tick just short.
    for (int i = 0; i < 13; ++i) tree.step(1.0 / 60);  // one 0.2 s tick
    if (on) {
      const std::string text = loader->debug_label()->get_text();
      // Compares only the part before the chunk counts, which depend on how far the build has
      // come. Tile 1028 / 64 gives chunk 16.
      EXPECT_EQ(text.substr(0, text.find("\nchunks")),
                "tile 1028,1028 | chunk 16,16\nbioma: primavera | terreno: terra | estrada: 0");
      EXPECT_NE(text.find("\nperto: vila Capital (Lv 1) a 0 px"), std::string::npos) << text;
    }
  }
}

TEST_F(WorldLoaderTest, WaterMaterialOnGroundAndPatchAboveLowQuality) {
  // The settings outlast this test, so the old quality is kept here and written back at the end.
  const auto before = SettingsStore::get_string("video", "quality");
  for (const char* q : {"high", "low"}) {
    SCOPED_TRACE(q);
    SettingsStore::set_value("video", "quality", q);
    // The quality is changed before the new loader is made, so each pass builds its chunks under
    // its own setting.
    if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
    run(1);
    WorldLoader* l = enter();
    run(1);
    engine::test::step_until([&] { return l->chunk_ready({16, 16}); }, [&] { run(1); });
    auto* body = l->loaded().at({16, 16}).get();
    ASSERT_NE(body, nullptr);
    for (const char* name : {"primavera_ground", "primavera_patch", "primavera_deco"}) {
      SCOPED_TRACE(name);
      auto* layer = dynamic_cast<engine::TileLayer*>(body->get_node_or_null(name));
      ASSERT_NE(layer, nullptr);
      // The names are compared as std::string, because == on two char pointers would compare
      // addresses.
      const bool water = std::string(q) == "high" && std::string(name) != "primavera_deco";
      // The water program is the tiles' (those with water), never the whole layer's.
      ASSERT_EQ(layer->get_material(), nullptr);
      ASSERT_EQ(layer->get_tile_material() != nullptr, water);
      if (!water) continue;
      EXPECT_EQ(layer->get_tile_material()->shader_path(), "shaders/water");
      const auto* shimmer = layer->get_tile_material()->uniform("shimmer");
      ASSERT_NE(shimmer, nullptr);
      EXPECT_FLOAT_EQ(std::get<float>(*shimmer), 0.05f);
    }
    // One material per biome, shared by its layers.
    EXPECT_EQ(l->water_materials().size(), std::string(q) == "high" ? 2u : 0u);
  }
  SettingsStore::set_value("video", "quality", before.c_str());
  EXPECT_TRUE(engine::ShaderRegistry::shared().has("shaders/water"));
}

TEST_F(WorldLoaderTest, TeleportsStartTheLoadingScreenByDistanceNeverIntoInteriors) {
  // The overlay's teleports need the world as the current scene.
  auto world = std::make_unique<engine::Node2D>("World");
  player = world->add_child<engine::Node2D>("Player");
  WorldLoader* l = world->add_child<WorldLoader>();
  l->hero = player;
  l->adaptive_view = false;
  tree.change_scene_to_node(std::move(world));
  run(1);
  engine::test::step_until([&] { return l->area_ready(player->get_position()); }, [&] { run(1); });
  run(1);
  LoadingScreen& screen = LoadingScreen::ensure(tree);
  run(1);
  const engine::Vector2 at = player->get_position();
  // Four chunks north: beyond the widest view around the hero or any spot
  // below, so the rings streamed meanwhile never make it ready, however
  // fast the build.
  const engine::Vector2 far = at - engine::Vector2{0, 4.0f * world::CHUNK_PX};
  // The distance that starts the screen lies above 2000 px and at most 3000 px. The interior is
  // much farther away, at negative coordinates outside the world, and still starts none, so the
  // target's place counts before its distance.
  struct Case {
    const char* name;
    engine::Vector2 to;
    bool loading;
  } cases[] = {
      {"3000 px", at + engine::Vector2{3000, 0}, true},
      {"2000 px", at + engine::Vector2{0, 2000}, false},
      {"into an interior", {-16384, -16384}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the screen left by the case before, so that active() answers for this teleport alone.
    LoadingScreen::cancel(tree);
    run(1);
    l->notify_teleport(c.to);
    EXPECT_EQ(screen.model().active(), c.loading);
    if (c.loading) EXPECT_EQ(screen.model().mode(), LoadingMode::Teleport);
    // Ground that is not built cannot be walked on, whether or not the loading screen is up.
    EXPECT_FALSE(l->can_walk_world(far));
  }
  LoadingScreen::cancel(tree);
}

TEST_F(WorldLoaderTest, TheLoadingFlagMakesTheRunnerUrgent) {
  // Declared before the guard, so it is destroyed after it and the registered service never points
  // at a dead budget.
  FrameBudget budget;
  engine::services::Scoped<FrameBudget> guard(&budget);
  WorldLoader* l = enter();
  run(1);
  engine::test::step_until([&] { return l->area_ready(player->get_position(), 96); }, [&] { run(1); });
  run(1);
  EXPECT_FALSE(l->urgent());
  budget.loading = true;
  EXPECT_TRUE(l->urgent());
  budget.loading = false;
  l->gate_enabled = true;
  // Position 10250 is chunk 5, far outside the ring around chunk 16, so the hero stands on ground
  // that is not built. With the gate on, this alone makes the runner urgent; the loading flag is
  // off again.
  player->set_position({5 * 2048 + 10.0f, 5 * 2048 + 10.0f});
  run(1);
  EXPECT_TRUE(l->urgent()) << "the hero waits for its chunk";
  // Suspension wins over the waiting hero, whose chunk is still not there.
  l->streaming_suspended = true;
  EXPECT_FALSE(l->urgent());
}

// The shipped demo world is exactly what the generator writes.
TEST(DemoWorld, ShippedFilesMatchTheGenerator) {
  // The generator writes into a temporary folder, and each file found there is compared with the
  // shipped one at the same relative path.
  engine::test::ScopedTempDir out("quintarra-worldgen");
  ASSERT_TRUE(engine::test::write_demo_world(out.path()));
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");  // else ctest's folder, the source tree
  const std::filesystem::path shipped = src ? src : ".";
  int compared = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(out.path())) {
    if (!e.is_regular_file()) continue;
    const auto rel = std::filesystem::relative(e.path(), out.path()).string();
    SCOPED_TRACE(rel);
    const auto ship = shipped / rel;
    ASSERT_TRUE(std::filesystem::exists(ship)) << "run tools/worldgen";
    // Images are compared by size and pixels, since the same picture can be packed into different
    // PNG bytes; other files must match byte for byte.
    if (e.path().extension() == ".png") {
      auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return engine::Image::decode(ss.str(), p.string());
      };
      auto a = read(e.path()), b = read(ship);
      ASSERT_TRUE(a && b);
      // The sizes are checked first, because memcmp reads as many bytes from both images as the
      // first one holds.
      ASSERT_EQ(a->width(), b->width());
      ASSERT_EQ(a->height(), b->height());
      EXPECT_EQ(0, std::memcmp(a->data(), b->data(), a->byte_size()));
    } else {
      std::ifstream x(e.path(), std::ios::binary), y(ship, std::ios::binary);
      std::stringstream sx, sy;
      sx << x.rdbuf();
      sy << y.rdbuf();
      EXPECT_EQ(sx.str(), sy.str());
    }
    ++compared;
  }
  // Without a lower bound, a generator that wrote nothing would pass, as the loop would have
  // nothing to compare.
  EXPECT_GT(compared, 90);
}

}  // namespace
}  // namespace client
