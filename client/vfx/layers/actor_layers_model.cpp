/*
 * Turns a layer's numbers, a 0..1 intensity and elapsed seconds into colours, scales and
 * opacities. Every function depends on its arguments alone, apart from the style lookup, which
 * reads one constant table. The intensity functions scale a base value linearly; the time
 * functions can be sampled at any moment in any order, since nothing is remembered between calls.
 */
#include "client/vfx/layers/actor_layers_model.h"

#include <algorithm>
#include <cmath>

namespace client::actor_layers {

namespace {
// Text that does not parse becomes opaque white, so a bad entry shows up as white and raises no
// error.
engine::Color hex(const char* h) { return engine::Color::from_html(h).value_or(engine::Color{1, 1, 1, 1}); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

// "fire" has to stay first, because sil_style falls back to index 0.
const std::array<SilStyle, 8> SIL_STYLES{{
    {"fire", hex("#ffe27a"), hex("#ff5a14")},
    {"water", hex("#c4f4ff"), hex("#1f8fe8")},
    {"lightning", hex("#fff7a8"), hex("#5ab0ff")},
    {"shadow", hex("#d3b0ff"), hex("#3a1160")},
    {"holy", hex("#fffbe0"), hex("#ffc83a")},
    {"nature", hex("#e3ffb0"), hex("#33b84a")},
    {"blood", hex("#ffb0a0"), hex("#b0101a")},
    {"wind", hex("#e8fff4"), hex("#4fd6b0")},
}};

double shake_amp(double amp, double i) { return amp * (0.6 + 0.8 * i); }
double pulse_strength(double k, double i) { return k * (0.5 + 0.7 * i); }
double hitstop_ms(double ms, double i) { return ms * (0.7 + 0.6 * i); }

// Channels may pass 1 but stop at the cap: rest 1.0 with flash 1.0 gives 2.4, while rest 1.5 would
// give 2.9 and is held at 2.6.
engine::Color flash_colour(engine::Color rest, engine::Color c) {
  auto ch = [](float r, float f) { return float(std::min(double(r) + FLASH_GAIN * f, FLASH_CAP)); };
  return {ch(rest.r, c.r), ch(rest.g, c.g), ch(rest.b, c.b), rest.a};
}

// Widens by the share it flattens: k 0.2 at intensity 0.5 turns a rest scale of 1, 1 into 1.2,
// 0.8.
engine::Vector2 squash_scale(engine::Vector2 rest, double k, double i) {
  const double kk = k * (0.6 + 0.8 * i);
  return {float(rest.x * (1 + kk)), float(rest.y * (1 - kk))};
}

engine::Color ghost_colour(engine::Color c, double alpha) {
  return {0.9f * c.r + 0.3f, 0.9f * c.g + 0.3f, 0.9f * c.b + 0.3f, float(alpha)};
}

// Glow takes the blink of the last 1.5 s, the decal does not. For a 4 s aura at t 3.7, 0.3 s
// remain, so fade_out is 0.5 and decal_fade 0.425.
AuraLevels aura_at(double t, double dur) {
  AuraLevels a;
  const double R = dur - t;
  a.fade_in = std::min(1.0, t / AURA_FADE_IN_S);
  a.fade_out = R > AURA_FADE_OUT_S ? 1.0 : std::max(0.0, R / AURA_FADE_OUT_S);
  a.blink = R > AURA_BLINK_S ? 1.0 : 0.6 + 0.4 * std::sin(14 * t);
  a.energy = 0.3 * a.fade_in * a.fade_out * a.blink * (0.8 + 0.2 * std::sin(5 * t));
  a.decal_fade = a.fade_in * a.fade_out * 0.85;
  a.intro = clamp01(t / AURA_FADE_IN_S);
  return a;
}

double aura2_fade(double alpha, double t, double R) { return alpha * std::min(clamp01(t / 0.25), clamp01(R / 0.35)); }

// The 1.0 is both fades together, so it must follow ELEMENTAL_FADE_S. A dur of 3 stays for 2 s; a
// dur of 0.5 still stays 0.1 s and so lives 1.1 s in total.
double elemental_stay(double dur) { return std::max(dur - 1.0, 0.1); }

double elemental_alpha(double t, double dur) {
  const double stay = elemental_stay(dur);
  if (t < ELEMENTAL_FADE_S) return clamp01(t / ELEMENTAL_FADE_S);
  if (t < ELEMENTAL_FADE_S + stay) return 1.0;
  return clamp01(1.0 - (t - ELEMENTAL_FADE_S - stay) / ELEMENTAL_FADE_S);
}

const SilStyle& sil_style(std::string_view name) {
  for (const SilStyle& s : SIL_STYLES)
    if (s.name == name) return s;
  return SIL_STYLES[0];
}

}  // namespace client::actor_layers
