/*
 * Drives the shop model without a window: parsed messages go in, and the tests read back rows,
 * labels and the requests the model sends. A state fills the offers and the bag fills the sell
 * list; a selected row and a quantity then feed the detail texts and the request sent on the
 * action press. The requests land in a recorder, so a test can compare the whole message. Most
 * steps depend on earlier ones, because a row number has meaning only once a state has arrived and
 * the mode is set.
 */
#include "client/windows/merchant/shop_model.h"

#include <gtest/gtest.h>

#include <limits>

#include "client/game/game_item.h"
#include "client/hud/hud_format.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::shop {
namespace {

using engine::Dict;
using testing::RecordingRequests;

Dict parse(const char* json) { return *engine::parse_json(json); }
std::string c(int64_t v) { return HudFormat::coins(v); }

// The bare 7 is not an offer and must be skipped without harming its neighbours, so two rows are
// expected. The bread has a "maxStack" and the sword has none, which the quantity test relies on.
const char* STATE = R"({"npcId":"cap_mercador","name":"Mercador","gold":1000,"items":[
  {"templateId":"free_bread","price":0,"item":{"name":"Pão","maxStack":20}},
  {"templateId":"sword","price":250,"item":{"name":"Espada","rarity":"rare","description":"Afiada."}},
  7]})";
// The hat has neither "quantity" nor "value": it counts as a single item and its name gets no "x"
// suffix.
const char* BAG = R"([{"id":"ore","name":"Minério","quantity":12,"value":40},{"id":"hat","name":"Chapéu"}])";

// An image tag survives, with or without a size, when its path lies under assets/. Otherwise the
// tag goes together with its path, even if the path starts with assets/ and then climbs out
// through "..". Other tags such as url pass through unchanged. In the unclosed case the path stays
// behind as plain text.
TEST(ShopDescription, ImagesOnlyFromTheGameAssets) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Afiada.", "Afiada."},
      {"a[img]assets/ui/kit/coin.png[/img]b", "a[img]assets/ui/kit/coin.png[/img]b"},
      {"a[img=16x16]assets/x.png[/img]b", "a[img=16x16]assets/x.png[/img]b"},
      {"a[img]/etc/passwd[/img]b", "ab"},
      {"a[img]assets/../../secret.png[/img]b", "ab"},
      {"a[img]C:/x.png[/img]b[url=x]link[/url]", "ab[url=x]link[/url]"},
      {"a[img]/x.png", "a/x.png"},  // an unclosed tag is dropped
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.in);
    EXPECT_EQ(safe_description(k.in), k.out);
  }
}

// The recorder is declared before the model because members are built in order and the model's
// constructor takes it. The test framework creates a new pair for each test.
class ShopModelTest : public ::testing::Test {
 protected:
  RecordingRequests net;
  ShopModel model{net};
};

// A price of 0 shows as a dash in the row but as "0 cobre" in the detail, and it must not disable
// the action. on_state returns true here because its last argument says the window is not yet
// visible, so it has to open.
TEST_F(ShopModelTest, OffersAsRowsAndTheFreeOfferStillBuys) {
  EXPECT_TRUE(model.on_state(parse(STATE), parse(BAG), false));
  EXPECT_EQ(model.title(), "Mercador");
  ASSERT_EQ(model.rows().size(), 2u);
  EXPECT_EQ(model.rows()[0].price, "—");
  EXPECT_EQ(model.rows()[1].price, c(250));
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(1000));
  const Detail none = model.detail();
  EXPECT_EQ(none.name, "Selecione um item");
  EXPECT_EQ(none.action_label, "Comprar");
  EXPECT_FALSE(none.action_enabled);
  model.select(0);
  const Detail free = model.detail();
  EXPECT_EQ(free.price_line, "Preço: 0 cobre");
  EXPECT_TRUE(free.action_enabled);
  model.action_pressed();
  EXPECT_EQ(net.last(), (Dict{{"type", "shop_buy"}, {"npcId", "cap_mercador"}, {"templateId", "free_bread"}, {"qty", 1}}));
}

