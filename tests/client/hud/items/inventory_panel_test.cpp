/*
 * Tests the local bag at two levels: InventoryModel alone, for the rules on places, stacks and
 * notices, and InventoryPanel in a running scene tree, driven by mouse events and by the HUD
 * manager's signals. In the model, bag and equipment share one index range, with the equipment
 * places after the grid. The panel tests read results where a player would see them, in labels,
 * colours and visibility, and through the HUD's log line and a recorder that stands in for
 * floating text. Frames have to be stepped between input and checks where layout or animation is
 * involved.
 */
#include "client/hud/items/inventory_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/floating_text_sink.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/rarity.h"
#include "client/tokens/palette.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "tests/client/hud/item_widgets_fixture.h"

namespace client {
namespace {

using Kind = ItemData::Kind;

// The display name is built from the id, so make("sword") shows up in notices as "Nome de sword".
// With the default `max_stack` of 1 the item does not stack.
ItemData make(std::string id, Kind kind, int max_stack = 1, int rarity = 0) {
  ItemData d;
  d.id = id;
  d.display_name = "Nome de " + id;
  d.kind = kind;
  d.max_stack = max_stack;
  d.rarity = rarity;
  return d;
}

ItemData potion() {
  ItemData p = make("potion_health", Kind::CONSUMIVEL, 20);
  p.display_name = "Poção de Vida";
  p.heal_amount = 50;
  return p;
}

// Stacking is the last resort: two equal potions take places 0 and 1 while there is room. Once the
// rocks have filled the remaining places, 30 more potions join the first stack.
TEST(InventoryModel, FillsEmptyPlacesBeforeStacking) {
  InventoryModel m;
  EXPECT_TRUE(m.add_item(potion(), 5));
  EXPECT_TRUE(m.add_item(potion(), 5));
  EXPECT_EQ(m.at(0).count, 5);
  EXPECT_EQ(m.at(1).count, 5);
  // Every rock has an id of its own, so none could join another even if they stacked.
  for (int i = 2; i < InventoryModel::GRID_SIZE; ++i) ASSERT_TRUE(m.add_item(make("rock" + std::to_string(i), Kind::MISCELANEA)));
  // Full: the first stackable place of the same id grows, without a cap.
  EXPECT_TRUE(m.add_item(potion(), 30));
  // 5 + 30 gives 35, above the potion's `max_stack` of 20: that value decides whether an item
  // stacks, not how far.
  EXPECT_EQ(m.at(0).count, 35);
  EXPECT_EQ(m.at(1).count, 5);
  EXPECT_FALSE(m.add_item(make("rock2", Kind::MISCELANEA)));  // not stackable
  EXPECT_FALSE(m.add_item(make("sword", Kind::ARMA)));
}

// Maps an item kind to its equipment place. Consumables and miscellaneous items have none and get
// an empty optional.
TEST(InventoryModel, EquipmentPlacesByKind) {
  struct Case {
    Kind kind;
    const char* place;  // "" for none
  };
  const Case cases[] = {{Kind::CAPACETE, "helmet"},  {Kind::ARMA, "weapon"},       {Kind::ARMADURA, "legs"},
                        {Kind::ACESSORIO, "ring_right"}, {Kind::BOTAS, "boots"}, {Kind::CONSUMIVEL, ""},
                        {Kind::MISCELANEA, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    auto place = InventoryModel::equip_place_for(c.kind);
    if (!*c.place) {
      EXPECT_FALSE(place.has_value());
      continue;
    }
    ASSERT_TRUE(place.has_value());
    // Equipment places are numbered after the grid, so GRID_SIZE is taken off to index the table
    // of names.
    EXPECT_EQ(InventoryModel::EQUIP_PLACES[*place - InventoryModel::GRID_SIZE].name, c.place);
  }
}

// Using a potion takes one from the stack, while using equipment puts a copy in its place and
// leaves the bag as it was. Mana counts as done with a heal of 0, so `heal` alone does not tell
// whether anything happened.
TEST(InventoryModel, UseAndDropAsTheirNoticesSay) {
  struct Case {
    const char* name;
    ItemData item;
    int count;
    bool done;
    // `left` is the count in the place after the use. At 0 the place must also report itself
    // empty.
    int heal, left;
    const char* notice;
  };
  ItemData mana = make("potion_mana", Kind::CONSUMIVEL, 20);
  mana.display_name = "Poção de Mana";
  mana.mana_amount = 30;
  ItemData sword = make("sword_iron", Kind::ARMA);
  sword.display_name = "Espada de Ferro";
  const Case cases[] = {
      {"the last potion", potion(), 1, true, 50, 0, "Usou Poção de Vida"},
      {"one of a stack", potion(), 3, true, 50, 2, "Usou Poção de Vida"},
      {"mana", mana, 2, true, 0, 1, "Usou Poção de Mana"},
      {"equipment stays in the bag", sword, 1, true, 0, 1, "Equipou Espada de Ferro"},
      {"anything else", make("rock", Kind::MISCELANEA), 1, false, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InventoryModel m;
    // The item is set directly in place 4, past the rules of add_item, so a case can start with
    // any count.
    m.set(4, c.item, c.count);
    const auto use = m.use(4);
    EXPECT_EQ(use.done, c.done);
    EXPECT_EQ(use.heal, c.heal);
    EXPECT_EQ(use.notice, c.notice);
    EXPECT_EQ(m.at(4).count, c.left);
    EXPECT_EQ(m.at(4).empty(), c.left == 0);
  }
  InventoryModel m;
  m.set(0, make("sword", Kind::ARMA), 1);
  m.use(0);
  const auto weapon = *InventoryModel::equip_place_for(Kind::ARMA);
  // The same sword is now in both places, because equipping copies it. Dropping from place 0 below
  // empties just the bag.
  EXPECT_EQ(m.at(weapon).item->id, "sword");
  EXPECT_EQ(m.at(weapon).count, 1);
  EXPECT_EQ(m.at(0).item->id, "sword");
  const auto drop = m.drop(0);
  EXPECT_EQ(drop.notice, "Dropou Nome de sword");
  EXPECT_EQ(drop.color, InventoryModel::DROPPED_COLOR);
  EXPECT_TRUE(m.at(0).empty());
  EXPECT_FALSE(m.drop(0).done);  // an empty place does nothing
  EXPECT_FALSE(m.use(0).done);
}

// The wanted position is the slot plus (48, -20), then held inside the 1280 × 720 screen. A slot
// at x 1200 would give 1248, which is cut to 1280 - 200 = 1080, and one at y 700 would give 680,
// cut to 630. For a tooltip larger than the screen the upper limit is negative, so the lower limit
// of 0 has to win.
TEST(InventoryModel, TooltipBesideTheSlotKeptOnScreen) {
  struct Case {
    engine::Vector2 slot, size, at;
  };
  const Case cases[] = {{{100, 100}, {200, 90}, {148, 80}},
                        {{1200, 100}, {200, 90}, {1080, 80}},
                        {{100, 5}, {200, 90}, {148, 0}},
                        {{100, 700}, {200, 90}, {148, 630}},
                        {{100, 100}, {2000, 900}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot.x << "," << c.slot.y);
    EXPECT_EQ(InventoryModel::tooltip_position(c.slot, c.size, {1280, 720}), c.at);
  }
}

// Stands in for the floating text service and keeps the position and amount of each heal. The
// other calls do nothing, so a test that needs them has to record them first.
class HealRecorder : public FloatingTextSink {
 public:
  void spawn(engine::Node*, engine::Vector2, const std::string&, engine::Color, int) override {}
  void damage(engine::Node*, engine::Vector2, int) override {}
  void crit(engine::Node*, engine::Vector2, int) override {}
  void heal(engine::Node*, engine::Vector2 pos, int amount) override { heals.push_back({pos, amount}); }
  void mana(engine::Node*, engine::Vector2, int) override {}
  void miss(engine::Node*, engine::Vector2) override {}
  std::vector<std::pair<engine::Vector2, int>> heals;
};

class InventoryPanelTest : public test::ItemWidgetsTest {
 protected:
  // The manager and the text sink are in place before the panel enters the tree, and the toggle is
  // sent after the panel has run some frames, when it can answer. The scene change gets a frame of
  // its own to take effect.
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    // The sink is a member of the fixture, installed by address, so it lives through TearDown
    // while the tree's nodes are being freed.
    engine::services::install<FloatingTextSink>(&floating);
    hud->log_line.connect([this](const std::string&, const std::string& t, engine::Color) { notices.push_back(t); });
    auto world = std::make_unique<engine::Node>("Scene");
    // Kept before the move, after which the tree owns the node and `world` is empty.
    scene = world.get();
    tree.change_scene_to_node(std::move(world));
    frames(1);
    panel = tree.get_root()->add_child<InventoryPanel>();
    frames();
    hud->inventory_toggled.emit(true);
    frames();
  }
  // Opens the slot's menu with a real right click, then emits the chosen id on the menu directly,
  // so a test need not know where the popup's rows lie.
  void right_click_choice(InventorySlot* slot, int choice) {
    const auto at = slot->get_global_rect().center();
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, at.x, at.y);
    engine::input_router().dispatch(tree, down);
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, false, at.x, at.y);
    engine::input_router().dispatch(tree, up);
    ASSERT_NE(slot->context_menu(), nullptr);
    slot->context_menu()->id_pressed.emit(choice);
    frames(1);
    fake_clock.advance_msec(1000);  // clear of the hub's notice spacing
  }
  void drag(InventorySlot* from, InventorySlot* to) {
    const auto a = from->get_global_rect().center(), b = to->get_global_rect().center();
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, a.x, a.y);
    engine::input_router().dispatch(tree, down);
    // The pointer travels in ten equal steps, so the router sees a movement and not a jump. From x
    // 100 to 200 it passes 110, 120 and so on, and the last step lands on the target's centre,
    // where the button is released.
    for (int i = 1; i <= 10; ++i) move_to(a + (b - a) * (i / 10.0f));
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, b.x, b.y);
    engine::input_router().dispatch(tree, up);
    frames(1);
  }

  HUDManager* hud = nullptr;
  HealRecorder floating;
  engine::Node* scene = nullptr;
  InventoryPanel* panel = nullptr;
  std::vector<std::string> notices;
};

