// The monsters end to end: the real client against the stand-in game
// server over loopback, through the real session hub. The camp appears and
// glides as the server moves it, a click on a wolf targets it, the server
// kills it on request, its drop appears with its label, and the hero walks
// over the drop and picks it up.
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/world/actors/ground_drops.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/nameplate.h"
#include "engine/app/app.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "hud_run.h"
#include "tests/support/wait_until.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class MonstersRun : public HudRun {
 protected:
  void TearDown() override {
    engine::input_map().release_all();
    HudRun::TearDown();
  }
  MonsterManager* monsters() const { return world() ? world()->monster_manager() : nullptr; }
  GroundDropManager* drops() const { return world() ? world()->get_node_or_null<GroundDropManager>("GroundDropManager") : nullptr; }
  Vector2i window_px(Vector2 at) const {
    const Vector2 p = screen->app().viewport().world_to_screen(at);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
};

TEST_F(MonstersRun, TheCampGlidesAWolfIsTargetedKilledAndItsDropPickedUp) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(monsters(), nullptr);
  ASSERT_NE(drops(), nullptr);
  MonsterEntity* wolf = monsters()->get_monster("acampamento-lobo-1");
  ASSERT_NE(wolf, nullptr) << "the camp came with the entry";
  EXPECT_EQ(wolf->look(), "manifest") << "the shipped wolf sheets";
  EXPECT_NE(monsters()->get_monster("acampamento-pet-1"), nullptr);

  // The server moves the camp a few times a second; the client glides.
  const Vector2 before = wolf->get_position();
  bool glided = false;
  for (int i = 0; i < 40 && !glided; ++i) {
    game->tick(0.25);
    settle(3);
    const Vector2 at = wolf->get_position(), goal = wolf->target_position();
    glided = at != before && at != goal && at.distance_to(goal) < 20;
  }
  EXPECT_TRUE(glided) << "between the server's positions";
  EXPECT_TRUE(frames_until([&] { return wolf->get_position() == wolf->target_position(); }, 5));

  // The hero is put beside the camp by the server (a far correction snaps).
  const Vector2 camp = wolf->get_global_position();
  const Vector2 stand = camp + Vector2{-120, 0};
  game->hero()["x"] = stand.x;
  game->hero()["y"] = stand.y;
  engine::Dict correct = engine::test::StandinGame::msg("pos_correct");
  correct["x"] = stand.x;
  correct["y"] = stand.y;
  game->send(correct);
  ASSERT_TRUE(frames_until([&] { return world()->player()->get_global_position().distance_to(stand) < 2; }));
  settle(20);

  // A click on the wolf targets it through the pointer picking.
  std::vector<std::string> targets;
  monsters()->target_changed.connect(monsters(), [&targets](const std::string& id) { targets.push_back(id); });
  screen->click_at(window_px(wolf->hit_rect_global().center()));
  ASSERT_TRUE(frames_until([&] { return !targets.empty(); }, 5));
  EXPECT_EQ(targets, (std::vector<std::string>{"acampamento-lobo-1"}));
  EXPECT_TRUE(wolf->is_targeted());

  // Two blows: it dies where it stands and leaves its drop with a label.
  net()->send_attack("", "acampamento-lobo-1", "physical");
  net()->send_attack("", "acampamento-lobo-1", "physical");
  ASSERT_TRUE(frames_until([&] { return wolf->is_dead() && !drops()->drops().empty(); }, 10));
  GroundDrop* drop = drops()->drops().front();
  settle(10);
  ASSERT_NE(drop->label(), nullptr);
  EXPECT_NE(drop->label()->get_text().find("Pele de Lobo"), std::string::npos) << drop->label()->get_text();
  EXPECT_FALSE(wolf->plate()->is_visible()) << "the dead show no plate";
  const std::string id = drop->drop_id();
  const Vector2 lies = drop->get_global_position();

  // The hero walks over it: the pickup goes out and the drop goes.
  ASSERT_TRUE(walk_to(lies, 12));
  engine::input_map().release_all();
  EXPECT_TRUE(frames_until([&] { return drops()->find(id) == nullptr; }, 10)) << "picked up";
  EXPECT_GE(received("loot_pickup"), 1);
}

}  // namespace
}  // namespace client::test
