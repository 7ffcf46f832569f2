// The quantity picker as a control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "engine/ui/box_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using T = UITokens;

// Collects what the picker reports: confirmed amounts in order and a count of cancels. The records
// belong to the test and not to one picker, so signals from several pickers in a test add up here.
class QuantityTest : public KitTest {
 protected:
  // Returns a bare pointer to a picker that is not in the tree yet. The caller owns it until add()
  // hands it to the root, which leaves room to set a price or limit first.
  MQuantity* picker(int64_t owned, const char* verb = nullptr) {
    auto q = std::make_unique<MQuantity>();
    if (verb) q->set_verb(verb);
    q->set_item(nullptr, "Poção de vida", owned);
    q->confirmed.connect([this](int64_t n) { confirmed.push_back(n); });
    q->cancelled.connect([this] { ++cancelled; });
    return q.release();
  }
  MQuantity* add(MQuantity* q) {
    // Takes the pointer back into a unique_ptr, so a picker must pass through here once and no
    // more, or two owners would free it.
    root->add_child(std::unique_ptr<MQuantity>(q));
    frames(1);
    return q;
  }
  void type(MQuantity& q, const std::string& text) {
    q.field().grab_focus();
    // Emptied first so that the typed text makes up the whole field instead of joining the old
    // amount.
    q.field().set_text("");
    send(engine::InputEvent::text_input(text));
  }
  std::vector<int64_t> confirmed;
  int cancelled = 0;
};

TEST_F(QuantityTest, SellingShowsPriceTotalAndTheVerbWithTheAmount) {
  auto* q = picker(7, "Vender");
  // Total is price times amount: 4 × 5 = 20, and after one tap on plus 4 × 6 = 24.
  q->set_unit_price(4);
  q->set_amount(5);
  add(q);
  EXPECT_EQ(q->owned_label().get_text(), "7");
  EXPECT_EQ(q->price_label().get_text(), "· 4 cobre cada");
  EXPECT_EQ(q->total_label().get_text(), "20 cobre");
  EXPECT_EQ(q->confirm_button().get_text(), "Vender 5");
  EXPECT_EQ(q->field().get_text(), "5");
  EXPECT_EQ(q->slider().get_value(), 5);
  tap(centre(q->plus_button()));
  EXPECT_EQ(q->amount(), 6);
  EXPECT_EQ(q->total_label().get_text(), "24 cobre");
  tap(centre(q->confirm_button()));
  EXPECT_EQ(confirmed, std::vector<int64_t>{6});
  EXPECT_TRUE(q->is_closing());
}

TEST_F(QuantityTest, ALimitWithItsReasonAndNothingOwned) {
  auto* q = picker(99);
  // The limit of 3 lies below the 99 owned, so it decides where the max button stops.
  q->set_limit(3, "Ouro insuficiente acima de 3.");
  add(q);
  tap(centre(q->max_button()));
  EXPECT_EQ(q->amount(), 3);
  EXPECT_TRUE(q->plus_button().is_disabled());
  EXPECT_TRUE(q->max_button().is_disabled());
  EXPECT_TRUE(q->reason_label().is_visible());
  EXPECT_EQ(q->reason_label().get_theme_color("font_color"), T::WARNING);
  // No unit price was set here, so there is no total to show.
  EXPECT_FALSE(q->total_label().is_visible_in_tree());

  // Nothing owned and no limit leaves no amount to choose: the verb stands without a number and
  // cancelling is the way out.
  auto* none = add(picker(0, "Vender"));
  for (MButton* b : {&none->minus_button(), &none->plus_button(), &none->half_button(), &none->max_button(),
                     &none->confirm_button()})
    EXPECT_TRUE(b->is_disabled()) << b->get_name();
  EXPECT_FALSE(none->field().is_editable());
  EXPECT_EQ(none->confirm_button().get_text(), "Vender");
  EXPECT_FALSE(none->reason_label().is_visible());
  tap(centre(none->cancel_button()));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(QuantityTest, TypingHalfAndBuyMode) {
  auto* q = add(picker(99));
  // Typed text is corrected as it arrives: 1500 drops to the 99 owned, and 1a2 loses its letter
  // and becomes 12.
  type(*q, "1500");
  EXPECT_EQ(q->field().get_text(), "99");
  EXPECT_EQ(q->amount(), 99);
  type(*q, "1a2");
  EXPECT_EQ(q->field().get_text(), "12");
  EXPECT_EQ(q->amount(), 12);
  // A typed 0 may stay in the field while it has focus, but the amount is already held at 1.
  // Losing focus writes that 1 back into the field.
  type(*q, "0");
  EXPECT_EQ(q->field().get_text(), "0");
  EXPECT_EQ(q->amount(), 1);
  q->field().release_focus();
  EXPECT_EQ(q->field().get_text(), "1");

  auto* seven = add(picker(7));
  // Half rounds down: 7 / 2 gives 3.
  tap(centre(seven->half_button()));
  EXPECT_EQ(seven->amount(), 3);
  auto* one = add(picker(1));
  // With one owned, the lowest and highest amounts are both 1, so halving and sliding have nowhere
  // to go.
  EXPECT_TRUE(one->half_button().is_disabled());
  EXPECT_FALSE(one->slider().is_editable());

  auto* buy = picker(0, "Comprar");
  // Nothing is owned, yet the limit of 5 supplies the maximum, so confirming is possible and
  // starts at 1. The selling picker with 0 owned and no limit stays disabled.
  buy->set_limit(5);
  add(buy);
  EXPECT_EQ(buy->model().max_amount, 5);
  EXPECT_FALSE(buy->confirm_button().is_disabled());
  EXPECT_EQ(buy->confirm_button().get_text(), "Comprar 1");
}

}  // namespace
}  // namespace client::test
