#pragma once
// The rules of hit reactions without nodes: the data file's values with
// their defaults, the strength factor, the per-second cap, the hit's weight
// and kind, and every number one reaction asks of the bodies, the camera and
// the hub. impact_fx applies a plan to the world.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::impact {

inline constexpr const char* DATA_PATH = "data/vfx/impact.json";
inline constexpr double STUCK_GUARD_MS = 900;
inline constexpr double PROJECTILE_REACH = 220;

struct Kind {
  std::string tmpl;
  double flash = 0.07, recoil = 5, recoil_s = 0.14, hitstop_ms = 35, shake = 1.0;
  bool stick = false;
  std::string sound;
};

struct Data {
  double intensity = 1.0;
  std::map<std::string, double, std::less<>> levels;
  int max_per_sec = 16;
  double stuck_arrow_s = 1.8;
  std::map<std::string, Kind, std::less<>> kinds;  // a kind without a record shows nothing
  double crit_mult = 1.5;
  std::string crit_template;
  double crit_hitstop_add = 0;
  std::string crit_sound = "impact.crit";
  double me_shake_mult = 1.0;
  std::optional<std::string> me_sound;  // absent: the kind's
};
// A field of the wrong type takes its default; a non-object gives no kinds.
Data parse(const engine::Dict& root);

// `setting`: the current `impact_fx` value, absent when the store does not
// declare the key.
double level(const Data& d, const std::optional<std::string>& setting);

// At most `max` non-critical reactions in any 1000 ms; critical ones always
// pass and count.
class RateGate {
 public:
  bool admit(int64_t now_ms, bool crit, int max);
  void clear() { _times.clear(); }

 private:
  std::deque<int64_t> _times;
};

double weight(int amount, int max_hp, bool crit, double lv);
// "arrow", "magic", "pierce" or "slash".
std::string kind_of(std::string_view dmg_type, bool own_attacker, std::string_view attack_anim);
double mult(double inten, double lv, bool crit, const Data& d);
// Each channel of a body's white flash.
double flash_white(double lv);

struct Hit {
  bool own_attacker = false, target_is_me = false, crit = false;
  int amount = 0, max_hp = 0;
  std::string dmg_type;
  std::string attack_anim;  // the local player's, when it attacked
};

struct Plan {
  std::string kind;
  double inten = 0;  // unclamped weight
  double mult = 0;
  double ctx_intensity = 0, pscale = 1;
  std::string tmpl, crit_tmpl;
  double flash_hold = 0;  // seconds; flash fades over 1.6 × hold
  double flash_level = 0;
  double recoil_px = 0, recoil_s = 0;
  std::optional<double> hitstop_ms;
  std::optional<double> shake_amp;
  double shake_s = 0;
  bool stick = false;
  double stick_s = 0;
  std::string sound;
  std::optional<std::string> crit_sound;
};
// Null when the kind has no record.
std::optional<Plan> plan(const Data& d, const Hit& h, double lv);

// The stuck arrow's picture, 14 × 5, rows top to bottom.
inline constexpr std::array<std::string_view, 5> ARROW_MAP{
    "............FF", "...........FFF", "FSSSSSSSSSSHHH", "...........FFF", "............FF"};
// Colour of one map letter; transparent for a dot.
engine::Color arrow_pixel(char c);
// Where a stuck arrow sits on its target before the random jitter.
engine::Vector2 arrow_spot(engine::Vector2 dir);

}  // namespace client::impact
