// The phone overlay in a world with the HUD and placeholder neighbours:
// ping and bag, the menu grid, the quest chip, the member menu, the quick
// buttons and the ally chips.
#include <gtest/gtest.h>

#include "engine/ui/texture_rect.h"
#include "hud_placement_suite.h"
#include "tests/support/bare_hero.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

TEST_F(HudPlacement, OverlayPingAndBag) {
  resize(1300, 600);
  build_placed(true);
  // The cases sit on both sides of each limit: below 120 ms is the success colour, 120 to 249
  // gold, and 250 or more the alert colour. A negative time means no measurement and shows dashes
  // in the alert colour.
  struct Case {
    double rtt;
    engine::Color colour;
    const char* label;
  } cases[] = {{119, UITokens::SUCCESS, "119 ms"},
               {120, UITokens::GOLD_500, "120 ms"},
               {249, UITokens::GOLD_500, "249 ms"},
               {250, UITokens::ALERT, "250 ms"},
               {-1, UITokens::ALERT, "-- ms"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rtt);
    net->rtt_ms = c.rtt;
    // The ping is read from time to time and not pushed, so the overlay needs a moment to pick up
    // the new value.
    frames(0.3);
    EXPECT_EQ(wire()->ping_label()->get_text(), c.label);
    EXPECT_EQ(wire()->ping_colour(), c.colour);
  }
  for (int n : {35, 36}) {
    engine::Dict bag = engine::Dict::array();
    for (int i = 0; i < n; ++i) bag.push_back(engine::Dict::object());
    // The bag count follows this signal directly; no frame is stepped before the check.
    auth->inventory_updated.emit(bag);
    EXPECT_EQ(wire()->bag_count()->get_text(), std::to_string(n) + "/36");
  }
  std::vector<std::string> actions;
  // The overlay's buttons report an action name through the top bar's signal, so recording that
  // signal is enough to see what a click asked for.
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  click(wire()->bag_button());
  EXPECT_EQ(actions, std::vector<std::string>{"equipment"});
}

TEST_F(HudPlacement, OverlayMenuGrid) {
  resize(1300, 600);
  build_placed(true);
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  click(wire()->menu_button());
  ASSERT_TRUE(wire()->grid()->is_visible());
  // A press on the panel's empty space keeps it.
  const Rect2 panel = wire()->grid_panel()->get_global_rect();
  // Six pixels in from the bottom right corner is inside the panel but not on a tile.
  mouse(engine::InputType::MouseButton, panel.end() - Vector2(6, 6), true);
  mouse(engine::InputType::MouseButton, panel.end() - Vector2(6, 6), false);
  EXPECT_TRUE(wire()->grid()->is_visible());
  // Picking a tile closes the grid and reports the tile's own name.
  click(wire()->tile("skills"));
  EXPECT_FALSE(wire()->grid()->is_visible());
  EXPECT_EQ(actions, std::vector<std::string>{"skills"});
  // A press outside the panel closes it.
  click(wire()->menu_button());
  mouse(engine::InputType::MouseButton, {20, 580}, true);
  mouse(engine::InputType::MouseButton, {20, 580}, false);
  EXPECT_FALSE(wire()->grid()->is_visible());
  // A window opening closes it within 0.25 s.
  click(wire()->menu_button());
  ASSERT_TRUE(wire()->grid()->is_visible());
  auto* window = hud->add_child<engine::PanelContainer>("Bag");
  // Joining this group is what makes a plain panel count as an open window for the overlay.
  window->add_to_group(DraggableWindow::GROUP);
  frames(0.27);
  EXPECT_FALSE(wire()->grid()->is_visible());
  // Still the one entry from the tile: closing by an outside press or by a window requests no
  // action.
  EXPECT_EQ(actions, std::vector<std::string>{"skills"});
}

TEST_F(HudPlacement, OverlayQuestChipOnlyInAPartyWithATitle) {
  resize(1300, 600);
  build_placed(true);
  hub->current_quest_title = "Lobos da Colina";
  frames(0.3);
  // A title alone is not enough; the party row added next is the missing half. Later the empty
  // title hides the chip although the party remains.
  EXPECT_FALSE(wire()->quest_chip()->is_visible());
  add_party_row("bia");
  frames(0.3);
  EXPECT_TRUE(wire()->quest_chip()->is_visible());
  EXPECT_EQ(wire()->chip_title()->get_text(), "LOBOS DA COLINA");
  hub->current_quest_title = "";
  frames(0.3);
  EXPECT_FALSE(wire()->quest_chip()->is_visible());
}

