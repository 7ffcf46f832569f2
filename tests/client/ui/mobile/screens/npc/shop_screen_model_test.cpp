/*
 * Checks the shop's screen model without a window, feeding it records shaped like the server's
 * answers and reading back what the screen would show or send. Most tests start from the same
 * opened shop and bag, then run a table of cases through selection, start, confirmation and send.
 * Time-outs are played by handing a sequence number back to the model, so no clock runs. Expected
 * texts are the exact Portuguese strings, and sale prices are computed from the item.
 */
#include "client/ui/mobile/screens/npc/loja/shop_screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/game/game_item.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/windows/merchant/shop_model.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using Mode = ShopScreenModel::Mode;
using Kind = ShopScreenModel::Start::Kind;

// The price and template id sit beside the item's record, not inside it; a purchase later sends
// that template id.
Dict offer(const std::string& tid, int64_t price, Dict item) { return Dict{{"templateId", tid}, {"price", price}, {"item", item}}; }

// Index 0 is a stackable good at 50, index 1 a rare weapon at 1000 that needs level 10, and index
// 2 a single ring at 100. The trailing string is not a record, so the model counts three offers.
// The 120 gold is the balance later tests fall back on.
Dict shop_state() {
  return Dict{{"npcId", "mercador"},
              {"name", "Empório"},
              {"gold", 120},
              {"items", Dict::array({offer("pocao", 50, Dict{{"name", "Poção"}, {"maxStack", 20}, {"itemTypeStr", "consumable"}}),
                                     offer("espada", 1000, Dict{{"name", "Espada Longa"}, {"levelReq", 10},
                                                                {"rarity", "rare"}, {"itemTypeStr", "weapon"}}),
                                     offer("anel", 100, Dict{{"name", "Anel"}, {"itemTypeStr", "accessory"},
                                                             {"slot", "ring"}, {"equipSlot", "ring"}}),
                                     "não é oferta"})}};
}

// Index 0 is an epic single item, index 1 a common one and index 2 a rare stack of five, which
// covers the confirmation cases. The trailing 7 is skipped like the shop's stray string.
Dict bag() {
  return Dict::array({Dict{{"id", "b1"}, {"name", "Amuleto Antigo"}, {"rarity", "epic"}, {"itemTypeStr", "accessory"}},
                      Dict{{"id", "b2"}, {"name", "Pedra"}, {"itemTypeStr", "material"}},
                      Dict{{"id", "b3"}, {"name", "Gema Azul"}, {"rarity", "rare"}, {"quantity", 5},
                           {"itemTypeStr", "material"}},
                      7});
}

// Follows the order of a real opening: level, open, the shop's state, then the bag. The model is
// left buying with nothing selected, and the default level 12 is above the weapon's 10, so level
// matters only where a test lowers it.
ShopScreenModel loaded(int level = 12) {
  ShopScreenModel m;
  m.set_level(level);
  m.open("mercador");
  m.on_state(shop_state());
  m.set_bag(bag());
  return m;
}

// Gives the price of one unit, never below 1; callers multiply it by the quantity themselves.
int64_t sell_price(const Dict& item) { return std::max<int64_t>(1, GameItem::from_dict(item).get_sell_price()); }

