/*
 * Compares two ways of filling a WorldLoader: reading its files as it enters the tree, or being
 * handed a PreparedWorldData that a worker thread read beforehand. enter_loader runs a loader once
 * and copies what it made and logged into an Entered; expect_same then holds two such records
 * against each other. The tests do this for complete files, for a file system emptied after
 * preparing, and for one missing or broken file at a time. Log lines are part of the comparison,
 * so a changed or repeated warning fails as well.
 */
#include "client/world/ground/world_data.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "client/world/ground/tile_files.h"
#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_loader.h"
#include "client/world/ground/world_markers.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/worker_pool.h"
#include "engine/io/vfs.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

using world::PreparedWorldData;

constexpr const char* LEVEL = "data/world/level_design/";
constexpr const char* MASKS = "data/world/level_design/masks_v2/";

// What one loader made of its files as it entered a tree, and what it said.
struct Entered {
  bool ready = false, tiles = false;
  engine::Vector2 capital;
  size_t markers = 0;
  std::vector<uint8_t> terrain, biome, road, height;
  engine::Dict caves, signs, gates, waterfalls;
  size_t objects = 0;
  std::vector<std::string> log;  // the index line without its timing
};

// The line without its timings (" em 12.5 ms"), which differ from run to run.
// A hand scan rather than <regex>, which doubles this unit's compile time.
std::string without_timing(std::string text) {
  // Turns "ok em 12.5 ms" into "ok". After a removal the search goes on from the same place, so a
  // second timing in the line is found too.
  size_t at = 0;
  while ((at = text.find(" em ", at)) != std::string::npos) {
    size_t end = at + 4;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    // At least one digit or dot must stand between " em " and " ms", so ordinary words after " em
    // " are left in place. The step forward in the other branch is needed to end the loop, since
    // find would return the same place again.
    if (end > at + 4 && text.compare(end, 3, " ms") == 0) text.erase(at, end + 3 - at);
    else ++at;
  }
  return text;
}

// Runs one loader from entry to destruction under its own log capture. A null prepared makes it
// read its files itself.
Entered enter_loader(const PreparedWorldData* prepared, bool placed = false) {
  engine::LogCapture log;
  Entered out;
  {
    // The inner block destroys the tree and its loader before the log is read, so lines written
    // while closing down are compared too.
    engine::SceneTree tree;
    // Held outside the tree at first, because the switches and the prepared data must be set
    // before add_child makes the loader enter and start loading.
    auto l = std::make_unique<WorldLoader>();
    // The placed layers read their sheets' images too, which are not prepared.
    l->objects_enabled = l->decor_enabled = l->props_enabled = l->gates_enabled = l->anims_enabled = placed;
    l->interiors_enabled = false;
    l->debug_overlay = false;  // its label's theme reads the kit's images
    if (prepared) l->use_prepared(*prepared);
    WorldLoader* loader = tree.get_root()->add_child(std::move(l));
    EXPECT_FALSE(loader->has_prepared()) << "let go once entered";
    out.ready = loader->is_ready();
    out.tiles = loader->tiles_on();
    out.capital = loader->get_capital_px();
    out.markers = loader->markers().list.size();
    out.terrain = loader->masks().terrain;
    out.biome = loader->masks().biome;
    out.road = loader->masks().road;
    out.height = loader->masks().height;
    out.caves = loader->get_caves();
    out.signs = loader->get_signs();
    out.gates = loader->get_gates();
    out.waterfalls = loader->get_waterfalls();
    out.objects = loader->objects_root() ? loader->objects_root()->get_child_count() : 0;
  }
  // Timings are cut from the lines, or two equal runs would differ in their milliseconds.
  for (const auto& e : log.entries()) out.log.push_back(without_timing(e.text));
  return out;
}

void expect_same(const Entered& a, const Entered& b) {
  EXPECT_EQ(a.ready, b.ready);
  EXPECT_EQ(a.tiles, b.tiles);
  EXPECT_EQ(a.capital, b.capital);
  EXPECT_EQ(a.markers, b.markers);
  // The masks are compared inside one condition, so a failure does not print whole pixel arrays.
  EXPECT_TRUE(a.terrain == b.terrain && a.biome == b.biome && a.road == b.road && a.height == b.height);
  EXPECT_EQ(a.caves, b.caves);
  EXPECT_EQ(a.signs, b.signs);
  EXPECT_EQ(a.gates, b.gates);
  EXPECT_EQ(a.waterfalls, b.waterfalls);
  EXPECT_EQ(a.objects, b.objects);
  EXPECT_EQ(a.log, b.log);
}

