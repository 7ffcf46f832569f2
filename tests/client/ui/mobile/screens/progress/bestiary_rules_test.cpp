// The touch bestiary's rules: the filter state and modal controls, the
// list's filtering, sorting and paging, its texts, loading, entry requests,
// progress, claims and errors, and the species detail by stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "client/ui/mobile/screens/progress/bestiario/species_detail_rules.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using F = BestiaryFilters;
using B = BestiaryScreenModel;

TEST(BestiaryFilters, CountActiveNeverCountsTheSort) {
  struct Case {
    const char* name;
    BestiaryFilterState s;
    int count;
  };
  BestiaryFilterState lo10;
  lo10.lo = 10;
  BestiaryFilterState three = lo10;
  three.ranks = {"elite", "boss"};
  three.biome = "pantano";
  BestiaryFilterState sorted;
  sorted.sort = 5;
  BestiaryFilterState hi;
  hi.hi = 40;
  const Case cases[] = {{"defaults", F::defaults(), 0}, {"lo 10", lo10, 1}, {"lo, ranks and biome", three, 3},
                        {"sort only", sorted, 0},       {"hi 40", hi, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(F::count_active(c.s), c.count);
  }
  // A record with missing keys counts them as their defaults.
  EXPECT_EQ(F::count_active(F::from_dict(Dict{{"lo", 10}})), 1);
  EXPECT_EQ(F::count_active(F::from_dict(Dict::object())), 0);
  EXPECT_EQ(F::from_dict(Dict::object()), F::defaults());
}

TEST(BestiaryFilters, CountersPushEachOtherOnlyOnSteps) {
  F f;
  f.set_offers({}, 8);
  BestiaryFilterState s;
  s.lo = 70;
  s.hi = 20;  // loading never pushes
  f.load(s);
  EXPECT_EQ(f.lo(), 70);
  EXPECT_EQ(f.hi(), 20);
  f.load(F::defaults());
  f.step_hi(30);
  f.step_lo(31);
  EXPECT_EQ(f.hi(), 31);
  f.step_hi(12);
  EXPECT_EQ(f.lo(), 12);
  f.step_lo(150);
  EXPECT_EQ(f.lo(), 100);
  EXPECT_EQ(f.hi(), 100);
}

TEST(BestiaryFilters, SingleChoiceChipsAlwaysKeepOnePressed) {
  F f;
  f.set_offers({{"floresta", "Floresta"}, {"pantano", "Pântano"}}, 8);
  f.load(F::defaults());
  EXPECT_EQ(f.biome_chip(), 0);
  f.press_biome(2, true);
  EXPECT_EQ(f.read().biome, "pantano");
  f.press_biome(1, false);  // not the pressed one: nothing
  EXPECT_EQ(f.biome_chip(), 2);
  f.press_biome(2, false);
  EXPECT_EQ(f.biome_chip(), 0);
  EXPECT_EQ(f.read().biome, "");
  f.press_sort(4, true);
  f.press_sort(4, false);
  EXPECT_EQ(f.sort_chip(), 0);
  f.press_sort(9, true);  // no such chip
  EXPECT_EQ(f.sort_chip(), 0);
  // An unoffered biome loads as "Todos"; a sort past the labels as the last.
  BestiaryFilterState s;
  s.biome = "deserto";
  s.sort = 12;
  s.ranks = {"boss", "elite", "rei"};
  f.load(s);
  EXPECT_EQ(f.biome_chip(), 0);
  EXPECT_EQ(f.sort_chip(), 7);
  const BestiaryFilterState back = f.read();
  EXPECT_EQ(back.biome, "");
  EXPECT_EQ(back.sort, 7);
  EXPECT_EQ(back.ranks, (std::vector<std::string>{"elite", "boss"}));  // RANKS order, unknown dropped
  // "Limpar" loads the defaults; reading gives them back.
  f.load(F::defaults());
  EXPECT_EQ(f.read(), F::defaults());
}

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

std::vector<std::string> ids(const B& m) {
  std::vector<std::string> out;
  for (int i : m.visible()) out.push_back(m.entries()[size_t(i)].id);
  return out;
}

class BestiaryList : public ::testing::Test {
 protected:
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride guard{clock};
  engine::LogCapture log;
  B m;
};

TEST_F(BestiaryList, RecordsTakeTheirDefaults) {
  m.set_list(Dict::array({Dict{{"id", "a"}}, Dict{{"id", "b"}, {"level", 7}, {"meta", 0}}, Dict{{"name", "x"}}, 3}),
             Dict::object());
  ASSERT_EQ(m.entries().size(), 2u);
  const BestiarySpecies& a = m.entries()[0];
  EXPECT_EQ(a.name, "???");
  EXPECT_EQ(a.level, 1);
  EXPECT_EQ(a.level_max, 1);
  EXPECT_EQ(a.rank, "normal");
  EXPECT_EQ(a.meta, 1);
  EXPECT_EQ(m.entries()[1].level_max, 7);
  EXPECT_EQ(m.entries()[1].meta, 1);
  EXPECT_EQ(m.context(), "0 / 2 concluídas");
  struct Case {
    int level, level_max;
    const char* text;
  };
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
  m.set_query("  LOBO ");
  EXPECT_EQ(m.query(), "lobo");
  EXPECT_EQ(ids(m), (std::vector<std::string>{"l2", "l10"}));
  m.set_query("");
  EXPECT_EQ(ids(m), (std::vector<std::string>{"a", "l2", "l10", "x"}));
  BestiaryFilterState s;
  s.sort = 1;
  m.set_filters(s);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"l10", "l2", "a", "x"}));
}