TEST_F(InventoryPanelTest, OpensWithTheToggleAndShowsGoldAndSlots) {
  EXPECT_TRUE(panel->is_visible());
  ASSERT_EQ(panel->grid_slots().size(), 40u);
  EXPECT_EQ(panel->gold_label()->get_text(), "Ouro: 0");
  hud->set_gold(12345);
  EXPECT_EQ(panel->gold_label()->get_text(), "Ouro: 12345");
  // Empty places are filled first, so the two lots of potions stay apart in slots 0 and 2 with the
  // helmet between them. That gives one slot with a count of 1, whose label is hidden, and one
  // with 2.
  panel->add_item(potion(), 1);
  panel->add_item(make("helm", Kind::CAPACETE, 1, 3));
  panel->add_item(potion(), 2);
  const InventorySlot* one = panel->grid_slots()[0];
  EXPECT_FALSE(one->count_label()->is_visible());
  EXPECT_TRUE(panel->grid_slots()[2]->count_label()->is_visible());
  EXPECT_EQ(panel->grid_slots()[2]->count_label()->get_text(), "2");
  // The icon is a plain coloured box that takes the rarity's colour. The empty slot checked below
  // falls back to the dark background, with no border and a theme variation of its own.
  EXPECT_EQ(panel->grid_slots()[1]->icon()->get_color(), Rarity::color(3));
  EXPECT_TRUE(panel->grid_slots()[1]->border()->is_visible());
  EXPECT_EQ(panel->grid_slots()[5]->icon()->get_color(), Palette::BG_DEEPEST);
  EXPECT_FALSE(panel->grid_slots()[5]->border()->is_visible());
  EXPECT_EQ(panel->grid_slots()[5]->get_theme_type_variation(), "SlotPanelDisabled");
  hud->inventory_toggled.emit(false);
  EXPECT_FALSE(panel->is_visible());
}

