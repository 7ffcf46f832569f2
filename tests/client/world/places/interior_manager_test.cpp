/*
 * Checks the interior manager: the triggers it places outside, the floors it builds, and the way
 * back to the village. Most tests walk the hero onto a trigger and read the recorded events, the
 * camera limits and the nodes under the host. In local mode the manager enters and leaves by
 * itself; with auto_enter off it only emits requests and waits for a direct call. One floor exists
 * at a time, and an arrival cell stays silent until the hero has stepped off it.
 */
#include "client/world/places/interior_manager.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "client/net/network_client.h"
#include "client/world/places/cave_chest.h"
#include "client/world/places/npc_actor.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "tests/client/world/places/village_fixture.h"
#include "tests/support/bare_hero.h"
#include "tests/client/world/places/interior_fixture.h"

namespace client::test {
namespace {

using interior::Cell;

TEST_F(InteriorManagerTest, DoorsAndCaveMouthsStandOutside) {
  auto* door = dynamic_cast<InteriorTrigger*>(trigger("Door_brisa_casa"));
  ASSERT_TRUE(door);
  // A trigger sits at the centre of its 32 px tile: 10 * 32 + 16 = 336.
  EXPECT_EQ(door->get_global_position(), engine::Vector2(336, 336));
  EXPECT_TRUE(door->is_in_group("facade_doors"));
  EXPECT_EQ(engine::get_str(door->get_meta("facade"), "interior"), "casa");
  auto* mouth = dynamic_cast<InteriorTrigger*>(trigger("CaveMouth_gruta"));
  ASSERT_TRUE(mouth);
  // The mouth lies one tile below the entrance [30,10], at y 11 * 32 + 16 = 368.
  EXPECT_EQ(mouth->get_global_position(), engine::Vector2(976, 368));
  EXPECT_EQ(mouth->size, interior::CAVE_TRIGGER);
  EXPECT_FALSE(trigger("CaveMouth_torta"));
  EXPECT_EQ(mgr->get_facades().size(), 2u);
}

// A facades file that is there but cannot be read is reported as such, not
// as missing.
TEST_F(InteriorManagerTest, AnUnreadableFacadesFileIsNotReportedAsMissing) {
  struct Case {
    const char* why;
    const char* text;  // nullptr: no file
    const char* says;
  } cases[] = {{"cut short", R"({"facades":[)", "facades.json ilegível"},
               {"not a record", "[1, 2]", "facades.json ilegível"},
               {"missing", nullptr, "sem facades.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.text) {
      put(interior::FACADES_JSON, c.text);
    } else {
      std::filesystem::remove(tmp.file(interior::FACADES_JSON));
      engine::vfs::init(tmp.path());
    }
    engine::LogCapture log;
    // A second manager is set up on the same host for each case, because the fixture's own one has
    // already read the good file.
    auto* other = host->add_child<InteriorManager>();
    other->setup(host);
    EXPECT_EQ(log.count(c.says), 1u) << log.joined();
    // The second count keeps the two messages apart: an unreadable file must not also be called
    // missing.
    EXPECT_EQ(log.count("sem facades.json"), c.text ? 0u : 1u) << log.joined();
    EXPECT_TRUE(other->get_facades().empty());
    // The node is only queued for deletion, so the step is needed to remove it before the next
    // case.
    other->queue_free();
    step();
  }
}

TEST_F(InteriorManagerTest, EnteringAFacadeBuildsTheFloorAndLeavingRestoresTheEntry) {
  walk_to({336, 336});
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_EQ(mgr->current_floor(), "casa");
  // The request comes first, then the entry with interior, floor and instance id. Cell (2,2) is
  // the facade's spawn, not the (2,4) of the floor file.
  EXPECT_EQ(events, (std::vector<std::string>{"enter casa 2,2", "in casa casa casa#1"}));
  EXPECT_EQ(exterior, std::vector<bool>{false});
  // The feet land on the cell centre, which puts the origin 8 px higher.
  EXPECT_EQ(hero->get_global_position(), interior::cell_center({2, 2}) - engine::Vector2(0, 8));
  EXPECT_EQ(mgr->return_point(), engine::Vector2(336, 368));
  EXPECT_EQ(cam->get_limit_left(), -16384);
  // The floor's left edge is at -16384, and its 6 columns of 32 px give a right limit of -16192.
  EXPECT_EQ(cam->get_limit_right(), -16384 + 6 * 32);
  EXPECT_EQ(cam->get_limit_bottom(), -16384 + 5 * 32);
  // Layers: below at -50 + i, above at 20; the animated one listed.
  auto* root = mgr->floor_root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->get_name(), "Interior_casa");
  auto* l0 = dynamic_cast<InteriorLayer*>(root->get_node_or_null("L0"));
  auto* teto = dynamic_cast<InteriorLayer*>(root->get_node_or_null("Teto"));
  ASSERT_TRUE(l0 && teto);
  EXPECT_EQ(l0->get_z_index(), -50);
  EXPECT_EQ(teto->get_z_index(), 20);
  // L0 holds the values 1, 2, 0 and 6 and counts as animated through the anims entry "5"; the
  // upper layer, with a single 1, does not.
  EXPECT_TRUE(l0->animated());
  EXPECT_FALSE(teto->animated());
  ASSERT_TRUE(root->get_node_or_null("Walls"));
  // NPCs carry their ids, the facade's village and their metadata.
  auto npcs = mgr->get_npcs();
  ASSERT_EQ(npcs.size(), 2u);
  auto* smith = dynamic_cast<NpcActor*>(npcs[0]);
  ASSERT_TRUE(smith);
  EXPECT_EQ(smith->get_name(), "NPC_ferreiro");
  // The id is made of the floor and the cell, since the file gives the NPC none.
  EXPECT_EQ(smith->npc_id(), "casa:3:2");
  EXPECT_EQ(smith->village(), "brisa");
  EXPECT_TRUE(smith->is_main());
  // The file's west becomes left.
  EXPECT_EQ(smith->facing(), "left");
  EXPECT_EQ(smith->get_global_position(), interior::cell_center({3, 2}) + engine::Vector2(0, 10));
  // An NPC without a role gets the name npc.
  EXPECT_EQ(npcs[1]->get_name(), "NPC_npc");
  EXPECT_EQ(mgr->current(), engine::Vector2());  // local mode

