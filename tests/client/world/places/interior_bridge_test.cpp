/*
 * Checks the bridge between the interior manager and the server. In this mode a touched door,
 * staircase or cave mouth only sends a request; the hero moves when an interior_state message
 * arrives. The tests walk the hero onto triggers, compare the JSON recorded by the fake network
 * client, then emit the server's signals by hand and look at the manager, the notices and the
 * opened services. The first test covers the pure helper functions without any scene.
 */
#include "client/world/places/interior_bridge.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "client/net/network_client.h"
#include "client/world/places/cave_chest.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"
#include "tests/support/bare_hero.h"
#include "tests/client/world/places/interior_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using interior::Cell;

TEST(InteriorBridgeModel, ErrorTextsCasesAndCells) {
  for (const auto& [reason, text] : std::vector<std::pair<std::string, std::string>>{
           {"too_far", "Chegue mais perto da porta."},
           {"not_found", "Esse lugar não existe."},
           {"wrong_map", "Você não pode fazer isso aqui."},
           {"no_exit", "Não há saída por aqui."},
           {"already_opened", "Você já abriu este baú."},
           {"full", "Não foi possível entrar (full)."},
           {"[b]x", "Não foi possível entrar ([b]x)."}}) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(interior_bridge::error_text(reason), text);
  }
  using interior_bridge::StateCase;
  struct Case {
    bool pending, inside, dungeon;
    const char *current, *interior;
    // A pending floor wins while the hero is inside. DungeonLevel needs all three: inside, a
    // dungeon, and a different interior from the current one. The other combinations here end in
    // Enter, including a pending floor with no interior around it.
    StateCase want;
  } cases[] = {{true, true, true, "a", "b", StateCase::PendingFloor},   {true, false, false, "", "a", StateCase::Enter},
               {false, true, true, "a", "b", StateCase::DungeonLevel}, {false, true, true, "a", "a", StateCase::Enter},
               {false, true, false, "a", "b", StateCase::Enter},       {false, false, true, "", "a", StateCase::Enter}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current) + ">" + c.interior);
    EXPECT_EQ(interior_bridge::state_case(c.pending, c.inside, c.dungeon, c.current, c.interior), c.want);
  }
  // Pixels become 32 px cells: 100 / 32 gives 3 and 70 / 32 gives 2.
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"x":100,"y":70})").value()), (Cell{3, 2}));
  // The division rounds down, so -1 lands in cell -1; truncation would give 0.
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"x":-1,"y":70})").value()), (Cell{-1, 2}));
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"y":"7"})").value()), (Cell{0, 0}));
  // The text is cut to 300 characters, and control characters are removed.
  EXPECT_EQ(interior_bridge::log_cut(std::string(400, 'a') + "\n").size(), 300u);
  // The literal is split because a hex escape takes every hex digit that follows, and c is one.
  EXPECT_EQ(interior_bridge::log_cut("a\nb\x01" "c"), "abc");
}

TEST_F(InteriorBridgeTest, RequestsBecomeMessagesAndStatesMoveTheHero) {
  ASSERT_TRUE(bridge->connected());
  EXPECT_FALSE(mgr->auto_enter());
  EXPECT_TRUE(InteriorBridge::server_mode(host));
  walk_to({336, 336});
  // The hero leaves the trigger and returns, which makes a second touch.
  walk_to({336, 300});
  walk_to({336, 336});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"enter_interior","village":"brisa","interior":"casa"})"})
      << "a second touch while the first is unanswered sends nothing";
  EXPECT_FALSE(mgr->is_inside());
  // The state's npcs entries are matched by cell to the NPCs of the floor file. The number 5 and
  // the entry with a one-number cell are skipped, so two NPCs remain and n2, without a shop field,
  // gets false.
  state(R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1","shop":true},{"cell":[1,3],"id":"n2"},5,{"cell":[1]}]})");
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_FALSE(bridge->enter_pending());
  EXPECT_EQ(hero->get_global_position(), mgr->place_in_cell({3, 2}));
  // The exit tile is [10,11]: 10 * 32 + 16 = 336 and 11 * 32 + 16 = 368.
  EXPECT_EQ(mgr->return_point(), engine::Vector2(336, 368)) << "the facade's exit";
  auto npcs = mgr->get_npcs();
  ASSERT_EQ(npcs.size(), 2u);
  EXPECT_EQ(npcs[0]->get_meta("npc_id"), Dict("n1"));
  EXPECT_EQ(npcs[0]->get_meta("shop"), Dict(true));
  EXPECT_TRUE(npcs[0]->get_node_or_null("ShopIcon"));
  EXPECT_EQ(npcs[1]->get_meta("shop"), Dict(false));
  EXPECT_FALSE(npcs[1]->get_node_or_null("ShopIcon"));
  // Stairs: the pending floor wins over what the state names.
  net.sent.clear();
  // The hero first walks to an ordinary cell and only then onto the stairs at (5,1).
  walk_to_cell({4, 3});
  walk_to_cell({5, 1});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"interior_stairs","to":"casa2"})"});
  // The reply carries a wrong name on purpose. The manager still opens casa2, the floor asked for,
  // and only the position is taken from the message: 170 / 32 is 5 and 40 / 32 is 1.
  state(R"({"interior":"whatever","x":170,"y":40})");
  EXPECT_EQ(mgr->current_floor(), "casa2");
  EXPECT_EQ(hero->get_global_position(), mgr->place_in_cell({5, 1}));
  net.interior_exit_received.emit(Dict::object());
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(336, 368));
}

