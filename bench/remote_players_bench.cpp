// Other players: 100 of them moving around the hero at ten updates a
// second, per frame (interpolation, plates, culling) and for the snapshot
// model alone; and the frames the creation queue needs for 100 pending
// players under the 8000 µs frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "client/lpc/lpc_registry.h"
#include "client/util/frame_budget.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/actors/remote_player_model.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tools/sheetgen/placeholder_art.h"

namespace {

using engine::Vector2;

// The radii, phases and six-way update split below are worked out for indices 0 to 99.
constexpr int PLAYERS = 100;

struct Sheets {
  engine::test::ScopedTempDir dir{"quintarra-bench-players"};
  // The order matters: the file system must be up before the pack is mounted, and the sheet must
  // be drawn before the registry is reloaded to pick it up.
  Sheets() {
    engine::vfs::init();
    sheetgen::draw_human_warrior(dir.file("assets/lpc"));
    engine::vfs::mount_pack(dir.path());
    client::LPCRegistry::reload();
  }
  // The body runs before the dir member is destroyed, so the file system is shut down and the
  // registry reloaded while the temporary folder's object still exists.
  ~Sheets() {
    engine::vfs::deinit();
    client::LPCRegistry::reload();
  }
};

// The tree comes first among the members and so is destroyed last. The raw pointers refer to
// objects added to it and must not be used after it is gone.
struct Crowd {
  engine::SceneTree tree;
  client::FrameBudget* budget = nullptr;
  client::RemotePlayerManager* mgr = nullptr;
  uint64_t frame = 0;
  Crowd() {
    budget = engine::services::add(tree, std::make_unique<client::FrameBudget>());
    // The budget learns which frame it is in from this counter. The lambda holds this, so a Crowd
    // must stay where it was built and not be copied or moved.
    budget->set_frame_source([this] { return frame; });
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    auto* hero = world->add_child<engine::Node2D>("Player");
    hero->add_to_group("player");
    hero->set_position({2000, 2000});
    mgr = world->add_child<client::RemotePlayerManager>();
    for (int i = 0; i < PLAYERS; ++i) {
      const Vector2 p = at(i, 0);
      mgr->_on_spawn("p" + std::to_string(i), "Jogador " + std::to_string(i), p.x, p.y, "Warrior", 10);
    }
  }
  ~Crowd() { engine::clear_deferred(); }
  // Player i walks a circle round the hero; a third stand off-screen.
  static Vector2 at(int i, double t) {
    // Indices divisible by 3 (34 of the 100) stand at radius 1400. The others spread from 123 for
    // player 1 to 414 for player 98.
    const float r = i % 3 == 0 ? 1400.0f : 120.0f + 3.0f * float(i);
    // Neighbours in index are 0.7 rad apart, and a full turn takes 2π / 0.8, about 7.9 s.
    const double a = i * 0.7 + t * 0.8;
    return {2000 + r * float(std::cos(a)), 2000 + r * float(std::sin(a))};
  }
  void step(double dt) {
    // Counted up before the tree steps, so that whatever runs in the step sees a new frame number.
    ++frame;
    tree.step(dt);
  }
};

void BM_RemotePlayersFrame(benchmark::State& state) {
  Sheets sheets;
  engine::FakeClock clock{10'000'000};
  // Installed before the crowd is built and, by reverse destruction, removed after it is gone.
  engine::ClockOverride guard(clock);
  Crowd crowd;
  while (crowd.mgr->pending_count() > 0) crowd.step(1.0 / 60);
  constexpr double DT = 1.0 / 60;
  double t = 0;
  int tick = 0;
  for (auto _ : state) {
    // Ten updates a second, spread over the frames.
    for (int i = tick % 6; i < PLAYERS; i += 6) {
      // With a stride of 6 and a start that shifts by one per frame, a player is moved once in six
      // frames: 60 / 6 = 10 times a second. A frame carries 17 moves for starts 0 to 3 and 16 for
      // 4 and 5, together 100.
      const Vector2 p = Crowd::at(i, t);
      crowd.mgr->_on_move("p" + std::to_string(i), p.x, p.y, "walk", "down");
    }
    // The fake clock moves only by this call, so it is advanced by the same sixtieth of a second
    // that the tree is stepped by.
    clock.advance_usec(16667);
    crowd.step(DT);
    t += DT;
    ++tick;
  }
  state.counters["players"] = double(crowd.mgr->get_all().size());
}
BENCHMARK(BM_RemotePlayersFrame)->Unit(benchmark::kMicrosecond);

void BM_RemoteMotionHundred(benchmark::State& state) {
  std::vector<client::RemoteMotion> motions(PLAYERS);
  std::vector<Vector2> pos(PLAYERS);
  // Milliseconds: divided by 1000 for the circle's seconds, and raised by 17 a frame, so a
  // player's updates are 102 ms apart.
  uint64_t now = 1000;
  int tick = 0;
  for (auto _ : state) {
    for (int i = tick % 6; i < PLAYERS; i += 6) {
      motions[size_t(i)].receive_position(now, Crowd::at(i, now / 1000.0));
      motions[size_t(i)].receive_anim(now, "walk", "down");
    }
    for (size_t i = 0; i < motions.size(); ++i) {
      auto& m = motions[i];
      const int64_t rt = m.render_time(now);
      const client::RemoteSnapshot* s = m.snapshot_at(rt);
      // The snapshot may be null; such a player counts as not walking.
      const bool walking = s && s->anim == "walk";
      // The previous result is fed back in, so pos must keep its values from one iteration to the
      // next.
      pos[i] = m.advance(rt, pos[i], walking);
      m.stale_idle(now);
    }
    benchmark::DoNotOptimize(pos.data());
    now += 17;
    ++tick;
  }
}
BENCHMARK(BM_RemoteMotionHundred)->Unit(benchmark::kMicrosecond);

void BM_CreateHundredPending(benchmark::State& state) {
  Sheets sheets;
  double frames = 0, runs = 0;
  for (auto _ : state) {
    // A fresh crowd per iteration refills the queue, so the time includes spawning and teardown,
    // while the frames counter covers just the steps.
    Crowd crowd;
    int n = 0;
    while (crowd.mgr->pending_count() > 0) {
      crowd.step(1.0 / 60);
      ++n;
    }
    frames += n;
    ++runs;
  }
  state.counters["frames"] = frames / std::max(1.0, runs);
}
BENCHMARK(BM_CreateHundredPending)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
