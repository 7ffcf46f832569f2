/*
 * Checks the one model behind both the banker's window and the player's stash. Opening it picks
 * the mode: in bank mode item moves go out as network requests naming the banker, and in stash
 * mode they go to the session interface, while gold moves use network requests in both. The stored
 * list, capacity and gold are shared by the two modes and outlast a switch between them. Two
 * recorders stand behind the model, so a test can tell which way an action went.
 */
#include "client/windows/merchant/stash_model.h"

#include <gtest/gtest.h>

#include "client/hud/hud_format.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::stash {
namespace {

using engine::Dict;
using testing::RecordingRequests;

Dict parse(const char* json) { return *engine::parse_json(json); }
std::string c(int64_t v) { return HudFormat::coins(v); }

// Writes each call as one string of name and id, so a single comparison covers which calls were
// made, with what id and in what order.
class RecordingSession : public StashSession {
 public:
  void stash_open() override { asked.push_back("stash_open"); }
  void stash_deposit(const std::string& id) override { asked.push_back("stash_deposit " + id); }
  void stash_withdraw(const std::string& id) override { asked.push_back("stash_withdraw " + id); }
  std::vector<std::string> asked;
};

// Both recorders come before the model, whose constructor takes them, since members are built in
// the order they are declared.
class StashModelTest : public ::testing::Test {
 protected:
  RecordingRequests net;
  RecordingSession session;
  StashModel model{net, session};
};

// The capacity appears in the text for a full bank and leaves the others unchanged. An unknown
// code is shown as it is, and an empty one becomes "Falhou".
TEST(BankReasons, TextsByCode) {
  struct Case {
    const char* code;
    int capacity;
    const char* text;
  } cases[] = {
      {"bank_full", 40, "Banco cheio (40 vagas): o item continua na bolsa."},
      {"bank_full", 60, "Banco cheio (60 vagas): o item continua na bolsa."},
      {"", 40, "Falhou"},
      {"mystery", 40, "mystery"},
      {"bank_no_gold", 40, "O banco não tem esse ouro."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    EXPECT_EQ(bank_reason(k.code, k.capacity), k.text);
  }
}

// One stored item and two bag items serve all the cases, so 3 and 7 point past the ends of the
// lists. The last case withdraws s1 in stash mode though it arrived with a bank state, because
// switching mode keeps the stored list.
TEST_F(StashModelTest, MovesByModeAndSelection) {
  model.on_bag(parse(R"([{"id":"b1","quantity":8},{"id":"b2"}])"));
  model.on_bank_state(parse(R"({"items":[{"id":"s1","quantity":5}]})"));
  struct Case {
    bool bank;
    int stored_sel, bag_sel;
    int qty;
    std::vector<std::string> sent;
    std::vector<std::string> asked;
  } cases[] = {
      {true, -1, -1, 1, {}, {}},         // nothing selected: nothing sent
      {true, 3, 7, 1, {}, {}},           // empty slots
      {true, 0, 0, 4, {"bank_withdraw", "bank_deposit"}, {}},
      {false, 0, 0, 4, {}, {"stash_withdraw s1", "stash_deposit b1"}},  // the quantity plays no part
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.bank) + " " + std::to_string(k.stored_sel) + "/" + std::to_string(k.bag_sel));
    net.sent.clear();
    session.asked.clear();
    if (k.bank)
      model.open_for_npc("cap_banqueiro");
    else
      model.open_stash();
    // Cleared again after opening, because opening at a banker sends bank_open itself, which would
    // come before the moves compared below.
    net.sent.clear();
    session.asked.clear();
    model.select_stored(k.stored_sel);
    model.select_bag(k.bag_sel);
    // Set after both selections, because the bound depends on the selected stack. 4 fits both the
    // stored 5 and the bag's 8, so one quantity serves both moves.
    model.set_quantity(k.qty);
    EXPECT_EQ(model.withdraw_enabled(), k.stored_sel == 0);
    EXPECT_EQ(model.deposit_enabled(), k.bag_sel == 0);
    // Called even when the buttons are disabled: the model itself must send nothing for an empty
    // slot, whatever the window allows.
    model.withdraw();
    model.deposit();
    EXPECT_EQ(net.types(), k.sent);
    EXPECT_EQ(session.asked, k.asked);
    if (!k.sent.empty()) {
      // The withdrawal goes first, so index 1 is the deposit.
      EXPECT_EQ(engine::get_str(net.sent[1], "itemId"), "b1");
      EXPECT_EQ(engine::get_int(net.sent[1], "qty"), 4);
      EXPECT_EQ(engine::get_str(net.sent[1], "npcId"), "cap_banqueiro");
      EXPECT_TRUE(engine::has(net.sent[1], "requestId"));
    }
  }
}

