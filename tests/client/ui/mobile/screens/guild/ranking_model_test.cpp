// The touch ranking's rules over plain results: which answers count, the
// errors heard only while waiting, the page clamp and the last-page answer,
// the context line, line texts and the way to the own page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/guild/ranking/ranking_screen_model.h"

namespace client {
namespace {

using engine::Dict;
using M = RankingScreenModel;

// Checks the ranking's rules by feeding RankingScreenModel plain records. Choices set the filters,
// request() turns them into a request and begins a wait, and accept() ends that wait if the result
// fits what was asked. error() and timer_expired() can end it with a failure text instead, the
// timer by means of the request's token. What the screen shows, such as the pager, context, lines
// and own line, is then read from the last accepted result.
TEST(RankingScreenModel, RequestFieldsByCategory) {
  struct Case {
    int cat;
    const char *category, *sub, *period, *cls;
  } cases[] = {{0, "level", "", "week", "Mage"},
               {1, "lifeskill", "pesca", "week", "Mage"},
               {2, "guild", "", "week", ""},  // the chosen period is sent even for guilds
               {3, "pvp", "", "week", "Mage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    M m;
    // Everything is chosen before the category, to show that the category decides which choices
    // are sent: the craft goes out just for "lifeskill", and the class is left out for guilds.
    m.choose_period(1);
    m.choose_craft(2);
    m.choose_class(3);
    m.choose_category(c.cat);
    auto r = m.request();
    EXPECT_EQ(r.category, c.category);
    EXPECT_EQ(r.sub, c.sub);
    EXPECT_EQ(r.period, c.period);
    EXPECT_EQ(r.class_filter, c.cls);
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(m.class_label(), "Mago") << "the class filter stays across categories";
  }
}

TEST(RankingScreenModel, EachAcceptanceTestFailsAlone) {
  // Fits a request for the second category and craft 2, with the other filters at their defaults.
  // Each case below then spoils a single field.
  const Dict good = {{"category", "lifeskill"}, {"sub", "pesca"}, {"period", "all"}, {"classFilter", ""},
                     {"page", 1},              {"pages", 3},     {"rows", Dict::array()}};
  struct Case {
    const char* what;
    const char* key;
    Dict value;
    bool ok;
  } cases[] = {{"as it should be", "x", 0, true},
               {"other category", "category", "pvp", false},
               {"other craft", "sub", "ferraria", false},
               {"other period", "period", "week", false},
               {"other class", "classFilter", "Mage", false},
               {"other page", "page", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    m.choose_category(1);
    m.choose_craft(2);
    m.request();
    Dict res = good;
    // The key "x" marks the case in which the result is left as it is.
    if (std::string(c.key) != "x") res[c.key] = c.value;
    EXPECT_EQ(m.accept(res), c.ok);
    // A refused result leaves the wait running, so the right answer can still arrive.
    EXPECT_EQ(m.waiting(), !c.ok);
  }
  // A guild result counts only for "all", whatever period was chosen.
  M g;
  g.choose_period(1);
  g.choose_category(2);
  g.request();
  // The refusal does not end the wait, which is why the second call can still succeed on the same
  // request.
  EXPECT_FALSE(g.accept({{"category", "guild"}, {"period", "week"}}));
  EXPECT_TRUE(g.accept({{"category", "guild"}, {"period", "all"}}));
}

TEST(RankingScreenModel, ALaterPageAnsweredAsTheLastAndTheClamp) {
  M m;
  m.request();
  // The result names no category or class and is still accepted, so a missing key is not a
  // mismatch here.
  ASSERT_TRUE(m.accept({{"period", "all"}, {"page", 1}, {"pages", 9}}));
  m.go_page(7);
  // Page 7 was asked for. Page 5 of 6 is neither that page nor the last and is refused; page 5 of
  // 5 means the board has shrunk, so it is accepted and becomes the current page.
  m.request();
  EXPECT_FALSE(m.accept({{"period", "all"}, {"page", 5}, {"pages", 6}})) << "not the last page";
  ASSERT_TRUE(m.accept({{"period", "all"}, {"page", 5}, {"pages", 5}}));
  EXPECT_EQ(m.page(), 5);
  EXPECT_EQ(m.pager().label, "5/5");
  EXPECT_FALSE(m.pager().next);
  // The clamp uses the page count of the last accepted result: 99 becomes 5, and 0 becomes 1.
  m.go_page(99);
  EXPECT_EQ(m.page(), 5);
  m.go_page(0);
  EXPECT_EQ(m.page(), 1);
}

TEST(RankingScreenModel, ErrorsOnlyWhileWaiting) {
  M m;
  auto r = m.request();
  EXPECT_TRUE(m.error("rate_limit"));
  EXPECT_EQ(m.fail_text(), "Muitos pedidos seguidos. Aguarde um instante.");
  EXPECT_EQ(m.body(), M::Body::Error);
  // The error has ended this request's wait, so its timer must not replace the error's text with
  // the silence text.
  m.timer_expired(r.token);  // its wait already ended
  EXPECT_EQ(m.fail_text(), "Muitos pedidos seguidos. Aguarde um instante.");
  auto again = m.request();
  ASSERT_TRUE(m.accept({{"period", "all"}, {"rows", Dict::array({{{"rank", 1}}})}}));
  EXPECT_FALSE(m.error("rate_limit")) << "after the result nothing changes";
  EXPECT_EQ(m.body(), M::Body::List);
  // The token belongs to a request that was already answered, so the list stays.
  m.timer_expired(again.token);
  EXPECT_EQ(m.body(), M::Body::List);
  auto silent = m.request();
  // This request is still waiting when its own token expires, the one case here in which the timer
  // causes a failure.
  m.timer_expired(silent.token);
  EXPECT_EQ(m.fail_text(), "O servidor não respondeu.");
  struct Case {
    const char *reason, *text;
  } cases[] = {{"no_character", "Entre com um personagem para ver o ranking."},
               {"whatever", "Ranking indisponível agora."},
               {"", "O servidor não respondeu."}};
  // An unknown reason gets the general text, while an empty one reads as the server's silence.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(M::error_text(c.reason), c.text);
  }
}

TEST(RankingScreenModel, ContextLine) {
  M m;
  m.choose_period(1);
  m.request();
  m.accept({{"period", "week"}, {"weekStart", "2025-03-10"}});
  EXPECT_EQ(m.context(), "Semana desde 10/03 · zera toda segunda");
  m.request();
  // The month has one digit, so the date is not recognised and the line falls back to the board's
  // name.
  m.accept({{"period", "week"}, {"weekStart", "2025-3-10"}});
  EXPECT_EQ(m.context(), "Nível");
  m.choose_period(0);
  m.request();
  // A valid date is ignored when the period is not the week.
  m.accept({{"period", "all"}, {"weekStart", "2025-03-10"}});
  EXPECT_EQ(m.context(), "Nível");
}

// The "extra" field is read by category: deaths for pvp, the character's level for crafts, and
// "members|leader" for guilds, where "12" without the bar gives an empty subtitle. Values are
// grouped by dots, so 9876543 reads "9.876.543". Ranks 1 to 3 earn a medal, but not on the pinned
// line, where rank 2 gives 0. An empty name shows as "?" on the board and "Você" when pinned.
TEST(RankingScreenModel, LineTexts) {
  struct Case {
    int cat;
    Dict row;
    bool pinned;
    const char *position, *name, *subtitle, *value;
    int medal;
  } cases[] = {
      {0, {{"rank", 1}, {"charName", "Ana"}, {"class", "Mage"}, {"level", 30}, {"value", 1500}}, false, "1", "Ana",
       "Nv 30 · Mago", "1.500 XP", 1},
      {0, {{"rank", 4}, {"charName", ""}, {"value", -1500}}, false, "4", "?", "", "-1.500 XP", 0},
      {3, {{"rank", 2}, {"charName", "Bo"}, {"level", 9}, {"value", 12}, {"extra", "3"}}, false, "2", "Bo",
       "3 mortes", "12 abates", 2},
      {2, {{"rank", 3}, {"charName", "Lobos"}, {"class", "Mage"}, {"value", 999}, {"extra", "12|x"}}, false, "3",
       "Lobos", "12 membros · x", "999 XP", 3},
      {2, {{"rank", 5}, {"charName", "Ursos"}, {"value", 9876543}, {"extra", "12"}}, false, "5", "Ursos", "",
       "9.876.543 XP", 0},
      {1, {{"rank", 7}, {"charName", "Cy"}, {"extra", "14"}, {"value", 20}, {"isMe", true}}, false, "7", "Cy (você)",
       "Personagem Nv 14", "20 XP", 0},
      {0, {{"rank", 2}, {"charName", ""}, {"value", 5}}, true, "#2", "Você", "", "5 XP", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    M m;
    m.choose_category(c.cat);
    auto l = m.line(c.row, c.pinned);
    EXPECT_EQ(l.position, c.position);
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.subtitle, c.subtitle);
    EXPECT_EQ(l.value, c.value);
    EXPECT_EQ(l.medal, c.medal);
    // Guild lines show no class icon, even when the row carries a class.
    EXPECT_EQ(l.class_icon, c.cat != 2);
  }
}

TEST(RankingScreenModel, OwnLineAndItsPage) {
  M m;
  m.request();
  m.accept({{"period", "all"}, {"page", 1}, {"pages", 3}, {"rows", Dict::array()}});
  EXPECT_FALSE(m.own({}, false)) << "no me: the hint";
  struct Case {
    // With 50 ranks to a page, rank 51 gives (51 - 1) / 50 + 1 = 2 and rank 101 gives 3. Ranks 50
    // and 1 are on page 1, which is already shown, so there is no page to jump to.
    int rank;
    std::optional<int> page;
  } cases[] = {{51, 2}, {50, std::nullopt}, {1, std::nullopt}, {101, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    M r;
    r.request();
    r.accept({{"period", "all"}, {"page", 1}, {"pages", 3}, {"me", {{"rank", c.rank}, {"charName", ""}}}});
    EXPECT_EQ(r.own_page(), c.page);
    // The result's "me" has a rank and an empty name, so the name, class and level come from the
    // character passed in.
    auto own = r.own({{"name", "Herói"}, {"class", "Paladin"}, {"level", 12}}, false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name, "Herói (você)");
    EXPECT_EQ(own->subtitle, "Nv 12 · Paladino");
    EXPECT_TRUE(own->pinned);
  }
}

TEST(RankingScreenModel, FiltersAndSheets) {
  M m;
  EXPECT_TRUE(m.period_tabs());
  EXPECT_FALSE(m.craft_button());
  m.choose_category(1);
  EXPECT_TRUE(m.craft_button());
  Dict crafts = m.craft_items();
  ASSERT_EQ(crafts.size(), 11u);
  // With no craft chosen yet, the first entry is the locked one and the next can be picked.
  EXPECT_TRUE(crafts[0]["disabled"].get<bool>());
  EXPECT_FALSE(crafts[1]["disabled"].get<bool>());
  m.choose_category(2);
  EXPECT_FALSE(m.period_tabs());
  EXPECT_FALSE(m.class_button());
  // The class list keeps its nine entries even where the button is hidden.
  EXPECT_EQ(m.class_items().size(), 9u);
}

}  // namespace
}  // namespace client
