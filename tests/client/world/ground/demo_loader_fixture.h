#pragma once
// The world loader over the shipped demo capital, written into the test's
// data folder, with a hero node it follows and frames of 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/node_2d.h"
#include "tests/client/world/ground/world_fixture.h"

namespace client {

class WorldLoader;

namespace test {

class DemoLoaderFixture : public WorldDataFixture {
 protected:
  DemoLoaderFixture();
  ~DemoLoaderFixture() override;
  void SetUp() override;
  // The loader under "World" (y-sorted, as the world scene's objects root).
  WorldLoader* enter();
  void run(int frames);
  // Until nothing is queued: chunks, their steps and the decor pass.
  void settle(WorldLoader* l);
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
  bool debug_overlay = true;  // as the loader starts; its label reads the kit's images
};

// The names of a chunk body's tile layers, in their order.
std::vector<std::string> tile_layers_of(engine::Node* body);

// The loader's own tests, overlay and all.
class WorldLoaderTest : public DemoLoaderFixture {};

// The dressing's tests, without the debug overlay.
class DressedLoader : public DemoLoaderFixture {
 protected:
  DressedLoader() { debug_overlay = false; }
};

}  // namespace test
}  // namespace client
