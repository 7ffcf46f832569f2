#pragma once
// The gathering minigame as the touch HUD's action arc reads it: what is
// being gathered, or offered to gather, so the arc shows that verb and
// tool. The scene that places the minigame installs it for this face.
#include <string>

namespace client {

class GatherPlayFace {
 public:
  static constexpr const char* FACE = "GatherPlayFace";
  virtual ~GatherPlayFace() = default;
  struct Play {
    bool active = false;  // a run, or an offer of a node in reach
    std::string kind;
    int tier = 1;
  };
  virtual Play gather_play() const = 0;
};

}  // namespace client
