#include "client/world/places/interior_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include "client/net/network_client.h"
#include "client/world/places/cave_chest.h"
#include "client/world/places/door_prompt.h"
#include "client/world/places/interior_bridge.h"
#include "client/world/places/npc_actor.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"
#include "tests/support/bare_hero.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Rect2;
using interior::Cell;

TEST(InteriorModel, WallsMergeRunsInsideABorderRing) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::string> walk;
    std::vector<Rect2> want;
  } cases[] = {
      {"a 1101 row", 4, 1, {"1101"},
       {Rect2(-32, -32, 6 * 32, 32), Rect2(-32, 0, 32, 32), Rect2(64, 0, 32, 32), Rect2(128, 0, 32, 32),
        Rect2(-32, 32, 6 * 32, 32)}},
      {"a short row blocks its missing cells", 3, 1, {"1"}, {Rect2(-32, -32, 5 * 32, 32), Rect2(-32, 0, 32, 32),
                                                             Rect2(32, 0, 3 * 32, 32), Rect2(-32, 32, 5 * 32, 32)}},
      {"missing rows are blocked", 2, 2, {"11"},
       {Rect2(-32, -32, 4 * 32, 32), Rect2(-32, 0, 32, 32), Rect2(64, 0, 32, 32), Rect2(-32, 32, 4 * 32, 32),
        Rect2(-32, 64, 4 * 32, 32)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = interior::wall_rects(c.w, c.h, c.walk);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].position, c.want[i].position);
      EXPECT_EQ(got[i].size, c.want[i].size);
    }
  }
}

TEST(InteriorModel, AnimatedTilesFollowTheClock) {
  std::map<int, interior::Anim> anims;
  anims[4] = {{5, 6}, {100, 300}, 400};
  anims[9] = {{1, 2}, {0, 0}, 1};
  struct Case {
    int value;
    uint64_t clock;
    int want;
  } cases[] = {{5, 0, 5}, {5, 99, 5}, {5, 100, 6}, {5, 399, 6}, {5, 400, 5}, {5, 1350, 6}, {5, 1250, 5},
               {10, 777, 1}, {0, 0, -1}, {-3, 0, -1}, {1, 0, 0}, {3, 50, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " @" + std::to_string(c.clock));
    EXPECT_EQ(interior::tile_of(c.value, anims, c.clock), c.want);
  }
}

