// Where the skill effect preview stands: a mobility skill moves the hero
// while the view stays; outside the main scene it warns and carries on; a
// class that matches nothing leaves an empty list.
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"
#include "skill_preview_fixture.h"

namespace client::dev::test {
namespace {

TEST_F(SkillPreviewScreen, AMobilitySkillMovesTheHeroWhileTheViewStays) {
  SkillVfxPreview* p = show({"--ids=fireball,mage_blink"});
  ASSERT_EQ(p->list(), (std::vector<std::string>{"fireball", "mage_blink"}));
  // Right moves the selection from fireball to mage_blink, so the Space that follows casts the
  // blink.
  screen->key(SDLK_RIGHT);
  screen->key(' ');
  Player* hero = p->get_player();
  engine::Camera2D* cam = hero->camera();
  for (int i = 0; i < 40; ++i) {
    screen->frames(1, 1.0 / 60);
    // The sum of hero and camera x is where the view stands, so the camera's offset has to grow by
    // as much as the hero moves back. It is checked on each frame, as a camera corrected only at
    // the end would show a jump.
    EXPECT_NEAR(hero->get_position().x + cam->get_position().x, 60, 1e-3) << "the view stays still, frame " << i;
  }
  // The end values give the same sum: -42.5 + 102.5 = 60.
  EXPECT_NEAR(hero->get_position().x, -42.5f, 1e-3);
  EXPECT_NEAR(hero->get_position().y, 0, 1e-3);
  EXPECT_NEAR(cam->get_position().x, 102.5f, 1e-3);
}

TEST_F(SkillPreviewScreen, OutsideTheMainSceneItWarnsAndCarriesOn) {
  engine::LogCapture logs;
  screen->tree().change_scene_to_node(std::make_unique<engine::Node2D>("Elsewhere"));
  // Gives the scene change a frame before current_scene() is asked for the new node.
  screen->frames(1);
  auto* p = screen->tree().current_scene()->add_child(std::make_unique<SkillVfxPreview>(debug::DevSwitches(std::vector<std::string>{})));
  screen->frames(2);
  EXPECT_EQ(logs.count(preview::NOT_MAIN), 1u) << logs.joined();
  EXPECT_EQ(p->list().size(), 3u);
  EXPECT_NE(p->get_player(), nullptr);
}

TEST_F(SkillPreviewScreen, AClassThatMatchesNothingLeavesAnEmptyList) {
  SkillVfxPreview* p = show({"--class=bogus", "--auto"});
  EXPECT_TRUE(p->list().empty());
  EXPECT_EQ(p->hero_class(), "mage");
  EXPECT_EQ(p->label()->get_text().substr(0, 5), "[0/0]");
  for (int k : {int(' '), int(SDLK_RIGHT), int(SDLK_LEFT), int('e')}) screen->key(k);
  // 3 s of simulated time, longer than the 1.8 s between automatic casts, so --auto had its chance
  // to fire on the empty list.
  screen->frames(30, 0.1);
  EXPECT_TRUE(casts.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace client::dev::test
