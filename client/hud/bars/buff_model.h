#pragma once
// A buff icon's rules with no widget: its look from the record and its
// countdown as a pure timer stepped by the frame time.
#include <string>

#include "client/hud/buff_data.h"
#include "engine/core/color.h"

namespace client {

struct BuffLook {
  std::string stack_text;  // "" and hidden for one stack
  engine::Color color;     // the ring and the frame's border
  engine::Color square;    // the icon square: the colour darkened by half
  engine::Color frame_tint;  // a textured frame: the colour lightened by 60 %
};
BuffLook buff_look(const BuffData& buff);

class BuffCountdown {
 public:
  static constexpr float RING_THICKNESS = 0.06f;

  void start(double duration) { _remaining = _total = duration; }
  // Steps the timer; true once, on the step it runs out. A record of no
  // duration never counts down.
  bool step(double dt);
  // The ring's remaining fraction (1 = full).
  double fraction() const;
  double remaining() const { return _remaining; }
  bool expired() const { return _expired; }

 private:
  double _remaining = 0, _total = 0;
  bool _expired = false;
};

}  // namespace client
