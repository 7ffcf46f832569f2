// The touch bestiary's rules: the filter state and modal controls, the
// texts held to the screens' words, and the species detail by stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "client/ui/mobile/screens/progress/bestiario/species_detail_rules.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "engine/core/format.h"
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
  // Each state departs from the defaults in a known number of fields. In three the two ranks count
  // once, so lo, ranks and biome make 3 and not 4.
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
  // An empty record has to give the default state in full, sort included. The count cannot show
  // that, since it leaves the sort out, so the next line compares the whole state.
  EXPECT_EQ(F::count_active(F::from_dict(Dict::object())), 0);
  EXPECT_EQ(F::from_dict(Dict::object()), F::defaults());
}

TEST(BestiaryFilters, CountersPushEachOtherOnlyOnSteps) {
  F f;
  // No biomes and eight sort choices are offered; the level counters do not depend on either.
  f.set_offers({}, 8);
  BestiaryFilterState s;
  // A crossed range of 70 to 20 is kept as it was loaded, because only a step moves the other
  // counter.
  s.lo = 70;
  s.hi = 20;  // loading never pushes
  f.load(s);
  EXPECT_EQ(f.lo(), 70);
  EXPECT_EQ(f.hi(), 20);
  f.load(F::defaults());
  // The steps take the new value and not an amount to add. lo at 31 passes hi at 30 and pushes it
  // up to 31, then hi at 12 drops below lo and pulls it down to 12.
  f.step_hi(30);
  f.step_lo(31);
  EXPECT_EQ(f.hi(), 31);
  f.step_hi(12);
  EXPECT_EQ(f.lo(), 12);
  // 150 is first cut to the limit of 100, and hi follows the cut value, so neither counter ends
  // above 100.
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
  // Releasing the pressed chip falls back to chip 0 instead of leaving none pressed, and chip 0
  // reads back as an empty biome, which means no biome filter.
  f.press_biome(2, false);
  EXPECT_EQ(f.biome_chip(), 0);
  EXPECT_EQ(f.read().biome, "");
  // The sort chips follow the same rule: releasing chip 4 returns to chip 0, the first sort.
  f.press_sort(4, true);
  f.press_sort(4, false);
  EXPECT_EQ(f.sort_chip(), 0);
  f.press_sort(9, true);  // no such chip
  EXPECT_EQ(f.sort_chip(), 0);
  // An unoffered biome loads as "Todos"; a sort past the labels as the last.
  BestiaryFilterState s;
  // Each field holds something the controls cannot show. With eight sorts offered the last index
  // is 7, so 12 becomes 7.
  s.biome = "deserto";
  s.sort = 12;
  s.ranks = {"boss", "elite", "rei"};
  f.load(s);
  EXPECT_EQ(f.biome_chip(), 0);
  EXPECT_EQ(f.sort_chip(), 7);
  const BestiaryFilterState back = f.read();
  // The biome that is not offered is lost on reading, so opening the filters and applying them
  // drops it from the state.
  EXPECT_EQ(back.biome, "");
  EXPECT_EQ(back.sort, 7);
  EXPECT_EQ(back.ranks, (std::vector<std::string>{"elite", "boss"}));  // RANKS order, unknown dropped
  // "Limpar" loads the defaults; reading gives them back.
  f.load(F::defaults());
  EXPECT_EQ(f.read(), F::defaults());
}

