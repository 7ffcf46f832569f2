// The bank in the real window over a recording link, driven by a finger: a
// banker's stack deposited in part with "−", gold withdrawn through the
// picker, the "Sacar" grid padded to the capacity; and the personal stash's
// two panels moving whole stacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/npc/banco/bank_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "npc_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Writes each request as one line of text, in call order, into the fixture's list. It keeps a
// reference to that list and not a copy, so the test sees a line as soon as the screen makes the
// call.
class RecordingBank : public BankLink {
 public:
  explicit RecordingBank(std::vector<std::string>& c) : _c(c) {}
  void start() override {}
  void open(const std::string& npc) override { _c.push_back(call_line("open", npc)); }
  void deposit(const std::string& id, int q) override { _c.push_back(call_line("deposit", id, q)); }
  void withdraw(const std::string& id, int q) override { _c.push_back(call_line("withdraw", id, q)); }
  void deposit_gold(int64_t c) override { _c.push_back(call_line("deposit_gold", c)); }
  void withdraw_gold(int64_t c) override { _c.push_back(call_line("withdraw_gold", c)); }
  // The bag is read from here, while the bank's content comes with state_changed. The sword
  // carries no quantity, unlike the ore.
  Dict items() const override {
    return Dict::parse(R"([{"id":"ore","name":"Minério de Cobre","quantity":20},
                           {"id":"sw","name":"Espada Curta","rarity":"uncommon"}])");
  }

 private:
  std::vector<std::string>& _c;
};

// Quantities rise by one from 1, so b2 holds 3. That tells the slots apart although they share a
// name.
Dict stored(int n) {
  Dict a = Dict::array();
  for (int i = 0; i < n; ++i) a.push_back(Dict{{"id", "b" + std::to_string(i)}, {"name", "Pedra"}, {"quantity", i + 1}});
  return a;
}

// show() must come before state(), because it sets the link that state() emits on.
class BankScreens : public NpcScreens {
 protected:
  // The pointer to the link is taken before the link is moved into the screen, which owns it from
  // then on. An empty name becomes a request without the npc key, and that opens the stash.
  BankScreen* show(const std::string& npc) {
    auto l = std::make_unique<RecordingBank>(calls);
    link = l.get();
    bank = place(std::make_unique<BankScreen>(std::move(l)), npc.empty() ? Dict::object() : Dict{{"npc", npc}});
    return bank;
  }
  // Plays the server's reply, then runs three frames so the screen can rebuild and lay out before
  // its slots are read or tapped.
  void state(int items, int capacity, int64_t in_bank, int64_t mine) {
    link->state_changed.emit(stored(items), capacity, in_bank, mine);
    screen->frames(3);
  }
  std::vector<std::string> calls;
  RecordingBank* link = nullptr;
  BankScreen* bank = nullptr;
};

