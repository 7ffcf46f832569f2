#pragma once
// The auction screen model's cases: an auctioneer's browse list, the bag,
// the model browsing with 3,000 copper, and the bar's labels. Out of line,
// so the records compile once for the model's test files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/screens/npc/leilao/auction_model.h"
#include "engine/io/dict.h"

namespace client {

// A record from JSON text.
engine::Dict json(std::string_view text);
std::string coins(int64_t c);
engine::Dict results();
engine::Dict bag();
// At an auctioneer with the browse list in and 3,000 copper.
AuctionScreenModel browsing();
// Each button's label, " (off)" after a disabled one.
std::vector<std::string> labels(const AuctionScreenModel::Bar& b);

}  // namespace client
