/*
 * Builds a new world for each test and lets the test drive it through frames, spawns and
 * dispatched messages. The scene tree owns the hero and the manager, so the fixture keeps only
 * plain pointers to them.
 */
#include "remote_manager_fixture.h"

#include <memory>

#include "client/util/frame_budget.h"
#include "client/world/actors/guild_plate.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/deferred.h"
#include "engine/io/dict.h"
#include "tests/support/bare_hero.h"

namespace client::test {

engine::Vector2 FixedOffset::current() const { return at; }

RemoteManagerTest::RemoteManagerTest() = default;
RemoteManagerTest::~RemoteManagerTest() = default;

void RemoteManagerTest::SetUp() {
  budget = engine::services::add(tree, std::make_unique<FrameBudget>());
  budget->set_frame_source([this] { return frame_no; });
  auto world = std::make_unique<engine::Node2D>("World");
  hero = world->add_child<test::BareHero>();
  mgr = world->add_child<RemotePlayerManager>();
  tree.change_scene_to_node(std::move(world));
  // A step of zero length settles the new scene without moving the clock or the frame count.
  tree.step(0);
}
// Runs before the fixture's members are destroyed, so no deferred call is left to reach them.
void RemoteManagerTest::TearDown() { engine::clear_deferred(); }
void RemoteManagerTest::frame(double dt) {
  // The count rises before the step, so the budget already sees a new frame while the tree runs.
  ++frame_no;
  clock.advance_usec(uint64_t(dt * 1e6));
  tree.step(dt);
}
void RemoteManagerTest::spawn(const char* user, float x, float y, const char* klass) {
  mgr->_on_spawn(user, std::string("Char ") + user, x, y, klass, 10);
}
void RemoteManagerTest::send(const char* type, const char* body) { net.dispatch(type, engine::Dict::parse(body)); }
std::vector<std::string> RemoteManagerTest::live() const {
  std::vector<std::string> out;
  for (auto* e : mgr->get_all()) out.push_back(e->username);
  return out;
}
GuildPlate* RemoteManagerTest::plate(const char* user) const {
  auto* e = mgr->get_player(user);
  return e ? dynamic_cast<GuildPlate*>(e->get_node_or_null(GuildPlate::NODE_NAME)) : nullptr;
}

}  // namespace client::test
