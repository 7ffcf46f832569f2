// The touch bestiary list's rules: records and their defaults, filtering,
// sorting and paging, loading, entry requests, progress, claims and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using F = BestiaryFilters;
using B = BestiaryScreenModel;

// Builds one list record with the seven keys most tests here need. level and stage are both plain
// ints next to each other, so swapping them still compiles. levelMax, biome and claimed are left
// out, and a test that needs one sets it on the record afterwards.
Dict species(const std::string& id, const std::string& name, int level, int stage, const char* rank = "normal",
             int kills = 0, int meta = 10) {
  Dict d = Dict::object();
  d["id"] = id;
  d["name"] = name;
  d["level"] = level;
  d["stage"] = stage;
  d["rank"] = rank;
  d["kills"] = kills;
  d["meta"] = meta;
  return d;
}

// visible() holds indices into entries(), already filtered and sorted, so this turns them into ids
// that can be compared in display order. It is not cut to the page: shown() counts that
// separately.
std::vector<std::string> ids(const B& m) {
  std::vector<std::string> out;
  for (int i : m.visible()) out.push_back(m.entries()[size_t(i)].id);
  return out;
}

class BestiaryList : public ::testing::Test {
 protected:
  // The member order matters. guard is given clock, so clock is declared first and destroyed after
  // it, and m comes last so that it is built while the fake time is in force.
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride guard{clock};
  engine::LogCapture log;
  B m;
};

TEST_F(BestiaryList, RecordsTakeTheirDefaults) {
  // Four items go in and two come out: the record without an id and the bare 3 are both dropped
  // without disturbing the others.
  m.set_list(Dict::array({Dict{{"id", "a"}}, Dict{{"id", "b"}, {"level", 7}, {"meta", 0}}, Dict{{"name", "x"}}, 3}),
             Dict::object());
  ASSERT_EQ(m.entries().size(), 2u);
  const BestiarySpecies& a = m.entries()[0];
  EXPECT_EQ(a.name, "???");
  EXPECT_EQ(a.level, 1);
  EXPECT_EQ(a.level_max, 1);
  EXPECT_EQ(a.rank, "normal");
  EXPECT_EQ(a.meta, 1);
  // Without a levelMax the top of the range is the record's own level, here 7, and not the default
  // of 1.
  EXPECT_EQ(m.entries()[1].level_max, 7);
  // A meta of 0 is raised to 1, the same value a missing meta gets.
  EXPECT_EQ(m.entries()[1].meta, 1);
  EXPECT_EQ(m.context(), "0 / 2 concluídas");
  struct Case {
    int level, level_max;
    const char* text;
  };
  // The range is written only when level_max is above level. The pair 5 and 3 is a reversed range
  // and still reads as the single level 5.
  for (const Case& c : {Case{5, 5, "Nv 5"}, Case{5, 3, "Nv 5"}, Case{5, 9, "Nv 5–9"}}) {
    SCOPED_TRACE(c.text);
    BestiarySpecies s;
    s.level = c.level;
    s.level_max = c.level_max;
    EXPECT_EQ(B::level_text(s), c.text);
  }
}

TEST_F(BestiaryList, SearchNeverFindsStageZeroAndNamesSortLastBothWays) {
  m.set_list(Dict::array({species("l2", "Lobo 2", 3, 1), species("l10", "Lobo 10", 3, 2),
                          species("x", "Lobo Oculto", 3, 0), species("a", "aranha", 5, 1)}),
             Dict::object());
  // The query is trimmed and lower-cased before it is stored, and names match whatever their case.
  // "Lobo Oculto" contains the text too, but its stage is 0, so a search must not give it away.
  m.set_query("  LOBO ");
  EXPECT_EQ(m.query(), "lobo");
  EXPECT_EQ(ids(m), (std::vector<std::string>{"l2", "l10"}));
  m.set_query("");
  // The name order ignores case, since "aranha" comes before "Lobo", and compares digits as
  // numbers, since "Lobo 2" comes before "Lobo 10". The stage 0 species goes last whatever its
  // name.
  EXPECT_EQ(ids(m), (std::vector<std::string>{"a", "l2", "l10", "x"}));
  BestiaryFilterState s;
  s.sort = 1;
  m.set_filters(s);
  // Descending turns the three known names round, but x stays at the end instead of moving to the
  // front.
  EXPECT_EQ(ids(m), (std::vector<std::string>{"l10", "l2", "a", "x"}));
}

