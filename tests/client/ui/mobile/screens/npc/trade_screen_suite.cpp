// The trade screen's suite, compiled once.
#include "trade_screen_suite.h"

#include <memory>

namespace client::test {
namespace {

// Uses the id of the bag's gem stack, so these units count against its three. Zero gems gives an
// empty offer, not an entry with quantity 0.
Dict offered(int gems) {
  Dict a = Dict::array();
  if (gems > 0) a.push_back(Dict{{"id", "g"}, {"name", "Gema Azul"}, {"quantity", gems}, {"rarity", "rare"}});
  return a;
}

}  // namespace

Dict RecordingTrade::items() const {
  return Dict::parse(R"([{"id":"g","name":"Gema Azul","quantity":3,"rarity":"rare"},
                         {"id":"s","name":"Espada Curta","rarity":"uncommon"},
                         {"id":"p","name":"Poção de Vida","quantity":5}])");
}
// Only recorded: the offer on screen changes when the test calls state(), as it would on the
// server's answer.
void RecordingTrade::offer(const std::string& id, int q) { _c.calls.push_back(call_line("offer", id, q)); }
void RecordingTrade::take_back(const std::string& id) { _c.calls.push_back(call_line("back", id)); }
void RecordingTrade::set_gold(int64_t c) { _c.calls.push_back(call_line("gold", c)); }

TradeScreens::TradeScreens() = default;
TradeScreens::~TradeScreens() = default;

TradeScreen* TradeScreens::show() {
  auto l = std::make_unique<RecordingTrade>(calls);
  // Kept before the move hands the link to the screen, so the test can still emit its signals.
  link = l.get();
  trade = place(std::make_unique<TradeScreen>(std::move(l)), {}, 20, MScreen::Presentation::PANEL_RIGHT);
  return trade;
}

void TradeScreens::state(int gems, bool mine, bool theirs, const Dict& their_items) {
  // gems is the total offered, not an addition: state(3, ...) after state(2, ...) means three,
  // which spends the stack.
  link->state_changed.emit(offered(gems), their_items, mine, theirs);
  screen->frames(3);
}

}  // namespace client::test
