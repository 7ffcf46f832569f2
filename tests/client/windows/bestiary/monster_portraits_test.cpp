/*
 * Runs the portrait cutter against an in-memory reader, so the manifest and the sprite bytes come
 * from a map and not from disk. A lookup reads the manifest, then the sprite it names, cuts a
 * square around the opaque pixels of the idle frame and keeps the result. The reader logs the
 * paths it is asked for, and that log is how the tests tell a cached answer from a new read.
 */
#include "client/windows/bestiary/monster_portraits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::Image;

// save_png writes to a path, so the bytes take a detour through a temporary file. They are copied
// into the returned string before dir goes out of scope.
std::string png_bytes(const Image& img) {
  engine::test::ScopedTempDir dir;
  const std::string path = dir.file("x.png");
  EXPECT_TRUE(img.save_png(path));
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A 2-frame sheet of 32 px frames: frame 0 holds an opaque 6 x 10 block at
// (10, 4); frame 1 is filled, so a cut that strays into it shows.
Image sheet() {
  Image img(64, 32);
  img.fill_rect(10, 4, 6, 10, 0xff0000ff);
  img.fill_rect(32, 0, 32, 32, 0x00ff00ff);
  return img;
}

struct Files {
  std::map<std::string, std::string> files;
  std::vector<std::string> asked;
  // The lambda holds this, so the Files object has to outlive the portraits and stay at its
  // address. The path is logged before the lookup, which makes misses count as reads too.
  MonsterPortraits::Reader reader() {
    return [this](const std::string& path) -> std::optional<std::string> {
      asked.push_back(path);
      auto it = files.find(path);
      return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }
};

TEST(MonsterPortraits, CutsTheIdleFrameToASquareAndCachesPerKey) {
  Files f;
  // Apart from wolf, each entry fails in its own way: blank has no opaque pixel, walker has no
  // Idle animation, escape climbs out of its folder, and gone names a file the map lacks.
  f.files[MonsterPortraits::MANIFEST] = R"({"entries": {
    "wolf": {"anims": {"Idle": {"file": "Idle/wolf_Idle_full.png"}}, "frame_size": 32},
    "blank": {"anims": {"Idle": {"file": "blank.png"}}, "frame_size": 32},
    "walker": {"anims": {"Walk": {"file": "w.png"}}},
    "escape": {"anims": {"Idle": {"file": "../../secret.png"}}},
    "gone": {"anims": {"Idle": {"file": "missing.png"}}}}})";
  f.files["assets/monsters/sprites/wolf/Idle/wolf_Idle_full.png"] = png_bytes(sheet());
  f.files["assets/monsters/sprites/blank/blank.png"] = png_bytes(Image(32, 32));
  MonsterPortraits p(f.reader());
  const Image* wolf = p.image("wolf");
  ASSERT_TRUE(wolf);
  // side max(6, 10) + 2 = 12, centred on (13, 9): x 7..19, y 3..15.
  EXPECT_EQ(wolf->width(), 12);
  EXPECT_EQ(wolf->height(), 12);
  // The cut starts at (7, 3) of the frame, so the block's corner at (10, 4) lands on (3, 1) and
  // the pixel to its left is still transparent.
  EXPECT_EQ(wolf->get_pixel(3, 1), 0xff0000ffu);
  EXPECT_EQ(wolf->get_pixel(2, 1), 0u);
  for (const char* key : {"", "blank", "walker", "escape", "gone", "unknown", "../wolf", "wo/lf"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(p.image(key), nullptr);
  }
  const size_t asked = f.asked.size();
  EXPECT_EQ(p.image("wolf"), wolf);
  EXPECT_EQ(p.image("gone"), nullptr);
  EXPECT_EQ(f.asked.size(), asked) << "cached results, misses included";
  EXPECT_EQ(p.manifest_reads(), 1);
  // The escaping path must be refused before the reader sees it; a null result alone would not
  // prove that.
  for (const std::string& path : f.asked) EXPECT_EQ(path.find(".."), std::string::npos) << path;
}

TEST(MonsterPortraits, CutClipsAtTheFrameEdge) {
  struct Case {
    const char* name;
    int x, y, w, h;
    int out_w, out_h;
  };
  const std::vector<Case> cases = {
      {"corner", 0, 0, 4, 4, 5, 5},          // side 6 centred on (2, 2): -1..5 clipped to 0..5
      {"wide", 2, 10, 20, 4, 22, 22},        // side 22 centred on (12, 12): 1..23
      {"one pixel", 31, 31, 1, 1, 2, 2},     // side 3 centred on (31, 31): 30..33 clipped to 30..32
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image frame(32, 32);
    frame.fill_rect(c.x, c.y, c.w, c.h, 0xffffffff);
    const auto cut = MonsterPortraits::cut(frame);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), c.out_w);
    EXPECT_EQ(cut->height(), c.out_h);
  }
  // With no opaque pixel there is nothing to centre on, so the cut is empty.
  EXPECT_FALSE(MonsterPortraits::cut(Image(8, 8)));
}

TEST(MonsterPortraits, MissingManifestGivesNoPortraitsAndIsReadOnce) {
  Files f;
  MonsterPortraits p(f.reader());
  EXPECT_EQ(p.image("wolf"), nullptr);
  EXPECT_EQ(p.image("bear"), nullptr);
  // Two different keys cause one read, so a failed manifest load is remembered as well.
  EXPECT_EQ(f.asked, std::vector<std::string>{MonsterPortraits::MANIFEST});
}

}  // namespace
}  // namespace client