TEST(InteriorModel, IdsCellsAndPoints) {
  for (const auto& [id, ok] : std::vector<std::pair<std::string, bool>>{
           {"casa_capital", true}, {"gruta-2", true}, {"", false}, {"../x", false}, {"a/b", false},
           {std::string(64, 'a'), true}, {std::string(65, 'a'), false}, {"a b", false}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(interior::plain_id(id), ok);
  }
  EXPECT_EQ(interior::local_cell(100, 70), (Cell{3, 2}));
  EXPECT_EQ(interior::local_cell(-1, 70), (Cell{-1, 2}));
  EXPECT_EQ(interior::cell_center({0, 0}), engine::Vector2(-16368, -16368));
  const Dict f = engine::parse_json(R"({"door_tile":[10,20],"door_px":[100,3],"exit_tile":[10,21],"object":"fac.casa","village":"v"})").value();
  EXPECT_EQ(interior::door_point(f), engine::Vector2(200, 656));
  EXPECT_EQ(interior::exit_point(f), engine::Vector2(336, 688));
  EXPECT_EQ(interior::door_trigger_size(f), engine::Vector2(48, 32));
  EXPECT_EQ(interior::door_name(f), "Door_v_casa");
  EXPECT_EQ(interior::door_trigger_size(engine::parse_json(R"({"kind":"trapdoor"})").value()), engine::Vector2(32, 32));
  EXPECT_EQ(interior::instance_id("casa", 3, false, true, false), "casa#3");
  EXPECT_EQ(interior::instance_id("casa", 3, false, false, true), "casa#3");
  EXPECT_EQ(interior::instance_id("casa", 3, false, false, false), "");
  EXPECT_EQ(interior::instance_id("gruta", 3, true, true, true), "");
}

TEST(InteriorModel, EveryFloorWithoutAWayOnGetsAnExit) {
  struct Case {
    const char* json;
    std::optional<Cell> want;
    bool fault;
  } cases[] = {
      {R"({"spawn":[2,3]})", Cell{2, 3}, false},                        // a plain interior leaves at its spawn
      {R"({"spawn":[2,3],"door":7})", Cell{2, 3}, false},
      {R"({"spawn":[2,3],"door":{"cell":[3,1]}})", Cell{3, 1}, false},
      {R"({"spawn":[2,3],"dungeon":true,"door":{"cell":[0,0]}})", Cell{0, 0}, false},
      {R"({"spawn":[2,3],"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, false},  // leaves by its stairs
      {R"({"spawn":[2,3],"dungeon":true,"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, false},
      {R"({"spawn":[2,3],"door":{}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{"cell":"x"}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{"cell":[4,1]}})", Cell{2, 3}, true},    // outside the 4 x 4 floor
      {R"({"spawn":[2,3],"door":{"cell":[-1,0]}})", Cell{2, 3}, true},
      {R"({"spawn":[2,3],"door":{},"links":[{"cell":[1,1],"to":"b"}]})", std::nullopt, true},
      {R"({"spawn":[2,3],"dungeon":true})", Cell{2, 3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Dict d = engine::parse_json(c.json).value();
    d["id"] = "f";
    d["size"] = Dict::array({4, 4});
    d["walk"] = Dict::array({"1111"});
    const auto f = interior::parse_floor(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->door, c.want);
    EXPECT_EQ(!f->door_fault.empty(), c.fault) << f->door_fault;
  }
  EXPECT_FALSE(interior::parse_floor(engine::parse_json(R"({"id":"f","size":[2,2]})").value()));
}

// A hero with feet 8 px below its origin and one camera.
class InteriorManagerTest : public VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    put("data/world/interiors/facades.json", R"({"facades":[
{"interior":"casa","interior_spawn":[2,2],"village":"brisa","object":"fac.casa","door_tile":[10,10],"exit_tile":[10,11],"instance":true},
{"interior":"loja","interior_spawn":[1,1],"village":"vau","object":"fac.loja","door_tile":[20,10],"exit_tile":[20,11]}]})");
    put("data/world/tiles/caves.json", R"({"caves":[{"id":"gruta","entrance":[30,10]},{"id":"torta","entrance":[1]}]})");
    put("data/world/interiors/casa.json", R"({"id":"casa","size":[6,5],"spawn":[2,4],"atlas":"a.png","atlas_columns":4,
"walk":["000000","111111","111111","111111","111111"],"door":{"cell":[2,4]},
"layers":[{"cells":[[1,2,0,6]]},{"name":"Teto","above":true,"cells":[[1]]}],"anims":{"5":{"frames":[1,2],"ms":[100,100]}},
"links":[{"cell":[5,1],"to":"casa2","to_cell":[5,1],"kind":"stairs_up"}],
"npcs":[{"cell":[3,2],"role":"ferreiro","kind":"principal","facing":"west"},{"cell":[1,3]}]})");
    put("data/world/interiors/casa2.json", R"({"id":"casa2","size":[8,8],"spawn":[5,1],"walk":["11111111"],"door":{},
"links":[{"cell":[5,1],"to":"casa","to_cell":[5,1],"kind":"stairs_down"}]})");
    put("data/world/interiors/loja.json", R"({"id":"loja","size":[4,4],"spawn":[1,3],"walk":["1111","1111","1111","1111"]})");
    put("data/world/interiors/gruta.json", R"({"id":"gruta","size":[10,10],"spawn":[1,1],"dungeon":true,"walk":["1"],
"door":{"cell":[1,1]},"links":[{"cell":[4,4],"to":"gruta","to_cell":[4,4],"kind":"hole"},{"cell":[6,6],"to":"x","kind":"rope"}]})");
    engine::Image atlas(64, 16, 0xff0000ff);
    put_png("a.png", atlas);
    auto* world = tree.get_root()->get_node("World");
    world->remove_child(host->player);
    hero = world->add_child<test::BareHeroOf<engine::CharacterBody2D>>();
    hero->set_collision_layer(1);
    auto* feet = hero->add_child<engine::CollisionShape2D>("Feet");
    feet->set_position({0, 8});
    feet->set_rect_size({16, 8});
    cam = hero->add_child<engine::Camera2D>("Camera");
    cam->set_limit_left(-5);
    cam->set_limit_right(5000);
    host->player = hero;
    hero->set_global_position({100, 100});
    host->interiors->free();
    mgr = host->add_child<InteriorManager>();
    host->interiors = mgr;
    mgr->exterior_visible = [this](bool on) { exterior.push_back(on); };
    mgr->setup(host);
    mgr->interior_entered.connect([this](std::string i, std::string f, std::string n) { events.push_back("in " + i + " " + f + " " + n); });
    mgr->interior_exited.connect([this](std::string i) { events.push_back("out " + i); });
    mgr->interior_enter.connect([this](std::string i, Cell c) { events.push_back("enter " + i + " " + std::to_string(c.x) + "," + std::to_string(c.y)); });
    mgr->cave_enter_request.connect([this](std::string i) { events.push_back("cave " + i); });
    mgr->interior_exit_request.connect([this](std::string i) { events.push_back("exit? " + i); });
    mgr->interior_stairs_request.connect([this](std::string i, std::string to, Cell c) {
      events.push_back("stairs? " + i + " " + to + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    });
    mgr->chest_open_request.connect([this](Cell c) { events.push_back("chest " + std::to_string(c.x) + "," + std::to_string(c.y)); });
    step();
  }
  // Puts the hero's feet on a point and lets the triggers report.
  void walk_to(engine::Vector2 feet) {
    hero->set_global_position(feet - engine::Vector2(0, 8));
    step(2, 1.0 / 30);
  }
  void walk_to_cell(Cell c) { walk_to(interior::cell_center(c)); }
  engine::Node* trigger(const std::string& name) { return host->get_node_or_null(name); }
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::CharacterBody2D* hero = nullptr;
  engine::Camera2D* cam = nullptr;
  InteriorManager* mgr = nullptr;
  std::vector<std::string> events;
  std::vector<bool> exterior;
};

