/*
 * Presses the bank's model directly, with no window, and reads back the texts, counts and enabled
 * flags a screen would draw. Opening with a character's name gives the banker, where part of a
 * stack can be picked; an empty name gives the account's stash, which moves stacks whole. select()
 * fills the bar, and move() turns that selection into the transfer to send and clears the bar.
 * Whether a state has arrived since open() decides if an error is a message line or a failed load.
 */
#include "client/ui/mobile/screens/npc/banco/bank_screen_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using Mode = BankScreenModel::Mode;

Dict stack(const std::string& id, int qty, const std::string& name) {
  return Dict{{"id", id}, {"name", name}, {"quantity", qty}};
}

// Gives a model that is opened and loaded. The bare 3 in the bag is no item and must be dropped,
// leaving two. Bank stack b0 holds 1 and b11 holds 12, so b4 holds 5. The last three numbers are
// the capacity, the gold in the bank and the player's own gold.
BankScreenModel opened(const std::string& npc) {
  BankScreenModel m;
  m.open(npc);
  m.set_bag(Dict::array({stack("ore", 20, "Minério"), stack("sw", 1, "Espada"), 3}));
  Dict bank = Dict::array();
  for (int i = 0; i < 12; ++i) bank.push_back(stack("b" + std::to_string(i), 1 + i, "Item " + std::to_string(i)));
  m.on_state(bank, 40, 0, 300);
  return m;
}

