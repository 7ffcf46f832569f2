// The skill road end to end: the real client against the stand-in game
// server over loopback. The meteor's slot opens the ground reticle, the
// mouse aims it in and out of range, Escape closes it, a click out of range
// is refused with the reticle left open, and a click in range sends the
// skill with its aimed point.
#include <cmath>

#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/hud/ability_bar.h"
#include "client/player/player.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class CombatRun : public HudRun {
 protected:
  SkillFeedback* feedback() const { return dynamic_cast<SkillFeedback*>(engine::services::get<SkillFeedbackFace>()); }
  Vector2i window_px(Vector2 at) const {
    const Vector2 p = screen->app().viewport().world_to_screen(at);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
  std::vector<engine::Dict> uses() const {
    std::vector<engine::Dict> out;
    for (const engine::Dict& m : game->server.received())
      if (engine::get_str(m, "type") == "use_skill") out.push_back(m);
    return out;
  }
};

TEST_F(CombatRun, TheMeteorIsAimedWithTheReticleAndSentWithItsPoint) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  SkillFeedback* fb = feedback();
  ASSERT_NE(fb, nullptr);
  ASSERT_TRUE(frames_until([&] { return fb->skills().count("meteor_ultimate") > 0; }));
  settle(10);
  Player* hero = world()->player();
  ASSERT_NE(hero, nullptr);

  // The meteor's slot (the fourth) opens the reticle; Escape closes it.
  AbilityBar* bar = dynamic_cast<AbilityBar*>(world()->find_child(AbilityBar::NODE_NAME, true));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(frames_until([&] { return bar->slot(3)->ability().has_value(); }));
  ASSERT_EQ(bar->slot(3)->ability()->id, "meteor_ultimate");
  screen->click(*bar->slot(3));
  ASSERT_TRUE(frames_until([&] { return fb->is_targeting(); }, 5));
  screen->escape();
  ASSERT_TRUE(frames_until([&] { return !fb->is_targeting(); }, 5));
  EXPECT_TRUE(uses().empty());

  screen->click(*bar->slot(3));
  ASSERT_TRUE(frames_until([&] { return fb->is_targeting(); }, 5));
  const Vector2 home = hero->get_global_position();
  const Vector2 near = home + Vector2{150, 60};
  screen->hover(window_px(near));
  settle(6);
  EXPECT_FALSE(fb->reticle()->out_of_range);
  shot_and_compare("vfx_reticle_1280x720");
  const Vector2 far = home + Vector2{-360, 40};
  screen->hover(window_px(far));
  settle(6);
  EXPECT_TRUE(fb->reticle()->out_of_range);
  shot_and_compare("vfx_reticle_out_of_range");

  // Out of range: refused, the reticle stays for another click.
  screen->click_at(window_px(far));
  settle(4);
  EXPECT_TRUE(fb->is_targeting());
  EXPECT_TRUE(uses().empty());
  // In range: the reticle closes and the skill goes with the point.
  screen->click_at(window_px(near));
  ASSERT_TRUE(frames_until([&] { return !uses().empty(); }, 10));
  EXPECT_FALSE(fb->is_targeting());
  const engine::Dict sent = uses().front();
  EXPECT_EQ(engine::get_str(sent, "skillId"), "meteor_ultimate");
  EXPECT_NEAR(engine::get_float(sent, "targetX"), near.x, 2.0);
  EXPECT_NEAR(engine::get_float(sent, "targetY"), near.y, 2.0);
}

}  // namespace
}  // namespace client::test
