// The trade in the real window over a recording link, driven by a finger:
// offering from the strip until a stack is spent, taking back, the gold
// picker, the partner confirming first, my confirmation, and the close
// button asking once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "trade_screen_suite.h"

namespace client::test {
namespace {

TEST_F(TradeScreens, OffersFromTheStripConfirmsAfterThePartnerAndCompletesOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  ASSERT_EQ(trade->strip_slots().size(), 3u);
  EXPECT_EQ(trade->my_slots().size(), 12u);
  EXPECT_EQ(trade->their_slots().size(), 12u);
  tap(*trade->strip_slots()[0], 3);
  EXPECT_EQ(calls.calls, std::vector<std::string>{"offer g 1"});
  // The server's answers: two offered leave one (no number), three spend it.
  state(2, false, false);
  EXPECT_EQ(trade->strip_slots()[0]->get_mouse_filter(), engine::MouseFilter::Stop);
  state(3, false, false);
  EXPECT_EQ(trade->strip_slots()[0]->get_mouse_filter(), engine::MouseFilter::Ignore);
  EXPECT_LT(trade->strip_slots()[0]->get_modulate().a, 1.0f);
  tap(*trade->strip_slots()[0], 3);
  EXPECT_EQ(calls.calls.size(), 1u);
  // A tap on my side takes it back.
  tap(*trade->my_slots()[0], 3);
  EXPECT_EQ(calls.calls.back(), "back g");
  // The gold picker, typed.
  tap(*trade->gold_button(), 10);
  MQuantity* q = trade->gold_picker();
  ASSERT_NE(q, nullptr);
  ASSERT_NO_FATAL_FAILURE(pick_amount(*q, "250"));
  EXPECT_EQ(calls.calls.back(), "gold 250");
  // With the purse empty there is no gold to offer: the button is off and
  // a press opens nothing.
  calls.gold = 0;
  link->gold_changed.emit(250, 40);
  screen->frames(3);
  EXPECT_TRUE(trade->gold_button()->is_disabled());
  trade->open_gold();
  screen->frames(3);
  EXPECT_EQ(trade->gold_picker(), nullptr);
  calls.gold = 5000;
  link->gold_changed.emit(250, 40);
  screen->frames(3);
  ASSERT_NE(trade->zero_button(), nullptr);
  // The partner confirms first.
  state(2, false, true, Dict::array({Dict{{"id", "x"}, {"name", "Arco Longo"}, {"rarity", "epic"}}}));
  EXPECT_EQ(trade->action_text().get_text(), "Beatriz já confirmou.");
  ASSERT_NE(trade->their_accepted_label(), nullptr);
  EXPECT_EQ(trade->their_accepted_label()->get_text(), "✓ Aceitou");
  const engine::Image img = compare("mobile_trade_phone_844x390");
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(*trade->their_accepted_label()), 0x7FC28EFF, 40), 10);
  EXPECT_EQ(trade->primary_button()->get_text(), "Confirmar troca");
  tap(*trade->primary_button(), 3);
  EXPECT_EQ(calls.calls.back(), "confirm");
  EXPECT_EQ(trade->primary_button()->get_text(), "Aguardando Beatriz");
  EXPECT_TRUE(trade->primary_button()->is_disabled());
  link->finished.emit(true, "");
  screen->frames(3);
  ASSERT_NE(trade->state(), nullptr);
  EXPECT_EQ(trade->state()->kind(), MState::Kind::EMPTY);
  screen->frames(140);
  EXPECT_TRUE(open_now());
  screen->frames(20);
  EXPECT_FALSE(open_now());
}

TEST_F(TradeScreens, ClosingWhileTradingAsksOnceAndAnEmptyReasonEndsItOnATablet) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show();
  state(1, false, false);
  const engine::Image img = compare("mobile_trade_tablet_2048x1536");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(trade->action_bar()), 100));
  tap(trade->close_button(), 10);
  EXPECT_TRUE(open_now());
  MConfirm* q = trade->question();
  ASSERT_NE(q, nullptr);
  // A second way out while it is open opens no second question.
  trade->close();
  screen->frames(2);
  int questions = 0;
  for (engine::Node* n : trade->get_children())
    if (auto* c = dynamic_cast<MConfirm*>(n); c && !c->is_closing()) ++questions;
  EXPECT_EQ(questions, 1);
  tap(*dynamic_cast<engine::Button*>(q->find_child("Action", true)), 20);
  EXPECT_EQ(calls.calls.back(), "cancel");
  EXPECT_TRUE(open_now());
  link->finished.emit(false, "");
  screen->frames(3);
  ASSERT_NE(trade->state(), nullptr);
  EXPECT_EQ(trade->state()->kind(), MState::Kind::ERROR);
  auto* message = dynamic_cast<engine::Label*>(trade->state()->find_child("Message", true));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->get_text(), "A troca foi encerrada. Nada foi trocado.");
  EXPECT_FALSE(trade->action_bar().is_visible());
  // A trade starting during the end closes this screen at once.
  link->started.emit("bea", "Beatriz");
  screen->frames(2);
  EXPECT_FALSE(open_now());
}

}  // namespace
}  // namespace client::test
