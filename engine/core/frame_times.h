#pragma once
// How long the last SceneTree::step took in its two halves, as the clock in
// force measured them: the fixed physics steps, then processing (process,
// timers, tweens, deferred calls, frees). Kept as state of the tree
// (tree.state<FrameTimes>()), read by benches and probes.
namespace engine {

struct FrameTimes {
  double physics_ms = 0;  // 0 in a frame that ran no physics step
  double process_ms = 0;
};

}  // namespace engine
