#pragma once
// One well-formed line of every server message type the client dispatches,
// with every field its handler reads and the stand-in game sends: the seeds
// of the network fuzz target and the templates of the malformed flood.
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// (type, compact JSON line without its newline), in the dispatcher's order
// of families; the families read by prefix follow.
const std::vector<std::pair<std::string, std::string>>& message_samples();

}  // namespace engine::test
