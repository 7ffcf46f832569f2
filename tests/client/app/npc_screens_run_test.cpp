// The touch dialogue and shop in the stand-in world under the new HUD, as a
// player reaches them: the hero walks up to the villager Tomás and taps the
// figure, his three lines are paged by taps and "Até mais" closes
// them; then a tap on the merchant opens the shop panel, where a potion
// is bought by finger and lands in the bag. A click talks as a finger does;
// the statue's dialogue binds the town. Beatriz's invitation, accepted on
// the request card, opens the trade, which runs to its end once and is
// cancelled by the close button once.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/leilao/auction_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/world_scene.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/scroll_container.h"
#include "npc_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

TEST_F(NpcScreensRun, TalkToAnNpcByFingerThenBuyAPotionAtTheMerchant) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* tomas = stand_by("cap_aldeao_1");
  ASSERT_NE(tomas, nullptr);
  tap_npc(*tomas);
  DialogueScreen* talk = nullptr;
  ASSERT_TRUE(frames_until([&] { return (talk = open_screen<DialogueScreen>()) != nullptr; }, 10))
      << "npc_dialog received " << received("npc_dialog") << ", last notice "
      << (notices.empty() ? std::string("-") : notices.back());
  ASSERT_TRUE(frames_until([&] { return talk->model().name() == "Tomás"; }, 10));
  ASSERT_EQ(talk->model().pages().size(), 3u);
  // A tap completes the typing, the next turns the page.
  tap(talk->box(), 2);
  EXPECT_TRUE(talk->model().complete());
  EXPECT_EQ(talk->model().page_index(), 0);
  for (int page = 1; page < 3; ++page) {
    tap(talk->box(), 2);
    EXPECT_EQ(talk->model().page_index(), page);
    tap(talk->box(), 2);
  }
  EXPECT_EQ(talk->model().page_text(), "Leve esta carta ao guarda Rui, no portão norte.");
  ASSERT_TRUE(talk->model().complete());
  settle(5);
  ASSERT_EQ(talk->answer_buttons().size(), 1u);
  EXPECT_EQ(talk->answer_buttons()[0]->get_text(), "Até mais");
  tap(*talk->answer_buttons()[0], 30);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr);

  NpcActor* merchant = stand_by("cap_mercador");
  ASSERT_NE(merchant, nullptr);
  tap_npc(*merchant);
  ShopScreen* shop = nullptr;
  ASSERT_TRUE(frames_until([&] { return (shop = open_screen<ShopScreen>()) != nullptr; }, 10));
  EXPECT_TRUE(shop->is_panel());
  ASSERT_TRUE(frames_until([&] { return shop->model().loaded() && shop->rows().size() == 4; }, 10));
  EXPECT_EQ(shop->model().npc(), "cap_mercador");
  const int64_t gold = shop->model().gold();
  tap(*shop->rows()[1]);
  ASSERT_NE(shop->primary_button(), nullptr);
  EXPECT_EQ(shop->primary_button()->get_text(), "Comprar…");
  EXPECT_NE(shop->details_button(), nullptr);
  tap(*shop->primary_button());
  MQuantity* q = shop->quantity_modal();
  ASSERT_NE(q, nullptr);
  auto* ok = dynamic_cast<engine::Button*>(q->find_child("Confirm", true));
  ASSERT_NE(ok, nullptr);
  tap(*ok, 30);
  ASSERT_TRUE(frames_until([&] { return shop->message_label() && shop->message_label()->get_text() == "Comprado."; },
                           10));
  EXPECT_LT(shop->model().gold(), gold);
  // The potion is in the bag the sell side lists.
  shop->set_mode(ShopScreenModel::Mode::SELL);
  settle(5);
  bool found = false;
  for (int i = 0; i < shop->model().count(); ++i)
    found = found || engine::get_str(shop->model().item(i), "name") == "Poção de Vida";
  EXPECT_TRUE(found);
}

