#pragma once
// The world as the footsteps and the soundscape ask it: the loader's biome
// and terrain. Served by the world's loader through an adapter above this
// folder; the manager binds the first one its finder returns.
#include "engine/core/signal.h"
#include "engine/core/math.h"

namespace client::audio {

class SoundWorld {
 public:
  virtual ~SoundWorld() = default;
  // The loader's biome at a world position (-1: none).
  virtual int biome_at(engine::Vector2 pos) const = 0;
  // The terrain class of the cell under a position (0 outside or unknown).
  virtual int terrain_at(engine::Vector2 pos) const = 0;
  // The area biome now (-1 before the first).
  virtual int current_biome() const = 0;
  // Null when the loader has no biome signal.
  virtual engine::Signal<int>* biome_changed() = 0;
  // False once the loader is gone.
  virtual bool alive() const = 0;
};

}  // namespace client::audio