TEST(ShopScreenModel, EachPressStartsBySendingPickingOrAskingFirst) {
  struct Case {
    const char* name;
    Mode mode;
    int index;
    Kind kind;
    int64_t qty;  // sent or picked
    bool asks;
  };
  const std::vector<Case> cases = {
      {"an epic single item asks before selling", Mode::SELL, 0, Kind::SEND, 1, true},
      {"a common one sells at once", Mode::SELL, 1, Kind::SEND, 1, false},
      {"a rare stack asks after the quantity", Mode::SELL, 2, Kind::PICK, 3, true},
      {"a stackable good picks a quantity", Mode::BUY, 0, Kind::PICK, 4, false},
      {"a single good buys at once", Mode::BUY, 2, Kind::SEND, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScreenModel m = loaded();
    m.set_mode(c.mode);
    m.select(c.index);
    const auto start = m.start();
    EXPECT_EQ(start.kind, c.kind);
    // Neither starting nor asking for the confirmation makes the model busy, so the send below
    // must still succeed.
    const auto confirm = m.confirm_for(c.qty);
    ASSERT_EQ(confirm.has_value(), c.asks);
    if (c.asks) {
      const Dict it = m.item(c.index);
      EXPECT_EQ(confirm->title, "Vender " + engine::get_str(it, "name") + "?");
      EXPECT_EQ(confirm->action, "Vender");
      // The total covers the quantity picked, not the stack owned: for the gems it is three units
      // out of five. Of the cases that ask, index 0 is the epic one and the other is rare.
      EXPECT_EQ(confirm->body, engine::get_str(it, "name") + (c.index == 0 ? " é épico. " : " é raro. ") +
                                   "Você recebe " + MCoin::describe(sell_price(it) * c.qty) + " e o item não volta.");
    }
    const auto sent = m.send(c.qty);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->buy, c.mode == Mode::BUY);
    EXPECT_EQ(sent->qty, c.qty);
    EXPECT_TRUE(m.busy());
    // One request at a time.
    EXPECT_FALSE(m.send(1).has_value());
    EXPECT_EQ(m.start().kind, Kind::NONE);
  }
}

TEST(ShopScreenModel, ThePickersLimitStaysTheStackWhenTheGoldAffordsLess) {
  struct Case {
    int64_t gold;
    std::string reason;
  };
  // At 50 each, 120 gold pays for two (100) but not three (150), so the reason names 2. With 1000
  // gold exactly the whole stack of 20 is covered and the reason is empty.
  for (const Case& c : std::vector<Case>{{120, "Ouro insuficiente acima de 2."},
                                         {0, "Ouro insuficiente acima de 0."},
                                         {1000, ""},
                                         {5000, ""}}) {
    SCOPED_TRACE(c.gold);
    ShopScreenModel m = loaded();
    m.set_gold(c.gold);
    m.select(0);
    const auto s = m.start();
    ASSERT_EQ(s.kind, Kind::PICK);
    EXPECT_EQ(s.picker.limit, 20);
    EXPECT_EQ(s.picker.unit_price, 50);
    EXPECT_EQ(s.picker.owned, 0);
    EXPECT_EQ(s.picker.reason, c.reason);
  }
  // The server then refuses what the gold cannot pay.
  ShopScreenModel m = loaded();
  m.select(0);
  // Five cost 250 against 120 gold, and the model sends the request all the same.
  m.send(5);
  m.on_result(Dict{{"action", "shop_buy"}, {"ok", false}, {"reason", "no_gold"}});
  EXPECT_EQ(m.message(), "Ouro insuficiente.");
  EXPECT_FALSE(m.good_news());
  EXPECT_FALSE(m.busy());
  // Selling, the picker starts from the stack owned.
  m.set_mode(Mode::SELL);
  // The gems' quantity of 5 serves as both owned count and limit, and gold plays no part in the
  // reason.
  m.select(2);
  EXPECT_EQ(m.start().picker.owned, 5);
  EXPECT_EQ(m.start().picker.limit, 5);
  EXPECT_EQ(m.start().picker.reason, "");
}

TEST(ShopScreenModel, TheBarNamesTheItemAndWhatGoldIsLeft) {
  struct Case {
    const char* name;
    Mode mode;
    int index;
    int64_t gold;
    bool wide;
    std::string text;
    std::string verb;
    bool coin;
    bool disabled;
  };
  // The price of a single gem: the bar's forecast for a selected stack adds one unit, not all
  // five.
  const int64_t gem = sell_price(bag()[2]);
  // The forecasts start from the gold set per case: 99 falls one short of the ring's 100, while
  // 150 leaves 50 after the ring or 100 after one potion. The ellipsis in the verb marks goods
  // that open the picker first, and those keep the price out of the button.
  const std::vector<Case> cases = {
      {"a price above the gold", Mode::BUY, 2, 99, false, "Anel · ouro insuficiente", "Comprar", true, true},
      {"a single good", Mode::BUY, 2, 150, true, "Anel · fica com " + MCoin::describe(50), "Comprar", true, false},
      {"a stackable good", Mode::BUY, 0, 150, false, "Poção · fica com " + MCoin::describe(100), "Comprar…", false,
       false},
      {"a sale", Mode::SELL, 2, 150, false, "Gema Azul · fica com " + MCoin::describe(150 + gem), "Vender…", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScreenModel m = loaded();
    m.set_mode(c.mode);
    m.set_gold(c.gold);
    // Without a selection there is nothing to act on, so the bar stays hidden.
    EXPECT_FALSE(m.bar(c.wide).visible);
    m.select(c.index);
    const auto b = m.bar(c.wide);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.details, !c.wide);
    EXPECT_EQ(b.text, c.text);
    EXPECT_EQ(b.verb, c.verb);
    EXPECT_EQ(b.coin_in_button, c.coin);
    EXPECT_EQ(b.disabled, c.disabled);
    if (c.coin) {
      EXPECT_EQ(b.tooltip, c.verb + " · " + MCoin::describe(b.price));
    }
  }
  ShopScreenModel m = loaded();
  m.set_gold(5000);
  m.select(2);
  // The 5000 gold easily covers the ring, so only the pending request can be what disables the
  // bar.
  m.send(1);
  EXPECT_TRUE(m.bar(false).disabled);
}

