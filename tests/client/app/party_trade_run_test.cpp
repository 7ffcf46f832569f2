// The party, friends, invitation, inspection and trade windows in the whole
// client against the stand-in game, driven by keys and clicks: a party card
// accepted with Y fills the frames, a frame selects the ally, O and P open
// the friends panel, a right-click on another player inspects him, and a
// trade accepted by card moves an item and coin to completion.
#include <cmath>

#include "client/faces/chat_face.h"
#include "client/hud/items/char_slot.h"
#include "client/hud/items/item_grid.h"
#include "client/hud/frames/target_feed.h"
#include "client/net/network_client.h"
#include "client/social/party_manager.h"
#include "client/windows/friends/friends_panel.h"
#include "client/windows/invites/invite_center.h"
#include "client/windows/party/party_frames.h"
#include "client/windows/player/inspect_window.h"
#include "client/windows/player/player_context_menu.h"
#include "client/windows/trade/trade_window.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "engine/ui/spin_box.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;

class PartyTradeRun : public HudRun {
 protected:
  template <class T>
  T* find(const char* name) const {
    return world() ? dynamic_cast<T*>(world()->find_child(name, true)) : nullptr;
  }
  Vector2i window_px(Vector2 at) const {
    const Vector2 p = screen->app().viewport().world_to_screen(at);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
};

TEST_F(PartyTradeRun, PartyFriendsInspectAndTradeThroughTheirWindows) {
  user = "jogador";
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  auto* centre = find<InviteCenter>("InviteCenter");
  auto* frames = find<PartyFrames>("PartyFrames");
  auto* party = find<PartyManager>("PartyManager");
  ASSERT_NE(centre, nullptr);
  ASSERT_NE(frames, nullptr);
  ASSERT_NE(party, nullptr);

  // The party card, answered by Y: Beatriz's party of two, one frame.
  net()->send_chat("/party", "all");
  ASSERT_TRUE(frames_until([&] { return centre->has_invite("party"); }, 10));
  screen->key('y');
  ASSERT_TRUE(frames_until([&] { return party->has_party() && !frames->frames().empty(); }, 10));
  EXPECT_EQ(frames->frames().size(), 1u);
  PartyFrameBox* bia = frames->frame("bia");
  ASSERT_NE(bia, nullptr);
  settle(10);
  screen->click(*bia);
  settle(2);
  EXPECT_EQ(party->get_ally_target(), "bia");
  auto* feed = engine::services::get<TargetFeed>();
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->current_id(), "ally:bia");
  const engine::Rect2i at = screen->rect_of(*bia);
  screen->right_click_at({at.position.x + 20, at.position.y + 10});
  settle(2);
  ASSERT_TRUE(frames->member_menu()->is_open());
  EXPECT_EQ(frames->member_menu()->get_item_count(), 1) << "she leads: no kick for the player";
  screen->escape();
  settle(2);

  // O opens the friends panel, P its party tab.
  auto* panel = find<FriendsPanel>("FriendsPanel");
  ASSERT_NE(panel, nullptr);
  // The open chat keeps the letters; folded, they reach the world.
  auto* chat = dynamic_cast<ChatFace*>(world()->chat_control());
  ASSERT_NE(chat, nullptr);
  chat->set_chat_minimized(true);
  settle(2);
  screen->key('o');
  ASSERT_TRUE(frames_until([&] { return panel->is_visible(); }, 5));
  EXPECT_EQ(panel->tab(), friends_panel::Tab::Friends);
  screen->key('p');
  ASSERT_TRUE(frames_until([&] { return panel->tab() == friends_panel::Tab::Party; }, 5));
  EXPECT_TRUE(panel->leave_button()->is_visible());
  panel->_close();
  settle(30);

  // A right-click on Bruno, then "Inspecionar".
  auto* rpm = find<RemotePlayerManager>("RemotePlayerManager");
  ASSERT_NE(rpm, nullptr);
  RemotePlayerEntity* bruno = nullptr;
  ASSERT_TRUE(frames_until([&] { return (bruno = rpm->get_player("bruno")) != nullptr; }, 10));
  settle(30);
  screen->right_click_at(window_px(bruno->get_global_position() + Vector2{0, -24}));
  auto* menu = find<PlayerContextMenu>("PlayerContextMenu");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(frames_until([&] { return menu->is_open(); }, 5));
  screen->click(*menu->entry_button(player_menu::Entry::Inspect));
  auto* inspect = find<InspectWindow>("InspectWindow");
  ASSERT_NE(inspect, nullptr);
  ASSERT_TRUE(frames_until([&] { return inspect->is_visible(); }, 10));
  EXPECT_EQ(inspect->texts().front(), "bruno  —  Nv. 12");
  inspect->_close();
  settle(30);

  // A trade by card: an item offered with a double click, coin, accepted,
  // completed and closed 2 s later.
  auto* trade = find<TradeWindow>("TradeWindow");
  ASSERT_NE(trade, nullptr);
  net()->send_chat("/troca", "all");
  ASSERT_TRUE(frames_until([&] { return centre->has_invite("trade"); }, 10));
  screen->key('y');
  ASSERT_TRUE(frames_until([&] { return trade->is_visible() && !trade->model().partner_items().empty(); }, 10));
  settle(30);
  EXPECT_EQ(trade->partner_label()->get_text(), "Troca com: Beatriz");
  // Both answers whole inside the window, the window inside the screen.
  EXPECT_TRUE(engine::Rect2(0, 0, 1280, 720).encloses(trade->get_global_rect()));
  EXPECT_TRUE(trade->get_global_rect().encloses(trade->accept_button()->get_global_rect())) << "Aceitar troca";
  EXPECT_TRUE(trade->get_global_rect().encloses(trade->cancel_button()->get_global_rect())) << "Cancelar";
  ItemGrid* bag = trade->grid(trade::Grid::Inventory);
  ASSERT_FALSE(trade->model().inventory().empty());
  bag->grid_click(*bag->slots()[0], true);
  ASSERT_TRUE(frames_until([&] { return trade->model().my_items().size() == 1; }, 10));
  trade->amount_field()->set_value(100);
  screen->click(*trade->offer_gold_button());
  ASSERT_TRUE(frames_until([&] { return trade->model().my_gold() == 100; }, 10));
  screen->click(*trade->accept_button());
  ASSERT_TRUE(frames_until([&] { return trade->model().state() == trade::State::Closing; }, 10));
  EXPECT_EQ(trade->message_label()->get_text(), "Troca concluída! Ouro recebido: 500, enviado: 100.");
  screen->frames(60);
  EXPECT_TRUE(trade->is_visible());
  screen->frames(90);
  EXPECT_FALSE(trade->is_visible());
  EXPECT_EQ(received("trade_accept"), 1);
  EXPECT_EQ(received("trade_cancel"), 0);
}

}  // namespace
}  // namespace client::test
