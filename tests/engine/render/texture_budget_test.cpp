// An owner's textures against a byte limit: what is held never goes, the
// least recently drawn of the rest go first and only until the rest fits,
// and a limit the held ones alone pass is said once.
#include "engine/render/texture_budget.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

using namespace engine;

TEST(TextureBudget, LetsGoTheLeastRecentlyDrawnOfWhatNothingHoldsUntilTheRestFits) {
  using E = TextureBudget::Entry;
  struct Case {
    const char* name;
    size_t limit;
    std::vector<E> entries;
    std::vector<size_t> picked;
    bool told;
  };
  const Case cases[] = {
      {"fits: nothing goes", 30, {{10, 1, false}, {20, 2, false}}, {}, false},
      {"the oldest first, only as many as needed", 25, {{10, 5, false}, {10, 1, false}, {10, 3, false}}, {1}, false},
      {"a held one is passed by however old", 15, {{10, 1, true}, {10, 3, false}, {10, 2, false}}, {2, 1}, false},
      {"held alone past the limit: the rest go and it is said", 15, {{20, 1, true}, {5, 9, false}}, {1}, true},
      {"never drawn counts as oldest", 10, {{10, 4, false}, {10, 0, false}}, {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture logs;
    TextureBudget budget("sheets", c.limit);
    EXPECT_EQ(budget.pick(c.entries), c.picked);
    EXPECT_EQ(logs.count("[TextureBudget] sheets"), c.told ? 1u : 0u) << logs.joined();
  }
}

TEST(TextureBudget, AnOverrunIsSaidOnceUntilItFitsAgain) {
  LogCapture logs;
  TextureBudget budget("icons", 10);
  const std::vector<TextureBudget::Entry> over{{20, 1, true}}, under{{5, 1, true}};
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(budget.pick(over).empty());
  EXPECT_EQ(logs.count("[TextureBudget] icons"), 1u) << logs.joined();
  budget.pick(under);
  budget.pick(over);
  EXPECT_EQ(logs.count("[TextureBudget] icons"), 2u) << "said again after it fitted once more";
}
