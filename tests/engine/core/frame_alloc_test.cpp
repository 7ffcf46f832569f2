/*
 * Proves that a scene tree that has already run a few frames steps without touching the heap. The
 * global operator new is replaced for the whole program and counts only while g_counting is set,
 * which the test does around its measured steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

// Counts heap allocations while a test asks for it.
namespace {
bool g_counting = false;
size_t g_allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  // malloc may return null for zero bytes, but operator new must return a real pointer, so at
  // least one byte is requested.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

struct Spinner : Node {
  using Node::Node;
  double angle = 0;
  void _process(double d) override { angle += d; }
  void _physics_process(double d) override { angle -= d; }
};

TEST(FrameAllocations, AWarmFrameAllocatesNothing) {
  SceneTree tree;
  for (int b = 0; b < 20; ++b) {
    auto* branch = tree.get_root()->add_child<Spinner>("B");
    for (int l = 0; l < 50; ++l) branch->add_child<Spinner>("L");
    branch->add_child<Timer>("T", 0.05, false, true)->timeout.connect(branch, [] {});
    branch->add_to_group("g");
  }
  auto tw = tree.create_tween()->set_loops(0);
  double v = 0;
  tw->tween_value<double>([&v](double x) { v = x; }, 0.0, 1.0, 0.1);
  // These warm-up steps let one-time growth happen before counting starts.
  for (int i = 0; i < 3; ++i) tree.step(1.0 / 60);

  g_allocations = 0;
  g_counting = true;
  // Thirty steps cover half a second, several times the 0.05 and 0.1 given to the timers and the
  // tween.
  for (int i = 0; i < 30; ++i) tree.step(1.0 / 60);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0u);
  EXPECT_GT(v, 0.0);
}

}  // namespace
}  // namespace engine
