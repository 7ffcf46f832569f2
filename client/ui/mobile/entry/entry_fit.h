#pragma once
// How an entry screen fits its window: the breakpoint factor, the layer
// scale that makes one layout unit bp_k physical pixels, the root's size
// and the margins kept clear of the edges (and of a phone's cut-outs).
#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/os/platform.h"

namespace client {

struct EntryFitInput {
  engine::Vector2i window;  // physical pixels
  engine::Vector2 visible;  // the viewport's visible size, its own units
  bool phone = false;
  engine::SafeArea insets;  // physical pixels from each edge
};

struct EntryFit {
  int bp_k = 1;
  float scale = 1;                 // the layer's, both axes
  engine::Vector2 root_size;       // layout units
  std::array<float, 4> margins{};  // left, top, right, bottom, layout units
  engine::Vector2 safe_position;
  engine::Vector2 safe_size;
};

struct EntryFitRules {
  // None for a window of no width (minimised): the last fit stays.
  static std::optional<EntryFit> fit(const EntryFitInput& in);
};

}  // namespace client