TEST(ShopScreenModel, AnswersSettleTheRequestAndASaleClearsTheSelection) {
  struct Case {
    const char* name;
    Mode mode;
    Dict result;
    std::string message;
    bool good;
    bool keeps_selection;
  };
  const std::vector<Case> cases = {
      {"a purchase", Mode::BUY, Dict{{"action", "shop_buy"}, {"ok", true}, {"gold", 70}}, "Comprado.", true, true},
      {"a sale", Mode::SELL, Dict{{"action", "shop_sell"}, {"ok", true}, {"gold", 900}}, "Vendido.", true, false},
      {"a refusal", Mode::SELL, Dict{{"action", "shop_sell"}, {"ok", false}, {"reason", "not_sellable"}},
       "Este item não pode ser vendido.", false, true},
      {"an unknown code", Mode::BUY, Dict{{"action", "shop_buy"}, {"ok", false}, {"reason", "estoque_zerado"}},
       "Não foi possível (estoque_zerado).", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScreenModel m = loaded();
    m.set_mode(c.mode);
    // Index 1 is valid in both modes: the weapon when buying, the common stone when selling.
    m.select(1);
    const auto sent = m.send(1);
    m.on_result(c.result);
    EXPECT_FALSE(m.busy());
    EXPECT_EQ(m.message(), c.message);
    EXPECT_EQ(m.good_news(), c.good);
    // Only the accepted sale drops the selection to -1; a purchase or a refusal leaves index 1
    // selected.
    EXPECT_EQ(m.selected(), c.keeps_selection ? 1 : -1);
    // The refusals carry no gold, so the balance must remain the 120 the shop opened with.
    EXPECT_EQ(m.gold(), engine::get_int64(c.result, "gold", 120));
    // That request's timer no longer counts.
    int reload = 0;
    // The answer has already settled this sequence number, so its late timer must not start a
    // reload.
    EXPECT_FALSE(m.request_expired(sent->seq, &reload));
  }
  // Changing mode or selection clears the message.
  ShopScreenModel m = loaded();
  m.select(2);
  m.send(1);
  m.on_result(Dict{{"action", "shop_buy"}, {"ok", true}});
  m.select(0);
  EXPECT_EQ(m.message(), "");
}

TEST(ShopScreenModel, ASilentRequestReloadsTheShopAndASilentReloadFails) {
  ShopScreenModel m = loaded();
  m.select(2);
  m.set_gold(500);
  const auto sent = m.send(1);
  int reload = 0;
  // Expiry starts a reload and writes that reload's own sequence number to the out parameter; the
  // load's time-out below is checked against it, not against the request's number.
  ASSERT_TRUE(m.request_expired(sent->seq, &reload));
  EXPECT_TRUE(m.stale());
  EXPECT_TRUE(m.busy());
  EXPECT_EQ(m.message(), "O servidor não respondeu. Atualizando a loja…");
  // The list already shown stays loaded during the reload; only the actions are held back.
  EXPECT_TRUE(m.loaded());
  EXPECT_TRUE(m.bar(false).disabled);
  // A late answer while stale keeps the buttons off until the reloaded shop.
  m.on_result(Dict{{"action", "shop_buy"}, {"ok", true}, {"gold", 400}});
  // The late answer still updates message and gold, but only the shop's state can lift the wait.
  EXPECT_TRUE(m.busy());
  EXPECT_EQ(m.message(), "Comprado.");
  EXPECT_EQ(m.gold(), 400);
  ASSERT_TRUE(m.load_expired(reload));
  EXPECT_TRUE(m.failed());
  // This text differs from that of a silent first opening because a purchase or sale was left
  // unconfirmed.
  EXPECT_EQ(m.failure_text(), "Não confirmamos a última compra ou venda. Confira seu ouro e a mochila.");
  EXPECT_FALSE(m.coin_visible());
  EXPECT_FALSE(m.bar(false).visible);
  // The retry opens again; the shop's state clears every wait.
  m.open(m.npc());
  EXPECT_FALSE(m.loaded());
  EXPECT_FALSE(m.failed());
  m.on_state(shop_state());
  EXPECT_FALSE(m.stale());
  EXPECT_FALSE(m.busy());
  EXPECT_EQ(m.message(), "");
  EXPECT_EQ(m.selected(), -1);
  EXPECT_TRUE(m.coin_visible());

  // A reload answered in time leaves the list as it was, usable again.
  ShopScreenModel r = loaded();
  r.select(1);
  const auto s2 = r.send(1);
  int reload2 = 0;
  ASSERT_TRUE(r.request_expired(s2->seq, &reload2));
  r.on_state(shop_state());
  EXPECT_FALSE(r.busy());
  // The state arrived first, so the reload's timer no longer counts and cannot fail the shop.
  EXPECT_FALSE(r.load_expired(reload2));
  EXPECT_FALSE(r.failed());
}

TEST(ShopScreenModel, OpeningFailsWithTheReasonOrTheGeneralText) {
  struct Case {
    const char* name;
    Dict result;  // null: silence
    bool timer_counts;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"too far", Dict{{"action", "shop_open"}, {"ok", false}, {"reason", "too_far"}}, false,
       "Chegue mais perto do vendedor."},
      {"silence", nullptr, true, "O servidor não respondeu. Seu ouro e seus itens não mudaram."},
      // Only the state ends the wait: an accepted opening without one still fails.
      {"accepted without a state", Dict{{"action", "shop_open"}, {"ok", true}}, true,
       "O servidor não respondeu. Seu ouro e seus itens não mudaram."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScreenModel m;
    const int seq = m.open("mercador");
    EXPECT_FALSE(m.loaded());
    if (!c.result.is_null()) m.on_result(c.result);
    // A refusal ends the wait at once, so the timer returns false although the opening has failed.
    // In the other two cases the failure comes from the timer itself.
    EXPECT_EQ(m.load_expired(seq), c.timer_counts);
    EXPECT_TRUE(m.failed());
    EXPECT_EQ(m.failure_text(), c.text);
  }
}

TEST(ShopScreenModel, ShopReasonsAreTheTablesRows) {
  // The last two rows take the fallback, which puts the raw code in parentheses, even an empty
  // one.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"no_gold", "Ouro insuficiente."},
      {"inventory_full", "Inventário cheio."},
      {"not_sold", "Esta loja não vende isso."},
      {"not_sellable", "Este item não pode ser vendido."},
      {"not_found", "Item não encontrado."},
      {"too_far", "Chegue mais perto do vendedor."},
      {"no_shop", "Este NPC não tem loja."},
      {"not_in_interior", "Você precisa estar dentro do local."},
      {"", "Não foi possível ()."},
      {"outra_coisa", "Não foi possível (outra_coisa)."},
  };
  for (const auto& [code, text] : rows) {
    SCOPED_TRACE(code);
    EXPECT_EQ(shop::reason_text(code), text);
  }
}

