/*
 * Checks the trade's rules with no window: server messages go straight into a TradeModel, and what
 * it sends is read back from a recorder. Most tests call start() first, which gives a running
 * trade with a bag, both offers and gold, and then push it one way. A trade goes from Idle to
 * Trading, and then either straight back to Idle or through Closing, where tick() counts down the
 * time its last message stays up. The Effect returned by a call, or true from tick(), tells the
 * caller to open or close. Grid sizes and status lines are plain functions, tested without a
 * running trade.
 */
#include "client/windows/trade/trade_model.h"

#include <gtest/gtest.h>

#include "client/hud/hud_format.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::trade {
namespace {

using engine::Dict;
using client::testing::RecordingRequests;

// The text must be valid JSON, because the result is dereferenced without a check.
Dict parse(const char* json) { return *engine::parse_json(json); }
// Alpha is left out: a colour matches its token whatever its opacity.
bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class TradeModelTest : public ::testing::Test {
 protected:
  RecordingRequests net;
  // Built from `net`, so `net` has to be declared above it.
  TradeModel model{net};
  void start() {
    model.on_start("bia", "Beatriz", false);
    // The order matters, because ActivationSendsByGrid uses these positions as slot indexes: 0 has
    // a text id, 1 has none, 2 has a number for an id.
    model.on_inventory(parse(R"([{"id":"pot","name":"Poção"},{"name":"sem id"},{"id":7}])"));
    // The bare 3 is not an item. It is dropped from the partner's offer and counted by skipped().
    model.on_state(parse(R"({"myItems":[{"id":"pot"}],"partnerItems":[{"id":"esp"},3],"partnerAccepted":true})"));
    model.on_gold(200, 500);
  }
};

// Rows are slots divided by columns, and the height is rows times the cell, 4 between rows, plus
// 2. The bag on a tall screen has 36 / 12 = 3 rows, so 44 * 3 + 8 + 2 = 142. Screens from 600 up
// get the taller grids; 599 already gets the short ones.
TEST(TradeGrids, MinimumHeights) {
  struct Case {
    Grid grid;
    float screen_h;
    int columns, slots;
    float height;
  } cases[] = {
      {Grid::MyOffer, 720, 6, 12, 40 * 2 + 4 + 2},      {Grid::PartnerOffer, 720, 6, 12, 86},
      {Grid::MyOffer, 599, 6, 6, 42},                   {Grid::Inventory, 720, 12, 36, 44 * 3 + 8 + 2},
      {Grid::Inventory, 540, 12, 24, 44 * 2 + 4 + 2},   {Grid::Inventory, 600, 12, 36, 142},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.grid) << " at " << c.screen_h);
    GridSpec s = grid_spec(c.grid, c.screen_h);
    EXPECT_EQ(s.columns, c.columns);
    EXPECT_EQ(s.min_slots, c.slots);
    EXPECT_EQ(grid_min_height(s), c.height);
  }
}

TEST_F(TradeModelTest, StartStateAndLines) {
  EXPECT_EQ(model.partner_line(), "Troca com: ...");
  // With an empty display name the line falls back to the first argument, "bia".
  EXPECT_EQ(model.on_start("bia", "", false), Effect::Open);
  EXPECT_EQ(model.partner_line(), "Troca com: bia");
  start();
  EXPECT_EQ(model.on_start("bia", "Beatriz", true), Effect::None);  // already shown
  start();
  EXPECT_EQ(model.partner_line(), "Troca com: Beatriz");
  EXPECT_EQ(model.partner_items().size(), 1u);
  // Still 1 although the same list was heard twice, so the count does not add up across trades.
  EXPECT_EQ(model.skipped(), 1);
  EXPECT_EQ(model.gold_line(true), "Ouro: " + HudFormat::coins(200));
  EXPECT_EQ(model.gold_line(false), "Ouro: " + HudFormat::coins(500));
  // A negative amount is held to 0.
  model.on_gold(-5, 0);
  EXPECT_EQ(model.my_gold(), 0);
  // The first argument picks the side, the second says whether that side has accepted.
  Status mine = status_line(true, false), theirs = status_line(false, true);
  EXPECT_EQ(mine.text, "Você: pendente");
  EXPECT_TRUE(same(mine.color, Palette::TEXT_DIM));
  EXPECT_EQ(theirs.text, "Parceiro: aceitou");
  EXPECT_TRUE(same(theirs.color, Palette::SUCCESS_GREEN));
}

TEST_F(TradeModelTest, AcceptButtonFollowsTheServer) {
  start();
  // The steps run in order on one model. The second locks the button and the third frees it again;
  // the partner's acceptance plays no part in either.
  struct Step {
    const char* state;
    bool enabled;
    const char* caption;
  } steps[] = {
      {R"({})", true, "Aceitar troca"},
      {R"({"myAccepted":true})", false, "Aceito, aguardando"},
      {R"({"myAccepted":false,"partnerAccepted":true})", true, "Aceitar troca"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.state);
    model.on_state(parse(s.state));
    EXPECT_EQ(model.accept_enabled(), s.enabled);
    EXPECT_STREQ(model.accept_caption(), s.caption);
  }
  model.accept();
  EXPECT_EQ(net.types(), std::vector<std::string>{"trade_accept"});
  EXPECT_TRUE(model.accept_enabled());  // only the next state sets it
}

