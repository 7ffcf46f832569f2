// The bag, pause and character screens in the stand-in world under the
// touch HUD, reached by finger as a player reaches them: the quick items'
// free slot opens the bag on the consumables, "Status" the character screen
// where points are planned, undone, planned again and applied against the
// stand-in's answers, and "Sistema" the pause modal.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "touch_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class CharacterScreensRun : public TouchScreensRun {
 protected:
  bool enter(Vector2i size, std::string* why) {
    if (!TouchScreensRun::enter(size, why)) return false;
    combat = dynamic_cast<CombateWidgets*>(layer->find_child("CombateWidgets", false));
    EXPECT_NE(combat, nullptr);
    return combat != nullptr;
  }
  engine::Button* bar_button(const MScreen& s, const char* text) const {
    for (engine::Node* n : s.action_buttons().get_children())
      if (auto* b = dynamic_cast<engine::Button*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text)
        return b;
    return nullptr;
  }

  CombateWidgets* combat = nullptr;
};

TEST_F(CharacterScreensRun, StatusPlansUndoesAndAppliesPointsThroughTheStandIn) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->tile("character"), nullptr);
  tap(*menu->tile("character"));
  CharacterScreen* c = open_screen<CharacterScreen>();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(frames_until([&] { return c->draft().free_points() > 0; }));
  const int agi = c->draft().value("agi");
  const int free_points = c->draft().free_points();
  ASSERT_GE(free_points, 2);
  for (int i = 0; i < 2; ++i) tap(c->counter("agi")->plus_button(), 2);
  EXPECT_EQ(c->counter("agi")->value(), agi + 2);
  ASSERT_NE(bar_button(*c, "Desfazer"), nullptr);
  tap(*bar_button(*c, "Desfazer"));
  EXPECT_EQ(c->counter("agi")->value(), agi);
  EXPECT_TRUE(c->draft().draft().empty());
  for (int i = 0; i < 2; ++i) tap(c->counter("agi")->plus_button(), 2);
  ASSERT_NE(bar_button(*c, "Aplicar"), nullptr);
  // The first point comes back with a level-up: still applying until the second.
  game->level_up_after_next_point = true;
  const int level = engine::get_int(c->draft().stats(), "level", 1);
  tap(*bar_button(*c, "Aplicar"), 2);
  EXPECT_EQ(c->draft().sends(), 1);
  ASSERT_TRUE(frames_until([&] { return !c->draft().applying(); }));
  EXPECT_EQ(c->draft().value("agi"), agi + 2);
  EXPECT_EQ(c->draft().notice(), "");
  EXPECT_EQ(engine::get_int(c->draft().stats(), "level", 1), level + 1);
  EXPECT_EQ(c->draft().free_points(), free_points - 2 + 3);
  // The combat sheet the start asked for is there when its tab opens.
  ASSERT_TRUE(frames_until([&] { return c->sheet_requests() == 1; }));
  c->show_tab(1);
  settle(5);
  EXPECT_TRUE(c->combat_list()->is_visible());
}

TEST_F(CharacterScreensRun, SistemaOpensThePauseAndTheFreeQuickSlotTheBag) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  tap(menu->system_button());
  PauseModal* pause = open_screen<PauseModal>();
  ASSERT_NE(pause, nullptr);
  // A confirmation cancelled leaves the pause open.
  tap(*pause->entry("Sair da conta…"));
  ASSERT_NE(pause->confirm(), nullptr);
  tap(*pause->confirm()->cancel_button());
  EXPECT_FALSE(pause->is_closing());
  tap(*pause->entry("Continuar"));
  EXPECT_EQ(open_screen<PauseModal>(), nullptr);
  EXPECT_FALSE(layer->screen_open());

  tap(combat->quick()->slot(2));
  BagScreen* bag = open_screen<BagScreen>();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->model().filter(), 2);
  EXPECT_GT(bag->model().item_count(), 0);
  EXPECT_FALSE(bag->bag_slots().empty());
}

TEST_F(CharacterScreensRun, CombateWaitsFailsRetriesAndKeepsTheLateSheet) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  game->next_sheet_delay_s = 7;
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  tap(*menu->tile("character"));
  CharacterScreen* c = open_screen<CharacterScreen>();
  ASSERT_NE(c, nullptr);
  tap(*c->tabs()->buttons()[1]);
  EXPECT_TRUE(c->combat_state()->is_visible());
  EXPECT_EQ(c->combat_state()->kind(), MState::Kind::LOADING);
  settle(6 * 60 + 10);
  EXPECT_EQ(c->combat_state()->kind(), MState::Kind::ERROR);
  tap(c->combat_state()->action_button());
  EXPECT_EQ(c->sheet_requests(), 2);
  ASSERT_TRUE(frames_until([&] { return !c->combat_state()->is_visible(); }));
  EXPECT_TRUE(c->combat_list()->is_visible());
  // The first request's late answer replaces the list with the same sheet.
  game->tick(7.5);
  settle(10);
  EXPECT_FALSE(c->combat_state()->is_visible());
  EXPECT_NE(c->derived_values()[0]->get_text(), "");
}

}  // namespace
}  // namespace client::test
