/*
 * Turns summed frame times into the companion's pose and pulse moments. Clock::step moves the
 * time, the pulse countdown and the glow; pose derives the picture from them without changing
 * anything, so it may be called any number of times between steps.
 */
#include "client/vfx/elemental_model.h"

#include <algorithm>
#include <cmath>

namespace client::elemental {

namespace {
engine::Color hex(const char* h) { return engine::Color::from_html(h).value_or(engine::Color{1, 1, 1, 1}); }
constexpr double TAU = 6.283185307179586;
}  // namespace

const std::array<Palette, 7> PALETTES{{
    {"water", hex("#0c5a52"), hex("#33c8a0"), hex("#b8ffe0"), hex("#ffffd8")},
    {"fire", hex("#701808"), hex("#ff6a1a"), hex("#ffd060"), hex("#ffffe0")},
    {"earth", hex("#4a3a20"), hex("#a88850"), hex("#e0c890"), hex("#fff4d0")},
    {"wind", hex("#3a6a5a"), hex("#8ae0c8"), hex("#e0fff4"), hex("#ffffff")},
    {"arcane", hex("#3a1a70"), hex("#8a5aff"), hex("#d8b8ff"), hex("#fff0ff")},
    {"ice", hex("#1a4a8a"), hex("#5ac8ff"), hex("#d0f4ff"), hex("#ffffff")},
    {"lightning", hex("#6a5a10"), hex("#ffd82a"), hex("#fff2a0"), hex("#ffffff")},
}};

const Palette& palette_of(std::string_view element) {
  for (const Palette& p : PALETTES)
    if (p.element == element) return p;
  // The first entry is the fallback, so water must stay at the head of the table.
  return PALETTES[0];
}

// A frame of 0.016 s covers 0.08 of the way; from 0.2 s on the cap lands on the goal instead of
// overshooting it.
double follow_step(double dt) { return std::min(5.0 * dt, 1.0); }

bool Clock::step(double dt) {
  _t += dt;
  _countdown -= dt;
  bool pulse = false;
  if (_countdown <= 1e-9) {
    // The countdown restarts in full rather than carrying over the excess, so a long frame gives
    // one pulse, not several.
    _countdown = PULSE_EVERY_S;
    pulse = true;
  }
  // The glow of this frame's pulse starts at its full length.
  _glow = _glow - dt > 1e-9 ? _glow - dt : 0.0;  // summed frame times drift
  if (pulse) heal();
  return pulse;
}

Pose Clock::pose() const {
  Pose p;
  // The second row holds the healing frames: at 1 s the column is 7 % 6 = 1, so frame 1, or 7
  // while healing.
  p.frame = int(std::floor(FPS * _t)) % FRAME_COLS + (healing() ? FRAME_COLS : 0);
  p.bob = 2 * std::sin(2.4 * _t + _phase);
  p.body = {float(std::round(2 * std::sin(1.7 * _t + _phase))), float(std::round(p.bob))};
  p.flash = 0.8 * std::clamp(_glow / HEAL_GLOW_S, 0.0, 1.0);
  for (int i = 0; i < 3; ++i) {
    const double a = _t * (1.6 + 0.35 * i) + i * TAU / 3;
    p.orbs[size_t(i)].pos = {float(std::round(std::cos(a) * (24 + 3 * i))),
                             float(std::round(BODY_Y + p.bob + std::sin(a) * 10))};
    // Positive sine means the lower half of the flattened orbit, which reads as nearer the viewer.
    p.orbs[size_t(i)].front = std::sin(a) > 0;
  }
  return p;
}

}  // namespace client::elemental
