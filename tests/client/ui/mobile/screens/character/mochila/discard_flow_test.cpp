// The guarded discard on a fake clock: asking, sending once, the time-out,
// the retry's request id, the answers and the bag that shows it done.
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/mobile/screens/character/mochila/discard_flow.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Exercises DiscardFlow alone, with a clock moved by hand and a lambda in place of the server. A
// discard goes from ask to send, and then ends through on_result or on_bag, or is released by
// check_timeout. After a time-out the record is kept, so that sending the same item and quantity
// again repeats the request id and the server can tell a retry from a second discard. While a
// request is in flight, no other can start.
Dict stack(const char* id, int qty) {
  Dict d = Dict::object();
  d["id"] = id;
  d["quantity"] = qty;
  return d;
}

Dict bag_of(std::initializer_list<Dict> items) {
  Dict a = Dict::array();
  for (const Dict& d : items) a.push_back(d);
  return a;
}

struct Sent {
  std::string id;
  int qty;
  // The id really used, recorded after an empty one has been replaced by a new one.
  std::string rid;
};

class DiscardFlowTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{1'000'000};
  // Members are built in declaration order, so the clock must stay above the flow that is
  // constructed from it.
  DiscardFlow flow{clock};
  std::vector<Sent> sent;
  int made = 0;
  // Returns the id it used, which is how the flow learns what to repeat on a retry. It captures
  // this, so the ids count on across all flows in one test.
  DiscardFlow::Send server = [this](const std::string& id, int qty, const std::string& rid) {
    const std::string used = rid.empty() ? "rid" + std::to_string(++made) : rid;
    sent.push_back({id, qty, used});
    return used;
  };
};

