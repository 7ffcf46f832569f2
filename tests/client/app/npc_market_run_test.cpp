// The touch NPC screens against the market's people in the stand-in world,
// by finger as a player meets them: Olga's 40 slots scrolled to their end,
// Bento's long talk paged, Beatriz confirming first and leaving without a
// reason, and the statue answering late, then never.
#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_box.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "npc_market_run.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::test::StandinGame;

TEST_F(NpcMarketRun, OlgasFortySlotsScrollByFingerToTheirEnd) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* olga = stand_by(StandinGame::SMALL_BANKER);
  ASSERT_NE(olga, nullptr);
  tap_npc(*olga);
  BankScreen* bank = nullptr;
  // The order around && matters: the model is read only once the lookup has given a screen, and
  // loaded() then waits for the vault's contents.
  ASSERT_TRUE(frames_until([&] { return (bank = open_screen<BankScreen>()) != nullptr && bank->model().loaded(); }, 10));
  EXPECT_EQ(bank->model().npc(), StandinGame::SMALL_BANKER);
  // A banker's tabs, once the answer is drawn.
  ASSERT_TRUE(frames_until([&] { return bank->tabs() != nullptr; }, 10));
  tap(*bank->tabs()->buttons()[1], 5);
  ASSERT_EQ(bank->bank_slots().size(), 40u);
  ASSERT_NE(bank->slots_label(), nullptr);
  EXPECT_EQ(bank->slots_label()->get_text(), "Vagas 12/40");
  MSlot& last = *bank->bank_slots().back();
  engine::ScrollContainer* scroll = nullptr;
  // Climbs from the last slot to its nearest scrolling ancestor, so the number of containers
  // between them doesn't matter; running out of parents leaves null for the assertion below.
  for (engine::Node* n = last.get_parent(); n && !scroll; n = n->get_parent())
    scroll = dynamic_cast<engine::ScrollContainer*>(n);
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->get_v_scroll_max(), 0) << "40 slots overflow the phone";
  const engine::Rect2i view = win_rect(*scroll);
  const int window_h = screen->app().viewport().get_window_size().y;
  // The container may reach below the window, so the visible bottom is the smaller of the two: a
  // view from 100 to 420 in a window 390 high ends at 390.
  const int bottom = std::min(view.position.y + view.size.y, window_h);
  EXPECT_GT(win_rect(last).position.y + win_rect(last).size.y, bottom) << "the last slot starts cut off";
  const engine::Image before = screen->shot();
  // A finger on the grid's middle drags it up until its end shows.
  const engine::Vector2i from{view.position.x + view.size.x / 2, (view.position.y + bottom) / 2};
  // A third of the visible height keeps the finger inside the grid: for 90 to 390 it starts at 240
  // and, lifted by 100, ends at 140.
  const int lift = (bottom - view.position.y) / 3;
  // One drag may not cover the whole range, so up to four are made, stopping early at the maximum.
  for (int pass = 0; pass < 4 && scroll->get_v_scroll() < scroll->get_v_scroll_max(); ++pass) {
    engine::test::finger_at(*screen, from, true);
    settle(2);
    for (int step = 1; step <= 8; ++step) {
      // Multiplying before dividing makes the eighth step land exactly on the lift: with 100, step
      // one moves 12 and step eight 100, while dividing first would end at 96.
      engine::test::drag_to(*screen, {from.x, from.y - step * lift / 8});
      settle(1);
    }
    engine::test::finger_at(*screen, {from.x, from.y - lift}, false);
    settle(20);
  }
  EXPECT_EQ(scroll->get_v_scroll(), scroll->get_v_scroll_max());
  const engine::Rect2i end = win_rect(last);
  EXPECT_LE(end.position.y + end.size.y, bottom + 1) << "the last slot in sight";
  // What moved on the window is the vault's grid, and only that.
  const engine::Image img = screen->shot("npc_run_small_vault_scrolled_phone_844x390");
  const engine::Rect2i moved = engine::test::difference_box(before, img, 4);
  EXPECT_GT(moved.size.y, 0) << "the grid was drawn scrolled";
  EXPECT_GE(moved.position.y, view.position.y);
  EXPECT_LE(moved.position.x + moved.size.x, view.position.x + view.size.x);
  EXPECT_EQ(received("bank_withdraw"), 0) << "dragging took nothing out";
  EXPECT_EQ(received("shop_open"), 0) << "the finger stayed on the vault";
}

TEST_F(NpcMarketRun, BentosLongTalkIsPagedByTapsToItsEnd) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  NpcActor* bento = stand_by(StandinGame::STORYTELLER);
  ASSERT_NE(bento, nullptr);
  tap_npc(*bento);
  DialogueScreen* talk = nullptr;
  ASSERT_TRUE(frames_until([&] { return (talk = open_screen<DialogueScreen>()) && talk->model().name() == "Bento"; }, 10));
  const size_t pages = talk->model().pages().size();
  EXPECT_GT(pages, 6u) << "six paragraphs, one of more than three lines";
  const engine::Image first = screen->shot("npc_run_bento_talk_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(first, win_rect(talk->text_label())));
  // Each page: a tap completes it, the next turns it.
  for (size_t page = 1; page < pages; ++page) {
    // With eight pages the loop makes fourteen taps: the first pair finishes page 0 and turns to
    // page 1, the last turns to page 7. That page is then open but not yet completed, which is why
    // one more tap follows the loop.
    tap(talk->box(), 2);
    tap(talk->box(), 2);
    ASSERT_EQ(talk->model().page_index(), int(page));
  }
  tap(talk->box(), 2);
  EXPECT_EQ(talk->model().page_text(), "Volte quando quiser ouvir mais.");
  settle(5);
  ASSERT_EQ(talk->answer_buttons().size(), 1u);
  tap(*talk->answer_buttons()[0], 30);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr);
  EXPECT_EQ(received("npc_talk"), 1);
}