TEST_F(BestiaryList, RanksLevelsProgressAndTiesFollowTheDirection) {
  m.set_list(Dict::array({species("n", "N", 5, 1, "normal"), species("q", "Q", 5, 1, "rei"),
                          species("b", "B", 5, 1, "boss"), species("e2", "E", 9, 1, "elite"),
                          species("e1", "E", 4, 1, "elite"), species("e3", "E", 4, 1, "elite")}),
             Dict::object());
  struct Case {
    int sort;
    std::vector<std::string> order;
  };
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
  m.set_list(Dict::array({species("a", "A", 1, 1, "normal", 5, 10), species("b", "B", 1, 1, "normal", 9, 10),
                          species("c", "C", 1, 1, "normal", 1, 1)}),
             Dict::object());
  BestiaryFilterState s;
  s.sort = 6;
  m.set_filters(s);
  EXPECT_EQ(ids(m), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(BestiaryList, FiltersQuickFilterAndTheEmptyStates) {
  m.set_list(Dict::array(), Dict::object());
  EXPECT_EQ(m.empty_state().first, "Bestiário vazio");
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
  s.lo = 0;
  s.hi = 4;
  m.set_filters(s);
  EXPECT_TRUE(ids(m).empty());
  EXPECT_EQ(m.empty_state().first, "Nenhuma espécie com esses filtros");
  EXPECT_EQ(m.filters_button(), "Filtros (1)");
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
  m.set_quick(B::Quick::READY);
  m.set_list(Dict::array({species("a", "A", 5, 0)}), Dict::object());
  EXPECT_EQ(m.empty_state().first, "Nenhum bônus para resgatar");
  m.set_quick(B::Quick::DISCOVERED);
  EXPECT_EQ(m.empty_state().first, "Nenhuma espécie descoberta");
  EXPECT_EQ(m.info(0), "0 de 1 espécies · ordem: nome (a–z)");
}

TEST_F(BestiaryList, PagesOfSixtyAndAQueryBackToSixty) {
  Dict list = Dict::array();
  for (int i = 0; i < 130; ++i) list.push_back(species("s" + std::to_string(i), "Bicho " + std::to_string(i), 1, 1));
  m.set_list(list, Dict::object());
  const int visible = int(m.visible().size());
  EXPECT_EQ(visible, 130);
  EXPECT_EQ(m.shown(), 60);
  EXPECT_EQ(B::more_text(visible - m.shown()), "Mostrar mais (70)");
  m.show_more();
  EXPECT_EQ(m.shown(), 120);
  EXPECT_EQ(B::more_text(visible - m.shown()), "Mostrar mais (10)");
  m.set_query("bicho");
  EXPECT_EQ(m.shown(), 60);
}

TEST_F(BestiaryList, LoadingTimesOutAndErrorsBeforeOrAfterTheList) {
  m.begin_load();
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
  clock.advance_msec(9000);
  EXPECT_FALSE(m.poll());
  EXPECT_FALSE(m.on_error("rate_limited", false));  // after it: the notice only
  EXPECT_EQ(m.notice()->text, "Calma: muitos pedidos seguidos.");
  EXPECT_TRUE(m.on_error("estranho", true));
  EXPECT_EQ(m.notice()->text, "Bestiário: estranho");
}

TEST_F(BestiaryList, EntryRequestsArePendingCachedOrForced) {
  m.set_list(Dict::array({species("a", "A", 1, 1), species("b", "B", 1, 2)}), Dict::object());
  EXPECT_EQ(m.request_entry("", false), std::nullopt);
  EXPECT_EQ(m.request_entry("a", false), "a");
  EXPECT_EQ(m.request_entry("a", false), std::nullopt);  // pending
  EXPECT_EQ(m.request_entry("a", true), "a");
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
  EXPECT_EQ(m.select("b", false), "b");
  EXPECT_TRUE(m.in_detail());
  m.back_to_list();
  EXPECT_FALSE(m.in_detail());
  // A new list keeping the selection asks for it again, forced.
  EXPECT_EQ(m.set_list(Dict::array({species("b", "B", 1, 2)}), Dict::object()), "b");
}

TEST_F(BestiaryList, ProgressReplacesOneRowOrRebuilds) {
  m.set_list(Dict::array({species("a", "A", 1, 1, "normal", 1, 10), species("b", "B", 1, 1, "normal", 1, 10)}),
             Dict::object());
  m.select("a", true);
  m.set_entry(Dict{{"id", "a"}, {"stage", 1}});
  struct Case {
    const char* name;
    Dict p;
    int sort;
    B::Quick quick;
    bool rebuild, row, live;
  };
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
    m.set_filters(s);
    m.set_quick(c.quick);
    const auto fx = m.on_progress(c.p, true);
    EXPECT_FALSE(fx.ignored);
    EXPECT_EQ(fx.rebuild, c.rebuild);
    EXPECT_EQ(fx.replace_row, c.row);
    EXPECT_EQ(fx.live_detail, c.live);
  }
  EXPECT_EQ(m.find("a")->kills, 2);
  EXPECT_TRUE(m.on_progress(Dict{{"speciesId", "zz"}}, true).ignored);
  // The selected species' stage changes: its cache goes, asked for again.
  const auto fx = m.on_progress(Dict{{"speciesId", "a"}, {"stage", 2}, {"name", "Alce"}}, false);
  EXPECT_EQ(fx.request, "a");
  EXPECT_EQ(m.detail_of("a"), nullptr);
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
  EXPECT_EQ(m.context(), "1 / 1 concluídas");
  EXPECT_EQ(B::row_status(*m.find("a")).first, "Resgatado");
}

TEST(BestiaryTexts, TablesHeldToTheScreensWords) {
  const char* labels[] = {"Nome (A–Z)",          "Nome (Z–A)",           "Nível crescente",  "Nível decrescente",
                          "Dificuldade crescente", "Dificuldade decrescente", "Progresso (maior)", "Progresso (menor)"};
  ASSERT_EQ(B::sort_labels().size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(B::sort_labels()[size_t(i)], labels[i]);
  const std::pair<const char*, const char*> ranks[] = {
      {"normal", "Normal"}, {"elite", "Elite"}, {"alpha", "Alfa"}, {"miniboss", "Miniboss"}, {"boss", "Chefe"},
      {"rei", "rei"}};
  for (auto [id, name] : ranks) EXPECT_EQ(B::rank_name(id), name) << id;
  const std::pair<const char*, const char*> errors[] = {{"not_ready", "Complete os abates antes de resgatar."},
                                                        {"already_claimed", "Este bônus já foi resgatado."},
                                                        {"rate_limited", "Calma: muitos pedidos seguidos."},
                                                        {"unknown_species", "Espécie desconhecida."},
                                                        {"no_character", "Entre no mundo primeiro."}};
  for (auto [reason, text] : errors) EXPECT_EQ(BestiaryModel::error_text(reason), text) << reason;
  const std::pair<const char*, const char*> elements[] = {
      {"fire", "Fogo"},   {"holy", "Sagrado"}, {"water", "Água"},   {"lightning", "Raio"}, {"ice", "Gelo"},
      {"poison", "Veneno"}, {"shadow", "Sombra"}, {"arcane", "Arcano"}, {"earth", "Terra"},  {"wind", "Vento"},
      {"plasma", "plasma"}};
  for (auto [id, name] : elements) EXPECT_EQ(SpeciesDetailRules::element_names(Dict::array({id})), name) << id;
  const std::pair<const char*, const char*> damage[] = {
      {"physical", "Físico"}, {"magic", "Mágico"}, {"projectile", "Projétil"}, {"sonic", "sonic"}};
  for (auto [id, name] : damage) EXPECT_EQ(SpeciesDetailRules::damage_type_name(id), name) << id;
  BestiarySpecies s;
  s.kills = 3;
  s.meta = 10;
  s.stage = 2;
  EXPECT_EQ(B::row_status(s).first, "3/10 · Est. 2");
  s.stage = 3;
  EXPECT_EQ(B::row_status(s).first, "Pronto p/ resgatar");
}

TEST(SpeciesDetail, StagesRevealInTurn) {
  BestiarySpecies s;
  s.id = "lobo";
  s.name = "Lobo Cinzento";
  s.level = 4;
  s.level_max = 6;
  s.meta = 3;
  s.kills = 0;
  s.stage = 0;
  s.biome = "floresta";
  auto v = SpeciesDetailRules::build(s, nullptr, false, 500);
  EXPECT_EQ(v.name, "???");
  EXPECT_FALSE(v.icon);
  EXPECT_EQ(v.next_step, "Abata 1 para revelar nome e silhueta.");
  EXPECT_TRUE(v.values.empty());
  EXPECT_TRUE(v.lore.empty());
  EXPECT_EQ(v.claim_text, "Faltam 3 abates");
  EXPECT_FALSE(v.claim_enabled);
  EXPECT_EQ(v.sub, "Nv 4–6 · Normal · floresta");
  EXPECT_EQ(v.stage_text, "Estágio 0 de 3");

  s.stage = 1;
  s.kills = 1;
  v = SpeciesDetailRules::build(s, nullptr, false, 500);
  EXPECT_TRUE(v.silhouette);
  ASSERT_EQ(v.values.size(), 1u);
  EXPECT_EQ(v.values[0].value, "Aparecem com 2 abates.");  // max(2, ⌈0.4 × 3⌉)
  EXPECT_EQ(v.next_step, "Faltam 1 abates para atributos e fraquezas.");
  EXPECT_EQ(v.lore[0].value, "Revelado ao completar a meta (3 abates).");
  EXPECT_EQ(v.bonus_text, "Resgate para ver o bônus.");
  EXPECT_EQ(SpeciesDetailRules::stage2_at(100, Dict::object()), 40);
  EXPECT_EQ(SpeciesDetailRules::stage2_at(100, Dict{{"stage2At", 25}}), 25);

  s.stage = 2;
  s.kills = 2;
  const Dict d = Dict::parse(R"({"id": "lobo", "damageType": "physical", "hp": {"min": 50, "max": 50}, "atk": 7,
    "pdef": 3, "mdef": 1, "weak": ["fire", "holy"], "resist": [], "loot": ["pele_de_lobo", "osso"],
    "mechanics": "Uiva e chama a matilha.", "buff": {"dmg": 0.02, "def": 0.02}, "biomeName": "Floresta Velha"})");
  v = SpeciesDetailRules::build(s, &d, false, 500);
  EXPECT_EQ(v.columns, 3);
  ASSERT_EQ(v.values.size(), 5u);
  EXPECT_EQ(v.values[0].value, "Físico");
  EXPECT_EQ(v.values[1].value, "50");
  EXPECT_EQ(v.affinity[0].value, "Fogo, Sagrado");
  EXPECT_EQ(v.affinity[0].tone, B::Tone::SUCCESS);
  EXPECT_EQ(v.affinity[1].value, "Nada em especial");
  EXPECT_EQ(v.affinity[1].tone, B::Tone::TEXT);
  EXPECT_EQ(v.next_step, "Faltam 1 abates para o saque completo e o bônus.");
  EXPECT_EQ(v.sub, "Nv 4–6 · Normal · Floresta Velha");
  EXPECT_EQ(SpeciesDetailRules::build(s, &d, true, 500).columns, 5);
  EXPECT_EQ(SpeciesDetailRules::build(s, &d, false, 600).columns, 5);

  s.stage = 3;
  s.kills = 3;
  Dict span = d;
  span["hp"] = Dict{{"min", 40}, {"max", 60}};
  v = SpeciesDetailRules::build(s, &span, false, 500);
  EXPECT_EQ(v.values[1].value, "40–60");
  EXPECT_EQ(v.lore[0].value, "pele de lobo, osso");
  EXPECT_EQ(v.lore[1].caption, "Mecânica");
  EXPECT_TRUE(v.bonus_highlight);
  EXPECT_EQ(v.bonus_text, "+2% de dano e -2% de dano recebido contra esta espécie.");
  EXPECT_EQ(v.claim_text, "Resgatar");
  EXPECT_TRUE(v.claim_enabled);
  EXPECT_EQ(v.next_step, "");
  s.claimed = true;
  v = SpeciesDetailRules::build(s, &span, false, 500);
  EXPECT_TRUE(v.bonus_active);
  EXPECT_FALSE(v.bonus_highlight);
}

TEST(SpeciesDetail, BonusText) {
  struct Case {
    const char* buff;
    const char* text;
  };
  const Case cases[] = {{R"({"dmg": 0.02, "def": 0.02})", "+2% de dano e -2% de dano recebido"},
                        {R"({"dmg": 0.025})", "+2.5% de dano"},
                        {R"({"def": 0.1})", "-10% de dano recebido"},
                        {R"({"dmg": 0, "def": 0})", "sem bônus"},
                        {R"({})", "sem bônus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buff);
    EXPECT_EQ(SpeciesDetailRules::bonus_text(Dict::parse(c.buff)), c.text);
  }
}

}  // namespace
}  // namespace client
