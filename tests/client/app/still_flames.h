#pragma once
// Shots of the world hold what a look judges; the light flames' frame
// depends on how many frames the world took to open, so before a shot the
// day/night clock starts again from a fixed seed: the flames stand still
// in the same frame on every run.
#include "client/util/node_cache.h"
#include "client/world/environment/day_night.h"
#include "engine/core/scene_tree.h"

namespace client::test {

inline void still_flames(engine::SceneTree& tree) {
  if (auto* day = dynamic_cast<DayNight*>(NodeCache::find(tree, DayNight::NAME))) day->reseed(1);
}

}  // namespace client::test