TEST_F(InteriorManagerTest, DoorsAndCaveMouthsStandOutside) {
  auto* door = dynamic_cast<InteriorTrigger*>(trigger("Door_brisa_casa"));
  ASSERT_TRUE(door);
  EXPECT_EQ(door->get_global_position(), engine::Vector2(336, 336));
  EXPECT_TRUE(door->is_in_group("facade_doors"));
  EXPECT_EQ(engine::get_str(door->get_meta("facade"), "interior"), "casa");
  auto* mouth = dynamic_cast<InteriorTrigger*>(trigger("CaveMouth_gruta"));
  ASSERT_TRUE(mouth);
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
    auto* other = host->add_child<InteriorManager>();
    other->setup(host);
    EXPECT_EQ(log.count(c.says), 1u) << log.joined();
    EXPECT_EQ(log.count("sem facades.json"), c.text ? 0u : 1u) << log.joined();
    EXPECT_TRUE(other->get_facades().empty());
    other->queue_free();
    step();
  }
}

TEST_F(InteriorManagerTest, EnteringAFacadeBuildsTheFloorAndLeavingRestoresTheEntry) {
  walk_to({336, 336});
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_EQ(mgr->current_floor(), "casa");
  EXPECT_EQ(events, (std::vector<std::string>{"enter casa 2,2", "in casa casa casa#1"}));
  EXPECT_EQ(exterior, std::vector<bool>{false});
  EXPECT_EQ(hero->get_global_position(), interior::cell_center({2, 2}) - engine::Vector2(0, 8));
  EXPECT_EQ(mgr->return_point(), engine::Vector2(336, 368));
  EXPECT_EQ(cam->get_limit_left(), -16384);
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
  EXPECT_TRUE(l0->animated());
  EXPECT_FALSE(teto->animated());
  ASSERT_TRUE(root->get_node_or_null("Walls"));
  // NPCs carry their ids, the facade's village and their metadata.
  auto npcs = mgr->get_npcs();
  ASSERT_EQ(npcs.size(), 2u);
  auto* smith = dynamic_cast<NpcActor*>(npcs[0]);
  ASSERT_TRUE(smith);
  EXPECT_EQ(smith->get_name(), "NPC_ferreiro");
  EXPECT_EQ(smith->npc_id(), "casa:3:2");
  EXPECT_EQ(smith->village(), "brisa");
  EXPECT_TRUE(smith->is_main());
  EXPECT_EQ(smith->facing(), "left");
  EXPECT_EQ(smith->get_global_position(), interior::cell_center({3, 2}) + engine::Vector2(0, 10));
  EXPECT_EQ(npcs[1]->get_name(), "NPC_npc");
  EXPECT_EQ(mgr->current(), engine::Vector2());  // local mode

  // Upstairs and back, then out through the door.
  walk_to_cell({5, 1});
  EXPECT_EQ(mgr->current_floor(), "casa2");
  EXPECT_EQ(cam->get_limit_right(), -16384 + 8 * 32);
  EXPECT_EQ(mgr->get_npcs().size(), 0u);
  walk_to_cell({5, 1});  // still on the arrival cell
  EXPECT_EQ(mgr->current_floor(), "casa2");
  walk_to_cell({5, 3});
  walk_to_cell({5, 1});
  EXPECT_EQ(mgr->current_floor(), "casa");
  EXPECT_EQ(mgr->instance_id(), "casa#1");
  walk_to_cell({2, 4});
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(336, 368));
  EXPECT_EQ(cam->get_limit_left(), -5);
  EXPECT_EQ(cam->get_limit_right(), 5000);
  EXPECT_EQ(exterior, (std::vector<bool>{false, true}));
  EXPECT_EQ(events.back(), "out casa");
  step();
  EXPECT_FALSE(host->get_node_or_null("Interiors/Interior_casa"));
}

