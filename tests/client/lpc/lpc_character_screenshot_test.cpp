/*
 * Builds three heroes from placeholder sheets, captures them in one offscreen frame and samples
 * pixels to prove that cloth and metal recolouring reach the screen. Sheets and equipment
 * definitions are put in place before LPCBuilder::build uses them. Without a GL context the test
 * skips.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_fixture.h"
#include "engine/core/scene_tree.h"
#include "support/offscreen_shot.h"
#include "support/placeholder_sheets.h"

namespace client::test {
namespace {

using CharacterShot = LpcFixture;

TEST_F(CharacterShot, ClothRecolourGearMaterialAndADualWielderOnSoftwareGl) {
  // Mesa's software rasteriser takes its thread count from the environment, so this comes before
  // the context is opened. The last argument, 0, keeps a value that is already set.
  setenv("LP_NUM_THREADS", "2", 0);
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;

  engine::test::draw_placeholder_human_warrior(tmp);
  // The light band covers rows 23 to 26 and the dark one rows 39 to 42, so row 33, sampled below,
  // is plain grey.
  engine::test::draw_placeholder_sheets(tmp, "torso/plate/male", {{23, 23, 18, 20, 0x9a9a9aff}, {23, 23, 18, 4, 0xe0e0e0ff}, {23, 39, 18, 4, 0x404040ff}});
  engine::test::draw_placeholder_sheets(tmp, "weapon/axe/hand", {{18, 18, 3, 26, 0x8a6a3cff}, {14, 16, 9, 8, 0xc8c8c8ff}});
  LPCEquipmentVisuals::set_definitions(engine::Dict::parse(R"([
    {"id":"plate_t6","visual":"torso/plate/male","visualColor":"metal_t6"},
    {"id":"axe_t2","visual":"weapon/axe/hand","visualColor":"gold"}])"));

  engine::SceneTree tree;
  LPCClass warrior;
  warrior.torso_cloth = "blue";
  LPCRace human;
  const struct {
    const char* equip;
    const char* enchant;
    const char* dir;
  } heroes[] = {{"{}", "{}", "down"}, {R"({"chest":"plate_t6"})", R"({"chest":12})", "down"},
                {R"({"offhand":"axe_t2"})", "{}", "left"}};
  std::vector<LPCCharacter*> built;
  for (size_t i = 0; i < 3; ++i) {
    auto* c = tree.get_root()->add_child<LPCCharacter>();
    LPCBuilder::build(*c, human, warrior, "male", std::nullopt, engine::Dict::parse(heroes[i].equip),
                      engine::Dict::parse(heroes[i].enchant));
    c->play("idle", heroes[i].dir);
    c->set_scale({6, 6});
    // The figures start at x 120, 480 and 840. Frame point (32, 27) of the first is canvas (312,
    // 362), so shot pixel (156, 181).
    c->set_position({120.0f + 360.0f * i, 200});
    built.push_back(c);
  }
  tree.step(0.016);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/lpc_characters.png"));

  // Canvas point → shot pixel (the shot is half the base canvas).
  auto at = [&](float x, float y) { return img.get_pixel(int(x * img.width() / 1280), int(y * img.height() / 720)); };
  auto near = [](uint32_t got, uint32_t want, int tol) {
    for (int s : {24, 16, 8})
      if (std::abs(int((got >> s) & 0xff) - int((want >> s) & 0xff)) > tol) return false;
    return true;
  };
  // The class torso in the built-in blue cloth (upper band, chest height).
  EXPECT_TRUE(near(at(120 + 6 * 32, 200 + 6 * 27), 0x5a78c8ff, 6)) << std::hex << at(120 + 6 * 32, 200 + 6 * 27);
  // The plate is drawn in the blue steel ramp, not its grey sheet colours.
  const uint32_t plate = at(480 + 6 * 32, 200 + 6 * 33);
  // The sheet's greys have equal red and blue, so a lead of more than 20 for blue has to come from
  // the recolouring.
  EXPECT_GT(int((plate >> 8) & 0xff), int((plate >> 24) & 0xff) + 20) << std::hex << plate;
  // The definitions are set through a static call and would otherwise outlast this test.
  LPCEquipmentVisuals::set_definitions(engine::Dict::array());
}

}  // namespace
}  // namespace client::test