TEST(BestiaryTexts, TablesHeldToTheScreensWords) {
  const char* labels[] = {"Nome (A–Z)",          "Nome (Z–A)",           "Nível crescente",  "Nível decrescente",
                          "Dificuldade crescente", "Dificuldade decrescente", "Progresso (maior)", "Progresso (menor)"};
  // An assert and not an expect, because the loop below indexes eight labels. Their positions are
  // the values kept in the filter state's sort, so reordering them changes what a stored number
  // means.
  ASSERT_EQ(B::sort_labels().size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(B::sort_labels()[size_t(i)], labels[i]);
  // The last pair is outside the table: an unknown rank shows its own id instead of an empty text.
  // The element and damage tables below end with such a pair for the same reason.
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
  // element_names takes a list and joins its names, so each id is wrapped in a list of one.
  for (auto [id, name] : elements) EXPECT_EQ(SpeciesDetailRules::element_names(Dict::array({id})), name) << id;
  const std::pair<const char*, const char*> damage[] = {
      {"physical", "Físico"}, {"magic", "Mágico"}, {"projectile", "Projétil"}, {"sonic", "sonic"}};
  for (auto [id, name] : damage) EXPECT_EQ(SpeciesDetailRules::damage_type_name(id), name) << id;
  BestiarySpecies s;
  s.kills = 3;
  s.meta = 10;
  s.stage = 2;
  EXPECT_EQ(B::row_status(s).first, "3/10 · Est. 2");
  // The stage decides and not the count: kills are still 3 of 10 here, yet stage 3 reads as ready
  // to claim.
  s.stage = 3;
  EXPECT_EQ(B::row_status(s).first, "Pronto p/ resgatar");
}

TEST(SpeciesDetail, StagesRevealInTurn) {
  BestiarySpecies s;
  s.id = "lobo";
  s.name = "Lobo Cinzento";
  s.level = 4;
  s.level_max = 6;
  // A goal this small puts the second stage on its floor: 0.4 × 3 is 1.2, rounded up to 2, which
  // is also the least allowed.
  s.meta = 3;
  s.kills = 0;
  s.stage = 0;
  s.biome = "floresta";
  // No detail has arrived yet, so the view must be built from the list's record alone. That record
  // holds the real name, and at stage 0 the view has to hide it.
  auto v = SpeciesDetailRules::build(s, nullptr, false, 500);
  EXPECT_EQ(v.name, "???");
  EXPECT_FALSE(v.icon);
  EXPECT_EQ(v.next_step, "Abata 1 para revelar nome e silhueta.");
  EXPECT_TRUE(v.values.empty());
  EXPECT_TRUE(v.lore.empty());
  EXPECT_EQ(v.claim_text, "Faltam 3 abates");
  EXPECT_FALSE(v.claim_enabled);
  // Without a detail the biome appears as its raw id. The detail's biomeName replaces it further
  // down.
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
  // Without a stage2At the threshold is 40% of the goal, so 100 gives 40. A value sent in the
  // detail wins over that sum.
  EXPECT_EQ(SpeciesDetailRules::stage2_at(100, Dict::object()), 40);
  EXPECT_EQ(SpeciesDetailRules::stage2_at(100, Dict{{"stage2At", 25}}), 25);

  s.stage = 2;
  s.kills = 2;
  // hp has equal ends, so it is written as one number, and resist is empty, to draw out the phrase
  // used when there is nothing to list.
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
  // An empty list gets a phrase in the plain text tone, so that it does not stand out like a real
  // affinity.
  EXPECT_EQ(v.affinity[1].value, "Nada em especial");
  EXPECT_EQ(v.affinity[1].tone, B::Tone::TEXT);
  // The next step now counts to the full goal: 3 less 2 kills leaves 1.
  EXPECT_EQ(v.next_step, "Faltam 1 abates para o saque completo e o bônus.");
  EXPECT_EQ(v.sub, "Nv 4–6 · Normal · Floresta Velha");
  // Five columns come from either the flag or enough width. The flag gives them at 500, and
  // without it 600 is enough where 500 gave three.
  EXPECT_EQ(SpeciesDetailRules::build(s, &d, true, 500).columns, 5);
  EXPECT_EQ(SpeciesDetailRules::build(s, &d, false, 600).columns, 5);

  s.stage = 3;
  s.kills = 3;
  // The same detail with only hp changed, so that two different ends show as a range.
  Dict span = d;
  span["hp"] = Dict{{"min", 40}, {"max", 60}};
  v = SpeciesDetailRules::build(s, &span, false, 500);
  EXPECT_EQ(v.values[1].value, "40–60");
  // Loot ids are made readable by turning their underscores into spaces.
  EXPECT_EQ(v.lore[0].value, "pele de lobo, osso");
  EXPECT_EQ(v.lore[1].caption, "Mecânica");
  EXPECT_TRUE(v.bonus_highlight);
  EXPECT_EQ(v.bonus_text, "+2% de dano e -2% de dano recebido contra esta espécie.");
  EXPECT_EQ(v.claim_text, "Resgatar");
  EXPECT_TRUE(v.claim_enabled);
  EXPECT_EQ(v.next_step, "");
  // Claiming swaps the highlight for the active mark, so a bonus is never shown as both waiting
  // and in force.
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
  // A part that is zero or missing is left out along with its "e", and with neither part the text
  // says there is no bonus. Fractions become percentages with decimals only where needed: 0.025
  // gives 2.5 and 0.1 gives 10.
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
