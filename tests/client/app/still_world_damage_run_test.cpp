// The hero standing still in the real world scene, on software GL in an
// offscreen window: what moves meanwhile (a drift of leaves, villagers,
// flames, the water's ripples at the animation pace) is drawn where it
// moves, never the whole screen again and again.
#include <string>
#include <vector>

#include "client/world/places/npc_actor.h"
#include "engine/app/app.h"
#include "engine/app/change_trace.h"
#include "engine/core/scene_tree.h"
#include "engine/render/renderer.h"
#include "hud_run.h"

namespace client::test {
namespace {

class StillWorldDamageRun : public HudRun {};

TEST_F(StillWorldDamageRun, AStillHerosFramesAreDrawnOnlyWhereSomethingMoved) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  settle(120);  // the last chunks, glyphs and sheets in
  engine::Renderer* renderer = screen->app().renderer();
  ASSERT_NE(renderer, nullptr);
  const engine::Renderer::KeptCounts before = renderer->kept_counts();
  settle(600);
  const engine::Renderer::KeptCounts after = renderer->kept_counts();
  const uint64_t by_damage = after.by_damage - before.by_damage, whole = after.whole - before.whole;
  ASSERT_GT(by_damage + whole, 0u) << "the capital never stands wholly still";
  EXPECT_GE(by_damage * 4, (by_damage + whole) * 3) << by_damage << " by damage, " << whole << " whole";
  const double screen_px = 1280.0 * 720.0;
  const double share = by_damage ? double(after.damage_pixels - before.damage_pixels) / double(by_damage) / screen_px : 1;
  EXPECT_LT(share, 0.25) << "each frame by damage redraws what moved, not the screen";
}

// What stands while the hero stands (the gather spots, badges, flames,
// banners, the weather's drift) changes only at the animation pace, one
// frame in four here; an item changed frame by frame redraws a still world
// at the loop's rate. Only a figure that walks (a patrolling villager) may.
TEST_F(StillWorldDamageRun, OnlyWalkingFiguresChangeBetweenAnimationSteps) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  settle(120);
  engine::Node& root = *screen->app().tree().get_root();
  engine::ChangeTrace trace;
  constexpr int FRAMES = 600;
  for (int i = 0; i <= FRAMES; ++i) {
    screen->frames(1);
    trace.frame(root, engine::ChangeTrace::Drawn::Kept);
  }
  std::vector<std::string> walkers;
  for (const NpcActor* npc : root.find_children_of<NpcActor>())
    if (npc->behavior() == "patrol") walkers.push_back(engine::ChangeTrace::path_of(*npc));
  ASSERT_EQ(trace.frames_seen().frames(), FRAMES);
  for (const engine::ChangeTrace::Row& row : trace.take(64)) {
    bool walks = false;
    for (const std::string& w : walkers) walks = walks || row.path.rfind(w, 0) == 0;
    if (walks) continue;
    SCOPED_TRACE(row.path);
    EXPECT_LE(row.frames(), FRAMES / 3) << "changed between animation steps";
  }
}

}  // namespace
}  // namespace client::test