// The upper bound comes from the offer's "maxStack" when buying and from the stack held when
// selling; either falls back to 1 when absent, and the lower bound is 1. Typing 50 breads gives
// 20, and typing 0 ore gives 1, which the all button raises to 12.
TEST_F(ShopModelTest, QuantityBoundsByMode) {
  model.on_state(parse(STATE), parse(BAG), false);
  struct Case {
    Mode mode;
    int row;
    int64_t typed;
    int quantity_after_all;
    int quantity_typed;
  } cases[] = {
      {Mode::Buy, 0, 50, 20, 20},   // "maxStack" 20
      {Mode::Buy, 1, 5, 1, 1},      // no "maxStack": one at a time
      {Mode::Sell, 0, 0, 12, 1},    // the stack of 12; lower bound 1
      {Mode::Sell, 1, 3, 1, 1},     // no "quantity"
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(int(k.mode)) + " row " + std::to_string(k.row));
    // The mode comes first because the row number refers to that mode's list: row 0 is the bread
    // when buying and the ore when selling.
    model.set_mode(k.mode);
    model.select(k.row);
    model.set_quantity(k.typed);
    EXPECT_EQ(model.quantity(), k.quantity_typed);
    model.all_pressed();
    EXPECT_EQ(model.quantity(), k.quantity_after_all);
  }
}

TEST_F(ShopModelTest, SellingAStackWithTudo) {
  model.on_state(parse(STATE), parse(BAG), false);
  model.set_mode(Mode::Sell);
  EXPECT_EQ(model.rows()[0].name, "Minério x12");
  EXPECT_EQ(model.rows()[1].name, "Chapéu");
  model.select(0);
  // Takes the unit price from GameItem instead of writing a number, so this test ties the shop to
  // the item's own price rule and does not fix what that rule gives for a value of 40.
  const int64_t unit = GameItem::from_dict(parse(BAG)[0]).get_sell_price();
  EXPECT_EQ(model.rows()[0].unit_price, unit);
  EXPECT_NE(model.detail().description.find("Preço por unidade: " + c(unit)), std::string::npos);
  model.all_pressed();
  EXPECT_EQ(model.detail().price_line, "Você recebe (12): " + c(unit * 12));
  EXPECT_EQ(model.detail().action_label, "Vender · " + c(unit * 12));
  // One step below the full stack shows that the request carries the current quantity, 11, and not
  // the stack size. A sale names the bag item by "itemId", whereas a purchase names the offer by
  // "templateId".
  model.step_quantity(-1);
  EXPECT_EQ(model.quantity(), 11);
  model.action_pressed();
  EXPECT_EQ(net.last(), (Dict{{"type", "shop_sell"}, {"npcId", "cap_mercador"}, {"itemId", "ore"}, {"qty", 11}}));
  model.on_result(parse(R"({"action":"shop_sell","ok":true,"gold":1200})"));
  // A successful sale drops the selection and takes over the gold sent with the result, without
  // waiting for a new state.
  EXPECT_EQ(model.selected(), -1);
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(1200));
}

