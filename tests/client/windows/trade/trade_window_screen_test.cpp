// The trade window as a player sees it, fed the messages of a trade, held
// against reviewed references; and what its buttons and grids send.
#include <gtest/gtest.h>

#include "client/hud/hud_format.h"
#include "client/hud/items/char_slot.h"
#include "client/hud/items/item_grid.h"
#include "client/windows/trade/trade_window.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/spin_box.h"
#include "support/recording_requests.h"
#include "support/social_window_shots.h"

namespace client {
namespace {

using engine::Dict;
using trade::Grid;

// Only for well-formed literals: there is no check before the dereference.
Dict parse(const char* json) { return *engine::parse_json(json); }

// Array order is slot order in the bag grid: the potion sits in slot 0 and the row with an empty
// id in slot 3. That last row takes up a slot but cannot be offered.
const char* BAG = R"([
  {"id":"it-hp","templateId":"potion_health_t1","name":"Poção de Vida","itemTypeStr":"consumable","quantity":12,"rarity":"common"},
  {"id":"it-sword","templateId":"sword_t2","name":"Espada de Ferro","itemTypeStr":"weapon","quantity":1,"rarity":"rare"},
  {"id":"it-ore","templateId":"ore_copper","name":"Minério de Cobre","itemTypeStr":"material","quantity":30,"rarity":"common"},
  {"id":"","templateId":"ore_copper","name":"Sem id","quantity":1}])";

class TradeWindowTest : public test::SocialWindowShots {
 protected:
  TradeWindowTest() : SocialWindowShots("tests/client/windows/trade/references/") {}
  client::testing::RecordingRequests net;
  // The bag and its gold are set before the trade starts, and settle() then lets the window finish
  // opening. The 10625 is also the most the amount field will accept. `net` is recording from the
  // start, so tests clear it before they count messages.
  TradeWindow* open_trade(int w, int h) {
    TradeWindow* win = add<TradeWindow>(w, h, &net);
    win->on_inventory(parse(BAG));
    win->set_bag_gold(10625);
    win->on_start("bia", "Beatriz");
    settle();
    return win;
  }
};

TEST_F(TradeWindowTest, BothOffersOneSideAccepted) {
  TradeWindow* win = open_trade(1280, 720);
  ASSERT_TRUE(win->is_visible());
  EXPECT_EQ(win->partner_label()->get_text(), "Troca com: Beatriz");
  // Arguments are the player's offer, the partner's offer, then whether each has accepted, the
  // player first. Here only the partner has.
  win->on_state(parse(R"([{"id":"it-sword","templateId":"sword_t2","name":"Espada de Ferro","rarity":"rare"}])"),
                parse(R"([{"id":"p1","templateId":"ore_copper","name":"Minério de Cobre","quantity":8},
                          {"id":"p2","templateId":"potion_health_t1","name":"Poção de Vida","quantity":3}])"),
                false, true);
  // The player's amount comes first; gold_label(false) reads the partner's.
  win->on_gold(500, 2500);
  EXPECT_EQ(win->status_label(true)->get_text(), "Você: pendente");
  EXPECT_EQ(win->status_label(false)->get_text(), "Parceiro: aceitou");
  EXPECT_EQ(win->gold_label(false)->get_text(), "Ouro: " + HudFormat::coins(2500));
  EXPECT_EQ(win->accept_button()->get_text(), "Aceitar troca");
  // The partner's acceptance must not lock the player's own button.
  EXPECT_FALSE(win->accept_button()->is_disabled());
  // One offered item still gives 12 slots: the grid is filled up with empty ones to the minimum
  // for its screen height.
  EXPECT_EQ(win->grid(Grid::MyOffer)->slots().size(), 12u);
  EXPECT_EQ(win->grid(Grid::Inventory)->slots().size(), 36u);
  shot(1280, 720, "trade_window_1280x720.png");
}

TEST_F(TradeWindowTest, ShortScreenAfterThePlayerAccepted) {
  TradeWindow* win = open_trade(960, 540);
  win->on_state(parse(R"([{"id":"it-hp","templateId":"potion_health_t1","name":"Poção de Vida","quantity":12}])"),
                Dict::array(), true, false);
  win->on_gold(0, 0);
  EXPECT_EQ(win->accept_button()->get_text(), "Aceito, aguardando");
  EXPECT_TRUE(win->accept_button()->is_disabled());
  // Under 600 px of height the minimums fall to 6 and 24, half the offer grid and two thirds of
  // the bag.
  EXPECT_EQ(win->grid(Grid::MyOffer)->slots().size(), 6u);
  EXPECT_EQ(win->grid(Grid::Inventory)->slots().size(), 24u);
  // The error is raised before the shot, so the picture also shows where its message sits on the
  // short layout.
  win->on_error("item preso");
  EXPECT_EQ(win->message_label()->get_text(), "Erro: item preso");
  EXPECT_TRUE(win->is_visible());
  shot(960, 540, "trade_window_960x540.png");
}

