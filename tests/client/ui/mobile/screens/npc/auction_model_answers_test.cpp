// The auction screen model's sell form and what each answer, silence and
// timer does to the lists; filters sent only when set; every reason's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auction_model_cases.h"

namespace client {
namespace {

using engine::Dict;
using M = AuctionScreenModel;
using Mode = M::Mode;
using Action = M::Action;

// Drives the model on its own: each test feeds it records and server answers by hand, then reads
// back its rows, bar, state and message. Requests carry sequence numbers, and a test plays a timer
// running out by handing one to action_expired or load_expired. An action goes through send and
// then either on_result, whose Follow says which lists to ask for again, or an expiry, after which
// the buttons wait for a list's answer. Loads follow the same pattern with search or request_mine
// and their answers.
TEST(AuctionScreenModel, TheSellFormKeepsDigitsAndWithinTheStack) {
  M m;
  m.set_bag(bag());
  EXPECT_EQ(m.bag().size(), 2u);
  EXPECT_FALSE(m.bar().visible);
  m.set_mode(Mode::SELL);
  const auto rows = m.rows();
  EXPECT_EQ(rows[0].title, "Couro ×7");
  EXPECT_EQ(rows[0].subtitle, "Comum");
  EXPECT_EQ(rows[1].title, "Espada Rúnica");
  EXPECT_TRUE(rows[1].rarity_coloured);
  m.pick("b1");
  EXPECT_TRUE(m.rows()[0].selected);
  // 99 is cut to the 7 that b1's stack holds and -3 below is raised to 1, so the quantity stays
  // within the stack whatever number comes in.
  m.set_quantity(99);
  EXPECT_EQ(m.quantity(), 7);
  m.set_quantity(-3);
  EXPECT_EQ(m.quantity(), 1);
  m.set_quantity(5);
  struct Case {
    const char* start;
    const char* buyout;
    const char* kept;
    std::string text;
    bool enabled;
  };
  // The cases share one model and run in order: the last leaves both prices at 500, which the
  // confirmation and the send below rely on. Letters are dropped, so "a1b2" keeps "12". An empty
  // start price disables the button without a warning. A buyout of 0 counts as none, so 100 / 0
  // passes, while 400 under a start of 500 is refused and an equal 500 is allowed.
  const std::vector<Case> cases = {{"100", "0", "100", "Couro", true},
                                   {"a1b2", "0", "12", "Couro", true},
                                   {"", "0", "", "Couro", false},
                                   {"500", "400", "500", "Couro · compra já menor que o preço inicial", false},
                                   {"500", "500", "500", "Couro", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.buyout);
    EXPECT_EQ(m.set_start_text(c.start), c.kept);
    m.set_buyout_text(c.buyout);
    const M::Bar b = m.bar();
    EXPECT_EQ(b.text, c.text);
    ASSERT_EQ(b.buttons.size(), 1u);
    EXPECT_EQ(b.buttons[0].label, "Anunciar");
    EXPECT_EQ(b.buttons[0].enabled, c.enabled);
  }
  // The index counts from zero, so 2 is the third duration, the 48 hours that the body and the
  // sent record show.
  m.set_hours_index(2);
  const auto c = m.confirm_for(Action::LIST);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title, "Anunciar Couro?");
  EXPECT_EQ(c->body, "5× por " + coins(500) + ", 48 horas. Você paga " + coins(100) +
                         " de depósito agora (perdido se expirar ou cancelar).");
  const auto s = m.send(Action::LIST);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->item_id, "b1");
  EXPECT_EQ(s->qty, 5);
  EXPECT_EQ(s->start, 500);
  EXPECT_EQ(s->buyout, 500);
  EXPECT_EQ(s->hours, 48);
  // A pick gone from the bag is dropped; a fresh pick starts at one.
  m.set_bag(json(R"([{"id":"b2","name":"Espada Rúnica"}])"));
  // picked() gives the item's id, and empty text means no pick. The new bag holds only b2, so b1
  // is cleared and the bar hides with it.
  EXPECT_EQ(m.picked(), "");
  EXPECT_FALSE(m.bar().visible);
  M empty;
  empty.set_mode(Mode::SELL);
  ASSERT_TRUE(empty.state());
  EXPECT_EQ(empty.state()->title, "Mochila vazia");
  EXPECT_EQ(empty.state()->message, "Você não tem itens para anunciar.");
}

