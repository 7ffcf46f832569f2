// The skill road end to end: the real client against the stand-in game
// server over loopback. The meteor's slot opens the ground reticle, the
// mouse aims it in and out of range, Escape closes it, a click out of range
// is refused with the reticle left open, and a click in range sends the
// skill with its aimed point.
#include <algorithm>
#include <cmath>

#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/player/player.h"
#include "client/vfx/cast_tag.h"
#include "client/windows/skills/skill_icons.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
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
  // A notice the hub logged (the system lines of the chat).
  bool noticed(const std::string& text) const { return std::find(notices.begin(), notices.end(), text) != notices.end(); }
  std::string shown() const {
    std::string out = "notices:";
    for (const std::string& n : notices) out += " [" + n + "]";
    return out;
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

// The number keys cast at the target with the desktop chat open beside the
// world, as it starts; a cast the client refuses and one the server refuses
// each say why, and a refused one sends nothing.
TEST_F(CombatRun, NumberKeysCastAtTheTargetAndARefusalSaysWhy) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(world()->chat_window(), nullptr);
  ASSERT_FALSE(world()->chat_window()->chat_minimized());
  AbilityBar* bar = dynamic_cast<AbilityBar*>(world()->find_child(AbilityBar::NODE_NAME, true));
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(frames_until([&] { return bar->slot(0)->ability().has_value() && bar->slot(1)->ability().has_value(); }));
  MonsterManager* monsters = world()->monster_manager();
  ASSERT_TRUE(frames_until([&] { return !monsters->get_all().empty(); }));
  settle(10);
  const Vector2 home = world()->player()->get_global_position();
  std::string nearest;
  float best = 1e9f;
  for (MonsterEntity* m : monsters->get_all())
    if (const float d = m->get_global_position().distance_to(home); d < best) {
      best = d;
      nearest = m->id;
    }
  monsters->set_target(nearest);
  settle(5);

  screen->key('1');
  ASSERT_TRUE(frames_until([&] { return !uses().empty(); }, 10)) << "key 1 cast nothing";
  EXPECT_EQ(engine::get_str(uses().back(), "skillId"), bar->slot(0)->ability()->id);

  // No mana left, past the shared cooldown: the second skill is refused
  // here, with its reason.
  settle(60);
  const size_t sent = uses().size();
  hub()->current_mana = 0;
  screen->key('2');
  settle(10);
  EXPECT_EQ(uses().size(), sent) << "a cast without mana went out";
  EXPECT_TRUE(frames_until([&] { return noticed("Mana insuficiente"); }, 5)) << shown();

  // The server's refusal shows its text.
  settle(60);
  game->send({{"type", "skill_error"}, {"skillId", bar->slot(0)->ability()->id}, {"reason", "Alvo inválido"}});
  EXPECT_TRUE(frames_until([&] { return noticed("Skill falhou: Alvo inválido"); }, 10)) << shown();
}

// A fight as the server reports it: other players' casts with their tags
// (capped), the hero's hits with numbers, a projectile skill, a monster's
// wind-up with its locked bar; then the screen pulse mid-way.
TEST_F(CombatRun, AFightShowsTagsNumbersAndAMonstersLockedWindUp) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  SkillFeedback* fb = feedback();
  ASSERT_NE(fb, nullptr);
  ASSERT_TRUE(frames_until([&] { return fb->skills().count("firebolt") > 0; }));
  MonsterManager* monsters = world()->monster_manager();
  ASSERT_TRUE(frames_until([&] { return !monsters->get_all().empty(); }));
  settle(10);
  // The monster nearest the hero, on screen.
  const Vector2 home = world()->player()->get_global_position();
  std::string wolf;
  float best = 1e9f;
  for (MonsterEntity* m : monsters->get_all())
    if (const float d = m->get_global_position().distance_to(home); d < best) {
      best = d;
      wolf = m->id;
    }
  ASSERT_LT(best, 400.0f);
  auto send = [&](const char* type, engine::Dict body) {
    body["type"] = type;
    game->send(body);
  };
  send("mob_cast_start", {{"mobId", wolf}, {"name", "Uivo Sombrio"}, {"castMs", 4000}, {"element", "shadow"}});
  send("mob_cast_lock", {{"mobId", wolf}});
  for (const char* user : {"marta", "bruno"})
    send("unit_cast", {{"username", user}, {"skillId", "frost_bolt"}, {"castMs", 2500}});
  send("skill_used", {{"skillId", "firebolt"}, {"targetId", wolf}, {"damage", 37}, {"targetMaxHp", 300}});
  settle(20);
  send("skill_used", {{"skillId", "frost_bolt"}, {"targetId", wolf}, {"damage", 64}, {"isCrit", true},
                      {"targetMaxHp", 300}});
  settle(12);
  EXPECT_GE(fb->live_tags(), 3) << "the wolf's bar and the two players' casts";
  // The players' tags carry their skills' icons, the wolf's none; without the
  // fetched set no file fits, so each is its skill's generated glyph.
  int with_icon = 0;
  for (engine::Node* n : fb->layer()->find_children_of<CastTag>(false))
    if (auto* tag = dynamic_cast<CastTag*>(n); tag && !tag->is_queued_for_deletion() && tag->icon()) {
      SCOPED_TRACE(tag->label());
      ++with_icon;
      EXPECT_TRUE(SkillIcons::is_fallback(*tag->icon()));
    }
  EXPECT_EQ(with_icon, fb->live_tags() - 1) << "all but the wolf's";
  shot_and_compare("vfx_fight_1280x720");
  fb->pulse(1.0, engine::Color(1.0f, 0.6f, 0.3f));
  settle(2);
  shot_and_compare("vfx_screen_pulse");
}

}  // namespace
}  // namespace client::test
