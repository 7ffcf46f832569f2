// The simple HUD layer: its rules as a table, and the layer over a scene
// with a local player (followed) and without one (the scene's defaults).
#include "client/ui/hud/game_hud.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/lpc/lpc_character.h"
#include "client/player/health_component.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/ui/hud/game_hud_model.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"

namespace client {
namespace {

// Compares channel by channel with float tolerance; alpha is not looked at.
void expect_colour(engine::Color got, engine::Color want) {
  EXPECT_FLOAT_EQ(got.r, want.r);
  EXPECT_FLOAT_EQ(got.g, want.g);
  EXPECT_FLOAT_EQ(got.b, want.b);
}

TEST(GameHudModel, TintTextsAndStartingMaximum) {
  struct Case {
    int current, maximum;
    engine::Color tint;
    const char* text;
  };
  // The bands are closed at the top: 51 of 100 is HEALTHY, 50 is HURT, 26 is HURT, 25 is LOW. A
  // maximum of zero or less counts as LOW whatever the current value, so no ratio is formed from
  // it, and the text still shows both numbers unchanged.
  const Case cases[] = {
      {100, 100, GameHudModel::HEALTHY, "100 / 100"}, {51, 100, GameHudModel::HEALTHY, "51 / 100"},
      {50, 100, GameHudModel::HURT, "50 / 100"},      {26, 100, GameHudModel::HURT, "26 / 100"},
      {25, 100, GameHudModel::LOW, "25 / 100"},       {0, 100, GameHudModel::LOW, "0 / 100"},
      {10, 0, GameHudModel::LOW, "10 / 0"},           {5, -3, GameHudModel::LOW, "5 / -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " of " << c.maximum);
    expect_colour(GameHudModel::tint(c.current, c.maximum), c.tint);
    EXPECT_EQ(GameHudModel::health_text(c.current, c.maximum), c.text);
  }
  // The figures the layer is known by.
  expect_colour(GameHudModel::HURT, engine::Color(0.85f, 0.6f, 0.1f));
  // The table compares tint() with these same constants, so a changed colour would go unnoticed
  // there; literal values catch it.
  expect_colour(GameHudModel::HEALTHY, engine::Color(0.8f, 0.15f, 0.15f));
  expect_colour(GameHudModel::LOW, engine::Color(0.7f, 0.1f, 0.1f));

  LPCRace orc;
  orc.base_health = 130;
  LPCClass mage;
  mage.display_name = "Mage";
  mage.health_bonus = 0;
  EXPECT_EQ(GameHudModel::level_text(mage), "Lv 1 Mage");
  // The maximum is the race's base plus the class bonus, here 130 + 0. With either one missing
  // there is no value at all, rather than a partial sum, and the layer then keeps the maximum it
  // has.
  EXPECT_EQ(GameHudModel::starting_max(&orc, &mage), 130);
  EXPECT_EQ(GameHudModel::starting_max(&orc, nullptr), std::nullopt);
  EXPECT_EQ(GameHudModel::starting_max(nullptr, &mage), std::nullopt);
}

// Runs the layer in a bare tree without a window, stepped by hand. The session is installed for
// the whole test, and its guard is declared after it so that it is released before the session is
// destroyed. `scene` and `hud` are borrowed from the tree, which owns the nodes.
class GameHudTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  GameSession session;
  engine::services::Scoped<GameSession> session_guard{&session};
  engine::Node* scene = nullptr;
  GameHUD* hud = nullptr;

  // A scene with the layer, and a player unless `with_player` is false;
  // the player is added after the layer, as a scene may build it later.
  void open(bool with_player) {
    auto s = std::make_unique<engine::Node2D>("Sandbox");
    scene = s.get();
    tree.change_scene_to_node(std::move(s));
    tree.step(0.016);
    hud = scene->add_child<GameHUD>();
    if (with_player) scene->add_child<Player>();
  }
  // Finds the player by its node name, so it may be called only after open(true).
  HealthComponent* health() { return scene->get_node<Player>("Player")->health(); }
};

TEST_F(GameHudTest, WithoutAPlayerTheSceneDefaultsStay) {
  session.player_name = "Lia";
  open(false);
  tree.step(0.016);
  // The layer looks for a player a frame after it is added; the second step shows that it goes on
  // unattached without trouble when none turns up.
  tree.step(0.016);
  EXPECT_FALSE(hud->attached());
  EXPECT_EQ(hud->get_layer(), 10);
  // The session does have a name, "Lia", but it is shown only once a player is found.
  EXPECT_EQ(hud->name_label()->get_text(), GameHudModel::DEFAULT_NAME);
  EXPECT_EQ(hud->level_label()->get_text(), GameHudModel::DEFAULT_LEVEL);
  EXPECT_EQ(hud->health_label()->get_text(), "100 / 100");
  EXPECT_EQ(hud->get_node_or_null("TopLeft/PortraitPanel/ManaBar/ManaLabel") != nullptr, true);
  EXPECT_EQ(hud->portrait()->get_child_count(), 0) << "no figure without a hero";
}

TEST_F(GameHudTest, FollowsThePlayersHealthAndNamesTheHero) {
  session.player_name = "Ruivaldo";
  auto race = std::make_shared<LPCRace>();
  race->base_health = 130;
  auto mage = std::make_shared<LPCClass>();
  mage->display_name = "Mage";
  mage->health_bonus = 10;
  session.selected_race = race;
  session.selected_class = mage;
  open(true);
  // Set before the layer has found the player, so these values can reach it only by being read
  // when it attaches, not through a change it was told of.
  health()->set_health(80, 200);
  EXPECT_FALSE(hud->attached()) << "the player is looked for a frame later";
  tree.step(0.016);
  ASSERT_TRUE(hud->attached());
  EXPECT_EQ(hud->name_label()->get_text(), "Ruivaldo");
  EXPECT_EQ(hud->level_label()->get_text(), "Lv 1 Mage");
  // Applied at once, then the race and class give the bar its maximum.
  EXPECT_EQ(hud->health_label()->get_text(), "80 / 200");
  // 130 from the race plus 10 from the class replaces the component's 200 as the bar's maximum.
  // The label was written before that and is not rewritten, so it still reads "80 / 200".
  EXPECT_EQ(hud->health_bar()->get_max(), 140);
  EXPECT_EQ(hud->health_bar()->get_value(), 80);

  struct Step {
    int current, maximum;
    engine::Color tint;
  };
  // No tree step follows set_health(): each change has to reach the label, bar and tint at once.
  // The first step also shows that the starting maximum of 140 is not kept, as the bar takes the
  // component's 100 from then on.
  for (const Step s : {Step{50, 100, GameHudModel::HURT}, Step{51, 100, GameHudModel::HEALTHY},
                       Step{25, 100, GameHudModel::LOW}}) {
    SCOPED_TRACE(s.current);
    health()->set_health(s.current, s.maximum);
    EXPECT_EQ(hud->health_label()->get_text(), GameHudModel::health_text(s.current, s.maximum));
    EXPECT_EQ(hud->health_bar()->get_max(), s.maximum);
    EXPECT_EQ(hud->health_bar()->get_value(), s.current);
    expect_colour(hud->health_tint(), s.tint);
  }
}

// Attaching alone brings the hero's name. Without a class there is no level line to build and
// starting_max() has no value, so the scene's level text and the component's maximum remain.
TEST_F(GameHudTest, WithoutAChosenClassTheLevelLineAndMaximumStay) {
  session.player_name = "Bia";
  open(true);
  tree.step(0.016);
  ASSERT_TRUE(hud->attached());
  EXPECT_EQ(hud->name_label()->get_text(), "Bia");
  EXPECT_EQ(hud->level_label()->get_text(), GameHudModel::DEFAULT_LEVEL);
  EXPECT_EQ(hud->health_bar()->get_max(), 100) << "from the component";
}

}  // namespace
}  // namespace client