TEST(AuctionScreenModel, EachSuccessRefreshesWhatItChanged) {
  struct Case {
    const char* action;
    Mode mode;
    bool mine, browse;
    Mode after;
  };
  // An action is understood with or without its "auction_" prefix. A listing moves the player from
  // SELL to MINE. The two cancellations differ by mode, not by name: from MINE only the own list
  // is refreshed, from BUY the browse list on screen is refreshed too.
  const std::vector<Case> cases = {{"bid", Mode::BUY, false, true, Mode::BUY},
                                   {"auction_buyout", Mode::BUY, false, true, Mode::BUY},
                                   {"list", Mode::SELL, true, true, Mode::MINE},
                                   {"cancel", Mode::MINE, true, false, Mode::MINE},
                                   {"auction_cancel", Mode::BUY, true, true, Mode::BUY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    M m = browsing();
    m.set_mode(c.mode);
    if (c.mode == Mode::SELL) m.pick("b1");
    // No send comes first, so an answer is applied even with nothing pending. Its gold replaces
    // the 3,000 that browsing() set.
    const M::Follow f = m.on_result(Dict{{"ok", true}, {"action", c.action}, {"gold", 2500}});
    EXPECT_EQ(f.mine, c.mine);
    EXPECT_EQ(f.browse, c.browse);
    EXPECT_EQ(m.mode(), c.after);
    EXPECT_EQ(m.gold(), 2500);
    EXPECT_TRUE(m.good_news());
  }
  // A refusal refreshes nothing and keeps the selection.
  M m = browsing();
  m.select(0);
  const M::Follow f = m.on_result(Dict{{"ok", false}, {"action", "bid"}, {"reason", "bid_too_low"}});
  EXPECT_FALSE(f.mine || f.browse);
  EXPECT_EQ(m.selected(), 0);
  EXPECT_EQ(m.message(), "Lance abaixo do mínimo.");
  EXPECT_FALSE(m.good_news());
}

TEST(AuctionScreenModel, AListingLandsInMeusLoadingWithItsSuccessOnTop) {
  M m = browsing();
  m.set_mode(Mode::SELL);
  m.pick("b2");
  ASSERT_TRUE(m.send(Action::LIST));
  const M::Follow f = m.on_result(Dict{{"ok", true}, {"action", "auction_list"}});
  ASSERT_TRUE(f.mine);
  // on_result has already changed the mode and cleared the pick, but Follow only tells the caller
  // what to ask for; the request is made here. Starting the load must not wipe the success
  // message, which is checked below.
  m.request_mine();
  EXPECT_EQ(m.mode(), Mode::MINE);
  EXPECT_EQ(m.picked(), "");
  EXPECT_FALSE(m.busy());
  EXPECT_EQ(m.message(), "Anúncio criado! Ele aparece em Meus.");
  ASSERT_TRUE(m.state());
  EXPECT_EQ(m.state()->kind, M::State::Kind::LOADING);
  EXPECT_EQ(m.state()->message, "seus anúncios");
  // One record carries both lists, and the rows put listings before bids, so the bid is row 1. Its
  // empty name falls back to "item", and 60000 ms reads as 1 min.
  m.on_mine(json(R"({"listings":[{"id":3,"name":"Espada Rúnica","startPrice":100,"currentBid":0}],
    "bids":[{"name":"","myBid":250,"endsInMs":60000}]})"));
  const auto rows = m.rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].title, "item");
  EXPECT_EQ(rows[1].subtitle, "Seu lance · termina em 1 min");
  EXPECT_EQ(rows[1].coin, 250);
  EXPECT_FALSE(rows[1].selectable);
  m.select(1);  // a bid row
  EXPECT_EQ(m.selected(), -1);
  m.select(0);
  // A currentBid of 0 means no bids, so the listing can still be cancelled. The 10 in the next
  // record is enough to turn the button off.
  EXPECT_EQ(labels(m.bar()), std::vector<std::string>{"Cancelar anúncio"});
  const auto c = m.confirm_for(Action::CANCEL);
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->destructive);
  EXPECT_EQ(c->body, "Espada Rúnica ×1 volta para você, mas o depósito é perdido.");
  m.on_mine(json(R"({"listings":[{"id":3,"name":"Arco","currentBid":10}]})"));
  m.select(0);
  EXPECT_EQ(m.bar().text, "Arco · tem lances, não dá para cancelar");
  EXPECT_EQ(labels(m.bar()), std::vector<std::string>{"Cancelar anúncio (off)"});
  // A record without listings or bids is a valid, empty answer: it shows the empty state, not an
  // error.
  m.on_mine(Dict::object());
  EXPECT_EQ(m.state()->title, "Nada por aqui");
}