TEST_F(TradeWindowTest, GridsAndButtonsSend) {
  TradeWindow* win = open_trade(1280, 720);
  // Puts one item in slot 0 of the player's offer and leaves the slots after it empty, as the
  // cases below expect.
  win->on_state(parse(R"([{"id":"it-sword"}])"), Dict::array(), false, false);
  struct Case {
    const char* what;
    Grid grid;
    int slot;
    std::vector<std::string> sent;
  } cases[] = {
      {"bag item", Grid::Inventory, 0, {"trade_add_item"}},
      {"bag item without id", Grid::Inventory, 3, {}},
      {"empty bag slot", Grid::Inventory, 20, {}},
      {"own offer", Grid::MyOffer, 0, {"trade_remove_item"}},
      {"empty offer slot", Grid::MyOffer, 5, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    net.sent.clear();
    ItemGrid* g = win->grid(c.grid);
    // Empty slots are real slots that can be clicked, so each index must exist in the grid before
    // it is used; 20 is below the bag's 36.
    ASSERT_LT(size_t(c.slot), g->slots().size());
    g->grid_click(*g->slots()[size_t(c.slot)], true);
    EXPECT_EQ(net.types(), c.sent);
  }
  net.sent.clear();
  win->amount_field()->set_value(99999);  // held to the bag's gold
  // The signals are emitted directly, so this checks what the buttons are wired to and not where
  // they lie on the screen.
  win->offer_gold_button()->pressed.emit();
  win->accept_button()->pressed.emit();
  ASSERT_EQ(net.types(), (std::vector<std::string>{"trade_set_gold", "trade_accept"}));
  // 99999 was cut to the 10625 that open_trade() put in the bag.
  EXPECT_EQ(engine::get_int(net.sent[0], "amount"), 10625);
}

TEST_F(TradeWindowTest, EndsAndCloses) {
  struct Case {
    const char* what;
    const char* how;  // "done", "done_gold", "cancel_reason", "cancel", "button", "base"
    std::vector<std::string> sent;
    const char* message;
    double open_for;  // seconds it stays; 0: closed at once
  } cases[] = {
      {"items only", "done", {}, "Troca concluída! 2 item(ns) recebido(s).", 2.0},
      {"with coin", "done_gold", {}, "Troca concluída! Ouro recebido: 500, enviado: 0.", 2.0},
      {"cancelled with a reason", "cancel_reason", {}, "Troca cancelada: longe demais", 1.5},
      {"cancelled without one", "cancel", {}, "", 0},
      {"cancel button", "button", {"trade_cancel"}, "", 0},
      {"the window's own close", "base", {"trade_cancel"}, "", 0},
  };
  // One window serves every row, so each row also shows that a window closed in one way can start
  // a new trade.
  TradeWindow* win = open_trade(1280, 720);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win->on_start("bia", "Beatriz");
    settle();
    ASSERT_TRUE(win->is_visible());
    // Cleared after the start, so only what the ending itself sends is compared.
    net.sent.clear();
    const std::string how = c.how;
    if (how == "done" || how == "done_gold") {
      win->on_completed(parse(R"([{"id":"a"},{"id":"b"}])"));
      // Sent for "done" as well. With 0 and 0 it must leave the item message in place.
      win->on_gold_completed(how == "done_gold" ? 500 : 0, 0);
    } else if (how == "cancel_reason") {
      win->on_cancelled("longe demais");
    } else if (how == "cancel") {
      win->on_cancelled("");
    } else if (how == "button") {
      win->cancel_button()->pressed.emit();
    } else {
      // Closing the window itself during a trade counts as cancelling it, so the partner is told
      // just as with the button.
      win->_close();
    }
    EXPECT_EQ(net.types(), c.sent);
    if (c.open_for > 0) {
      EXPECT_EQ(win->message_label()->get_text(), c.message);
      EXPECT_EQ(win->partner_label()->get_text(), "Troca com: ...");
      // Stops 0.1 s before the end to see the window still open. The next step passes the end by
      // 0.05 s, so the check does not hang on an exact sum.
      tree.step(c.open_for - 0.1);
      EXPECT_TRUE(win->is_visible());
      tree.step(0.15);
    }
    settle();
    EXPECT_FALSE(win->is_visible());
    // Closing again while idle sends nothing.
    win->_close();
    EXPECT_EQ(net.types(), c.sent);
  }
}

}  // namespace
}  // namespace client
