#pragma once
// Idle portraits of a character: its layered sprite facing the viewer,
// enlarged and cut out around the head in a clipping control.
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace engine {
class Control;
}

namespace client {

class LPCCharacter;

class PortraitUtil {
 public:
  static constexpr float SCALE = 2;
  // The head's centre within a 64 × 64 frame, from its top-left corner.
  static constexpr engine::Vector2 HEAD_CENTER{32, 27};

  // Where the sprite goes so that the head's centre sits in the middle of
  // the clip: clip / 2 − (HEAD_CENTER + offset) × scale, in whole pixels.
  static engine::Vector2 placement(engine::Vector2 clip_size, float scale = SCALE, engine::Vector2 offset = {});

  // Replaces the clip's layered sprites by a new one of `character` (race,
  // class, sex, appearance) wearing `equipped` (ItemRecords) and gives it
  // back. It follows the clip's size.
  static LPCCharacter* build(engine::Control& clip, const engine::Dict& character,
                             const engine::Dict& equipped = engine::Dict::array(), float scale = SCALE,
                             engine::Vector2 offset = {});
};

}  // namespace client