TEST_F(NpcMarketRun, BeatrizConfirmsFirstThenLeavesANewTradeWithoutAReason) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  TradeScreen* trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  ASSERT_FALSE(trade->strip_slots().empty());
  tap(*trade->strip_slots()[0]);
  ASSERT_TRUE(frames_until([&] { return trade->model().mine().size() == 1; }, 10));
  net()->send_chat("/troca-aceita");
  ASSERT_TRUE(frames_until([&] { return trade->model().their_accepted(); }, 10));
  EXPECT_FALSE(trade->model().my_accepted());
  EXPECT_EQ(trade->action_text().get_text(), "Beatriz já confirmou.");
  engine::Label* accepted = trade->their_accepted_label();
  ASSERT_NE(accepted, nullptr) << "her side says she accepted";
  EXPECT_EQ(accepted->get_text(), "✓ Aceitou");
  const engine::Image first = screen->shot("npc_run_beatriz_first_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(first, win_rect(*accepted), 8));
  ASSERT_NE(trade->primary_button(), nullptr);
  tap(*trade->primary_button());
  // Needs the closing state and exactly one trade_accept together; a count already at two would
  // time out here.
  ASSERT_TRUE(frames_until([&] { return trade->state() != nullptr && received("trade_accept") == 1; }, 10));
  EXPECT_EQ(trade->state()->title_label().get_text(), "Troca concluída");
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));

  // The first screen has closed, so its pointer must not be used again; the second invitation
  // supplies a new one.
  trade = trade_invited();
  ASSERT_NE(trade, nullptr);
  net()->send_chat("/troca-sai");
  ASSERT_TRUE(frames_until([&] { return trade->state() != nullptr; }, 10));
  EXPECT_EQ(trade->state()->title_label().get_text(), "Troca cancelada");
  EXPECT_EQ(trade->state()->message_label().get_text(), "A troca foi encerrada. Nada foi trocado.");
  const engine::Image left = screen->shot("npc_run_beatriz_left_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(left, win_rect(trade->state()->message_label())));
  EXPECT_EQ(received("trade_cancel"), 0) << "she left; the player cancelled nothing";
  ASSERT_TRUE(frames_until([&] { return open_screen<TradeScreen>() == nullptr; }, 5));
}

TEST_F(NpcMarketRun, TheStatueAnswersLateAndTheDialogueWaitsThenNeverAndItCloses) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  DialogueScreen* talk = nullptr;
  MButton* bind = statue_bind(&talk);
  ASSERT_NE(bind, nullptr);
  // Set before the tap, since the request that tap sends is the one to be delayed.
  game->next_bind_delay_s = 2.0;
  tap(*bind, 2);
  ASSERT_EQ(received("bind_town"), 1);
  // 120 frames stand for two seconds at 60 a second, still short of the three at which the
  // dialogue gives up.
  settle(2 * 60);
  EXPECT_TRUE(talk->model().waiting());
  EXPECT_EQ(talk->hint_label().get_text(), "aguardando…");
  const engine::Image waiting = screen->shot("npc_run_statue_waiting_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(waiting, win_rect(talk->hint_label()), 8));
  game->tick(2.0);  // the game's two seconds: its answer goes out
  ASSERT_TRUE(frames_until([&] { return talk->model().page_text() == "Você está sintonizado a este local."; }, 10));
  // Past the three seconds since the tap, the answered dialogue stays.
  settle(2 * 60);
  // By now 240 frames have run since the tap, beyond the 180 of the limit; comparing with talk
  // asks for the same screen, not just any dialogue.
  EXPECT_EQ(open_screen<DialogueScreen>(), talk);
  ASSERT_EQ(talk->answer_buttons().size(), 1u);
  tap(*talk->answer_buttons()[0], 30);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr);

  // The game never answers the next: the dialogue gives up at three seconds.
  talk = nullptr;
  bind = statue_bind(&talk);
  ASSERT_NE(bind, nullptr);
  game->drop_next_bind = true;
  tap(*bind, 2);
  ASSERT_EQ(received("bind_town"), 2);
  // 150 frames must leave it open and the next 60 make 210, so the two checks bracket the limit at
  // 180 without depending on the exact frame.
  settle(int(2.5 * 60));
  EXPECT_NE(open_screen<DialogueScreen>(), nullptr) << "still waiting before three seconds";
  settle(60);
  EXPECT_EQ(open_screen<DialogueScreen>(), nullptr) << "closed at three seconds";
}

}  // namespace
}  // namespace client::test
