// The trade in the real window over a recording link, driven by a finger:
// offering from the strip until a stack is spent, taking back, the gold
// picker, the partner confirming first, my confirmation, the close button
// asking once, and the end states closing after 2.5 s.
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
#include "npc_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

struct TradeCalls {
  std::vector<std::string> calls;
  bool active = true;
  std::string partner = "Beatriz";
  int64_t gold = 5000;
};

class RecordingTrade : public TradeLink {
 public:
  explicit RecordingTrade(TradeCalls& c) : _c(c) {}
  void start() override {}
  bool active() const override { return _c.active; }
  std::string partner_user() const override { return "bea"; }
  std::string partner_char() const override { return _c.partner; }
  Dict items() const override {
    return Dict::parse(R"([{"id":"g","name":"Gema Azul","quantity":3,"rarity":"rare"},
                           {"id":"s","name":"Espada Curta","rarity":"uncommon"},
                           {"id":"p","name":"Poção de Vida","quantity":5}])");
  }
  int64_t gold() const override { return _c.gold; }
  void offer(const std::string& id, int q) override { _c.calls.push_back(call_line("offer", id, q)); }
  void take_back(const std::string& id) override { _c.calls.push_back(call_line("back", id)); }
  void set_gold(int64_t c) override { _c.calls.push_back(call_line("gold", c)); }
  void confirm() override { _c.calls.push_back("confirm"); }
  void cancel() override { _c.calls.push_back("cancel"); }

 private:
  TradeCalls& _c;
};

Dict offered(int gems) {
  Dict a = Dict::array();
  if (gems > 0) a.push_back(Dict{{"id", "g"}, {"name", "Gema Azul"}, {"quantity", gems}, {"rarity", "rare"}});
  return a;
}

class TradeScreens : public NpcScreens {
 protected:
  TradeScreen* show() {
    auto l = std::make_unique<RecordingTrade>(calls);
    link = l.get();
    trade = place(std::make_unique<TradeScreen>(std::move(l)), {}, 20, MScreen::Presentation::PANEL_RIGHT);
    return trade;
  }
  void state(int gems, bool mine, bool theirs, const Dict& their_items = Dict::array()) {
    link->state_changed.emit(offered(gems), their_items, mine, theirs);
    screen->frames(3);
  }
  TradeCalls calls;
  RecordingTrade* link = nullptr;
  TradeScreen* trade = nullptr;
};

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

// The partner cancelling: the error look with the reason and no retry,
// then the screen closes by itself.
class TradeCancelled : public TradeScreens {
 protected:
  void cancelled_by_partner(engine::Vector2i size, int bp_k) {
    if (!open(size, bp_k)) GTEST_SKIP() << why;
    show();
    state(1, false, false);
    link->finished.emit(false, "Beatriz cancelou a troca.");
    screen->frames(5);
    ASSERT_NE(trade->state(), nullptr);
    EXPECT_EQ(trade->state()->kind(), MState::Kind::ERROR);
    EXPECT_EQ(trade->state()->message_label().get_text(), "Beatriz cancelou a troca. Nada foi trocado.");
    EXPECT_FALSE(trade->state()->action_button().is_visible()) << trade->state()->action_button().get_text();
    EXPECT_FALSE(trade->action_bar().is_visible());
    const engine::Image img = compare("mobile_trade_cancelled_" + std::to_string(size.x) + "x" + std::to_string(size.y));
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(trade->state()->message_label()), 100));
    EXPECT_TRUE(open_now());
    screen->frames(int(TradeScreenModel::CLOSE_AFTER_S * 60) + 30);
    EXPECT_FALSE(open_now());
  }
};

TEST_F(TradeCancelled, OnAPhone) { cancelled_by_partner(PHONE, 1); }
TEST_F(TradeCancelled, OnATablet) { cancelled_by_partner(TABLET, 3); }

// The widest the two sides get: a long partner name beside "Aceitou", my
// gold with both its buttons and more items than a screen of slots. Both
// columns stay side by side inside the panel, and nothing is drawn past it.
class TradeSides : public TradeScreens {
 protected:
  void stay_inside(engine::Vector2i size, int bp_k) {
    if (!open(size, bp_k)) GTEST_SKIP() << why;
    calls.partner = "Ravi Pedrafria";
    show();
    Dict theirs = Dict::array();
    for (int i = 0; i < 13; ++i) theirs.push_back(Dict{{"id", "t" + std::to_string(i)}, {"name", "Arco Longo"}});
    state(2, false, true, theirs);
    link->gold_changed.emit(50000, 12000);
    screen->frames(5);
    ASSERT_NE(trade->zero_button(), nullptr);
    ASSERT_NE(trade->their_accepted_label(), nullptr);
    ASSERT_EQ(trade->their_slots().size(), 13u);
    const engine::Rect2i panel = screen->rect_of(trade->background());
    const int right = panel.position.x + panel.size.x;
    const engine::Rect2i mine = screen->rect_of(*trade->side_column(true));
    const engine::Rect2i theirs_col = screen->rect_of(*trade->side_column(false));
    EXPECT_LE(mine.position.x + mine.size.x, theirs_col.position.x);
    EXPECT_LE(theirs_col.position.x + theirs_col.size.x, right);
    struct Part {
      const char* what;
      const engine::Control* control;
    };
    for (const Part& p : {Part{"their last slot", trade->their_slots().back()},
                          Part{"their acceptance", trade->their_accepted_label()},
                          Part{"my zero button", trade->zero_button()}, Part{"my gold button", trade->gold_button()}}) {
      SCOPED_TRACE(p.what);
      const engine::Rect2i r = screen->rect_of(*p.control);
      EXPECT_GE(r.position.x, panel.position.x);
      EXPECT_LE(r.position.x + r.size.x, right);
    }
    // A base pixel past the panel's right edge the world's ground shows
    // untouched.
    const engine::Image img = screen->shot("mobile_trade_long_sides_" + std::to_string(size.x));
    // The partner's line whole and drawn, beside the bar's buttons or
    // above the bar, inside the panel.
    const std::string line = "Ravi Pedrafria já confirmou.";
    engine::Label* apart = trade->bar_line();
    ASSERT_NE(apart, nullptr);
    const bool beside = trade->action_text().get_text() == line;
    const engine::Label& shown = beside ? trade->action_text() : *apart;
    EXPECT_TRUE(shown.is_visible_in_tree());
    EXPECT_EQ(shown.get_text(), line);
    std::string drawn;
    for (const std::string& l : shown.get_visible_lines()) drawn += (drawn.empty() ? "" : " ") + l;
    EXPECT_EQ(drawn, line) << "cut";
    const engine::Rect2i at = screen->rect_of(shown);
    EXPECT_GE(at.position.x, panel.position.x);
    EXPECT_LE(at.position.x + at.size.x, right);
    if (!beside) EXPECT_LE(at.position.y + at.size.y, screen->rect_of(trade->action_bar()).position.y);
    EXPECT_TRUE(engine::test::shows_text(img, at, 40));
    const engine::Rect2i past(right + bp_k, 0, size.x - right - bp_k, size.y);
    ASSERT_GT(past.size.x, 0);
    EXPECT_EQ(engine::test::count_colour(img, past, GROUND, 8), past.size.x * past.size.y);
  }
};

TEST_F(TradeSides, StayInsideTheTabletsPanel) { stay_inside(TABLET, 3); }
TEST_F(TradeSides, StayInsideThePhonesPanel) { stay_inside(PHONE, 1); }

}  // namespace
}  // namespace client::test
