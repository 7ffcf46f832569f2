#pragma once
// The arithmetic of the layers that act on an actor's body or on the view:
// camera requests, flash and squash targets, afterimage tint, the aura
// timeline and the silhouette styles. The nodes in actor_layers only apply it.
#include <array>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::actor_layers {

inline constexpr double FLASH_CAP = 2.6;
inline constexpr double FLASH_GAIN = 1.4;
inline constexpr double SQUASH_BACK_S = 0.16;
inline constexpr double AURA_FADE_IN_S = 0.3;
inline constexpr double AURA_FADE_OUT_S = 0.6;
inline constexpr double AURA_BLINK_S = 1.5;
inline constexpr double ELEMENTAL_FADE_S = 0.5;

// Camera-level requests (intensity 0..1 from the context).
double shake_amp(double amp, double intensity);
double pulse_strength(double k, double intensity);
double hitstop_ms(double ms, double intensity);

// Overbright target of a flash from the rest colour (rest opacity kept).
engine::Color flash_colour(engine::Color rest, engine::Color flash);
// Squashed scale of a body from its rest scale.
engine::Vector2 squash_scale(engine::Vector2 rest, double k, double intensity);
// Afterimage tint: lifted toward white, at the given opacity.
engine::Color ghost_colour(engine::Color c, double alpha);

struct AuraLevels {
  double fade_in = 0, fade_out = 0, blink = 0;
  double energy = 0;      // glow
  double decal_fade = 0;  // rune decal
  double intro = 0;
};
// The aura at t seconds of a `dur` seconds aura.
AuraLevels aura_at(double t, double dur);
// Opacity of an "aura2" quad.
double aura2_fade(double alpha, double t, double remaining);
// Opacity of a summoned elemental at t of its `dur`; its whole life is
// fade-in + stay + fade-out.
double elemental_stay(double dur);
double elemental_alpha(double t, double dur);

struct SilStyle {
  std::string_view name;
  engine::Color core, edge;
};
extern const std::array<SilStyle, 8> SIL_STYLES;
// A style outside the table takes "fire"'s colours.
const SilStyle& sil_style(std::string_view name);

}  // namespace client::actor_layers
