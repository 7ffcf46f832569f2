/*
 * Checks the trade's rules on the model alone, with no window and no link. Nearly every test
 * starts from trading(), an open trade with a partner and a small bag, then feeds it what the
 * server would send (offers, acceptances, gold, an ending) and reads back texts, flags and
 * amounts. Order matters in these tests: a first on_state() sets the offers that later ones are
 * compared with, confirm() leaves a mark that a changed offer or finish() clears, and after
 * finish() the model refuses to confirm, cancel or offer gold.
 */
#include "client/ui/mobile/screens/npc/troca/trade_screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using Close = TradeScreenModel::Close;

// The id ties an offered entry to its stack in the bag; the name is only what tooltips show.
Dict item(const std::string& id, int qty, const std::string& name = "Gema") {
  return Dict{{"id", id}, {"name", name}, {"quantity", qty}};
}

TradeScreenModel trading(const std::string& character = "Beatriz", const std::string& user = "bea") {
  TradeScreenModel m;
  m.set_active(true);
  m.set_partner(user, character);
  // The last entry is a bare string on purpose: the strip must skip it, which is why the tests
  // below expect two slots from three entries.
  m.set_bag(Dict::array({item("g", 3), item("s", 1, "Espada"), "não é item"}));
  return m;
}

// What is left is the bag's quantity minus all offered entries with the same id: offers of 1 and 2
// against a stack of 3 leave 0 and disable the slot. The number is shown only above one, so a
// single unit left has shown_count 0 yet stays enabled.
TEST(TradeScreenModel, TheStripShowsWhatIsLeftOfEachStackToOffer) {
  struct Case {
    Dict offered;
    int64_t left;
    int64_t shown;
    bool enabled;
  };
  const std::vector<Case> cases = {
      {Dict::array(), 3, 3, true},
      {Dict::array({item("g", 1)}), 2, 2, true},
      {Dict::array({item("g", 2)}), 1, 0, true},
      {Dict::array({item("g", 1), item("g", 2)}), 0, 0, false},
      {Dict::array({item("g", 3)}), 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered.dump());
    TradeScreenModel m = trading();
    m.on_state(c.offered, Dict::array(), false, false);
    const auto strip = m.strip();
    ASSERT_EQ(strip.size(), 2u);
    EXPECT_EQ(strip[0].left, c.left);
    EXPECT_EQ(strip[0].shown_count, c.shown);
    EXPECT_EQ(strip[0].enabled, c.enabled);
    EXPECT_EQ(strip[0].tooltip, "Gema");
    EXPECT_TRUE(strip[1].enabled);
  }
  // The last unit of a stack offered dims it; taken back, it is there again.
  TradeScreenModel m = trading();
  m.on_state(Dict::array({item("s", 1, "Espada")}), Dict::array(), false, false);
  EXPECT_FALSE(m.strip()[1].enabled);
  EXPECT_EQ(m.take_back_tooltip(m.mine()[0]), "Toque para retirar: Espada");
  // Each state carries the whole offer, not a change to it, so an empty list gives the sword back.
  m.on_state(Dict::array(), Dict::array(), false, false);
  EXPECT_TRUE(m.strip()[1].enabled);
  // A new bag reaches the strip at once, with no further state from the server.
  m.set_bag(Dict::array());
  EXPECT_TRUE(m.strip().empty());
}

