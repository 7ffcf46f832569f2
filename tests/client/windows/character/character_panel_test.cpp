/*
 * Plays lists and mouse gestures through an open character panel and checks what its slots show
 * and which requests it sends. Data comes in through the auth signals, and gestures go to the
 * slots and come out as messages in net.sent. The gesture test is one long sequence: its message
 * counts build on the steps before, and the test clock must be moved by hand to separate clicks.
 */
#include "client/windows/character/character_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character_panel_fixture.h"
#include "client/session/auth_manager.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"

namespace client {
namespace {

using engine::Dict;
using test::CharacterPanelView;

// 40 items go into 36 slots. The last slot is filled, while the footer still reports all 40.
TEST_F(CharacterPanelView, BagAndEquipmentFillFromTheLists) {
  EXPECT_EQ(panel->space_label()->get_text(), "Espaço 0/36");
  EXPECT_EQ(panel->gold_label()->get_text(), "1 ouro 20 prata 50 cobre");
  Dict bag = Dict::array();
  for (int i = 0; i < 40; ++i) bag.push_back(item(("p" + std::to_string(i)).c_str(), "consumable", nullptr));
  auth->inventory_updated.emit(bag);
  EXPECT_EQ(panel->space_label()->get_text(), "Espaço 40/36");
  EXPECT_TRUE(panel->bag_slot(35)->has_item());
  panel->tab("mat")->pressed.emit();
  // The bag holds only consumables, so the material tab shows nothing. The footer counts the whole
  // bag and stays as it was.
  EXPECT_FALSE(panel->bag_slot(0)->has_item());
  EXPECT_EQ(panel->space_label()->get_text(), "Espaço 40/36");
  auth->equip_updated.emit(Dict::array({item("r1", "accessory", "ring"), item("r2", "accessory", "ring")}));
  EXPECT_EQ(engine::get_str(panel->equipment_slot("ring_left")->item_dict(), "id"), "r1");
  EXPECT_EQ(engine::get_str(panel->equipment_slot("ring_right")->item_dict(), "id"), "r2");
  EXPECT_FALSE(panel->equipment_slot("helmet")->has_item());
}

TEST_F(CharacterPanelView, GesturesBecomeRequests) {
  auth->inventory_updated.emit(Dict::array({item("s1", "weapon", "weapon", "rare"), item("hp", "consumable", nullptr)}));
  CharSlot* sword = panel->bag_slot(0);
  press(sword, engine::MOUSE_LEFT);
  // Presses 390 ms apart still count as a double click. One message results, so the first press
  // alone sends nothing.
  clock.advance_msec(390);
  press(sword, engine::MOUSE_LEFT);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "equip_item");
  EXPECT_EQ(engine::get_str(net.sent[0], "itemId"), "s1");
  // A double click leaves the slot out of the request, unlike the drop below, which names its
  // target.
  EXPECT_FALSE(engine::has(net.sent[0], "slot"));
  clock.advance_msec(1000);
  press(panel->bag_slot(1), engine::MOUSE_LEFT);
  clock.advance_msec(100);
  press(panel->bag_slot(1), engine::MOUSE_LEFT);
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1], (Dict{{"type", "use_item"}, {"itemId", "hp"}}));
  std::vector<std::string> links;
  hub->chat_link_requested.connect(hub, [&links](const std::string& id) { links.push_back(id); });
  // The pause keeps the next press from pairing with an earlier one.
  clock.advance_msec(1000);
  // With shift held, the press offers the item as a chat link and sends no request: the count goes
  // from 2 to just 3 after the drop below.
  press(sword, engine::MOUSE_LEFT, true);
  EXPECT_EQ(links, std::vector<std::string>{"s1"});
  // A drop of the bag sword onto the weapon slot equips it there.
  CharSlot* weapon = panel->equipment_slot("weapon");
  engine::DragData d;
  d.source = engine::Ref<engine::Object>(sword);
  ASSERT_TRUE(weapon->_can_drop_data({}, d));
  // Bag slot 2 is empty, and even so it refuses an item that comes from the bag.
  EXPECT_FALSE(panel->bag_slot(2)->_can_drop_data({}, d));
  weapon->_drop_data({}, d);
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[2], (Dict{{"type", "equip_item"}, {"itemId", "s1"}, {"slot", "weapon"}}));
  // The worn list puts the sword into the weapon slot, so that the menu steps below have an item
  // to work on.
  auth->equip_updated.emit(Dict::array({item("s1", "weapon", "weapon", "rare")}));
  EXPECT_TRUE(weapon->has_item());
  press(weapon, engine::MOUSE_RIGHT);
  ASSERT_NE(weapon->menu(), nullptr);
  // On a worn item the first menu entry takes it off. The request names the slot and carries no
  // item id.
  weapon->choose(slot_rules::MENU_FIRST);
  ASSERT_EQ(net.sent.size(), 4u);
  EXPECT_EQ(net.sent[3], (Dict{{"type", "unequip_item"}, {"slot", "weapon"}}));
}

}  // namespace
}  // namespace client
