// The crafting screen in the stand-in world under the touch HUD, reached as
// a player reaches it: "Ofícios" from the game menu reads the recipes
// anywhere; at the forge the same screen crafts, takes gear apart and waits
// for the stand-in's answers; at the altar it enchants and imbues.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/player/player.h"
#include "client/world/places/craft_stations.h"
#include "engine/input/input_map.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "craft_pet_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

TEST_F(CraftPetScreensRun, OficiosReadsFromTheMenuAndCraftsAndTakesGearApartAtTheBenches) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  CraftScreen* c = from_menu<CraftScreen>("crafting");
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(frames_until([&] { return !c->sync().waiting() && !c->recipes().empty(); }));
  settle(5);
  // Away from a bench: reading only.
  EXPECT_EQ(c->station(), "");
  ASSERT_NE(c->hint_label(), nullptr);
  ASSERT_NE(c->create_button(), nullptr);
  EXPECT_EQ(c->create_button()->get_text(), "Criar");
  EXPECT_TRUE(c->create_button()->is_disabled());
  tap(c->close_button(), 30);
  ASSERT_EQ(open_screen<CraftScreen>(), nullptr);

  // The woodwork bench: a plank wants a second log, and says where logs are.
  ASSERT_TRUE(use_station("marcenaria"));
  c = open_screen<CraftScreen>();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(frames_until([&] { return !c->sync().waiting(); }));
  settle(5);
  EXPECT_EQ(c->station(), "marcenaria");
  ASSERT_NE(c->chips(), nullptr);
  tap(*c->chips()->buttons()[1]);
  ASSERT_NE(c->row_of("plank_t1"), nullptr);
  tap(*c->row_of("plank_t1"));
  ASSERT_TRUE(frames_until([&] {
    for (const std::string& t : c->detail_texts())
      if (t.rfind("Onde conseguir: ", 0) == 0) return true;
    return false;
  }));
  bool sources = false;
  for (const std::string& t : c->detail_texts())
    sources |= t == "Onde conseguir: Lenhador em Old_forest (5 nós) · Loja: Loja do Carpinteiro";
  EXPECT_TRUE(sources);
  EXPECT_EQ(c->create_button()->get_text(), "Falta material");
  tap(c->close_button(), 30);

  // The forge: four bars at most from nine ore, made and re-read.
  ASSERT_TRUE(use_station("ferraria"));
  c = open_screen<CraftScreen>();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(frames_until([&] { return !c->sync().waiting(); }));
  settle(5);
  tap(*c->chips()->buttons()[1]);
  ASSERT_NE(c->row_of("bar_t1"), nullptr);
  tap(*c->row_of("bar_t1"));
  tap(c->counter()->max_button());
  EXPECT_EQ(c->count(), 4);
  ASSERT_EQ(c->create_button()->get_text(), "Criar x4");
  tap(*c->create_button(), 1);
  ASSERT_TRUE(frames_until([&] { return !c->result().empty() && idle(*c); }));
  EXPECT_EQ(c->result(), "Criado: 4x Barra de Ferro · +32 XP");
  settle(5);
  EXPECT_EQ(c->create_button()->get_text(), "Falta material") << "one ore left";

  // Taking the rare helmet apart gives back two of its three bars.
  ASSERT_NE(c->modes_control(), nullptr);
  tap(*c->modes_control()->buttons()[1]);
  ASSERT_EQ(c->mode(), CraftMode::Disassemble);
  const std::string helm = bag_id("helm_t1");
  ASSERT_NE(c->item_slot(helm), nullptr);
  tap(*c->item_slot(helm));
  ASSERT_NE(c->act_button(), nullptr);
  tap(*c->act_button(), 20);
  ASSERT_NE(c->confirm_modal(), nullptr);
  EXPECT_EQ(c->confirm_modal()->title_text, "Desmontar Elmo de Ferro?");
  tap(*c->confirm_modal()->action_button(), 2);
  ASSERT_TRUE(frames_until([&] { return !c->act_result().empty() && idle(*c); }));
  EXPECT_EQ(c->act_result(), "Desmontado: 2x Barra de Ferro · +15 XP");
  settle(5);
  EXPECT_EQ(c->item_slot(helm), nullptr);
}

TEST_F(CraftPetScreensRun, TheAltarEnchantsWithAndWithoutProtectionAndImbues) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(use_station("encantamento"));
  CraftScreen* c = open_screen<CraftScreen>();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(frames_until([&] { return !c->sync().waiting(); }));
  settle(5);
  ASSERT_EQ(c->mode(), CraftMode::Enchant);
  const std::string runic = bag_id("sword_t2", "Espada Rúnica");
  ASSERT_NE(c->item_slot(runic), nullptr);
  tap(*c->item_slot(runic));
  ASSERT_EQ(c->act_selected(), runic);
  struct Turn {
    bool protect;
    const char* ask;
    const char* said;
  };
  // The stand-in answers a success, a reset and a break in turn.
  const Turn turns[] = {{true, "Encantar Espada Rúnica +4?", "Sucesso! +5 · +20 XP"},
                        {false, "Encantar sem proteção?", "Falhou: voltou para +0."},
                        {false, "Encantar Espada Rúnica?", "O item quebrou."}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.said);
    // The tick stays as chosen from one press to the next.
    ASSERT_NE(c->protect_check(), nullptr);
    if (c->protect_check()->is_pressed() != t.protect) tap(*c->protect_check());
    ASSERT_NE(c->protect_check(), nullptr);
    EXPECT_EQ(c->protect_check()->is_pressed(), t.protect);
    ASSERT_NE(c->act_button(), nullptr);
    tap(*c->act_button(), 20);
    ASSERT_NE(c->confirm_modal(), nullptr);
    EXPECT_EQ(c->confirm_modal()->title_text, t.ask);
    tap(*c->confirm_modal()->action_button(), 2);
    ASSERT_TRUE(frames_until([&] { return !c->act_result().empty() && idle(*c); }));
    EXPECT_EQ(c->act_result(), t.said);
    settle(5);
  }
  // Broken: gone from the grid the screen is back on.
  ASSERT_TRUE(frames_until([&] { return c->list_column() != nullptr; }));
  EXPECT_EQ(c->item_slot(runic), nullptr);
  EXPECT_NE(c->item_slot(bag_id("sword_t1")), nullptr);

  tap(*c->modes_control()->buttons()[2]);
  ASSERT_EQ(c->mode(), CraftMode::Imbue);
  const std::string sword = bag_id("sword_t1");
  ASSERT_NE(c->item_slot(sword), nullptr);
  tap(*c->item_slot(sword));
  ASSERT_NE(c->element_button("ice"), nullptr);
  tap(*c->element_button("ice"));
  ASSERT_EQ(c->act_button()->get_text(), "Imbuir Gelo (3 essências)");
  tap(*c->act_button(), 2);
  EXPECT_EQ(c->confirm_modal(), nullptr) << "no element to lose: sent at once";
  ASSERT_TRUE(frames_until([&] { return !c->act_result().empty() && idle(*c); }));
  EXPECT_EQ(c->act_result(), "Imbuído: Gelo (2 essências) · +8 XP");
}

}  // namespace
}  // namespace client::test