TEST_F(BestiaryList, RanksLevelsProgressAndTiesFollowTheDirection) {
  // The records are built to collide: e1 and e3 share rank, level and name, so only the id can
  // part them, and b, n and q share level 5. "rei" is a rank outside the known ones.
  m.set_list(Dict::array({species("n", "N", 5, 1, "normal"), species("q", "Q", 5, 1, "rei"),
                          species("b", "B", 5, 1, "boss"), species("e2", "E", 9, 1, "elite"),
                          species("e1", "E", 4, 1, "elite"), species("e3", "E", 4, 1, "elite")}),
             Dict::object());
  struct Case {
    int sort;
    std::vector<std::string> order;
  };
  // sort is the index into sort_labels(). Row 5 is row 4 read backwards, and row 3 is row 2 read
  // backwards, so a descending sort has to reverse the whole comparison and not just its main key.
  const Case cases[] = {
      {4, {"q", "n", "e1", "e3", "e2", "b"}},   // an unknown rank before "normal"; ties by level, then id
      {5, {"b", "e2", "e3", "e1", "n", "q"}},   // descending: the tie-breaks turn too
      {2, {"e1", "e3", "b", "n", "q", "e2"}},
      {3, {"e2", "q", "n", "b", "e3", "e1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    BestiaryFilterState s;
    s.sort = c.sort;
    m.set_filters(s);
    EXPECT_EQ(ids(m), c.order);
  }
  // Progress is kills over meta and not kills alone: c has 1/1, b 9/10 and a 5/10. By raw kills c
  // would come last instead of first.
  m.set_list(Dict::array({species("a", "A", 1, 1, "normal", 5, 10), species("b", "B", 1, 1, "normal", 9, 10),
                          species("c", "C", 1, 1, "normal", 1, 1)}),
             Dict::object());
  BestiaryFilterState s;
  s.sort = 6;
  m.set_filters(s);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(BestiaryList, FiltersQuickFilterAndTheEmptyStates) {
  // A list that arrives with nothing in it has its own empty state, apart from the ones where a
  // filter or a search hides everything.
  m.set_list(Dict::array(), Dict::object());
  EXPECT_EQ(m.empty_state().first, "Bestiário vazio");
  // a is undiscovered, b is complete and unclaimed, and c is complete but already claimed. That
  // tells READY, which wants b alone, from DISCOVERED, which wants b and c.
  Dict list = Dict::array({species("a", "A", 5, 0), species("b", "B", 20, 3), species("c", "C", 40, 3)});
  list[1]["biome"] = "pantano";
  list[2]["claimed"] = true;
  list[2]["levelMax"] = 50;
  m.set_list(list, Dict::parse(R"({"biomes": [{"id": "pantano", "name": "Pântano"}]})"));
  EXPECT_EQ(m.biomes(), (std::vector<std::pair<std::string, std::string>>{{"pantano", "Pântano"}}));
  m.set_quick(B::Quick::READY);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"b"}));
  m.set_quick(B::Quick::DISCOVERED);
  EXPECT_EQ(ids(m).size(), 2u);
  m.set_quick(B::Quick::ALL);
  BestiaryFilterState s;
  s.lo = 45;  // c spans 40–50: overlaps
  m.set_filters(s);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"c"}));
  // With hi at 4 nothing overlaps, because the lowest species starts at level 5. lo is back at 0,
  // so the button counts one active filter.
  s.lo = 0;
  s.hi = 4;
  m.set_filters(s);
  EXPECT_TRUE(ids(m).empty());
  EXPECT_EQ(m.empty_state().first, "Nenhuma espécie com esses filtros");
  EXPECT_EQ(m.filters_button(), "Filtros (1)");
  // The level filter is still on here, yet the message speaks of the search: a query takes
  // precedence over the filters when both leave the list empty.
  m.set_query("zzz");
  EXPECT_EQ(m.empty_state(), std::make_pair(std::string("Nada com \"zzz\""),
                                            std::string("Só aparecem na busca espécies já descobertas (1 abate).")));
  m.set_query("");
  m.set_filters(F::defaults());
  EXPECT_EQ(m.filters_button(), "Filtros");
  s = F::defaults();
  s.biome = "pantano";
  m.set_filters(s);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"b"}));
  m.set_filters(F::defaults());
  m.set_list(Dict::array({species("a", "A", 5, 0), species("c", "C", 40, 3)}), Dict::object());
  // The quick filter outlives a new list. READY is chosen while c can be claimed, and once the
  // next list holds only a, the empty state speaks of the missing bonus and not of an empty
  // bestiary.
  m.set_quick(B::Quick::READY);
  m.set_list(Dict::array({species("a", "A", 5, 0)}), Dict::object());
  EXPECT_EQ(m.empty_state().first, "Nenhum bônus para resgatar");
  m.set_quick(B::Quick::DISCOVERED);
  EXPECT_EQ(m.empty_state().first, "Nenhuma espécie descoberta");
  // The argument is the number of rows on show, while the 1 is the full list, counted before any
  // filter.
  EXPECT_EQ(m.info(0), "0 de 1 espécies · ordem: nome (a–z)");
}