// Prepares on a real worker thread, as opposed to a direct call. The result is taken out before
// the pool ends with this function.
PreparedWorldData prepare_on_pool() {
  engine::WorkerPool pool{1};
  return *pool.submit_for([] { return world::prepare_world_data(); }).wait_result();
}

class WorldDataTest : public test::WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    // Initialised after the demo world is written, so the files are in place when the folder is
    // opened.
    engine::vfs::init(tmp.path());
  }
  void remove(const std::string& rel) {
    std::filesystem::remove(tmp.file(rel));
    // Initialises the file system again once the file is gone, so later reads start from the
    // changed folder.
    engine::vfs::init(tmp.path());
  }
};

// Preparing has to log nothing and give the same values as the direct readers. Masks and level
// files are kept under their full path, while tiles_json is kept under paths relative to the tiles
// folder.
TEST_F(WorldDataTest, PreparedFilesEqualWhatTheLoaderReadsItself) {
  engine::LogCapture log;
  const PreparedWorldData p = prepare_on_pool();
  EXPECT_TRUE(log.entries().empty()) << log.joined();
  for (const char* f : {"terrain.png", "biome.png", "road.png", "height.png"}) {
    const std::string path = std::string(MASKS) + f;
    SCOPED_TRACE(path);
    ASSERT_EQ(p.masks.count(path), 1u);
    EXPECT_EQ(p.masks.at(path), *world::load_mask(path, "WorldLoaderTiles"));
  }
  for (const std::string path : {std::string(LEVEL) + "world_skeleton_v9.json",
                                 std::string(LEVEL) + "world_data_v6.json",
                                 std::string(world::ANIM_DIR) + "anim_defs.json"}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(p.level_files.count(path), 1u);
    EXPECT_EQ(p.level_files.at(path), world::read_level_file(path));
    EXPECT_FALSE(p.level_files.at(path).empty());
  }
  ASSERT_EQ(p.tiles_json.count("index.json"), 1u);
  const auto idx = world::parse_tile_index(*p.tiles_json.at("index.json"));
  ASSERT_TRUE(idx);
  ASSERT_FALSE(idx->biomes.empty());
  // Rebuilds the expected file list from the index: four shared files, then for a biome its chunk
  // list, four record files and an objects file if it names one. A single biome with objects thus
  // makes 4 + 1 + 4 + 1 = 10.
  std::vector<std::string> rels{"index.json", "caves.json", "signs.json", "gates.json"};
  for (const auto& b : idx->biomes) {
    rels.push_back(b.chunks_json);
    if (!b.objects.empty()) rels.push_back(b.objects);
    for (const char* f : {"/decor_defs.json", "/ore.json", "/props.json", "/anim.json"}) rels.push_back(b.name + f);
  }
  // The equal count shows that nothing beyond the list was prepared; the loop after it shows that
  // nothing on the list is absent.
  EXPECT_EQ(p.tiles_json.size(), rels.size()) << "the index, then each biome's and the world's record files";
  for (const std::string& rel : rels) {
    SCOPED_TRACE(rel);
    ASSERT_EQ(p.tiles_json.count(rel), 1u);
    EXPECT_EQ(p.tiles_json.at(rel), world::read_json_res(rel)) << "a missing one too";
  }
  EXPECT_EQ(p.exists.at(std::string(LEVEL) + "world_skeleton_v9.json"), true);
  EXPECT_EQ(p.exists.at(std::string(MASKS) + "terrain.png"), true);
  // Run here on the calling thread, so the result must not depend on the worker either.
  EXPECT_EQ(world::prepare_world_data(), p) << "the same files, the same value";
}