// 90 + 50 is cut to the maximum of 100, yet the floating number shows the potion's full 50 and not
// the 10 gained. It was the last potion, so the slot is empty afterwards.
TEST_F(InventoryPanelTest, UsingAPotionCapsHealthAndShowsTheHealNumber) {
  hud->set_health(90, 100);
  panel->add_item(potion(), 1);
  right_click_choice(panel->grid_slots()[0], InventorySlot::USE);
  EXPECT_EQ(hud->current_health, 100);
  ASSERT_EQ(floating.heals.size(), 1u);
  EXPECT_EQ(floating.heals[0].second, 50);
  EXPECT_EQ(floating.heals[0].first, InventoryPanel::HEAL_AT);
  EXPECT_FALSE(panel->grid_slots()[0]->item().has_value());
  EXPECT_EQ(notices, std::vector<std::string>{"Usou Poção de Vida"});
}

// The sword is used once and then exists twice, in the weapon slot and in the bag. The drags move
// the bag's copy and leave the equipped one alone.
TEST_F(InventoryPanelTest, EquipmentIsCopiedAndDragsSwap) {
  ItemData sword = make("sword_iron", Kind::ARMA);
  panel->add_item(sword);
  right_click_choice(panel->grid_slots()[0], InventorySlot::USE);
  InventorySlot* weapon = panel->equipment_slots()[1];
  ASSERT_TRUE(weapon->item().has_value());
  EXPECT_EQ(weapon->item()->id, "sword_iron");
  EXPECT_TRUE(panel->grid_slots()[0]->item().has_value());
  EXPECT_EQ(notices.back(), "Equipou Nome de sword_iron");

  // Dragging onto an empty slot moves; dragging back swaps again.
  InventorySlot* helmet = panel->equipment_slots()[0];
  // The drag exchanges the contents of the two slots whatever the item's kind, so this weapon
  // lands in the helmet slot.
  drag(panel->grid_slots()[0], helmet);
  EXPECT_FALSE(panel->grid_slots()[0]->item().has_value());
  ASSERT_TRUE(helmet->item().has_value());
  drag(helmet, panel->grid_slots()[0]);
  EXPECT_TRUE(panel->grid_slots()[0]->item().has_value());
  EXPECT_FALSE(helmet->item().has_value());
  // Dropping removes it for good.
  right_click_choice(panel->grid_slots()[0], InventorySlot::DROP);
  EXPECT_FALSE(panel->grid_slots()[0]->item().has_value());
  EXPECT_EQ(notices.back(), "Dropou Nome de sword_iron");
}

