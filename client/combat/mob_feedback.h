#pragma once
// The rules of monster casts and damage over time: the status texts, the
// element of an unmarked tick, the landing radius and scale, and the
// crowd-fight merging of ticks. Widget-free.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client::mob_feedback {

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 13> EFFECT_TEXT{{
    {"slow", "Lento"},
    {"curse_defense", "Defesa reduzida"},
    {"curse_attack", "Ataque reduzido"},
    {"stun", "Atordoado"},
    {"root", "Enraizado"},
    {"fear", "Medo"},
    {"silence", "Silêncio"},
    {"blind", "Cego"},
    {"bleed", "Sangrando"},
    {"dot", "Envenenado"},
    {"knockback", "Empurrado"},
    {"freeze", "Congelado"},
    {"polymorph", "Transformado"},
}};
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 5> DOT_EL_BY_TYPE{{
    {"magic", "arcane"}, {"poison", "poison"}, {"fire", "fire"}, {"physical", "bleed"}, {"projectile", "bleed"}}};
inline constexpr int DOT_AGG_N = 6;
inline constexpr int64_t DOT_AGG_MS = 600;
inline constexpr int64_t TICK_WINDOW_MS = 1000;
inline constexpr size_t DOT_MARKS_MAX = 64, DOT_ACC_MAX = 96;
// One message may name this many effects; the texts are thirteen.
inline constexpr size_t EFFECTS_READ_MAX = 16;
inline constexpr int DEFAULT_CAST_MS = 600;
inline constexpr engine::Color NONE_TAG{0.95f, 0.55f, 0.25f};
inline constexpr engine::Color EFFECT_COLOR{1.0f, 0.55f, 0.3f};
inline constexpr engine::Color CANCEL_PUFF{0.7f, 0.7f, 0.75f};
inline constexpr double HIT_SHAKE_AMP = 4.0, HIT_SHAKE_S = 0.22;
inline constexpr double EFFECT_TEXT_STEP_S = 0.12;
inline constexpr float EFFECT_TEXT_RISE = 58, EFFECT_TEXT_STEP_PX = 12;

// "" for an unknown effect id.
std::string_view effect_text(std::string_view id);
std::string dot_element(std::string_view damage_type);
// "" and "species" count as none.
std::string cast_element(const std::string& element);
// Radius in px of a monster cast's `size`: radius, outer, length (half), else 0.
double cast_radius(const engine::Dict& size);
// r / 40 within 0.6..3.0; 1.0 without radius.
double cast_scale(double radius);
// The tag text: the cast's name, else its id in words.
std::string cast_text(const std::string& name, const std::string& skill_id);
// The effect ids of a record, at most EFFECTS_READ_MAX.
std::vector<std::string> effect_ids(const engine::Dict& effects);

// The crowd merging of ordinary ticks: six a second one by one, then each
// target's sum at most every DOT_AGG_MS.
class DotTicks {
 public:
  enum class Show { Single, Merged, Swallowed };
  struct Outcome {
    Show show = Show::Single;
    int amount = 0;
  };
  Outcome tick(uint64_t target, int amount, int64_t now_ms);
  size_t accumulators() const { return _acc.size(); }

 private:
  struct Acc {
    int amount = 0;
    int64_t ms = 0;
    bool flushed = false;
  };
  int64_t _window_start = 0;
  bool _window_open = false;
  int _count = 0;
  std::unordered_map<uint64_t, Acc> _acc;
};

}  // namespace client::mob_feedback