TEST_F(WorldDataTest, ALoaderGivenPreparedDataReadsNoFile) {
  const Entered by_files = enter_loader(nullptr);
  ASSERT_TRUE(by_files.ready);
  ASSERT_TRUE(by_files.tiles);
  ASSERT_GT(by_files.markers, 0u);
  // Both the run by files and the preparation must be finished before the file system is pointed
  // at the empty folder.
  const PreparedWorldData p = prepare_on_pool();
  // Nothing left to read: any read would miss and be reported.
  engine::test::ScopedTempDir empty{"quintarra-empty"};
  ASSERT_TRUE(engine::vfs::init(empty.path()));
  const Entered prepared = enter_loader(&p);
  expect_same(prepared, by_files);
  // The whole log is compared, not searched: a read that missed would add a line of its own.
  EXPECT_EQ(prepared.log, std::vector<std::string>{"[WorldLoaderTiles] indice de tiles: ok"});
}

// Here the file system keeps the demo files, because the placed layers still read images that are
// not prepared.
TEST_F(WorldDataTest, WithThePlacedLayersThePreparedLoaderEqualsOneReadingItsFiles) {
  const Entered by_files = enter_loader(nullptr, true);
  ASSERT_TRUE(by_files.tiles);
  // Without a cave or a gate the comparison below would hold on empty lists and show little.
  ASSERT_GT(by_files.caves.size() + by_files.gates.size(), 0u) << "the demo world places caves and gates";
  const PreparedWorldData p = prepare_on_pool();
  expect_same(enter_loader(&p, true), by_files);
}

// A file missing or broken when prepared is read again by the loader, which
// reports it in the words and number of lines it always used.
TEST_F(WorldDataTest, AMissingOrBrokenFileIsReportedByTheLoaderAsBefore) {
  // A missing v9 skeleton is reported under the v8 name, the one tried after it, and the loader is
  // still ready. Road, biome and terrain masks are required, but without the height mask loading
  // goes on. A null line means no wording is checked and the two logs just have to be equal.
  struct Case {
    const char* file;
    const char* bytes;  // null: removed
    const char* line;
    bool ready, tiles;
  } cases[] = {
      {"data/world/level_design/masks_v2/road.png", "", "falhou ao ler data/world/level_design/masks_v2/road.png",
       false, false},
      {"data/world/level_design/masks_v2/biome.png", "not a png",
       "falhou ao ler data/world/level_design/masks_v2/biome.png", false, false},
      {"data/world/level_design/masks_v2/height.png", nullptr,
       "falhou ao ler data/world/level_design/masks_v2/height.png", true, true},
      {"data/world/level_design/masks_v2/terrain.png", nullptr, "masks_v2/ ausente; usando masks/", false, false},
      {"data/world/level_design/world_skeleton_v9.json", nullptr,
       "sem data/world/level_design/world_skeleton_v8.json", true, true},
      {"data/world/level_design/world_data_v6.json", nullptr, "sem data/world/level_design/world_data_v6.json",
       true, true},
      {"data/world/level_design/world_data_v6.json", "[1, 2]", nullptr, true, true},
      {"data/world/tiles/caves.json", "{broken", nullptr, true, true},
      {"data/world/anim/anim_defs.json", nullptr, "sem data/world/anim/anim_defs.json", true, true},
      {"data/world/tiles/index.json", "{broken", "sem data/world/tiles/index.json; ficando nas cores planas", true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.bytes ? " broken" : " removed"));
    // Written anew for each case, which repairs the file the case before had removed or broken.
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    // Tests the pointer, not the text: the empty string of the first case still writes a file, one
    // of zero bytes.
    if (c.bytes)
      put(c.file, c.bytes);
    else
      remove(c.file);
    const Entered by_files = enter_loader(nullptr, true);
    engine::LogCapture quiet;
    // Prepared while the file is already damaged, so the loader receives data with that gap and
    // has to deal with it itself.
    const PreparedWorldData p = prepare_on_pool();
    EXPECT_TRUE(quiet.entries().empty()) << "preparing says nothing: " << quiet.joined();
    const Entered prepared = enter_loader(&p, true);
    expect_same(prepared, by_files);
    EXPECT_EQ(prepared.ready, c.ready);
    EXPECT_EQ(prepared.tiles, c.tiles);
    if (c.line) {
      size_t n = 0;
      // Adds 1 for a line that contains the text, so the count shows a message that is repeated as
      // well as one that is absent.
      for (const std::string& l : prepared.log) n += l.find(c.line) != std::string::npos;
      EXPECT_EQ(n, 1u) << ::testing::PrintToString(prepared.log);
    }
  }
}

}  // namespace
}  // namespace client
