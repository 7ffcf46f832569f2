#include "client/windows/character/character_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/lpc/lpc_character.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

class CharacterPanelView : public test::WindowTest {
 protected:
  CharacterPanelView()
      : WindowTest({.clock_usec = 5'000'000, .references = "tests/client/windows/character/references/"}) {}
  CharacterPanel* panel = nullptr;

  void SetUp() override {
    WindowTest::SetUp();
    hub->gold = 12050;
    panel = tree.get_root()->add_child(std::make_unique<CharacterPanel>());
    panel->open();
    tree.step(0.016);
  }
  static Dict item(const char* id, const char* type, const char* slot, const char* rarity = "common") {
    Dict d{{"id", id}, {"name", id}, {"itemTypeStr", type}, {"rarity", rarity}};
    if (slot) d["equipSlotStr"] = slot;
    return d;
  }
  void press(CharSlot* s, int button, bool shift = false) {
    engine::InputEvent e;
    e.type = engine::InputType::MouseButton;
    e.pressed = true;
    e.button = button;
    e.mods.shift = shift;
    s->_gui_input(e);
  }
};

TEST_F(CharacterPanelView, BagAndEquipmentFillFromTheLists) {
  EXPECT_EQ(panel->space_label()->get_text(), "Espaço 0/36");
  EXPECT_EQ(panel->gold_label()->get_text(), "1 ouro 20 prata 50 cobre");
  Dict bag = Dict::array();
  for (int i = 0; i < 40; ++i) bag.push_back(item(("p" + std::to_string(i)).c_str(), "consumable", nullptr));
  auth->inventory_updated.emit(bag);
  EXPECT_EQ(panel->space_label()->get_text(), "Espaço 40/36");
  EXPECT_TRUE(panel->bag_slot(35)->has_item());
  panel->tab("mat")->pressed.emit();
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
  clock.advance_msec(390);
  press(sword, engine::MOUSE_LEFT);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "equip_item");
  EXPECT_EQ(engine::get_str(net.sent[0], "itemId"), "s1");
  EXPECT_FALSE(engine::has(net.sent[0], "slot"));
  clock.advance_msec(1000);
  press(panel->bag_slot(1), engine::MOUSE_LEFT);
  clock.advance_msec(100);
  press(panel->bag_slot(1), engine::MOUSE_LEFT);
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1], (Dict{{"type", "use_item"}, {"itemId", "hp"}}));
  std::vector<std::string> links;
  hub->chat_link_requested.connect(hub, [&links](const std::string& id) { links.push_back(id); });
  clock.advance_msec(1000);
  press(sword, engine::MOUSE_LEFT, true);
  EXPECT_EQ(links, std::vector<std::string>{"s1"});
  // A drop of the bag sword onto the weapon slot equips it there.
  CharSlot* weapon = panel->equipment_slot("weapon");
  engine::DragData d;
  d.source = engine::Ref<engine::Object>(sword);
  ASSERT_TRUE(weapon->_can_drop_data({}, d));
  EXPECT_FALSE(panel->bag_slot(2)->_can_drop_data({}, d));
  weapon->_drop_data({}, d);
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[2], (Dict{{"type", "equip_item"}, {"itemId", "s1"}, {"slot", "weapon"}}));
  auth->equip_updated.emit(Dict::array({item("s1", "weapon", "weapon", "rare")}));
  EXPECT_TRUE(weapon->has_item());
  press(weapon, engine::MOUSE_RIGHT);
  ASSERT_NE(weapon->menu(), nullptr);
  weapon->choose(slot_rules::MENU_FIRST);
  ASSERT_EQ(net.sent.size(), 4u);
  EXPECT_EQ(net.sent[3], (Dict{{"type", "unequip_item"}, {"slot", "weapon"}}));
}