TEST(ShopScreenModel, RowsReadNameRarityTypeLevelAndUnitPrice) {
  struct Case {
    const char* name;
    Mode mode;
    int index;
    int level;
    std::string title;
    std::string subtitle;
    bool danger;
    bool coloured;
    bool each;
  };
  // An unmet level replaces the rarity and type line: the weapon needs 10, so level 5 shows the
  // requirement while level 10 already counts as enough. A stack in the bag adds its count to the
  // title.
  const std::vector<Case> cases = {
      {"a stackable good", Mode::BUY, 0, 12, "Poção", "Empilhável", false, false, true},
      {"above the hero's level", Mode::BUY, 1, 5, "Espada Longa", "Requer Nv 10", true, true, false},
      {"at the level", Mode::BUY, 1, 10, "Espada Longa", "Raro · Arma", false, true, false},
      {"a common single item", Mode::SELL, 1, 12, "Pedra", "Comum · Material", false, false, false},
      {"a stack of the bag", Mode::SELL, 2, 12, "Gema Azul ×5", "Raro · Material", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopScreenModel m = loaded(c.level);
    m.set_mode(c.mode);
    const auto r = m.row(c.index);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.subtitle, c.subtitle);
    EXPECT_EQ(r.subtitle_danger, c.danger);
    EXPECT_EQ(r.dimmed, c.danger);
    EXPECT_EQ(r.rarity_coloured, c.coloured);
    // Stacks and stackable goods are priced per unit, and the suffix says so.
    EXPECT_EQ(r.price_tooltip, MCoin::describe(r.price) + (c.each ? " cada" : ""));
  }
  // Below its level the item stays selectable and is sent; the server decides.
  ShopScreenModel low = loaded(5);
  low.set_gold(5000);
  low.select(1);
  EXPECT_EQ(low.selected(), 1);
  const auto sent = low.send(1);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(sent->id, "espada");
  // The default is true, so this passes only if the card itself records the unmet requirement.
  EXPECT_FALSE(engine::get_bool(low.card(1), "requirement_met", true));
  // The snake_case key is accepted as well as the shop's levelReq, and an item with neither needs
  // level 1.
  EXPECT_EQ(ShopScreenModel::level_req(Dict{{"level_req", 7}}), 7);
  EXPECT_EQ(ShopScreenModel::level_req(Dict{{"name", "x"}}), 1);
}