  // Upstairs and back, then out through the door.
  walk_to_cell({5, 1});
  EXPECT_EQ(mgr->current_floor(), "casa2");
  EXPECT_EQ(cam->get_limit_right(), -16384 + 8 * 32);
  EXPECT_EQ(mgr->get_npcs().size(), 0u);
  walk_to_cell({5, 1});  // still on the arrival cell
  EXPECT_EQ(mgr->current_floor(), "casa2");
  // Leaving the cell arms the stairs again, so the next visit leads down.
  walk_to_cell({5, 3});
  walk_to_cell({5, 1});
  EXPECT_EQ(mgr->current_floor(), "casa");
  // Changing floors keeps the instance; only a new entry from outside takes a new number.
  EXPECT_EQ(mgr->instance_id(), "casa#1");
  walk_to_cell({2, 4});
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(336, 368));
  // The limits the camera had before the entry are back.
  EXPECT_EQ(cam->get_limit_left(), -5);
  EXPECT_EQ(cam->get_limit_right(), 5000);
  EXPECT_EQ(exterior, (std::vector<bool>{false, true}));
  EXPECT_EQ(events.back(), "out casa");
  // The floor's nodes go with the next step, not within the exit itself.
  step();
  EXPECT_FALSE(host->get_node_or_null("Interiors/Interior_casa"));
}

TEST_F(InteriorManagerTest, APlainInteriorLeavesAtItsSpawnOnceSteppedOff) {
  mgr->enter_interior("loja", {1, 3});
  // This floor has no door record, so its spawn (1,3) doubles as the exit, and here it is also the
  // arrival cell.
  walk_to_cell({1, 3});
  EXPECT_TRUE(mgr->is_inside()) << "the arrival cell stays silent";
  walk_to_cell({1, 1});
  walk_to_cell({1, 3});
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(100, 100)) << "no facade: the point the hero stood on";
}

