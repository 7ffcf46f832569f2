#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/physics_space.h"

namespace {

using engine::PhysicsSpace;
using engine::Rect2;
using engine::Vector2;

// Sixteen chunk bodies of 1024 px with 250 wall rectangles each (4,000 in
// all), a hundred character bodies walking about and twenty areas.
struct Scene {
  PhysicsSpace space;
  std::vector<PhysicsSpace::BodyId> movers;
  std::vector<Vector2> velocity;
  Scene() {
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return seed >> 8;
    };
    for (int cy = 0; cy < 4; ++cy)
      for (int cx = 0; cx < 4; ++cx) {
        auto chunk = space.create_body(PhysicsSpace::BodyKind::Static, Vector2(cx * 1024.0f, cy * 1024.0f), 1, 0);
        for (int i = 0; i < 250; ++i) {
          float x = static_cast<float>(next() % 32) * 32, y = static_cast<float>(next() % 32) * 32;
          space.add_rect(chunk, Rect2(x, y, 32.0f * (1 + next() % 3), 32));
        }
      }
    for (int i = 0; i < 100; ++i) {
      auto m = space.create_body(PhysicsSpace::BodyKind::Kinematic,
                                 Vector2(static_cast<float>(next() % 4000), static_cast<float>(next() % 4000)), 2, 1);
      space.add_rect(m, Rect2(-8, -8, 16, 16));
      movers.push_back(m);
      velocity.emplace_back(static_cast<float>(next() % 240) - 120.0f, static_cast<float>(next() % 240) - 120.0f);
    }
    for (int i = 0; i < 20; ++i) {
      auto a = space.create_body(PhysicsSpace::BodyKind::Area, Vector2(i * 200.0f, i * 200.0f), 0, 3);
      space.add_rect(a, Rect2(0, 0, 160, 160));
    }
    space.flush();
  }
  void step() {
    for (size_t i = 0; i < movers.size(); ++i) {
      auto r = space.move_and_slide(movers[i], velocity[i], 1.0 / 60);
      // Turn around on contact so the crowd keeps moving.
      if (!r.collisions.empty()) velocity[i] = -velocity[i];
    }
    space.step();
    space.flush();
  }
};

void BM_PhysicsStep4000Static100Moving(benchmark::State& state) {
  Scene s;
  s.step();
  for (auto _ : state) s.step();
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsStep4000Static100Moving);

}  // namespace

namespace {

// The node side of a step: 4,000 still static bodies (a town's walls and
// props) and 100 characters moved by code between steps; the step syncs
// node positions into the space before and after the physics pass.
struct NodeScene {
  engine::SceneTree tree;
  std::vector<engine::Node2D*> movers;
  uint64_t frame = 0;
  NodeScene() {
    engine::Node* root = tree.get_root();
    for (int i = 0; i < 4000; ++i) {
      auto* wall = root->add_child<engine::StaticBody2D>("Wall");
      wall->set_position(Vector2(float(i % 64) * 40, float(i / 64) * 40));
      wall->add_rect(Rect2(-16, -16, 32, 32));
    }
    for (int i = 0; i < 100; ++i) {
      auto* actor = root->add_child<engine::Node2D>("Actor");
      auto* body = actor->add_child<engine::CharacterBody2D>("Body");
      body->add_rect(Rect2(-8, -8, 16, 16));
      actor->set_position(Vector2(float(i) * 25, 500));
      movers.push_back(actor);
    }
    tree.step(1.0 / 60);
  }
  void step() {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i)
      movers[i]->set_position(Vector2(float(i) * 25 + float(frame % 40), 500 + float(frame % 17)));
    tree.step(1.0 / 60);
  }
};

void BM_PhysicsSyncNodes4000Still100Moving(benchmark::State& state) {
  NodeScene s;
  for (auto _ : state) s.step();
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PhysicsSyncNodes4000Still100Moving)->Unit(benchmark::kMicrosecond);

}  // namespace
