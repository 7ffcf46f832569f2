// The pet screen in the stand-in world under the touch HUD, reached as a
// player reaches it: after "/pets", "Pets" from the game menu manages the
// stance, the skill mode, feeding, renaming and the stable.
#include <string>

#include "client/net/network_client.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "craft_pet_screens_run.h"

namespace client::test {
namespace {

// Each step taps a widget, then waits on the router's pet list and not on the screen, so the next
// step starts from a change that has come back. The order matters: the stance, mode, food and name
// steps all work on the first pet in the list, Rex, and the stable steps then put him away before
// Mel is called.
TEST_F(CraftPetScreensRun, PetsManagesStanceModeFoodNameAndTheStable) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  net()->send_chat("/pets");
  UIRouter* router = engine::services::get<UIRouter>();
  ASSERT_NE(router, nullptr);
  // The count of three is part of the wait because the stable label checked below, 3/6, is read
  // from a full list.
  ASSERT_TRUE(frames_until([&] { return router->pets && router->pets->loaded && router->pets->pets.size() == 3; }));
  PetScreen* p = from_menu<PetScreen>("pets");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(frames_until([&] { return p->loaded(); }));
  settle(5);
  EXPECT_EQ(p->context_label().get_text(), "Estábulo 3/6");
  ASSERT_NE(p->stance_card("attack"), nullptr);
  tap(*p->stance_card("attack"));
  ASSERT_TRUE(frames_until([&] { return engine::get_str(router->pets->pets[size_t(0)], "stance") == "attack"; }));
  settle(5);
  EXPECT_EQ(std::string(p->stance_card("attack")->get_theme_type_variation()), "MCardSelected");
  tap(*p->mode_tabs()->buttons()[1]);
  ASSERT_TRUE(frames_until([&] { return engine::get_str(router->pets->pets[size_t(0)], "skillMode") == "manual"; }));
  settle(5);
  EXPECT_EQ(p->mode_tabs()->active(), 1);

  // Two foods: the dialog asks which; the list that follows shows it took.
  ASSERT_NE(p->feed_button(), nullptr);
  EXPECT_EQ(p->feed_button()->get_text(), "Alimentar · Ração x6");
  tap(*p->feed_button(), 20);
  ASSERT_NE(p->food_modal(), nullptr);
  auto* fish = dynamic_cast<MRow*>(p->food_modal()->find_child("Food_it-fish", true));
  ASSERT_NE(fish, nullptr);
  tap(*fish, 20);
  // Feeding leaves no field to poll here, so the notice is the sign that the answer came, and its
  // text names both the pet and the food picked.
  ASSERT_TRUE(frames_until([&] { return p->notice()->is_visible(); }));
  EXPECT_EQ(p->notice()->get_text(), "Rex comeu Peixe para Pet.");

  tap(*p->rename_button(), 20);
  ASSERT_NE(p->rename_field(), nullptr);
  tap(p->rename_field()->line_edit());
  // Key 8 is backspace: three presses remove the three letters of "Rex". One left over would join
  // the typed name, and the exact match waited for below would time out.
  for (int i = 0; i < 3; ++i) screen->key(8);
  screen->type("Trovão");
  settle(3);
  // Checked before the tap, so a name the dialog refuses fails here and not later as a timeout.
  ASSERT_FALSE(p->rename_confirm()->is_disabled());
  tap(*p->rename_confirm(), 20);
  ASSERT_TRUE(frames_until([&] { return engine::get_str(router->pets->pets[size_t(0)], "name") == "Trovão"; }));

  // The stable: store the active pet, call another, use the slot item.
  tap(*p->tabs()->buttons()[1]);
  ASSERT_NE(p->pet_row("pet-rex"), nullptr);
  tap(*p->pet_row("pet-rex"));
  ASSERT_NE(bar_button(*p, "Guardar"), nullptr);
  tap(*bar_button(*p, "Guardar"));
  // An empty id means that no pet is out.
  ASSERT_TRUE(frames_until([&] { return router->pets->active_id.empty(); }));
  settle(5);
  ASSERT_NE(p->pet_row("pet-mel"), nullptr);
  tap(*p->pet_row("pet-mel"));
  EXPECT_EQ(p->action_text().get_text(), "Chamar Mel (guarda o ativo)");
  tap(*bar_button(*p, "Chamar"));
  ASSERT_TRUE(frames_until([&] { return router->pets->active_id == "pet-mel"; }));
  settle(5);
  ASSERT_NE(p->extra_slot_button(), nullptr);
  EXPECT_EQ(p->extra_slot_button()->get_text(), "Usar vaga extra");
  tap(*p->extra_slot_button());
  ASSERT_TRUE(frames_until([&] { return router->pets->max_pets == 7; }));
  settle(5);
  EXPECT_EQ(p->context_label().get_text(), "Estábulo 3/7");
  // Storing and calling leave the number of owned pets at three, so the extra place gives 7 - 3 =
  // 4 free rows.
  EXPECT_EQ(p->free_slot_rows(), 4);
}

}  // namespace
}  // namespace client::test