// After confirm() the button waits, and it must not come back just because a state arrives with
// my_accepted still false. Only changed offers free it, and a quantity counts: "g" going from 1 to
// 2 is a change. If the server still reports my acceptance, it stays disabled even then.
TEST(TradeScreenModel, AnOfferChangeAfterConfirmingEnablesItAgainUnlessTheServerKeepsMyAcceptance) {
  struct Case {
    const char* name;
    Dict mine;
    bool my_accepted;
    bool changed;
    bool disabled;
  };
  const std::vector<Case> cases = {
      {"the same offers", Dict::array({item("g", 1)}), false, false, true},
      {"my offer changed", Dict::array({item("g", 2)}), false, true, false},
      {"changed, still accepted", Dict::array({item("s", 1)}), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradeScreenModel m = trading();
    // The offer that the second state is compared with. It comes before confirm(), since a change
    // arriving afterwards would clear the mark.
    m.on_state(Dict::array({item("g", 1)}), Dict::array(), false, false);
    EXPECT_EQ(m.primary().text, "Confirmar troca");
    EXPECT_TRUE(m.confirm());
    // A second press is refused, so the caller has no reason to send the confirmation twice.
    EXPECT_FALSE(m.confirm());
    EXPECT_EQ(m.primary().text, "Aguardando Beatriz");
    EXPECT_EQ(m.on_state(c.mine, Dict::array(), c.my_accepted, false), c.changed);
    EXPECT_EQ(m.primary().disabled, c.disabled);
  }
}

// The character's name wins, then the user's, then a generic word. With neither, the context line
// is empty instead of a dangling "com ", and the generic word gains its article inside a sentence
// ("o parceiro") but not in the title.
TEST(TradeScreenModel, ThePartnerFirstAndTheNamesFallBack) {
  struct Case {
    std::string character, user;
    std::string context, title, confirmed, waiting, ask;
  };
  const std::vector<Case> cases = {
      {"Beatriz", "bea", "com Beatriz", "Beatriz oferece", "Beatriz já confirmou.", "Aguardando Beatriz",
       "Nada será trocado com Beatriz e as ofertas voltam para cada um."},
      {"", "bea", "com bea", "bea oferece", "bea já confirmou.", "Aguardando bea",
       "Nada será trocado com bea e as ofertas voltam para cada um."},
      {"", "", "", "Parceiro oferece", "Parceiro já confirmou.", "Aguardando o parceiro",
       "Nada será trocado com o parceiro e as ofertas voltam para cada um."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user + "/" + c.character);
    TradeScreenModel m = trading(c.character, c.user);
    EXPECT_EQ(m.context(), c.context);
    EXPECT_EQ(m.their_title(), c.title);
    EXPECT_EQ(m.bar_text(), "Revise as duas ofertas antes de confirmar.");
    m.on_state(Dict::array(), Dict::array({item("x", 1)}), false, true);
    EXPECT_EQ(m.bar_text(), c.confirmed);
    m.confirm();
    EXPECT_EQ(m.primary().text, c.waiting);
    EXPECT_EQ(m.ask_text(), c.ask);
    // With both sides accepted the bar returns to the review line; the partner's line is for when
    // theirs stands and mine does not.
    m.on_state(Dict::array(), Dict::array({item("x", 1)}), true, true);
    EXPECT_EQ(m.bar_text(), "Revise as duas ofertas antes de confirmar.");
  }
}

// request_close() answers ASK once and then NOTHING while the question is open, so a second way
// out cannot stack another one. cancel_confirmed() returns whether a cancel is to be sent.
TEST(TradeScreenModel, EveryWayOutWhileTradingAsksOnce) {
  TradeScreenModel m = trading();
  EXPECT_EQ(m.request_close(), Close::ASK);
  EXPECT_EQ(m.request_close(), Close::NOTHING);
  // Dismissing the question has to be reported, or later attempts to close would keep getting
  // NOTHING.
  m.question_closed();
  EXPECT_EQ(m.request_close(), Close::ASK);
  EXPECT_TRUE(m.cancel_confirmed());
  // No trade open, or one that ended: closing closes, and no cancel is sent.
  m.set_active(false);
  EXPECT_EQ(m.request_close(), Close::CLOSE);
  EXPECT_FALSE(m.cancel_confirmed());
  TradeScreenModel ended = trading();
  // Ends the trade with the question still open. finish() must clear it, otherwise the next
  // request_close() would answer NOTHING instead of CLOSE.
  ended.request_close();
  ended.finish(false, "");
  EXPECT_FALSE(ended.asking());
  EXPECT_EQ(ended.request_close(), Close::CLOSE);
  EXPECT_FALSE(ended.cancel_confirmed());
  EXPECT_FALSE(ended.confirm());
}

// A failure's message is the given reason followed by "Nada foi trocado."; an empty reason is
// replaced by "A troca foi encerrada."
TEST(TradeScreenModel, TheEndStatesAndATradeStartingDuringThem) {
  struct Case {
    bool ok;
    std::string reason;
    std::string title, message;
  };
  const std::vector<Case> cases = {
      {true, "", "Troca concluída", "Os itens e o ouro já estão na sua mochila."},
      {false, "", "Troca cancelada", "A troca foi encerrada. Nada foi trocado."},
      {false, "Beatriz recusou a troca.", "Troca cancelada", "Beatriz recusou a troca. Nada foi trocado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TradeScreenModel m = trading();
    m.confirm();
    // started() is false while this trade runs and true once it has ended; the window test shows a
    // start during the end state closing the screen.
    EXPECT_FALSE(m.started());
    const auto end = m.finish(c.ok, c.reason);
    EXPECT_EQ(end.ok, c.ok);
    EXPECT_EQ(end.title, c.title);
    EXPECT_EQ(end.message, c.message);
    EXPECT_TRUE(m.done());
    EXPECT_FALSE(m.sent());
    EXPECT_TRUE(m.started());
  }
  // The window tests count frames from this value at 60 a second: 2.5 s is 150 frames, so the
  // screen is still open after 143 and gone after 163.
  EXPECT_DOUBLE_EQ(TradeScreenModel::CLOSE_AFTER_S, 2.5);
}

// What the end shows: a trade done or ended by either side offers nothing
// to try again, only its lines, until the screen closes by itself.
TEST(TradeScreenModel, AnEndedTradeShowsItsLinesAndNoRetry) {
  // A completed trade uses the EMPTY kind, with its own title and message.
  struct Case {
    const char* what;
    bool ok;
    std::string reason;
    StateView::Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {"done", true, "", StateView::Kind::EMPTY, "Os itens e o ouro já estão na sua mochila."},
      {"cancelled by the partner", false, "Beatriz cancelou a troca.", StateView::Kind::ERROR,
       "Beatriz cancelou a troca. Nada foi trocado."},
      {"ended without a reason", false, "", StateView::Kind::ERROR, "A troca foi encerrada. Nada foi trocado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TradeScreenModel m = trading();
    const StateView::Input in = m.finish(c.ok, c.reason).state();
    EXPECT_EQ(in.kind, c.kind);
    // Goes through the view because the kind alone does not tell whether a button appears; an
    // ERROR here must come without one.
    const StateView::View v = StateView::view(in);
    EXPECT_EQ(v.title_text, c.ok ? "Troca concluída" : "Troca cancelada");
    EXPECT_EQ(v.message_text, c.message);
    EXPECT_FALSE(v.button) << v.button_text;
    EXPECT_FALSE(v.button_retries);
  }
}

// The bar's line is never cut: beside the buttons while it fits there,
// else on its own line; before any layout it waits in the bar.
TEST(TradeScreenModel, TheBarLineGoesApartRatherThanBeingCut) {
  // The line moves apart only when it is wider than a known room: 150 in 150 stays, 150 in 60
  // moves. A room of 0 means not laid out yet and keeps it in the bar.
  struct Case {
    const char* what;
    bool partner_first;
    float room, line_w;
    bool apart;
  };
  const Case cases[] = {
      {"fits beside the buttons", true, 200, 150, false},
      {"exactly fits", true, 150, 150, false},
      {"too long for the room", true, 60, 150, true},
      {"the review line too long", false, 60, 210, true},
      {"no room known yet", true, 0, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TradeScreenModel m = trading("Ravi Pedrafria");
    m.on_state(Dict::array(), Dict::array(), false, c.partner_first);
    const std::string text = c.partner_first ? "Ravi Pedrafria já confirmou." : TradeScreenModel::REVIEW;
    const auto line = m.bar_line(c.room, c.line_w);
    // Exactly one of the two places holds the text, so the line is never shown twice.
    EXPECT_EQ(line.in_bar, c.apart ? "" : text);
    EXPECT_EQ(line.apart, c.apart ? text : "");
  }
}

// The slot count is the larger of 12 and the number of items: 0 gives 12, 13 gives 13. A negative
// gold offer counts as none, so -5 hides the zero button and opens the picker at 1.
TEST(TradeScreenModel, OffersShowTwelveSlotsAtLeastAndGoldItsZeroButtonAboveZero) {
  EXPECT_EQ(TradeScreenModel::slot_count(0), 12);
  EXPECT_EQ(TradeScreenModel::slot_count(12), 12);
  EXPECT_EQ(TradeScreenModel::slot_count(13), 13);
  TradeScreenModel m = trading();
  Dict thirteen = Dict::array();
  for (int i = 0; i < 13; ++i) thirteen.push_back(item("i" + std::to_string(i), 1));
  m.on_state(thirteen, Dict::array(), false, false);
  EXPECT_EQ(TradeScreenModel::slot_count(m.mine().size()), 13);
  struct Gold {
    int64_t mine;
    bool zero;
    int64_t start;
  };
  // Needed before the loop: gold_pick() is empty when the purse is.
  m.set_purse(5000);
  for (const Gold& g : std::vector<Gold>{{0, false, 1}, {1, true, 1}, {250, true, 250}, {-5, false, 1}}) {
    SCOPED_TRACE(g.mine);
    m.on_gold(g.mine, 40);
    EXPECT_EQ(m.zero_shown(), g.zero);
    ASSERT_TRUE(m.gold_pick());
    EXPECT_EQ(m.gold_pick()->start, g.start);
    EXPECT_EQ(m.their_gold(), 40);
  }
}

// The limit is the purse, and the start is my offer held between 1 and that limit: 250 offered
// with 100 in the purse opens at 100. A purse at or below zero gives no question at all.
TEST(TradeScreenModel, TheGoldQuestionRunsFromOneToThePurseAndNeedsSomeGold) {
  struct Case {
    const char* what;
    int64_t purse, offered;
    bool asks;
    int64_t limit, start;
  };
  const std::vector<Case> cases = {
      {"an empty purse has nothing to offer", 0, 0, false, 0, 0},
      {"a purse read below zero is empty", -3, 0, false, 0, 0},
      {"nothing offered opens at one", 5000, 0, true, 5000, 1},
      {"my offer is where it opens", 5000, 250, true, 5000, 250},
      {"an offer above what is left opens at the purse", 100, 250, true, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TradeScreenModel m = trading();
    m.set_purse(c.purse);
    m.on_gold(c.offered, 0);
    const auto pick = m.gold_pick();
    ASSERT_EQ(pick.has_value(), c.asks);
    if (!pick) continue;
    EXPECT_EQ(pick->limit, c.limit);
    EXPECT_EQ(pick->start, c.start);
  }
  TradeScreenModel over = trading();
  over.set_purse(5000);
  // The purse is still full here, so only the ending can explain the missing question.
  over.finish(true, "");
  EXPECT_FALSE(over.gold_pick()) << "the trade is over";
}

// The gap of 8 comes off first: 418 leaves 410, or 205 each. If one line needs more than its half,
// it gets its width rounded up and the other side the rest: 237.4 becomes 238, leaving 172. When
// both cannot fit, as 200 + 200 in 332, halves return at 166 each. Zero width must give zeros, not
// a negative share from the gap.
TEST(TradeScreenModel, TheSidesShareTheWidthSoEachGoldLineFitsWhereItCan) {
  struct Case {
    const char* what;
    float width, my_line, their_line;
    float mine, theirs;
  };
  const std::vector<Case> cases = {
      {"both lines fit their halves", 418, 200, 95, 205, 205},
      {"an odd room gives the spare pixel to the partner", 341, 100, 100, 166, 167},
      {"my line with both buttons takes what it needs", 418, 238, 95, 238, 172},
      {"a fraction of a pixel is a whole one", 418, 237.4f, 95, 238, 172},
      {"the partner's longer line takes what it needs", 418, 95, 300, 110, 300},
      {"lines that cannot stand side by side wrap in halves", 340, 200, 200, 166, 166},
      {"no width at all", 0, 80, 80, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TradeScreenModel::Sides s = TradeScreenModel::side_widths(c.width, 8, c.my_line, c.their_line);
    EXPECT_EQ(s.mine, c.mine);
    EXPECT_EQ(s.theirs, c.theirs);
  }
}

}  // namespace
}  // namespace client