TEST_F(BankScreens, ABankerTakesPartOfAStackAndGivesGoldOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show("cap_banqueiro");
  // Opening sends this one line and waits; the loading state stays until state() is called.
  EXPECT_EQ(calls, std::vector<std::string>{"open cap_banqueiro"});
  EXPECT_EQ(bank->context_label().get_text(), "Banqueiro");
  ASSERT_NE(bank->state(), nullptr);
  EXPECT_EQ(bank->state()->kind(), MState::Kind::LOADING);
  // 900 in the bank and 0 in hand: the deposit button, gold_button(true), is off, and the withdraw
  // button, gold_button(false), is on.
  state(12, 40, 900, 0);
  EXPECT_EQ(bank->slots_label()->get_text(), "Vagas 12/40");
  // "Guardar": only the bag's two items; no gold to give.
  EXPECT_EQ(bank->bag_slots().size(), 2u);
  ASSERT_NE(bank->gold_button(true), nullptr);
  EXPECT_TRUE(bank->gold_button(true)->is_disabled());
  tap(*bank->bag_slots()[0], 3);
  // bar_button() takes a fixed name such as "Less" or "Move", not the text the player reads.
  ASSERT_NE(bank->bar_button("Less"), nullptr);
  EXPECT_EQ(bank->action_text().get_text(), "Minério de Cobre ×20");
  tap(*bank->bar_button("Less"), 3);
  EXPECT_EQ(bank->action_text().get_text(), "Minério de Cobre ×19");
  const engine::Image img = compare("mobile_bank_banker_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(bank->action_bar()), 100));
  tap(*bank->bar_button("Move"), 3);
  // One press on "Less" took 20 to 19, and that count is what goes out.
  EXPECT_EQ(calls.back(), "deposit ore 19");
  // The bar goes away with the press itself; no new state has come from the link.
  EXPECT_FALSE(bank->action_bar().is_visible());
  // "Sacar": twelve filled slots and twenty-eight empty ones; the gold out.
  tap(*bank->tabs()->buttons()[1], 3);
  EXPECT_EQ(bank->bank_slots().size(), 40u);
  ASSERT_NE(bank->gold_button(false), nullptr);
  EXPECT_FALSE(bank->gold_button(false)->is_disabled());
  tap(*bank->gold_button(false), 10);
  MQuantity* q = bank->gold_picker();
  ASSERT_NE(q, nullptr);
  // A fatal failure inside a helper only leaves the helper. This wrapper ends the test as well, so
  // the next line is not checked after a picker that failed.
  ASSERT_NO_FATAL_FAILURE(pick_amount(*q, "300"));
  EXPECT_EQ(calls.back(), "withdraw_gold 300");
  // A refusal after loading is the message line, in the gold column,
  // wrapping there when long; the next tab clears it.
  link->error.emit("Banco cheio.");
  // The link's signal runs first and the frames after it, so the message line exists and has its
  // place when it is looked up.
  screen->frames(3);
  EXPECT_NE(bank->find_child("Message", true), nullptr);
  ASSERT_NE(bank->message_label(), nullptr);
  ASSERT_NE(bank->side(), nullptr);
  EXPECT_EQ(bank->message_label()->get_text(), "Banco cheio.");
  link->error.emit("O banqueiro não aceita este item agora, tente de novo mais tarde.");
  screen->frames(3);
  // The label is fetched anew after the second error, as the earlier pointer might belong to a
  // line that was replaced.
  ASSERT_NE(bank->message_label(), nullptr);
  const engine::Rect2i side = screen->rect_of(*bank->side());
  const engine::Rect2i line = screen->rect_of(*bank->message_label());
  // The long text must stay inside the column at its left, right and lower edges, so it has to
  // wrap and not widen the column.
  EXPECT_GE(line.position.x, side.position.x);
  EXPECT_LE(line.position.x + line.size.x, side.position.x + side.size.x);
  EXPECT_LE(line.position.y + line.size.y, side.position.y + side.size.y);
  // The scale is 1 on this phone, so the model's width can be compared with screen pixels
  // directly; 1 allows for rounding.
  EXPECT_NEAR(side.size.x, BankScreenModel::SIDE_W, 1);
  tap(*bank->tabs()->buttons()[0], 3);
  EXPECT_EQ(bank->message_label(), nullptr);
}

TEST_F(BankScreens, TheStashMovesWholeStacksFromEitherPanelOnATablet) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show("");
  // An empty name leaves the blank after "open" with nothing behind it.
  EXPECT_EQ(calls, std::vector<std::string>{"open "});
  EXPECT_EQ(bank->context_label().get_text(), "Banco da conta");
  state(3, 40, 0, 120);
  // The stash shows both panels at once, so there are no tabs to switch between. The bank panel is
  // filled up to its capacity of 40 and the bag panel to 36, the same 2 and 34 the model counts.
  EXPECT_EQ(bank->tabs(), nullptr);
  EXPECT_EQ(bank->bank_slots().size(), 40u);
  EXPECT_EQ(bank->bag_slots().size(), 36u);
  // Slot 2 holds b2, a stack of 3. Without a "Less" button the whole 3 must go out.
  tap(*bank->bank_slots()[2], 3);
  EXPECT_EQ(bank->bar_button("Less"), nullptr);
  EXPECT_EQ(bank->action_text().get_text(), "Pedra ×3");
  const engine::Image img = compare("mobile_bank_stash_tablet_2048x1536");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(bank->action_bar()), 100));
  tap(*bank->bar_button("Move"), 3);
  EXPECT_EQ(calls.back(), "withdraw b2 3");
  // No new state was emitted after the withdrawal, so the bag still shows the ore as its first
  // slot with all 20.
  tap(*bank->bag_slots()[0], 3);
  tap(*bank->bar_button("Move"), 3);
  EXPECT_EQ(calls.back(), "deposit ore 20");
  // The gold is the other way round from the phone test: 0 in the bank and 120 in hand.
  EXPECT_TRUE(bank->gold_button(false)->is_disabled());
  EXPECT_FALSE(bank->gold_button(true)->is_disabled());
  // The stash's message line stands under both panels.
  link->error.emit("Banco cheio.");
  screen->frames(3);
  ASSERT_NE(bank->message_label(), nullptr);
  // There is no gold column here, so the line is measured against the gold buttons: its top may
  // not lie above the lower edge of either one.
  EXPECT_EQ(bank->side(), nullptr);
  const engine::Rect2i line = screen->rect_of(*bank->message_label());
  for (bool deposit : {true, false}) {
    const engine::Rect2i button = screen->rect_of(*bank->gold_button(deposit));
    EXPECT_GE(line.position.y, button.position.y + button.size.y);
  }
}

}  // namespace
}  // namespace client::test
