/*
 * Feeds HotbarModel server messages and player edits without a window and compares what it returns
 * with what its bars read afterwards. Messages go in through apply, while click, place and
 * autofill edit the active bar and give back an optional save with the bar's index and all eight
 * slots, unset when nothing is to be sent. Autofill also works from a text of user and skill pairs
 * already seen. The caller has to hand the seen_text of one result to the next call, or the same
 * skills count as new again.
 */
#include "client/windows/skills/hotbar_model.h"

#include <gtest/gtest.h>

#include "client/windows/skills/skill_fixtures.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using Bar = std::vector<std::string>;

// A text that does not parse fails the test without ending it, and the empty Dict returned keeps
// the caller from dereferencing an unset optional.
engine::Dict json(std::string_view text) {
  auto d = engine::parse_json(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d ? *d : engine::Dict();
}

// A and B can go on a bar; P is refused for being passive and U for not being learned. The refusal
// cases below rely on exactly these flags.
const std::vector<SkillTreeEntry> TREE = {test::skill("A", 1, true), test::skill("B", 1, true),
                                          test::passive("P"), test::skill("U", 1, false)};

TEST(HotbarModel, BarsReadAsEightAndKeepWhatAMessageLacks) {
  engine::LogCapture log;
  HotbarModel m;
  EXPECT_EQ(m.bar_count(), 3);
  EXPECT_EQ(m.bar(0), Bar(8));
  // Bar 0 brings six entries and is padded to eight. Bar 1 brings ten, so x and y at indexes 8 and
  // 9 fall off, and the 5 at index 1 leaves a gap instead of shifting B down.
  m.apply(json(R"({"hotbars": [["A", "B", "", "", "", "U"], ["A", 5, "B", "", "", "", "", "", "x", "y"]], "activeBar": 1})"));
  EXPECT_EQ(m.bar_count(), 3) << "filled up to three";
  EXPECT_EQ(m.bar(0), (Bar{"A", "B", "", "", "", "U", "", ""}));
  EXPECT_EQ(m.bar(1), (Bar{"A", "", "B", "", "", "", "", ""})) << "a number reads as empty; past eight dropped";
  EXPECT_EQ(m.bar(7), Bar(8)) << "a bar past the end reads empty";
  EXPECT_EQ(m.active(), 1);
  EXPECT_EQ(log.count("não são texto"), 1u);
  // An index past the three bars, an index sent as text, and a message with neither key: each must
  // leave the active bar and the slots as they were.
  for (const char* msg : {R"({"activeBar": 9})", R"({"activeBar": "2"})", R"({"points": {}})"}) {
    SCOPED_TRACE(msg);
    m.apply(json(msg));
    EXPECT_EQ(m.active(), 1);
    EXPECT_EQ(m.bar(1)[2], "B");
  }
  // Six ids go back as eight on the next edit.
  m.select(0);
  // Bar 1 was active, so the select before this decides which bar the click edits. B leaves slot 1
  // for slot 7 because a skill stands once on a bar; U stays in slot 5 although TREE has it
  // unlearned, as an edit does not recheck the other slots.
  auto save = m.click(7, "B", TREE);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->bar, 0);
  EXPECT_EQ(save->slots, (Bar{"A", "", "", "", "", "U", "", "B"}));
}

