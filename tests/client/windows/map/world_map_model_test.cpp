/*
 * Feeds the world map's model parsed records and compares what it would show, with no window or
 * scene tree. The view's size, zoom and centre decide where a tile lands on screen, and that
 * decides which point hits a record, what is drawn and which services merge into a group.
 * Category, filter and search settings then narrow the result. The model answers with indices into
 * its own lists of kept records, so the tests look names up through those lists and not through
 * the input arrays.
 */
#include "client/windows/map/world_map_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

// A 660 × 500 canvas at zoom 2 centred on tile (1000, 1000): a tile (x, y)
// is drawn at (330 + 2 (x − 1000), 250 + 2 (y − 1000)).
class WorldMapModelTest : public ::testing::Test {
 protected:
  // The model is used directly; setting the view, the filters or the records is enough to change
  // its next answer.
  WorldMapModel m;
  const std::vector<MapCategory> cats = {{"forja", "Ferraria"}, {"banco", "Banco"}, {"house", "Casas"}};

  void SetUp() override {
    m.view.size = {660, 500};
    m.view.zoom = 2;
    m.view.centre = {1000, 1000};
    // Two of the five entries are dropped: the bare string and the bank whose x is text. The kept
    // ones have indices 0 to 2, and at zoom 2 they stand 20 px apart on one row.
    m.set_services(Dict::parse(R"([
      {"name":"Forja da Capital","kind":"forja","x":1010,"y":1000,"village":"Capital","search":"ferreiro bigorna"},
      {"name":"Banco","kind":"banco","x":1020,"y":1000,"village":"Capital","search":"cofre"},
      {"name":"Casa da Praça","kind":"house","x":1030,"y":1000,"village":"Capital"},
      "not a record",
      {"name":"Sem lugar","kind":"banco","x":"longe","y":3}])"),
                   cats);
    // The last marker has no x and is dropped. The capital is kept, but lands at (1330, 1250), far
    // outside the canvas.
    m.set_markers(Dict::parse(R"([
      {"kind":"village","name":"Vila do Rio","x":1000,"y":1040},
      {"kind":"door","name":"Empório","x":1040,"y":1040},
      {"kind":"reserved","name":"Terras Reservadas","x":960,"y":1040},
      {"kind":"cave","name":"Gruta","x":1000,"y":960},
      {"kind":"capital","name":"Longe Demais","x":1500,"y":1500},
      {"kind":"poi","name":"Sem x"}])"));
  }
  // Turns a tile into its screen point for the fixture's zoom of 2: tile (1010, 1000) gives (350,
  // 250). It does not follow later changes to the view.
  static Vector2 at(float tx, float ty) { return {330 + 2 * (tx - 1000), 250 + 2 * (ty - 1000)}; }
};

TEST_F(WorldMapModelTest, BadRecordsAreSkippedAndCategoriesCounted) {
  ASSERT_EQ(m.services().size(), 3u);
  // The label is the display name of the service's category, taken from the list passed to
  // set_services.
  EXPECT_EQ(m.services()[1].label, "Banco");
  EXPECT_EQ(m.markers().size(), 5u);
  // The count covers kept records, so the bank with the unusable x does not make it 2.
  EXPECT_EQ(m.category_text(cats[1]), "Banco (1)");
  EXPECT_EQ(m.category_text({"guilda", "Guilda"}), "Guilda (0)");
}