TEST(BankScreenModel, ABankersStackPicksItsCountTheStashMovesItWhole) {
  BankScreenModel m = opened("cap_banqueiro");
  EXPECT_EQ(m.context(), "Banqueiro");
  m.select(Mode::DEPOSIT, "ore");
  // A null press reads the bar just as select() left it.
  struct Step {
    const char* name;
    void (BankScreenModel::*press)();
    int64_t qty;
    bool less, more;
  };
  // The steps share one model, so each starts from the count before it: 20, 19, 20, 20. Their
  // order matters.
  const std::vector<Step> steps = {{"preselected", nullptr, 20, true, false},
                                   {"less", &BankScreenModel::less, 19, true, true},
                                   {"all", &BankScreenModel::all, 20, true, false},
                                   {"more stops at the stack", &BankScreenModel::more, 20, true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.press) (m.*s.press)();
    const auto b = m.bar();
    EXPECT_TRUE(b.visible);
    EXPECT_TRUE(b.quantity_buttons);
    EXPECT_EQ(b.quantity, s.qty);
    EXPECT_EQ(b.less_enabled, s.less);
    EXPECT_EQ(b.more_enabled, s.more);
    EXPECT_EQ(b.all_enabled, s.more);
    EXPECT_EQ(b.text, "Minério ×" + std::to_string(s.qty));
    EXPECT_EQ(b.action, "Guardar no banco");
  }
  // 25 presses are more than the 19 that lead from 20 to 1, so the count must stop at 1. One
  // more() then makes the 2 that move() sends.
  for (int i = 0; i < 25; ++i) m.less();
  EXPECT_EQ(m.bar().quantity, 1);
  EXPECT_FALSE(m.bar().less_enabled);
  m.more();
  const auto sent = m.move();
  ASSERT_TRUE(sent.has_value());
  EXPECT_TRUE(sent->deposit);
  EXPECT_EQ(sent->id, "ore");
  EXPECT_EQ(sent->qty, 2);
  EXPECT_FALSE(m.bar().visible);

  struct Case {
    const char* name;
    std::string npc;
    Mode side;
    std::string id;
    bool buttons;
    int64_t qty;
    std::string action;
  };
  const std::vector<Case> cases = {
      {"a stack of one at a banker", "cap_banqueiro", Mode::DEPOSIT, "sw", false, 1, "Guardar no banco"},
      {"the stash moves the whole stack", "", Mode::DEPOSIT, "ore", false, 20, "Guardar no banco"},
      {"a bank slot of the stash withdraws", "", Mode::WITHDRAW, "b4", false, 5, "Sacar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BankScreenModel s = opened(c.npc);
    s.select(c.side, c.id);
    // Pressed although the bar has no count buttons: the quantity must not change, so the ore
    // stays at 20 and b4 at 5.
    s.less();
    const auto b = s.bar();
    EXPECT_EQ(b.quantity_buttons, c.buttons);
    EXPECT_EQ(b.quantity, c.qty);
    EXPECT_EQ(b.action, c.action);
    const auto mv = s.move();
    ASSERT_TRUE(mv.has_value());
    EXPECT_EQ(mv->deposit, c.side == Mode::DEPOSIT);
    EXPECT_EQ(mv->qty, c.qty);
  }
}

TEST(BankScreenModel, SlotsGoldButtonsAndTheEmptyStates) {
  BankScreenModel m = opened("cap_banqueiro");
  EXPECT_EQ(m.slots_text(), "Vagas 12/40");
  // 40 places less 12 stacks leave 28 empty slots to draw.
  EXPECT_EQ(m.bank_padding(), 28);
  EXPECT_EQ(m.bag_padding(), 0);
  EXPECT_EQ(m.bag().size(), 2u);
  // With 0 in the bank and 300 in hand, gold can go in but not out. The second state below, with
  // 50 and 0, turns both flags round.
  EXPECT_FALSE(m.withdraw_gold_enabled());
  EXPECT_TRUE(m.deposit_gold_enabled());
  EXPECT_FALSE(m.empty_state().has_value());
  m.set_bag(Dict::array());
  ASSERT_TRUE(m.empty_state().has_value());
  EXPECT_EQ(m.empty_state()->first, "Mochila vazia");
  EXPECT_EQ(m.empty_state()->second, "Não há itens para guardar.");
  m.set_mode(Mode::WITHDRAW);
  m.on_state(Dict::array(), 60, 50, 0);
  EXPECT_EQ(m.empty_state()->first, "Banco vazio");
  EXPECT_EQ(m.empty_state()->second, "Guarde itens na aba Guardar para vê-los aqui.");
  EXPECT_EQ(m.slots_text(), "Vagas 0/60");
  EXPECT_TRUE(m.withdraw_gold_enabled());
  EXPECT_FALSE(m.deposit_gold_enabled());
  BankScreenModel stash = opened("");
  EXPECT_EQ(stash.context(), "Banco da conta");
  // The stash fills its bag panel up: two items and 34 empty slots make 36, where the banker's bag
  // gets none.
  EXPECT_EQ(stash.bag_padding(), 34);
  stash.set_bag(Dict::array());
  // The bag is empty but the stash still gives no empty state, unlike the banker in deposit mode
  // above.
  EXPECT_FALSE(stash.empty_state().has_value());
}

TEST(BankScreenModel, AStateWithoutTheSelectedItemDropsItAndErrorsFollowTheLoad) {
  BankScreenModel m = opened("cap_banqueiro");
  m.select(Mode::WITHDRAW, "b3");
  EXPECT_TRUE(m.bar().visible);
  // The new state holds b1 only. Keeping b3 selected would leave a bar offering a stack that is no
  // longer there.
  m.on_state(Dict::array({stack("b1", 2, "Item 1")}), 40, 0, 0);
  EXPECT_EQ(m.selected(), "");
  EXPECT_FALSE(m.bar().visible);
  // Loaded: an error is a message line, cleared by the next selection.
  m.on_error("Banco cheio.");
  EXPECT_FALSE(m.failed());
  EXPECT_EQ(m.message(), "Banco cheio.");
  m.select(Mode::WITHDRAW, "b1");
  EXPECT_EQ(m.message(), "");
  // Before the first state: the failed state, with its reason or the general text.
  struct Case {
    std::string reason, text;
  };
  // A given reason is shown as it came; an empty one falls back to the general text.
  for (const Case& c : std::vector<Case>{{"too_far", "too_far"}, {"", "O servidor não respondeu."}}) {
    SCOPED_TRACE(c.reason);
    BankScreenModel f;
    f.open("cap_banqueiro");
    EXPECT_FALSE(f.loaded());
    f.on_error(c.reason);
    EXPECT_TRUE(f.failed());
    EXPECT_EQ(f.failure_text(), c.text);
    // Opening again for the same character clears the failure, which is how a retry starts over.
    f.open(f.npc());
    EXPECT_FALSE(f.failed());
  }
}

}  // namespace
}  // namespace client
