// The shop in the real window over a recording link, driven by a finger:
// a stack bought through the quantity picker and a rare item sold after its
// confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "shop_screen_suite.h"

namespace client::test {
namespace {

TEST_F(ShopScreens, ABuyThroughThePickerAndARareSaleAfterItsConfirmationOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  EXPECT_EQ(calls.calls, std::vector<std::string>{"open mercador"});
  ASSERT_NE(shop->state(), nullptr);
  EXPECT_EQ(shop->state()->kind(), MState::Kind::LOADING);
  answer_state();
  ASSERT_EQ(shop->rows().size(), 4u);
  // 844 wide: the side card beside a list of two columns (602 left of it).
  ASSERT_TRUE(shop->is_wide());
  ASSERT_NE(shop->side(), nullptr);
  EXPECT_EQ(shop->grid()->get_columns(), 2);
  EXPECT_TRUE(shop->coin()->is_visible());
  tap_row(1);
  EXPECT_EQ(shop->model().selected(), 1);
  ASSERT_NE(shop->side_card(), nullptr);
  EXPECT_EQ(shop->details_button(), nullptr);
  EXPECT_EQ(shop->action_text().get_text(), "Espada Longa · fica com " + MCoin::describe(700));
  const engine::Image wide = compare("mobile_shop_phone_844x390");
  EXPECT_TRUE(engine::test::shows_text(wide, screen->rect_of(*shop->side_card()), 200));
  EXPECT_TRUE(engine::test::shows_text(wide, screen->rect_of(shop->action_bar()), 100));
  // The stack of potions: three typed into the picker.
  tap_row(0);
  ASSERT_NE(bar_button("Comprar…"), nullptr);
  tap(*bar_button("Comprar…"), 10);
  MQuantity* q = shop->quantity_modal();
  ASSERT_NE(q, nullptr);
  ASSERT_NO_FATAL_FAILURE(pick_amount(*q, "3"));
  ASSERT_EQ(calls.calls.back(), "buy pocao 3");
  EXPECT_TRUE(shop->model().busy());
  EXPECT_TRUE(shop->primary_button()->is_disabled());
  answer(Dict{{"action", "shop_buy"}, {"ok", true}, {"gold", 2350}});
  EXPECT_EQ(shop->message_label()->get_text(), "Comprado.");
  EXPECT_EQ(shop->model().selected(), 0);
  EXPECT_FALSE(shop->primary_button()->is_disabled());

  // Selling two of the rare gems asks first with the total.
  tap(*shop->modes()->buttons()[1], 3);
  EXPECT_EQ(shop->model().mode(), ShopScreenModel::Mode::SELL);
  ASSERT_EQ(shop->rows().size(), 2u);
  tap_row(0);
  tap(*bar_button("Vender…"), 10);
  q = shop->quantity_modal();
  ASSERT_NE(q, nullptr);
  ASSERT_NO_FATAL_FAILURE(pick_amount(*q, "2"));
  MConfirm* c = shop->confirm_modal();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(calls.calls.back(), "buy pocao 3");
  auto* yes = dynamic_cast<engine::Button*>(c->find_child("Action", true));
  ASSERT_NE(yes, nullptr);
  tap(*yes, 20);
  EXPECT_EQ(calls.calls.back(), "sell g1 2");
  answer(Dict{{"action", "shop_sell"}, {"ok", true}, {"gold", 2400}});
  EXPECT_EQ(shop->model().selected(), -1);
  EXPECT_EQ(shop->message_label()->get_text(), "Vendido.");
}

}  // namespace
}  // namespace client::test
