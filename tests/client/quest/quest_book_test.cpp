/*
 * Feeds quest messages written as JSON text into QuestBook and compares what it publishes, tracks
 * and answers about NPCs. A list goes in through apply_list, publish then yields the rows plus the
 * current quest's fields, and apply_tracked handles the server's tracking replies against the same
 * tracked ids. The remaining tests cover free functions that need no book: reward wording, hint
 * text and the reading of mark codes. The cases are tables, and SCOPED_TRACE puts the row's name
 * into a failure.
 */
#include "client/quest/quest_book.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

// The parse result is dereferenced without a check, so the text must be valid JSON; malformed
// input belongs inside a well-formed document.
engine::Dict J(const char* text) { return *engine::parse_json(text); }

// The current quest is an index into the published rows, not an id. With a daily at 0 and a plain
// quest at 1 the answer is 1; with dailies alone it falls back to 0, and -1 means there is no row
// to point at.
TEST(QuestBook, CurrentQuestIsFirstNonDailyElseFirst) {
  struct Case {
    const char* name;
    const char* list;
    int current;
    const char* title;
  } cases[] = {
      {"only dailies", R"({"quests":[{"id":"d1","title":"D1","daily":true},{"id":"d2","title":"D2","daily":true}]})", 0, "D1"},
      {"non-daily last", R"({"quests":[{"id":"d1","title":"D1","daily":true},{"id":"n","title":"N"}]})", 1, "N"},
      {"non-daily first", R"({"quests":[{"id":"n","title":"N"},{"id":"d1","title":"D1","daily":true}]})", 0, "N"},
      {"no quests", R"({"quests":[]})", -1, ""},
      {"quests not an array", R"({"quests":7})", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestBook book;
    book.apply_list(J(c.list));
    QuestPublish p = book.publish();
    EXPECT_EQ(p.current, c.current);
    EXPECT_EQ(p.title, c.title);
    // An index of -1 must come with empty rows and texts, so nothing from an earlier quest can
    // linger on screen.
    if (c.current < 0) {
      EXPECT_TRUE(p.entries.empty());
      EXPECT_EQ(p.objective, "");
      EXPECT_EQ(p.progress, "");
    }
  }
}

// A quest without numbers reads as progress 0, count 1 and status 1. The hand-in text replaces the
// objective only when status is 2 and turnin names someone; an NPC id missing from npcs is shown
// as the raw id.
TEST(QuestBook, RowsCarryDefaultsAndTheHandInObjective) {
  struct Case {
    const char* name;
    const char* quest;
    const char* objective;
    const char* progress;
    int status;
  } cases[] = {
      {"defaults", R"({"id":"q","objective":"Mate lobos"})", "Mate lobos", "0 / 1", 1},
      {"in progress", R"({"id":"q","objective":"Mate","progress":3,"count":10})", "Mate", "3 / 10", 1},
      {"ready, named and unknown hand-in", R"({"id":"q","objective":"Mate","status":2,"turnin":["ana","npc_x"]})",
       "Fale com Ana ou npc_x", "0 / 1", 2},
      {"ready without hand-in keeps the objective", R"({"id":"q","objective":"Mate","status":2})", "Mate", "0 / 1", 2},
      {"in progress with hand-in keeps the objective", R"({"id":"q","objective":"Mate","turnin":["ana"]})", "Mate",
       "0 / 1", 1},
      {"wrong types read as defaults", R"({"id":"q","objective":"Mate","progress":"x","count":null,"status":"2"})",
       "Mate", "0 / 1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestBook book;
    // Only ana has a display name here, which is what makes npc_x the unknown one in the hand-in
    // case.
    engine::Dict msg = J(R"({"npcs":{"ana":"Ana"},"quests":[]})");
    msg["quests"].push_back(J(c.quest));
    book.apply_list(msg);
    QuestPublish p = book.publish();
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries[0].objective, c.objective);
    EXPECT_EQ(p.entries[0].progress, c.progress);
    EXPECT_EQ(p.entries[0].status, c.status);
    // The single quest is also the current one, so its row and the top-level objective must agree.
    EXPECT_EQ(p.objective, c.objective);
  }
}

// A wrongly typed element is dropped alone and its neighbours survive: 5 and "x" go while quest a
// stays, and marker 3 reads as no mark. A name that is not a string leaves n3 untalkable.
TEST(QuestBook, BadRecordsAreSkipped) {
  QuestBook book;
  book.apply_list(J(R"({"quests":[5,{"id":"a","title":"A"},"x"],"markers":{"n1":"!","n2":3},"npcs":{"n1":"Nia","n3":[]}})"));
  EXPECT_EQ(book.quests().size(), 1u);
  EXPECT_EQ(book.mark_code("n1"), "!");
  EXPECT_EQ(book.mark_code("n2"), "");
  EXPECT_TRUE(book.talkable("n1"));
  EXPECT_FALSE(book.talkable("n3"));
}

// The steps share one book, so their order matters: each row's expected ids are the starting state
// of the next.
TEST(QuestBook, TrackedChangesAndReplies) {
  QuestBook book;
  struct Step {
    const char* name;
    const char* list;  // a quest list, or null for a tracking reply
    const char* reply;
    bool announce;
    bool failed;
    std::vector<std::string> ids;
  } steps[] = {
      {"first list brings ids", R"({"tracked":["a","b"]})", nullptr, true, false, {"a", "b"}},
      {"same tracked again", R"({"tracked":["a","b"]})", nullptr, false, false, {"a", "b"}},
      {"order counts", R"({"tracked":["b","a"]})", nullptr, true, false, {"b", "a"}},
      {"reply ok", nullptr, R"({"ok":true,"ids":["b"]})", true, false, {"b"}},
      {"reply identical ids still announces", nullptr, R"({"ok":true,"ids":["b"]})", true, false, {"b"}},
      {"refused keeps ids when absent", nullptr, R"({"ok":false,"reason":"max_tracked","questId":"c"})", true, true,
       {"b"}},
      {"missing list field empties", R"({})", nullptr, true, false, {}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.list) {
      // The return value tells whether the tracked ids differ from the ones held, compared in
      // order, so a,b to b,a counts as a change. A list without the field counts as an empty one.
      EXPECT_EQ(book.apply_list(J(s.list)), s.announce);
    } else {
      // A refusal without ids answers with those still held, here b, so the caller can restore its
      // view.
      QuestTrackReply r = book.apply_tracked(J(s.reply));
      EXPECT_EQ(r.failed, s.failed);
      EXPECT_EQ(r.ids, s.ids);
      if (r.failed) {
        EXPECT_EQ(r.reason, "max_tracked");
        EXPECT_EQ(r.quest_id, "c");
      }
    }
    EXPECT_EQ(book.tracked(), s.ids);
  }
}

// On desktop the rewards are appended to the notice after two spaces, which remain even when
// nothing follows. On mobile they move to a separate log line and the notice keeps the title
// alone. Amounts of zero or below are left out.
TEST(QuestBook, RewardNotices) {
  struct Case {
    const char* name;
    const char* msg;
    bool mobile;
    const char* log;
    const char* notice;
  } cases[] = {
      {"nothing, desktop", R"({"title":"T"})", false, nullptr, "Missão concluída: T  "},
      {"all parts, desktop", R"({"title":"T","xp":50,"copper":12,"item":"Espada"})", false, nullptr,
       "Missão concluída: T  +50 XP  +12 cobre  Espada"},
      {"zero and negative skipped", R"({"title":"T","xp":0,"copper":-3,"item":"Anel"})", false, nullptr,
       "Missão concluída: T  Anel"},
      {"mobile logs the reward first", R"({"title":"T","xp":50})", true, "Recompensa: +50 XP", "Missão concluída: T"},
      {"mobile with nothing", R"({"title":"T"})", true, "Recompensa: ", "Missão concluída: T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestRewardNotice n = reward_notice(J(c.msg), c.mobile);
    EXPECT_EQ(n.notice, c.notice);
    // The log line is present on mobile even with no rewards, so presence and text are checked
    // separately.
    EXPECT_EQ(n.log_line.has_value(), c.log != nullptr);
    if (c.log && n.log_line) {
      EXPECT_EQ(*n.log_line, c.log);
    }
  }
}

// Touch prefers hintTouch and falls back to hint when it is absent. Placeholders are replaced at
// every occurrence, so a repeated {interact} gives F twice.
TEST(QuestBook, HintTextsAndMarks) {
  struct Case {
    const char* name;
    const char* quest;
    bool touch;
    const char* filled;
  } cases[] = {
      {"desktop placeholders", R"({"hint":"{attack} ataca, {interact} fala, {skill1} magia","hintTouch":"toque"})",
       false, "J ataca, F fala, 1 magia"},
      {"touch variant", R"({"hint":"{attack}","hintTouch":"toque em {interact}"})", true, "toque em F"},
      {"touch falls back", R"({"hint":"use {interact} {interact}"})", true, "use F F"},
      {"none", R"({})", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fill_hint(hint_source(J(c.quest), c.touch), "J", "F", "1"), c.filled);
  }
  // The glyph comes from the first character, while only the exact code ?- is dim among these. An
  // empty code still yields the ! glyph, so callers need mark_counts to tell that there is no
  // mark.
  struct Mark {
    const char* code;
    const char* glyph;
    bool dim, counts;
  } marks[] = {{"!", "!", false, true}, {"?", "?", false, true}, {"?-", "?", true, false}, {"!d", "!", false, true},
               {"?x", "?", false, true}, {"", "!", false, false}};
  for (const auto& m : marks) {
    SCOPED_TRACE(m.code);
    EXPECT_EQ(mark_glyph(m.code), m.glyph);
    EXPECT_EQ(mark_dim(m.code), m.dim);
    EXPECT_EQ(mark_counts(m.code), m.counts);
  }
}

}  // namespace
}  // namespace client
