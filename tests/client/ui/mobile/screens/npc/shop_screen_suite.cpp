// The shop screen's suite, compiled once.
#include "shop_screen_suite.h"

#include <memory>

#include "client/ui/mobile/kit/m_row.h"

namespace client::test {
namespace {

// Both stacks feed the sell list in this order. The sale test taps row 0, the rare g1 with four
// units, and goes through the picker and then the confirmation before "sell g1 2" is recorded.
Dict bag() {
  return Dict::parse(R"([
    {"id":"g1","name":"Gema Azul","rarity":"rare","quantity":4,"itemTypeStr":"material","baseValue":30},
    {"id":"p1","name":"Pedra","quantity":1,"itemTypeStr":"material"}])");
}

}  // namespace

// Requests only leave a line in the shared ShopCalls, so buy("pocao", 3) adds "buy pocao 3".
// Nothing is emitted back: the screen stays busy until the test sends answer().
void RecordingShop::open(const std::string& npc) { _c.calls.push_back(call_line("open", npc)); }
void RecordingShop::buy(const std::string& t, int q) { _c.calls.push_back(call_line("buy", t, q)); }
void RecordingShop::sell(const std::string& id, int q) { _c.calls.push_back(call_line("sell", id, q)); }
Dict RecordingShop::equipped() const { return Dict{{"weapon", Dict{{"name", "Adaga"}, {"itemTypeStr", "weapon"}}}}; }

// Tests tap these by index, so the order counts. The sword in row 1 costs 1800 of the 2500 gold,
// which gives the 700 left that the buy test expects.
Dict shop_state() {
  return Dict::parse(R"({"npcId":"mercador","name":"Empório do Porto","gold":2500,"items":[
    {"templateId":"pocao","price":50,"item":{"name":"Poção de Vida","maxStack":20,"itemTypeStr":"consumable"}},
    {"templateId":"espada","price":1800,"item":{"name":"Espada Longa","rarity":"rare","itemTypeStr":"weapon",
      "equipSlot":"weapon","levelReq":20,"damage":12}},
    {"templateId":"elmo","price":900,"item":{"name":"Elmo de Ferro","rarity":"uncommon","itemTypeStr":"helmet",
      "equipSlot":"helmet"}},
    {"templateId":"tocha","price":15,"item":{"name":"Tocha","itemTypeStr":"tool"}}]})");
}

ShopScreens::ShopScreens() = default;
ShopScreens::~ShopScreens() = default;

ShopScreen* ShopScreens::show(MScreen::Presentation p) {
  // Bag and gold are overwritten on each call, so a test wanting other values must set them after
  // show().
  calls.bag = bag();
  calls.gold = 2500;
  auto l = std::make_unique<RecordingShop>(calls);
  // Taken before the move: the screen owns the link from then on, and this pointer lives no longer
  // than that.
  link = l.get();
  shop = place(std::make_unique<ShopScreen>(std::move(l)), {{"npc", "mercador"}}, 20, p);
  return shop;
}

void ShopScreens::answer_state(const Dict& state) {
  link->state_changed.emit(state);
  screen->frames(3);
}

void ShopScreens::answer(const Dict& result) {
  link->result.emit(result);
  screen->frames(3);
}

void ShopScreens::tap_row(int i) {
  // A failed assertion leaves only this helper; the calling test runs on unless it checks for
  // fatal failures.
  ASSERT_LT(i, int(shop->rows().size()));
  tap(*shop->rows()[i], 3);
}

}  // namespace client::test