TEST_F(HudPlacement, OverlayMemberMenu) {
  resize(1300, 600);
  build_placed(true);
  // The last argument is the height on screen where the menu is wanted; 590 is nearly at the
  // bottom of the 600 px window.
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 590);
  frames(0.05);
  auto* menu = wire()->member_menu();
  ASSERT_TRUE(menu->is_visible());
  EXPECT_EQ(wire()->member_header()->get_text(), "GUERREIRO SETE · segurou o quadro");
  // The menu is pushed up to 360 so that it fits, instead of opening at 590.
  EXPECT_FLOAT_EQ(menu->get_global_position().y, 600 - 240);
  EXPECT_FLOAT_EQ(menu->get_global_position().x, 276);
  // A press outside closes it without a pick.
  mouse(engine::InputType::MouseButton, {900, 100}, true);
  mouse(engine::InputType::MouseButton, {900, 100}, false);
  EXPECT_FALSE(menu->is_visible());
  // Whisper restores the chat with "/w guerreiro7 " and the caret at the end.
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 100);
  frames(0.05);
  click(wire()->member_entry("whisper"));
  EXPECT_FALSE(menu->is_visible());
  EXPECT_FALSE(chat->minimized);
  // The command uses the account name, while the menu's header shows the character's name.
  EXPECT_EQ(chat->input_field()->get_text(), "/w guerreiro7 ");
  // Three characters for the slash, the letter and the space, ten for the name and one for the
  // last space make 14.
  EXPECT_EQ(chat->input_field()->get_caret_column(), 14);
  EXPECT_TRUE(chat->input_field()->has_focus());
  // Promote sends nothing.
  const size_t sent = fakes.empty() ? 0 : fakes.back()->sent_types().size();
  wire()->open_member_menu("guerreiro7", "Guerreiro Sete", 100);
  wire()->pick_member("leader");
  // Comparing the count before and after proves that nothing was sent; with no transport both
  // sides are 0.
  EXPECT_EQ(fakes.empty() ? 0 : fakes.back()->sent_types().size(), sent);
  EXPECT_FALSE(menu->is_visible());
}

TEST_F(HudPlacement, OverlayQuickButtons) {
  resize(1300, 600);
  build_placed(true);
  auto* qb = dynamic_cast<QuickUseBar*>(node("QuickUseBar"));
  // The first slot of the quick bar feeds the overlay's third button, so emptying it is what
  // brings up the plus sign.
  qb->clear_slot(0);
  frames(0.3);
  // The two desktop bars are hidden but still hold the potions and slots that the overlay's
  // buttons show.
  EXPECT_FALSE(node("PotionSlots")->is_visible());
  EXPECT_FALSE(node("QuickUseBar")->is_visible());
  // A button with no potions is dimmed and has no number; it returns to full opacity once the bag
  // holds some.
  EXPECT_FLOAT_EQ(wire()->quick(0)->get_modulate().a, 0.55f);
  EXPECT_EQ(wire()->quick_count(0)->get_text(), "");
  EXPECT_TRUE(wire()->quick_plus()->is_visible());
  std::vector<std::string> actions;
  extras->top_bar()->action_requested.connect(world, [&](const std::string& id) { actions.push_back(id); });
  // An empty quick button asks for the equipment window, where an item can be chosen.
  click(wire()->quick(2));
  EXPECT_EQ(actions, std::vector<std::string>{"equipment"});
  auto* potions = dynamic_cast<PotionSlots*>(node("PotionSlots"));
  potions->set_bag(*engine::parse_json(
      R"([{"id":"p1","templateId":"health_potion_small","itemTypeStr":"consumable","quantity":3,"healHp":50}])"));
  frames(0.3);
  // Makes sure the potion was counted, as the comparison below would otherwise prove little.
  ASSERT_GT(potions->_count(0), 0);
  EXPECT_EQ(wire()->quick_count(0)->get_text(), std::to_string(potions->_count(0)));
  EXPECT_FLOAT_EQ(wire()->quick(0)->get_modulate().a, 1);
  // A slot whose item left the bag: no icon, the count 0, no plus.
  qb->assign_slot(0, *engine::parse_json(R"({"templateId":"pet_bait_simples"})"));
  frames(0.3);
  EXPECT_EQ(wire()->quick_count(2)->get_text(), "0");
  EXPECT_FALSE(wire()->quick_plus()->is_visible());
  EXPECT_EQ(wire()->quick_image(2)->get_texture(), nullptr);
}

TEST_F(HudPlacement, OverlayAllyChips) {
  resize(1300, 600);
  build_placed(true);
  auto* me = world->add_child<test::BareHero>("Hero");
  me->set_position({1000, 300});
  // One ally is online with a position, one is offline and one has no position. Only the first may
  // get a chip.
  party->members = *engine::parse_json(R"([
    {"username":"bia","charName":"Bia","x":1320,"y":300},
    {"username":"off","charName":"Longe","x":3000,"y":300,"online":false},
    {"username":"nopos","charName":"Sem"}
  ])");
  frames(0.05);
  engine::Control* chip = wire()->ally_chip("bia");
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(chip->is_visible());
  // The chip is held 80 px inside the right edge of the 1300 px window, at the ally's height.
  EXPECT_NEAR(chip->get_global_rect().center().x, 1220, 1);
  EXPECT_NEAR(chip->get_global_rect().center().y, 300, 1);
  // The ally is 1320 - 1000 = 320 px away, shown as 10 m, so 32 px make a metre.
  EXPECT_EQ(chip->get_node_or_null<engine::Label>("Row/Label")->get_text(), "Bia · 10m");
  EXPECT_EQ(wire()->ally_chip("off"), nullptr);
  EXPECT_EQ(wire()->ally_chip("nopos"), nullptr);
  // The list is changed in place with no signal, and the next frames pick it up. The chip is
  // hidden and not freed, so the pointer taken earlier is still good.
  party->members[0]["x"] = 1100;
  frames(0.05);
  EXPECT_FALSE(chip->is_visible()) << "in view: no chip";
}

}  // namespace
}  // namespace client::test
