/*
 * Builds the world shared by the interior tests: floor files on disk, a hero with feet and camera,
 * and an interior manager whose signals are written to a list of strings. Each SetUp runs its base
 * first, because the manager needs the village host and the bridge and prompt need the manager.
 * InteriorBridgeTest adds the server side over a client that records messages, and DoorPromptTest
 * adds only the prompt. Tests then drive everything through walk_to, state and press.
 */
#include "interior_fixture.h"

#include "client/world/places/door_prompt.h"
#include "client/world/places/interior_bridge.h"
#include "engine/io/image.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"

namespace client::test {

using interior::Cell;

InteriorManagerTest::InteriorManagerTest() = default;
InteriorManagerTest::~InteriorManagerTest() = default;

void InteriorManagerTest::SetUp() {
  VillagePlacesTest::SetUp();
  // The files are written before the manager is set up below, since setup reads the facades and
  // caves. The casa facade spawns at [2,2] while the floor file says [2,4], which lets a test tell
  // the two apart.
  put("data/world/interiors/facades.json", R"({"facades":[
{"interior":"casa","interior_spawn":[2,2],"village":"brisa","object":"fac.casa","door_tile":[10,10],"exit_tile":[10,11],"instance":true},
{"interior":"loja","interior_spawn":[1,1],"village":"vau","object":"fac.loja","door_tile":[20,10],"exit_tile":[20,11]}]})");
  // The torta entrance has one number instead of two, to check that such a cave gets no mouth.
  put("data/world/tiles/caves.json", R"({"caves":[{"id":"gruta","entrance":[30,10]},{"id":"torta","entrance":[1]}]})");
  put("data/world/interiors/casa.json", R"({"id":"casa","size":[6,5],"spawn":[2,4],"atlas":"a.png","atlas_columns":4,
"walk":["000000","111111","111111","111111","111111"],"door":{"cell":[2,4]},
"layers":[{"cells":[[1,2,0,6]]},{"name":"Teto","above":true,"cells":[[1]]}],"anims":{"5":{"frames":[1,2],"ms":[100,100]}},
"links":[{"cell":[5,1],"to":"casa2","to_cell":[5,1],"kind":"stairs_up"}],
"npcs":[{"cell":[3,2],"role":"ferreiro","kind":"principal","facing":"west"},{"cell":[1,3]}]})");
  // The door record has no cell, and the stairs back lie on the arrival cell (5,1), so arriving
  // must not trigger them.
  put("data/world/interiors/casa2.json", R"({"id":"casa2","size":[8,8],"spawn":[5,1],"walk":["11111111"],"door":{},
"links":[{"cell":[5,1],"to":"casa","to_cell":[5,1],"kind":"stairs_down"}]})");
  put("data/world/interiors/loja.json", R"({"id":"loja","size":[4,4],"spawn":[1,3],"walk":["1111","1111","1111","1111"]})");
  // The first link leads back to the same floor and the second has no to_cell; the door shares its
  // cell with the spawn.
  put("data/world/interiors/gruta.json", R"({"id":"gruta","size":[10,10],"spawn":[1,1],"dungeon":true,"walk":["1"],
"door":{"cell":[1,1]},"links":[{"cell":[4,4],"to":"gruta","to_cell":[4,4],"kind":"hole"},{"cell":[6,6],"to":"x","kind":"rope"}]})");
  engine::Image atlas(64, 16, 0xff0000ff);
  put_png("a.png", atlas);
  auto* world = tree.get_root()->get_node("World");
  // The host's player is replaced by a body with a collision shape at its feet.
  world->remove_child(host->player);
  hero = world->add_child<test::BareHeroOf<engine::CharacterBody2D>>();
  hero->set_collision_layer(1);
  auto* feet = hero->add_child<engine::CollisionShape2D>("Feet");
  feet->set_position({0, 8});
  feet->set_rect_size({16, 8});
  cam = hero->add_child<engine::Camera2D>("Camera");
  // Unusual limits make it visible whether leaving an interior restores the camera.
  cam->set_limit_left(-5);
  cam->set_limit_right(5000);
  host->player = hero;
  hero->set_global_position({100, 100});
  // The base fixture's manager is freed and replaced, so that the host and the tests use the same
  // one.
  host->interiors->free();
  mgr = host->add_child<InteriorManager>();
  host->interiors = mgr;
  // The callback and the signal handlers only record, which lets tests compare both the content
  // and the order of events.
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
void InteriorManagerTest::walk_to(engine::Vector2 feet) {
  // Feet at (336,336) put the origin at (336,328). Setting the position alone reports nothing; the
  // two steps let the triggers notice the hero.
  hero->set_global_position(feet - engine::Vector2(0, 8));
  step(2, 1.0 / 30);
}
void InteriorManagerTest::walk_to_cell(Cell c) { walk_to(interior::cell_center(c)); }
engine::Node* InteriorManagerTest::trigger(const std::string& name) { return host->get_node_or_null(name); }

InteriorNet::InteriorNet() : NetworkClient(NetConfig{}) {}
InteriorNet::~InteriorNet() = default;
// Messages are stored as text instead of being sent, so the tests need no server.
void InteriorNet::_send(engine::Dict msg) { sent.push_back(msg.dump()); }

InteriorBridgeTest::InteriorBridgeTest() = default;
InteriorBridgeTest::~InteriorBridgeTest() = default;
void InteriorBridgeTest::SetUp() {
  InteriorManagerTest::SetUp();
  bridge = tree.get_root()->get_node("World")->add_child<InteriorBridge>();
  // From here the manager no longer enters by itself; doors become requests to the server.
  bridge->start(host);
  step();
}
void InteriorBridgeTest::TearDown() {
  // The client is a member of this class and is destroyed before the base fixture's members, so a
  // bridge left in the tree would outlive it.
  bridge->free();  // before the network client goes
  InteriorManagerTest::TearDown();
}
void InteriorBridgeTest::state(const char* json) {
  net.interior_state_received.emit(engine::parse_json(json).value());
  // Eight steps of 0.05 s give 0.4 s.
  step(8, 0.05);  // the decoration follows 0.3 s later
}
void InteriorBridgeTest::press(engine::InputEvent e) {
  bridge->_unhandled_input(e);
  // The event is a local copy, so its handled flag is kept for the test to read.
  consumed = e.handled;
}

void DoorPromptTest::SetUp() {
  InteriorManagerTest::SetUp();
  prompt = tree.get_root()->get_node("World")->add_child<DoorPrompt>();
  step();
}

}  // namespace client::test
