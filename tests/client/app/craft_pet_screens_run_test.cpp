// The crafting and pet screens in the stand-in world under the touch HUD,
// reached as a player reaches them: "Ofícios" from the game menu reads the
// recipes anywhere; at the forge the same screen crafts, takes gear apart
// and waits for the stand-in's answers; at the altar it enchants and
// imbues; after "/pets", "Pets" manages the stance, the skill mode,
// feeding, renaming and the stable.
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
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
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
#include "touch_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class CraftPetScreensRun : public TouchScreensRun {
 protected:
  // Scrolled into view first: the recipe and stable rows sit in lists.
  void tap(engine::Control& c, int frames = 12) {
    for (engine::Node* n = c.get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        sc->ensure_control_visible(&c);
        settle(2);
        break;
      }
    engine::test::tap_at(*screen, px(c));
    settle(frames);
  }
  // The game menu's tile `id`, tapped; the screen it opened.
  template <class S>
  S* from_menu(const char* id) {
    auto* b = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    tap(*b, 20);
    auto* menu = dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false));
    EXPECT_NE(menu, nullptr);
    if (!menu || !menu->tile(id)) return nullptr;
    tap(*menu->tile(id), 20);
    return open_screen<S>();
  }
  // Holds the move keys toward `to` in frames of 1/30 s until within
  // `reach`; false when the hero stops moving (a wall) or after 300 frames.
  bool leg(Vector2 to, float reach) {
    Player* hero = world()->player();
    Vector2 last = hero->get_global_position();
    bool there = false;
    for (int i = 1; i <= 300 && !there; ++i) {
      const Vector2 d = to - hero->get_global_position();
      engine::input_map().release_all();
      there = d.length() <= reach;
      if (there) break;
      if (std::abs(d.x) > reach / 2) engine::input_map().action_press(d.x > 0 ? "move_right" : "move_left", 1.0f, "test");
      if (std::abs(d.y) > reach / 2) engine::input_map().action_press(d.y > 0 ? "move_down" : "move_up", 1.0f, "test");
      screen->frames(1, 1.0 / 30);
      if (i % 15 == 0) {
        if (hero->get_global_position().distance_to(last) < 2) break;
        last = hero->get_global_position();
      }
    }
    engine::input_map().release_all();
    return there;
  }
  // Straight there, else around by a row above or below the goal.
  bool walk(Vector2 goal, float reach) {
    if (leg(goal, reach)) return true;
    for (float off : {48.f, -48.f, 96.f, -96.f, 144.f}) {
      const Vector2 at = world()->player()->get_global_position();
      if (leg({at.x, goal.y + off}, 8) && leg({goal.x, goal.y + off}, 8) && leg(goal, reach)) return true;
    }
    const Vector2 at = world()->player()->get_global_position();
    ADD_FAILURE() << "stuck at " << at.x << "," << at.y << " on the way to " << goal.x << "," << goal.y;
    return false;
  }
  // Walks to the outdoor station of `craft` and uses it as the action key does.
  bool use_station(const std::string& craft) {
    auto* stations = dynamic_cast<CraftStations*>(world()->find_child("CraftStations", true));
    if (!stations) return false;
    for (const CraftStations::Record& r : stations->stations()) {
      if (r.def.craft != craft) continue;
      if (!walk(r.use, 40)) return false;
      settle(5);
      if (UIRouter* router = engine::services::get<UIRouter>()) router->actions->interact();
      settle(20);
      return true;
    }
    return false;
  }
  MButton* bar_button(const MScreen& s, const std::string& text) const {
    for (engine::Node* n : s.action_buttons().get_children())
      if (auto* b = dynamic_cast<MButton*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text) return b;
    return nullptr;
  }

  // The bag item of template `tid` (and name, when given) as the inventory
  // presenter holds it.
  std::string bag_id(const std::string& tid, const std::string& name = "") const {
    UIRouter* r = engine::services::get<UIRouter>();
    if (!r || !r->inventory) return {};
    for (const engine::Dict& it : r->inventory->items())
      if (engine::get_str(it, "templateId") == tid && (name.empty() || engine::get_str(it, "name") == name))
        return engine::get_id_str(it, "id");
    return {};
  }
  bool idle(const CraftScreen& c) const { return !c.sync().busy() && c.sync().sync().empty(); }
};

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

TEST_F(CraftPetScreensRun, PetsManagesStanceModeFoodNameAndTheStable) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  net()->send_chat("/pets");
  UIRouter* router = engine::services::get<UIRouter>();
  ASSERT_NE(router, nullptr);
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
  ASSERT_TRUE(frames_until([&] { return p->notice()->is_visible(); }));
  EXPECT_EQ(p->notice()->get_text(), "Rex comeu Peixe para Pet.");

  tap(*p->rename_button(), 20);
  ASSERT_NE(p->rename_field(), nullptr);
  tap(p->rename_field()->line_edit());
  for (int i = 0; i < 3; ++i) screen->key(8);
  screen->type("Trovão");
  settle(3);
  ASSERT_FALSE(p->rename_confirm()->is_disabled());
  tap(*p->rename_confirm(), 20);
  ASSERT_TRUE(frames_until([&] { return engine::get_str(router->pets->pets[size_t(0)], "name") == "Trovão"; }));

  // The stable: store the active pet, call another, use the slot item.
  tap(*p->tabs()->buttons()[1]);
  ASSERT_NE(p->pet_row("pet-rex"), nullptr);
  tap(*p->pet_row("pet-rex"));
  ASSERT_NE(bar_button(*p, "Guardar"), nullptr);
  tap(*bar_button(*p, "Guardar"));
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
  EXPECT_EQ(p->free_slot_rows(), 4);
}

}  // namespace
}  // namespace client::test
