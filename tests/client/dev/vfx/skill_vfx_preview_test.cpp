// The skill effect preview against the real combat-feedback hub in the real
// window: the stage, the label, and Right, Space, A, T, E and M pressed as
// keys through the app's event path.
#include <gtest/gtest.h>

#include <SDL.h>
#include <functional>

#include "client/debug/dev_tools.h"
#include "client/dev/register_dev_scenes.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_db.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "client/lpc/lpc_registry.h"
#include "skill_preview_fixture.h"

// The casts are read through the engine's compiled readers: a record
// compared or printed by GoogleTest would instantiate nlohmann's writer here.
namespace client::dev::test {
namespace {

template <class T>
void each_below(engine::Node* n, const std::function<void(T*)>& visit) {
  for (engine::Node* c : n->get_children()) {
    if (auto* t = dynamic_cast<T*>(c)) visit(t);
    each_below<T>(c, visit);
  }
}

TEST_F(SkillPreviewScreen, KeysPlayTheListAgainstTheRealHub) {
  engine::SceneRegistry registry;
  debug::DevTools tools;
  register_dev_scenes(registry, tools);
  ASSERT_TRUE(registry.has(SKILL_VFX_PREVIEW_SCENE));
  SkillVfxPreview* p = show({});
  ASSERT_EQ(p->list(), (std::vector<std::string>{"fireball", "war_cry", "mage_blink"}));
  EXPECT_EQ(p->get_name(), "SkillVfxPreview");
  EXPECT_EQ(session->player_name, skills::HERO_NAME);
  ASSERT_NE(p->get_player(), nullptr);
  EXPECT_EQ(hub->player(), p->get_player()) << "the hub finds the hero";
  ASSERT_NE(p->monsters(), nullptr);
  EXPECT_EQ(p->monsters()->target_id(), "m1");
  EXPECT_EQ(p->label()->get_text(),
            std::string("[1/3] fireball  (magic / fire)  -> template ") +
                VfxDb::resolve(json(R"({"id": "fireball", "category": "magic", "element": "fire",
                                               "name": "Bola de Fogo", "class": "mage"})")).name +
                "   classe mage\n" + skills::KEYS_LINE);

  // Space on the fireball: its echo, as the server sends it.
  screen->key(' ');
  screen->frames(5);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(engine::get_str(casts[0], "skillId"), "fireball");
  EXPECT_EQ(engine::get_str(casts[0], "targetName"), "Goblin");
  const engine::Image flight = screen->shot("skill_vfx_preview_1280x720");
  EXPECT_TRUE(engine::test::shows_text(flight, {0, 0, 700, 50})) << "the label";
  int fx = 0;
  if (engine::Node* layer = p->get_node_or_null(SkillFeedback::LAYER_NAME)) fx = layer->get_child_count();
  EXPECT_GT(fx, 0) << "the hub played the effect on its layer";

  // Right, then Space on the buff: no target fields.
  screen->key(SDLK_RIGHT);
  screen->key(' ');
  screen->frames(2);
  ASSERT_EQ(casts.size(), 2u);
  EXPECT_EQ(engine::get_str(casts[1], "buffName"), "Grito");
  EXPECT_TRUE(casts[1]["buffDurationMs"] == 5000) << engine::to_compact(casts[1]);
  EXPECT_FALSE(casts[1].contains("targetName"));
  EXPECT_EQ(p->label()->get_text().substr(0, 14), "[2/3] war_cry ");

  // E: the skill error of the selected skill.
  screen->key('e');
  screen->frames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (std::pair<std::string, std::string>{"war_cry", "Mana insuficiente"}));

  // A: auto plays the next skill at once, then every 1.8 s; off keeps the countdown.
  screen->key('a');
  screen->frames(1);
  EXPECT_TRUE(p->auto_on());
  ASSERT_EQ(casts.size(), 3u);
  EXPECT_EQ(engine::get_str(casts[2], "skillId"), "mage_blink");
  screen->frames(54, 1.0 / 30);  // 1.8 s
  EXPECT_EQ(casts.size(), 4u);
  EXPECT_EQ(engine::get_str(casts[3], "skillId"), "fireball") << "wrapped";
  screen->key('a');
  screen->frames(1);
  const double kept = p->auto_countdown();
  screen->frames(30, 1.0 / 30);
  EXPECT_EQ(casts.size(), 4u);
  EXPECT_DOUBLE_EQ(p->auto_countdown(), kept);

  // T: the next class; the monsters stay, "m1" stays targeted.
  Player* before = p->get_player();
  const engine::Vector2 wolf = p->monsters()->get_monster("m2")->get_position();
  screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "warrior");
  EXPECT_NE(p->get_player(), before);
  EXPECT_EQ(session->selected_class, LPCRegistry::get_lpc_class("warrior"));
  EXPECT_EQ(p->monsters()->get_monster("m2")->get_position(), wolf);
  EXPECT_EQ(p->monsters()->target_id(), "m1");
  EXPECT_EQ(hub->player(), p->get_player());
  for (int i = 0; i < 6; ++i) screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "cleric");
  screen->key('t');
  screen->frames(2);
  EXPECT_EQ(p->hero_class(), "mage") << "after the cleric comes the mage";

  // M: the skeleton's cast bar and wind-up, then the end 0.9 s later.
  screen->key('m');
  screen->frames(6);
  ASSERT_EQ(mob_casts, (std::vector<std::string>{"mob_cast_start"}));
  MonsterEntity* skeleton = p->monsters()->get_monster("m3");
  int bars_over_skeleton = 0;
  each_below<CastTag>(screen->tree().get_root(), [&](CastTag* t) { bars_over_skeleton += t->actor() == skeleton; });
  EXPECT_EQ(bars_over_skeleton, 1) << "the hub's cast bar over the skeleton";
  const engine::Image cast = screen->shot("skill_vfx_preview_mobcast");
  EXPECT_TRUE(engine::test::shows_text(cast, {560, 200, 400, 160})) << "the bar's name over m3";
  screen->frames(30, 1.0 / 30);
  EXPECT_EQ(mob_casts, (std::vector<std::string>{"mob_cast_start", "mob_cast_end"}));
}

}  // namespace
}  // namespace client::dev::test
