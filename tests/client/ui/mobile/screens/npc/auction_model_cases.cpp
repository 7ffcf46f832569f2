// The auction screen model's cases.
#include "auction_model_cases.h"

#include "client/ui/mobile/kit/m_coin.h"

namespace client {

using engine::Dict;
using M = AuctionScreenModel;

// Parses JSON text into the records the model's tests share, and builds from them a model that has
// already opened, searched and received its first page.
Dict json(std::string_view text) { return Dict::parse(text); }

std::string coins(int64_t c) { return MCoin::describe(c); }

Dict results() {
  // Couro keeps its name inside "item" and lacks a quantity and a buyout, Poção is the player's
  // own, and "junk" is no record at all.
  return json(R"({"page":0,"pages":3,"total":41,"listings":[
    {"id":7,"name":"Espada Rúnica","qty":1,"rarity":"epic","currentBid":0,"startPrice":5000,"buyout":20000,
     "minNextBid":5000,"levelReq":12,"endsInMs":7200000},
    {"id":"x8","item":{"name":"Couro","rarity":"uncommon"},"currentBid":300,"startPrice":200,"minNextBid":330,
     "endsInMs":1800000},
    {"id":9,"name":"Poção","qty":4,"startPrice":80,"minNextBid":80,"endsInMs":60000,"mine":true},
    "junk"]})");
}

Dict bag() {
  return json(R"([{"id":"b1","name":"Couro","quantity":7},
    {"id":"b2","name":"Espada Rúnica","rarity":"epic","quantity":1}, 5])");
}

M browsing() {
  M m;
  m.open("leiloeiro");
  m.set_bag(bag());
  m.set_gold(3000);
  // The search goes before its answer, so the model ends up loaded and not waiting.
  m.search(0, nullptr);
  m.on_results(results());
  return m;
}

std::vector<std::string> labels(const M::Bar& b) {
  std::vector<std::string> out;
  for (const M::Button& x : b.buttons) out.push_back(x.label + (x.enabled ? "" : " (off)"));
  return out;
}

}  // namespace client