TEST_F(InteriorManagerTest, CoolDownsAfterLeavingAndNothingWhileInside) {
  mgr->enter_interior("loja");
  mgr->exit_interior();
  events.clear();
  // Right after leaving, neither a facade door nor a cave mouth may react; otherwise a hero set
  // down beside a door could be pulled straight back in.
  mgr->_on_facade_door(mgr->get_facades()[0]);
  walk_to({976, 368});
  EXPECT_TRUE(events.empty());
  // The waits of 1200 and 2500 ms are shown to be long enough, not to be the exact limits.
  clock.advance_msec(1200);
  mgr->_on_facade_door(mgr->get_facades()[1]);
  EXPECT_EQ(mgr->current_floor(), "loja");
  mgr->exit_interior();
  walk_to({0, 0});
  clock.advance_msec(2500);
  events.clear();
  walk_to({976, 368});
  EXPECT_EQ(events, std::vector<std::string>{"cave gruta"});
  EXPECT_FALSE(mgr->is_inside()) << "local mode enters no cave";
}

TEST_F(InteriorManagerTest, ServerModeOnlyAsksAndCurrentFollowsIt) {
  mgr->set_auto_enter(false);
  walk_to({336, 336});
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(events, std::vector<std::string>{"enter casa 2,2"});
  EXPECT_EQ(mgr->current(), engine::Vector2());
  // The touched door left its record in last_facade, and the caller hands it back when the entry
  // is granted.
  ASSERT_TRUE(mgr->enter_interior("casa", {2, 2}, mgr->last_facade));
  EXPECT_EQ(mgr->current(), interior::INTERIOR_ORIGIN);
  // The free function reports the same offset as the manager, so outside code sees the shift too.
  EXPECT_EQ(map_offset_current(tree), interior::INTERIOR_ORIGIN);
  // Steps off the arrival cell first, then visits the stairs and the door in that order, as the
  // last two events show.
  walk_to_cell({2, 3});
  walk_to_cell({5, 1});
  walk_to_cell({2, 4});
  EXPECT_EQ(events.back(), "exit? casa");
  EXPECT_EQ(events[events.size() - 2], "stairs? casa casa2 5,1");
  EXPECT_EQ(mgr->current_floor(), "casa");
  mgr->exit_interior();
  EXPECT_EQ(mgr->current(), engine::Vector2());
}

TEST_F(InteriorManagerTest, DungeonsDrawMarkersKeepTheirDoorsAndHoldChests) {
  mgr->set_auto_enter(false);
  ASSERT_TRUE(mgr->enter_interior("gruta"));
  // A dungeon has no instance id.
  EXPECT_EQ(mgr->instance_id(), "");
  EXPECT_EQ(mgr->get_npcs().size(), 0u);
  // Markers are named after the kind of their link.
  auto* npc_village = host->get_node_or_null("Interiors/LinkMarker_hole");
  EXPECT_TRUE(npc_village);
  EXPECT_TRUE(host->get_node_or_null("Interiors/LinkMarker_rope"));
  auto* exit = dynamic_cast<InteriorTrigger*>(host->get_node_or_null("Interiors/ExitDoor"));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->size, engine::Vector2(96, 48));
  events.clear();
  walk_to_cell({3, 3});
  // In a dungeon neither the link at (4,4) nor the door at (1,1) raises a request, although both
  // cells have been stepped on.
  walk_to_cell({4, 4});
  walk_to_cell({1, 1});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mgr->current_floor(), "gruta");
  mgr->set_chests(engine::parse_json(R"([{"cell":[3,3],"table":"t1"},{"table":"t2"},7])").value());
  // The bare 7 is skipped, while the record without a cell is kept and lands in cell (0,0).
  ASSERT_EQ(mgr->chests().size(), 2u);
  ASSERT_TRUE(mgr->chests().count({0, 0}));
  EXPECT_EQ(mgr->chests().at({0, 0})->table(), "t2");
  // The chest belongs to the manager's map, and the later set_chests call replaces the map's
  // content, so this pointer must not be used after it.
  CaveChest* c33 = mgr->chests().at({3, 3}).get();
  c33->open_requested.emit(Cell{3, 3});
  EXPECT_EQ(events.back(), "chest 3,3");
  mgr->mark_chest_opened({3, 3});
  // Marking a cell without a chest has no effect.
  mgr->mark_chest_opened({9, 9});
  EXPECT_TRUE(c33->opened());
  mgr->set_chests(engine::parse_json(R"([{"cell":[5,5]}])").value());
  step();
  EXPECT_EQ(mgr->chests().size(), 1u);
  EXPECT_TRUE(mgr->chests().count({5, 5}));
}

