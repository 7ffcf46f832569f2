/*
 * Checks that a world loader given add_village_places creates the places' nodes as its own
 * children in a fixed order, and that standing pieces handed to it end up beside it in the World
 * node. The fixture writes a demo world into a temporary folder and mounts it, then enter builds
 * the scene and run steps it at 60 frames a second. The same test then rebuilds the scene with
 * interiors disabled and expects no places.
 */
#include "client/world/places/village_places.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "client/world/ground/world_loader.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

// The demo world with a loader that stands its village places, as the
// world scene's does.
class VillagePlacesLoaderTest : public test::WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    engine::vfs::init(tmp.path());
  }
  WorldLoader* enter() {
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    world->set_y_sort_enabled(true);  // as the world scene: the objects root
    player = world->add_child<engine::Node2D>("Player");
    auto made = std::make_unique<WorldLoader>();
    made->hero = player;
    made->adaptive_view = false;
    made->make_places = add_village_places;  // before it enters the tree
    return world->add_child(std::move(made));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
  }
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
};

TEST_F(VillagePlacesLoaderTest, ThePlacesAreCreatedAndTheirStandingPiecesJoinTheWorldScene) {
  WorldLoader* l = enter();
  run(2);
  const char* places[] = {"TownSigns", "CityServices", "CraftStations"};
  for (size_t i = 0; i < std::size(places); ++i) {
    SCOPED_TRACE(places[i]);
    ASSERT_NE(l->get_node_or_null(places[i]), nullptr);
    // The first place has no predecessor, so comparing starts at the second.
    if (i) EXPECT_LT(l->get_node_or_null(places[i - 1])->get_index(), l->get_node_or_null(places[i])->get_index()) << "in this order";
  }
  auto holder = std::make_unique<engine::Node2D>("Banca");
  // The loader defers the insertion: the holder is absent right after the call and found one frame
  // later, already in the exterior group.
  l->_add_holder(std::move(holder));
  engine::Node* world = l->get_parent();
  EXPECT_EQ(world->get_node_or_null("Banca"), nullptr) << "after the current work";
  run(1);
  engine::Node* placed = world->get_node_or_null("Banca");
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->is_in_group("world_exterior"));
  // Behind their switch.
  if (engine::Node* old = tree.get_root()->get_node_or_null("World")) old->queue_free();
  // queue_free acts during a step, so this frame clears the old World before another takes its
  // name. From here l, player and placed point to freed nodes.
  run(1);
  auto* again = tree.get_root()->add_child<engine::Node2D>("World");
  auto made = std::make_unique<WorldLoader>();
  made->make_places = add_village_places;
  // make_places is still set, so the missing node is owed to this switch alone.
  made->interiors_enabled = false;
  auto* off = again->add_child(std::move(made));
  run(2);
  EXPECT_EQ(off->get_node_or_null("TownSigns"), nullptr);
}

}  // namespace
}  // namespace client
