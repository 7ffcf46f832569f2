// Which aura a character keeps, the cap, the fade and the particle table.
#include "client/vfx/silhouette_aura_model.h"

#include <gtest/gtest.h>

namespace client::silhouette {
namespace {

TEST(SilhouetteAuraModel, AttachDecisions) {
  struct Row {
    const char* what;
    std::optional<int> current;
    int prio, alive;
    bool made, free_old, remember_new, remember_old;
  };
  // Priority 1 is an ambient aura and 2 a buff. The cap of 12 alive refuses a further ambient but
  // not a buff, and a swap at the cap passes because it frees the aura it replaces. An ambient
  // that is displaced or refused by a buff is remembered, while a refused buff is not.
  const Row rows[] = {
      {"bare character", {}, 2, 0, true, false, false, false},
      {"buff over ambient remembers the ambient", 1, 2, 1, true, true, false, true},
      {"ambient during a buff is refused yet remembered", 2, 1, 1, false, false, true, false},
      {"buff refused by a stronger aura is not remembered", 3, 2, 1, false, false, false, false},
      {"buff replacing a buff", 2, 2, 1, true, true, false, false},
      {"ambient replacing an ambient", 1, 1, 3, true, true, false, false},
      {"13th ambient refused", {}, 1, 12, false, false, false, false},
      {"13th buff made", {}, 2, 12, true, false, false, false},
      {"12th ambient made", {}, 1, 11, true, false, false, false},
      {"ambient swap at the cap frees the one it replaces", 1, 1, 12, true, true, false, false},
      {"ambient over nothing at 13 alive", {}, 1, 13, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Attach a = decide(r.current, r.prio, r.alive);
    EXPECT_EQ(a.made, r.made);
    EXPECT_EQ(a.free_old, r.free_old);
    EXPECT_EQ(a.remember_new, r.remember_new);
    EXPECT_EQ(a.remember_old, r.remember_old);
  }
}

TEST(SilhouetteAuraModel, DurationFadeAndParticles) {
  // 0.1 s is raised to the minimum of 0.4 s.
  EXPECT_DOUBLE_EQ(duration_of(0.1), 0.4);
  EXPECT_DOUBLE_EQ(duration_of(3), 3);
  struct Fade {
    double age, want;
  };
  // For a 3 s aura the fade in takes 0.3 s, so 0.15 gives half; the fade out takes the last 0.5 s,
  // so 2.75 gives half. At the end and past it the value is 0.
  for (const Fade& f : {Fade{0, 0}, Fade{0.15, 0.5}, Fade{1, 1}, Fade{2.75, 0.5}, Fade{3, 0}, Fade{4, 0}}) {
    SCOPED_TRACE(f.age);
    EXPECT_NEAR(fade_at(f.age, 3), f.want, 1e-9);
  }
  struct Row {
    const char* style;
    int count;
    double life, gravity;
  };
  // The ice row expects the same numbers as fire.
  const Row rows[] = {{"fire", 22, 0.9, -18},    {"water", 16, 1.1, 95},  {"lightning", 16, 0.35, 0},
                      {"shadow", 14, 1.5, -6},   {"holy", 18, 1.3, -4},   {"nature", 12, 1.5, -2},
                      {"blood", 16, 0.85, -14},  {"wind", 14, 0.7, -8},   {"ice", 22, 0.9, -18}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.style);
    const Particles& p = particles_of(r.style);
    EXPECT_EQ(p.count, r.count);
    EXPECT_DOUBLE_EQ(p.life, r.life);
    EXPECT_DOUBLE_EQ(p.gravity, r.gravity);
  }
  EXPECT_EQ(particle_amount(22, 1.0), 22);
  EXPECT_EQ(particle_amount(22, 0.5), 11);
  // 12 * 0.2 is 2.4, but the amount is held at 4.
  EXPECT_EQ(particle_amount(12, 0.2), 4);
}

}  // namespace
}  // namespace client::silhouette
