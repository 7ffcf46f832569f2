#pragma once
// The dispatcher's tests: a recorder of the signals a client raises, as
// JSON, and the rows of the one table of server lines, kept by the message
// families they cover.
#include <functional>
#include <string>
#include <vector>

#include "client/net/net_fixture.h"

namespace client::test {

// Every signal heard, in order, as [signal, [arguments]]; a payload gives
// its fields in the protocol's order.
struct Recorder {
  Dict events = Dict::array();
};

// Records every signal of `n`.
void watch_all(Recorder& r, NetworkClient& n);
// Records only the signal named `signal`; false when `n` has none of that name.
bool watch_one(Recorder& r, NetworkClient& n, const std::string& signal);

struct Row {
  std::string line;
  std::string expected;  // JSON array of [signal, [arguments]]
  std::function<void(NetworkClient&)> before = nullptr;
  std::function<void(NetworkClient&)> after = nullptr;  // checks of the kept state
};

// A row for a type relayed whole through a family signal.
Row family(const std::string& type, const std::string& signal);
// A row for a type relayed whole through its own signal.
Row whole(const std::string& type, const std::string& signal);

// The table's rows, family by family, in the order they run on one client:
// state a family leaves (staff tags, the predicted cast) is what the next
// ones start from.
std::vector<Row> character_rows();  // accounts, worlds, characters; other players; the own character
std::vector<Row> combat_rows();     // monsters, combat, skills and casts, subclasses
std::vector<Row> economy_rows();    // items and loot, trade and stash, shops, crafting, pets, quests, rifts
std::vector<Row> social_rows();     // chat, whispers, party, friends
// Places, notices and staff results, families by prefix, unknown types
// (whose log lines `logs` must hold).
std::vector<Row> world_rows(const engine::LogCapture& logs);

class DispatchTest : public NetFixture {};

}  // namespace client::test