TEST_F(InteriorManagerTest, APlainInteriorLeavesAtItsSpawnOnceSteppedOff) {
  mgr->enter_interior("loja", {1, 3});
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
  mgr->_on_facade_door(mgr->get_facades()[0]);
  walk_to({976, 368});
  EXPECT_TRUE(events.empty());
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
  ASSERT_TRUE(mgr->enter_interior("casa", {2, 2}, mgr->last_facade));
  EXPECT_EQ(mgr->current(), interior::INTERIOR_ORIGIN);
  EXPECT_EQ(map_offset_current(tree), interior::INTERIOR_ORIGIN);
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
  EXPECT_EQ(mgr->instance_id(), "");
  EXPECT_EQ(mgr->get_npcs().size(), 0u);
  auto* npc_village = host->get_node_or_null("Interiors/LinkMarker_hole");
  EXPECT_TRUE(npc_village);
  EXPECT_TRUE(host->get_node_or_null("Interiors/LinkMarker_rope"));
  auto* exit = dynamic_cast<InteriorTrigger*>(host->get_node_or_null("Interiors/ExitDoor"));
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->size, engine::Vector2(96, 48));
  events.clear();
  walk_to_cell({3, 3});
  walk_to_cell({4, 4});
  walk_to_cell({1, 1});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mgr->current_floor(), "gruta");
  mgr->set_chests(engine::parse_json(R"([{"cell":[3,3],"table":"t1"},{"table":"t2"},7])").value());
  ASSERT_EQ(mgr->chests().size(), 2u);
  ASSERT_TRUE(mgr->chests().count({0, 0}));
  EXPECT_EQ(mgr->chests().at({0, 0})->table(), "t2");
  CaveChest* c33 = mgr->chests().at({3, 3}).get();
  c33->open_requested.emit(Cell{3, 3});
  EXPECT_EQ(events.back(), "chest 3,3");
  mgr->mark_chest_opened({3, 3});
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
    Cell exit;
    size_t warnings;
  } cases[] = {{"loja", {1, 3}, 0}, {"poco", {1, 2}, 1}, {"sotao", {2, 1}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    engine::LogCapture log;
    for (int entry = 0; entry < 2; ++entry) {
      ASSERT_TRUE(mgr->enter_interior(c.floor));
      auto* exit = dynamic_cast<InteriorTrigger*>(host->get_node_or_null("Interiors/ExitDoor"));
      ASSERT_TRUE(exit);
      EXPECT_EQ(exit->get_global_position(), interior::cell_center(c.exit));
      mgr->exit_interior();
      step();
    }
    EXPECT_EQ(log.count(std::string("[InteriorManager] ") + c.floor + ":"), c.warnings) << log.joined();
  }
}

TEST_F(InteriorManagerTest, InstancesCountEveryEntryOfTheRun) {
  ASSERT_TRUE(mgr->enter_interior("loja"));
  mgr->exit_interior();
  ASSERT_TRUE(mgr->enter_interior("gruta"));
  mgr->exit_interior();
  ASSERT_TRUE(mgr->enter_interior("casa", interior::NO_CELL, mgr->get_facades()[0]));
  EXPECT_EQ(mgr->instance_id(), "casa#3");
  EXPECT_FALSE(mgr->enter_interior("loja")) << "never two floors";
}