TEST(AuctionScreenModel, ASilentActionTurnsStaleUntilAListAnswers) {
  M m = browsing();
  // 30,000 covers both the 5,000 bid and the 20,000 buyout, so buttons found off later are off
  // because the model is busy, not for lack of gold.
  m.set_gold(30000);
  m.select(0);
  const auto s = m.send(Action::BUYOUT);
  ASSERT_TRUE(s);
  // A number other than the pending action's is ignored, so a timer left from another request
  // cannot turn this one stale.
  EXPECT_FALSE(m.action_expired(s->seq + 1));
  ASSERT_TRUE(m.action_expired(s->seq));
  EXPECT_TRUE(m.stale());
  EXPECT_EQ(m.message(), "O servidor não respondeu. Atualizando…");
  EXPECT_FALSE(m.good_news());
  EXPECT_EQ(m.search_fields(), (Dict{{"page", 0}, {"sort", "time"}}));
  // A late answer only shows its text; the buttons stay off.
  const M::Follow f = m.on_result(Dict{{"ok", true}, {"action", "buyout"}});
  // Follow stays empty even for a success, because the reload that ends the stale state does not
  // depend on this answer.
  EXPECT_FALSE(f.mine || f.browse);
  EXPECT_EQ(m.message(), "Compra concluída! O item chega na mochila (ou no correio se estiver cheia).");
  EXPECT_TRUE(m.busy());
  m.select(0);
  EXPECT_EQ(labels(m.bar()), (std::vector<std::string>{"Lance (off)", "Comprar já (off)"}));
  EXPECT_FALSE(m.send(Action::BID));
  // The first list answer ends it.
  m.on_mine(Dict::object());
  EXPECT_FALSE(m.stale());
  EXPECT_FALSE(m.busy());
  m.select(0);
  EXPECT_EQ(labels(m.bar()), (std::vector<std::string>{"Lance", "Comprar já"}));
}

TEST(AuctionScreenModel, TheLoadTimerFailsOnlyTheListOnScreen) {
  M m;
  int seq = 0;
  // A negative page is raised to 0. The request's number comes back through the pointer and is
  // what load_expired expects.
  m.search(-2, &seq);
  EXPECT_EQ(m.page(), 0);
  EXPECT_EQ(m.state()->kind, M::State::Kind::LOADING);
  m.set_mode(Mode::SELL);
  // With the sell form up no list is on screen, so the expiry is refused and the browse list keeps
  // waiting.
  EXPECT_FALSE(m.load_expired(seq));
  m.set_mode(Mode::BUY);
  EXPECT_FALSE(m.browse_failed());  // still waiting for its answer
  seq = 0;
  m.search(0, &seq);
  // Both lists asked: the own list's answer leaves the timer running.
  EXPECT_TRUE(m.set_mode(Mode::MINE));
  const int mine_seq = m.request_mine();
  m.on_mine(Dict::object());
  m.set_mode(Mode::BUY);
  // Both lists draw on one timer, and the newer request took it over, so the earlier search's
  // number no longer counts. The number from request_mine does, and it fails the browse list
  // because that is the one on screen and still unanswered.
  EXPECT_FALSE(m.load_expired(seq));
  ASSERT_TRUE(m.load_expired(mine_seq));
  EXPECT_TRUE(m.browse_failed());
  ASSERT_TRUE(m.state());
  EXPECT_EQ(m.state()->kind, M::State::Kind::ERROR);
  EXPECT_EQ(m.state()->title, "Não deu para abrir o leilão");
  EXPECT_EQ(m.state()->message, "O servidor não respondeu. Seu ouro e seus itens não mudaram.");
  // The retry asks again.
  m.search(m.page(), &seq);
  EXPECT_EQ(m.state()->kind, M::State::Kind::LOADING);
  // An empty array is an answer, so the state turns from loading to empty and the search's number
  // can no longer expire.
  m.on_results(Dict{{"listings", Dict::array()}});
  EXPECT_EQ(m.state()->title, "Nenhum anúncio encontrado");
  EXPECT_FALSE(m.load_expired(seq));
  // The own list fails the same way, once shown.
  EXPECT_FALSE(m.set_mode(Mode::MINE));
  seq = m.request_mine();
  ASSERT_TRUE(m.load_expired(seq));
  EXPECT_EQ(m.state()->title, "Não deu para abrir seus anúncios");
  EXPECT_EQ(m.state()->message, "O servidor não respondeu.");
}