TEST_F(BestiaryList, PagesOfSixtyAndAQueryBackToSixty) {
  Dict list = Dict::array();
  // All the names contain "Bicho" and all are at stage 1, so the later search still matches all
  // 130. The fall back to 60 then comes from the query change and not from a shorter result.
  for (int i = 0; i < 130; ++i) list.push_back(species("s" + std::to_string(i), "Bicho " + std::to_string(i), 1, 1));
  m.set_list(list, Dict::object());
  const int visible = int(m.visible().size());
  EXPECT_EQ(visible, 130);
  EXPECT_EQ(m.shown(), 60);
  // 130 visible less 60 shown leaves 70. One more page brings shown to 120 and leaves 10.
  EXPECT_EQ(B::more_text(visible - m.shown()), "Mostrar mais (70)");
  m.show_more();
  EXPECT_EQ(m.shown(), 120);
  EXPECT_EQ(B::more_text(visible - m.shown()), "Mostrar mais (10)");
  m.set_query("bicho");
  EXPECT_EQ(m.shown(), 60);
}

TEST_F(BestiaryList, LoadingTimesOutAndErrorsBeforeOrAfterTheList) {
  m.begin_load();
  // The limit is 8000 ms counted from begin_load: at 7999 poll still reports nothing, and one
  // millisecond later it returns true and the load has failed.
  clock.advance_msec(7999);
  EXPECT_FALSE(m.poll());
  clock.advance_msec(1);
  EXPECT_TRUE(m.poll());
  EXPECT_TRUE(m.failed());
  m.begin_load();  // the retry
  EXPECT_FALSE(m.failed());
  EXPECT_TRUE(m.on_error("rate_limited", false));  // before the list: the error state
  EXPECT_TRUE(m.failed());
  EXPECT_FALSE(m.notice().has_value());
  m.set_list(Dict::array({species("a", "A", 1, 1)}), Dict::object());
  EXPECT_FALSE(m.failed());
  // The list has ended the wait, so going past the eight seconds again must not turn a loaded
  // screen into a failed one.
  clock.advance_msec(9000);
  EXPECT_FALSE(m.poll());
  EXPECT_FALSE(m.on_error("rate_limited", false));  // after it: the notice only
  EXPECT_EQ(m.notice()->text, "Calma: muitos pedidos seguidos.");
  // With a list present the result follows the second argument, false above and true here. An
  // unknown reason is shown as it came, after the "Bestiário: " prefix.
  EXPECT_TRUE(m.on_error("estranho", true));
  EXPECT_EQ(m.notice()->text, "Bestiário: estranho");
}

TEST_F(BestiaryList, EntryRequestsArePendingCachedOrForced) {
  m.set_list(Dict::array({species("a", "A", 1, 1), species("b", "B", 1, 2)}), Dict::object());
  EXPECT_EQ(m.request_entry("", false), std::nullopt);
  // The result is the id to ask the server for, and nullopt means that nothing should be sent. A
  // forced request gets past the pending check.
  EXPECT_EQ(m.request_entry("a", false), "a");
  EXPECT_EQ(m.request_entry("a", false), std::nullopt);  // pending
  EXPECT_EQ(m.request_entry("a", true), "a");
  // The answer returns false because a is not on show, but it still does its work: it clears the
  // pending id, fills the cache and writes the kills and name into the list's record.
  EXPECT_FALSE(m.set_entry(Dict{{"id", "a"}, {"kills", 4}, {"name", "Arauto"}}));  // not selected
  EXPECT_EQ(m.pending(), "");
  EXPECT_EQ(m.find("a")->kills, 4);
  EXPECT_EQ(m.find("a")->name, "Arauto");
  EXPECT_EQ(m.request_entry("a", false), std::nullopt);  // cached
  // Wide: the first visible is selected; narrow: a selection opens the detail.
  EXPECT_EQ(m.auto_select(false), std::nullopt);
  EXPECT_EQ(m.auto_select(true), std::nullopt);  // "a" is cached, but now selected
  EXPECT_EQ(m.selected(), "a");
  EXPECT_FALSE(m.in_detail());
  // Narrow selection returns the id to ask for and opens the detail as well. No answer for b
  // arrives in this test, so at the last set_list its request is still pending, and only a forced
  // one can return it again.
  EXPECT_EQ(m.select("b", false), "b");
  EXPECT_TRUE(m.in_detail());
  // Going back closes the detail but keeps b selected, which the new list below relies on.
  m.back_to_list();
  EXPECT_FALSE(m.in_detail());
  // A new list keeping the selection asks for it again, forced.
  EXPECT_EQ(m.set_list(Dict::array({species("b", "B", 1, 2)}), Dict::object()), "b");
}

