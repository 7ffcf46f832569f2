// The staff levels' table and their shared, quality-driven name materials.
#include "client/ui_kit/staff_tag.h"

#include <gtest/gtest.h>

#include "engine/render/material.h"

namespace client {
namespace {

// Levels are held to 0 through 3, so -1 acts as 0 and 7 as 3. text() and hex() receive the raw
// level here, so they must cope with out-of-range values without the caller clamping first. Level
// 0 has an empty tag, white and no icon.
TEST(StaffTags, TheTableByClampedLevel) {
  struct Case {
    int level, clamped;
    const char* text;
    const char* hex;
  } cases[] = {{-1, 0, "", "ffffff"}, {0, 0, "", "ffffff"}, {1, 1, "[CM]", "38e0c0"},
               {2, 2, "[GM]", "ffc43a"}, {3, 3, "[ADM]", "ff3a5c"}, {7, 3, "[ADM]", "ff3a5c"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(StaffTags::clamp_tag(c.level), c.clamped);
    EXPECT_EQ(StaffTags::text(c.level), c.text);
    EXPECT_EQ(StaffTags::hex(c.level), c.hex);
  }
  EXPECT_EQ(StaffTags::icon(0), nullptr);
}

TEST(StaffTags, OneMaterialPerLevelFollowingTheQuality) {
  StaffTags tags;
  EXPECT_EQ(tags.material(0), nullptr);
  auto gm = tags.material(2);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(tags.material(2), gm) << "shared by every label of the level";
  EXPECT_EQ(gm->shader_path(), StaffTags::SHADER);
  // std::get throws when the variant holds another type, so these lines pin each uniform's type as
  // well as its value.
  EXPECT_EQ(std::get<int>(*gm->uniform("mode")), 1);
  EXPECT_EQ(std::get<engine::Color>(*gm->uniform("glow_color")), engine::Color::hex(0xfff2b0ff));
  EXPECT_FLOAT_EQ(std::get<float>(*gm->uniform("speed")), 0.7f);
  EXPECT_FLOAT_EQ(std::get<float>(*gm->uniform("animated")), 1.0f);
  tags.set_animated(false);
  EXPECT_FLOAT_EQ(std::get<float>(*gm->uniform("animated")), 0.0f) << "materials made before follow";
  // Level 3 is first requested after the switch, so the setting must be remembered and not just
  // pushed to existing materials.
  EXPECT_FLOAT_EQ(std::get<float>(*tags.material(3)->uniform("animated")), 0.0f) << "and so do later ones";
}

}  // namespace
}  // namespace client