TEST(AuctionScreenModel, FiltersCycleAndOnlySetOnesAreSent) {
  M m;
  EXPECT_STREQ(m.category_label(), "Tudo");
  EXPECT_STREQ(m.sort_label(), "Termina antes");
  // One step from "Tudo" reaches weapon, and two steps from the time order reach price_desc.
  m.next_category();
  m.next_sort();
  m.next_sort();
  m.set_text("  espada ");
  // The text is trimmed before it is sent. Page and sort are sent even at their defaults; category
  // and text are left out when unset.
  EXPECT_EQ(m.search(2, nullptr), (Dict{{"page", 2}, {"sort", "price_desc"}, {"category", "weapon"}, {"text", "espada"}}));
  // With the step above this makes six, a full turn back to "Tudo". Text made of spaces alone
  // trims to nothing and is not sent.
  for (int i = 0; i < 5; ++i) m.next_category();
  m.set_text("   ");
  EXPECT_STREQ(m.category_label(), "Tudo");
  EXPECT_EQ(m.search(0, nullptr), (Dict{{"page", 0}, {"sort", "price_desc"}}));
}

TEST(AuctionScreenModel, EveryReasonHasItsText) {
  const std::vector<std::pair<const char*, const char*>> rows = {
      {"too_far", "Fale com o Leiloeiro: chegue mais perto."},
      {"no_auctioneer", "Só o Leiloeiro atende o leilão."},
      {"bad_price", "Preço inválido."},
      {"bad_quantity", "Quantidade inválida."},
      {"bad_duration", "Duração inválida."},
      {"no_gold", "Ouro insuficiente."},
      {"bound", "Item vinculado não pode ser vendido."},
      {"limit", "Limite de anúncios atingido."},
      {"duplicate", "Pedido repetido, nada mudou."},
      {"not_found", "Anúncio não existe mais."},
      {"ended", "Anúncio encerrado."},
      {"own_listing", "Não dá para dar lance no seu anúncio."},
      {"already_top", "Você já tem o maior lance."},
      {"bid_too_low", "Lance abaixo do mínimo."},
      {"no_buyout", "Este anúncio não tem compra já."},
      {"has_bids", "Anúncio com lances não pode ser cancelado."},
      {"inventory_full", "Inventário cheio: o item vai para o correio."},
      {"gold_cap", "Limite de ouro atingido."},
      {"server_error", "Erro do servidor, tente de novo."},
      {"not_in_world", "Entre no mundo primeiro."},
      {"bad_request", "Pedido inválido."},
      {"mystery", "Não foi possível (mystery)."},
  };
  // The last row is a code the model does not know: it is shown in brackets inside a general text,
  // so an unfamiliar reason still reaches the player.
  for (const auto& [code, text] : rows) {
    SCOPED_TRACE(code);
    EXPECT_EQ(M::reason_text(Dict{{"ok", false}, {"reason", code}}), text);
  }
  // A missing reason and an empty one read the same, without empty brackets.
  EXPECT_EQ(M::reason_text(Dict{{"ok", false}}), "Falhou.");
  EXPECT_EQ(M::reason_text(Dict{{"ok", false}, {"reason", ""}}), "Falhou.");
  // The last row, "relist", has no text of its own and gets the general one.
  const std::vector<std::pair<const char*, const char*>> ok = {
      {"list", "Anúncio criado! Ele aparece em Meus."},
      {"bid", "Lance feito! Se for superado, o valor volta pelo correio."},
      {"buyout", "Compra concluída! O item chega na mochila (ou no correio se estiver cheia)."},
      {"cancel", "Anúncio cancelado. O item volta pela mochila ou correio."},
      {"relist", "Feito!"}};
  for (const auto& [action, text] : ok) {
    SCOPED_TRACE(action);
    EXPECT_EQ(M::success_text(action), text);
  }
}

}  // namespace
}  // namespace client
