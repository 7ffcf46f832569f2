#pragma once
// The silhouette aura's rules without nodes: which aura a character keeps
// when another asks, the cap on lasting auras, the fade and the particle
// settings of each style.
#include <array>
#include <optional>
#include <string_view>

namespace client::silhouette {

inline constexpr int VP_SIZE = 192;
inline constexpr int MAX_ACTIVE = 12;
inline constexpr double MIN_DURATION_S = 0.4;
inline constexpr double AMBIENT_DURATION_S = 99999.0;
inline constexpr int AMBIENT_PRIO = 1;

struct Particles {
  std::string_view style;
  int count;
  double life, spread, speed_min, speed_max, gravity, scale_min, scale_max;
};
extern const std::array<Particles, 8> PARTICLES;
// Other styles use "fire"'s.
const Particles& particles_of(std::string_view style);
int particle_amount(int count, double density);

double duration_of(double asked);
// 0.3 s in, 0.5 s out.
double fade_at(double age, double duration);

struct Attach {
  bool made = false;            // a new aura is made
  bool free_old = false;        // the current aura goes (at the end of the frame)
  bool remember_new = false;    // the asked options become the ambient ones to restore
  bool remember_old = false;    // the displaced aura's options become the ambient ones
};
// `current`: the priority of the character's live aura, if any; `alive`:
// auras alive program-wide (dead entries already dropped).
Attach decide(std::optional<int> current, int prio, int alive);

}  // namespace client::silhouette
