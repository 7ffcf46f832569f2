// The HUD demo's world in the real app window (software GL): Tab targeting
// the nearest monster that the attacks then aim at, the player menu and its
// requests, what the session heard before the scene, and a party invitation
// as a card that answers the server.
#include <gtest/gtest.h>

#include "client/faces/invite_face.h"
#include "client/faces/player_menu_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/scene_tree.h"
#include "demo_hud_fixture.h"

namespace client::dev::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// The player menu as the world opens it; says for whom it was shown.
class MenuStandIn : public engine::Control, public PlayerMenuFace {
 public:
  MenuStandIn() : engine::Control(NODE_NAME) {}
  // Joins the arguments into one string, so a single comparison checks all four of them. The last
  // flag is ignored.
  void show_for_player(const std::string& username, const std::string& char_name, const std::string& char_class,
                       int level, bool) override {
    shown = username + "/" + char_name + "/" + char_class + "/" + std::to_string(level);
  }
  std::string shown;
};

// The invite centre: keeps the cards it is given and answers the first.
class CardsStandIn : public engine::Control, public InviteFace {
 public:
  CardsStandIn() : engine::Control(NODE_NAME) {}
  // Every card is listed, but the two callbacks are overwritten on each call, so `accept` and
  // `decline` belong to the card added last. The unnamed arguments are dropped.
  void add_invite(const std::string& kind, const std::string& key, const std::string& who, const std::string&,
                  double, std::function<void()> on_accept, std::function<void()> on_decline, bool) override {
    cards.push_back(kind + "/" + key + "/" + who);
    accept = std::move(on_accept);
    decline = std::move(on_decline);
  }
  void remove_invite(const std::string&, const std::string&) override {}
  // Ignores the key: once one card has been added this stays true, because `remove_invite` leaves
  // the list alone.
  bool has_invite(const std::string&) const override { return !cards.empty(); }
  bool expecting(const std::string&) override { return false; }
  std::vector<std::string> cards;
  std::function<void()> accept, decline;
};

TEST_F(DemoHudScreen, TabTargetsTheNearestMonsterInReachAndTheAttacksAimAtIt) {
  if (!open({1280, 720}, true)) GTEST_SKIP() << why;
  MonsterManager* monsters = demo->monsters();
  ASSERT_NE(monsters, nullptr);
  // Hands the manager a spawn record directly, with no server involved. The monsters differ only
  // in id, name, level and position.
  auto spawn = [&](const char* id, const char* name, int level, float x, float y) {
    monsters->_on_spawn(engine::Dict{{"id", id}, {"name", name}, {"level", level}, {"x", x}, {"y", y},
                                     {"currentHp", 50}, {"maxHp", 50}, {"state", "idle"}});
  };
  // Spawned alone first, so that Tab has only a monster out of reach to choose from. Measured from
  // (640, 360), the middle of the window, it lies 590 px across and 340 px down, about 681 px
  // away.
  spawn("far", "Lobo", 3, 1230, 700);  // 680 px from the hero's spot
  screen.frames(2);
  screen.key('\t');
  screen.frames(2);
  // An empty id means that nothing is targeted.
  EXPECT_EQ(monsters->target_id(), "");
  EXPECT_FALSE(noted("Alvo: Lobo (Lv 3)"));

  // From the same spot, Goblin is about 126 px away (120 across, 40 down) and Orc about 295 px
  // (260 across, 140 down). Both are nearer than Lobo, and Tab has to pick Goblin.
  spawn("m1", "Goblin", 4, 760, 400);
  spawn("m2", "Orc", 6, 900, 500);
  screen.frames(2);
  screen.key('\t');
  screen.frames(2);
  EXPECT_EQ(monsters->target_id(), "m1");
  EXPECT_TRUE(noted("Alvo: Goblin (Lv 4)"));

  struct Case {
    int key;
    const char* type;
  };
  for (const Case& c : {Case{'k', "physical"}, Case{';', "magic"}, Case{'h', "projectile"}}) {
    SCOPED_TRACE(c.type);
    // Emptied for each key, so the single message expected below must come from this key press.
    net.sent.clear();
    screen.key(c.key);
    screen.frames(2);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.sent[0], "type"), "attack");
    // The quotes are part of the search, so the id has to appear as a whole string and not as part
    // of a longer one.
    EXPECT_NE(net.sent[0].dump().find("\"m1\""), std::string::npos) << net.sent[0].dump();
    EXPECT_NE(net.sent[0].dump().find(c.type), std::string::npos) << net.sent[0].dump();
  }
  const engine::Image img = screen.shot("demo_hud_target_1280x720");
  // The rectangle runs from 700 to 820 across and 340 to 420 down, around the target's position at
  // (760, 400).
  EXPECT_TRUE(engine::test::shows_text(img, Rect2i(700, 340, 120, 80)));
}

