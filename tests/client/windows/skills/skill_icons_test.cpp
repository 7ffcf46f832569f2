#include "client/windows/skills/skill_icons.h"

#include <gtest/gtest.h>

#include "client/windows/skills/skill_icon_frame.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

class SkillIconsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine::vfs::init(data.path())); }
  void TearDown() override { engine::vfs::deinit(); }
  void put_icon(const std::string& key, int side, uint32_t rgba = 0x336699ffu) {
    const std::string path = std::string(SkillIcons::DIR) + key + ".png";
    engine::Image img(side, side, rgba);
    ASSERT_TRUE(data.put(path, ""));
    ASSERT_TRUE(img.save_png(data.file(path)));
  }
  engine::test::ScopedTempDir data{"quintarra-skill-icons"};
  engine::SceneTree tree;  // the cache is the tree's
};

TEST_F(SkillIconsTest, TheIdBeatsTheKeyAndEveryAnswerIsCachedMissesToo) {
  put_icon("firebolt", 64, 0xff0000ffu);
  put_icon("shared_art", 64, 0x00ff00ffu);
  const int start = SkillIcons::loads();
  struct Case {
    const char* name;
    const char* id;
    const char* key;
    const char* path;  // "" for the placeholder, "-" for nothing
  };
  const Case cases[] = {
      {"the id's own file wins over the key's", "firebolt", "shared_art", "assets/ui/skills/firebolt.png"},
      {"the key's file when the id has none", "frost", "shared_art", "assets/ui/skills/shared_art.png"},
      {"neither: the placeholder", "storm", "nothing_here", ""},
      {"an empty id with a missing key: nothing", "", "nothing_here", "-"},
      {"an empty id with a key's file", "", "shared_art", "assets/ui/skills/shared_art.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tex = SkillIcons::get_texture(c.id, c.key);
    if (std::string(c.path) == "-") {
      EXPECT_EQ(tex, nullptr);
      continue;
    }
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(SkillIcons::get_texture(c.id, c.key), tex) << "the same image again";
    EXPECT_EQ(SkillIcons::is_fallback(*tex), std::string(c.path).empty());
    if (*c.path) EXPECT_EQ(tex->path(), c.path);
  }
  // Each key was read once; a miss is not read again, not even once the file exists.
  const int loads = SkillIcons::loads();
  put_icon("storm", 64);
  EXPECT_TRUE(SkillIcons::is_fallback(*SkillIcons::get_texture("storm", "nothing_here")));
  EXPECT_EQ(SkillIcons::loads(), loads);
  EXPECT_EQ(loads - start, 5) << "firebolt, frost, shared_art, storm, nothing_here";
}

TEST_F(SkillIconsTest, OnlyPlainNamesBecomeFileNames) {
  put_icon("ok.name-1_x", 64);
  struct Case {
    const char* key;
    bool plain;
  };
  const Case cases[] = {{"ok.name-1_x", true}, {"Fire_Bolt2", true},  {"../secret", false}, {"a/b", false},
                        {"a\\b", false},       {"a..b", false},       {"", false},          {"/etc/passwd", false},
                        {"semi;colon", false}, {"espaço", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SkillIcons::plain_key(c.key), c.plain);
  }
  const int before = SkillIcons::loads();
  // A key that is no plain name is a miss without a look at any file.
  auto tex = SkillIcons::get_texture("x_skill", "../ui/skills/ok.name-1_x");
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(SkillIcons::is_fallback(*tex));
  EXPECT_EQ(SkillIcons::loads(), before + 1) << "only the id was looked for";
  EXPECT_FALSE(SkillIcons::is_fallback(*SkillIcons::get_texture("ok.name-1_x")));
}

// A framed 72 × 72 icon: a white line at x = 3 and a tan edge at x = 2, a
// mark in the lower right corner, its mirror in the lower left.
engine::Image framed() {
  engine::Image img(72, 72, 0x202020ffu);
  for (int y = 0; y < 72; ++y) {
    img.set_pixel(2, y, 0xc8a8a0ffu);  // tan: 200, 168
    img.set_pixel(3, y, 0xfcfcfcffu);
  }
  img.set_pixel(60, 60, 0xff00ffffu);  // the mark
  img.set_pixel(11, 60, 0x00ff00ffu);  // what covers it
  return img;
}

TEST_F(SkillIconsTest, CleanCutsFramedIconsAndLeavesOthers) {
  struct Case {
    const char* name;
    engine::Image img;
    int side;
  };
  engine::Image plain72(72, 72, 0x123456ffu);
  const Case cases[] = {{"framed 72 becomes 64", framed(), 64},
                        {"unframed 72 kept", plain72, 72},
                        {"64 untouched", engine::Image(64, 64, 0x654321ffu), 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Image out = SkillIcons::clean(c.img);
    EXPECT_EQ(out.width(), c.side);
    EXPECT_EQ(out.height(), c.side);
  }
  const engine::Image out = SkillIcons::clean(framed());
  EXPECT_EQ(out.get_pixel(60 - 4, 60 - 4), 0x00ff00ffu) << "the mark covered by its mirror";
  EXPECT_EQ(out.get_pixel(0, 0), framed().get_pixel(4, 4)) << "the frame cut off";
  EXPECT_EQ(SkillIcons::clean(plain72).get_pixel(3, 36), 0x123456ffu);
  // A framed file comes out clean.
  const std::string path = std::string(SkillIcons::DIR) + "framed.png";
  ASSERT_TRUE(data.put(path, ""));
  ASSERT_TRUE(framed().save_png(data.file(path)));
  EXPECT_EQ(SkillIcons::get_texture("framed")->size(), engine::Vector2(64, 64));
}

TEST_F(SkillIconsTest, PlaceholdersAreStableAndShapedByTheId) {
  const engine::Image a = SkillIcons::placeholder("mage_fireball");
  EXPECT_EQ(a.width(), 72);
  EXPECT_EQ(a.get_pixel(10, 10), SkillIcons::placeholder("mage_fireball").get_pixel(10, 10));
  EXPECT_EQ(SkillIcons::fallback("mage_fireball"), SkillIcons::fallback("mage_fireball")) << "painted once";
  EXPECT_EQ(SkillIcons::fallback("mage_fireball")->identity(), "fb2:mage_fireball");
  EXPECT_EQ(SkillIcons::hash("abc"), 0x1a47e90bu) << "FNV-1a, the same on every machine";
  // Arrows: the point is on the right for a dash, on the left for a retreat.
  struct Arrow {
    const char* id;
    bool right;
  };
  for (const Arrow& c : {Arrow{"warrior_dash", true}, Arrow{"rogue_retreat", false}, Arrow{"archer_leap_back", false}}) {
    SCOPED_TRACE(c.id);
    const engine::Image img = SkillIcons::placeholder(c.id);
    const uint32_t dark = img.get_pixel(36, 10);
    // (35.5 + 15, 35.5 + 6) sits in the right head only; its mirror in the left.
    const bool right_head = img.get_pixel(51, 42) != dark, left_head = img.get_pixel(20, 42) != dark;
    EXPECT_EQ(right_head, c.right);
    EXPECT_EQ(left_head, !c.right);
  }
  // Class hues from the table; other classes from the hash.
  EXPECT_FLOAT_EQ(SkillIcons::base_hue("mage", 7), 0.62f);
  EXPECT_FLOAT_EQ(SkillIcons::base_hue("lancer", 7), 0.5f);
  EXPECT_FLOAT_EQ(SkillIcons::base_hue("pirate", 142), 0.42f);
}

}  // namespace
}  // namespace client