TEST_F(StashModelTest, QuantityAndAmountBounds) {
  model.on_bag(parse(R"([{"id":"b1","quantity":8}])"));
  model.on_bank_state(parse(R"({"items":[{"id":"s1","quantity":3}]})"));
  model.select_bag(0);
  model.max_pressed();
  EXPECT_EQ(model.quantity(), 8);
  // The bound follows the grid touched last, also over a list change.
  model.select_stored(0);
  model.max_pressed();
  EXPECT_EQ(model.quantity(), 3);
  // Keeping both selections after a list change must not hand the bound back to the bag: it stays
  // 3, the stored stack, and does not return to 8.
  model.keep_selection(0, 0);
  EXPECT_EQ(model.max_quantity(), 3);
  model.select_bag(0);
  model.set_quantity(0);
  EXPECT_EQ(model.quantity(), 1);
  model.set_amount(-5);
  EXPECT_EQ(model.amount(), 0);
  // The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The result,
  // about 1.1 × 10^12, lies above AMOUNT_MAX and is cut down to it, just as -5 was raised to 0.
  model.set_amount(int64_t(1) << 40);
  EXPECT_EQ(model.amount(), AMOUNT_MAX);
  model.open_for_npc("bk");
  model.deposit_gold();
  model.open_stash();
  model.withdraw_gold();
  EXPECT_EQ(net.types(), (std::vector<std::string>{"bank_open", "bank_deposit_gold", "stash_withdraw_gold"}));
  // No gold has been reported in this test, yet the full amount goes out: the request carries the
  // typed amount and is not lowered to the known gold.
  EXPECT_EQ(engine::get_int64(net.sent[1], "amount"), AMOUNT_MAX);
  EXPECT_FALSE(engine::has(net.sent[2], "npcId"));
}

// Each field changes only when its message names it. Entries that are not objects are left out of
// the count, so three entries with "x" among them give 2. An explicit "slots" wins over the length
// of the list, which is how an empty list can read 9/60.
TEST_F(StashModelTest, LabelsFollowTheStates) {
  EXPECT_EQ(model.slots_label(), "Vagas: 0/40");
  EXPECT_EQ(model.grid_slots(), 40);
  model.on_bank_state(parse(R"({"items":[{"id":"a"},{"id":"b"},"x"],"maxSlots":60,"gold":300,"characterGold":20})"));
  EXPECT_EQ(model.slots_label(), "Vagas: 2/60");
  EXPECT_EQ(model.gold_label(), "Banco: " + c(300) + "   Bolsa: " + c(20));
  model.on_bank_state(parse(R"({"items":[],"slots":9})"));
  EXPECT_EQ(model.slots_label(), "Vagas: 9/60");
  EXPECT_EQ(model.gold_label(), "Banco: " + c(300) + "   Bolsa: " + c(20));
  // The stash counts against the bank's last capacity; no "gold", no gold change.
  model.open_stash();
  model.on_stash_items(parse(R"([{"id":"s"},3])"));
  EXPECT_EQ(model.slots_label(), "Vagas: 1/60");
  EXPECT_EQ(model.grid_slots(), 60);
  EXPECT_EQ(model.gold_label(), "Banco: " + c(300) + "   Bolsa: " + c(20));
  model.on_gold(7, 8);
  EXPECT_EQ(model.gold_label(), "Banco: " + c(7) + "   Bolsa: " + c(8));
}

// A notice is raised when the window is hidden and the action failed; a success while hidden
// raises none. A bank result without "ok" counts as failed, and with no reason given it reads
// "Falhou". No bank state arrives here, so the full-bank text quotes the default 40.
TEST_F(StashModelTest, RefusalsRaiseANoticeOnlyWhileHidden) {
  struct Case {
    bool stash_error;
    const char* input;
    bool visible;
    Status status;
  } cases[] = {
      {false, R"({"ok":true})", false, {"Feito!", true, false}},
      {false, R"({"ok":false,"reason":"bank_full"})", true,
       {"Banco cheio (40 vagas): o item continua na bolsa.", false, false}},
      {false, R"({"ok":false,"reason":"bank_full"})", false,
       {"Banco cheio (40 vagas): o item continua na bolsa.", false, true}},
      {false, R"({})", true, {"Falhou", false, false}},
      {true, "cheio", false, {"Erro: cheio", false, true}},
      {true, "cheio", true, {"Erro: cheio", false, false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.input) + (k.visible ? " open" : " closed"));
    const Status s = k.stash_error ? model.on_stash_error(k.input, k.visible)
                                   : model.on_bank_result(parse(k.input), k.visible);
    EXPECT_EQ(s.text, k.status.text);
    EXPECT_EQ(s.ok, k.status.ok);
    EXPECT_EQ(s.notice, k.status.notice);
  }
}

}  // namespace
}  // namespace client::stash