TEST_F(DemoHudScreen, PlayerMenuChoicesSendTheirRequestsAndARightClickOpensIt) {
  // Filled in by the factory while `open` builds the windows. It is declared out here because both
  // lambdas refer to it and the factory runs after it has been registered.
  MenuStandIn* menu = nullptr;
  auto rows = [&] {
    WindowCatalogue::current().set_factory(window_id::PLAYER_MENU, [&menu] {
      auto made = std::make_unique<MenuStandIn>();
      // The address is taken before the move, because `made` is empty afterwards. The window part
      // then owns the menu, and the test only looks at it.
      menu = made.get();
      return WindowPart::serving<PlayerMenuFace>(std::move(made));
    });
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  // The table below takes addresses of the menu's signals, so the menu must exist before the table
  // is built.
  ASSERT_NE(menu, nullptr);
  struct Case {
    engine::Signal<std::string>* choice;
    const char* sent;
  };
  const Case cases[] = {{&menu->inspect_requested, "inspect_request"},
                        {&menu->party_invite_requested, "party_invite"},
                        {&menu->friend_add_requested, "friend_request"},
                        {&menu->trade_requested, "trade_request"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    net.sent.clear();
    // The request goes out during the emit, so no frames are needed before the check.
    c.choice->emit("bia1");
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.sent[0], "type"), c.sent);
    EXPECT_NE(net.sent[0].dump().find("\"bia1\""), std::string::npos) << net.sent[0].dump();
  }

  RemotePlayerManager* players = demo->players();
  ASSERT_NE(players, nullptr);
  players->_on_spawn("ana", "Ana", 400, 300, "mage", 7);
  screen.frames(6);
  RemotePlayerEntity* ana = players->get_player("ana");
  ASSERT_NE(ana, nullptr);
  // The player spawned at level 7. The update has to reach the existing entity, so that the menu
  // opened below shows 9 and not the spawn level.
  auth->player_level_updated.emit("ana", 9);
  EXPECT_EQ(ana->level, 9);
  players->player_right_clicked.emit(ana);
  EXPECT_EQ(menu->shown, "ana/Ana/mage/9");
}

TEST_F(DemoHudScreen, WhatTheSessionHeardBeforeTheSceneIsReplayed) {
  // Passed to `open` so that these signals fire before the demo scene exists. Nothing is emitted
  // again later, so whatever the scene shows must come from what was remembered.
  auto heard = [&] {
    net.monster_spawned.emit(engine::Dict{{"id", "m9"}, {"name", "Goblin"}, {"level", 2}, {"x", 700}, {"y", 380},
                                          {"currentHp", 20}, {"maxHp", 20}});
    net.skill_list_received.emit(engine::Dict::array({engine::Dict{{"id", "arrow"}, {"slot", 2}}}));
    net.item_definitions_received.emit(engine::Dict::array({engine::Dict{{"id", "a"}}, engine::Dict{{"id", "b"}}}));
    // Capturing starts last, so the text read back below is what was printed while the scene
    // opened. The two definitions sent above give the 2 in the expected line.
    testing::internal::CaptureStdout();
  };
  if (!open({1280, 720}, true, heard)) GTEST_SKIP() << why;
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[DemoHUD] Recebidas 2 definições de itens do servidor"), std::string::npos) << out;
  ASSERT_NE(demo->monsters(), nullptr);
  EXPECT_NE(demo->monsters()->get_monster("m9"), nullptr);
  ASSERT_EQ(demo->server_skills().size(), 1u);
  auto* bar = demo->hud()->get_node_or_null<AbilityBar>("BottomCenter/AbilityBar");
  ASSERT_NE(bar, nullptr);
  // The skill must land in slot 2, the slot named in its record. The ability is checked first
  // because the next line reads through it.
  ASSERT_TRUE(bar->slot(2)->ability());
  EXPECT_EQ(bar->slot(2)->ability()->id, "arrow");
}

TEST_F(DemoHudScreen, APartyInvitationBecomesACardThatAnswersTheServer) {
  CardsStandIn* centre = nullptr;
  auto rows = [&] {
    WindowCatalogue::current().set_factory(window_id::INVITES, [&centre] {
      auto made = std::make_unique<CardsStandIn>();
      centre = made.get();
      return WindowPart::serving<InviteFace>(std::move(made));
    });
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  ASSERT_NE(centre, nullptr);
  // The card is added during the emit, which is why it can be checked without running frames.
  auth->party_invite_received.emit("bia1", "Bia");
  ASSERT_EQ(centre->cards.size(), 1u);
  EXPECT_NE(centre->cards[0].find("party/"), std::string::npos) << centre->cards[0];
  EXPECT_NE(centre->cards[0].find("Bia"), std::string::npos) << centre->cards[0];
  // Showing the card sends nothing; a message goes out only once it is answered.
  EXPECT_TRUE(net.types.empty());
  // Both callbacks of the one card are called in turn, which gives two messages to compare.
  centre->accept();
  centre->decline();
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "party_invite_response");
  // Accepting and declining must not produce the same message, or the server could not tell them
  // apart.
  EXPECT_NE(net.sent[0].dump(), net.sent[1].dump());
}

}  // namespace
}  // namespace client::dev::test
