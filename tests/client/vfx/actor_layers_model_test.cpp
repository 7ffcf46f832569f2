// The numbers the actor and camera layers ask for.
#include "client/vfx/layers/actor_layers_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace client::actor_layers {
namespace {

using engine::Color;
using engine::Vector2;

// Checks the pure arithmetic behind the actor and camera layers with tables of inputs and expected
// results, without a scene, window or clock. Time enters as an argument, so any moment of a fade
// can be asked for directly. The tests share no state and can run in any order. SCOPED_TRACE names
// the row in a failure, since the expectations sit in one common loop.
TEST(ActorLayersModel, CameraRequestsScaleWithIntensity) {
  struct Row {
    const char* what;
    double (*fn)(double, double);
    double base, inten, want;
  };
  // The shake rows fit base * (0.6 + 0.8 * intensity): 2 * 0.92 = 1.84 at 0.4 and 2 * 1.4 = 2.8 at
  // 1. Zero intensity still leaves 1.2, not nothing. Hit-stop climbs more gently, 45 * 0.94 = 42.3
  // and 45 * 1.3 = 58.5.
  const Row rows[] = {
      {"shake at 0.4", shake_amp, 2.0, 0.4, 1.84},        {"shake at 1.0", shake_amp, 2.0, 1.0, 2.8},
      {"shake at 0", shake_amp, 2.0, 0.0, 1.2},           {"pulse at 0.4", pulse_strength, 0.7, 0.4, 0.546},
      {"hit-stop at 0.4", hitstop_ms, 45, 0.4, 42.3},     {"hit-stop at 1", hitstop_ms, 45, 1.0, 58.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(r.fn(r.base, r.inten), r.want, 1e-9);
  }
}

// A full flash channel lifts a rest value of 1 to 2.4, and a zero flash channel leaves it alone.
// The cap of 2.6 applies per channel, so a red of 1.5 stops there while green and blue still reach
// 2.4. Opacity comes from the rest colour.
TEST(ActorLayersModel, FlashBrightensPerChannelUpToTheCap) {
  struct Row {
    const char* what;
    Color rest, flash, want;
  };
  const Row rows[] = {
      {"white on white", {1, 1, 1, 1}, {1, 1, 1, 1}, {2.4f, 2.4f, 2.4f, 1}},
      {"tinted red stops at 2.6", {1.5f, 1, 1, 1}, {1, 1, 1, 1}, {2.6f, 2.4f, 2.4f, 1}},
      {"rest opacity kept", {1, 1, 1, 0.5f}, {1, 1, 1, 1}, {2.4f, 2.4f, 2.4f, 0.5f}},
      {"red flash leaves other channels", {1, 1, 1, 1}, {1, 0, 0, 1}, {2.4f, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Color c = flash_colour(r.rest, r.flash);
    EXPECT_NEAR(c.r, r.want.r, 1e-5);
    EXPECT_NEAR(c.g, r.want.g, 1e-5);
    EXPECT_NEAR(c.b, r.want.b, 1e-5);
    EXPECT_NEAR(c.a, r.want.a, 1e-5);
  }
}

// The change is k * (0.6 + 0.8 * intensity), for example 0.16 * 0.92 = 0.1472, added to 1 for the
// width and taken from 1 for the height. Both factors multiply the rest scale, which is why a body
// mirrored with x = -1 stays mirrored at -1.1472.
TEST(ActorLayersModel, SquashWidensAndFlattensFromTheRestScale) {
  struct Row {
    const char* what;
    Vector2 rest;
    double k, inten;
    Vector2 want;
  };
  const Row rows[] = {
      {"default k at 0.4", {1, 1}, 0.16, 0.4, {1.1472f, 0.8528f}},
      {"rest 2x", {2, 2}, 0.16, 0.4, {2.2944f, 1.7056f}},
      {"mirrored body keeps its sign", {-1, 1}, 0.16, 0.4, {-1.1472f, 0.8528f}},
      {"full intensity", {1, 1}, 0.16, 1.0, {1.224f, 0.776f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Vector2 s = squash_scale(r.rest, r.k, r.inten);
    EXPECT_NEAR(s.x, r.want.x, 1e-5);
    EXPECT_NEAR(s.y, r.want.y, 1e-5);
  }
}

// The values fit channel * 0.9 + 0.3, so 0 becomes 0.3, 0.5 becomes 0.75 and 1 becomes 1.2, above
// plain white.
TEST(ActorLayersModel, GhostTintLiftsTowardWhite) {
  const Color g = ghost_colour({1, 0, 0.5f, 1}, 0.5);
  EXPECT_NEAR(g.r, 1.2, 1e-5);
  EXPECT_NEAR(g.g, 0.3, 1e-5);
  EXPECT_NEAR(g.b, 0.75, 1e-5);
  EXPECT_NEAR(g.a, 0.5, 1e-5);
}

TEST(ActorLayersModel, AuraTimeline) {
  struct Row {
    const char* what;
    double t;
    double fade_in, fade_out;
    bool blinking;
    double intro;
  };
  const double dur = 6;
  // Fade-in takes 0.3 s and fade-out the last 0.6 s, so 0.15 s and 5.7 s both give one half.
  // Blinking covers the last 1.5 s, from 4.5 s of 6, and 4.49 guards the near side of that edge.
  const Row rows[] = {
      {"start", 0, 0, 1, false, 0},          {"half fade-in", 0.15, 0.5, 1, false, 0.5},
      {"steady", 3, 1, 1, false, 1},         {"just before the blink", 4.49, 1, 1, false, 1},
      {"blinking from 4.5 s", 4.6, 1, 1, true, 1},
      {"fading out", 5.7, 1, 0.5, true, 1},  {"gone at the end", 6, 1, 0, true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const AuraLevels a = aura_at(r.t, dur);
    EXPECT_NEAR(a.fade_in, r.fade_in, 1e-9);
    EXPECT_NEAR(a.fade_out, r.fade_out, 1e-9);
    EXPECT_NEAR(a.intro, r.intro, 1e-9);
    const double blink = r.blinking ? 0.6 + 0.4 * std::sin(14 * r.t) : 1.0;
    EXPECT_NEAR(a.blink, blink, 1e-9);
    // Energy carries the blink and a slow shimmer between 0.6 and 1, while the decal below follows
    // the two fades alone and does not blink.
    EXPECT_NEAR(a.energy, 0.3 * r.fade_in * r.fade_out * blink * (0.8 + 0.2 * std::sin(5 * r.t)), 1e-9);
    EXPECT_NEAR(a.decal_fade, r.fade_in * r.fade_out * 0.85, 1e-9);
  }
}

TEST(ActorLayersModel, FadesOfAura2AndTheSummonedElemental) {
  struct Row {
    const char* what;
    double got, want;
  };
  // The aura2 rows pass peak, time since the start and time left: 0.125 s in and 0.175 s before
  // the end each halve 0.9. An elemental spends 0.5 s on each fade, so 12 s leaves a stay of 11,
  // and the 0.1 floor keeps a short life from giving a negative stay.
  const Row rows[] = {
      {"aura2 rising", aura2_fade(0.9, 0.125, 5), 0.45},
      {"aura2 full", aura2_fade(0.9, 1, 5), 0.9},
      {"aura2 ending", aura2_fade(0.9, 1, 0.175), 0.45},
      {"elemental stay of 12 s", elemental_stay(12), 11},
      {"elemental stay never below 0.1", elemental_stay(0.5), 0.1},
      {"elemental starts transparent", elemental_alpha(0, 12), 0},
      {"elemental half in", elemental_alpha(0.25, 12), 0.5},
      {"elemental steady", elemental_alpha(6, 12), 1},
      {"elemental half out", elemental_alpha(11.75, 12), 0.5},
      {"elemental gone", elemental_alpha(12, 12), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_NEAR(r.got, r.want, 1e-9);
  }
}

TEST(ActorLayersModel, SilhouetteStylesAndTheFireFallback) {
  struct Row {
    const char* style;
    const char* core;
    const char* edge;
  };
  // An unknown name such as ice and the empty name both yield fire's pair of colours.
  const Row rows[] = {
      {"fire", "ffe27aff", "ff5a14ff"},      {"water", "c4f4ffff", "1f8fe8ff"}, {"lightning", "fff7a8ff", "5ab0ffff"},
      {"shadow", "d3b0ffff", "3a1160ff"},    {"holy", "fffbe0ff", "ffc83aff"},  {"nature", "e3ffb0ff", "33b84aff"},
      {"blood", "ffb0a0ff", "b0101aff"},     {"wind", "e8fff4ff", "4fd6b0ff"},  {"ice", "ffe27aff", "ff5a14ff"},
      {"", "ffe27aff", "ff5a14ff"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.style);
    EXPECT_EQ(sil_style(r.style).core.to_html(), r.core);
    EXPECT_EQ(sil_style(r.style).edge.to_html(), r.edge);
  }
}

}  // namespace
}  // namespace client::actor_layers
