/*
 * Counts the occupied slots of a bag from its entries and limits the result to the capacity. A
 * table drives bag_slots_used through empty, malformed, repeated and oversized bags, and a helper
 * builds the large ones.
 */
#include "client/session/bag_count.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/dict.h"

namespace client::test {
namespace {

using engine::Dict;

// n entries cycling through `ids` distinct ids: a server that repeats them.
Dict repeated(int n, int ids) {
  Dict bag = Dict::array();
  // With n = 1638 and ids = 12 the ids run it-0 to it-11 over and over, so 12 slots count. With
  // ids equal to n all differ, and 1638 is cut to 36. ids must not be 0, as it is the divisor.
  for (int i = 0; i < n; ++i) bag.push_back(Dict{{"id", "it-" + std::to_string(i % ids)}, {"quantity", 1}});
  return bag;
}

// Ids are compared as text, so 7 and "7" share a slot. Entries without an id cannot be matched and
// count singly.
TEST(BagCount, OccupiedSlotsFollowTheContentNeverTheCapacity) {
  struct Case {
    const char* name;
    Dict bag;
    int capacity, want;
  } cases[] = {
      {"empty", Dict::array(), 36, 0},
      {"not a list", Dict{{"id", 1}}, 36, 0},
      {"three stacks", Dict::parse(R"([{"id":"a"},{"id":"b","quantity":4},{"id":3}])"), 36, 3},
      {"the same entry twice counts once", Dict::parse(R"([{"id":"a"},{"id":"a","quantity":2},{"id":"b"}])"), 36, 2},
      {"a number id and its text", Dict::parse(R"([{"id":7},{"id":"7"}])"), 36, 1},
      {"entries without an id each take a slot", Dict::parse(R"([{},{},{"id":"a"}])"), 36, 3},
      {"empty stacks and non-objects take none", Dict::parse(R"([{"id":"a","quantity":0},{"id":"b","quantity":-2},7,"x",null])"), 36, 0},
      {"a flood of repeats", repeated(1638, 12), 36, 12},
      {"more distinct entries than slots", repeated(1638, 1638), 36, 36},
      {"exactly full", repeated(36, 36), 36, 36},
      {"no capacity", repeated(5, 5), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bag_slots_used(c.bag, c.capacity), c.want);
  }
}

}  // namespace
}  // namespace client::test