// A touch build is played by mouse too (a desktop with the touch interface,
// a phone's pointer): a click on the villager asks him to talk as a finger
// does, and a click beside him asks nothing.
TEST_F(NpcScreensRun, AVillagerTalksToAClickOnHisFigureAsToAFinger) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* tomas = stand_by("cap_aldeao_1");
  ASSERT_NE(tomas, nullptr);
  struct Case {
    const char* what;
    bool mouse;
    Vector2 from_feet;
    bool talks;
  } cases[] = {
      {"a finger on his figure", false, {0, -20}, true},
      {"a click on his figure", true, {0, -20}, true},
      {"a click on his head", true, {0, -44}, true},
      {"a click well beside him", true, {90, -20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = received("npc_talk");
    settle(5);
    const Vector2 p = screen->app().viewport().world_to_screen(tomas->get_global_position() + c.from_feet);
    const Vector2i px{int(std::lround(p.x)), int(std::lround(p.y))};
    if (c.mouse)
      screen->click_at(px);
    else
      engine::test::tap_at(*screen, px);
    settle(20);
    const bool asked = frames_until([&] { return received("npc_talk") > before; }, c.talks ? 5 : 1);
    EXPECT_EQ(asked, c.talks);
    // Whatever opened closes before the next try.
    for (int i = 0; i < 8 && open_screen<DialogueScreen>(); ++i) {
      DialogueScreen* talk = open_screen<DialogueScreen>();
      if (!talk->answer_buttons().empty())
        tap(*talk->answer_buttons().back(), 20);
      else
        tap(talk->box(), 5);
    }
    ASSERT_EQ(open_screen<DialogueScreen>(), nullptr);
  }
}

// At the capital's statue the action key opens its dialogue under the touch
// HUD (not the desktop's hidden bind window); "Sintonizar aqui" asks the
// game to bind the town.
TEST_F(NpcScreensRun, TheStatuesDialogueBindsTheTownByFinger) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  engine::Node2D* statue = nullptr;
  for (engine::Node* n : screen->tree().get_nodes_in_group("statues"))
    if (auto* s = dynamic_cast<engine::Node2D*>(n)) statue = s;
  ASSERT_NE(statue, nullptr) << "the capital has its statue";
  ASSERT_TRUE(stand_near(statue->get_global_position()));
  screen->key('e');
  DialogueScreen* talk = nullptr;
  ASSERT_TRUE(frames_until([&] { return (talk = open_screen<DialogueScreen>()) != nullptr; }, 10))
      << "the statue's dialogue opened";
  MButton* bind = nullptr;
  ASSERT_TRUE(frames_until(
      [&] {
        for (MButton* b : talk->answer_buttons())
          if (b->get_text() == "Sintonizar aqui") bind = b;
        return bind != nullptr;
      },
      10));
  const int before = received("bind_town");
  tap(*bind, 30);
  ASSERT_TRUE(frames_until([&] { return received("bind_town") == before + 1; }, 10));
}

TEST_F(NpcScreensRun, BeatrizsTradeRunsToItsEndThenOneIsCancelledByClosing) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  TradeScreen* trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  ASSERT_FALSE(trade->strip_slots().empty());
  ASSERT_TRUE(frames_until([&] { return !trade->their_slots().empty() && !trade->model().theirs().empty(); }, 10));
  tap(*trade->strip_slots()[0]);
  ASSERT_TRUE(frames_until([&] { return trade->model().mine().size() == 1; }, 10));
  ASSERT_NE(trade->primary_button(), nullptr);
  EXPECT_EQ(trade->primary_button()->get_text(), "Confirmar troca");
  tap(*trade->primary_button());
  ASSERT_TRUE(frames_until([&] { return trade->state() != nullptr; }, 10));
  auto* title = dynamic_cast<engine::Label*>(trade->state()->find_child("Title", true));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "Troca concluída");
  // It closes by itself after its last seconds.
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));

  trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  tap(trade->close_button(), 10);
  MConfirm* q = trade->question();
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->action_button(), nullptr);
  tap(*q->action_button(), 20);
  ASSERT_TRUE(frames_until([&] { return received("trade_cancel") == 1 && trade->state() != nullptr; }, 10));
  title = dynamic_cast<engine::Label*>(trade->state()->find_child("Title", true));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->get_text(), "Troca cancelada");
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));
}

}  // namespace
}  // namespace client::test