TEST_F(InteriorManagerTest, MissingFloorsAndAtlasesWarn) {
  engine::LogCapture log;
  EXPECT_FALSE(mgr->enter_interior("nada"));
  EXPECT_FALSE(mgr->enter_interior("../casa"));
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(100, 100));
  EXPECT_TRUE(log.contains("[InteriorManager] interior nada não encontrado"));
  ASSERT_TRUE(mgr->enter_interior("loja"));
  EXPECT_TRUE(log.contains("[InteriorManager] atlas de loja não carregou"));
  EXPECT_TRUE(mgr->floor_root()->get_node_or_null("Walls"));
  EXPECT_FALSE(mgr->floor_root()->get_node_or_null("Backdrop"));
  mgr->change_floor("nada", {0, 0});
  EXPECT_EQ(mgr->current_floor(), "loja");
}

TEST(InteriorBridgeModel, ErrorTextsCasesAndCells) {
  for (const auto& [reason, text] : std::vector<std::pair<std::string, std::string>>{
           {"too_far", "Chegue mais perto da porta."},
           {"not_found", "Esse lugar não existe."},
           {"wrong_map", "Você não pode fazer isso aqui."},
           {"no_exit", "Não há saída por aqui."},
           {"already_opened", "Você já abriu este baú."},
           {"full", "Não foi possível entrar (full)."},
           {"[b]x", "Não foi possível entrar ([b]x)."}}) {
    SCOPED_TRACE(reason);
    EXPECT_EQ(interior_bridge::error_text(reason), text);
  }
  using interior_bridge::StateCase;
  struct Case {
    bool pending, inside, dungeon;
    const char *current, *interior;
    StateCase want;
  } cases[] = {{true, true, true, "a", "b", StateCase::PendingFloor},   {true, false, false, "", "a", StateCase::Enter},
               {false, true, true, "a", "b", StateCase::DungeonLevel}, {false, true, true, "a", "a", StateCase::Enter},
               {false, true, false, "a", "b", StateCase::Enter},       {false, false, true, "", "a", StateCase::Enter}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current) + ">" + c.interior);
    EXPECT_EQ(interior_bridge::state_case(c.pending, c.inside, c.dungeon, c.current, c.interior), c.want);
  }
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"x":100,"y":70})").value()), (Cell{3, 2}));
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"x":-1,"y":70})").value()), (Cell{-1, 2}));
  EXPECT_EQ(interior_bridge::arrival_cell(engine::parse_json(R"({"y":"7"})").value()), (Cell{0, 0}));
  EXPECT_EQ(interior_bridge::log_cut(std::string(400, 'a') + "\n").size(), 300u);
  EXPECT_EQ(interior_bridge::log_cut("a\nb\x01" "c"), "abc");
}

class RecordingNet : public NetworkClient {
 public:
  RecordingNet() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(msg.dump()); }
  std::vector<std::string> sent;
};

class InteriorBridgeTest : public InteriorManagerTest {
 protected:
  void SetUp() override {
    InteriorManagerTest::SetUp();
    bridge = tree.get_root()->get_node("World")->add_child<InteriorBridge>();
    bridge->start(host);
    step();
  }
  void TearDown() override {
    bridge->free();  // before the network client goes
    InteriorManagerTest::TearDown();
  }
  void state(const char* json) {
    net.interior_state_received.emit(engine::parse_json(json).value());
    step(8, 0.05);  // the decoration follows 0.3 s later
  }
  void press(engine::InputEvent e) {
    bridge->_unhandled_input(e);
    consumed = e.handled;
  }
  RecordingNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  InteriorBridge* bridge = nullptr;
  bool consumed = false;
};