TEST_F(InteriorManagerTest, AFloorWithoutAUsableDoorStillHasAnExitAtItsSpawn) {
  put("data/world/interiors/poco.json", R"({"id":"poco","size":[4,4],"spawn":[1,2],"dungeon":true,"walk":["1111"]})");
  put("data/world/interiors/sotao.json", R"({"id":"sotao","size":[4,4],"spawn":[2,1],"walk":["1111"],"door":{}})");
  struct Case {
    const char* floor;
    // Each exit cell equals the floor's spawn. loja is a plain floor without a door record, which
    // is normal and gives no warning; a dungeon without one, or a door without a cell, gives one.
    Cell exit;
    size_t warnings;
  } cases[] = {{"loja", {1, 3}, 0}, {"poco", {1, 2}, 1}, {"sotao", {2, 1}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    engine::LogCapture log;
    // Two entries share one log capture, so a count of 1 also means that the warning is not
    // repeated.
    for (int entry = 0; entry < 2; ++entry) {
      ASSERT_TRUE(mgr->enter_interior(c.floor));
      auto* exit = dynamic_cast<InteriorTrigger*>(host->get_node_or_null("Interiors/ExitDoor"));
      ASSERT_TRUE(exit);
      EXPECT_EQ(exit->get_global_position(), interior::cell_center(c.exit));
      mgr->exit_interior();
      step();
    }
    // The colon after the floor name keeps the atlas warnings, which are worded differently, out
    // of the count.
    EXPECT_EQ(log.count(std::string("[InteriorManager] ") + c.floor + ":"), c.warnings) << log.joined();
  }
}

TEST_F(InteriorManagerTest, InstancesCountEveryEntryOfTheRun) {
  ASSERT_TRUE(mgr->enter_interior("loja"));
  mgr->exit_interior();
  ASSERT_TRUE(mgr->enter_interior("gruta"));
  mgr->exit_interior();
  ASSERT_TRUE(mgr->enter_interior("casa", interior::NO_CELL, mgr->get_facades()[0]));
  // The counter runs over all interiors: loja and the dungeon took 1 and 2, even though the
  // dungeon shows no id.
  EXPECT_EQ(mgr->instance_id(), "casa#3");
  EXPECT_FALSE(mgr->enter_interior("loja")) << "never two floors";
}

TEST_F(InteriorManagerTest, MissingFloorsAndAtlasesWarn) {
  engine::LogCapture log;
  EXPECT_FALSE(mgr->enter_interior("nada"));
  // An id with path parts is refused like an unknown one, and the hero stays where he was.
  EXPECT_FALSE(mgr->enter_interior("../casa"));
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(100, 100));
  EXPECT_TRUE(log.contains("[InteriorManager] interior nada não encontrado"));
  // A floor without an atlas can still be entered: its walls are built and only the drawn backdrop
  // is absent.
  ASSERT_TRUE(mgr->enter_interior("loja"));
  EXPECT_TRUE(log.contains("[InteriorManager] atlas de loja não carregou"));
  EXPECT_TRUE(mgr->floor_root()->get_node_or_null("Walls"));
  EXPECT_FALSE(mgr->floor_root()->get_node_or_null("Backdrop"));
  // A failed floor change leaves the current floor in place.
  mgr->change_floor("nada", {0, 0});
  EXPECT_EQ(mgr->current_floor(), "loja");
}

}  // namespace
}  // namespace client::test