// Each case starts a new model, and its steps build on one another: the second click of the first
// case finds A in slot 2 and has to empty it.
TEST(HotbarModel, ClicksDropsAndPlacement) {
  struct Step {
    const char* what;  // "click", "place"
    int slot;
    const char* id;    // the selection, or the placed id
    // Whether the step returns a save; a refused step and a click that changes nothing return
    // none.
    bool sends;
    Bar after;
  };
  struct Case {
    const char* name;
    Bar start;
    std::vector<Step> steps;
  };
  const Bar empty(8);
  const Case cases[] = {
      {"A selected: slot 3 then 5",
       empty,
       {{"click", 2, "A", true, {"", "", "A", "", "", "", "", ""}}, {"click", 4, "A", true, {"", "", "", "", "A", "", "", ""}}}},
      {"A over B, then clearing with nothing selected",
       {"B", "", "", "", "", "", "", ""},
       {{"click", 0, "A", true, {"A", "", "", "", "", "", "", ""}}, {"click", 0, "", true, empty}}},
      {"an empty slot with nothing selected sends nothing", empty, {{"click", 3, "", false, empty}}},
      {"a passive selected clears instead", {"B", "", "", "", "", "", "", ""}, {{"click", 0, "P", true, empty}}},
      {"a passive placed: refused", empty, {{"place", 1, "P", false, empty}}},
      {"an unlearned skill placed: refused", empty, {{"place", 1, "U", false, empty}}},
      {"a column off the bar: refused", empty, {{"place", 8, "A", false, empty}}},
      {"placing moves the skill", {"A", "", "", "", "", "", "", ""}, {{"place", 6, "A", true, {"", "", "", "", "", "", "A", ""}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotbarModel m;
    engine::Dict msg = engine::Dict::object();
    // One bar is enough, since the model fills up the rest. No activeBar is sent, so bar 0 stays
    // the one the steps edit.
    msg["hotbars"] = engine::Dict::array({c.start});
    m.apply(msg);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(::testing::Message() << s.what << " " << s.slot << " " << s.id);
      // The two calls take slot and id in opposite order. Any word other than click runs as a
      // placement.
      auto save = std::string(s.what) == "click" ? m.click(s.slot, s.id, TREE) : m.place(s.id, s.slot, TREE);
      EXPECT_EQ(save.has_value(), s.sends);
      if (save) EXPECT_EQ(save->slots, s.after);
      // Checked for refused steps too, so a refusal that still altered the bar would fail.
      EXPECT_EQ(m.bar(0), s.after);
    }
  }
}

// Ids run s0, s1 and so on in tree order, which is the order autofill is expected to fill the
// slots in.
std::vector<SkillTreeEntry> learned(int n) {
  std::vector<SkillTreeEntry> out;
  for (int i = 0; i < n; ++i) out.push_back(test::skill("s" + std::to_string(i), 1, true));
  return out;
}

TEST(HotbarModel, AutoPlacementOncePerUserAndSkill) {
  HotbarModel m;
  std::vector<SkillTreeEntry> tree = learned(10);
  tree.push_back(test::passive("pas"));
  // The first message: eight placed silently, all ten seen.
  AutofillResult first = m.autofill(tree, "ana", "bob:x,,");
  EXPECT_TRUE(first.first_time);
  // The tree holds eleven entries, but the passive gets no key.
  EXPECT_EQ(first.new_keys.size(), 10u);
  EXPECT_TRUE(first.notices.empty());
  ASSERT_TRUE(first.save);
  EXPECT_EQ(first.save->slots, (Bar{"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}));
  // The other user's entry is kept and the empty pieces after its commas are dropped: six
  // characters of bob:x, then seven of ana:s0, and two of the next key make the fifteen compared.
  EXPECT_EQ(first.seen_text.substr(0, 15), "bob:x,ana:s0,an");
  // Nothing new: nothing written, sent or said.
  AutofillResult again = m.autofill(tree, "ana", first.seen_text);
  EXPECT_TRUE(again.new_keys.empty());
  // Empty here means there is nothing to store, not that the list was cleared, so the next call
  // passes the first result's text again.
  EXPECT_TRUE(again.seen_text.empty());
  EXPECT_FALSE(again.save);
  // A new skill with the bar full.
  tree.push_back(test::skill("late", 1, true));
  AutofillResult full = m.autofill(tree, "ana", first.seen_text);
  EXPECT_EQ(full.notices, std::vector<std::string>{"Nova skill: late (barra cheia: arraste na árvore)"});
  EXPECT_FALSE(full.save);
  // Room made: the next new one is placed and announced, the earlier never again.
  m.click(0, "", tree);
  tree.push_back(test::skill("later", 1, true));
  // s8, s9 and late are still off the bar, yet slot 0 goes to later: the other three are already
  // in full.seen_text, which holds late even though it found no room.
  AutofillResult placed = m.autofill(tree, "ana", full.seen_text);
  EXPECT_EQ(placed.notices, std::vector<std::string>{"Nova skill: later (na barra)"});
  ASSERT_TRUE(placed.save);
  EXPECT_EQ(placed.save->slots[0], "later");
}

TEST(HotbarModel, OnlyTheActiveBarCounts) {
  HotbarModel m;
  m.apply(json(R"({"hotbars": [[], ["A"]], "activeBar": 0})"));
  // The ana:old entry makes this a known user, so the placement is announced instead of being
  // silent as on a first message.
  AutofillResult r = m.autofill({test::skill("A", 1, true)}, "ana", "ana:old");
  ASSERT_TRUE(r.save);
  EXPECT_EQ(r.save->bar, 0);
  EXPECT_EQ(r.save->slots[0], "A") << "on bar 2 and placed on bar 1 as well";
  EXPECT_EQ(r.notices, std::vector<std::string>{"Nova skill: A (na barra)"});
  EXPECT_EQ(r.seen_text, "ana:old,ana:A");
  // Already on the active bar: seen, not placed, not announced.
  m.apply(json(R"({"hotbars": [["B"]]})"));
  AutofillResult there = m.autofill({test::skill("B", 1, true)}, "ana", "ana:old");
  EXPECT_FALSE(there.save);
  EXPECT_TRUE(there.notices.empty());
  // The key is still reported, so that the skill is stored as seen and not placed later if the
  // player takes it off the bar.
  EXPECT_EQ(there.new_keys, std::vector<std::string>{"ana:B"});
}

}  // namespace
}  // namespace client
