// The shop's layouts in the real window over a recording link, driven by a
// finger: the narrow right panel with "Detalhes", the wide layout's side card
// on a phone, the time-out that reloads the shop, and the gold heard only in
// the tree.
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

TEST_F(ShopScreens, TheRightPanelIsNarrowWithDetailsAndASilentBuyReloads) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show(MScreen::Presentation::PANEL_RIGHT);
  answer_state();
  EXPECT_LE(shop->get_size().x, 520);
  EXPECT_FALSE(shop->is_wide());
  EXPECT_EQ(shop->side(), nullptr);
  EXPECT_EQ(shop->grid()->get_columns(), 1);
  // Above the hero's level: dimmed, still selectable and bought.
  EXPECT_LT(shop->rows()[1]->get_modulate().a, 1.0f);
  tap_row(1);
  EXPECT_EQ(shop->model().selected(), 1);
  ASSERT_NE(shop->details_button(), nullptr);
  const engine::Image img = compare("mobile_shop_tablet_2048x1536");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*shop->rows()[1]), 100));
  tap(*shop->details_button(), 20);
  ASSERT_NE(shop->card_modal(), nullptr);
  shop->card_modal()->close();
  screen->frames(20);
  // A single good: the price sits inside the button and it sends at once.
  tap(*shop->primary_button(), 5);
  EXPECT_EQ(calls.calls.back(), "buy espada 1");
  // Eight silent seconds: the shop is asked again, the buttons stay off.
  screen->frames(8 * 60 + 5);
  EXPECT_EQ(calls.calls.back(), "open mercador");
  ASSERT_NE(shop->message_label(), nullptr);
  EXPECT_EQ(shop->message_label()->get_text(), "O servidor não respondeu. Atualizando a loja…");
  EXPECT_TRUE(shop->primary_button()->is_disabled());
  // Eight more: the error state, whose retry opens the shop again.
  screen->frames(8 * 60 + 5);
  ASSERT_NE(shop->state(), nullptr);
  EXPECT_EQ(shop->state()->kind(), MState::Kind::ERROR);
  const size_t before = calls.calls.size();
  shop->state()->retry.emit();
  screen->frames(3);
  EXPECT_EQ(calls.calls.size(), before + 1);
  EXPECT_EQ(shop->state()->kind(), MState::Kind::LOADING);
  answer_state();
  EXPECT_FALSE(shop->model().busy());
  // A refused opening shows its reason.
  answer(Dict{{"action", "shop_open"}, {"ok", false}, {"reason", "too_far"}});
  ASSERT_NE(shop->state(), nullptr);
  EXPECT_EQ(shop->model().failure_text(), "Chegue mais perto do vendedor.");
}

TEST_F(ShopScreens, TheGoldIsHeardOnlyInTheTreeAndReadAgainOnReturning) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  answer_state();
  link->gold_changed.emit(2000);
  screen->frames(2);
  EXPECT_EQ(shop->model().gold(), 2000);
  EXPECT_EQ(shop->coin()->copper(), 2000);
  std::unique_ptr<engine::Node> away = page->remove_child(shop);
  link->gold_changed.emit(5);
  EXPECT_EQ(shop->model().gold(), 2000);
  calls.gold = 777;
  page->add_child(std::move(away));
  screen->frames(3);
  EXPECT_EQ(shop->model().gold(), 777);
  EXPECT_EQ(shop->coin()->copper(), 777);
  link->gold_changed.emit(900);
  screen->frames(2);
  EXPECT_EQ(shop->model().gold(), 900);
}

}  // namespace
}  // namespace client::test
