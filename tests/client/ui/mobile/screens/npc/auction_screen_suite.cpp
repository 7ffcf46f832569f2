// The auction screen's suite, compiled once.
#include "auction_screen_suite.h"

#include <memory>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "engine/ui/line_edit.h"

namespace client::test {

using engine::Dict;

// Supplies the listings and the bag the screen tests run on, and plays the server and the player
// towards the screen. show places the screen and keeps plain pointers to it and its link, so it
// must run before the other helpers. emit and retype run a few frames afterwards, so a test reads
// the screen once it has caught up.
Dict json(std::string_view text) { return Dict::parse(text); }

Dict listings(int page) {
  Dict d = json(R"({"pages":2,"total":5,"listings":[
    {"id":7,"name":"Espada Rúnica","rarity":"epic","startPrice":5000,"buyout":20000,"minNextBid":5000,
     "levelReq":12,"endsInMs":7200000,"item":{"name":"Espada Rúnica","itemTypeStr":"weapon"}},
    {"id":"x8","name":"Couro Curtido","qty":6,"currentBid":300,"startPrice":200,"minNextBid":330,
     "endsInMs":1800000,"item":{"itemTypeStr":"material"}},
    {"id":9,"name":"Poção de Vida","qty":4,"rarity":"uncommon","startPrice":80,"minNextBid":80,
     "endsInMs":3660000,"mine":true,"item":{"itemTypeStr":"consumable"}}]})");
  // Only the page number changes; both pages carry the same three listings.
  d["page"] = page;
  return d;
}

Dict bag() {
  return json(R"([
    {"id":"b1","name":"Couro","quantity":7,"itemTypeStr":"material"},
    {"id":"b2","name":"Espada Rúnica","rarity":"epic","quantity":1,"itemTypeStr":"weapon"},
    {"id":"b3","name":"Poção de Vida","rarity":"uncommon","quantity":4,"itemTypeStr":"consumable"}])");
}

AuctionScreens::AuctionScreens() = default;
AuctionScreens::~AuctionScreens() = default;

AuctionScreen* AuctionScreens::show() {
  calls.bag = bag();
  calls.gold = 30000;
  auto l = std::make_unique<RecordingAuction>(calls);
  // The pointer is taken before the link moves into the screen, which owns it from then on.
  link = l.get();
  auction = place(std::make_unique<AuctionScreen>(std::move(l)), {{"npc", "leiloeiro"}});
  return auction;
}

void AuctionScreens::emit(engine::Signal<Dict>& s, const Dict& d) {
  s.emit(d);
  screen->frames(3);
}

void AuctionScreens::confirm(const std::string& button) {
  MButton* b = auction->bar_button(button);
  // A failed ASSERT leaves only this helper, and the calling test runs on.
  ASSERT_NE(b, nullptr) << button;
  ASSERT_FALSE(b->is_disabled()) << button;
  tap(*b, 20);
  MConfirm* c = auction->confirm_modal();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->action_button(), nullptr);
  tap(*c->action_button(), 20);
}

void AuctionScreens::retype(MField& f, const std::string& text) {
  tap(f.line_edit(), 2);
  // Eight backspaces clear at most eight characters, so the old text must not be longer. Empty new
  // text just clears the field.
  for (int i = 0; i < 8; ++i) screen->key(8);  // backspace
  screen->type(text);
  screen->frames(2);
}

}  // namespace client::test
