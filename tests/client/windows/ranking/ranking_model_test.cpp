// The ranking window's rules: what each choice sends, results and errors,
// the information lines, the rows per category, the pager and the number
// format.
#include "client/windows/ranking/ranking_model.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using R = RankingModel;

TEST(RankingModel, NumberFormat) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // 999 and 1000 sit on either side of the first separator. INT64_MIN has no positive counterpart
  // in int64_t, so a formatter that simply negates its input would overflow on it.
  const Case cases[] = {{9876543, "9.876.543"}, {-2500, "-2.500"}, {999, "999"}, {0, "0"}, {1000, "1.000"},
                        {INT64_MIN, "-9.223.372.036.854.775.808"}, {INT64_MAX, "9.223.372.036.854.775.807"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(R::format_number(c.n), c.text);
  }
}

TEST(RankingModel, ErrorTexts) {
  EXPECT_EQ(R::error_text("rate_limit"), "Muitos pedidos seguidos. Aguarde um instante.");
  EXPECT_EQ(R::error_text("no_character"), "Entre com um personagem para ver o ranking.");
  // A reason the model does not know gets the general text.
  EXPECT_EQ(R::error_text("boom"), "Ranking indisponível agora.");
}

TEST(RankingModel, EachChoiceSendsItsFieldsFromPageOne) {
  R m;
  m.on_message("ranking_result", {{"rows", Dict::array()}, {"pages", 5}, {"page", 1}});
  // Two steps forward with no result between them reach page 3, so a choice below that failed to
  // go back to page 1 would be seen in its request.
  m.next_page();
  m.next_page();
  ASSERT_EQ(m.page(), 3);
  struct Step {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the
    // model as their argument.
    Dict (*act)(R&);
    const char* json;
  };
  // The steps share one model and build on each other, so their order matters. "Mage" from the
  // first step stays remembered while the guild tab sends an empty class, and comes back with the
  // level tab. The week chosen in the second step lasts to the end.
  const Step steps[] = {
      {"a class", [](R& r) { return r.choose_class("Mage"); },
       R"({"type":"ranking_list","category":"level","sub":"","period":"all","page":1,"classFilter":"Mage"})"},
      {"the week", [](R& r) { return r.choose_period("week"); },
       R"({"type":"ranking_list","category":"level","sub":"","period":"week","page":1,"classFilter":"Mage"})"},
      {"crafts carry their sub", [](R& r) { return r.choose_tab("lifeskill"); },
       R"({"type":"ranking_list","category":"lifeskill","sub":"mineracao","period":"week","page":1,"classFilter":"Mage"})"},
      {"another craft", [](R& r) { return r.choose_craft("pesca"); },
       R"({"type":"ranking_list","category":"lifeskill","sub":"pesca","period":"week","page":1,"classFilter":"Mage"})"},
      {"guild keeps the week, never a class", [](R& r) { return r.choose_tab("guild"); },
       R"({"type":"ranking_list","category":"guild","sub":"","period":"week","page":1,"classFilter":""})"},
      {"back to level, the class returns", [](R& r) { return r.choose_tab("level"); },
       R"({"type":"ranking_list","category":"level","sub":"","period":"week","page":1,"classFilter":"Mage"})"},
      {"an unknown tab changes nothing else", [](R& r) { return r.choose_tab("boss"); },
       R"({"type":"ranking_list","category":"level","sub":"","period":"week","page":1,"classFilter":"Mage"})"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The dumped text is compared whole, so the order of the keys counts as well as their values.
    EXPECT_EQ(s.act(m).dump(), s.json);
    EXPECT_TRUE(m.waiting());
  }
}

TEST(RankingModel, PagerAndItsBounds) {
  struct Case {
    const char* what;
    int page, pages;
    bool pager, prev, next;
    const char* label;
  };
  // The pager needs more than one page. Of three pages, page 1 has no previous, page 3 has no
  // next, and page 2 has both.
  const Case cases[] = {
      {"one page, no pager", 1, 1, false, false, false, ""},
      {"first of three", 1, 3, true, false, true, "Página 1 / 3"},
      {"middle", 2, 3, true, true, true, "Página 2 / 3"},
      {"last", 3, 3, true, true, false, "Página 3 / 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    R m;
    m.on_message("ranking_result", {{"page", c.page}, {"pages", c.pages}});
    const RankingDraw d = m.draw(true);
    EXPECT_EQ(d.pager, c.pager);
    EXPECT_EQ(d.prev_enabled, c.prev);
    EXPECT_EQ(d.next_enabled, c.next);
    EXPECT_EQ(d.page_label, c.label);
  }
  R m;
  m.on_message("ranking_result", {{"page", 3}, {"pages", 3}});
  // At the bound the call still returns a request, for the page already shown: 3 of 3 stays 3.
  EXPECT_EQ(engine::get_int(m.next_page(), "page"), 3) << "no page past the last";
  m.on_message("ranking_result", {{"page", 1}, {"pages", 3}});
  EXPECT_EQ(engine::get_int(m.prev_page(), "page"), 1) << "none before the first";
}

TEST(RankingModel, InformationLines) {
  struct Case {
    const char* what;
    const char* category;
    Dict result;
    const char* info;
    const char* week;
  };
  // A missing "me" and a null one read the same. The week line needs a weekly period and a date of
  // the full form: "2024-03-04" becomes 04/03, "2024-3-4" is too short, and "segunda-01" has the
  // right ten characters but is no date.
  const Case cases[] = {
      {"own place", "level", Dict::parse(R"({"me":{"rank":12,"value":9876543}})"),
       "Sua posição: #12  ·  9.876.543 XP", ""},
      {"pvp counts kills", "pvp", Dict::parse(R"({"me":{"rank":2,"value":40}})"), "Sua posição: #2  ·  40 abates", ""},
      {"no me", "level", Dict::object(), "Você ainda não está neste ranking.", ""},
      {"me null", "level", Dict::parse(R"({"me":null})"), "Você ainda não está neste ranking.", ""},
      {"a weekly result", "level", Dict::parse(R"({"period":"week","weekStart":"2024-03-04"})"),
       "Você ainda não está neste ranking.", "Semana desde 04/03 (zera toda segunda)"},
      {"another length", "level", Dict::parse(R"({"period":"week","weekStart":"2024-3-4"})"),
       "Você ainda não está neste ranking.", ""},
      {"not a date", "level", Dict::parse(R"({"period":"week","weekStart":"segunda-01"})"),
       "Você ainda não está neste ranking.", ""},
      {"all time ignores the week", "level", Dict::parse(R"({"period":"all","weekStart":"2024-03-04"})"),
       "Você ainda não está neste ranking.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    R m;
    // The results name no category, so the tab chosen here decides whether the value is counted in
    // XP or in "abates".
    m.choose_tab(c.category);
    m.on_message("ranking_result", c.result);
    const RankingDraw d = m.draw(true);
    EXPECT_EQ(d.info, c.info);
    EXPECT_EQ(d.week_line, c.week);
    // No case has rows and the answer has arrived, so the text is the one for an empty board, not
    // the one for loading.
    EXPECT_EQ(d.empty_text, "Ninguém no ranking ainda.");
  }
}

TEST(RankingModel, TheResultsPeriodDecidesTheWeekLine) {
  R m;
  m.choose_period("week");
  m.choose_tab("guild");
  // This result has no period of its own, so the "week" chosen above is used. The next one says
  // "all", which wins over the choice and removes the line.
  m.on_message("ranking_result", Dict::parse(R"({"weekStart":"2024-03-04"})"));
  EXPECT_EQ(m.draw(true).week_line, "Semana desde 04/03 (zera toda segunda)") << "the chosen period stands in";
  m.on_message("ranking_result", Dict::parse(R"({"period":"all","weekStart":"2024-03-04"})"));
  EXPECT_EQ(m.draw(true).week_line, "");
}

TEST(RankingModel, RowsPerCategory) {
  // The third row lacks a name and a level and the fourth has an empty extra, so the fallbacks are
  // tried on the same data in every category. The last entry is a string, not a record.
  const Dict result = Dict::parse(R"({"rows":[
      {"rank":1,"charName":"Ana","class":"Mage","level":40,"value":9876543,"extra":"12|Vale"},
      {"rank":2,"charName":"Bia","class":"Rogue","level":39,"value":5000,"extra":"7"},
      {"rank":3,"isMe":true,"class":"Cleric","value":-2500},
      {"rank":4,"charName":"Caio","extra":""},
      "junk"]})");
  struct Case {
    const char* what;
    const char* category;
    bool wide;
    const char* extras[4];
    const char* level0;
    bool icons;
  };
  // The same extra reads differently per category. Guild splits "12|Vale" into members and leader
  // text and shows nothing for "7", which has no bar. Pvp and lifeskill don't split: they put
  // their own words around the whole text, bar included.
  const Case cases[] = {
      {"level", "level", true, {"", "", "", ""}, "Nv 40", true},
      {"guild splits at the bar", "guild", true, {"12 membros · Vale", "", "", ""}, "Nv 40", false},
      {"pvp shows deaths, no level", "pvp", true, {"12|Vale mortes", "7 mortes", "", ""}, "", true},
      {"lifeskill shows the character level", "lifeskill", true, {"Personagem Nv 12|Vale", "Personagem Nv 7", "", ""},
       "Nv 40", true},
      {"narrow shows no extra", "pvp", false, {"", "", "", ""}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    R m;
    m.choose_tab(c.category);
    m.on_message("ranking_result", result);
    const RankingDraw d = m.draw(c.wide);
    // An assertion that stops the test, because the loop below indexes four rows.
    ASSERT_EQ(d.rows.size(), 4u) << "a row that is not a record is skipped";
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(d.rows[i].extra, c.extras[i]);
      // Ranks 1 to 3 carry their own number as the medal, and the fourth row gets 0 for none.
      EXPECT_EQ(d.rows[i].medal, i < 3 ? int(i) + 1 : 0);
      EXPECT_EQ(d.rows[i].class_icon, c.icons);
      EXPECT_EQ(d.rows[i].position, std::to_string(i + 1));
    }
    EXPECT_EQ(d.rows[0].level, c.level0);
    EXPECT_EQ(d.rows[0].value, "9.876.543");
    EXPECT_EQ(d.rows[2].value, "-2.500");
    EXPECT_EQ(d.rows[2].name, "?");
    EXPECT_TRUE(d.rows[2].is_me);
    EXPECT_FALSE(d.rows[1].is_me);
    // The third row has no level and reads as level 1, except in pvp, which shows no level at all.
    EXPECT_EQ(d.rows[2].level, std::string(c.category) == "pvp" ? "" : "Nv 1");
  }
}

TEST(RankingModel, WaitingErrorsAndTheLastResult) {
  R m;
  // Before the first result there is nothing to keep on screen, so the draw is the loading text
  // alone.
  m.request();
  RankingDraw d = m.draw(true);
  EXPECT_TRUE(d.loading_only);
  EXPECT_EQ(d.info, "Carregando ranking...");

  m.on_message("ranking_result", Dict::parse(R"({"rows":[{"rank":1,"charName":"Ana"}],"page":1,"pages":2})"));
  EXPECT_FALSE(m.waiting());
  // This makes the model wait again, but the draw still has Ana's row because a stored result now
  // exists.
  m.next_page();
  d = m.draw(true);
  EXPECT_FALSE(d.loading_only) << "the last result stays while the next is asked for";
  ASSERT_EQ(d.rows.size(), 1u);

  // An error ends the waiting and returns its text to the caller. A message of another type, as at
  // the end of this test, returns nothing.
  const auto text = m.on_message("ranking_error", {{"reason", "rate_limit"}});
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "Muitos pedidos seguidos. Aguarde um instante.");
  EXPECT_FALSE(m.waiting());
  d = m.draw(true);
  ASSERT_EQ(d.rows.size(), 1u) << "an error keeps the result";
  EXPECT_EQ(d.rows[0].name, "Ana");

  m.on_message("ranking_result", Dict::parse(R"({"rows":[]})"));
  // With an empty board and a request under way, the empty text says that it is loading rather
  // than that nobody is ranked.
  m.request();
  EXPECT_EQ(m.draw(true).empty_text, "Carregando...");
  EXPECT_FALSE(m.on_message("ranking_other", Dict::object()).has_value());
}

}  // namespace
}  // namespace client
