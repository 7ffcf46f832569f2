/*
 * Checks the quest tracker's logic without a scene: the signature that identifies a quest list,
 * the parsing of progress text, and the model that decides what is displayed. Tests feed the model
 * through start, on_quest and on_list, then read display, bar and signature. Dismissing ties the
 * hidden state to the signature of the list at that moment, so that signature is what carries a
 * dismissal over a restart.
 */
#include "client/hud/notices/quest_tracker_model.h"

#include <gtest/gtest.h>

namespace client {
namespace {

// Builds a list entry whose objective is derived from its id; the status keeps the struct's
// default.
QuestListEntry row(std::string id, std::string title, std::string progress, int cur = 0, int max = 1) {
  QuestListEntry e;
  e.id = std::move(id);
  e.title = std::move(title);
  // Reads e.id rather than id, because the parameter has already been moved from.
  e.objective = "obj " + e.id;
  e.progress = std::move(progress);
  e.current = cur;
  e.max = max;
  return e;
}

TEST(QuestTrackerModel, SignatureIsStableAndSeesEveryField) {
  std::vector<QuestListEntry> base = {row("a", "A", "3 / 10", 3, 10), row("b", "B", "0 / 1")};
  const std::string sig = quest_list_signature(base);
  EXPECT_EQ(sig, quest_list_signature(base));
  EXPECT_FALSE(sig.empty());
  // The signature consists of digits alone, which the search for any other character proves.
  EXPECT_EQ(sig.find_first_not_of("0123456789"), std::string::npos);
  struct Case {
    const char* name;
    void (*change)(std::vector<QuestListEntry>&);
  } cases[] = {
      {"progress", [](std::vector<QuestListEntry>& l) { l[0].progress = "4 / 10"; }},
      {"current", [](std::vector<QuestListEntry>& l) { l[0].current = 4; }},
      {"status", [](std::vector<QuestListEntry>& l) { l[1].status = 2; }},
      {"objective", [](std::vector<QuestListEntry>& l) { l[1].objective = "x"; }},
      {"order", [](std::vector<QuestListEntry>& l) { std::swap(l[0], l[1]); }},
      {"a row less", [](std::vector<QuestListEntry>& l) { l.pop_back(); }},
      {"field text moved between fields", [](std::vector<QuestListEntry>& l) {
         // The id "a" and title "A" become "aA" and "", so the joined text is the same in both
         // lists. Plain concatenation would give equal signatures; the boundary between fields has
         // to count as well.
         l[0].id = "aA";
         l[0].title = "";
       }},
  };
  for (const auto& c : cases) {
    // Each case alters a fresh copy of the base list, so the changes do not add up.
    SCOPED_TRACE(c.name);
    auto changed = base;
    c.change(changed);
    EXPECT_NE(quest_list_signature(changed), sig);
  }
  EXPECT_NE(quest_list_signature({}), sig);
}

// A bar needs a second part that is above zero. "4 / 0" and "a / b" therefore give none, while "a
// / 5" gives 0 of 5, because text that is no number counts as 0. Empty parts between slashes are
// skipped, so "//7/9" reads as 7 of 9, and spaces around the numbers do not matter.
TEST(QuestTrackerModel, ProgressBar) {
  struct Case {
    const char* text;
    bool shown;
    int value, max;
  } cases[] = {{"3 / 10", true, 3, 10}, {"4 / 0", false, 0, 0}, {"", false, 0, 0},   {"a / b", false, 0, 0},
               {"a / 5", true, 0, 5},   {"//7/9", true, 7, 9},  {"5", false, 0, 0}, {" 2 /  3 ", true, 2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto bar = parse_quest_progress(c.text);
    // Asserted rather than expected, so a mismatch stops the test before the values are compared.
    ASSERT_EQ(bar.has_value(), c.shown);
    if (bar) {
      EXPECT_EQ(bar->value, c.value);
      EXPECT_EQ(bar->max, c.max);
    }
  }
}

TEST(QuestTrackerModel, DismissalHoldsForTheSameListOnly) {
  std::vector<QuestListEntry> list = {row("a", "A", "1 / 5", 1, 5)};
  QuestTrackerModel m;
  m.start("", {});
  m.on_quest("A", "obj a", "1 / 5");
  m.on_list(list, "A");
  ASSERT_TRUE(m.display().visible);
  m.dismiss(list);
  // Tells the caller that the signature differs from what was stored and has to be saved.
  EXPECT_TRUE(m.take_sig_changed());
  const std::string stored = m.signature();
  EXPECT_FALSE(m.display().visible);

  // A restart with the stored signature and the identical list stays hidden.
  QuestTrackerModel again;
  // The hub data is passed to start together with the signature, so the tracker is hidden from the
  // beginning and does not flash up before the first update.
  again.start(stored, {"A", "obj a", "1 / 5", list});
  EXPECT_TRUE(again.hidden());
  EXPECT_FALSE(again.display().visible);
  again.on_quest("A", "obj a", "1 / 5");
  again.on_list(list, "A");
  EXPECT_FALSE(again.display().visible);
  // Receiving the same list again leaves the signature alone, so there is nothing to save.
  EXPECT_FALSE(again.take_sig_changed());

  // One changed progress brings it back and empties the stored signature.
  auto moved = list;
  moved[0].progress = "2 / 5";
  moved[0].current = 2;
  again.on_list(moved, "A");
  EXPECT_TRUE(again.display().visible);
  EXPECT_FALSE(again.hidden());
  EXPECT_TRUE(again.take_sig_changed());
  EXPECT_EQ(again.signature(), "");
  EXPECT_EQ(again.display().progress, "2 / 5");
}

// With a list present, the title comes from its first row and not from the hub: the first case
// shows "Diária" although the hub names "Normal". The counter appears from two rows on, and a row
// without a title gets the default text.
TEST(QuestTrackerModel, ListRows) {
  struct Case {
    const char* name;
    std::vector<QuestListEntry> list;
    std::string hub_title;
    bool visible;
    const char* title;
    const char* counter;
  } cases[] = {
      {"daily first, counter", {row("d", "Diária", "0 / 3", 0, 3), row("n", "Normal", "0 / 1")}, "Normal", true,
       "Diária", "[2 ativas]"},
      {"one row, no counter", {row("n", "Normal", "0 / 1")}, "Normal", true, "Normal", ""},
      {"untitled row", {row("n", "", "0 / 1")}, "", true, "Missão Ativa", ""},
      {"empty list and no title hides", {}, "", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestTrackerModel m;
    m.start("", {});
    m.on_list(c.list, c.hub_title);
    EXPECT_EQ(m.display().visible, c.visible);
    if (c.visible) {
      EXPECT_EQ(m.display().title, c.title);
      EXPECT_EQ(m.display().counter, c.counter);
    }
  }
  // An empty list keeps what shows while the hub still has a title.
  QuestTrackerModel m;
  m.start("", {});
  m.on_quest("T", "o", "1 / 2");
  m.on_list({}, "T");
  EXPECT_TRUE(m.display().visible);
  // With the list already empty, losing the hub's title as well leaves nothing to show.
  m.on_quest("", "", "");
  EXPECT_FALSE(m.display().visible);
}

TEST(QuestTrackerModel, CompactHidesTheBarOnly) {
  QuestTrackerModel m;
  m.start("", {});
  m.on_quest("T", "o", "3 / 10");
  ASSERT_TRUE(m.bar());
  m.set_compact(true);
  EXPECT_FALSE(m.bar());
  EXPECT_EQ(m.display().progress, "3 / 10");
  // Leaving compact mode restores the bar from the progress text the model kept; no new quest data
  // is needed.
  m.set_compact(false);
  ASSERT_TRUE(m.bar());
  EXPECT_EQ(m.bar()->value, 3);
}

// The hub passed to toggle is the current state, which may be newer than what the model last
// received. In the dismissed cases the model starts with an empty hub, so what appears afterwards
// comes from that argument. With neither list nor title, toggle returns a notice and the tracker
// does not count as hidden.
TEST(QuestTrackerModel, Toggle) {
  std::vector<QuestListEntry> list = {row("a", "A", "1 / 5", 1, 5)};
  struct Case {
    const char* name;
    std::string stored;
    QuestTrackerModel::Hub hub;
    bool shown_before;
    const char* notice;
    bool visible_after;
    bool hidden_after;
  } cases[] = {
      {"nothing to show", "", {}, false, "Nenhuma missão ativa", false, false},
      {"dismissed with nothing", "123", {}, false, "Nenhuma missão ativa", false, false},
      {"dismissed with a list", "123", {"A", "o", "1 / 5", list}, false, "", true, false},
      {"dismissed with only a title", "123", {"T", "o", "", {}}, false, "", true, false},
      {"shown: dismisses", "", {"A", "o", "1 / 5", list}, true, "", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestTrackerModel m;
    m.start(c.stored, c.shown_before ? c.hub : QuestTrackerModel::Hub{});
    EXPECT_EQ(m.display().visible, c.shown_before);
    EXPECT_EQ(m.toggle(c.hub), c.notice);
    EXPECT_EQ(m.display().visible, c.visible_after);
    EXPECT_EQ(m.hidden(), c.hidden_after);
    if (c.hidden_after) {
      // Dismissing by toggle records the same signature as dismiss, so it holds for this list
      // only.
      EXPECT_EQ(m.signature(), quest_list_signature(list));
    }
  }
}

}  // namespace
}  // namespace client