TEST_F(InventoryPanelTest, HoverShowsTheTooltipAndFadesItIn) {
  ItemData helm = make("helmet_steel", Kind::CAPACETE, 1, 2);
  helm.display_name = "Elmo de Aço";
  helm.description = "Protege.";
  helm.bonus_health = 25;
  panel->add_item(helm);
  frames();
  move_to(panel->grid_slots()[0]->get_global_rect().center());
  // One step is enough to show the tooltip, and its opacity must still be under a half. The 15
  // further steps below add 0.24 s, by which time opacity and scale have both reached 1.
  tree.step(0.016);
  auto* tip = panel->tooltip();
  ASSERT_TRUE(tip->is_visible());
  EXPECT_EQ(panel->tooltip_name()->get_text(), "Elmo de Aço");
  EXPECT_EQ(panel->tooltip_rarity()->get_text(), "Rara");
  EXPECT_EQ(panel->tooltip_attributes()->get_text(), "+25 Vida");
  EXPECT_LT(tip->get_modulate().a, 0.5f);
  for (int i = 0; i < 15; ++i) tree.step(0.016);
  EXPECT_FLOAT_EQ(tip->get_modulate().a, 1.0f);
  EXPECT_EQ(tip->get_scale(), engine::Vector2(1, 1));
  const auto at = panel->grid_slots()[0]->get_global_position() + InventoryModel::TOOLTIP_OFFSET;
  // Just the top edge is clamped here, as the first slot is far enough from the right and bottom
  // edges for those limits not to matter.
  EXPECT_EQ(tip->get_position(), engine::Vector2(at.x, std::max(0.0f, at.y)));
  // An empty slot under the pointer hides it at once.
  move_to(panel->grid_slots()[9]->get_global_rect().center());
  tree.step(0.016);
  EXPECT_FALSE(tip->is_visible());
}

}  // namespace
}  // namespace client