// A server's price may be any int64: price × quantity saturates at the
// largest purse instead of wrapping to a negative or small total.
TEST_F(ShopModelTest, TheTotalOfAHugePriceSaturates) {
  // The largest int64 is 9223372036854775807. Dividing it by 20 gives 461168601842738790 and a
  // remainder of 7, so that price still fits and must be shown exactly, while one more per item
  // passes the limit by 13 and must show the largest value.
  struct Case {
    const char* why;
    const char* price;
    int64_t quantity;
    int64_t total;
  } cases[] = {
      {"the largest price, 20 of them", "9223372036854775807", 20, std::numeric_limits<int64_t>::max()},
      {"just past the largest product", "461168601842738791", 20, std::numeric_limits<int64_t>::max()},
      {"just within it", "461168601842738790", 20, 461168601842738790 * 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.why);
    // The price is spliced in as text so that the JSON carries all its digits, and "maxStack" 20
    // lets the quantity reach 20.
    const std::string state = std::string(R"({"npcId":"n","name":"M","gold":1,"items":[{"templateId":"t","price":)") +
                              k.price + R"(,"item":{"name":"Pão","maxStack":20}}]})";
    model.on_state(parse(state.c_str()), parse("[]"), false);
    model.select(0);
    model.set_quantity(k.quantity);
    ASSERT_EQ(model.quantity(), k.quantity);
    EXPECT_EQ(model.detail().price_line, "Preço total (20): " + c(k.total));
  }
}

// Without "ok", a shop_open result counts as no refusal and gives no message, but a shop_buy
// result counts as refused, with an empty reason in the brackets. A reason without a text of its
// own is shown as its raw code.
TEST_F(ShopModelTest, ResultsAndTheTwoMeaningsOfAnAbsentOk) {
  model.on_state(parse(STATE), parse(BAG), false);
  struct Case {
    const char* result;
    std::optional<Message> message;
  } cases[] = {
      {R"({"action":"shop_open"})", std::nullopt},
      {R"({"action":"shop_open","ok":false,"reason":"too_far"})", Message{"Chegue mais perto do vendedor.", false}},
      {R"({"action":"shop_buy"})", Message{"Não foi possível ().", false}},
      {R"({"action":"shop_buy","ok":true})", Message{"Feito.", true}},
      {R"({"action":"shop_buy","ok":false,"reason":"no_gold"})", Message{"Ouro insuficiente.", false}},
      {R"({"action":"shop_buy","ok":false,"reason":"odd"})", Message{"Não foi possível (odd).", false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    const auto m = model.on_result(parse(k.result));
    ASSERT_EQ(m.has_value(), k.message.has_value());
    if (m) {
      EXPECT_EQ(m->text, k.message->text);
      EXPECT_EQ(m->ok, k.message->ok);
    }
  }
}

TEST_F(ShopModelTest, StatesBagChangesAndTheKeptMode) {
  model.on_state(parse(STATE), parse(BAG), false);
  model.select(1);
  // Another merchant while open: new offers and title, no selection, no reopening.
  EXPECT_FALSE(model.on_state(parse(R"({"npcId":"other","items":[{"templateId":"a"}]})"), parse(BAG), true));
  EXPECT_EQ(model.npc_id(), "other");
  EXPECT_EQ(model.title(), "Loja");
  EXPECT_EQ(model.selected(), -1);
  EXPECT_EQ(model.gold_label(), "Seu ouro: " + c(1000));  // absent gold stays
  // The version number shows whether the rows were rebuilt, which comparing the rows could miss if
  // a rebuild gave equal ones.
  const int version = model.rows_version();
  EXPECT_FALSE(model.on_bag(parse("[]"), true));  // the buy tab is not rebuilt
  EXPECT_EQ(model.rows_version(), version);
  model.set_mode(Mode::Sell);
  // The same empty bag now asks for a redraw because the sell tab lists the bag. While the window
  // is hidden, even a changed bag must not.
  EXPECT_TRUE(model.on_bag(parse("[]"), true));
  EXPECT_EQ(model.empty_text(), "Sua bolsa está vazia.");
  EXPECT_FALSE(model.on_bag(parse(BAG), false));
  // Closing keeps the mode: the next state opens on the sell tab.
  EXPECT_TRUE(model.on_state(parse(STATE), parse(BAG), false));
  EXPECT_EQ(model.mode(), Mode::Sell);
  model.open_for("cap_mercador");
  EXPECT_EQ(net.last(), (Dict{{"type", "shop_open"}, {"npcId", "cap_mercador"}}));
}

}  // namespace
}  // namespace client::shop
