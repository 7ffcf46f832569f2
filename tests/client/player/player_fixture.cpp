/*
 * Puts a hero into a small tree beside a fake world, with a network client whose in-memory link
 * records what it sends. Keys go through the global input map, steps() moves the fake clock, the
 * network and the tree together, and moves() reads the result back from the link. The order
 * counts: open_link() comes before any node is added, and TearDown() takes the tree down before
 * the client.
 */
#include "player_fixture.h"

#include <algorithm>

// The fixture's bodies, compiled once for the folder's test units.
namespace client::test {

FakeWalkability::FakeWalkability() : engine::Node("WorldLoader") { add_to_group(GROUP); }
FakeWalkability::~FakeWalkability() = default;
bool FakeInteriors::is_inside() const { return inside; }
bool FakeInteriors::auto_enter() const { return auto_enter_on; }
Vector2 FakeInteriors::current() const { return offset; }
bool FakeWalkability::can_walk_world(Vector2 p) {
  ++asked;
  return walkable(p);
}
void FakeWalkability::notify_teleport(Vector2 p) { teleports.push_back(p); }
const InteriorState* FakeWalkability::interiors() const { return interior; }
void PlayerFixture::open_link() {
  engine::input_map().release_all();
  InputActions::register_game_table();
  net = std::make_unique<NetworkClient>(NetConfig{});
  // The factory keeps its own handle on the transport and gives the client a proxy, so the test
  // can inject and read lines. It has to run during connect_to_server(), since link is used right
  // after.
  net->set_transport_factory([this](const std::string&, int) {
    link = std::make_shared<engine::test::FakeTransport>(false);
    return engine::test::FakeTransport::proxy(link);
  });
  net->connect_to_server("127.0.0.1", 7777);
  link->set_status(engine::net::TransportStatus::Connected);
  net->tick(0.0);
  net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(net.get());
  tree = std::make_unique<engine::SceneTree>();
}
void PlayerFixture::SetUp() {
  open_link();
  auto* scene = tree->get_root()->add_child<engine::Node2D>("World");
  world = scene->add_child<FakeWalkability>();
  hero = scene->add_child<Player>();
  hero->set_position({1000, 1000});
  tree->step(0.0);
  // Whatever building the scene sent is skipped, so new_moves() starts with the test's own
  // actions.
  sent_from = moves().size();
}
void PlayerFixture::TearDown() {
  engine::input_map().release_all();
  tree.reset();
  net_guard.reset();
  net.reset();
}
void PlayerFixture::steps(int n) {
  for (int i = 0; i < n; ++i) {
    clock.advance_usec(16'667);
    net->tick(0.0);
    tree->step(DT);
  }
}
void PlayerFixture::press(const char* action, float strength) { engine::input_map().action_press(action, strength, "test"); }
void PlayerFixture::release(const char* action) { engine::input_map().action_release(action, "test"); }
void PlayerFixture::feed(const std::string& line) {
  link->inject(line + "\n");
  net->tick(0.0);
}
std::vector<Dict> PlayerFixture::moves() {
  std::vector<Dict> out;
  for (const Dict& m : link->sent_json())
    if (engine::get_str(m, "type") == "player_move") out.push_back(m);
  return out;
}
std::vector<Dict> PlayerFixture::new_moves() {
  auto all = moves();
  // min() keeps the start inside the list if it is shorter than the last count.
  std::vector<Dict> out(all.begin() + static_cast<long>(std::min(sent_from, all.size())), all.end());
  sent_from = all.size();
  return out;
}

PlayerFixture::PlayerFixture() = default;
PlayerFixture::~PlayerFixture() = default;

}  // namespace client::test