// The server repeats the interior's state (each floor change, each
// reconnect): the vendor keeps one cart, and a later state that no longer
// calls it a shop keeps the cart it had rather than adding another.
TEST_F(InteriorBridgeTest, RepeatedStatesKeepOneShopIconPerVendor) {
  walk_to({336, 336});
  const char* shop = R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1","shop":true}]})";
  const char* plain = R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1"}]})";
  // The order covers a repeat, a state without the shop flag and the flag's return.
  for (const char* json : {shop, shop, plain, shop}) {
    state(json);
    auto npcs = mgr->get_npcs();
    ASSERT_FALSE(npcs.empty());
    int carts = 0;
    // Carts are counted by label text among the vendor's direct children, so a second label would
    // show up here.
    for (engine::Node* c : npcs[0]->get_children())
      if (auto* l = dynamic_cast<engine::Label*>(c); l && l->get_text() == interior_bridge::ICON_SHOP) ++carts;
    EXPECT_EQ(carts, 1) << json;
  }
}

TEST_F(InteriorBridgeTest, CavesLevelsChestsAndRefusals) {
  net.sent.clear();
  clock.advance_msec(5000);
  walk_to({976, 368});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"enter_cave","id":"gruta"})"});
  // This names the dungeon the hero asked for, with x and y 40 falling in cell (1,1).
  state(R"({"interior":"gruta","x":40,"y":40,"dungeon":true,"chests":[{"cell":[3,3],"table":"t"}]})");
  ASSERT_TRUE(mgr->is_inside());
  // The cave has no facade with an exit tile, so the way back is the hero's origin, 8 px above the
  // feet that touched the mouth.
  EXPECT_EQ(mgr->return_point(), engine::Vector2(976, 368) - engine::Vector2(0, 8)) << "where the hero stood";
  ASSERT_EQ(mgr->chests().size(), 1u);
  state(R"({"interior":"gruta","x":40,"y":40,"dungeon":true,"chests":[{"cell":[4,4]},{"cell":[5,5]}]})");
  EXPECT_EQ(mgr->chests().size(), 2u) << "a refresh of the same floor replaces the chests";
  net.sent.clear();
  // The signal is emitted directly, so the hero need not stand near the chest.
  mgr->chests().at({4, 4})->open_requested.emit(Cell{4, 4});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"open_chest","cell":[4,4]})"});
  net.chest_opened.emit(ChestCell{4, 4}, "t");
  EXPECT_TRUE(mgr->chests().at({4, 4})->opened());
  // Time is moved on so that the two equal notices do not fall close together.
  clock.advance_msec(5000);
  net.chest_opened.emit(ChestCell{9, 9}, "t");
  clock.advance_msec(5000);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "Baú aberto."), 2) << "even for a cell without a chest";
  net.interior_error_received.emit("already_opened");
  EXPECT_EQ(notices.back(), "Você já abriu este baú.");
}

TEST_F(InteriorBridgeTest, PendingRequestsEndWithoutAnAnswer) {
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"an error", [this] { net.interior_error_received.emit("too_far"); }},
      {"five seconds", [this] { step(110, 0.05); }},
      {"a dropped connection", [this] { net.disconnected.emit(); }},
      {"a resumed session", [this] { net.world_rejoined.emit(Dict::object()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs a fresh request, so the assert below also shows that the previous ending
    // left the bridge able to ask again.
    bridge->on_enter_request("casa", {0, 0});
    ASSERT_TRUE(bridge->enter_pending());
    c.end();
    EXPECT_FALSE(bridge->enter_pending());
  }
  bridge->on_enter_request("nowhere", {0, 0});
  EXPECT_FALSE(bridge->enter_pending()) << "no facade: nothing sent";
}

TEST_F(InteriorBridgeTest, FAndClicksOpenTheNearestShop) {
  // The floor is opened without a server state, so the shop flags and ids are written by hand
  // below.
  mgr->enter_interior("casa", {1, 1});
  auto npcs = mgr->get_npcs();
  for (auto* n : npcs) n->set_meta("shop", true);
  npcs[0]->set_meta("npc_id", "smith");
  npcs[1]->set_meta("npc_id", "other");
  auto* a = static_cast<engine::Node2D*>(npcs[0]);
  auto* b = static_cast<engine::Node2D*>(npcs[1]);
  // Both vendors are in reach, at 60 and 40 px; the nearer one must win although it comes second
  // in the list.
  a->set_global_position(hero->get_global_position() + engine::Vector2(60, 0));
  b->set_global_position(hero->get_global_position() + engine::Vector2(0, 40));
  services.opened.clear();
  press(engine::InputEvent::key('f', true));
  EXPECT_TRUE(consumed);
  EXPECT_EQ(services.opened, std::vector<std::string>{"shop other"});
  // At 95 and 91 px both vendors are just out of reach.
  b->set_global_position(hero->get_global_position() + engine::Vector2(0, 95));
  a->set_global_position(hero->get_global_position() + engine::Vector2(91, 0));
  press(engine::InputEvent::key('f', true));
  EXPECT_FALSE(consumed) << "nobody within 90 px: F passes on";
  // A click 20 px from a vendor 100 px away.
  a->set_global_position(hero->get_global_position() + engine::Vector2(100, 0));
  // The click hits the vendor but the hero is too far away. The event is consumed and a notice
  // explains why, instead of the shop opening.
  const engine::Vector2 at = a->get_global_position() + engine::Vector2(20, 0);
  services.opened.clear();
  clock.advance_msec(5000);
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x, at.y));
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(notices.back(), "Chegue mais perto do vendedor.");
  // 60 px from the vendor the click no longer counts as aimed at him and passes on.
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x + 40, at.y));
  EXPECT_FALSE(consumed);
}

}  // namespace
}  // namespace client::test
