// Reference images: which tests a rewrite reaches, and the picture a
// mismatch leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/image.h"
#include "support/offscreen_shot.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace engine::test {
namespace {

// A table of settings and test names pins what update_wanted selects; the second test then saves a
// reference, alters a copy and reads back the files that the failed comparison writes.
TEST(ReferenceUpdate, PatternsChooseTheTests) {
  struct Case {
    const char* setting;
    const char* test;
    bool wanted;
  };
  // A pattern must match the full name from its start, so WorldScene* refuses
  // HudRun.WorldSceneShot. Colons separate alternatives, and one match is enough.
  const Case cases[] = {
      {nullptr, "WorldScene.Hud", false},
      {"", "WorldScene.Hud", false},
      {"0", "WorldScene.Hud", false},
      {"1", "WorldScene.Hud", true},
      {"WorldScene*", "WorldScene.Hud", true},
      {"WorldScene*", "HudRun.WorldSceneShot", false},
      {"*.Shot*", "Phone/HudRun.Shots/1", true},
      {"Login.*:WorldScene.Hud", "WorldScene.Hud", true},
      {"Login.*:WorldScene.Hud", "WorldScene.Map", false},
      {":", "WorldScene.Hud", false},
      {"WorldScene.Hud", "WorldScene.Hud", true},
  };
  for (const Case& c : cases) {
    // A std::string cannot be built from a null pointer, so the unset case gets a label.
    SCOPED_TRACE(std::string(c.setting ? c.setting : "(unset)") + " / " + c.test);
    EXPECT_EQ(update_wanted(c.setting, c.test), c.wanted);
  }
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string read(const std::string& path) {
  std::string bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

TEST(ReferenceUpdate, AMismatchLeavesTheShotAndItsDifference) {
  // The name is spelled out by hand and must follow any renaming of this test.
  if (update_wanted(std::getenv("QUINTARRA_UPDATE_REFERENCES"),
                    "ReferenceUpdate.AMismatchLeavesTheShotAndItsDifference"))
    GTEST_SKIP() << "rewriting references";
  ScopedTempDir tmp;
  const std::string ref_path = tmp.path() + "/reference_diff_probe.png";
  Image ref(40, 20, 0x306090ff);
  ASSERT_TRUE(ref.save_png(ref_path));
  Image shot = ref;
  // The block covers x 10 to 29 and y 5 to 14, so (12, 7) lies inside it and (2, 2) outside.
  for (int y = 5; y < 15; ++y)
    for (int x = 10; x < 30; ++x) shot.set_pixel(x, y, 0xffffffff);

  std::string why;
  EXPECT_TRUE(matches_reference(ref, ref_path, &why)) << why;
  ASSERT_FALSE(matches_reference(shot, ref_path, &why));
  const std::string diff_path = OffscreenShot::output_dir() + "/reference_diff_probe.diff.png";
  EXPECT_NE(why.find(diff_path), std::string::npos) << why;
  auto diff = Image::decode(read(diff_path), diff_path);
  ASSERT_TRUE(diff);
  EXPECT_EQ(diff->get_pixel(12, 7), 0xff0000ffu) << "a differing pixel is red";
  // Each colour channel is a third of the reference's: 0x30, 0x60, 0x90 become 0x10, 0x20, 0x30,
  // with alpha still 0xff.
  EXPECT_EQ(diff->get_pixel(2, 2), 0x102030ffu) << "the rest is the dimmed reference";
  EXPECT_TRUE(std::filesystem::exists(OffscreenShot::output_dir() + "/reference_diff_probe.actual.png"));
  // These lie in the shared output directory, outside tmp, so they are removed by hand; a failed
  // ASSERT above returns first and leaves them.
  std::filesystem::remove(diff_path);
  std::filesystem::remove(OffscreenShot::output_dir() + "/reference_diff_probe.actual.png");
}

}  // namespace
}  // namespace engine::test