TEST_F(CharacterPanelView, TheDollIsBuiltOnlyWhenWhatItShowsChanges) {
  EXPECT_EQ(panel->doll(), nullptr) << "no hero, no doll";
  auth->current_character_record() = Dict{{"name", "Lia"}, {"race", "Human"}, {"class", "warrior"}, {"sex", "female"}};
  hub->player_level = 4;
  panel->_close();
  panel->open();
  ASSERT_NE(panel->doll(), nullptr);
  EXPECT_EQ(panel->doll_builds(), 1);
  // Centred across, 18 px above the middle, 3.5 times its frame.
  const engine::Vector2 area = panel->doll_area()->get_size();
  EXPECT_EQ(panel->doll()->get_position(), (engine::Vector2{std::round(area.x / 2 - 112), std::round(area.y / 2 - 130)}));
  EXPECT_FLOAT_EQ(panel->doll()->get_scale().x, 3.5f);
  panel->_close();
  panel->open();
  EXPECT_EQ(panel->doll_builds(), 1) << "a second opening with nothing new";
  const Dict helmet = Dict::array({item("h", "armor", "helmet")});
  auth->equip_updated.emit(helmet);
  EXPECT_EQ(panel->doll_builds(), 2);
  auth->equip_updated.emit(helmet);
  EXPECT_EQ(panel->doll_builds(), 2) << "the same list again";
  auth->item_definitions_received.emit(Dict::object());
  EXPECT_EQ(panel->doll_builds(), 3) << "new definitions draw the same items anew";
  // A level-up writes the name line and leaves the doll.
  hub->player_level = 5;
  hub->level_changed.emit(5);
  EXPECT_EQ(panel->name_line()->get_text(), "Lia  Nv. 5");
  EXPECT_EQ(panel->doll_builds(), 3);
  tree.step(0.016);
  int dolls = 0;
  for (engine::Node* n : panel->doll_area()->get_children()) dolls += dynamic_cast<LPCCharacter*>(n) ? 1 : 0;
  EXPECT_EQ(dolls, 1) << "the old dolls are freed";
}

TEST_F(CharacterPanelView, Shot) {
  auth->current_character_record() = Dict{{"name", "Lia"}, {"race", "Human"}, {"class", "warrior"}, {"sex", "female"}};
  hub->player_level = 4;
  auth->inventory_updated.emit(Dict::array({item("sword", "weapon", "weapon", "epic"), item("hp", "consumable", nullptr),
                                            item("ore", "material", nullptr, "uncommon"),
                                            Dict{{"id", "staff"}, {"name", "Cajado"}, {"itemTypeStr", "weapon"},
                                                 {"equipSlotStr", "weapon"}, {"allowedClasses", Dict::array({"mage"})}}}));
  auth->equip_updated.emit(Dict::array({Dict{{"id", "h"}, {"name", "Elmo"}, {"equipSlotStr", "helmet"},
                                             {"rarity", "rare"}, {"physDefense", 6}, {"bonusVit", 2}}}));
  for (int i = 0; i < 40; ++i) tree.step(1.0 / 30);
  shot("character_panel_1280x720.png");
}

class CompactMode : public UiMode {
 public:
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return false; }
  bool ui_owns_window() const override { return false; }
};

TEST_F(CharacterPanelView, CompactShot) {
  CompactMode mode;
  engine::services::Scoped<UiMode> mode_guard(&mode);
  panel->queue_free();
  tree.step(0.016);
  engine::Gui::of(tree).set_viewport_size({960, 540});
  auth->current_character_record() = Dict{{"name", "Lia"}, {"race", "Human"}, {"class", "rogue"}, {"sex", "female"}};
  hub->player_level = 4;
  panel = tree.get_root()->add_child(std::make_unique<CharacterPanel>());
  panel->open();
  auth->inventory_updated.emit(Dict::array({item("sword", "weapon", "weapon", "epic"), item("hp", "consumable", nullptr),
                                            item("ore", "material", nullptr, "uncommon")}));
  auth->equip_updated.emit(Dict::array({Dict{{"id", "h"}, {"name", "Elmo"}, {"equipSlotStr", "helmet"}, {"rarity", "rare"}}}));
  for (int i = 0; i < 40; ++i) tree.step(1.0 / 30);
  // The compact sizes, the summary left out, and the whole panel on the screen.
  EXPECT_FLOAT_EQ(panel->equipment_slot("helmet")->get_size().x, 36);
  EXPECT_FLOAT_EQ(panel->bag_slot(0)->get_size().x, 38);
  EXPECT_EQ(panel->summary(), nullptr);
  EXPECT_TRUE(engine::Rect2({0, 0}, {960, 540}).encloses(panel->get_global_rect()));
  // The fixture's root keeps the first screen's size; the sheet's veil covers the new one.
  if (auto* veil = dynamic_cast<engine::Control*>(tree.get_root()->find_child("ModalVeil", true)))
    veil->set_size({960, 540});
  shot("character_panel_compact_960x540.png", 960, 540);
}

}  // namespace
}  // namespace client