TEST(ShopScreenModel, ListStateAndColumnsFollowTheOfferTheBagAndTheWidth) {
  ShopScreenModel m = loaded();
  EXPECT_EQ(m.title(), "Empório");
  EXPECT_EQ(m.count(), 3);  // the entry that is not a record is skipped
  m.set_mode(Mode::SELL);
  EXPECT_EQ(m.count(), 3);
  m.select(2);
  // The new bag holds one item, so the selected index 2 no longer exists and the selection is
  // cleared.
  m.set_bag(Dict::array({Dict{{"id", "b1"}, {"name", "Amuleto"}}}));
  EXPECT_EQ(m.selected(), -1);
  m.set_bag(Dict::array());
  ASSERT_TRUE(m.empty_state().has_value());
  EXPECT_EQ(m.empty_state()->first, "Mochila vazia");
  EXPECT_EQ(m.empty_state()->second, "Você não tem itens para vender.");
  m.set_mode(Mode::BUY);
  // This state has no npcId, name or gold: the vendor and the 120 gold are kept, while the title
  // falls back to the general one.
  m.on_state(Dict{{"items", Dict::array()}});
  EXPECT_EQ(m.npc(), "mercador");
  EXPECT_EQ(m.title(), "Loja");
  EXPECT_EQ(m.gold(), 120);
  EXPECT_EQ(m.empty_state()->first, "Nada à venda");
  EXPECT_EQ(m.empty_state()->second, "Este vendedor não tem itens agora.");
  struct Width {
    float width;
    bool wide;
    int columns;
  };
  // The wide layout needs more room for a second column: 841 still gives one there, while 600 is
  // enough for two in the narrow layout.
  for (const Width& w : std::vector<Width>{{844, true, 2}, {841, true, 1}, {600, false, 2}, {520, false, 1}}) {
    SCOPED_TRACE(w.width);
    EXPECT_EQ(ShopScreenModel::columns(w.width, w.wide), w.columns);
  }
  // An item's generic ring slot is compared with the left ring; a slot such as the weapon's passes
  // through unchanged.
  EXPECT_EQ(ShopScreenModel::compare_slot("ring"), "ring_left");
  EXPECT_EQ(ShopScreenModel::compare_slot("weapon"), "weapon");
}

}  // namespace
}  // namespace client
