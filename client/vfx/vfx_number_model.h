#pragma once
// Floating numbers' rules without a node: the kinds table and the motion
// curve (offset, pop, shake, stepped opacity, critical flicker) for an age.
#include <array>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Rng;
}

namespace client::vfx_number {

inline constexpr int MAX_LIVE = 28;
inline constexpr int DRAW_ORDER = 120;
inline constexpr const char* FONT = "assets/fonts/Jersey10-Regular.ttf";
inline constexpr float DRIFT = 12.0f;
inline constexpr float JITTER = 6.0f;
inline constexpr float SAG = 8.0f;
inline constexpr float BOX_W = 90.0f;
inline constexpr engine::Color OUTLINE{0.06f, 0.03f, 0.05f, 1.0f};
inline constexpr std::array<engine::Vector2, 5> OUTLINE_OFFSETS{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 2}}};
inline constexpr engine::Color CRIT_GOLD{1.0f, 0.86f, 0.25f, 1.0f};
inline constexpr engine::Color CRIT_ORANGE{1.0f, 0.5f, 0.15f, 1.0f};
inline constexpr engine::Color SPARK{1.0f, 0.92f, 0.5f, 1.0f};

struct Kind {
  std::string_view name;
  float size;        // px, times the caller's factor when `scaled`
  bool scaled;
  double life;       // s
  float rise;        // px
  bool sag;
  bool outline;
  bool fixed_drift;  // exactly -DRIFT or +DRIFT
  float alpha;       // opacity factor
  float pop;         // extra scale at birth
  bool crit;         // shake, spark ring, flicker
  bool motes;
};
inline constexpr std::array<Kind, 5> KINDS{{
    {"dmg", 14, true, 0.85, 22, true, true, false, 1.0f, 0.2f, false, false},
    {"crit", 20, true, 1.0, 30, true, true, false, 1.0f, 0.4f, true, false},
    {"miss", 11, false, 0.7, 12, false, false, true, 0.75f, 0.2f, false, false},
    {"heal", 14, false, 0.9, 26, false, true, false, 1.0f, 0.2f, false, true},
    {"mana", 14, false, 0.9, 26, false, true, false, 1.0f, 0.2f, false, true},
}};
inline constexpr Kind OTHER{"", 14, true, 0.85, 22, false, true, false, 1.0f, 0.2f, false, false};
const Kind& kind_of(std::string_view name);
int size_of(const Kind& k, double big);

// One number's curve; the node only draws what it gives.
struct NumberMotion {
  const Kind* kind = &OTHER;
  float drift = 0;
  int size = 14;

  static NumberMotion make(std::string_view kind, double big, engine::Rng& rng);
  double u(double age) const;
  // Whole pixels from the spawn point, before the shake.
  engine::Vector2 offset(double age) const;
  float pop(double age) const;
  // -1, 0 or +1 per axis while a critical is young; none otherwise.
  engine::Vector2 shake(double age, engine::Rng& rng) const;
  float opacity(double age) const;
  // The critical's own colour (white, then gold and orange).
  engine::Color crit_color(double age) const;
  bool spark_ring(double age) const { return kind->crit && age < 0.2; }
  // The eight ring squares' top-left corners and their opacity factor.
  std::array<engine::Vector2, 8> spark_points(double age) const;
  float spark_alpha(double age) const;
  std::array<engine::Vector2, 3> motes(double age) const;
};

}  // namespace client::vfx_number
