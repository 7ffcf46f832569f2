// The touch dialogue and shop in the stand-in world under the new HUD, as a
// player reaches them: the hero walks up to the villager Tomás and taps the
// figure, his three lines are paged by taps and "Até mais" closes
// them; then a tap on the merchant opens the shop panel, where a potion
// is bought by finger and lands in the bag.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "client/world/places/npc_actor.h"
#include "client/world/places/outdoor_npcs.h"
#include "client/world/world_scene.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "engine/app/app.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "hud_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class NpcScreensRun : public HudRun {
 protected:
  bool enter(Vector2i size, std::string* why) {
    desktop_entry = true;
    if (!enter_world(size, why)) return false;
    // The villagers' talk, and the list that tells the client who talks.
    game->quests_on = true;
    net()->send_quest_list_request();
    settle(30);
    layer = dynamic_cast<MobileHud*>(world()->get_node_or_null("MobileHud"));
    EXPECT_NE(layer, nullptr);
    combat = layer ? dynamic_cast<CombateWidgets*>(layer->find_child("CombateWidgets", false)) : nullptr;
    npcs = dynamic_cast<OutdoorNpcs*>(world()->find_child("OutdoorNpcs", true));
    EXPECT_NE(npcs, nullptr);
    EXPECT_TRUE(npcs && frames_until([&] { return npcs->is_settled() && !npcs->placed().empty(); }, 20));
    return layer && combat && npcs;
  }
  Vector2i px(Vector2 global) const {
    const float k = layer->layer_scale() * screen->app().viewport().get_final_scale();
    return {int(std::lround(global.x * k)), int(std::lround(global.y * k))};
  }
  void tap(const engine::Control& c, int frames = 20) {
    engine::test::tap_at(*screen, px(c.get_global_rect().center()));
    settle(frames);
  }
  // Put beside an NPC by the server, then a step toward it so the stand-in
  // hears where the hero is.
  NpcActor* stand_by(const std::string& id) {
    NpcActor* actor = nullptr;
    for (NpcActor* n : npcs->placed())
      if (n->npc_id() == id) actor = n;
    EXPECT_NE(actor, nullptr) << id;
    if (!actor) return nullptr;
    const Vector2 npc = actor->get_global_position();
    const Vector2 stand = npc + Vector2{-40, 0};
    game->hero()["x"] = stand.x;
    game->hero()["y"] = stand.y;
    engine::Dict correct = engine::test::StandinGame::msg("pos_correct");
    correct["x"] = stand.x;
    correct["y"] = stand.y;
    game->send(correct);
    if (!frames_until([&] { return world()->player()->get_global_position().distance_to(stand) < 2; })) return nullptr;
    return walk_to(npc + Vector2{-20, 0}, 8) ? actor : nullptr;
  }
  // A finger on the NPC's figure in the world.
  void tap_npc(const NpcActor& npc) {
    settle(5);
    const Vector2 p = screen->app().viewport().world_to_screen(npc.get_global_position() - Vector2{0, 20});
    engine::test::tap_at(*screen, {int(std::lround(p.x)), int(std::lround(p.y))});
    settle(20);
  }
  template <class S>
  S* open_screen() const {
    for (engine::Node* n : layer->root()->get_children())
      if (auto* s = dynamic_cast<S*>(n); s && !s->is_closing()) return s;
    return nullptr;
  }

  engine::CommandLineOverride phone{std::vector<std::string>{"--ui=mobile"}};
  MobileHud* layer = nullptr;
  CombateWidgets* combat = nullptr;
  OutdoorNpcs* npcs = nullptr;
};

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

}  // namespace
}  // namespace client::test
