#pragma once
// The target frame's and the request toast's rules without widgets: name
// colours and the ring by kind and rank, the level text, the inspect tap,
// and the toast's label, signature, time bar and busy spell after an answer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

struct TargetRules {
  static constexpr float TAP_MOVE = 8;  // inclusive
  static engine::Color kind_color(std::string_view kind);
  // Elite before boss before hostile; everything else the bronze ring.
  static engine::Color ring_color(bool elite, std::string_view rank, std::string_view kind);
  static std::string level_text(int level);
  static bool hp_shown(int64_t max_hp) { return max_hp > 0; }
  static bool inspect_tap(engine::Vector2 press, engine::Vector2 release);
};

struct SocialRequest {
  std::string kind;  // "trade", "party", "guild", "friend" or another
  std::string text;
  double ttl = 1;
  double left = 0;
};

class RequestToastModel {
 public:
  static constexpr double BUSY_RESET_S = 3.0;

  static std::string type_label(std::string_view kind, size_t pending);
  // Left over total, clamped to [0, 1]; a negative left is an empty bar.
  static float time_ratio(double left, double ttl);

  struct Update {
    bool visible = false;
    bool visibility_changed = false;
    bool fade_in = false;  // only when it has just become visible
  };
  Update set_requests(const std::vector<SocialRequest>& list);
  void set_left(double left, double ttl) { _ratio = time_ratio(left, ttl); }

  // True when the answer goes out; false while busy from the last one.
  bool answer();
  bool busy() const;

  bool visible() const { return _visible; }
  const std::string& label() const { return _label; }
  const std::string& text() const { return _text; }
  float ratio() const { return _ratio; }

 private:
  bool _visible = false;
  std::string _signature;
  std::string _label, _text;
  float _ratio = 0;
  bool _busy = false;
  uint64_t _busy_usec = 0;
};

}  // namespace client
