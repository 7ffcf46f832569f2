#pragma once
// Dress for projectiles that fly a projectile sheet: a glow halo, a body
// shader, additive spark trails and bursts. Sparks have their own cap and
// emitter pool (apart from the effect budget) and a quality level chosen
// once per run from the project setting or the device.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Node;
class Node2D;
class ParticleEmitter2D;
class Sprite2D;
}  // namespace engine

namespace client::vfx_proj_fx {

inline constexpr int MAX_PARTICLES = 250;
inline constexpr double SPARK_LIFE = 0.35;
inline constexpr double RELEASE_AFTER = 0.5;
inline constexpr const char* SETTINGS_PATH = "data/project.cfg";

struct StyleOf {
  std::string_view sheet;
  int style;
};
inline constexpr std::array<StyleOf, 13> STYLES{{{"fire", 1},   {"fire_orb", 1},   {"ice", 2},       {"ice_orb", 2},
                                                 {"lightning", 3}, {"poison", 4},  {"wind", 5},      {"arcane", 6},
                                                 {"arcane_orb", 6}, {"shadow", 7}, {"shadow_orb", 7}, {"holy", 8},
                                                 {"holy_orb", 8}}};
struct Sparks {
  engine::Color start, end;
  float gravity, top_speed;
};
inline constexpr std::array<Sparks, 9> PCFG{{
    {{1, 1, 0.9f, 1}, {0.8f, 0.8f, 0.8f, 1}, 0, 14},
    {{1.0f, 0.75f, 0.2f, 1}, {0.8f, 0.2f, 0.05f, 1}, -40, 22},
    {{0.8f, 0.95f, 1.0f, 1}, {0.4f, 0.7f, 1.0f, 1}, 90, 18},
    {{1.0f, 0.95f, 0.4f, 1}, {0.6f, 0.7f, 1.0f, 1}, 0, 40},
    {{0.5f, 1.0f, 0.3f, 1}, {0.2f, 0.6f, 0.15f, 1}, 110, 12},
    {{0.9f, 1.0f, 1.0f, 1}, {0.6f, 0.85f, 0.85f, 1}, 0, 30},
    {{0.9f, 0.6f, 1.0f, 1}, {0.5f, 0.2f, 0.9f, 1}, -10, 26},
    {{0.7f, 0.3f, 0.9f, 1}, {0.2f, 0.05f, 0.35f, 1}, 0, 18},
    {{1.0f, 0.95f, 0.6f, 1}, {0.9f, 0.7f, 0.2f, 1}, -15, 24},
}};
struct Quality {
  int trail, launch, arrival;
};
// Sparks per use at quality 0, 1 and 2 (bursts at 1 scale from their own n).
inline constexpr std::array<Quality, 3> QUALITY{{{0, 0, 0}, {8, 4, 5}, {12, 6, 10}}};

// The rule: a setting of 0 or more wins (clamped); else phones with at most
// 4 processors 0, other phones 1, desktops 2.
int choose_quality(int setting, bool phone, int cpus);
// The project setting `quintarra/vfx_quality` (-1 when absent or unreadable).
int project_setting();
int quality();
void set_quality(int level);
void forget_quality();  // chosen anew on the next call

int style_of(std::string_view sheet);
const Sparks& sparks(int style);
int active();
// Sparks a burst of n asks for at the current quality.
int burst_count(int n);

std::unique_ptr<engine::ParticleEmitter2D> acquire(int n);  // null when refused
void release(engine::ParticleEmitter2D* e);
engine::Sprite2D* halo(engine::Node2D* parent, int style, engine::Color c1, engine::Color c2, float size_px);
void body(engine::Sprite2D& sheet, int style, engine::Color c1);
engine::ParticleEmitter2D* trail(engine::Node2D* parent, int style);
void burst(engine::Node2D* layer, engine::Vector2 world, int style, int n = 10);
void retire(engine::ParticleEmitter2D* e, engine::Node2D* layer);

}  // namespace client::vfx_proj_fx
