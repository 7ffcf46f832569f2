#pragma once
// The rules of showing a skill cast: the server's cast record with its
// defaults, repeats of one area cast, the intensity, the numbers a cast
// shows, the basic attack's effect skill and form. Widget-free.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::cast_display {

inline constexpr int64_t AREA_WINDOW_MS = 350;
inline constexpr double BIG_HIT_PCT = 0.18;
inline constexpr int64_t BASIC_MIN_GAP_MS = 160;
inline constexpr double BASIC_HIT_T = 0.16;
inline constexpr int64_t PENDING_GROUND_MS = 3000;
inline constexpr size_t RECENT_MAX = 256;
inline constexpr float SNAP_PX = 64;
inline constexpr double PSCALE_LOW = 0.5, PSCALE_REMOTE = 0.7;
inline constexpr engine::Color MISS_COLOR{0.78f, 0.8f, 0.88f};
inline constexpr engine::Color HEAL_COLOR{0.45f, 0.95f, 0.5f};

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> BASIC_DEFAULT_ICON{{
    {"mage", "arcane_missile"},
    {"cleric", "holy_light"},
    {"archer", "power_shot"},
    {"warrior", "slash"},
    {"barbarian", "barbarian_slash"},
    {"paladin", "holy_strike"},
    {"lancer", "thrust"},
    {"rogue", "backstab"},
}};
inline constexpr std::array<std::string_view, 7> BASIC_DROP{"shake", "screen_pulse", "hitstop", "shock",
                                                            "sigil", "squash",       "zoom"};
inline constexpr std::array<std::pair<std::string_view, double>, 6> BASIC_SHRINK{{
    {"sprite", 0.4}, {"glow", 0.6}, {"ring", 0.6}, {"flash", 0.8}, {"arc", 0.8}, {"blade", 0.85}}};
inline constexpr std::array<std::string_view, 6> DAMAGE_CATEGORIES{
    "physical", "magic", "physicalMagic", "combo", "autoAttackPhysical", "autoAttackMagical"};

// The record of "skill_used" and "skill_cast" (and the predicted one).
struct CastRecord {
  std::string skill_id, caster_name, caster_id, target_id, target_name, target_type;
  bool has_target_x = false;
  engine::Vector2 target_point;
  std::string element, target_mode;
  double radius = 0;
  int damage = 0, heal = 0;
  bool crit = false, evaded = false;
  int target_max_hp = 0;
  bool dot_applied = false, debuff_applied = false;
  std::optional<int> buff_ms, dot_ms;
  int debuff_ms = 0;
  bool no_anim = false;
  bool zone = false;
  int duration_ms = 0, zone_duration_ms = 0;
  std::optional<engine::Vector2> caster_point;
  std::string dir;

  static CastRecord from(const engine::Dict& d);
  // The aimed ground point counts: given, not the origin, aimed at a monster or the ground.
  bool ground_point_counts() const;
  bool hit() const { return damage > 0 && !evaded; }
  std::string repeat_key() const { return caster_name + ":" + skill_id; }
};

// 0..1: the damage against a quarter of the target's health, else 0.4;
// a critical hit adds 0.35.
double intensity(const CastRecord& r);

// Display times of "caster:skill"; a repeat within AREA_WINDOW_MS plays a spark.
class RecentCasts {
 public:
  // True when the key showed less than the window ago; the time is stored.
  bool repeat(const std::string& key, int64_t now_ms);
  size_t size() const { return _times.size(); }

 private:
  std::unordered_map<std::string, int64_t> _times;
};

// The numbers a shown cast draws.
struct Number {
  std::string kind, text;
  engine::Color color;
  float raise = 0;
  double size = 1.0;
};
struct Numbers {
  std::optional<Number> damage;  // "dmg", "crit" or "miss" over the target
  std::optional<Number> heal;    // beside the caster
  bool shake = false;
  double shake_amp = 0;
  bool pulse = false;
};
Numbers numbers(const CastRecord& r, bool own, bool have_target, const std::string& category,
                engine::Color element_c1, double intensity);

bool damage_category(std::string_view category);
// The effect skill of a class's basic attack; "" for none.
std::string basic_icon(std::string_view klass);
// A template's basic form: no wind-up, no camera or screen layers, smaller drawings.
engine::Dict basic_form(const engine::Dict& tmpl);

}  // namespace client::cast_display
