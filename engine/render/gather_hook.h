#pragma once
#include <cstdint>

namespace engine {

// Items that add to the frame or look at the view as they are gathered
// (lights, tints, tile layers) call it from their `_gathered`: a layer in
// which one ran is walked every frame, never taken from the frame before.
void note_gather_hook();
// How many such calls so far.
uint64_t gather_hooks_run();

}  // namespace engine
