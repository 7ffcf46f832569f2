// The HUD gallery's rules: which page an index or a key shows, and the sample
// records whose numbers the pages are judged by (the auction's bids, medians
// and buyouts, the bag rows clipped to the table, the skill tree's costs and
// free skills, the telegraph locks touching only two casts).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/dev/hud/hud_gallery_rules.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"

namespace client::dev::hud_gallery::test {
namespace {

using engine::Dict;

TEST(HudGalleryPages, IndicesKeysAndStepsLandOnAPage) {
  // Every page needs a title, so a new page has to come with one.
  ASSERT_EQ(page_titles().size(), size_t(PAGE_COUNT));
  struct Case {
    const char* name;
    int index, want;
  };
  // Valid indices run from 0 to 16. Anything outside is moved to the nearer end, so -1 becomes 0
  // and 40 becomes 16.
  const Case clamps[] = {{"below the first", -1, 0}, {"first", 0, 0}, {"last", 16, 16}, {"far past", 40, 16}};
  for (const Case& c : clamps) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clamp_page(c.index), c.want);
  }
  // Digit keys count from 1 while pages count from 0, so '1' gives index 0. The '0' key belongs to
  // no page.
  EXPECT_EQ(page_for_key('1'), 0);
  EXPECT_EQ(page_for_key('9'), int(Page::Monsters));
  for (int key : {int('0'), int('a'), int('\t')}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(page_for_key(key));
  }
  struct Step {
    const char* name;
    int current, key;
    // No value means that the key is not a step at all, which differs from 0, the first page.
    std::optional<int> want;
  };
  // Steps stop at the ends and do not wrap around: Page Down on 16 stays on 16, and Page Up on 0
  // stays on 0.
  const Step steps[] = {
      {"down from 9 reaches 10", 8, KEY_PAGE_DOWN, 9}, {"down stops at the last", 16, KEY_PAGE_DOWN, 16},
      {"up stops at the first", 0, KEY_PAGE_UP, 0},    {"up from 17", 16, KEY_PAGE_UP, 15},
      {"a letter is no step", 4, 'x', std::nullopt},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(page_for_step(s.current, s.key), s.want);
  }
}

TEST(HudGallerySamples, AuctionListingsFollowTheirRowsPrices) {
  const Dict results = auction_results();
  const Dict& listings = results["listings"];
  // Each shop row gives one listing. The total of 52 is a separate field, checked on its own.
  ASSERT_EQ(listings.size(), shop_rows().size());
  EXPECT_EQ(engine::get_int(results, "total"), 52);
  struct Case {
    int i;
    int64_t bid, median, buyout;
  };
  // The rows cover different mixes of zero and non-zero prices. Listing 1 has a median of 160
  // against a buyout of 200, and listing 3 has 7200 against 9000, both 80 percent; listing 5 has a
  // median but a buyout of 0.
  const Case cases[] = {{0, 90, 0, 150}, {1, 0, 160, 200}, {2, 1350, 0, 0}, {3, 0, 7200, 9000}, {5, 0, 5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    const Dict& l = listings[size_t(c.i)];
    EXPECT_EQ(engine::get_int64(l, "currentBid"), c.bid);
    EXPECT_EQ(engine::get_int64(l, "medianPrice"), c.median);
    EXPECT_EQ(engine::get_int64(l, "buyout"), c.buyout);
  }
  EXPECT_EQ(engine::get_int(listings[0], "qty"), 5);
  EXPECT_EQ(engine::get_int(listings[2], "qty"), 1);
  // 8 hours and 10 minutes in milliseconds: 28,800,000 + 600,000 = 29,400,000.
  EXPECT_EQ(engine::get_int64(listings[7], "endsInMs"), 8 * 3600000 + 600000);
}

TEST(HudGallerySamples, BagRowsAreClippedAndStackByKind) {
  struct Case {
    const char* name;
    int from, to;
    std::vector<std::string> ids;
  };
  // Both ends are included, so 2 to 7 gives six items. An end past the table stops at "it7", and a
  // start after the end gives an empty list.
  const Case cases[] = {
      {"bank side", 2, 7, {"it2", "it3", "it4", "it5", "it6", "it7"}},
      {"end past the table", 6, 20, {"it6", "it7"}},
      {"empty range", 5, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ids;
    for (const Dict& item : bag_items(c.from, c.to)) ids.push_back(engine::get_str(item, "id"));
    EXPECT_EQ(ids, c.ids);
  }
  // The range starts at 0, so an index into this bag is also the row number in the table.
  const Dict bag = bag_items(0, 7);
  EXPECT_EQ(engine::get_int(bag[0], "quantity"), 12);  // a potion
  EXPECT_EQ(engine::get_int(bag[2], "quantity"), 1);   // a sword
  EXPECT_EQ(engine::get_int(bag[7], "quantity"), 12);  // ore
  // The bank and the bag show side by side: no id may be in both.
  std::set<std::string> seen;
  for (const Dict& item : bank_items()) seen.insert(engine::get_str(item, "id"));
  // The same range as the "bank side" case above.
  for (const Dict& item : bag_items(2, 7)) EXPECT_FALSE(seen.count(engine::get_str(item, "id")));
  // The shop sells potions in stacks, gear one by one.
  const Dict shop = shop_state();
  for (const Dict& entry : shop["items"]) {
    const std::string id = engine::get_str(entry, "templateId");
    SCOPED_TRACE(id);
    // The prefix of the template id decides the stack size, so a potion added to the shop needs an
    // id that starts with "potion".
    EXPECT_EQ(engine::get_int(entry["item"], "maxStack"), id.starts_with("potion") ? 99 : 1);
  }
}

TEST(HudGallerySamples, SkillTreeCostsAndFreeSkills) {
  const Dict tree = skill_tree();
  // Checked first, because the loop below would pass without testing anything if the list were
  // empty.
  ASSERT_EQ(tree["skills"].size(), 10u);
  for (const Dict& s : tree["skills"]) {
    SCOPED_TRACE(engine::get_str(s, "id"));
    const int level = engine::get_int(s, "requiredLevel");
    // A level 1 skill costs 13 mana and is free to learn; a level 5 skill would cost 17 and must
    // not be marked free.
    EXPECT_EQ(engine::get_int(s, "manaCost"), 12 + level);
    EXPECT_EQ(engine::get_bool(s, "free"), level == 1);
  }
  EXPECT_EQ(engine::get_int(tree["points"], "available"), 5);
}

TEST(HudGallerySamples, OnlyTheConeAndTheLineLock) {
  // Sets drop repeated ids, so the sizes and contents below count different casters, not records.
  std::set<std::string> started, locked;
  for (const Dict& s : telegraph_starts()) {
    started.insert(engine::get_str(s, "mobId"));
    EXPECT_DOUBLE_EQ(engine::get_float(s, "dir_deg"), 20.0);
  }
  for (const Dict& l : telegraph_locks()) locked.insert(engine::get_str(l, "mobId"));
  EXPECT_EQ(started.size(), 6u);
  // Comparing the whole set also fails on an extra lock, not just on a missing one.
  EXPECT_EQ(locked, (std::set<std::string>{"c", "d"}));
}

}  // namespace
}  // namespace client::dev::hud_gallery::test