TEST_F(WorldMapModelTest, HoverAndClickTexts) {
  MapFilters poi_on;
  poi_on.poi = true;
  MapFilters town_off;
  town_off.town = false;
  // Hover and click are asked about the same point because their reach differs. A service 11 px
  // away hovers, while at 12 px it can still be clicked. A village hovers at 9 px, and a cave 10
  // px away answers the click alone. Ground coordinates round down, so 990.6 reads 990, and 12 px
  // below tile 1000 is tile 1006.
  struct Case {
    const char* name;
    Vector2 screen;
    MapFilters filters;
    bool hide_forja;
    const char* hover;
    const char* label;
  } cases[] = {
      {"empty ground", at(990.6f, 1010.9f), {}, false, "Tile 990, 1010", ""},
      {"a service 11 px away", at(1010, 1000) + Vector2(11, 0), {}, false, "Forja da Capital \u2014 Capital  (Ferraria)",
       "Forja da Capital\nFerraria"},
      {"12 px: no hover, still a click", at(1010, 1000) + Vector2(0, 12), {}, false, "Tile 1010, 1006",
       "Forja da Capital\nFerraria"},
      {"a hidden category names nothing", at(1010, 1000), {}, true, "Tile 1010, 1000", ""},
      {"a village", at(1000, 1040) + Vector2(9, 0), {}, false, "Vila do Rio  (1000, 1040)", "Vila do Rio"},
      {"a door hovers whatever the filters", at(1040, 1040), {}, false, "Empório  (1040, 1040)", ""},
      {"a door is clicked with the points of interest", at(1040, 1040), poi_on, false, "Empório  (1040, 1040)",
       "Empório"},
      {"reserved land only with the villages", at(960, 1040), town_off, false, "Terras Reservadas  (960, 1040)", ""},
      {"a cave 10 px away", at(1000, 960) + Vector2(0, 10), {}, false, "Tile 1000, 965", "Gruta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.filters = c.filters;
    // The set is replaced for every case, so the empty one brings back a category hidden by an
    // earlier case.
    m.set_hidden_categories(c.hide_forja ? std::set<std::string>{"forja"} : std::set<std::string>{});
    EXPECT_EQ(m.hover_text(c.screen), c.hover);
    EXPECT_EQ(m.label_at(c.screen), c.label);
  }
}

TEST_F(WorldMapModelTest, MarkersDrawnByFilterZoomAndView) {
  struct Case {
    const char* name;
    float zoom;
    MapFilters filters;
    // Names are expected in the order of the markers list. The capital never appears because it is
    // outside the view at both zooms, and reserved land disappears together with the villages.
    std::vector<std::string> drawn;
  } cases[] = {
      {"doors wait for zoom 3", 2, {}, {"Vila do Rio", "Terras Reservadas", "Gruta"}},
      {"from zoom 3 the door shows", 3, {}, {"Vila do Rio", "Empório", "Terras Reservadas", "Gruta"}},
      {"villages and doors off", 3, MapFilters{false, true, false, true}, {"Gruta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.view.zoom = c.zoom;
    m.filters = c.filters;
    std::vector<std::string> got;
    for (size_t i : m.markers_drawn()) got.push_back(m.markers()[i].name);
    EXPECT_EQ(got, c.drawn);
  }
}

TEST(WorldMapModel, NineMatchesListEightAndHighlightEveryOneUngrouped) {
  WorldMapModel m;
  m.view.size = {660, 500};
  m.view.zoom = 1;
  m.view.centre = {1000, 1000};
  Dict services = Dict::array();
  // At zoom 1 a tile is one pixel, so these nine stand 5 px apart, from 0 to 40 px right of the
  // first, with indices 0 to 8.
  for (int i = 0; i < 9; ++i)
    services.push_back(Dict{{"name", "Ferreiro " + std::to_string(i)}, {"kind", "forja"}, {"x", 1000 + 5 * i},
                            {"y", 1000}, {"village", "Capital"}});
  services.push_back(Dict{{"name", "Banco"}, {"kind", "banco"}, {"x", 1002}, {"y", 1010}, {"village", "Capital"}});
  // It matches the search below and lies in view at (230, 150), so its hidden category alone keeps
  // it out.
  services.push_back(Dict{{"name", "Ferreiro escondido"}, {"kind", "house"}, {"x", 900}, {"y", 900}});
  m.set_services(services, {{"forja", "Ferraria"}, {"banco", "Banco"}, {"house", "Casas"}});
  m.set_hidden_categories({"house"});

  // Without a search the close services group (zoom below 2), none left out
  // without a hero.
  auto entries = m.service_entries(std::nullopt);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].count, 8);  // within 34 px of the first: up to 30 px away, and the bank
  EXPECT_EQ(m.services()[entries[1].service].name, "Ferreiro 7");
  EXPECT_EQ(entries[1].count, 2);
  // Standing on the first smithy leaves the services within 26 px out.
  entries = m.service_entries(Vector2(1000, 1000));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(m.services()[entries[0].service].name, "Ferreiro 6");
  EXPECT_EQ(entries[0].count, 3);

  // The search is trimmed but keeps its case, and matching ignores case.
  m.set_search("  FERREIRO ");
  EXPECT_EQ(m.search(), "FERREIRO");
  // Nine visible services match and the list stops at eight, so the last one offered is number 7
  // and number 8 is cut.
  const auto results = m.results();
  ASSERT_EQ(results.size(), 8u);  // the hidden category's match is not offered
  EXPECT_EQ(m.services()[results.back()].name, "Ferreiro 7");
  entries = m.service_entries(Vector2(1000, 1000));
  ASSERT_EQ(entries.size(), 10u);  // searching ungroups, the hero leaves nothing out
  int hits = 0;
  for (const auto& e : entries) {
    EXPECT_EQ(e.count, 1);
    hits += e.hit;
  }
  EXPECT_EQ(hits, 9);
  EXPECT_FALSE(entries[9].hit);  // the bank, faded

  m.set_search("cofre de ouro");
  EXPECT_TRUE(m.results().empty());
  // An empty search offers no results, yet every service counts as a hit, so nothing is faded
  // while nobody is searching.
  m.set_search("");
  EXPECT_TRUE(m.results().empty());
  EXPECT_TRUE(m.is_hit(9));
}

TEST(WorldMapModel, OnlyTheServicesInViewAreDrawnAmongThousands) {
  WorldMapModel m;
  m.view.size = {660, 500};
  // At zoom 8 the canvas covers 82.5 by 62.5 tiles, so x runs from about 59 to 141.
  m.view.zoom = 8;
  m.view.centre = {100, 100};
  Dict services = Dict::array();
  // Five rows of a thousand tiles each, starting at (1000, 1000), all far outside that range.
  for (int i = 0; i < 5000; ++i)
    services.push_back(Dict{{"name", "s"}, {"kind", "forja"}, {"x", 1000 + i % 1000}, {"y", 1000 + i / 1000}});
  services.push_back(Dict{{"name", "perto"}, {"kind", "forja"}, {"x", 101}, {"y", 99}});
  m.set_services(services, {});
  auto entries = m.service_entries(std::nullopt);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(m.services()[entries[0].service].name, "perto");
  EXPECT_EQ(m.services()[entries[0].service].label, "forja");  // an unknown category is named by its id
}

}  // namespace
}  // namespace client
