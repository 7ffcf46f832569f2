// What the character panel draws: its doll, built again only when what it
// shows changes, and its screenshots at the desktop size and compact.
#include "client/windows/character/character_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "character_panel_fixture.h"
#include "client/lpc/lpc_character.h"
#include "client/session/auth_manager.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using engine::Dict;
using test::CharacterPanelView;

// doll_builds() counts constructions, so each step below shows whether an event caused a rebuild:
// 1 after the first opening with a hero, 2 after a new helmet, 3 after new item definitions.
TEST_F(CharacterPanelView, TheDollIsBuiltOnlyWhenWhatItShowsChanges) {
  EXPECT_EQ(panel->doll(), nullptr) << "no hero, no doll";
  auth->current_character_record() = Dict{{"name", "Lia"}, {"race", "Human"}, {"class", "warrior"}, {"sex", "female"}};
  hub->player_level = 4;
  // The fixture opened the panel before there was a hero, so it is opened again to pick up the
  // record.
  panel->_close();
  panel->open();
  ASSERT_NE(panel->doll(), nullptr);
  EXPECT_EQ(panel->doll_builds(), 1);
  // Centred across, 18 px above the middle, 3.5 times its frame.
  const engine::Vector2 area = panel->doll_area()->get_size();
  // Half of the drawn doll is 112 px, as a 64 px frame × 3.5 is 224. Upward it is 112 + 18 = 130.
  // An area 300 px wide puts the doll at x = 150 - 112 = 38. Rounding keeps it on whole pixels
  // when the area has an odd size.
  EXPECT_EQ(panel->doll()->get_position(), (engine::Vector2{std::round(area.x / 2 - 112), std::round(area.y / 2 - 130)}));
  EXPECT_FLOAT_EQ(panel->doll()->get_scale().x, 3.5f);
  panel->_close();
  panel->open();
  EXPECT_EQ(panel->doll_builds(), 1) << "a second opening with nothing new";
  const Dict helmet = Dict::array({item("h", "armor", "helmet")});
  auth->equip_updated.emit(helmet);
  EXPECT_EQ(panel->doll_builds(), 2);
  // Sending the same list again shows that the contents decide, not the arrival of the signal.
  auth->equip_updated.emit(helmet);
  EXPECT_EQ(panel->doll_builds(), 2) << "the same list again";
  // The worn list is unchanged here, so comparing the items alone would miss this case. The
  // definitions must force the rebuild by themselves.
  auth->item_definitions_received.emit(Dict::object());
  EXPECT_EQ(panel->doll_builds(), 3) << "new definitions draw the same items anew";
  // A level-up writes the name line and leaves the doll.
  hub->player_level = 5;
  hub->level_changed.emit(5);
  EXPECT_EQ(panel->name_line()->get_text(), "Lia  Nv. 5");
  EXPECT_EQ(panel->doll_builds(), 3);
  // The replaced dolls leave the tree on a step, so the count has to come after it.
  tree.step(0.016);
  int dolls = 0;
  // The area may hold other nodes, and the cast counts just the characters among them.
  for (engine::Node* n : panel->doll_area()->get_children()) dolls += dynamic_cast<LPCCharacter*>(n) ? 1 : 0;
  EXPECT_EQ(dolls, 1) << "the old dolls are freed";
}

// The bag mixes rarities, items without a slot and a staff whose allowed classes leave out the
// warrior, so one picture covers several ways of drawing a slot.
TEST_F(CharacterPanelView, Shot) {
  auth->current_character_record() = Dict{{"name", "Lia"}, {"race", "Human"}, {"class", "warrior"}, {"sex", "female"}};
  hub->player_level = 4;
  auth->inventory_updated.emit(Dict::array({item("sword", "weapon", "weapon", "epic"), item("hp", "consumable", nullptr),
                                            item("ore", "material", nullptr, "uncommon"),
                                            Dict{{"id", "staff"}, {"name", "Cajado"}, {"itemTypeStr", "weapon"},
                                                 {"equipSlotStr", "weapon"}, {"allowedClasses", Dict::array({"mage"})}}}));
  auth->equip_updated.emit(Dict::array({Dict{{"id", "h"}, {"name", "Elmo"}, {"equipSlotStr", "helmet"},
                                             {"rarity", "rare"}, {"physDefense", 6}, {"bonusVit", 2}}}));
  // Unlike the attribute window's test, this fixture has no shot of its own that waits, so time is
  // passed by hand before the picture.
  for (int i = 0; i < 40; ++i) tree.step(1.0 / 30);
  shot("character_panel_1280x720.png");
}

// Answers as a mobile interface while declining the new mobile HUD and the ownership of windows,
// which gives the panel its compact layout.
class CompactMode : public UiMode {
 public:
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return false; }
  bool ui_owns_window() const override { return false; }
};

TEST_F(CharacterPanelView, CompactShot) {
  CompactMode mode;
  // The guard is declared after the mode, so it is destroyed first and the service never points at
  // a dead object. It must last for the whole test.
  engine::services::Scoped<UiMode> mode_guard(&mode);
  // The fixture's panel was built before this mode was registered, so it is dropped. The mode and
  // the viewport size must both be in place before the next panel is made.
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
  // A bag slot is 38 px here, against 48 px on the desktop.
  EXPECT_FLOAT_EQ(panel->bag_slot(0)->get_size().x, 38);
  EXPECT_EQ(panel->summary(), nullptr);
  // A panel that kept its desktop size could still pass the slot checks, so its whole rectangle is
  // held against the 960×540 screen.
  EXPECT_TRUE(engine::Rect2({0, 0}, {960, 540}).encloses(panel->get_global_rect()));
  // The fixture's root keeps the first screen's size; the sheet's veil covers the new one.
  if (auto* veil = dynamic_cast<engine::Control*>(tree.get_root()->find_child("ModalVeil", true)))
    veil->set_size({960, 540});
  shot("character_panel_compact_960x540.png", 960, 540);
}

}  // namespace
}  // namespace client
