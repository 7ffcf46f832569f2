// The world presenters' relays and state: pets, dialogue, bestiary,
// ranking, quests, party tiles, skills and the map files.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/hud/world_overview.h"

namespace client::test {
namespace {

using WorldTest = PresenterFixture;

// The whole pet list is turned into text on each announcement, so the order of pets, the active id
// and the limit are compared together.
TEST_F(WorldTest, PetListAndUpdatesInPlace) {
  PetsPresenter p(host);
  std::vector<std::string> seen;
  p.changed.connect([&](const Dict& pets, const std::string& active, int max) {
    seen.push_back(pets.dump() + " " + active + " " + std::to_string(max));
  });
  p.message.connect([&](const std::string& t, const Dict&) { seen.push_back(t); });
  p.start();
  // The message has no limit, so max_pets is 6. The active id is text while the pet's own id is a
  // number.
  feed_line(R"({"type":"pet_list","pets":[{"id":1,"n":"a"},{"id":2}],"activePetId":"1"})");
  EXPECT_TRUE(p.loaded);
  EXPECT_EQ(p.max_pets, 6);
  // The pet with the matching id is replaced where it stands: id 1 goes from "a" to "b" and stays
  // ahead of id 2.
  feed_line(R"({"type":"pet_update","pet":{"id":1,"n":"b"}})");
  feed_line(R"({"type":"pet_update","pet":{"id":9}})");
  // This event goes out through message, with the event type as its text, and adds no further list
  // announcement.
  feed_line(R"({"type":"pet_fainted","id":1})");
  // Asserted rather than expected, because the lines below index seen up to 3 and must not run on
  // a shorter list.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], R"([{"id":1,"n":"b"},{"id":2}] 1 6)");
  EXPECT_EQ(seen[2], seen[1]);  // an unknown pet changes nothing, still announced
  EXPECT_EQ(seen[3], "pet_fainted");
}

// Four presenters write into one list, so the final comparison checks the order in which their
// events arrive as well as the texts.
TEST_F(WorldTest, DialogueBestiaryRankingAndTracking) {
  DialogPresenter d(host);
  BestiaryPresenter b(host);
  RankingPresenter r(host);
  QuestsPresenter q(host);
  FakeQuests quests;
  // The service must be in place before the quest presenter starts and asks for it.
  engine::services::install<QuestFace>(&quests);
  std::vector<std::string> seen;
  d.npc_dialog.connect([&](const std::string& n, const Dict& l) { seen.push_back("npc " + n + " " + l.dump()); });
  d.bind_result.connect([&](bool ok, const std::string& t, const std::string& m) { seen.push_back("bind " + std::to_string(ok) + t + m); });
  b.list_received.connect([&](const Dict& e, const Dict& t) { seen.push_back("list " + e.dump() + t.dump()); });
  b.error.connect([&](const std::string& e) { seen.push_back("b-error " + e); });
  r.result.connect([&](const Dict&) { seen.push_back("ranking"); });
  r.error.connect([&](const std::string& e) { seen.push_back("r-error " + e); });
  q.track_failed.connect([&](const std::string& t) { seen.push_back(t); });
  q.changed.connect([&](const Dict& l) { seen.push_back("quests " + l.dump()); });
  d.start();
  b.start();
  r.start();
  q.start();
  feed_line(R"({"type":"npc_dialog","name":"Marta","lines":["Olá"]})");
  // Missing fields read as an empty name and an empty array, which leaves two spaces in "npc  []".
  // The bare bestiary messages below are filled in the same way, with an empty list, object or
  // reason.
  feed_line(R"({"type":"npc_dialog"})");
  feed_line(R"({"type":"bind_town_result","success":true,"town":"Vila"})");
  feed_line(R"({"type":"bestiary_list_result"})");
  feed_line(R"({"type":"bestiary_error"})");
  feed_line(R"({"type":"ranking_result"})");
  feed_line(R"({"type":"ranking_error","reason":"cedo"})");
  // The code "max_tracked" reaches the player as a sentence naming the limit of 3; the quest id is
  // not part of it.
  quests.track_failed.emit("max_tracked", "q2");
  quests.list = json(R"([{"id":"q1"}])");
  // The argument is empty, yet the announced list holds q1: the HUD call only triggers the update,
  // and the content comes from the installed quest service.
  hud->set_quest_list({});
  EXPECT_EQ(seen, (std::vector<std::string>{"npc Marta [\"Olá\"]", "npc  []", "bind 1Vila", "list []{}", "b-error ",
                                            "ranking", "r-error cedo", "Você já acompanha 3 missões.",
                                            R"(quests [{"id":"q1"}])"}));
  EXPECT_TRUE(q.loaded());
  // The fake tracks the number 7, so this holds only if ids are compared as text.
  EXPECT_TRUE(q.is_tracked("7"));
  EXPECT_FALSE(q.is_tracked("q2"));
  EXPECT_EQ(q.npc_name("n1"), "Marta");
  EXPECT_FALSE(SettingsStore::get_bool("ui", "quest_track_used"));
  // The stored flag marks that tracking has been used at all, so passing false sets it too.
  q.track("q1", false);
  EXPECT_TRUE(SettingsStore::get_bool("ui", "quest_track_used"));
  // The installed pointer refers to a local of this test and would dangle once the test returns.
  engine::services::install<QuestFace>(nullptr);
}

// Positions become tiles by dividing by 32: x 64 and y 96 give [2.0,3.0]. Members on another map
// are left out.
TEST_F(WorldTest, PartyTilesLeaveOutOtherMaps) {
  MapPresenter m(host);
  // "eva" has neither map nor y nor a display name: she counts as being on this map, y becomes 0,
  // and her id serves as the name.
  WorldOverview::member_pos() = json(R"({"ana":{"x":64,"y":96,"map":"world"},"rui":{"x":10,"y":10,"map":"cave_1"},
                                                "eva":{"x":32}})");
  WorldOverview::member_names() = {{"ana", "Ana"}};
  const Dict tiles = m.party_tiles();
  EXPECT_EQ(tiles, json(R"({"ana":{"tile":[2.0,3.0],"name":"Ana"},"eva":{"tile":[1.0,0.0],"name":"eva"}})"));
  // The raw positions keep all three members; only the tiles are filtered by map.
  EXPECT_EQ(m.party_positions().size(), 3u);
  EXPECT_EQ(m.player_tile().x, 0.0f);
  EXPECT_EQ(m.heading(), 0.0);
  EXPECT_EQ(m.map_pad(), 64);
  EXPECT_EQ(m.category_label("house"), "house");
  EXPECT_FALSE(m.cat_enabled("house"));
  EXPECT_TRUE(m.cat_enabled("forge"));
  m.set_cat_enabled("house", true);
  m.set_cat_enabled("forge", false);
  // Only the switched-off categories are stored. "house" was off and leaves the list, "forge"
  // joins it, and "tree" is there without being touched because it is off by default.
  EXPECT_EQ(SettingsStore::get_string("ui", "map_cats_off"), "tree,forge");
  // Both are shared state reached through references, so they are emptied here to keep members
  // from leaking into later tests.
  WorldOverview::member_pos() = Dict::object();
  WorldOverview::member_names().clear();
}

// Points read 0 until a skill tree arrives, then come from the nested "available" value. The
// subclass message fills separate state and leaves the 4 points alone.
TEST_F(WorldTest, SkillTreeAndSubclassesAreKept) {
  SkillsPresenter s(host);
  EXPECT_EQ(s.points(), 0);
  s.start();
  feed_line(R"({"type":"skill_tree","points":{"available":4},"activeBar":1})");
  feed_line(R"({"type":"subclass_list","subclasses":[{"id":"pyro"}],"currentSubclass":"pyro","resetCost":900})");
  EXPECT_EQ(s.points(), 4);
  EXPECT_EQ(s.current_subclass, "pyro");
  EXPECT_EQ(s.subclasses.size(), 1u);
  EXPECT_EQ(s.reset_cost(), 900);
}

using MapFilesTest = PresenterFixture;

// A map id becomes the file name under data/world/overview, so "isle_7" reads isle_7.json. A
// well-formed id without a file gives an empty map.
TEST_F(MapFilesTest, MapDataComesFromItsFileAndOnlyPlainIdsNameOne) {
  ASSERT_TRUE(tmp.put("data/world/overview/isle_7.json", R"({"w":10,"markers":[{"kind":"gate"}]})"));
  ASSERT_TRUE(tmp.put("data/secret.json", R"({"w":1})"));
  MapPresenter m(host);
  EXPECT_EQ(engine::get_int(m.map("isle_7"), "w"), 10);
  EXPECT_EQ(m.markers("isle_7").size(), 1u);
  EXPECT_TRUE(m.map("none_here").empty());
  // Dots, slashes, a space or an empty id make the name invalid, and the result is the same empty
  // map as for a missing file.
  for (const char* bad : {"../secret", "..", "a/b", "", "isle 7"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(m.map(bad).empty());
  }
  // The log line tells a refused id from one that merely has no file, since both return an empty
  // map.
  EXPECT_TRUE(logs.contains("[WorldOverview] mapa inválido: ../secret"));
}

}  // namespace
}  // namespace client::test