TEST_F(DiscardFlowTest, AStackAsksForTheQuantityAndOneItemGoesStraightToConfirm) {
  EXPECT_EQ(flow.ask(stack("ore", 8)), DiscardFlow::Ask::PICK_QUANTITY);
  EXPECT_EQ(flow.ask(stack("bow", 1)), DiscardFlow::Ask::CONFIRM);
  // An item with no quantity is treated as a single one.
  EXPECT_EQ(flow.ask(Dict::object()), DiscardFlow::Ask::CONFIRM);
  // The arguments are the item, the amount to discard and the amount held, here 3 of 8.
  flow.send("ore", 3, 8, server);
  EXPECT_EQ(flow.ask(stack("bow", 1)), DiscardFlow::Ask::BUSY);
  EXPECT_EQ(flow.message(), "Aguarde: um descarte ainda está em andamento.");
  // A refused send returns an empty id and never calls the server, so the list still has one
  // entry.
  EXPECT_EQ(flow.send("bow", 1, 1, server), "");
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DiscardFlowTest, ConfirmationTexts) {
  struct Case {
    const char* name;
    RarityTier rarity;
    int qty;
    const char* title;
    const char* body;
  };
  // The rows cover the plural, the singular for one unit, and an empty name, which becomes "item"
  // in the title.
  const Case cases[] = {
      {"Minério de Ferro", RarityTier::COMMON, 8, "Descartar Minério de Ferro?",
       "Comum · 8 unidades.\r\nO item some da mochila e não volta."},
      {"Arco Élfico", RarityTier::RARE, 1, "Descartar Arco Élfico?",
       "Raro · 1 unidade.\r\nO item some da mochila e não volta."},
      {"", RarityTier::EPIC, 2, "Descartar item?", "Épico · 2 unidades.\r\nO item some da mochila e não volta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto t = DiscardFlow::confirm(c.name, c.rarity, c.qty);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.body, c.body);
    EXPECT_EQ(t.action, "Descartar");
  }
}

TEST_F(DiscardFlowTest, TimeOutKeepsTheRecordAndARetrySendsTheSameId) {
  const std::string rid = flow.send("ore", 3, 8, server);
  EXPECT_TRUE(flow.in_flight());
  EXPECT_EQ(flow.status().text, "Descartando…");
  EXPECT_TRUE(flow.status().in_flight);
  // The limit is exactly 8000 ms: at 7999 nothing happens, and one more is enough. The check
  // answers true once, at the moment of the change, so a caller polling it each frame reacts once.
  clock.advance_msec(7999);
  EXPECT_FALSE(flow.check_timeout());
  clock.advance_msec(1);
  EXPECT_TRUE(flow.check_timeout());
  EXPECT_FALSE(flow.check_timeout());
  EXPECT_FALSE(flow.in_flight());
  // No longer in flight, but still pending: this is the record that holds the id for the retry.
  ASSERT_TRUE(flow.pending());
  EXPECT_EQ(flow.status().text, "Sem resposta do servidor. Tente de novo.");
  EXPECT_FALSE(flow.status().in_flight);
  EXPECT_EQ(flow.send("ore", 3, 8, server), rid);
  EXPECT_EQ(flow.message(), "");
  // The server already did it: "duplicate" settles with no text.
  EXPECT_TRUE(flow.on_result(false, "duplicate", "ore", 3));
  EXPECT_FALSE(flow.pending());
  EXPECT_FALSE(flow.status().visible);
  // Another quantity of the same item is a new request.
  EXPECT_NE(flow.send("ore", 2, 8, server), rid);
}

TEST_F(DiscardFlowTest, ResultsForAnotherItemOrQuantityAreIgnored) {
  flow.send("ore", 3, 8, server);
  // An answer carries no request id, so it is matched by item and quantity together; a difference
  // in either leaves the request in flight.
  EXPECT_FALSE(flow.on_result(true, "", "ore", 2));
  EXPECT_FALSE(flow.on_result(true, "", "leather", 3));
  EXPECT_TRUE(flow.in_flight());
  EXPECT_TRUE(flow.on_result(true, "", "ore", 3));
  EXPECT_FALSE(flow.in_flight());
  // The first answer cleared the record, so a repeat of it finds nothing to settle.
  EXPECT_FALSE(flow.on_result(true, "", "ore", 3));
}

TEST_F(DiscardFlowTest, EachReasonTextAndTheNextSendClearsIt) {
  struct Case {
    const char* reason;
    const char* text;
  };
  const Case cases[] = {{"no_character", "Escolha um herói antes de descartar."},
                        {"not_found", "Esse item não está mais na mochila."},
                        {"equipped", "Tire o item do corpo antes de descartar."},
                        {"bad_quantity", "Quantidade inválida."},
                        {"server_error", "Não deu para descartar agora. Tente de novo."},
                        {"rate_limited", "Não foi possível descartar."},
                        {"duplicate", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each answer ends its request, which is what lets the one flow send again for the next
    // reason.
    flow.send("ore", 1, 8, server);
    EXPECT_TRUE(flow.on_result(false, c.reason, "ore", 1));
    EXPECT_EQ(flow.message(), c.text);
    // The status line shows exactly when there is text, so "duplicate" keeps it hidden.
    EXPECT_EQ(flow.status().visible, *c.text != '\0');
    EXPECT_FALSE(flow.status().in_flight);
  }
  flow.send("ore", 1, 8, server);
  EXPECT_EQ(flow.message(), "");
}

TEST_F(DiscardFlowTest, BagUpdatesSettleOnlyWhenTheDiscardShows) {
  struct Case {
    const char* name;
    Dict bag;
    bool settled;
  };
  // With 8 held and 3 discarded, the bag shows it done at 8 - 3 = 5 or fewer, and a missing item
  // counts as none left. At 7 only something else took one, so the record must stay.
  const Case cases[] = {
      {"fell by three", bag_of({stack("ore", 5)}), true},
      {"gone", bag_of({stack("leather", 7)}), true},
      {"one drunk meanwhile", bag_of({stack("ore", 7)}), false},
      {"unchanged", bag_of({stack("ore", 8)}), false},
      {"fell by more", bag_of({stack("ore", 1)}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiscardFlow f{clock};
    const std::string rid = f.send("ore", 3, 8, server);
    clock.advance_sec(8);
    ASSERT_TRUE(f.check_timeout());
    EXPECT_EQ(f.on_bag(c.bag), c.settled);
    EXPECT_EQ(f.pending().has_value(), !c.settled);
    // The retry keeps its id even though 7 are held now instead of 8; after a settled discard the
    // same call gets a new one.
    const std::string again = f.send("ore", 3, c.settled ? 5 : 7, server);
    EXPECT_EQ(again == rid, !c.settled);
  }
  // With nothing pending there is nothing for a bag update to settle.
  EXPECT_FALSE(flow.on_bag(bag_of({})));
}

TEST_F(DiscardFlowTest, APreviewSendHasThePreviewIdAndItsEquippedAnswer) {
  // This sender returns the fixed preview id and records nothing, and the flow handles the answer
  // like one from a server.
  const std::string rid = flow.send("ore", 8, 8, [](const std::string&, int, const std::string&) {
    return std::string(DiscardFlow::PREVIEW_ID);
  });
  EXPECT_EQ(rid, "preview");
  EXPECT_TRUE(flow.on_result(false, DiscardFlow::PREVIEW_REASON, "ore", 8));
  EXPECT_EQ(flow.message(), "Tire o item do corpo antes de descartar.");
}

}  // namespace
}  // namespace client
