/*
 * Builds a small world around a real WorldLoader for the tests that derive from it. SetUp writes
 * the demo files first and then points the virtual file system at that folder; enter adds the
 * world, the hero and the loader to the tree; run and settle move time on. SetUp has to come
 * before enter, since the loader reads through the virtual file system.
 */
#include "demo_loader_fixture.h"

#include "client/world/ground/world_loader.h"
#include "engine/io/vfs.h"
#include "engine/render/tile_layer.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"

namespace client::test {

DemoLoaderFixture::DemoLoaderFixture() = default;
DemoLoaderFixture::~DemoLoaderFixture() = default;

void DemoLoaderFixture::SetUp() {
  WorldDataFixture::SetUp();
  ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
  engine::vfs::init(tmp.path());
}
WorldLoader* DemoLoaderFixture::enter() {
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  world->set_y_sort_enabled(true);  // as the world scene: the objects root
  player = world->add_child<engine::Node2D>("Player");
  auto* l = world->add_child<WorldLoader>();
  l->hero = player;
  l->adaptive_view = false;
  l->debug_overlay = debug_overlay;
  return l;
}
void DemoLoaderFixture::run(int frames) {
  for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
}
// Checks the three queues together and steps one frame between checks; a single empty queue is not
// enough, as work may still wait in another.
void DemoLoaderFixture::settle(WorldLoader* l) {
  engine::test::step_until(
      [&] { return l->planner().queue().empty() && l->step_runner().jobs().empty() && l->decor_queue_size() == 0; },
      [&] { run(1); });
}

// A null body gives an empty list, so a caller may pass the result of a lookup that found nothing.
// Children of other types are left out.
std::vector<std::string> tile_layers_of(engine::Node* body) {
  std::vector<std::string> out;
  if (!body) return out;
  for (engine::Node* c : body->get_children())
    if (dynamic_cast<engine::TileLayer*>(c)) out.push_back(std::string(c->get_name()));
  return out;
}

}  // namespace client::test