TEST_F(InteriorBridgeTest, RequestsBecomeMessagesAndStatesMoveTheHero) {
  ASSERT_TRUE(bridge->connected());
  EXPECT_FALSE(mgr->auto_enter());
  EXPECT_TRUE(InteriorBridge::server_mode(host));
  walk_to({336, 336});
  walk_to({336, 300});
  walk_to({336, 336});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"enter_interior","village":"brisa","interior":"casa"})"})
      << "a second touch while the first is unanswered sends nothing";
  EXPECT_FALSE(mgr->is_inside());
  state(R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1","shop":true},{"cell":[1,3],"id":"n2"},5,{"cell":[1]}]})");
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_FALSE(bridge->enter_pending());
  EXPECT_EQ(hero->get_global_position(), mgr->place_in_cell({3, 2}));
  EXPECT_EQ(mgr->return_point(), engine::Vector2(336, 368)) << "the facade's exit";
  auto npcs = mgr->get_npcs();
  ASSERT_EQ(npcs.size(), 2u);
  EXPECT_EQ(npcs[0]->get_meta("npc_id"), Dict("n1"));
  EXPECT_EQ(npcs[0]->get_meta("shop"), Dict(true));
  EXPECT_TRUE(npcs[0]->get_node_or_null("ShopIcon"));
  EXPECT_EQ(npcs[1]->get_meta("shop"), Dict(false));
  EXPECT_FALSE(npcs[1]->get_node_or_null("ShopIcon"));
  // Stairs: the pending floor wins over what the state names.
  net.sent.clear();
  walk_to_cell({4, 3});
  walk_to_cell({5, 1});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"interior_stairs","to":"casa2"})"});
  state(R"({"interior":"whatever","x":170,"y":40})");
  EXPECT_EQ(mgr->current_floor(), "casa2");
  EXPECT_EQ(hero->get_global_position(), mgr->place_in_cell({5, 1}));
  net.interior_exit_received.emit(Dict::object());
  EXPECT_FALSE(mgr->is_inside());
  EXPECT_EQ(hero->get_global_position(), engine::Vector2(336, 368));
}

// The server repeats the interior's state (each floor change, each
// reconnect): the vendor keeps one cart, and a later state that no longer
// calls it a shop keeps the cart it had rather than adding another.
TEST_F(InteriorBridgeTest, RepeatedStatesKeepOneShopIconPerVendor) {
  walk_to({336, 336});
  const char* shop = R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1","shop":true}]})";
  const char* plain = R"({"type":"interior_state","interior":"casa","x":100,"y":70,"npcs":[{"cell":[3,2],"id":"n1"}]})";
  for (const char* json : {shop, shop, plain, shop}) {
    state(json);
    auto npcs = mgr->get_npcs();
    ASSERT_FALSE(npcs.empty());
    int carts = 0;
    for (engine::Node* c : npcs[0]->get_children())
      if (auto* l = dynamic_cast<engine::Label*>(c); l && l->get_text() == interior_bridge::ICON_SHOP) ++carts;
    EXPECT_EQ(carts, 1) << json;
  }
}

TEST_F(InteriorBridgeTest, CavesLevelsChestsAndRefusals) {
  net.sent.clear();
  clock.advance_msec(5000);
  walk_to({976, 368});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"enter_cave","id":"gruta"})"});
  state(R"({"interior":"gruta","x":40,"y":40,"dungeon":true,"chests":[{"cell":[3,3],"table":"t"}]})");
  ASSERT_TRUE(mgr->is_inside());
  EXPECT_EQ(mgr->return_point(), engine::Vector2(976, 368) - engine::Vector2(0, 8)) << "where the hero stood";
  ASSERT_EQ(mgr->chests().size(), 1u);
  state(R"({"interior":"gruta","x":40,"y":40,"dungeon":true,"chests":[{"cell":[4,4]},{"cell":[5,5]}]})");
  EXPECT_EQ(mgr->chests().size(), 2u) << "a refresh of the same floor replaces the chests";
  net.sent.clear();
  mgr->chests().at({4, 4})->open_requested.emit(Cell{4, 4});
  EXPECT_EQ(net.sent, std::vector<std::string>{R"({"type":"open_chest","cell":[4,4]})"});
  net.chest_opened.emit(ChestCell{4, 4}, "t");
  EXPECT_TRUE(mgr->chests().at({4, 4})->opened());
  clock.advance_msec(5000);
  net.chest_opened.emit(ChestCell{9, 9}, "t");
  clock.advance_msec(5000);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "Baú aberto."), 2) << "even for a cell without a chest";
  net.interior_error_received.emit("already_opened");
  EXPECT_EQ(notices.back(), "Você já abriu este baú.");
}

