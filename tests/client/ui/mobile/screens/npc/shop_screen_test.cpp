// The shop in the real window over a recording link, driven by a finger:
// a stack bought through the quantity picker, a rare item sold after its
// confirmation, the narrow right panel with "Detalhes", the wide layout's
// side card on a phone, and the time-out that reloads the shop.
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
#include "npc_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

struct ShopCalls {
  std::vector<std::string> calls;
  Dict bag = Dict::array();
  int64_t gold = 0;
  int level = 12;
};

class RecordingShop : public ShopLink {
 public:
  explicit RecordingShop(ShopCalls& c) : _c(c) {}
  void start() override {}
  void open(const std::string& npc) override { _c.calls.push_back(call_line("open", npc)); }
  void buy(const std::string& t, int q) override { _c.calls.push_back(call_line("buy", t, q)); }
  void sell(const std::string& id, int q) override { _c.calls.push_back(call_line("sell", id, q)); }
  Dict items() const override { return _c.bag; }
  int64_t gold() const override { return _c.gold; }
  int level() const override { return _c.level; }
  Dict equipped() const override { return Dict{{"weapon", Dict{{"name", "Adaga"}, {"itemTypeStr", "weapon"}}}}; }

 private:
  ShopCalls& _c;
};

Dict shop_state() {
  return Dict::parse(R"({"npcId":"mercador","name":"Empório do Porto","gold":2500,"items":[
    {"templateId":"pocao","price":50,"item":{"name":"Poção de Vida","maxStack":20,"itemTypeStr":"consumable"}},
    {"templateId":"espada","price":1800,"item":{"name":"Espada Longa","rarity":"rare","itemTypeStr":"weapon",
      "equipSlot":"weapon","levelReq":20,"damage":12}},
    {"templateId":"elmo","price":900,"item":{"name":"Elmo de Ferro","rarity":"uncommon","itemTypeStr":"helmet",
      "equipSlot":"helmet"}},
    {"templateId":"tocha","price":15,"item":{"name":"Tocha","itemTypeStr":"tool"}}]})");
}

Dict bag() {
  return Dict::parse(R"([
    {"id":"g1","name":"Gema Azul","rarity":"rare","quantity":4,"itemTypeStr":"material","baseValue":30},
    {"id":"p1","name":"Pedra","quantity":1,"itemTypeStr":"material"}])");
}

class ShopScreens : public NpcScreens {
 protected:
  ShopScreen* show(MScreen::Presentation p = MScreen::Presentation::FULL) {
    calls.bag = bag();
    calls.gold = 2500;
    auto l = std::make_unique<RecordingShop>(calls);
    link = l.get();
    shop = place(std::make_unique<ShopScreen>(std::move(l)), {{"npc", "mercador"}}, 20, p);
    return shop;
  }
  void answer_state(const Dict& state = shop_state()) {
    link->state_changed.emit(state);
    screen->frames(3);
  }
  void answer(const Dict& result) {
    link->result.emit(result);
    screen->frames(3);
  }
  engine::Button* bar_button(const std::string& text) const { return bar_button_reading(*shop, text); }
  void tap_row(int i) {
    ASSERT_LT(i, int(shop->rows().size()));
    tap(*shop->rows()[i], 3);
  }
  ShopCalls calls;
  RecordingShop* link = nullptr;
  ShopScreen* shop = nullptr;
};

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
