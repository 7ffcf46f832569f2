// The quests screen's rules: tabs, rows, the turn-in line, switches and
// their limit, the message line, completed order and dates, the wait.
#include "client/ui/mobile/screens/missoes/quests_model.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/clock.h"

namespace client {
namespace {

// Progress is 3 of 8 in each row, so the texts expected below differ through status and the daily
// flag, not through the numbers.
QuestRow row(std::string id, bool daily = false, int status = 1) {
  QuestRow q;
  q.id = std::move(id);
  q.title = "Missão " + q.id;
  q.objective = "Derrote 8 lobos";
  q.progress = 3;
  q.count = 8;
  q.status = status;
  q.daily = daily;
  return q;
}

TEST(QuestsModel, TurnInText) {
  // npc_c maps to its own id, and npc_x is left out so that the lookup returns an empty string.
  // Both must count as having no name.
  const std::map<std::string, std::string> names{{"npc_a", "Ana"}, {"npc_b", "Bento"}, {"npc_c", "npc_c"}};
  auto name_of = [&](const std::string& id) {
    auto it = names.find(id);
    return it == names.end() ? std::string() : it->second;
  };
  struct Case {
    std::vector<std::string> npcs;
    const char* text;
  };
  // Unnamed givers are dropped before the names are joined, so npc_c with npc_b reads "Fale com
  // Bento", with no "ou" left over. When nobody remains, the whole text is empty, not a bare "Fale
  // com".
  const Case cases[] = {{{"npc_a", "npc_b"}, "Fale com Ana ou Bento"},
                        {{"npc_c", "npc_b"}, "Fale com Bento"},  // a name equal to its id is no name
                        {{"npc_c", "npc_x"}, ""},
                        {{}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QuestsModel::turnin_text(c.npcs, name_of), c.text);
  }
  // An empty lookup function is accepted and treated as knowing no names, so it must not be called
  // without a check.
  EXPECT_EQ(QuestsModel::turnin_text({"npc_a"}, nullptr), "");
}

TEST(QuestsModel, RowsAndDetail) {
  const QuestRow going = row("1");
  const QuestRow done = row("2", false, QuestsModel::STATUS_READY);
  EXPECT_EQ(QuestsModel::right_text(going), "3/8");
  EXPECT_EQ(QuestsModel::right_text(done), "Entregar");
  EXPECT_EQ(QuestsModel::detail_progress(going), "3/8");
  EXPECT_EQ(QuestsModel::detail_progress(done), "Objetivo cumprido");
  EXPECT_EQ(QuestsModel::subtitle(done, "Fale com Ana"), "Fale com Ana");
  EXPECT_EQ(QuestsModel::subtitle(done, ""), "Derrote 8 lobos");  // no known name: the objective
  // A turn-in text is ignored until the quest is ready; a quest in progress keeps showing what is
  // left to do.
  EXPECT_EQ(QuestsModel::subtitle(going, "Fale com Ana"), "Derrote 8 lobos");
}

TEST(QuestsModel, TabsSelectionAndEmptyStates) {
  const std::vector<QuestRow> all{row("1"), row("d1", true), row("2"), row("d2", true)};
  // Joins the ids with a separator, so one comparison checks both which rows pass the filter and
  // their order.
  auto ids = [](const std::vector<QuestRow>& qs) {
    std::string s;
    for (const QuestRow& q : qs) s += q.id + ";";
    return s;
  };
  EXPECT_EQ(ids(QuestsModel::visible(all, QuestsModel::ACTIVE)), "1;2;");
  EXPECT_EQ(ids(QuestsModel::visible(all, QuestsModel::DAILY)), "d1;d2;");
  // The completed tab takes nothing from this list; finished quests have their own type,
  // CompletedQuest.
  EXPECT_EQ(ids(QuestsModel::visible(all, QuestsModel::COMPLETED)), "");
  const std::vector<QuestRow> active = QuestsModel::visible(all, QuestsModel::ACTIVE);
  // The limit is inclusive: 760 units is already wide.
  EXPECT_FALSE(QuestsModel::wide(759));
  EXPECT_TRUE(QuestsModel::wide(760));
  EXPECT_EQ(QuestsModel::selection(active, "", false), "");   // narrow: only the list
  EXPECT_EQ(QuestsModel::selection(active, "", true), "1");   // widened: the first
  EXPECT_EQ(QuestsModel::selection(active, "2", true), "2");
  EXPECT_EQ(QuestsModel::selection(active, "d1", true), "1");  // not on this tab
  struct Case {
    QuestsModel::Tab tab;
    const char* title;
  };
  for (const Case& c : {Case{QuestsModel::ACTIVE, "Nenhuma missão em andamento"},
                        Case{QuestsModel::DAILY, "Nenhuma missão diária"},
                        Case{QuestsModel::COMPLETED, "Nenhuma missão concluída"}}) {
    SCOPED_TRACE(c.title);
    EXPECT_STREQ(QuestsModel::empty_state(c.tab).title, c.title);
  }
}

TEST(QuestsModel, SwitchesAndMessageLine) {
  EXPECT_EQ(QuestsModel::hud_line(2), "No HUD: 2 de 3");
  EXPECT_TRUE(QuestsModel::switch_enabled(false, 2));
  EXPECT_FALSE(QuestsModel::switch_enabled(false, 3));
  EXPECT_TRUE(QuestsModel::switch_enabled(true, 3));  // a tracked one can always be turned off
  struct Case {
    const char* name;
    QuestsModel::Tab tab;
    const char* failure;
    int tracked;
    bool shown, danger;
    const char* text;
  };
  // The order of precedence: the completed tab silences everything, then a failure is shown as
  // danger, and the limit notice comes last, without danger. Two tracked quests and no failure
  // leave the line hidden.
  const Case cases[] = {
      {"quiet", QuestsModel::ACTIVE, "", 2, false, false, ""},
      {"at the limit", QuestsModel::DAILY, "", 3, true, false, "Máximo de 3 no HUD"},
      {"a refusal wins", QuestsModel::ACTIVE, "Missão desconhecida.", 3, true, true, "Missão desconhecida."},
      {"never on the completed tab", QuestsModel::COMPLETED, "Missão desconhecida.", 3, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QuestsModel::Message m = QuestsModel::message(c.tab, c.failure, c.tracked);
    EXPECT_EQ(m.shown, c.shown);
    EXPECT_EQ(m.danger, c.danger);
    EXPECT_EQ(m.text, c.text);
  }
}

TEST(QuestsModel, CompletedNewestFirstWithLocalDates) {
  // The input is neither ascending nor descending, and the undated entry sits in the middle, so
  // leaving the list as it came or reversing it would fail.
  const std::vector<CompletedQuest> sorted =
      QuestsModel::completed_sorted({{"Velha", false, 1709251200}, {"Sem data", true, 0}, {"Nova", true, 1767225600}});
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].title, "Nova");
  EXPECT_EQ(sorted[1].title, "Velha");
  EXPECT_EQ(sorted[2].title, "Sem data");
  EXPECT_EQ(QuestsModel::completed_subtitle(sorted[0]), "Diária");
  EXPECT_EQ(QuestsModel::completed_subtitle(sorted[1]), "Missão");
  struct Case {
    int64_t at;
    int offset;
    const char* date;
  };
  // Offsets are minutes from UTC. 1767225600 is midnight UTC on 1 January 2026, so -180 moves it
  // to 21:00 the day before and changes the year. The second timestamp does the same across the
  // end of February in a leap year. Zero and negative times count as no date.
  const Case cases[] = {{1767225600, 0, "01/01/2026"}, {1767225600, -180, "31/12/2025"},
                        {1709251200, 0, "01/03/2024"}, {1709251200, -180, "29/02/2024"},
                        {0, 0, "—"},                   {-5, 0, "—"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(QuestsModel::completed_date(c.at, c.offset), c.date);
  }
}

TEST(QuestsModel, TrackWaitRunsOutOnceAfterSixSeconds) {
  engine::FakeClock clock;
  // Puts the fake clock in place for this scope, so the wait moves only by the advances below and
  // the test never sleeps.
  engine::ClockOverride use(clock);
  TrackWait wait;
  // A wait that was never started does not count as run out.
  EXPECT_FALSE(wait.expired());
  wait.start();
  clock.advance_sec(5.9);
  EXPECT_FALSE(wait.expired());
  clock.advance_sec(0.1);
  // 5.9 and 0.1 make exactly six seconds, which already counts as expired. Asking also uses up the
  // answer: the next call returns false, so a caller that polls every frame reports the silence
  // once.
  EXPECT_TRUE(wait.expired());
  EXPECT_FALSE(wait.expired());
  wait.start();
  wait.stop();  // answered
  clock.advance_sec(10);
  EXPECT_FALSE(wait.expired());
}

}  // namespace
}  // namespace client