TEST_F(TradeModelTest, ActivationSendsByGrid) {
  start();
  struct Case {
    const char* what;
    bool inventory;
    int index;
    const char* type;  // "" = nothing
    const char* id;
  } cases[] = {
      {"bag item offered", true, 0, "trade_add_item", "pot"},
      {"bag item without id", true, 1, "", ""},
      {"numeric id", true, 2, "trade_add_item", "7"},
      {"empty bag slot", true, 9, "", ""},
      {"negative slot", true, -1, "", ""},
      {"own offer taken back", false, 0, "trade_remove_item", "pot"},
      {"empty offer slot", false, 1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net.sent.clear();
    if (c.inventory)
      model.activate_inventory(c.index);
    else
      model.activate_offer(c.index);
    // An empty type marks a row that must send nothing. Going on to the next row here keeps last()
    // from being read on an empty record.
    if (!*c.type) {
      EXPECT_TRUE(net.sent.empty());
      continue;
    }
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(engine::get_str(net.last(), "type"), c.type);
    EXPECT_EQ(engine::get_id_str(net.last(), "itemId"), c.id);
    // Each activation offers a single unit, whatever the stack holds. Taking an item back is not
    // checked for a quantity.
    if (c.inventory) EXPECT_EQ(engine::get_int(net.last(), "quantity"), 1);
  }
  net.sent.clear();
  // The second argument is the ceiling: 900 against 750 gives 750. Below, -3 is raised to 0.
  model.offer_gold(model.clamp_gold(900, 750));
  ASSERT_EQ(net.types(), std::vector<std::string>{"trade_set_gold"});
  EXPECT_EQ(engine::get_int(net.last(), "amount"), 750);
  EXPECT_EQ(model.clamp_gold(-3, 750), 0);
}

TEST_F(TradeModelTest, EndingsAndTheirCloses) {
  struct Case {
    const char* what;
    const char* items;
    int64_t received, sent;
    const char* message;
    double close_at;
  } cases[] = {
      {"items only", R"([{"id":"a"},{"id":"b"}])", 0, 0, "Troca concluída! 2 item(ns) recebido(s).", 2.0},
      {"with coin", R"([{"id":"a"}])", 500, 0, "Troca concluída! Ouro recebido: 500, enviado: 0.", 2.0},
      {"coin sent only", R"([])", 0, 30, "Troca concluída! Ouro recebido: 0, enviado: 30.", 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    model.on_completed(parse(c.items));
    // Comes after the items and may replace their message. With 0 and 0 the item count stays; one
    // amount above 0 is enough to switch to the gold text, as in "coin sent only".
    model.on_gold_completed(c.received, c.sent);
    EXPECT_EQ(model.message(), c.message);
    EXPECT_TRUE(same(model.message_color(), Palette::SUCCESS_GREEN));
    // Name, offers and gold are cleared at once, while the message stays up for the closing delay.
    EXPECT_EQ(model.partner_line(), "Troca com: ...");
    EXPECT_TRUE(model.my_items().empty());
    EXPECT_EQ(model.my_gold(), 0);
    EXPECT_EQ(model.state(), State::Closing);
    // 1.9 s is short of the 2 s delay; the next 0.1 s completes it, and that tick both returns
    // true and goes back to Idle.
    EXPECT_FALSE(model.tick(1.9));
    EXPECT_EQ(model.message(), c.message);
    EXPECT_TRUE(model.tick(0.1));
    EXPECT_EQ(model.state(), State::Idle);
  }
}

TEST_F(TradeModelTest, CancellationsAndErrors) {
  start();
  EXPECT_EQ(model.on_cancelled(""), Effect::Close);
  EXPECT_EQ(model.state(), State::Idle);
  start();
  // A reason has to be read, so the caller is not told to close yet. The message stays 1.5 s: 1.4
  // is too early, 0.1 more ends it.
  EXPECT_EQ(model.on_cancelled("longe demais"), Effect::None);
  EXPECT_EQ(model.message(), "Troca cancelada: longe demais");
  EXPECT_TRUE(same(model.message_color(), Palette::NEGATIVE));
  EXPECT_FALSE(model.tick(1.4));
  EXPECT_TRUE(model.tick(0.1));
  start();
  model.on_error("item preso");
  EXPECT_EQ(model.message(), "Erro: item preso");
  EXPECT_EQ(model.state(), State::Trading);
  EXPECT_EQ(model.partner_line(), "Troca com: Beatriz");
  EXPECT_EQ(model.my_items().size(), 1u);
  // An error never ends the trade, however long it is shown.
  EXPECT_FALSE(model.tick(10));
  EXPECT_FLOAT_EQ(model.message_alpha(), 1);
  // A new error starts the fade again from the beginning: 0.1 s later the alpha is 0.5, as an even
  // fade over 0.2 s gives.
  model.on_error("outro");
  model.tick(0.1);
  EXPECT_NEAR(model.message_alpha(), 0.5f, 1e-4);
}

TEST_F(TradeModelTest, CancelAndBaseCloseSendOnlyWhileTrading) {
  struct Case {
    const char* what;
    const char* before;  // "trading", "closing", "idle"
    std::vector<std::string> sent;
  } cases[] = {
      {"while trading", "trading", {"trade_cancel"}},
      {"during the closing delay", "closing", {}},
      {"idle", "idle", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the model back to idle before the next start(). Whatever this sends is wiped by the
    // clear() below.
    model.cancel();
    start();
    std::string before = c.before;
    if (before == "closing") model.on_completed(Dict::array());
    if (before == "idle") model.on_cancelled("");
    net.sent.clear();
    model.cancel();
    EXPECT_EQ(net.types(), c.sent);
    EXPECT_EQ(model.state(), State::Idle);
    EXPECT_TRUE(model.my_items().empty());
    EXPECT_EQ(model.partner_line(), "Troca com: ...");
    // Nothing goes out once idle.
    model.accept();
    model.activate_inventory(0);
    // The record is not cleared after cancel(), so one stray message from the two calls above
    // would show up here.
    EXPECT_EQ(net.types(), c.sent);
  }
}

}  // namespace
}  // namespace client::trade