TEST_F(InteriorBridgeTest, PendingRequestsEndWithoutAnAnswer) {
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"an error", [this] { net.interior_error_received.emit("too_far"); }},
      {"five seconds", [this] { step(110, 0.05); }},
      {"a dropped connection", [this] { net.disconnected.emit(); }},
      {"a resumed session", [this] { net.world_rejoined.emit(Dict::object()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bridge->on_enter_request("casa", {0, 0});
    ASSERT_TRUE(bridge->enter_pending());
    c.end();
    EXPECT_FALSE(bridge->enter_pending());
  }
  bridge->on_enter_request("nowhere", {0, 0});
  EXPECT_FALSE(bridge->enter_pending()) << "no facade: nothing sent";
}

TEST_F(InteriorBridgeTest, FAndClicksOpenTheNearestShop) {
  mgr->enter_interior("casa", {1, 1});
  auto npcs = mgr->get_npcs();
  for (auto* n : npcs) n->set_meta("shop", true);
  npcs[0]->set_meta("npc_id", "smith");
  npcs[1]->set_meta("npc_id", "other");
  auto* a = static_cast<engine::Node2D*>(npcs[0]);
  auto* b = static_cast<engine::Node2D*>(npcs[1]);
  a->set_global_position(hero->get_global_position() + engine::Vector2(60, 0));
  b->set_global_position(hero->get_global_position() + engine::Vector2(0, 40));
  services.opened.clear();
  press(engine::InputEvent::key('f', true));
  EXPECT_TRUE(consumed);
  EXPECT_EQ(services.opened, std::vector<std::string>{"shop other"});
  b->set_global_position(hero->get_global_position() + engine::Vector2(0, 95));
  a->set_global_position(hero->get_global_position() + engine::Vector2(91, 0));
  press(engine::InputEvent::key('f', true));
  EXPECT_FALSE(consumed) << "nobody within 90 px: F passes on";
  // A click 20 px from a vendor 100 px away.
  a->set_global_position(hero->get_global_position() + engine::Vector2(100, 0));
  const engine::Vector2 at = a->get_global_position() + engine::Vector2(20, 0);
  services.opened.clear();
  clock.advance_msec(5000);
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x, at.y));
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(notices.back(), "Chegue mais perto do vendedor.");
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x + 40, at.y));
  EXPECT_FALSE(consumed);
}

TEST(DoorPromptModel, TitlesAndTexts) {
  EXPECT_EQ(door_prompt::title(engine::parse_json(R"({"title":"Casa da Praça"})").value(), "x"), "Casa da Praça");
  EXPECT_EQ(door_prompt::title(Dict::object(), "casa_velha"), "Casa Velha");
  EXPECT_EQ(door_prompt::title(Dict::object(), "loja"), "Loja");
  EXPECT_EQ(door_prompt::text("Loja", false), "[F] Entrar  Loja");
  EXPECT_EQ(door_prompt::text("Loja", true), "Toque Entrar  Loja");
}

class DoorPromptTest : public InteriorManagerTest {
 protected:
  void SetUp() override {
    InteriorManagerTest::SetUp();
    prompt = tree.get_root()->get_node("World")->add_child<DoorPrompt>();
    step();
  }
  DoorPrompt* prompt = nullptr;
};

TEST_F(DoorPromptTest, OffersTheNearestDoorStrictlyInRangeAndEntersOnF) {
  const engine::Vector2 door(336, 336);
  struct Case {
    float dx;
    bool offered;
  } cases[] = {{84, false}, {83, true}, {0, true}, {200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    hero->set_global_position(door + engine::Vector2(c.dx, 0));
    prompt->refresh();
    EXPECT_EQ(prompt->door() != nullptr, c.offered);
    EXPECT_EQ(prompt->label()->is_visible(), c.offered);
  }
  hero->set_global_position(door + engine::Vector2(0, 83));
  prompt->refresh();
  ASSERT_TRUE(prompt->door());
  EXPECT_EQ(prompt->label()->get_text(), "[F] Entrar  Casa");
  EXPECT_EQ(actions.calls.back(), "Entrar Casa");
  auto f = engine::InputEvent::key('f', true);
  prompt->_unhandled_input(f);
  EXPECT_TRUE(f.handled);
  step();
  EXPECT_TRUE(mgr->is_inside());
  prompt->refresh();
  EXPECT_FALSE(prompt->door()) << "nothing while inside";
  EXPECT_EQ(actions.calls.back(), "clear");
  auto again = engine::InputEvent::key('f', true);
  prompt->_unhandled_input(again);
  EXPECT_FALSE(again.handled);
}

TEST(MapOffset, ZeroWithoutALoader) {
  engine::SceneTree tree;
  EXPECT_EQ(map_offset_current(tree), engine::Vector2());
}

}  // namespace
}  // namespace client::test
