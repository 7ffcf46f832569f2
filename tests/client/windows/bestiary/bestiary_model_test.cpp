// The bestiary model's list: filters, the eight sorts with their tie-breaks,
// row texts, bad entries and biome choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "bestiary_model_cases.h"

namespace client {
namespace {

using engine::Dict;

// Each case starts from a new model with the list already loaded, so a setter has to filter
// entries that are present. The kept ids are in the default name order. "Lobo Oculto" comes last
// although its record has a name, because stage 0 hides it.
TEST(BestiaryModel, Filters) {
  const Dict entries = Dict::array({
      species("wolf", "Lobo Cinzento", 5, 1, Dict{{"levelMax", 12}}),
      species("hidden_wolf", "Lobo Oculto", 15, 0),
      species("bear", "Urso", 22, 3, Dict{{"rank", "elite"}, {"biome", "hills"}}),
      species("boar", "Javali", 1, 3, Dict{{"claimed", true}}),
      species("king", "Rei Lobo", 30, 3, Dict{{"rank", "boss"}, {"kills", 10}}),
  });
  struct Case {
    const char* name;
    std::function<void(BestiaryModel&)> set;
    std::vector<std::string> kept;
  };
  // The search ignores case and outer spaces and matches inside a name, so "  LOBO " finds "Rei
  // Lobo". A level range keeps a species whose own range touches it: 5-12 meets 10-20, 22 does
  // not. "incomplete" means not yet claimed, so only the boar goes; "ready" needs stage 3 as well.
  const std::vector<Case> cases = {
      {"none", [](BestiaryModel&) {}, {"boar", "wolf", "king", "bear", "hidden_wolf"}},
      {"search never finds stage 0", [](BestiaryModel& m) { m.set_search("  LOBO "); }, {"wolf", "king"}},
      {"level overlap", [](BestiaryModel& m) { m.set_level_range(10, 20); }, {"wolf", "hidden_wolf"}},
      {"rank chips", [](BestiaryModel& m) { m.set_ranks({"elite", "boss"}); }, {"king", "bear"}},
      {"biome", [](BestiaryModel& m) { m.set_biome("hills"); }, {"bear"}},
      {"incomplete", [](BestiaryModel& m) { m.toggle_state("incomplete", true); },
       {"wolf", "king", "bear", "hidden_wolf"}},
      {"ready releases incomplete",
       [](BestiaryModel& m) {
         m.toggle_state("incomplete", true);
         // The two states exclude each other, and the call returns the one now active.
         EXPECT_EQ(m.toggle_state("ready", true), "ready");
       },
       {"king", "bear"}},
      {"released toggle clears", [](BestiaryModel& m) {
         m.toggle_state("ready", true);
         m.toggle_state("ready", false);
       },
       {"boar", "wolf", "king", "bear", "hidden_wolf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(entries));
    c.set(m);
    EXPECT_EQ(ids(m), c.kept);
  }
}

TEST(BestiaryModel, EightSortsWithTieBreaks) {
  // Equal names for a, b, c: level then id decide, in the chosen direction.
  const Dict entries = Dict::array({
      species("c", "Lobo", 3, 1, Dict{{"kills", 5}}),
      species("b", "Lobo", 3, 1, Dict{{"rank", "elite"}, {"kills", 1}}),
      species("a", "Lobo", 2, 1, Dict{{"rank", "weird"}}),
      species("l10", "Lobo 10", 4, 2, Dict{{"rank", "boss"}, {"kills", 10}}),
      species("l2", "Lobo 2", 4, 2, Dict{{"rank", "normal"}, {"kills", 2}}),
      species("x", nullptr, 1, 0),
  });
  struct Case {
    int sort;
    std::vector<std::string> order;
  };
  // Sorts 0 and 1 are by name, and the nameless x stays last in both directions. Numbers inside
  // names compare as numbers, so "Lobo 2" precedes "Lobo 10". Each later pair is an exact mirror,
  // tie-breaks included: 2 and 3 by level, 4 and 5 by rank, 6 and 7 by kills. The unknown rank
  // "weird" sorts below normal, and a missing rank counts as normal. In sort 6, a and x both have
  // no kills, so the higher level puts a first.
  const std::vector<Case> cases = {
      {0, {"a", "b", "c", "l2", "l10", "x"}},
      {1, {"l10", "l2", "c", "b", "a", "x"}},
      {2, {"x", "a", "b", "c", "l2", "l10"}},
      {3, {"l10", "l2", "c", "b", "a", "x"}},
      {4, {"a", "x", "c", "l2", "b", "l10"}},
      {5, {"l10", "b", "l2", "c", "x", "a"}},
      {6, {"l10", "c", "l2", "b", "a", "x"}},
      {7, {"x", "a", "b", "l2", "c", "l10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BestiaryModel::SORTS[c.sort].label);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(entries));
    m.set_sort(c.sort);
    EXPECT_EQ(ids(m), c.order);
  }
}

TEST(BestiaryModel, RowTexts) {
  struct Case {
    Dict entry;
    const char* name;
    engine::Color name_color;
    const char* line;
    const char* status;
    engine::Color status_color;
  };
  // A level range is written only when its ends differ: 5 to 12 reads "5-12", but 7 to 7 reads
  // "7". An unknown rank is shown as it came, in the plain text colour. At stage 3 the status
  // stops counting kills and tells whether the bonus is still to be claimed.
  const std::vector<Case> cases = {
      {species("a", nullptr, 3, 0, Dict{{"kills", 0}}), "???", Palette::TEXT_FAINT, "Nv 3 · Normal",
       "0/10 · Est. 0", Palette::TEXT_DIM},
      {species("b", "Lobo", 5, 1, Dict{{"levelMax", 12}, {"rank", "alpha"}, {"kills", 3}}), "Lobo",
       Palette::RARITY_RARE, "Nv 5-12 · Alfa", "3/10 · Est. 1", Palette::TEXT_DIM},
      {species("c", "Urso", 7, 3, Dict{{"levelMax", 7}, {"rank", "boss"}, {"kills", 10}}), "Urso",
       Palette::RARITY_LEGENDARY, "Nv 7 · Chefe", "Resgatar!", Palette::GOLD_BRIGHT},
      {species("d", "Rato", 2, 3, Dict{{"claimed", true}, {"rank", "odd"}}), "Rato", Palette::TEXT, "Nv 2 · odd",
       "Resgatado", Palette::SUCCESS_GREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(Dict::array({c.entry})));
    const BestiaryRow r = m.row(0);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.name_color, c.name_color);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.status_color, c.status_color);
    EXPECT_EQ(r.bar_max, 10);
  }
}

TEST(BestiaryModel, BadEntriesAndBiomeChoices) {
  BestiaryModel m;
  m.on_message("bestiary_list_result",
               list_of(Dict::array({"junk", Dict{{"name", "sem id"}}, species("a", "A", 1, 9, Dict{{"biome", "swamp"}}),
                                    species("b", "B", 1, -2, Dict{{"level", "x"}, {"meta", "y"}}),
                                    Dict{{"id", "c"}, {"name", "C"}}}),
                       Dict{{"biomes", Dict::array({Dict{{"id", "forest"}, {"name", "Floresta"}}, Dict{{"id", "swamp"}}})}}));
  // Of the five entries, the bare string and the record without an id are dropped. The others stay
  // even with bad fields: stages 9 and -2 are clamped to 3 and 0, and a level or meta that is not
  // a number becomes 1.
  ASSERT_EQ(m.entries().size(), 3u);
  EXPECT_EQ(m.entry("a")->stage, 3);
  EXPECT_EQ(m.entry("b")->stage, 0);
  EXPECT_EQ(m.entry("b")->level, 1);
  EXPECT_EQ(m.entry("b")->meta, 1);
  using Choices = std::vector<std::pair<std::string, std::string>>;
  // The empty id stands for all biomes and comes first, which puts swamp at index 2. A biome sent
  // without a name is labelled with its id.
  EXPECT_EQ(m.biome_choices(), (Choices{{"", "Todos os biomas"}, {"forest", "Floresta"}, {"swamp", "swamp"}}));
  m.set_biome("swamp");
  EXPECT_EQ(m.biome_index(), 2);
  // The new list holds only a forest species, so the swamp choice falls back to all biomes. The
  // forest choice further down survives the same list.
  m.on_message("bestiary_list_result", list_of(Dict::array({species("z", "Z", 1, 1)})));
  EXPECT_EQ(m.biome(), "");
  EXPECT_EQ(m.biome_index(), 0);
  m.set_biome("forest");
  m.on_message("bestiary_list_result", list_of(Dict::array({species("z", "Z", 1, 1)})));
  EXPECT_EQ(m.biome(), "forest");
}

}  // namespace
}  // namespace client
