/*
 * Works out aura settings, and the contest between two auras on one character, as plain functions
 * of their arguments, without touching nodes or shared state.
 */
#include "client/vfx/silhouette_aura_model.h"

#include <algorithm>
#include <cmath>

namespace client::silhouette {

const std::array<Particles, 8> PARTICLES{{
    {"fire", 22, 0.9, 28, 30, 62, -18, 1, 2},
    {"water", 16, 1.1, 40, 30, 58, 95, 1, 2},
    {"lightning", 16, 0.35, 180, 30, 70, 0, 1, 1},
    {"shadow", 14, 1.5, 35, 10, 24, -6, 1, 2},
    {"holy", 18, 1.3, 30, 14, 34, -4, 1, 1},
    {"nature", 12, 1.5, 50, 14, 30, -2, 1, 2},
    {"blood", 16, 0.85, 30, 34, 60, -14, 1, 2},
    {"wind", 14, 0.7, 70, 26, 48, -8, 1, 1},
}};

const Particles& particles_of(std::string_view style) {
  for (const Particles& p : PARTICLES)
    if (p.style == style) return p;
  return PARTICLES[0];
}

int particle_amount(int count, double density) { return std::max(4, int(std::floor(count * density))); }

double duration_of(double asked) { return std::max(MIN_DURATION_S, asked); }

// The smaller ramp wins. With the shortest duration of 0.4, age 0.2 gives min(0.67, 0.4) = 0.4,
// and such an aura peaks at 0.5 without reaching full strength.
double fade_at(double age, double duration) {
  return std::clamp(std::min(age / 0.3, (duration - age) / 0.5), 0.0, 1.0);
}

Attach decide(std::optional<int> current, int prio, int alive) {
  Attach a;
  if (current) {
    // Equal priority replaces the current aura; a lower one loses, and is kept for later if it is
    // ambient.
    if (*current > prio) {
      a.remember_new = prio == AMBIENT_PRIO;
      return a;
    }
    a.remember_old = *current == AMBIENT_PRIO && prio > AMBIENT_PRIO;
    a.free_old = true;
  }
  // The old aura is still alive this frame but is going: it does not count.
  const int others = alive - (a.free_old ? 1 : 0);
  // The cap binds priorities below 2: with 12 others alive priority 1 is refused, while priority 2
  // is still made.
  if (others >= MAX_ACTIVE && prio < 2) {
    // Refused by the cap: the displaced aura stays where it was.
    a.free_old = false;
    a.remember_old = false;
    return a;
  }
  a.made = true;
  return a;
}

}  // namespace client::silhouette
