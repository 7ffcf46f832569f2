#pragma once
// The gathering minigame without widgets: the run record, the marker's
// prediction, the offer and range watch, begin, attempt and cancel, the
// results with their texts, pips and flashes, and the touch button's state.
// Times are milliseconds of the monotonic clock.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace engine {
class Clock;
}

namespace client {

class NetRequests;

namespace minigame {

inline constexpr float RANGE_PX = 48;
inline constexpr float CANCEL_PX = 72;
inline constexpr float BAR_W = 130, BAR_H = 12;
inline constexpr float TOUCH_K = 1.3f;
inline constexpr double FLASH_SEC = 0.5;
inline constexpr int64_t TEXT_MS = 1800;
inline constexpr int64_t CLOSE_DONE_MS = 1400;
inline constexpr int64_t CLOSE_CANCEL_MS = 200;
inline constexpr int64_t DEFAULT_COOLDOWN_MS = 1500;
inline constexpr int64_t ZONE_FADE_MS = 80, ZONE_GROW_MS = 220;
inline constexpr int VIBRATE_HIT_MS = 30, VIBRATE_MISS_MS = 80;

const char* tool_for(const std::string& kind);

struct Zone {
  double center = 0.5, width = 0.2;
};

// The run record ("gather_minigame_start", updated by results).
struct Run {
  std::string session_id, node_id, kind;
  int attempt = 1, tier = 1;
  double period_ms = 1500;
  Zone zone;
  int max_hits = 5, max_misses = 3, hits = 0, misses = 0;
};
// Fields of `d` over `base`; wrong types and non-finite numbers keep the
// defaults, the zone clamped into 0 .. 1.
Run apply_fields(Run base, const engine::Dict& d);

// The node offered for gathering.
struct Offer {
  std::string id, kind, name;
  int tier = 1;
};

// The world as the minigame reads it.
class MinigameWorld {
 public:
  virtual ~MinigameWorld() = default;
  virtual bool has_layer() const = 0;
  virtual std::optional<engine::Vector2> player_pos() const = 0;
  virtual std::optional<Offer> nearest(float max) const = 0;
  // The run's node by id, null when the layer lists none.
  virtual std::optional<engine::Vector2> node_pos(const std::string& id) const = 0;
  virtual bool inside_rift() const = 0;
};

// What a message asks of the view beyond drawing.
struct Feedback {
  std::string sound;   // "click", "error" or ""
  int vibrate_ms = 0;  // with touch controls on
  std::string notice;  // notify in NEGATIVE
};

// The marker's predicted position after `elapsed_ms`.
double marker_at(double elapsed_ms, double period_ms);
// The zone's drawn width `age_ms` after a change, and the old zone's opacity.
double zone_width(double width, int64_t age_ms);
double old_zone_alpha(int64_t age_ms);

class GatherMinigameModel {
 public:
  GatherMinigameModel(NetRequests& net, const engine::Clock& clock) : _net(net), _clock(clock) {}

  void set_touch(bool on) { _touch = on; }
  // One frame: flash, offer, range watch, closing.
  void frame(double delta, const MinigameWorld* world);
  // A key press that is not a repeat: Escape ('\x1b'), 'f' or 'e'; true when consumed.
  bool key(char k, bool typing);
  void action();
  void cancel();
  std::optional<Feedback> on_message(const std::string& type, const engine::Dict& data);

  bool running() const { return _running; }
  bool waiting() const { return _waiting; }
  const std::optional<Run>& run() const { return _s; }
  const std::optional<Offer>& hint() const { return _hint; }
  bool cooling() const { return now() < _cooldown_until; }
  double marker_pos() const;
  // The running marker's position `ms` earlier (never before the start).
  double marker_pos_ago(double ms) const;
  double frozen_pos() const { return _frozen_pos; }
  double flash() const { return _flash; }
  const std::string& flash_kind() const { return _flash_kind; }
  const std::string& text() const { return _text; }
  bool text_miss() const { return _text_miss; }
  bool text_perfect() const { return _text_perfect; }
  int64_t text_age() const { return now() - _text_ms; }
  bool text_shown() const { return !_text.empty() && now() < _text_until; }
  std::optional<Zone> previous_zone() const { return _prev_zone; }
  int64_t zone_age() const { return now() - _zone_ms; }
  int64_t strike_age() const { return now() - _strike_ms; }
  // The pop of pip `index` ("h" or "m"), ms since it filled, or -1.
  int64_t pop_age(char which, int index) const;
  // The prompt: "" when none shows.
  std::string prompt(bool new_mobile_hud, const std::string& translated_name) const;
  bool touch_button_visible(bool touch_controls, bool window_open) const;
  bool touch_button_enabled() const;
  // "pickaxe_t1" for the run's (or the offer's) kind and tier.
  std::string touch_icon() const;
  // Anything drawn or animating.
  bool animating() const;
  int64_t now() const;

 private:
  NetRequests& _net;
  const engine::Clock& _clock;
  bool _touch = false;
  bool _running = false, _waiting = false;
  std::optional<Run> _s;
  std::optional<Offer> _hint;
  int64_t _t0 = 0;
  double _frozen_pos = 0;
  double _flash = 0;
  std::string _flash_kind;
  std::string _text;
  bool _text_miss = false, _text_perfect = false;
  int64_t _text_ms = 0, _text_until = 0;
  int64_t _close_at = 0;
  int64_t _cooldown_until = 0;
  std::optional<Zone> _prev_zone;
  int64_t _zone_ms = -100000;
  std::map<std::string, int64_t> _pop;
  int64_t _strike_ms = -100000;
};

}  // namespace minigame
}  // namespace client
