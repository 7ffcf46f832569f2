/*
 * Checks how a species id is turned into a portrait, from a ghost or avatar picture through the
 * first frame of an idle sheet to the default. The fixture replaces the file system with a map of
 * paths to bytes, and the reader it hands to PetPortraitUtil counts each request. Tests fill the
 * map first, then build the util, because its answers and its reads are cached. The counts and the
 * captured log then show that files are not read twice and that a bad manifest is reported once.
 */
#include "client/windows/pets/pet_portraits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using Choice = PetPortraitUtil::Choice;

// Pictures held in memory; every read is counted.
class PetPortraitsTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  std::map<std::string, std::string> files;
  // Raised before the lookup, so a request for a missing file counts as well.
  std::map<std::string, int> reads;

  // Runs before each test body, so warn-once keys set by one test do not carry into the next.
  void SetUp() override { engine::reset_warn_once_keys(); }
  // Encodes through a real file and returns its bytes. Every call overwrites the same p.png, which
  // is fine because the content is copied out before the call returns.
  std::string png(int w, int h) {
    engine::Image img(w, h);
    img.fill_rect(0, 0, w, h, 0x808080ff);
    const std::string path = tmp.file("p.png");
    EXPECT_TRUE(img.save_png(path));
    // Binary mode keeps newline translation from altering the PNG bytes.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  PetPortraitUtil util() {
    // The reader captures the fixture by pointer, so a util must not outlive the test. It sees
    // later changes to the map, except for what it has already cached.
    return PetPortraitUtil([this](const std::string& path) -> std::optional<std::string> {
      ++reads[path];
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  // Each manifest entry stands for one case: a stated frame size, none stated, no Idle animation,
  // an Idle without a sheet, and a frame size of 0.
  void shipped() {
    files[PetPortraitUtil::DEFAULT] = png(8, 8);
    files[PetPortraitUtil::GHOST] = png(8, 8);
    files["assets/ui/kit/pet_avatar_boar.png"] = png(8, 8);
    files[PetPortraitUtil::MANIFEST] = R"({"entries":{
        "forest_wolf":{"anims":{"Idle":{}},"frame_size":32},
        "cave_bat":{"anims":{"Idle":{}}},
        "slime":{"anims":{"Walk":{}}},
        "crab":{"anims":{"Idle":{}}},
        "mole":{"anims":{"Idle":{}},"frame_size":0}}})";
    files["assets/monsters/sprites/forest_wolf/Idle/forest_wolf_Idle_full.png"] = png(128, 64);
    files["assets/monsters/sprites/cave_bat/Idle/cave_bat_Idle_full.png"] = png(256, 128);
    // The sheet is present on purpose, so mole can only fall to the default through its
    // frame_size.
    files["assets/monsters/sprites/mole/Idle/mole_Idle_full.png"] = png(64, 64);
  }
};

TEST_F(PetPortraitsTest, LookupOrder) {
  shipped();
  struct Row {
    const char* species;
    Choice choice;
  };
  // The second member of a Choice is the frame size and is left out for whole pictures. cave_bat
  // states none in the manifest and is expected to give 64 with its 256 by 128 sheet.
  const Row rows[] = {
      {"ghost", {PetPortraitUtil::GHOST}},
      {"pet_ghost_1", {PetPortraitUtil::GHOST}},
      {"boar", {"assets/ui/kit/pet_avatar_boar.png"}},
      {"forest_wolf", {"assets/monsters/sprites/forest_wolf/Idle/forest_wolf_Idle_full.png", 32}},
      {"cave_bat", {"assets/monsters/sprites/cave_bat/Idle/cave_bat_Idle_full.png", 64}},
      {"slime", {PetPortraitUtil::DEFAULT}},  // no Idle animation
      {"crab", {PetPortraitUtil::DEFAULT}},   // no idle sheet
      {"mole", {PetPortraitUtil::DEFAULT}},   // frame_size below 1
      {"unknown", {PetPortraitUtil::DEFAULT}},
      {"../../etc/passwd", {PetPortraitUtil::DEFAULT}},  // not a plain id: no path made of it
      {"wolf boss", {PetPortraitUtil::DEFAULT}},
      {"", {PetPortraitUtil::DEFAULT}},
  };
  // One util serves all rows; seven of them end at the default picture, which still may be read
  // only once.
  PetPortraitUtil u = util();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.species);
    EXPECT_EQ(u.choose(r.species), r.choice);
  }
  // Paths that were asked for but missing are in this map too, so failed lookups must also be
  // remembered.
  for (const auto& [path, n] : reads) {
    SCOPED_TRACE(path);
    EXPECT_EQ(path.find(".."), std::string::npos);
    EXPECT_EQ(n, 1);  // every picture and the manifest read once
  }
  EXPECT_EQ(u.manifest_reads(), 1);
}

TEST_F(PetPortraitsTest, RegionOfTheFirstIdleFrameAndCachedSheets) {
  shipped();
  PetPortraitUtil u = util();
  auto a = u.get_portrait_texture("forest_wolf");
  auto b = u.get_portrait_texture("forest_wolf");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->is_region());
  // The first frame is the top left square of the 128 by 64 sheet, with the manifest's frame_size
  // of 32 as its side.
  EXPECT_EQ(a->region(), engine::Rect2(0, 0, 32, 32));
  EXPECT_NE(a, b);  // a view per lookup
  EXPECT_EQ(a->root(), b->root());
  EXPECT_EQ(reads["assets/monsters/sprites/forest_wolf/Idle/forest_wolf_Idle_full.png"], 1);
  auto own = u.get_portrait_texture("boar");
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->is_region());
}

TEST_F(PetPortraitsTest, AnUnreadableManifestGivesTheDefaultForTheRun) {
  // Covers text that does not parse, a root that is not an object, entries that are not an object,
  // and no file at all.
  for (const char* manifest : std::initializer_list<const char*>{"not json", "[1]", R"({"entries":[1]})", nullptr}) {
    SCOPED_TRACE(manifest ? manifest : "(missing)");
    shipped();
    if (manifest) files[PetPortraitUtil::MANIFEST] = manifest;
    else files.erase(PetPortraitUtil::MANIFEST);
    // shipped() refills the files but leaves counts and log alone, so both are cleared for the
    // exact checks below.
    reads.clear();
    logs.clear();
    // A new util per pass, since the failed manifest is remembered: two species lookups give one
    // read and one warning.
    PetPortraitUtil u = util();
    EXPECT_EQ(u.choose("forest_wolf"), Choice{PetPortraitUtil::DEFAULT});
    EXPECT_EQ(u.choose("cave_bat"), Choice{PetPortraitUtil::DEFAULT});
    // An avatar picture needs no manifest, so boar is unaffected.
    EXPECT_EQ(u.choose("boar"), Choice{"assets/ui/kit/pet_avatar_boar.png"});
    EXPECT_EQ(reads[PetPortraitUtil::MANIFEST], 1);
    EXPECT_EQ(logs.count("sprite manifest"), 1u);
  }
  // Without the default picture, the ghost.
  files.erase(PetPortraitUtil::DEFAULT);
  // The last pass left the manifest erased, so crab goes straight past the sheets to the fallback
  // pictures.
  PetPortraitUtil u = util();
  EXPECT_EQ(u.choose("crab"), Choice{PetPortraitUtil::GHOST});
}

}  // namespace
}  // namespace client
