#pragma once
// Particle presets: a kind (pixel mask), a spec (count, life, speed, size,
// gravity, damping, direction, spread, radius), two colours, an aim and a
// one-shot flag become a configured CPU emitter drawing crisp pixels. Every
// emitter comes from the budget's pool, so every setting is written anew.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/dict_value.h"
#include "engine/render/gradient.h"

namespace engine {
class ParticleEmitter2D;
class Texture;
}  // namespace engine

namespace client::vfx_particles {

struct Shape {
  std::string_view kind;
  std::array<std::string_view, 5> rows;
  int height;
};
inline constexpr std::array<Shape, 10> SHAPES{{
    {"spark", {"11", "11"}, 2},
    {"ember", {"01", "11", "11"}, 3},
    {"star", {"00100", "00100", "11111", "00100", "00100"}, 5},
    {"plus", {"010", "111", "010"}, 3},
    {"shard", {"010", "111", "111", "010"}, 4},
    {"drop", {"1", "1", "1"}, 3},
    {"leaf", {"011", "110"}, 2},
    {"rock", {"0110", "1111", "1111", "0110"}, 4},
    {"dust", {"101", "010", "101"}, 3},
    {"smoke", {"0111", "1111", "1111", "0110"}, 4},
}};
// The mask of a kind; unknown kinds get "spark".
const Shape& shape_of(std::string_view kind);

inline constexpr float ONE_SHOT_EXPLOSIVENESS = 0.92f;
inline constexpr float RAMP_MID = 0.35f;

// Configured, not emitting, not in the tree; the caller places and starts it.
std::unique_ptr<engine::ParticleEmitter2D> make(std::string_view kind, const engine::Dict& spec, engine::Color c_main,
                                                engine::Color c_hi, engine::Vector2 aim, bool one_shot);
void start(engine::ParticleEmitter2D& p);
// Opaque white mask, built once per requested name.
std::shared_ptr<engine::Texture> tex(std::string_view kind);
engine::Gradient ramp(engine::Color start, engine::Color middle);

}  // namespace client::vfx_particles