TEST_F(BestiaryList, ProgressReplacesOneRowOrRebuilds) {
  m.set_list(Dict::array({species("a", "A", 1, 1, "normal", 1, 10), species("b", "B", 1, 1, "normal", 1, 10)}),
             Dict::object());
  m.select("a", true);
  // Gives the selected species a cached detail before any progress arrives. Its stage equals the
  // list's, so the first kill changes no stage.
  m.set_entry(Dict{{"id", "a"}, {"stage", 1}});
  struct Case {
    const char* name;
    Dict p;
    int sort;
    B::Quick quick;
    bool rebuild, row, live;
  };
  // The cases share one model and must run in this order: b goes from stage 1 to 2, then to 3, and
  // is then claimed. Only the first is about the selected a, so only it updates the open detail
  // live.
  const Case cases[] = {
      {"a kill, no stage change", Dict{{"speciesId", "a"}, {"kills", 2}}, 0, B::Quick::ALL, false, true, true},
      {"stage change under a level sort", Dict{{"speciesId", "b"}, {"stage", 2}}, 2, B::Quick::ALL, false, true, false},
      {"stage change under a name sort", Dict{{"speciesId", "b"}, {"stage", 3}}, 0, B::Quick::ALL, true, false, false},
      {"leaving the ready filter", Dict{{"speciesId", "b"}, {"claimed", true}}, 2, B::Quick::READY, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BestiaryFilterState s;
    s.sort = c.sort;
    // The sort and quick filter are set before the progress arrives, because they decide whether
    // the row can be replaced in place. In the last case b stops being ready, so it leaves the
    // list and forces a rebuild.
    m.set_filters(s);
    m.set_quick(c.quick);
    const auto fx = m.on_progress(c.p, true);
    EXPECT_FALSE(fx.ignored);
    EXPECT_EQ(fx.rebuild, c.rebuild);
    EXPECT_EQ(fx.replace_row, c.row);
    EXPECT_EQ(fx.live_detail, c.live);
  }
  EXPECT_EQ(m.find("a")->kills, 2);
  // Progress for a species the list does not hold is ignored and does not create a record.
  EXPECT_TRUE(m.on_progress(Dict{{"speciesId", "zz"}}, true).ignored);
  // The selected species' stage changes: its cache goes, asked for again.
  const auto fx = m.on_progress(Dict{{"speciesId", "a"}, {"stage", 2}, {"name", "Alce"}}, false);
  EXPECT_EQ(fx.request, "a");
  EXPECT_EQ(m.detail_of("a"), nullptr);
  // The records never gave a visual, so it is the id, and the new name does not alter it.
  EXPECT_EQ(m.find("a")->visual, "a");
  EXPECT_EQ(m.find("a")->name, "Alce");
}

TEST_F(BestiaryList, ClaimAnswers) {
  m.set_list(Dict::array({species("a", "Alce", 1, 3, "normal", 10, 10)}), Dict::object());
  struct Case {
    Dict c;
    const char* text;
    bool claimed;
  };
  // The refusals come first because all cases use one model and the success leaves a claimed. An
  // unknown reason falls back to the general sentence.
  const Case cases[] = {
      {Dict{{"ok", false}, {"reason", "not_ready"}}, "Complete os abates antes de resgatar.", false},
      {Dict{{"ok", false}, {"reason", "???"}}, "Não foi possível resgatar.", false},
      {Dict::parse(R"({"ok": true, "speciesId": "a", "buff": {"dmg": 0.02, "def": 0.025},
                       "totals": {"done": 1, "total": 1}})"),
       "Alce resgatado: +2% de dano e -2.5% de dano recebido.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m.on_claim(c.c);
    ASSERT_TRUE(m.notice().has_value());
    EXPECT_EQ(m.notice()->text, c.text);
    EXPECT_EQ(m.find("a")->claimed, c.claimed);
  }
  // The finished count comes from the totals in the claim's answer, so the header is right without
  // a new list.
  EXPECT_EQ(m.context(), "1 / 1 concluídas");
  EXPECT_EQ(B::row_status(*m.find("a")).first, "Resgatado");
}

}  // namespace
}  // namespace client
